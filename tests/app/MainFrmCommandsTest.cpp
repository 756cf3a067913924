#include <iostream>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/MarkBar.h"
#include "foundation/IniFile.h"
#include "platform/gui/CmdUI.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/GuiTestSupport.h"
#include "platform/gui/Menu.h"
#include "preferences/ConfigDlg.h"
#include "preferences/ConfigSheetTable.h"
#include "resources/CommandIds.h"

namespace {

class MainFrmCommandsTest : public CAppTest {
protected:
    void TearDown() override {
        SetDesktopOpenHook(nullptr);
        CAppTest::TearDown();
    }

    // The command items of the menu and its sub-menus.
    static void Collect(HMENU menu, std::set<UINT>& commands) {
        const int count = GetMenuItemCount(menu);
        for (int position = 0; position < count; ++position) {
            if (HMENU sub = GetSubMenu(menu, position)) {
                Collect(sub, commands);
                continue;
            }
            if (const UINT id = GetMenuItemID(menu, position); id != 0 && id != static_cast<UINT>(-1))
                commands.insert(id);
        }
    }
};

// The main menu's commands that have no handler yet: the work of the event graphs, the track list,
// the recording and search dialogs, the event list's MIDI input and function keys, the property and
// insert dialogs, the track monitor and function-key bars, and the official site (its address is
// not known). The check prints the ones still missing; a command that lacks a handler and is not
// listed here fails it.
const std::set<UINT> kPendingCommands = {
    ID_FILE_SONG_PROPERTIES,
    ID_EDIT_REALTIME_RECORDING,
    ID_EDIT_STEP_RECORDING,
    ID_EDIT_EXCLUSIVE_RECEPTION,
    ID_INSERT_TIME_SIGNATURE,
    ID_VIEW_EVENT_GRAPH_PANE1,
    ID_VIEW_EVENT_GRAPH_PANE2,
    ID_GRAPH1_VELOCITY,
    ID_GRAPH2_VELOCITY,
    ID_INSERT_TEMPLATE,
    ID_INSERT_CURVE,
    ID_EVENTS_END_OF_TRACK,
    ID_TOOLS_FREEHAND,
    ID_TOOLS_STRAIGHT_LINE,
    ID_TOOLS_GENTLE_CURVE,
    ID_TOOLS_FAST_CURVE,
    ID_TOOLS_RANDOM,
    ID_TOOLS_CUSTOM_CURVE_EDIT,
    ID_TOOLS_CUSTOM_CURVE_FIRST,
    ID_TOOLS_CURVE_INTERVAL,
    ID_TOOLS_PREVIOUS_NOTE,
    ID_PLAY_CALCULATE_TIME,
    ID_TRACK_ADD,
    ID_TRACK_DELETE,
    ID_TRACK_PROPERTY,
    ID_GRAPH1_ANCHOR,
    ID_GRAPH2_ANCHOR,
    ID_GRAPH2_PITCH_BEND,
    ID_GRAPH2_MODULATION,
    ID_GRAPH2_EXPRESSION,
    ID_GRAPH2_VOLUME,
    ID_GRAPH2_PANPOT,
    ID_GRAPH2_HOLD,
    ID_GRAPH2_LPF_CUTOFF,
    ID_GRAPH2_LPF_RESONANCE,
    ID_GRAPH2_MASTER_VOLUME,
    ID_GRAPH1_PITCH_BEND,
    ID_GRAPH1_MODULATION,
    ID_GRAPH1_EXPRESSION,
    ID_GRAPH1_VOLUME,
    ID_GRAPH1_PANPOT,
    ID_GRAPH1_HOLD,
    ID_GRAPH1_LPF_CUTOFF,
    ID_GRAPH1_LPF_RESONANCE,
    ID_GRAPH1_MASTER_VOLUME,
    ID_EDIT_VARIABLE_TABLE,
    ID_HELP_OFFICIAL_SITE,
    ID_INSERT_GRAPH1_VALUE_FIRST,
    ID_INSERT_GRAPH1_VALUE_LAST,
    ID_INSERT_GRAPH2_VALUE_FIRST,
    ID_INSERT_GRAPH2_VALUE_LAST,
    ID_INSERT_LYRICS,
    ID_INSERT_CUE_POINT,
    ID_EDIT_REFINE_RANGE,
    ID_INSERT_CONTROL_CHANGES,
    ID_EVENT_LIST_SEND_EVENT,
    ID_VIEW_TRACK_MONITOR_BAR,
    ID_VIEW_CUSTOMIZE_TRACK_MONITOR_BAR,
    ID_EDIT_SELECT_RANGE,
    ID_TRACK_ADD_DEFAULT,
    ID_PLAY_TRACK_SYNC_SETTINGS,
    ID_VIEW_TRACK_SELECT_PANE,
    ID_INSERT_KEY_SIGNATURE,
    ID_VIEW_SCROLL_AMOUNT,
    ID_GRAPH1_ONIONSKIN,
    ID_GRAPH2_ONIONSKIN,
    ID_EVENT_LIST_PRONOUNCE_NOTE,
    ID_EVENT_LIST_PRONOUNCE_CHORD,
    ID_EVENTS_LEGATO,
    ID_VIEW_FUNCTION_KEY_BAR,
    ID_EVENT_LIST_MIDI_IN,
    ID_EVENT_LIST_MIDI_IN_REPLACE,
    ID_EVENT_LIST_MIDI_IN_INSERT,
    ID_EVENT_LIST_MIDI_IN_ADD,
    ID_EVENT_LIST_MIDI_IN_REFLECT_NOTE,
    ID_EVENT_LIST_MIDI_IN_REFLECT_VELOCITY,
    ID_EVENT_LIST_MIDI_IN_REFLECT_NOTE_NUMBER,
    ID_EVENTS_TAP_TEMPO,
    ID_EVENTS_REPLACE_CONTROL_CHANGE,
    ID_EVENT_LIST_SHOW_IN_GRAPH1,
    ID_EVENT_LIST_SHOW_IN_GRAPH2,
    ID_EVENTS_CORRECT_OVERLAPPING_NOTES,
    ID_INSERT_MEASURE_LINK,
    ID_EVENTS_RESTORE_MEASURE_LINKS,
    ID_EVENTS_REPLACE_CONTROL_CHANGES,
    ID_EDIT_SUBSTITUTE_PASTE,
    ID_GRAPH2_ANCHOR_VERTICAL_ONLY,
    ID_GRAPH1_ANCHOR_VERTICAL_ONLY,
    ID_FILE_EXPORT_PARTS,
    ID_FILE_READ_PARTS,
    ID_EVENTS_REVERSE,
    ID_EVENTS_PATTERN_SLICE,
    ID_EVENTS_BOND,
    ID_GRAPH1_RECTANGLE_SELECTION,
    ID_GRAPH2_RECTANGLE_SELECTION,
    ID_INSERT_SCALE,
    ID_INSERT_CHORD,
    ID_TOOLS_S_CURVE,
    ID_PLAY_POSITION,
    ID_INSERT_POUR_LYRICS,
    ID_EVENTS_HARMONY_PARTS,
    ID_EVENTS_VELOCITY_ADJUST_FIRST,
    ID_EVENTS_VELOCITY_ADJUST_LAST,
    ID_EDIT_SEARCH,
    ID_APP_ABOUT,
    // Inside the ranges of the graphs' value inserts and the velocity adjustments.
    33026,
    33027,
    33028,
    33031,
    33032,
    33033,
    33346,
    33347,
    33348,
    33349,
};

TEST_F(MainFrmCommandsTest, EveryItemOfTheMainMenuHasAHandler) {
    HMENU menu = LoadMenu(nullptr, 128);
    ASSERT_NE(menu, nullptr);
    std::set<UINT> commands;
    Collect(menu, commands);
    DestroyMenu(menu);
    ASSERT_GT(commands.size(), 100U);
    std::string missing;
    std::string unexpected;
    for (UINT id : commands) {
        AFX_CMDHANDLERINFO info{};
        if (m_frame->OnCmdMsg(id, CN_COMMAND, nullptr, &info))
            continue;
        missing += std::to_string(id) + " ";
        if (!kPendingCommands.count(id))
            unexpected += std::to_string(id) + " ";
    }
    if (!missing.empty())
        std::cout << "Main menu items without a handler: " << missing << "\n";
    EXPECT_EQ(unexpected, "");
}

TEST_F(MainFrmCommandsTest, TheMarkBarToggleHidesAndShowsTheBarWithItsCheckMark) {
    CMarkBar* bar = m_frame->GetMarkBar();
    ASSERT_TRUE(bar->GetSafeHwnd());
    const bool before = bar->IsWindowVisible() != FALSE;
    m_frame->SendMessage(WM_COMMAND, ID_VIEW_MARK_BAR);
    EXPECT_NE(bar->IsWindowVisible() != FALSE, before);
    m_frame->SendMessage(WM_COMMAND, ID_VIEW_MARK_BAR);
    EXPECT_EQ(bar->IsWindowVisible() != FALSE, before);
}

TEST_F(MainFrmCommandsTest, AManualThatCannotBeShownIsReported) {
    // The page beside the test program does not exist: nothing is handed to the desktop.
    bool handedOver = false;
    SetDesktopOpenHook([&](const CString&) {
        handedOver = true;
        return true;
    });
    EXPECT_EQ(CMainFrame::GetManualPath().Right(17), CString("/manual/index.htm"));
    m_frame->SendMessage(WM_COMMAND, ID_HELP_MANUAL);
    EXPECT_FALSE(handedOver);
    ASSERT_EQ(m_messages->m_boxes.size(), 1U);
    EXPECT_EQ(m_messages->m_boxes[0].text, CString("取扱説明書の表示に失敗しました。"));
}

TEST_F(MainFrmCommandsTest, PreferencesOkHandsTheChangedValuesToTheirOwnersAndCancelChangesNothing) {
    ASSERT_EQ(View().GetSettings().restTickOnStop, 1);
    // Sets "Move Performance Line to Stop Playback" and ends the dialog.
    auto change = [](bool ok) {
        auto* dialog = dynamic_cast<CConfigDlg*>(GetActiveModalWindow());
        ASSERT_NE(dialog, nullptr);
        dialog->SelectPage(1);
        auto* page = dynamic_cast<CConfigSheetTable*>(dialog->GetPage(1));
        if (page)
            dynamic_cast<CComboBox*>(page->GetDlgItem(1305))->SetCurSel(3);
        if (ok)
            dialog->OnOK();
        else
            dialog->OnCancel();
        ASSERT_NE(page, nullptr);
    };
    RunLater(30, [&] { change(false); });
    m_frame->SendMessage(WM_COMMAND, ID_FILE_PREFERENCES);
    EXPECT_EQ(View().GetSettings().restTickOnStop, 1);

    RunLater(30, [&] { change(true); });
    m_frame->SendMessage(WM_COMMAND, ID_FILE_PREFERENCES);
    EXPECT_EQ(View().GetSettings().restTickOnStop, 3);
    CIniFile system("System.ini", CIniFile::kUserFolder);
    EXPECT_EQ(system.GetInt("General", "RestTickOnStop", -1), 3);
}

} // namespace
