// The filter dialog over the real pane: what it shows of the pane's filter, its enabling rule,
// OK and Cancel, and presets in "Dialog\EventListFilter.ini".

#include <gtest/gtest.h>

#include <functional>

#include "foundation/IniFile.h"
#include "instruments/ControlChangeMacro.h"
#include "instruments/Module.h"
#include "panes/eventlist/EventListFilterDlg.h"
#include "panes/framework/TrackSheet.h"
#include "platform/gui/Button.h"
#include "platform/gui/GuiTestSupport.h"
#include "resources/ResourceIds.h"
#include "tests/panes/eventlist/EventListTestSupport.h"
#include "ui/controls/PresetDlg.h"

namespace {

class EventListFilterDlgTest : public CEventListViewTest {
protected:
    // Runs the dialog; while it is open, action works in it and returns the button that closes it.
    INT_PTR Run(std::function<int(CEventListFilterDlg&)> action) {
        CEventListFilterDlg dialog(View().GetTrackSheet());
        RunLater(0, [&] {
            const int button = action(dialog);
            dialog.SendMessage(WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
        });
        return dialog.DoModal();
    }
    static void Click(CDialog& dialog, int id) { static_cast<CButton*>(dialog.GetDlgItem(id))->Click(); }
    static bool Enabled(CDialog& dialog, int id) { return dialog.GetDlgItem(id)->IsWindowEnabled() != FALSE; }
    static bool Checked(CDialog& dialog, int id) { return dialog.IsDlgButtonChecked(id) != 0; }
    // The first macro item of the tree (depth first) and its id.
    static HTREEITEM FirstMacro(CTreeCtrl& tree, HTREEITEM parent, int* id) {
        for (HTREEITEM item = parent ? tree.GetChildItem(parent) : tree.GetRootItem(); item;
             item = tree.GetNextSiblingItem(item)) {
            if (tree.GetItemData(item) > 0) {
                *id = static_cast<int>(tree.GetItemData(item)) - 1;
                return item;
            }
            if (HTREEITEM found = FirstMacro(tree, item, id))
                return found;
        }
        return nullptr;
    }
};

TEST_F(EventListFilterDlgTest, OkWritesTheChecksIntoThePanesFilter) {
    OpenTestSong();
    int macroId = -1;
    const INT_PTR result = Run([&](CEventListFilterDlg& dialog) {
        // The filter is off: only its switch is enabled.
        EXPECT_FALSE(Checked(dialog, IDC_EVENT_FILTER_ENABLE));
        EXPECT_FALSE(Enabled(dialog, IDC_EVENT_FILTER_NOTE));
        EXPECT_FALSE(Enabled(dialog, IDC_EVENT_FILTER_TREE));
        Click(dialog, IDC_EVENT_FILTER_ENABLE);
        EXPECT_TRUE(Enabled(dialog, IDC_EVENT_FILTER_NOTE));
        EXPECT_TRUE(Enabled(dialog, IDC_EVENT_FILTER_TREE));
        Click(dialog, IDC_EVENT_FILTER_ALL_CONTROL_CHANGES);
        EXPECT_FALSE(Enabled(dialog, IDC_EVENT_FILTER_TREE));
        EXPECT_FALSE(Enabled(dialog, IDC_EVENT_FILTER_TREE_LABEL));
        Click(dialog, IDC_EVENT_FILTER_ALL_CONTROL_CHANGES);
        Click(dialog, IDC_EVENT_FILTER_NOTE);
        Click(dialog, IDC_EVENT_FILTER_TEMPO);
        // One controller from the definition's tree.
        CEventListFilterControlChangeTreeCtrl& tree = dialog.GetTree();
        if (HTREEITEM item = FirstMacro(tree, nullptr, &macroId))
            tree.SetCheck(item, TRUE);
        return IDOK;
    });
    EXPECT_EQ(result, IDOK);
    const CEventListFilter* filter = List().GetFilter();
    EXPECT_EQ(filter->m_flags, CEventListFilter::kOn | 0x2 | 0x80);
    ASSERT_GE(macroId, 0) << "the GM definition has controller macros";
    EXPECT_TRUE(filter->IsControlChangeShown(macroId));
    // The list shows the new filter at once: the program change row is grey.
    EXPECT_TRUE(HasPixelOf(List().GetListSurface(),
                           CRect(List().GetColumnRect(kColumnEvent).left + 3, 1,
                                 List().GetColumnRect(kColumnEvent).right - 2, List().GetRowHeight() - 2),
                           List().GetColorIndex(RGB(180, 180, 180))));
}

TEST_F(EventListFilterDlgTest, CancelAfterResetLeavesTheFilterAsItWas) {
    OpenTestSong();
    List().GetFilter()->m_flags = CEventListFilter::kOn | 0x4;
    List().GetFilter()->SetShown(7);
    const INT_PTR result = Run([&](CEventListFilterDlg& dialog) {
        EXPECT_TRUE(Checked(dialog, IDC_EVENT_FILTER_ENABLE));
        EXPECT_TRUE(Checked(dialog, IDC_EVENT_FILTER_PROGRAM_CHANGE));
        EXPECT_EQ(dialog.GetTree().GetTable()[7], 1);
        Click(dialog, IDC_EVENT_FILTER_RESET);
        EXPECT_FALSE(Checked(dialog, IDC_EVENT_FILTER_ENABLE));
        EXPECT_EQ(dialog.GetTree().GetTable()[7], 0);
        return IDCANCEL;
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(List().GetFilter()->m_flags, CEventListFilter::kOn | 0x4);
    EXPECT_TRUE(List().GetFilter()->IsControlChangeShown(7));
}

TEST_F(EventListFilterDlgTest, APresetSavedInTheDialogLoadsBackIntoIt) {
    OpenTestSong();
    List().GetFilter()->m_flags = CEventListFilter::kOn | 0x20 | 0x8000;
    List().GetFilter()->SetShown(10);
    Run([&](CEventListFilterDlg& dialog) {
        dialog.GetDlgItem(IDC_PRESET_COMBO)->SetWindowText("Texts");
        Click(dialog, IDC_PRESET_SAVE);
        Click(dialog, IDC_EVENT_FILTER_RESET);
        auto* combo = static_cast<CPresetComboBox*>(dialog.GetDlgItem(IDC_PRESET_COMBO));
        combo->SetCurSel(combo->FindStringExact(-1, "Texts"));
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PRESET_COMBO, CBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(combo->GetSafeHwnd()));
        EXPECT_TRUE(Checked(dialog, IDC_EVENT_FILTER_ENABLE));
        EXPECT_TRUE(Checked(dialog, IDC_EVENT_FILTER_COMMENT));
        EXPECT_TRUE(Checked(dialog, IDC_EVENT_FILTER_CHORD));
        EXPECT_FALSE(Checked(dialog, IDC_EVENT_FILTER_NOTE));
        EXPECT_EQ(dialog.GetTree().GetTable()[10], 1);
        return IDCANCEL;
    });
    CIniFile ini("Dialog\\EventListFilter.ini", CIniFile::kUserFolder);
    EXPECT_EQ(ini.GetInt("Preset\\Texts", "Flag", 0), CEventListFilter::kOn | 0x20 | 0x8000);
    EXPECT_EQ(ini.GetInt("Preset\\Texts", "CCSize", 0), 1);
}

} // namespace

namespace {

// Where a click hits the check box of item.
CPoint CheckBoxPoint(CTreeCtrl& tree, HTREEITEM item) {
    CRect label;
    tree.GetItemRect(item, &label, TRUE);
    for (int x = 0; x < label.left; ++x) {
        UINT flags = 0;
        const CPoint point(x, label.CenterPoint().y);
        if (tree.HitTest(point, &flags) == item && (flags & TVHT_ONITEMSTATEICON))
            return point;
    }
    return CPoint(-1, -1);
}

TEST_F(EventListFilterDlgTest, ClickingAFolderChecksEveryControllerInIt) {
    OpenTestSong();
    List().GetFilter()->m_flags = CEventListFilter::kOn;
    Run([&](CEventListFilterDlg& dialog) {
        CEventListFilterControlChangeTreeCtrl& tree = dialog.GetTree();
        HTREEITEM folder = tree.GetRootItem();
        while (folder && tree.GetItemData(folder) != 0)
            folder = tree.GetNextSiblingItem(folder);
        if (!folder) {
            ADD_FAILURE() << "the GM definition has a macro folder";
            return IDCANCEL;
        }
        tree.Expand(folder, TVE_EXPAND);
        const CPoint point = CheckBoxPoint(tree, folder);
        EXPECT_GE(point.x, 0);
        SimulateMouse(&tree, WM_LBUTTONDOWN, point);
        SimulateMouse(&tree, WM_LBUTTONUP, point);
        EXPECT_TRUE(tree.GetCheck(folder));
        int checkedMacros = 0;
        for (HTREEITEM item = tree.GetChildItem(folder); item; item = tree.GetNextSiblingItem(item)) {
            const DWORD_PTR data = tree.GetItemData(item);
            if (data > 0) {
                EXPECT_TRUE(tree.GetCheck(item));
                EXPECT_EQ(tree.GetTable()[data - 1], 1);
                ++checkedMacros;
            }
        }
        EXPECT_GT(checkedMacros, 0);
        // Unchecking one of them leaves the folder unchecked.
        HTREEITEM first = tree.GetChildItem(folder);
        while (first && tree.GetItemData(first) == 0)
            first = tree.GetNextSiblingItem(first);
        const CPoint one = CheckBoxPoint(tree, first);
        SimulateMouse(&tree, WM_LBUTTONDOWN, one);
        SimulateMouse(&tree, WM_LBUTTONUP, one);
        EXPECT_FALSE(tree.GetCheck(first));
        EXPECT_FALSE(tree.GetCheck(folder));
        return IDCANCEL;
    });
}

TEST_F(EventListFilterDlgTest, FolderLinksAreFollowedOneLevelOnly) {
    // Folder 4 holds a macro and two links to itself: followed further, every level would double.
    CModule module;
    auto folder = std::make_unique<CModule::SCCMFolder>();
    folder->m_name = "Loop";
    folder->m_id = 4;
    auto macro = std::make_unique<CControlChangeMacro>();
    macro->m_id = 7;
    macro->m_name = "Volume";
    folder->m_children.push_back(std::make_unique<CModule::CCCMItem>(std::move(macro)));
    for (int i = 0; i < 2; ++i) {
        auto link = std::make_unique<CControlChangeFolderLink>();
        link->m_folderId = 4;
        folder->m_children.push_back(std::make_unique<CModule::CCCMItem>(std::move(link)));
    }
    module.m_macroRoot.GetFolder()->m_children.push_back(
        std::make_unique<CModule::CCCMItem>(std::move(folder)));
    Run([&](CEventListFilterDlg& dialog) {
        CEventListFilterControlChangeTreeCtrl& tree = dialog.GetTree();
        tree.Fill(&module);
        // The folder: the macro and the two links, each showing the macro alone.
        EXPECT_EQ(tree.GetCount(), 6u);
        return IDCANCEL;
    });
}

} // namespace
