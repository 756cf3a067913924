#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "AppTestSupport.h"
#include "app/ToolBarCustomizeDlg.h"
#include "foundation/HostServices.h"
#include "platform/core/Paths.h"
#include "platform/gui/ControlStyles.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/GuiTestSupport.h"
#include "platform/gui/InsertMark.h"
#include "platform/gui/Menu.h"
#include "platform/gui/TestSupport.h"
#include "platform/gui/VirtualKeys.h"
#include "resources/CommandIds.h"
#include "resources/CustomizeResourceIds.h"
#include "ui/frame/CustomToolBar.h"
#include "ui/frame/ToolBarButtons.h"

namespace {

constexpr int kMainBar = 0;
constexpr int kUserBar = 5;

class ToolBarCustomizeDlgTest : public CAppTest {
protected:
    void TearDown() override {
        ResetSimulatedInput();
        CAppTest::TearDown();
    }

    // Runs the frame's Customize command; action works in the open dialog and answers the button
    // that closes it (0: it closed the dialog itself).
    void Customize(const std::function<int(CToolBarCustomizeDlg&)>& action) {
        CModalDialogDriver().Run([&] { m_frame->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR_CUSTOMIZE, 0); },
                                 [&](CDialog& opened) {
                                     auto* dialog = dynamic_cast<CToolBarCustomizeDlg*>(&opened);
                                     EXPECT_NE(dialog, nullptr);
                                     if (!dialog)
                                         return static_cast<int>(IDCANCEL);
                                     ProcessEvents(10);
                                     return action(*dialog);
                                 });
    }
    static void Click(CToolBarCustomizeDlg& dialog, int button) {
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
    }
    static void ChooseCombo(CToolBarCustomizeDlg& dialog, CComboBox& combo, int index) {
        combo.SetCurSel(index);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(combo.GetDlgCtrlID(), CBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(combo.GetSafeHwnd()));
    }
    static CPoint RowPoint(CListCtrl& list, int row) {
        CRect rect;
        if (row < list.GetItemCount()) {
            EXPECT_TRUE(list.GetItemRect(row, &rect, LVIR_BOUNDS));
            return CPoint(30, rect.top + rect.Height() / 2);
        }
        if (list.GetItemCount() == 0)
            return CPoint(30, 4);
        EXPECT_TRUE(list.GetItemRect(list.GetItemCount() - 1, &rect, LVIR_BOUNDS));
        return CPoint(30, rect.bottom + 3);
    }
    // Drags row of from onto row `to` of the toolbar list (its count: after the last row), or,
    // with to -1, out of both lists.
    static void Drag(CToolBarCustomizeDlg& dialog, CListCtrl& from, int row, int to) {
        const CPoint at = RowPoint(from, row);
        SimulateMouse(&from, WM_LBUTTONDOWN, at);
        SimulateMouse(&from, WM_MOUSEMOVE, at + CPoint(12, 0), MK_LBUTTON);
        ASSERT_EQ(CWnd::GetCapture(), &dialog);
        CPoint target(3, 3);
        if (to >= 0) {
            target = RowPoint(dialog.GetToolBarList(), to);
            dialog.GetToolBarList().ClientToScreen(&target);
            dialog.ScreenToClient(&target);
        }
        SimulateMouse(&dialog, WM_MOUSEMOVE, target, MK_LBUTTON);
        SimulateMouse(&dialog, WM_LBUTTONUP, target);
    }
    static std::vector<UINT> Items(CListCtrl& list) {
        std::vector<UINT> items;
        for (int i = 0; i < list.GetItemCount(); ++i)
            items.push_back(static_cast<UINT>(list.GetItemData(i)));
        return items;
    }
    static std::vector<UINT> Defaults(int bar) {
        std::vector<UINT> commands;
        for (const UINT* command = kMainFrameToolBars[bar].defaultButtons; *command != kToolBarListEnd;
             ++command)
            commands.push_back(*command);
        return commands;
    }
    std::vector<UINT> BarCommands(int bar) {
        std::vector<UINT> commands;
        CCustomToolBar* toolbar = m_frame->GetToolBar(bar);
        for (int i = 0; i < toolbar->GetCount(); ++i)
            commands.push_back(toolbar->GetItemID(i));
        return commands;
    }
    CString LayoutFile(int bar) {
        return NormalizePath(GetIniFolder() + GetToolBarLayoutPath(kMainFrameToolBars[bar].name));
    }
    static void SelectOnly(CListCtrl& list, int row) {
        list.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
        list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
};

// Whether the shown menus (menu and its sub-menus, opened as the user would) offer id enabled.
bool ShownEnabled(CWnd* frame, HMENU menu, UINT id) {
    CString text;
    bool enabled = false;
    bool checked = false;
    if (GetShownMenuItem(menu, id, &text, &enabled, &checked))
        return enabled;
    for (int position = 0; position < GetMenuItemCount(menu); ++position) {
        if (HMENU sub = GetSubMenu(menu, position)) {
            PrepareMenuForShow(sub, frame->GetSafeHwnd(), position);
            if (ShownEnabled(frame, sub, id))
                return true;
        }
    }
    return false;
}

TEST_F(ToolBarCustomizeDlgTest, TheViewMenuOffersTheCustomizeCommand) {
    bool enabled = false;
    for (int index = 0; index < GetShownMenuBarCount(m_frame.get()) && !enabled; ++index)
        enabled =
            ShownEnabled(m_frame.get(), OpenMenuBarPopup(m_frame.get(), index), ID_VIEW_TOOLBAR_CUSTOMIZE);
    EXPECT_TRUE(enabled);
}

TEST_F(ToolBarCustomizeDlgTest, ACommandDraggedInIsStoredAndAResetToolbarLosesItsFile) {
    UINT dragged = 0;
    Customize([&](CToolBarCustomizeDlg& dialog) -> int {
        EXPECT_EQ(dialog.GetToolBarCombo().GetCurSel(), kMainBar);
        SaveWindowSnapshot(&dialog, "toolbar_customize");
        CListCtrl& commands = dialog.GetCommandList();
        // Row 0 is the separator, row 1 the blank; the File menu's commands follow.
        EXPECT_EQ(commands.GetItemData(0), 0u);
        EXPECT_EQ(commands.GetItemData(1), kToolBarBlankCommand);
        dragged = static_cast<UINT>(commands.GetItemData(2));
        SelectOnly(commands, 2);
        Drag(dialog, commands, 2, 0);
        EXPECT_EQ(Items(dialog.GetToolBarList()).front(), dragged);
        EXPECT_EQ(dialog.GetToolBarList().GetItemState(0, LVIS_SELECTED), LVIS_SELECTED);
        return IDOK;
    });
    std::vector<UINT> expected = Defaults(kMainBar);
    expected.insert(expected.begin(), dragged);
    EXPECT_EQ(BarCommands(kMainBar), expected);
    EXPECT_TRUE(PathFileExists(LayoutFile(kMainBar)));
    EXPECT_FALSE(PathFileExists(LayoutFile(1)));

    Customize([&](CToolBarCustomizeDlg& dialog) -> int {
        Click(dialog, IDC_TOOLBAR_CUSTOMIZE_RESET);
        EXPECT_EQ(Items(dialog.GetToolBarList()), Defaults(kMainBar));
        return IDOK;
    });
    EXPECT_EQ(BarCommands(kMainBar), Defaults(kMainBar));
    EXPECT_FALSE(PathFileExists(LayoutFile(kMainBar)));
}

TEST_F(ToolBarCustomizeDlgTest, EntriesMoveInsideTheListLeaveItWhenDraggedOutAndCancelKeepsTheBars) {
    Customize([&](CToolBarCustomizeDlg& dialog) -> int {
        CDragInsertListCtrl& list = dialog.GetToolBarList();
        const std::vector<UINT> before = Items(list);
        if (before.size() < 4u)
            return IDCANCEL;
        SelectOnly(list, 0);
        Drag(dialog, list, 0, 3);
        std::vector<UINT> moved = before;
        moved.insert(moved.begin() + 3, moved[0]);
        moved.erase(moved.begin());
        EXPECT_EQ(Items(list), moved);
        EXPECT_EQ(list.GetItemState(2, LVIS_SELECTED | LVIS_FOCUSED), LVIS_SELECTED | LVIS_FOCUSED);

        Drag(dialog, list, 2, -1);
        moved.erase(moved.begin() + 2);
        EXPECT_EQ(Items(list), moved);

        // Another window taking the mouse ends a drag: its line goes and a release drops nothing.
        const CPoint at = RowPoint(list, 1);
        SimulateMouse(&list, WM_LBUTTONDOWN, at);
        SimulateMouse(&list, WM_MOUSEMOVE, at + CPoint(12, 0), MK_LBUTTON);
        CPoint over = RowPoint(list, 3);
        list.ClientToScreen(&over);
        dialog.ScreenToClient(&over);
        SimulateMouse(&dialog, WM_MOUSEMOVE, over, MK_LBUTTON);
        RECT mark;
        EXPECT_TRUE(GetInsertMarkRect(&list, &mark));
        dialog.GetCommandList().SetCapture();
        EXPECT_FALSE(GetInsertMarkRect(&list, &mark));
        ReleaseCapture();
        SimulateMouse(&dialog, WM_LBUTTONUP, over);
        EXPECT_EQ(Items(list), moved);
        return IDCANCEL;
    });
    EXPECT_EQ(BarCommands(kMainBar), Defaults(kMainBar));
    EXPECT_FALSE(PathFileExists(LayoutFile(kMainBar)));
}

TEST_F(ToolBarCustomizeDlgTest, AToolBarNeedsAButtonBeforeTheDialogCanBeConfirmed) {
    const struct {
        const char* name;
        std::vector<int> partRows; // rows of the parts category: 0 separator, 1 blank, 2.. parts
        bool accepted;
    } cases[] = {
        {"empty", {}, false},
        {"a part and separators", {0, 2, 0}, false},
        {"the blank alone", {1}, true},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        m_messages->Clear();
        bool stayedOpen = false;
        Customize([&](CToolBarCustomizeDlg& dialog) -> int {
            ChooseCombo(dialog, dialog.GetToolBarCombo(), kUserBar);
            CDragInsertListCtrl& list = dialog.GetToolBarList();
            list.SetItemState(-1, LVIS_SELECTED, LVIS_SELECTED);
            Click(dialog, IDC_TOOLBAR_CUSTOMIZE_DELETE);
            EXPECT_EQ(list.GetItemCount(), 0);
            ChooseCombo(dialog, dialog.GetToolBarCombo(), 1);
            ChooseCombo(dialog, dialog.GetCategoryCombo(), dialog.GetCategoryCombo().GetCount() - 2);
            ChooseCombo(dialog, dialog.GetToolBarCombo(), kUserBar);
            for (const int row : entry.partRows) {
                SelectOnly(dialog.GetCommandList(), row);
                Drag(dialog, dialog.GetCommandList(), row, list.GetItemCount());
            }
            EXPECT_EQ(static_cast<int>(list.GetItemCount()), static_cast<int>(entry.partRows.size()));
            ChooseCombo(dialog, dialog.GetToolBarCombo(), kMainBar);
            Click(dialog, IDOK);
            stayedOpen = dialog.IsWindowVisible() != FALSE;
            if (!stayedOpen)
                return 0;
            EXPECT_EQ(dialog.GetToolBarCombo().GetCurSel(), kUserBar);
            return IDCANCEL;
        });
        EXPECT_EQ(stayedOpen, !entry.accepted);
        const bool refused =
            !m_messages->m_boxes.empty() &&
            m_messages->m_boxes[0].text == CString("ツールバーにはツールボタンが最低１つは必要です。");
        EXPECT_EQ(refused, !entry.accepted);
        EXPECT_EQ(PathFileExists(LayoutFile(kUserBar)), entry.accepted);
    }
    EXPECT_EQ(BarCommands(kUserBar), std::vector<UINT>{kToolBarBlankCommand});
}

TEST_F(ToolBarCustomizeDlgTest, BackspaceDeletesTheSelectedEntriesOnlyWhileTheToolBarListHasTheFocus) {
    Customize([&](CToolBarCustomizeDlg& dialog) -> int {
        CDragInsertListCtrl& list = dialog.GetToolBarList();
        const int count = list.GetItemCount();
        SelectOnly(list, 1);
        CEditInt& width = dialog.GetWidthField();
        width.SetFocus();
        SimulateKey(&width, VK_BACK, true);
        SimulateKey(&width, VK_BACK, false);
        EXPECT_EQ(list.GetItemCount(), count);
        list.SetFocus();
        SimulateKey(&list, VK_BACK, true);
        SimulateKey(&list, VK_BACK, false);
        EXPECT_EQ(list.GetItemCount(), count - 1);
        SelectOnly(list, 0);
        SimulateKey(&list, VK_DELETE, true);
        SimulateKey(&list, VK_DELETE, false);
        EXPECT_EQ(list.GetItemCount(), count - 2);
        return IDCANCEL;
    });
}

TEST_F(ToolBarCustomizeDlgTest, AClickedRowIsDescribedAndCommandsWithoutAButtonAreNotOffered) {
    Customize([&](CToolBarCustomizeDlg& dialog) -> int {
        CListCtrl& commands = dialog.GetCommandList();
        const auto clickRow = [&](int row) {
            SimulateMouse(&commands, WM_LBUTTONDOWN, RowPoint(commands, row));
            SimulateMouse(&commands, WM_LBUTTONUP, RowPoint(commands, row));
            return dialog.GetDescription();
        };
        EXPECT_EQ(clickRow(0), CString("区切り（セパレータ）です。"));
        EXPECT_EQ(clickRow(1), CString("空白です。ボタンの位置調整にご利用ください。"));
        EXPECT_EQ(commands.GetItemData(2), ID_FILE_NEW);
        EXPECT_EQ(clickRow(2), CString("Create a new song"));
        EXPECT_EQ(commands.GetItemText(2, 0), CString("New..."));

        ChooseCombo(dialog, dialog.GetCategoryCombo(), dialog.GetCategoryCombo().GetCount() - 1);
        const std::vector<UINT> all = Items(commands);
        EXPECT_GT(all.size(), 100u);
        EXPECT_EQ(std::count(all.begin(), all.end(), ID_VIEW_TOOLBAR_CUSTOMIZE), 0);
        EXPECT_EQ(std::count(all.begin(), all.end(), kToolBarChildTrack), 1);
        return IDCANCEL;
    });
}

TEST_F(ToolBarCustomizeDlgTest, ANewWidthCorrectionAloneRebuildsEveryToolBarAtItsDefaults) {
    CCustomToolBarManager* manager = m_frame->GetToolBarManager();
    ASSERT_EQ(manager->GetButtonWidthOffset(), 0);
    CRect before;
    m_frame->GetToolBar(kMainBar)->GetItemRect(0, &before);
    Customize([&](CToolBarCustomizeDlg& dialog) -> int {
        EXPECT_EQ(dialog.GetWidthField().GetValue(), 0);
        dialog.GetWidthField().SetWindowText("6");
        EXPECT_EQ(dialog.GetWidthField().GetValue(), 6);
        return IDOK;
    });
    EXPECT_EQ(manager->GetButtonWidthOffset(), 6);
    CRect after;
    m_frame->GetToolBar(kMainBar)->GetItemRect(0, &after);
    EXPECT_EQ(after.Width(), before.Width() + 6);
    for (int bar = 0; bar < kMainFrameToolBarCount; ++bar) {
        EXPECT_EQ(BarCommands(bar), Defaults(bar)) << bar;
        EXPECT_FALSE(PathFileExists(LayoutFile(bar))) << bar;
    }

    // Cancel leaves the correction alone.
    Customize([&](CToolBarCustomizeDlg& dialog) -> int {
        dialog.GetWidthField().SetWindowText("20");
        return IDCANCEL;
    });
    EXPECT_EQ(manager->GetButtonWidthOffset(), 6);
}

} // namespace
