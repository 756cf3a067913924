// The filter dialog over the real pane: what it shows of the pane's filter, its enabling rule,
// OK and Cancel, and presets in "Dialog\EventListFilter.ini".

#include <gtest/gtest.h>

#include <functional>

#include "foundation/IniFile.h"
#include "instruments/ControlChangeMacro.h"
#include "instruments/Module.h"
#include "instruments/ModuleManager.h"
#include "midi/MidiOutPort.h"
#include "panes/eventlist/EventListFilterDlg.h"
#include "panes/framework/TrackSheet.h"
#include "platform/gui/Button.h"
#include "platform/gui/GuiTestSupport.h"
#include "resources/ResourceIds.h"
#include "tests/instruments/DefinitionTestSupport.h"
#include "tests/panes/eventlist/EventListTestSupport.h"
#include "ui/controls/PresetDlg.h"

namespace {

class EventListFilterDlgTest : public CEventListViewTest {
protected:
    void TearDown() override {
        CEventListViewTest::TearDown();
        m_registry.reset();
    }
    // The current track's port takes a definition of the macro list body (read from a file of a
    // registry of its own).
    void UseDefinition(const std::string& body) {
        const CString folder = m_folder.File("modules/");
        CreateDirectory(folder);
        WriteFile(folder + definition_test::kFileName, definition_test::Definition(body));
        m_registry = std::make_unique<CModuleManager>(folder);
        m_registry->ScanFolder();
        CMidiOutPort* port = View().GetMidiOutPort(Track()->GetPort());
        port->SetModuleName("Test");
        port->Open(*m_registry);
        ASSERT_EQ(CCindelAccessor::GetCurrentModule()->m_name, "Test");
    }
    // The item labelled text below parent (depth first).
    static HTREEITEM Find(CTreeCtrl& tree, HTREEITEM parent, const char* text) {
        for (HTREEITEM item = tree.GetChildItem(parent); item; item = tree.GetNextSiblingItem(item)) {
            if (tree.GetItemText(item) == text)
                return item;
            if (HTREEITEM found = Find(tree, item, text))
                return found;
        }
        return nullptr;
    }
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
    static HTREEITEM FirstMacro(CEventListFilterControlChangeTreeCtrl& tree, HTREEITEM parent, int* id) {
        for (HTREEITEM item = parent ? tree.GetChildItem(parent) : tree.GetRootItem(); item;
             item = tree.GetNextSiblingItem(item)) {
            if (tree.GetItemMacroId(item) >= 0) {
                *id = tree.GetItemMacroId(item);
                return item;
            }
            if (HTREEITEM found = FirstMacro(tree, item, id))
                return found;
        }
        return nullptr;
    }

    std::unique_ptr<CModuleManager> m_registry;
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
        while (folder && tree.GetItemMacroId(folder) >= 0)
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
            const int id = tree.GetItemMacroId(item);
            if (id >= 0) {
                EXPECT_TRUE(tree.GetCheck(item));
                EXPECT_EQ(tree.GetTable()[id], 1);
                ++checkedMacros;
            }
        }
        EXPECT_GT(checkedMacros, 1);
        // Unchecking one of them leaves the folder partly checked; a click on it checks all again.
        HTREEITEM first = tree.GetChildItem(folder);
        while (first && tree.GetItemMacroId(first) < 0)
            first = tree.GetNextSiblingItem(first);
        const CPoint one = CheckBoxPoint(tree, first);
        SimulateMouse(&tree, WM_LBUTTONDOWN, one);
        SimulateMouse(&tree, WM_LBUTTONUP, one);
        EXPECT_FALSE(tree.GetCheck(first));
        EXPECT_EQ(tree.GetTable()[tree.GetItemMacroId(first)], 0);
        EXPECT_EQ(tree.GetCheckState(folder), CTreeCtrlEx::kPartlyChecked);
        SimulateMouse(&tree, WM_LBUTTONDOWN, point);
        SimulateMouse(&tree, WM_LBUTTONUP, point);
        EXPECT_EQ(tree.GetCheckState(folder), CTreeCtrlEx::kChecked);
        EXPECT_TRUE(tree.GetCheck(first));
        return IDCANCEL;
    });
}

TEST_F(EventListFilterDlgTest, FolderLinksAreFollowedOneLevelOnly) {
    OpenTestSong();
    // Folder 4 holds a macro and two links to itself: followed further, every level would double.
    UseDefinition(R"(<ControlChangeMacroList>
<folder name="Loop" id="4"><ccm id="7" name="Volume"><data>@CC 7 #VL</data></ccm>
<folderlink id="4" name="A"/><folderlink id="4" name="B"/></folder>
</ControlChangeMacroList>)");
    Run([&](CEventListFilterDlg& dialog) {
        // The folder: the macro and the two links, each showing the macro alone.
        EXPECT_EQ(dialog.GetTree().GetCount(), 6u);
        return IDCANCEL;
    });
}

TEST_F(EventListFilterDlgTest, AMacroShownTwiceHasOneCheckAndFoldersShowAllOrSomeChecked) {
    OpenTestSong();
    UseDefinition(R"(<ControlChangeMacroList>
<folder name="Sound" id="3"><ccm id="7" name="Volume"><data>@CC 7 #VL</data></ccm>
<ccm id="11" name="Expression"><data>@CC 11 #VL</data></ccm></folder>
<folder name="Other" id="5"><ccm id="10" name="Pan"><data>@CC 10 #VL</data></ccm><ccmlink id="7"/></folder>
</ControlChangeMacroList>)");
    List().GetFilter()->m_flags = CEventListFilter::kOn;
    List().GetFilter()->SetShown(7);
    const INT_PTR result = Run([&](CEventListFilterDlg& dialog) {
        CEventListFilterControlChangeTreeCtrl& tree = dialog.GetTree();
        const HTREEITEM sound = Find(tree, TVI_ROOT, "Sound");
        const HTREEITEM other = Find(tree, TVI_ROOT, "Other");
        const HTREEITEM volume = Find(tree, sound, "Volume");
        const HTREEITEM expression = Find(tree, sound, "Expression");
        const HTREEITEM link = Find(tree, other, "Volume");
        if (!sound || !other || !volume || !expression || !link) {
            ADD_FAILURE() << "the definition's items are shown";
            return IDCANCEL;
        }
        tree.Expand(sound, TVE_EXPAND);
        tree.Expand(other, TVE_EXPAND);
        EXPECT_EQ(tree.GetItemMacroId(link), 7);
        // The filter's Volume shows in both places; each folder holds one checked macro of two.
        EXPECT_TRUE(tree.GetCheck(volume));
        EXPECT_TRUE(tree.GetCheck(link));
        EXPECT_EQ(tree.GetCheckState(sound), CTreeCtrlEx::kPartlyChecked);
        EXPECT_EQ(tree.GetCheckState(other), CTreeCtrlEx::kPartlyChecked);
        SaveWindowSnapshot(&dialog, "event-list-filter-partly-checked");
        auto click = [&](HTREEITEM item) {
            const CPoint point = CheckBoxPoint(tree, item);
            EXPECT_GE(point.x, 0);
            SimulateMouse(&tree, WM_LBUTTONDOWN, point);
            SimulateMouse(&tree, WM_LBUTTONUP, point);
        };
        click(expression);
        EXPECT_EQ(tree.GetCheckState(sound), CTreeCtrlEx::kChecked);
        // Unchecking the link unchecks the macro it stands for.
        click(link);
        EXPECT_FALSE(tree.GetCheck(volume));
        EXPECT_EQ(tree.GetCheckState(sound), CTreeCtrlEx::kPartlyChecked);
        EXPECT_EQ(tree.GetCheckState(other), CTreeCtrlEx::kUnchecked);
        return IDOK;
    });
    EXPECT_EQ(result, IDOK);
    CWordArray ids;
    List().GetFilter()->GetShownIds(&ids);
    ASSERT_EQ(ids.GetSize(), 1);
    EXPECT_EQ(ids[0], 11);
}

} // namespace
