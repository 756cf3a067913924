#include <gtest/gtest.h>

#include "platform/gui/Edit.h"
#include "tests/ui/controls/TreeTestSupport.h"
#include "ui/controls/KillFocusableEdit.h"
#include "ui/controls/TreeComboBox.h"

namespace {

// Offers one folder of two leaves; a leaf is a choice, a folder is not.
class CLeafListener : public CTreeComboBoxEvent {
public:
    int m_dropDowns = 0;
    int m_selects = 0;
    CString m_chosen;
    HTREEITEM m_folder = nullptr;

    void OnTreeComboDropDown(CTreeComboBox* combo, CPopupTreeDlg* popup) override {
        ++m_dropDowns;
        m_folder = popup->AddItem("one", "folder", 1, 0, 0, 0) ? popup->GetTree()->GetRootItem() : nullptr;
        popup->AddItem("two", "folder", 2, 0, 0, 0);
        CRect anchor;
        combo->GetWindowRect(&anchor);
        popup->PopupAt(anchor.left, anchor.top, anchor.right, anchor.bottom, 200, 200);
    }
    BOOL OnTreeComboSelect(CTreeComboBox*, CPopupTreeDlg* popup) override {
        ++m_selects;
        CTreeCtrl* tree = popup->GetTree();
        const HTREEITEM item = tree->GetSelectedItem();
        if (!item || tree->GetChildItem(item))
            return FALSE;
        m_chosen = tree->GetItemText(item);
        return TRUE;
    }
};

class TreeComboBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSimulatedInput();
        ASSERT_TRUE(m_parent.Make());
        ASSERT_TRUE(m_combo.Create(&m_parent, CRect(10, 10, 210, 32), 1010, &m_listener));
        m_combo.SetText("Velocity");
    }
    void Press() {
        SimulateMouse(&m_combo, WM_LBUTTONDOWN, CPoint(100, 10));
        SimulateMouse(&m_combo, WM_LBUTTONUP, CPoint(100, 10));
    }

    CTreeTestParent m_parent;
    CLeafListener m_listener;
    CTreeComboBox m_combo;
};

} // namespace

TEST_F(TreeComboBoxTest, APressOpensThePopupAndAFolderClickKeepsItWhileALeafClickChooses) {
    Press();
    CPopupTreeDlg* popup = m_combo.GetPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(m_listener.m_dropDowns, 1);
    EXPECT_TRUE(m_combo.IsPressedLook());
    ProcessEvents(10);
    ClickTreeItem(*popup->GetTree(), m_listener.m_folder);
    ProcessEvents(10);
    EXPECT_EQ(m_listener.m_selects, 1);
    ASSERT_EQ(m_combo.GetPopup(), popup); // a folder only opens
    ClickTreeItem(*popup->GetTree(), popup->GetTree()->GetChildItem(m_listener.m_folder));
    ProcessEvents(10);
    EXPECT_EQ(m_listener.m_chosen, "one");
    EXPECT_EQ(m_combo.GetPopup(), nullptr);
    ProcessEvents(CTreeComboBox::kPressMilliseconds + 100);
    EXPECT_FALSE(m_combo.IsPressedLook());
}

TEST_F(TreeComboBoxTest, MessagesOfAPopupThatIsNoLongerOpenAreIgnored) {
    Press();
    CPopupTreeDlg* first = m_combo.GetPopup();
    ProcessEvents(10);
    Press(); // the first pop-up goes, a new one opens
    CPopupTreeDlg* second = m_combo.GetPopup();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(m_listener.m_dropDowns, 2);
    // What the first one may have queued before it went.
    m_combo.PostMessage(CTreeComboBox::kPopupMessage, reinterpret_cast<WPARAM>(first), 1);
    m_combo.PostMessage(CTreeComboBox::kPopupMessage, reinterpret_cast<WPARAM>(first), 0);
    ProcessEvents(20);
    EXPECT_EQ(m_combo.GetPopup(), second);
    EXPECT_EQ(m_listener.m_selects, 0);
    // Clicking elsewhere closes the open one without a choice.
    ShowAndActivate(&m_parent);
    ProcessEvents(20);
    EXPECT_EQ(m_combo.GetPopup(), nullptr);
    EXPECT_EQ(m_listener.m_selects, 0);
}

TEST_F(TreeComboBoxTest, ADisabledComboOpensNothingAndItsFaceTakesTheButtonColour) {
    FlushWindow(&m_combo);
    EXPECT_EQ(GetSurfacePixel(&m_combo, 3, 3), GetSysColor(COLOR_WINDOW));
    m_combo.SetFaceEnabled(FALSE);
    FlushWindow(&m_combo);
    EXPECT_EQ(GetSurfacePixel(&m_combo, 3, 3), GetSysColor(COLOR_BTNFACE));
    m_combo.SetEnabled(FALSE);
    Press();
    EXPECT_EQ(m_combo.GetPopup(), nullptr);
    EXPECT_EQ(m_listener.m_dropDowns, 0);
}

namespace {

// Closes its editor on focus loss as the tree combo does: through Close, deleting it later.
class CClosingOwner : public CKillFocusableEditEvent {
public:
    int m_told = 0;
    std::unique_ptr<CKillFocusableEdit> m_edit;
    std::vector<std::unique_ptr<CKillFocusableEdit>> m_retired;

    void OnEditKillFocus(CKillFocusableEdit* edit) override {
        ++m_told;
        EXPECT_EQ(edit, m_edit.get());
        edit->Close();
        m_retired.push_back(std::move(m_edit));
    }
};

} // namespace

TEST(KillFocusableEditTest, CloseIsNotReportedAndFocusMovingElsewhereIs) {
    ResetSimulatedInput();
    CTreeTestParent parent;
    ASSERT_TRUE(parent.Make());
    CEdit other;
    ASSERT_TRUE(other.Create(WS_VISIBLE, CRect(0, 40, 100, 60), &parent, 2));
    CClosingOwner owner;
    for (const bool byOwner : {true, false}) {
        owner.m_edit = std::make_unique<CKillFocusableEdit>(&owner);
        ASSERT_TRUE(owner.m_edit->Create(WS_VISIBLE | ES_AUTOHSCROLL, CRect(0, 0, 100, 20), &parent, 100));
        owner.m_edit->SetFocus();
        ProcessEvents(10);
        ASSERT_EQ(CWnd::GetFocus(), owner.m_edit.get());
        if (byOwner) {
            owner.m_edit->Close();
            owner.m_edit->Close(); // the one guard: a second close does nothing
            EXPECT_FALSE(owner.m_edit->GetSafeHwnd());
            EXPECT_EQ(owner.m_told, 0);
            owner.m_edit.reset();
        } else {
            SimulateMouse(&other, WM_LBUTTONDOWN, CPoint(5, 5));
            SimulateMouse(&other, WM_LBUTTONUP, CPoint(5, 5));
            other.SetFocus();
            ProcessEvents(10);
            EXPECT_EQ(owner.m_told, 1);
            ASSERT_EQ(owner.m_retired.size(), 1u);
            EXPECT_TRUE(owner.m_retired[0]->IsClosing());
            EXPECT_FALSE(owner.m_retired[0]->GetSafeHwnd());
        }
    }
}
