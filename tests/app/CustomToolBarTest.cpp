#include <gtest/gtest.h>

#include <set>

#include "ToolBarTestSupport.h"
#include "foundation/IniFile.h"
#include "platform/gui/CmdUI.h"
#include "platform/gui/GuiTestSupport.h"

namespace {

// Every entry of a bar: {command, style, image}.
struct SEntry {
    UINT id;
    BYTE style;
    int image;
    bool operator==(const SEntry& other) const {
        return id == other.id && style == other.style && image == other.image;
    }
};

std::vector<SEntry> EntriesOf(const CToolBar* bar) {
    std::vector<SEntry> entries;
    for (int i = 0; i < bar->GetCount(); ++i) {
        TBBUTTON button;
        bar->GetButton(i, &button);
        entries.push_back(SEntry{static_cast<UINT>(button.idCommand), button.fsStyle, button.iBitmap});
    }
    return entries;
}

int CountEntries(const UINT* list) {
    int count = 0;
    while (list[count] != kToolBarListEnd)
        ++count;
    return count;
}

class CRecordingCmdUI : public CCmdUI {
public:
    void Enable(BOOL on) override { m_enabled = on; }
    void SetCheck(int check) override { m_checked = check; }
    void SetText(LPCTSTR text) override { m_text = text; }
    BOOL m_enabled = -1;
    int m_checked = -1;
    CString m_text;
};

const UINT kMixedList[] = {57600, 0, 1001, 1004, 12345, 1010, 57601, kToolBarListEnd};

} // namespace

TEST(ToolBarButtonsTest, TheTableHoldsTheCommandsWithTheirPicturesAndEndsWithCommandZero) {
    EXPECT_EQ(kToolBarButtons[kToolBarButtonCount].command, 0);
    std::set<UINT> dropDowns, children, commands;
    for (int row = 0; row < kToolBarButtonCount; ++row) {
        const SToolBarButton& button = kToolBarButtons[row];
        ASSERT_NE(button.command, 0) << row;
        EXPECT_EQ(button.dialogMask, 1) << row;
        EXPECT_TRUE(commands.insert(button.command).second) << button.command;
        if (button.flags & kToolBarButtonDropDown)
            dropDowns.insert(button.command);
        if (button.flags & kToolBarButtonChild) {
            children.insert(button.command);
            EXPECT_EQ(button.image, 0);
        }
    }
    EXPECT_EQ(dropDowns, (std::set<UINT>{57601, 32821, 32858, 32863}));
    EXPECT_EQ(children, (std::set<UINT>{1000, 1001, 1002, 1003, 1004, 1010, 1011, 1019, 1020}));
    // A few pictures, first, shared and last.
    EXPECT_EQ(kToolBarButtons[0].command, 57600);
    EXPECT_EQ(kToolBarButtons[0].image, 1);
    EXPECT_EQ(kToolBarButtons[6].command, 33323);
    EXPECT_EQ(kToolBarButtons[6].image, 189);
    EXPECT_EQ(kToolBarButtons[kToolBarButtonCount - 10].command, 33312);
    EXPECT_EQ(kToolBarButtons[kToolBarButtonCount - 1].command, 1020);
}

TEST(ToolBarButtonsTest, TheSevenToolbarsOfTheFrameHaveTheirNamesListsAndIds) {
    struct SExpected {
        const char* name;
        char letter;
        UINT barId;
        UINT command;
        int entries;
        bool shown;
    };
    const SExpected expected[kMainFrameToolBarCount] = {
        {"MainToolBar", 'T', 123, 32804, 41, true},        {"EditToolBar", 'E', 124, 33017, 32, true},
        {"DefVelGateToolBar", 'D', 130, 33076, 25, false}, {"ELFilterToolBar", 'F', 131, 33120, 30, false},
        {"ELMidiInToolBar", 'L', 133, 33284, 9, false},    {"UserToolBar01", '1', 127, 33042, 1, false},
        {"UserToolBar02", '2', 128, 33044, 1, false},
    };
    for (int i = 0; i < kMainFrameToolBarCount; ++i) {
        const SToolBarDefinition& bar = kMainFrameToolBars[i];
        EXPECT_STREQ(bar.name, expected[i].name);
        EXPECT_EQ(bar.menuLetter, expected[i].letter);
        EXPECT_EQ(bar.barId, expected[i].barId);
        EXPECT_EQ(bar.showHideCommand, expected[i].command);
        EXPECT_EQ(CountEntries(bar.defaultButtons), expected[i].entries) << bar.name;
        EXPECT_EQ(bar.shownAtCreation, expected[i].shown);
    }
    EXPECT_STREQ(kMainFrameToolBars[0].title, "メインツールバー");
    EXPECT_EQ(kMainFrameToolBars[5].defaultButtons, kMainFrameToolBars[6].defaultButtons);
    EXPECT_EQ(GetToolBarLayoutPath("MainToolBar"), "CustomToolBar\\MainToolBar.dat");
}

TEST(ToolBarManagerTest, TheCommandMapFindsTheFirstRowOfACommandUpToTheTerminator) {
    const SToolBarButton table[] = {
        {500, 7, 1, 0}, {600, 8, 1, kToolBarButtonChild}, {500, 9, 1, 0}, {0, 0, 0, 0}, {700, 3, 1, 0},
    };
    CCustomToolBarManager manager;
    EXPECT_EQ(CCustomToolBarManager::GetInstance(), &manager);
    EXPECT_EQ(manager.FindButtonRow(500), -1);
    manager.Init(table, 296, nullptr);
    EXPECT_EQ(manager.FindButtonRow(500), 0);
    EXPECT_EQ(manager.GetButtonImage(500), 7);
    EXPECT_EQ(manager.FindButtonRow(600), 1);
    EXPECT_TRUE(manager.IsChildCommand(600));
    EXPECT_FALSE(manager.IsChildCommand(500));
    EXPECT_EQ(manager.FindButtonRow(700), -1);
    EXPECT_EQ(manager.FindButtonRow(0), -1);
    EXPECT_EQ(manager.GetButtonImage(123), -1);
    // A command beyond 16 bits is no alias of a table row.
    EXPECT_EQ(manager.FindButtonRow(0x10000 + 500), -1);
}

TEST(ToolBarManagerTest, TheProcessPointerGoesWithTheManager) {
    {
        CCustomToolBarManager manager;
        EXPECT_EQ(CCustomToolBarManager::GetInstance(), &manager);
    }
    EXPECT_EQ(CCustomToolBarManager::GetInstance(), nullptr);
}

TEST_F(ToolBarTest, ChildNamesComeFromThePrototypes) {
    EXPECT_EQ(m_manager->GetChildName(1000), "演奏時間パネル");
    EXPECT_EQ(m_manager->GetChildName(1001), "カレントトラック");
    EXPECT_EQ(m_manager->GetChildName(1002), "デフォルトベロシティ");
    EXPECT_EQ(m_manager->GetChildName(1003), "デフォルトゲート");
    EXPECT_EQ(m_manager->GetChildName(1004), "クォンタイズ");
    EXPECT_EQ(m_manager->GetChildName(1010), "");
    EXPECT_EQ(m_manager->CreateChildInstance(1019), nullptr);
}

TEST_F(ToolBarTest, ABarHoldsButtonsSeparatorsAndChildControlsInItsSlots) {
    CCustomToolBar* bar = MakeBar(kMixedList);
    Show();
    EXPECT_EQ(bar->GetTitle(), "テスト");
    const std::vector<SEntry> expected = {
        {57600, TBSTYLE_BUTTON, 1},
        {0, TBSTYLE_SEP, 0},
        {1001, TBSTYLE_SEP, 170},
        {1004, TBSTYLE_SEP, 116},
        // A command the table lacks.
        {0, TBSTYLE_SEP, 0},
        // A child kind without a prototype stays a button with picture 0.
        {1010, TBSTYLE_BUTTON, 0},
        {57601, TBSTYLE_BUTTON | TBSTYLE_DROPDOWN, 2},
    };
    EXPECT_EQ(EntriesOf(bar), expected);

    auto* track = ChildAt<CTrackComboBox>(m_manager.get(), 1001);
    auto* quantize = ChildAt<CQuantizeComboBox>(m_manager.get(), 1004);
    ASSERT_NE(track, nullptr);
    ASSERT_NE(quantize, nullptr);
    EXPECT_EQ(track->GetSlotIndex(), 2);
    EXPECT_EQ(quantize->GetSlotIndex(), 3);
    EXPECT_TRUE(track->IsChildOf(bar));
    EXPECT_EQ(track->GetDlgCtrlID(), 1001);
    EXPECT_EQ(bar->GetDlgItem(1004), quantize);
    EXPECT_EQ(m_manager->GetChildren(1010).GetSize(), 0);

    // Each control covers its slot, and a click there reaches the control, not the bar.
    for (int index : {2, 3}) {
        CRect slot, control;
        bar->GetItemRect(index, &slot);
        CWnd* child = bar->GetDlgItem(static_cast<int>(bar->GetItemID(index)));
        child->GetWindowRect(&control);
        bar->ScreenToClient(&control);
        EXPECT_EQ(control.left, slot.left) << index;
        EXPECT_EQ(control.Width(), slot.Width()) << index;
        CPoint center = control.CenterPoint();
        bar->ClientToScreen(&center);
        CWnd* hit = CWnd::WindowFromPoint(center);
        EXPECT_TRUE(hit == child || (hit && child->IsChild(hit))) << index;
    }
}

TEST_F(ToolBarTest, TheButtonsTakeTheWidthCorrectionWhenTheBarIsRebuilt) {
    const UINT list[] = {57600, 57603, kToolBarListEnd};
    CCustomToolBar* bar = MakeBar(list);
    Show();
    CRect before;
    bar->GetItemRect(0, &before);
    EXPECT_EQ(before.Width(), 16 + 7);
    m_manager->SetButtonWidthOffset(32);
    ASSERT_TRUE(m_manager->RebuildToolBar(bar, FALSE));
    ProcessEvents(10);
    CRect after;
    bar->GetItemRect(0, &after);
    EXPECT_EQ(after.Width(), before.Width() + 32);
    EXPECT_EQ(after.Height(), before.Height());
}

TEST_F(ToolBarTest, TheLayoutFileHoldsTheTitleAndOneWordPerSlot) {
    CCustomToolBar* bar = MakeBar(kMixedList, "Layout");
    CUIntArray commands;
    for (UINT command : {57600u, 0u, 1002u, 0x12345u})
        commands.Add(command);
    ASSERT_TRUE(bar->SaveLayout(commands, "My bar"));
    const std::string expected("\x06\0\0\0My bar\x04\0\0\0\x00\xE1\0\0\xEA\x03\x45\x23", 22);
    EXPECT_EQ(ReadTextFile(LayoutFile("Layout")), expected);

    CUIntArray loaded;
    loaded.Add(7);
    CString title;
    ASSERT_TRUE(bar->LoadLayout(loaded, title));
    EXPECT_EQ(title, "My bar");
    ASSERT_EQ(loaded.GetSize(), 5);
    EXPECT_EQ(loaded[0], 7u);
    EXPECT_EQ(loaded[3], 1002u);
    EXPECT_EQ(loaded[4], 0x2345u);
    EXPECT_TRUE(m_messages->m_boxes.empty());
}

TEST_F(ToolBarTest, ABarStartsFromItsLayoutFileWhenThereIsOne) {
    const char file[] = "\x09\0\0\0\x83\x65\x83\x58\x83\x67 \x31\x32\x02\0\0\0\x02\xE1\x00\x00";
    WriteTextFile(LayoutFile("Stored"), std::string(file, sizeof(file) - 1));
    CCustomToolBar* bar = MakeBar(kMixedList, "Stored");
    EXPECT_EQ(bar->GetTitle(), "テスト 12");
    EXPECT_EQ(bar->GetDefaultTitle(), "テスト");
    EXPECT_EQ(bar->GetDefaultButtons(), kMixedList);
    // 57602 is no toolbar command: a separator in its place.
    EXPECT_EQ(EntriesOf(bar), (std::vector<SEntry>{{0, TBSTYLE_SEP, 0}, {0, TBSTYLE_SEP, 0}}));
}

TEST_F(ToolBarTest, ADamagedLayoutFileIsReportedAndTheDefaultsAreUsed) {
    const std::vector<std::string> damaged = {
        std::string("\x02\0", 2), // a short title length
        std::string("\xFF\xFF\xFF\xFF"
                    "abc",
                    7), // a title longer than the file
        std::string("\x01\0\0\0"
                    "a"
                    "\xFF\xFF\xFF\x7F\x01\x00",
                    11), // more entries than the file holds
        std::string("\x01\0\0\0"
                    "a"
                    "\x02\0\0\0\x01\xE1\x02",
                    12), // the last entry cut
    };
    for (size_t i = 0; i < damaged.size(); ++i) {
        m_messages->Clear();
        const CString name = FormatText("Damaged%d", static_cast<int>(i));
        WriteTextFile(LayoutFile(name), damaged[i]);
        CCustomToolBar* bar = MakeBar(kMixedList, name);
        EXPECT_EQ(m_messages->m_boxes.size(), 1u) << i;
        EXPECT_EQ(bar->GetTitle(), "テスト") << i;
        EXPECT_EQ(bar->GetCount(), CountEntries(kMixedList)) << i;
    }
}

TEST_F(ToolBarTest, ALayoutPastTheCapKeepsItsFirstSlotsAndSaysOnceHowManyWereLeftOut) {
    constexpr DWORD kLeftOut = 7;
    constexpr DWORD kCount = CCustomToolBar::kMaxLayoutButtons + kLeftOut;
    std::string file("\x03\0\0\0Big", 7);
    for (int shift = 0; shift < 32; shift += 8)
        file += static_cast<char>((kCount >> shift) & 0xFF);
    for (DWORD i = 0; i < kCount; ++i)
        file += i % 2 ? std::string("\x00\xE1", 2) : std::string("\x03\xE1", 2); // 57600, 57603
    WriteTextFile(LayoutFile("Big"), file);
    CCustomToolBar* bar = MakeBar(kMixedList, "Big");
    EXPECT_EQ(bar->GetTitle(), "Big");
    ASSERT_EQ(bar->GetCount(), static_cast<int>(CCustomToolBar::kMaxLayoutButtons));
    EXPECT_EQ(bar->GetItemID(0), 57603u);
    EXPECT_EQ(bar->GetItemID(1), 57600u);
    EXPECT_TRUE(m_messages->m_boxes.empty());
    ASSERT_EQ(m_messages->m_lines.size(), 1u);
    EXPECT_NE(m_messages->m_lines[0].text.Find(FormatText("%u", static_cast<unsigned>(kLeftOut))), -1);
    EXPECT_NE(m_messages->m_lines[0].text.Find(LayoutFile("Big")), -1);
}

TEST_F(ToolBarTest, ACutOffBarMakesNoWidgetPerButtonOnLayoutAndIdlePasses) {
    // Far more buttons than the frame can show even in rows: the rest goes into the bar's
    // overflow menu.
    std::vector<UINT> list;
    for (int i = 0; i < 600; ++i)
        list.push_back(i % 100 == 50 ? kToolBarChildTrack
                       : i % 10 == 9 ? 0u
                       : i % 3 == 0  ? 57601u
                                     : 57600u + static_cast<UINT>(i % 2) * 3);
    list.push_back(32793);
    list.push_back(kToolBarListEnd);
    CCustomToolBar* bar = MakeBar(list.data());
    m_frame->SetWindowPos(nullptr, 0, 0, 600, 300, SWP_NOMOVE | SWP_NOZORDER);
    Show();
    const int widgets = CountAllWidgets();
    for (int round = 0; round < 4; ++round) {
        m_frame->SetWindowPos(nullptr, 0, 0, round % 2 ? 600 : 560, 300, SWP_NOMOVE | SWP_NOZORDER);
        bar->OnUpdateCmdUI(m_frame.get(), FALSE);
        m_frame->RecalcLayout();
        ProcessEvents(20);
    }
    EXPECT_EQ(CountToolBarMenuWidgets(bar), 0);
    EXPECT_EQ(CountAllWidgets(), widgets);
    // The last button, cut off, still sends its own command.
    m_frame->m_commands.clear();
    EXPECT_TRUE(ClickToolBarButton(bar, 32793));
    EXPECT_EQ(m_frame->m_commands, std::vector<UINT>{32793});
}

TEST_F(ToolBarTest, AMissingLayoutFileFailsSilently) {
    CCustomToolBar* bar = MakeBar(kMixedList, "Nothing");
    CUIntArray loaded;
    CString title = "kept";
    EXPECT_FALSE(bar->LoadLayout(loaded, title));
    EXPECT_EQ(title, "kept");
    EXPECT_TRUE(m_messages->m_boxes.empty());
}

TEST_F(ToolBarTest, ALayoutThatCannotBeWrittenIsReportedWithItsPath) {
    CCustomToolBar* bar = MakeBar(kMixedList, "Missing/Folder/Bar");
    CUIntArray commands;
    commands.Add(57600);
    EXPECT_FALSE(bar->SaveLayout(commands, "x"));
    ASSERT_EQ(m_messages->m_boxes.size(), 1u);
    EXPECT_EQ(m_messages->m_boxes[0].text, "ファイルのオープンに失敗しました。\n\n" + GetIniFolder() +
                                               "CustomToolBar/Missing/Folder/Bar.dat");
}

TEST_F(ToolBarTest, AnEmptyLayoutGivesAnEmptyBarAndARebuildKeepsOnlyTheTitle) {
    WriteTextFile(LayoutFile("Empty"), std::string("\x05\0\0\0Empty\0\0\0\0", 13));
    CCustomToolBar* bar = MakeBar(kMixedList, "Empty");
    ASSERT_NE(bar->GetSafeHwnd(), nullptr);
    EXPECT_EQ(bar->GetCount(), 0);
    EXPECT_EQ(bar->GetTitle(), "Empty");
    WriteTextFile(LayoutFile("Empty"), std::string("\x07\0\0\0Renamed\0\0\0\0", 15));
    EXPECT_TRUE(m_manager->RebuildToolBar(bar, FALSE));
    EXPECT_EQ(bar->GetCount(), 0);
    EXPECT_EQ(bar->GetTitle(), "Renamed");
}

TEST_F(ToolBarTest, ARebuildReplacesOnlyTheControlsOfThatBar) {
    const UINT list[] = {1004, 1002, kToolBarListEnd};
    CCustomToolBar* first = MakeBar(list, "First", "1", 141);
    CCustomToolBar* second = MakeBar(list, "Second", "2", 142);
    Show();
    CQuantizeComboBox* kept = ChildAt<CQuantizeComboBox>(m_manager.get(), 1004, 1);
    ASSERT_TRUE(kept && kept->IsChildOf(second));

    CUIntArray commands;
    commands.Add(57600);
    commands.Add(1002);
    commands.Add(1002);
    ASSERT_TRUE(first->SaveLayout(commands, "Changed"));
    ASSERT_TRUE(m_manager->RebuildToolBar(first, FALSE));
    EXPECT_EQ(first->GetTitle(), "Changed");
    EXPECT_EQ(first->GetCount(), 3);
    ASSERT_EQ(m_manager->GetChildren(1004).GetSize(), 1);
    EXPECT_EQ(ChildAt<CQuantizeComboBox>(m_manager.get(), 1004), kept);
    ASSERT_EQ(m_manager->GetChildren(1002).GetSize(), 3);
    int onFirst = 0;
    for (int i = 0; i < 3; ++i)
        onFirst += ChildAt<CVelocityEdit>(m_manager.get(), 1002, i)->IsChildOf(first) ? 1 : 0;
    EXPECT_EQ(onFirst, 2);

    // Back to the defaults once the file is gone.
    DeleteFile(LayoutFile("First"));
    ASSERT_TRUE(m_manager->RebuildToolBar(first, FALSE));
    EXPECT_EQ(first->GetTitle(), "1");
    EXPECT_EQ(first->GetCount(), 2);
    EXPECT_EQ(m_manager->GetChildren(1004).GetSize(), 2);
}

TEST_F(ToolBarTest, BroadcastsReachTheControlsOfEveryBar) {
    const UINT list[] = {1004, 1002, kToolBarListEnd};
    MakeBar(list, "First", "1", 141);
    MakeBar(list, "Second", "2", 142);
    Show();
    auto* firstQuantize = ChildAt<CQuantizeComboBox>(m_manager.get(), 1004, 0);
    auto* secondQuantize = ChildAt<CQuantizeComboBox>(m_manager.get(), 1004, 1);
    ASSERT_TRUE(firstQuantize && secondQuantize);

    EXPECT_EQ(m_manager->SetComboSelection(1004, 5), 2);
    EXPECT_EQ(firstQuantize->GetCurSel(), 5);
    EXPECT_EQ(secondQuantize->GetCurSel(), 5);

    // The index comes from the first combo box only.
    secondQuantize->ResetItems();
    secondQuantize->AddItem("a", 0, 11);
    secondQuantize->AddItem("b", 0, 3);
    const int index = static_cast<int>(firstQuantize->GetCount()) - 1;
    const DWORD data = static_cast<DWORD>(firstQuantize->GetItemData(index));
    EXPECT_EQ(m_manager->SelectComboByItemData(1004, data), 2);
    EXPECT_EQ(firstQuantize->GetCurSel(), index);
    EXPECT_EQ(secondQuantize->GetCurSel(), -1);
    m_manager->SelectComboByItemData(1004, 99);
    EXPECT_EQ(firstQuantize->GetCurSel(), -1);

    auto* firstVelocity = ChildAt<CVelocityEdit>(m_manager.get(), 1002, 0);
    auto* secondVelocity = ChildAt<CVelocityEdit>(m_manager.get(), 1002, 1);
    EXPECT_EQ(m_manager->SetEditIntValue(1002, 64), 2);
    for (CVelocityEdit* edit : {firstVelocity, secondVelocity}) {
        CString text;
        edit->GetWindowText(text);
        EXPECT_EQ(text, "64");
        EXPECT_EQ(edit->GetValue(), 64);
    }
    // Written quietly: the frame's change handling saw nothing to apply.
    for (const auto& change : m_frame->m_changes)
        EXPECT_FALSE(change.changed);

    m_manager->EnableChildren(1002, FALSE);
    EXPECT_FALSE(firstVelocity->IsWindowEnabled());
    EXPECT_FALSE(secondVelocity->GetSpin().IsWindowEnabled());
    EXPECT_EQ(m_manager->SetEditIntValue(1019, 5), 0);
    EXPECT_EQ(m_manager->RefillComboBoxes(1001), 0);
}

TEST_F(ToolBarTest, TheMenuItemOfABarShowsItsTitleAndVisibility) {
    CCustomToolBar unmade;
    CRecordingCmdUI state;
    unmade.UpdateMenuItem(&state);
    EXPECT_FALSE(state.m_enabled);
    EXPECT_EQ(state.m_checked, 0);
    EXPECT_EQ(state.m_text, "(&0)");

    CCustomToolBar* bar = MakeBar(kMixedList);
    Show();
    bar->UpdateMenuItem(&state);
    EXPECT_TRUE(state.m_enabled);
    EXPECT_EQ(state.m_checked, 1);
    EXPECT_EQ(state.m_text, "テスト(&X)");
    m_frame->ShowControlBar(bar, FALSE, FALSE);
    ProcessEvents(10);
    bar->UpdateMenuItem(&state);
    EXPECT_EQ(state.m_checked, 0);
    bar->SetWindowText("改名");
    bar->UpdateMenuItem(&state);
    EXPECT_EQ(state.m_text, "改名(&X)");
}

TEST_F(ToolBarTest, TheSettingsGoThroughTheIniFileAndAnAbsurdWidthCorrectionIsHeld) {
    CIniFile ini("Window.ini", CIniFile::kUserFolder);
    m_manager->SetLockBar(TRUE);
    m_manager->SetButtonWidthOffset(12);
    m_manager->ExchangeSettings(true, &ini, "MainFrm");
    EXPECT_EQ(ini.GetString("MainFrm", "LockBar", ""), "1");
    EXPECT_EQ(ini.GetInt("MainFrm", "TBBtnCXOffset", 0), 12);

    CCustomToolBarManager other;
    other.ExchangeSettings(false, &ini, "MainFrm");
    EXPECT_TRUE(other.IsLockBar());
    EXPECT_EQ(other.GetButtonWidthOffset(), 12);
    ini.WriteInt("MainFrm", "TBBtnCXOffset", -40000);
    other.ExchangeSettings(false, &ini, "MainFrm");
    EXPECT_EQ(other.GetButtonWidthOffset(), 0);
    ini.WriteInt("MainFrm", "TBBtnCXOffset", 2000000);
    other.ExchangeSettings(false, &ini, "MainFrm");
    EXPECT_EQ(other.GetButtonWidthOffset(), 32);
}

TEST_F(ToolBarTest, TheDropDownMenuOpensBelowTheButtonUnderTheCursor) {
    CCustomToolBar* bar = MakeBar(kMixedList);
    Show();
    const int index = bar->CommandToIndex(57601);
    CRect button;
    bar->GetItemRect(index, &button);
    NMTOOLBAR notification;
    notification.hdr.hwndFrom = bar->GetSafeHwnd();
    notification.iItem = 57601;
    // The pointer moves over the frame's view to the point of the bar.
    const auto moveTo = [&](CPoint barPoint) {
        bar->ClientToScreen(&barPoint);
        m_view.ScreenToClient(&barPoint);
        SimulateMouse(&m_view, WM_MOUSEMOVE, barPoint);
    };
    CRect screen = button;
    bar->ClientToScreen(&screen);
    moveTo(button.CenterPoint());
    EXPECT_EQ(m_manager->GetDropDownPoint(&notification), CPoint(screen.left, screen.bottom + 1));
    moveTo(CPoint(button.left - 30, button.top));
    EXPECT_EQ(m_manager->GetDropDownPoint(&notification), CPoint(0, 0));
    notification.iItem = 57600;
    moveTo(button.CenterPoint());
    EXPECT_EQ(m_manager->GetDropDownPoint(&notification), CPoint(0, 0));
}

TEST_F(ToolBarTest, ControlsStayOnTheirSlotsWithTheirLabelsWhenTheBarDocksAtASide) {
    const UINT list[] = {57600, 1003, 57603, 1004, kToolBarListEnd};
    CCustomToolBar* bar = MakeBar(list);
    Show();
    auto* gate = ChildAt<CGateEdit>(m_manager.get(), 1003);
    auto* quantize = ChildAt<CQuantizeComboBox>(m_manager.get(), 1004);
    ASSERT_TRUE(gate && quantize);
    const auto placeOf = [&](CWnd* window, int index) {
        CRect slot, rect;
        bar->GetItemRect(index, &slot);
        window->GetWindowRect(&rect);
        bar->ScreenToClient(&rect);
        return CPoint(rect.left - slot.left, rect.top - slot.top);
    };
    CWnd* label = bar->GetDlgItem(0xFFFF);
    ASSERT_NE(label, nullptr);
    const CPoint gateBefore = placeOf(gate, 1);
    const CPoint labelBefore = placeOf(label, 1);
    const CPoint spinBefore = placeOf(&gate->GetSpin(), 1);
    const CPoint quantizeBefore = placeOf(quantize, 3);
    EXPECT_EQ(labelBefore, CPoint(0, 0));
    EXPECT_GT(gateBefore.x, 0);

    CRect slotBefore;
    bar->GetItemRect(3, &slotBefore);
    m_frame->DockControlBar(bar, AFX_IDW_DOCKBAR_LEFT);
    ProcessEvents(30);
    ASSERT_EQ(GetBarDockSide(bar), 3);
    CRect slotAfter;
    bar->GetItemRect(3, &slotAfter);
    EXPECT_NE(slotAfter.TopLeft(), slotBefore.TopLeft());
    EXPECT_EQ(placeOf(gate, 1), gateBefore);
    EXPECT_EQ(placeOf(label, 1), labelBefore);
    EXPECT_EQ(placeOf(&gate->GetSpin(), 1), spinBefore);
    EXPECT_EQ(placeOf(quantize, 3), quantizeBefore);
}

TEST_F(ToolBarTest, ALockedBarIgnoresAPressOnItsGripperWhileItsButtonsStillWork) {
    // Counts the presses that reach the toolkit's handling (which drags the bar).
    class CProbeBar : public CCustomToolBar {
    public:
        int m_presses = 0;

    protected:
        LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
            if (message == WM_LBUTTONDOWN)
                ++m_presses;
            return CCustomToolBar::DefWindowProc(message, wParam, lParam);
        }
    };
    CProbeBar bar;
    ASSERT_TRUE(m_manager->CreateToolBar(&bar, m_frame.get(), kMixedList, "Probe",
                                         GetToolBarLayoutPath("Probe"), kMainFrameToolBarStyle, FALSE, 'P',
                                         150));
    m_frame->DockControlBar(&bar);
    Show();
    CRect client;
    bar.GetClientRect(&client);
    const CPoint gripper(3, client.Height() / 2);
    ASSERT_LT(bar.HitTestButton(gripper), 0);
    const auto press = [&](CPoint point) {
        SimulateMouse(&bar, WM_LBUTTONDOWN, point);
        SimulateMouse(&bar, WM_LBUTTONUP, point);
    };
    press(gripper);
    EXPECT_EQ(bar.m_presses, 1);
    m_manager->SetLockBar(TRUE);
    press(gripper);
    EXPECT_EQ(bar.m_presses, 1);
    EXPECT_TRUE(ClickToolBarButton(&bar, 57600));
    EXPECT_EQ(m_frame->m_commands, std::vector<UINT>{57600});
    m_frame->DestroyWindow();
}

namespace {

class FrameToolBarsTest : public CAppTest {};

} // namespace

TEST_F(FrameToolBarsTest, TheShownToolbarsOfTheFrameCarryTheirControlsOnTheirSlots) {
    ShowAndActivate(m_frame.get());
    ProcessEvents(30);
    int controls = 0;
    for (int i = 0; i < CMainFrame::kToolBarCount; ++i) {
        CCustomToolBar* bar = m_frame->GetToolBar(i);
        ASSERT_NE(bar->GetSafeHwnd(), nullptr) << i;
        EXPECT_EQ(bar->GetTitle(), kMainFrameToolBars[i].title);
        EXPECT_EQ(bar->GetCount(), CountEntries(kMainFrameToolBars[i].defaultButtons)) << i;
        if (!bar->IsWindowVisible())
            continue;
        for (int index = 0; index < bar->GetCount(); ++index) {
            const UINT id = bar->GetItemID(index);
            if (id == 0 || !(bar->GetButtonStyle(index) & TBBS_SEPARATOR))
                continue;
            CWnd* control = bar->GetDlgItem(static_cast<int>(id));
            ASSERT_NE(control, nullptr) << id;
            CRect slot, rect;
            bar->GetItemRect(index, &slot);
            control->GetWindowRect(&rect);
            bar->ScreenToClient(&rect);
            EXPECT_GE(rect.left, slot.left) << id;
            EXPECT_LE(rect.right, slot.right) << id;
            EXPECT_GE(rect.top, slot.top - 1) << id;
            EXPECT_LE(rect.bottom, slot.bottom + 1) << id;
            ++controls;
        }
    }
    // The play-time panel, the track, velocity, gate and quantize controls.
    EXPECT_EQ(controls, 5);
}
