#include <gtest/gtest.h>

#include "platform/gui/VirtualKeys.h"
#include "tests/ui/controls/MacroTreeFixture.h"
#include "tests/ui/controls/TreeTestSupport.h"
#include "ui/controls/ControlChangeMacroTreeCtrl.h"
#include "ui/frame/CCMComboBox.h"

namespace {

// Two panes that remember what they show and name it on the combo, as the event graphs do.
class CFakePanes : public ICCMComboBoxPanes {
public:
    int m_ids[2] = {-1, -1};
    int m_sets = 0;
    CCCMComboBox* m_combo = nullptr;

    int GetCCMacroID(int pane) override { return m_ids[pane]; }
    void SetCCMacroID(int pane, int id) override {
        m_ids[pane] = id;
        ++m_sets;
        if (m_combo)
            m_combo->SetText(id < 0 ? CString("Velocity") : CString("shown"));
    }
};

class CCMComboBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSimulatedInput();
        ASSERT_TRUE(m_toolBar.Make());
        m_panes.m_combo = &m_combo;
        CCCMComboBox::SetPanes(&m_panes);
        ASSERT_TRUE(m_combo.Create(CRect(10, 10, 210, 34), &m_toolBar));
    }
    void TearDown() override { CCCMComboBox::SetPanes(nullptr); }

    void Type(const char* text) {
        SimulateMouse(&m_combo, WM_RBUTTONDOWN, CPoint(50, 10));
        SimulateMouse(&m_combo, WM_RBUTTONUP, CPoint(50, 10));
        ASSERT_NE(m_combo.GetEdit(), nullptr);
        m_combo.GetEdit()->SetWindowText(text);
        SimulateKey(m_combo.GetEdit(), VK_RETURN, true);
        SimulateKey(m_combo.GetEdit(), VK_RETURN, false);
        ProcessEvents(10);
    }

    CMacroTreeHost m_host;
    CTreeTestParent m_toolBar;
    CFakePanes m_panes;
    CCCMComboBox m_combo{1011};
};

CControlChangeMacroTreeCtrl* TreeOf(CCCMComboBox& combo) {
    return combo.GetPopup() ? dynamic_cast<CControlChangeMacroTreeCtrl*>(combo.GetPopup()->GetTree())
                            : nullptr;
}

} // namespace

TEST_F(CCMComboBoxTest, TheToolbarChildHasItsIdWidthNameAndFace) {
    EXPECT_EQ(m_combo.GetId(), 1011);
    EXPECT_EQ(m_combo.GetWidth(), 200);
    EXPECT_EQ(m_combo.GetName(), "イベントグラフ2内容");
    EXPECT_EQ(m_combo.GetText(), "Velocity");
    EXPECT_TRUE(m_combo.IsChildOf(&m_toolBar));
    CRect place;
    m_combo.GetWindowRect(&place);
    EXPECT_EQ(place.Height(), 22); // a pixel less at the top and at the bottom
}

TEST_F(CCMComboBoxTest, TypedControlsAreShownAndUnknownNamesChangeNothing) {
    const struct {
        const char* text;
        int shown;
        int sets;
    } kCases[] = {{"7", 7, 1},
                  {"0", 0, 2},
                  {"Expression", 11, 3},
                  {"no such control", 11, 3},
                  {"1301", 11, 3},
                  // Signs without digits, or nothing, are no number: nothing changes.
                  {"", 11, 3},
                  {"+", 11, 3},
                  {"-", 11, 3},
                  {"+-", 11, 3},
                  {" ", 11, 3}};
    for (const auto& test : kCases) {
        Type(test.text);
        EXPECT_EQ(m_combo.GetEdit(), nullptr) << test.text;
        EXPECT_EQ(m_panes.m_ids[1], test.shown) << test.text;
        EXPECT_EQ(m_panes.m_sets, test.sets) << test.text;
    }
}

TEST_F(CCMComboBoxTest, EscapeAndFocusLossCloseTheEditWithoutChoosing) {
    SimulateMouse(&m_combo, WM_RBUTTONDOWN, CPoint(50, 10));
    ASSERT_NE(m_combo.GetEdit(), nullptr);
    EXPECT_EQ(CWnd::GetFocus(), m_combo.GetEdit());
    m_combo.GetEdit()->SetWindowText("7");
    SimulateKey(m_combo.GetEdit(), VK_ESCAPE, true);
    EXPECT_EQ(m_combo.GetEdit(), nullptr);
    SimulateMouse(&m_combo, WM_RBUTTONDOWN, CPoint(50, 10));
    ASSERT_NE(m_combo.GetEdit(), nullptr);
    // A second right press replaces the edit; focus going elsewhere closes it.
    SimulateMouse(&m_combo, WM_RBUTTONDOWN, CPoint(50, 10));
    ASSERT_NE(m_combo.GetEdit(), nullptr);
    m_toolBar.SetFocus();
    ProcessEvents(10);
    EXPECT_EQ(m_combo.GetEdit(), nullptr);
    EXPECT_EQ(m_panes.m_sets, 0);
}

TEST_F(CCMComboBoxTest, TheDropDownSelectsThePanesMacroAndAFolderClickKeepsItOpen) {
    m_panes.m_ids[1] = 10;
    SimulateMouse(&m_combo, WM_LBUTTONDOWN, CPoint(50, 10));
    CControlChangeMacroTreeCtrl* tree = TreeOf(m_combo);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->GetSelectedMacroId(), 10);
    EXPECT_EQ(tree->GetItemText(tree->GetSelectedItem()), "Pan");
    ProcessEvents(10);
    const HTREEITEM sound = tree->GetNextSiblingItem(tree->GetRootItem());
    ClickTreeItem(*tree, sound);
    ProcessEvents(10);
    ASSERT_EQ(TreeOf(m_combo), tree);
    EXPECT_EQ(m_panes.m_sets, 0);
    ClickTreeItem(*tree, tree->GetChildItem(sound)); // Volume
    ProcessEvents(10);
    EXPECT_EQ(m_combo.GetPopup(), nullptr);
    EXPECT_EQ(m_panes.m_ids[1], 7);
    // A control without a macro in the definition opens on "Velocity".
    m_panes.m_ids[1] = 99;
    SimulateMouse(&m_combo, WM_LBUTTONUP, CPoint(50, 10));
    SimulateMouse(&m_combo, WM_LBUTTONDOWN, CPoint(50, 10));
    ASSERT_NE(TreeOf(m_combo), nullptr);
    EXPECT_EQ(TreeOf(m_combo)->GetSelectedMacroId(), CControlChangeMacroTreeCtrl::kVelocity);
}

TEST_F(CCMComboBoxTest, AQueuedClickOfAClosedPopupsTreeDoesNotChooseInTheNextOne) {
    SimulateMouse(&m_combo, WM_LBUTTONDOWN, CPoint(50, 10));
    SimulateMouse(&m_combo, WM_LBUTTONUP, CPoint(50, 10));
    ASSERT_NE(TreeOf(m_combo), nullptr);
    m_combo.PostMessage(CCCMComboBox::kTreeMessage); // the old tree's click, still queued
    SimulateMouse(&m_combo, WM_LBUTTONDOWN, CPoint(50, 10));
    CPopupTreeDlg* second = m_combo.GetPopup();
    ProcessEvents(20);
    EXPECT_EQ(m_combo.GetPopup(), second);
    EXPECT_EQ(m_panes.m_sets, 0);
}

TEST_F(CCMComboBoxTest, AFolderShowsItsControlsOnTheFirstExpansionByButtonKeyOrDoubleClick) {
    SimulateMouse(&m_combo, WM_LBUTTONDOWN, CPoint(50, 10));
    SimulateMouse(&m_combo, WM_LBUTTONUP, CPoint(50, 10));
    CControlChangeMacroTreeCtrl* tree = TreeOf(m_combo);
    ASSERT_NE(tree, nullptr);
    ProcessEvents(10);
    auto find = [tree](HTREEITEM parent, const char* text) {
        for (HTREEITEM item = tree->GetChildItem(parent); item; item = tree->GetNextSiblingItem(item)) {
            if (tree->GetItemText(item) == text)
                return item;
        }
        return HTREEITEM{};
    };
    auto expectFilled = [tree](HTREEITEM folder, const char* first, const char* how) {
        EXPECT_TRUE(tree->GetItemState(folder, TVIS_EXPANDED) & TVIS_EXPANDED) << how;
        EXPECT_FALSE(tree->HasDummyChild(folder)) << how;
        EXPECT_EQ(tree->GetItemText(tree->GetChildItem(folder)), CString(first)) << how;
    };
    // The expand button.
    const HTREEITEM sound = find(TVI_ROOT, "Sound");
    ASSERT_NE(sound, nullptr);
    SimulateMouse(tree, WM_LBUTTONDOWN, ExpandButtonPoint(*tree, sound));
    SimulateMouse(tree, WM_LBUTTONUP, ExpandButtonPoint(*tree, sound));
    ProcessEvents(10);
    ASSERT_EQ(TreeOf(m_combo), tree);
    expectFilled(sound, "Volume", "button");
    // The right arrow key on the selected folder.
    const HTREEITEM deep = find(sound, "Deep");
    ASSERT_NE(deep, nullptr);
    tree->SelectItem(deep);
    tree->SetFocus();
    SimulateKey(tree, VK_RIGHT, true);
    SimulateKey(tree, VK_RIGHT, false);
    ProcessEvents(10);
    expectFilled(deep, "Pan", "key");
    // A double click on the label, as the user makes it.
    const HTREEITEM link = find(TVI_ROOT, "Pan link");
    ASSERT_NE(link, nullptr);
    ClickTreeItem(*tree, link, true);
    ProcessEvents(10);
    ASSERT_EQ(TreeOf(m_combo), tree);
    expectFilled(link, "Pan", "double click");
    EXPECT_EQ(m_panes.m_sets, 0);
}
