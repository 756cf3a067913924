#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "platform/core/MessageSink.h"
#include "platform/gui/Button.h"
#include "platform/gui/DC.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/SpinButtonCtrl.h"
#include "platform/gui/TestSupport.h"
#include "platform/gui/ToolBar.h"
#include "platform/gui/VirtualKeys.h"
#include "platform/gui/WindowProps.h"
#include "tests/TestTempFolder.h"
#include "ui/controls/WindowHelpers.h"

namespace {

TEST(WindowHelpersPopup, OpensBelowAboveOrAlignedToTheWorkArea) {
    const CRect work(0, 0, 1000, 800);
    struct SCase {
        const char* what;
        int left, top, bottom, cx, cy;
        CRect expected;
    };
    const SCase cases[] = {
        {"room below", 100, 100, 120, 200, 300, CRect(100, 120, 300, 420)},
        {"near the bottom edge", 100, 700, 720, 200, 300, CRect(100, 400, 300, 700)},
        {"bottom right, too wide", 900, 700, 720, 200, 300, CRect(800, 400, 1000, 700)},
        {"right edge, room below", 900, 100, 120, 200, 300, CRect(800, 120, 1000, 420)},
        {"taller than both sides", 100, 300, 320, 200, 600, CRect(100, 320, 300, 920)},
        {"left of the work area", -50, 100, 120, 200, 300, CRect(0, 120, 200, 420)},
    };
    for (const SCase& entry : cases)
        EXPECT_EQ(ChoosePopupRect(work, entry.left, entry.top, entry.bottom, entry.cx, entry.cy),
                  entry.expected)
            << entry.what;
}

TEST(WindowHelpersKeys, TextFieldsKeepTheirEditingKeys) {
    ResetKeyStates();
    struct SCase {
        UINT key;
        bool control;
        bool alt;
        bool consumed;
    };
    const SCase cases[] = {
        {'A', false, false, true},        {'5', false, false, true},
        {VK_BACK, false, false, true},    {VK_LEFT, false, false, true},
        {VK_HOME, false, false, true},    {VK_NUMPAD7, false, false, true},
        {VK_OEM_1, false, false, true},   {VK_OEM_7, false, false, true},
        {VK_OEM_102, false, false, true}, {VK_PROCESSKEY, false, false, true},
        {VK_DELETE, false, false, false}, {VK_UP, false, false, false},
        {VK_DOWN, false, false, false},   {VK_RETURN, false, false, false},
        {VK_F2, false, false, false},     {'C', true, false, true},
        {'V', true, false, true},         {'X', true, false, true},
        {'Z', true, false, false},        {'A', false, true, false},
    };
    for (const SCase& entry : cases) {
        SetKeyStateDown(VK_CONTROL, entry.control);
        SetKeyStateDown(VK_MENU, entry.alt);
        EXPECT_EQ(IsTextEditKey(entry.key), entry.consumed) << entry.key << " ctrl " << entry.control;
    }
    ResetKeyStates();
}

const SDialogItemTemplate kItems[] = {
    EditText(100, 7, 7, 80, 14),
    PushButton("One", 101, 7, 25, 50, 14),
    PushButton("Two", 102, 60, 25, 50, 14),
    Control("", 103, "msctls_updown32", 0, 90, 7, 10, 14),
    ListBox(104, 7, 45, 80, 40),
    Control("", 105, "SysListView32", LVS_REPORT | LVS_SINGLESEL, 90, 45, 80, 40),
    Control("", 106, "SysTreeView32", 0, 7, 90, 80, 40),
};
const SDialogTemplate kTemplate =
    DialogResource(9501, "helpers", 0, 0, 200, 140, WS_POPUP | WS_CAPTION, kItems, CountOf(kItems));

class WindowHelpersTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dialog.CreateIndirect(&kTemplate)); }
    CDialog m_dialog;
    CMessageRecorder m_messages;
};

TEST_F(WindowHelpersTest, DialogItemsAreEnabledPlacedAndLimitedById) {
    const SDlgItemEnable none[] = {{0, false}};
    EnableDlgItems(&m_dialog, none);
    EXPECT_TRUE(m_dialog.GetDlgItem(101)->IsWindowEnabled());
    const SDlgItemEnable table[] = {{101, false}, {102, true}, {999, false}, {0, false}};
    EnableDlgItems(&m_dialog, table);
    EXPECT_FALSE(m_dialog.GetDlgItem(101)->IsWindowEnabled());
    EXPECT_TRUE(m_dialog.GetDlgItem(102)->IsWindowEnabled());

    CRect expected(7, 25, 57, 39);
    m_dialog.MapDialogRect(&expected);
    EXPECT_EQ(GetDlgItemRect(&m_dialog, 101, false), expected);
    EXPECT_TRUE(m_dialog.GetDlgItem(101)->GetStyle() & WS_VISIBLE);
    EXPECT_EQ(GetDlgItemRectAndHide(&m_dialog, 101), expected);
    EXPECT_FALSE(m_dialog.GetDlgItem(101)->GetStyle() & WS_VISIBLE);
    EXPECT_TRUE(GetDlgItemRect(&m_dialog, 999, true).IsRectEmpty());

    SetSpinRange32(&m_dialog, 103, -5, 5000);
    int lower = 0, upper = 0;
    static_cast<CSpinButtonCtrl*>(m_dialog.GetDlgItem(103))->GetRange32(lower, upper);
    EXPECT_EQ(lower, -5);
    EXPECT_EQ(upper, 5000);
    SetSpinRange32(&m_dialog, 999, 0, 1); // no such control: nothing happens

    auto* edit = static_cast<CEdit*>(m_dialog.GetDlgItem(100));
    LimitEditText(edit, 4);
    EXPECT_EQ(edit->GetLimitText(), 4u);
}

TEST_F(WindowHelpersTest, FunctionKeysMoveTheFocusToTheirControls) {
    MSG message;
    message.message = WM_KEYDOWN;
    message.wParam = VK_F2;
    EXPECT_TRUE(HandleFunctionKeyFocus(&message, &m_dialog, 100, 102, 0, 0));
    message.wParam = VK_F3;
    EXPECT_FALSE(HandleFunctionKeyFocus(&message, &m_dialog, 100, 102, 0, 0));
    message.wParam = VK_F5;
    EXPECT_FALSE(HandleFunctionKeyFocus(&message, &m_dialog, 100, 102, 103, 104));
    message.message = WM_KEYUP;
    message.wParam = VK_F1;
    EXPECT_FALSE(HandleFunctionKeyFocus(&message, &m_dialog, 100, 102, 0, 0));
}

TEST_F(WindowHelpersTest, ListsCombosAndTreesAreSearchedByTheirData) {
    auto* list = static_cast<CListBox*>(m_dialog.GetDlgItem(104));
    list->SetItemData(list->AddString("a"), 10);
    list->SetItemData(list->AddString("b"), 20);
    EXPECT_EQ(GetSelectedListBoxItemData(list, 99), 99u);
    EXPECT_TRUE(SelectListBoxItemByData(list, 20));
    EXPECT_EQ(GetSelectedListBoxItemData(list, 99), 20u);
    EXPECT_FALSE(SelectListBoxItemByData(list, 30));
    EXPECT_EQ(list->GetCurSel(), 1);

    auto* view = static_cast<CListCtrl*>(m_dialog.GetDlgItem(105));
    view->InsertColumn(0, "x", LVCFMT_LEFT, 60);
    for (DWORD data : {5u, 6u, 7u})
        view->SetItemData(view->InsertItem(view->GetItemCount(), "row"), data);
    EXPECT_EQ(GetSelectedListCtrlItem(view), -1);
    EXPECT_EQ(GetSelectedListCtrlItemData(view, 0), 0u);
    EXPECT_EQ(FindListCtrlItemByData(view, 7), 2);
    EXPECT_EQ(FindListCtrlItemByData(view, 8), -1);
    SelectListCtrlItemByData(view, 6, true);
    EXPECT_EQ(GetSelectedListCtrlItem(view), 1);
    EXPECT_EQ(view->GetItemState(1, LVIS_FOCUSED), LVIS_FOCUSED);
    EXPECT_EQ(GetSelectedListCtrlItemData(view, 0), 6u);

    auto* tree = static_cast<CTreeCtrl*>(m_dialog.GetDlgItem(106));
    const HTREEITEM root = tree->InsertItem("root");
    tree->InsertItem("one", root);
    const HTREEITEM two = tree->InsertItem("two", root);
    EXPECT_EQ(CountTreeChildren(tree, root), 2);
    EXPECT_EQ(CountTreeChildren(tree, TVI_ROOT), 1);
    EXPECT_EQ(FindTreeChildByText(tree, root, "two"), two);
    EXPECT_EQ(FindTreeChildByText(tree, root, "Two"), nullptr);
}

TEST_F(WindowHelpersTest, TextFilesFillAControlOrAreReported) {
    std::string pattern = TempPattern("cindel-help-");
    const int descriptor = ::mkstemp(pattern.data());
    ASSERT_GE(descriptor, 0);
    const std::string help = "ヘルプ\r\n二行目";
    ASSERT_EQ(::write(descriptor, help.data(), help.size()), static_cast<ssize_t>(help.size()));
    ::close(descriptor);
    EXPECT_TRUE(LoadTextFileToDlgItem(&m_dialog, 100, pattern));
    CString text;
    m_dialog.GetDlgItemText(100, text);
    EXPECT_EQ(text, "ヘルプ\r\n二行目");
    ::unlink(pattern.c_str());
    EXPECT_FALSE(LoadTextFileToDlgItem(&m_dialog, 100, pattern));
    ASSERT_EQ(m_messages.m_lines.size(), 1u);
    EXPECT_EQ(m_messages.m_lines[0].text, CString("ファイルの読み込みに失敗しました : ") + pattern);
    EXPECT_EQ(m_messages.m_lines[0].iconFlags, static_cast<UINT>(MB_ICONWARNING));
}

TEST(WindowHelpersDrawing, ColourSwatchesHaveABlackFrame) {
    CBitmap swatch;
    CreateColorSwatchBitmap(swatch, 8, 6, RGB(0, 128, 255));
    CreateColorSwatchBitmap(swatch, 12, 10, RGB(0, 128, 255)); // the first one is replaced
    BITMAP info;
    swatch.GetBitmap(&info);
    EXPECT_EQ(info.bmWidth, 12);
    EXPECT_EQ(info.bmHeight, 10);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* old = dc.SelectObject(&swatch);
    EXPECT_EQ(dc.GetPixel(0, 0), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetPixel(11, 9), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetPixel(5, 5), RGB(0, 128, 255));
    dc.SelectObject(old);

    CFont base;
    base.CreatePointFont(90, "MS UI Gothic");
    CFont gothic;
    CreateGothicFont(gothic, &base);
    LOGFONT baseInfo, gothicInfo;
    base.GetLogFont(&baseInfo);
    gothic.GetLogFont(&gothicInfo);
    EXPECT_STREQ(gothicInfo.lfFaceName, "ＭＳ ゴシック");
    EXPECT_EQ(gothicInfo.lfHeight, baseInfo.lfHeight);
}

TEST(WindowHelpersWindows, TopWindowsAreFoundByTheirProperty) {
    CWnd first, second;
    ASSERT_TRUE(first.CreateEx(0, nullptr, "a", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
    ASSERT_TRUE(second.CreateEx(0, nullptr, "b", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
    EXPECT_EQ(FindTopWindowWithProp("CindelTestMark"), nullptr);
    SetProp(second.GetSafeHwnd(), "CindelTestMark", reinterpret_cast<HANDLE>(1));
    EXPECT_EQ(FindTopWindowWithProp("cindeltestmark"), &second);
    RemoveProp(second.GetSafeHwnd(), "CindelTestMark");
    EXPECT_EQ(FindTopWindowWithProp("CindelTestMark"), nullptr);
    EXPECT_EQ(GetClientSize(&first), CSize(50, 50));
    EXPECT_TRUE(SetImeOpen(&first, false));
    EXPECT_FALSE(SetImeOpen(nullptr, true));
}

TEST(WindowHelpersWindows, ControlBarsToggleAtOnce) {
    CFrameWnd frame;
    ASSERT_TRUE(frame.Create(nullptr, "frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300), nullptr, nullptr));
    CToolBar bar;
    ToggleControlBar(&frame, &bar); // no window yet: nothing happens
    ASSERT_TRUE(bar.CreateEx(&frame));
    frame.DockControlBar(&bar);
    ShowAndActivate(&frame);
    EXPECT_TRUE(bar.IsVisible());
    ToggleControlBar(&frame, &bar);
    EXPECT_FALSE(bar.IsVisible());
    ToggleControlBar(&frame, &bar);
    EXPECT_TRUE(bar.IsVisible());
    CToolTipCtrl tips;
    CreateToolTips(tips, &frame);
    EXPECT_EQ(tips.GetMaxTipWidth(), 500);
    EXPECT_TRUE(tips.IsActive());
    frame.DestroyWindow();
}

} // namespace
