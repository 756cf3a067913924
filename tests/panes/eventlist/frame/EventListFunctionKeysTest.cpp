// The event list's function keys, pressed as the user does, and the function-key bar that shows
// what they enter.

#include <gtest/gtest.h>

#include "app/FunctionKeyBar.h"
#include "editing/CommandManager.h"
#include "panes/framework/TrackSheet.h"
#include "panes/pianoroll/PianoRollWnd.h"
#include "platform/gui/VirtualKeys.h"
#include "song/EventMisc.h"
#include "tests/panes/eventlist/EventListMidiInTest.h"
#include "ui/controls/DibSection.h"
#include "ui/controls/DibSectionWnd.h"

namespace {

using Notes = std::vector<std::vector<int>>;

class EventListFunctionKeysTest : public CEventListMidiTest {
protected:
    void SetUp() override {
        CEventListMidiTest::SetUp();
        CEventListFunctionKey::GetInstance()->m_enabled = 1;
        // The MIDI keyboard only plays through; entry stays off.
        List().m_midiInOpt = CEventListWnd::kMidiInVelocity | CEventListWnd::kMidiInKey;
    }
    void At(int row, int column = kColumnEvent) {
        List().MoveCursorTo(row, column, TRUE, TRUE, FALSE, FALSE, FALSE);
    }
    void PressKey(UINT key, bool shift = false) {
        if (shift)
            SetKeyStateDown(VK_SHIFT, true);
        SimulateKey(&List(), key, true, shift);
        SimulateKey(&List(), key, false, shift);
        ProcessEvents(5);
        ResetKeyStates();
    }
    int Step(int row) { return Track()->GetEvent(row + 1)->GetTick() - Track()->GetEvent(row)->GetTick(); }
};

TEST_F(EventListFunctionKeysTest, F5OnTheEndOfAnEmptyTrackAppendsTheKeysNote) {
    View().SetCurrentTrack(AddEmptyTrack(), FALSE);
    List().SetFocus();
    ProcessEvents(5);
    At(0);
    const int undo = UndoCount();
    PressKey(VK_F5);
    EXPECT_EQ(NotesAt(0), (Notes{{60, 470, Track()->GetDefaultVelocity()}}));
    EXPECT_EQ(EndTick(), 480);
    EXPECT_EQ(UndoCount(), undo + 1);
    EXPECT_EQ(List().GetCursorRow(), 1);
}

TEST_F(EventListFunctionKeysTest, AChordHeldOnTheKeyboardIsAppendedWholeAtTheEnd) {
    SetNotes({}, 0);
    At(0);
    Play({{0x90, 64, 90}, {0x90, 60, 80}});
    PressKey(VK_F4);
    EXPECT_EQ(NotesAt(0), (Notes{{60, 700, 80}, {64, 700, 90}}));
    EXPECT_EQ(EndTick(), 720);
    Play({{0x80, 64, 0}, {0x80, 60, 0}});
}

TEST_F(EventListFunctionKeysTest, OnNotesTheColumnDecidesWhatAKeyChanges) {
    struct SCase {
        const char* what;
        int column;
        UINT key;
        bool shift;
        int gate0;     // gate of the cursor note after the key (-1: became a rest)
        int gate1;     // gate of the other note of the chord
        int step;      // step after the chord
        int velocity0; // velocity of the cursor note
    };
    const SCase cases[] = {
        {"Event column, F5", kColumnEvent, VK_F5, false, 470, 470, 480, 100},
        {"Gate column, F5: gates only", kColumnGate, VK_F5, false, 470, 470, 960, 100},
        {"Event column, Shift+F12: rests", kColumnEvent, VK_F12, true, -1, -1, 960, 100},
        {"Value column, F1", kColumnValue, VK_F1, false, 200, 200, 960, 10},
    };
    for (const SCase& test : cases) {
        SetNotes({{0, 60, 200}, {0, 64, 200}, {960, 67, 200}}, 1920);
        At(0, test.column);
        PressKey(test.key, test.shift);
        const CEventBase* first = Track()->GetEvent(0);
        const CEventBase* second = Track()->GetEvent(1);
        auto gate = [](const CEventBase* event) {
            return event->GetType() == kEventTypeNote ? static_cast<const CEventNote*>(event)->GetGate() : -1;
        };
        EXPECT_EQ(gate(first), test.gate0) << test.what;
        EXPECT_EQ(gate(second), test.gate1) << test.what;
        EXPECT_EQ(Step(1), test.step) << test.what;
        if (first->GetType() == kEventTypeNote) {
            EXPECT_EQ(static_cast<const CEventNote*>(first)->GetVelocity(), test.velocity0) << test.what;
        }
    }
    // With gate-only-at-cursor the Gate column changes the cursor note alone.
    CEventListFunctionKey::GetInstance()->m_gateOnlyAtCursor = 1;
    SetNotes({{0, 60, 200}, {0, 64, 200}, {960, 67, 200}}, 1920);
    At(0, kColumnGate);
    PressKey(VK_F5);
    EXPECT_EQ(NotesAt(0), (Notes{{60, 470, 100}, {64, 200, 100}}));
}

TEST_F(EventListFunctionKeysTest, F12SetsATieAndLeavesTheStep) {
    SetNotes({{0, 60, 100}, {480, 62, 100}, {960, 60, 100}}, 1920);
    At(0);
    PressKey(VK_F12);
    int tie = 0;
    Track()->GetDistanceToNextSameKey(0, &tie);
    EXPECT_EQ(NotesAt(0), (Notes{{60, tie, 100}}));
    EXPECT_GE(tie, 960);
    EXPECT_EQ(NotesAt(480).size(), 1u);
}

TEST_F(EventListFunctionKeysTest, SwitchedOffTheKeysKeepTheirShortcutsAndTheListIgnoresThem) {
    CEventListFunctionKey::GetInstance()->m_enabled = 0;
    SetNotes({}, 0);
    At(0);
    PressKey(VK_F5);
    EXPECT_EQ(Track()->GetEventCount(), 1);
}

TEST_F(EventListFunctionKeysTest, WithKeyAutoFocusAKeyTypedOverThePianoRollGoesToTheList) {
    CWnd* roll = View().GetTrackSheet()->GetPianoRoll();
    for (const bool autoFocus : {false, true}) {
        List().m_keyAutoFocus = autoFocus;
        roll->SetFocus();
        ProcessEvents(5);
        SimulateKey(roll, 'Q', true, false, false, false, "q");
        SimulateKey(roll, 'Q', false);
        ProcessEvents(5);
        EXPECT_EQ(CWnd::GetFocus() == &List(), autoFocus);
    }
}

TEST_F(EventListFunctionKeysTest, TheBarShowsTheLabelsOfTheHeldModifiersAndTheCursorColumn) {
    int* table = CEventListFunctionKey::GetInstance()->GetTable();
    table[1 * 3 + 0] = -1;
    table[1 * 3 + 1] = -3;
    table[2 * 3 + 0] = -1;
    table[2 * 3 + 1] = 5;
    EXPECT_EQ(CFunctionKeyBar::GetLabel(0, 4, false), "480");
    EXPECT_EQ(CFunctionKeyBar::GetLabel(0, 11, false), "Tie");
    EXPECT_EQ(CFunctionKeyBar::GetLabel(0, 1, false), "Legato");
    EXPECT_EQ(CFunctionKeyBar::GetLabel(0, 2, false), "");
    EXPECT_EQ(CFunctionKeyBar::GetLabel(1, 11, false), "Rest");
    EXPECT_EQ(CFunctionKeyBar::GetLabel(1, 4, false), "320");
    EXPECT_EQ(CFunctionKeyBar::GetLabel(0, 11, true), "120");
    EXPECT_EQ(CFunctionKeyBar::GetKeyRect(0), CRect(0, 0, 48, 14));
    EXPECT_EQ(CFunctionKeyBar::GetKeyRect(4).left, 4 * 50 + 18);
    EXPECT_EQ(CFunctionKeyBar::GetKeyRect(11).right, CFunctionKeyBar::kPictureWidth);

    CFunctionKeyBar* bar = m_frame->GetFunctionKeyBar();
    ASSERT_NE(bar, nullptr);
    bar->DrawKeys(TRUE);
    ASSERT_NE(bar->GetPicture(), nullptr);
    CDibSection* picture = bar->GetPicture()->GetDib();
    auto pixels = [picture] {
        return std::vector<BYTE>(picture->GetPixels(), picture->GetPixels() + picture->GetImageSize());
    };
    const std::vector<BYTE> none = pixels();
    // Shift pressed and released goes through the frame's keys.
    SetKeyStateDown(VK_SHIFT, true);
    SimulateKey(&List(), VK_SHIFT, true, true);
    ProcessEvents(5);
    const std::vector<BYTE> shifted = pixels();
    EXPECT_NE(shifted, none);
    SetKeyStateDown(VK_SHIFT, false);
    SimulateKey(&List(), VK_SHIFT, false);
    ProcessEvents(5);
    EXPECT_EQ(pixels(), none);
    // Ctrl pressed over the frame opens a dialog and is released there: the bar follows when
    // the frame is active again.
    SetKeyStateDown(VK_CONTROL, true);
    SimulateKey(&List(), VK_CONTROL, true, false, true);
    ProcessEvents(5);
    EXPECT_NE(pixels(), none);
    SetKeyStateDown(VK_CONTROL, false);
    m_frame->SendMessage(WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_EQ(pixels(), none);
    // The value column shows the velocities.
    At(0, kColumnValue);
    const std::vector<BYTE> values = pixels();
    EXPECT_NE(values, none);
    At(0, kColumnEvent);
    EXPECT_EQ(pixels(), none);
}

} // namespace
