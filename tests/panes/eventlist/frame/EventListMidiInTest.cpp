// Notes played on a MIDI keyboard entering the event list, and the list's note audition.

#include <gtest/gtest.h>

#include "editing/CommandManager.h"
#include "panes/framework/TrackSheet.h"
#include "panes/pianoroll/PianoRollWnd.h"
#include "platform/gui/VirtualKeys.h"
#include "resources/CommandIds.h"
#include "song/EventNote.h"
#include "tests/panes/eventlist/EventListMidiInTest.h"

namespace {

using Notes = std::vector<std::vector<int>>;

class EventListMidiInTest : public CEventListMidiTest {
protected:
    void At(int row) { List().MoveCursorTo(row, kColumnEvent, TRUE, TRUE, FALSE, FALSE, FALSE); }
};

TEST_F(EventListMidiInTest, AChordReplacesTheChordAtTheCursorOnceTheLastKeyIsUp) {
    struct SCase {
        std::vector<int> keys;
        Notes expected; // key, gate, velocity
    };
    const SCase cases[] = {
        {{50, 53}, {{50, 100, 90}, {53, 200, 91}}},
        // Surplus keys copy the last old note's gate.
        {{50, 53, 57, 59}, {{50, 100, 90}, {53, 200, 91}, {57, 300, 92}, {59, 300, 93}}},
    };
    for (const SCase& test : cases) {
        SetNotes({{0, 60, 100}, {0, 64, 200}, {0, 67, 300}, {480, 72, 100}}, 960);
        At(1);
        const int undo = UndoCount();
        // Keys go down one after another; the first is released once the second is down.
        for (size_t n = 0; n < test.keys.size(); ++n) {
            Play({{0x90, static_cast<BYTE>(test.keys[n]), static_cast<BYTE>(90 + n)}});
            if (n == 1)
                Play({{0x80, static_cast<BYTE>(test.keys[0]), 0}});
        }
        EXPECT_EQ(NotesAt(0).size(), 3u) << "nothing is entered while a key is down";
        for (size_t n = 1; n < test.keys.size(); ++n)
            Play({{0x80, static_cast<BYTE>(test.keys[n]), 0}});
        Notes entered = NotesAt(0);
        std::sort(entered.begin(), entered.end());
        EXPECT_EQ(entered, test.expected);
        EXPECT_EQ(NotesAt(480), (Notes{{72, 100, 100}}));
        EXPECT_EQ(UndoCount(), undo + 1);
        // The cursor goes on to the next note after the chord.
        EXPECT_EQ(List().GetCursorEvent()->GetTick(), 480);
        EXPECT_FALSE(List().HasPendingMidiInChord());
    }
}

TEST_F(EventListMidiInTest, SingleNotesReplaceTheCursorNoteOrOnlyMoveOnFromOtherEvents) {
    List().m_midiInOpt |= CEventListWnd::kMidiInSingle;
    const int count = Track()->GetEventCount();
    At(0); // the program change
    Play({{0x90, 62, 77}});
    EXPECT_EQ(Track()->GetEventCount(), count);
    EXPECT_EQ(NotesAt(0), (Notes{{60, 480, 100}}));
    ASSERT_EQ(List().GetCursorRow(), FirstNoteRow());
    Play({{0x90, 62, 77}, {0x80, 62, 0}});
    EXPECT_EQ(NotesAt(0), (Notes{{62, 480, 77}}));
    EXPECT_EQ(List().GetCursorEvent()->GetTick(), 480);
}

TEST_F(EventListMidiInTest, InsertPutsTheNoteBeforeTheCursorByThePreviousStep) {
    List().m_midiInOpt |= CEventListWnd::kMidiInSingle;
    List().m_midiInMode = CEventListWnd::kMidiInInsert;
    // After a chord note (step 0) the new note joins the chord and the cursor stays on its event.
    SetNotes({{0, 60, 400}, {0, 64, 400}, {480, 67, 400}}, 960);
    At(1);
    Play({{0x90, 70, 80}});
    EXPECT_EQ(NotesAt(0), (Notes{{60, 400, 100}, {70, 400, 80}, {64, 400, 100}}));
    EXPECT_EQ(List().GetCursorRow(), 2);
    // After a note with a step the cursor event and all after it move on by that step.
    SetNotes({{0, 60, 400}, {480, 64, 400}}, 960);
    At(1);
    Play({{0x90, 70, 80}});
    EXPECT_EQ(NotesAt(480), (Notes{{70, 400, 80}}));
    EXPECT_EQ(NotesAt(960), (Notes{{64, 400, 100}}));
    EXPECT_EQ(EndTick(), 1440);
    EXPECT_EQ(List().GetCursorEvent()->GetTick(), 960);
}

TEST_F(EventListMidiInTest, NotesAreIgnoredUnlessEntryIsActiveOnTheReceiveChannel) {
    List().m_midiInOpt |= CEventListWnd::kMidiInSingle;
    struct SCase {
        const char* what;
        BYTE options;
        BYTE channel;
        int heldKey;
        bool entered;
    };
    const SCase cases[] = {
        {"another channel", 0x0F, 1, 0, false},
        {"entry off, no modifier", 0x0E, 0, 0, false},
        {"entry off, Shift held", 0x0E, 0, VK_SHIFT, true},
        {"neither key nor velocity from MIDI", 0x03, 0, 0, false},
    };
    for (const SCase& test : cases) {
        SetNotes({{0, 60, 100}}, 480);
        At(0);
        List().m_midiInOpt = test.options;
        if (test.heldKey)
            SetKeyStateDown(static_cast<UINT>(test.heldKey), true);
        Play({{static_cast<BYTE>(0x90 | test.channel), 65, 70}});
        ResetKeyStates();
        EXPECT_EQ(NotesAt(0)[0][0], test.entered ? 65 : 60) << test.what;
    }
    // Without the focus nothing is entered either.
    List().m_midiInOpt = 0x0F;
    At(0);
    View().GetTrackSheet()->GetPianoRoll()->SetFocus();
    Play({{0x90, 66, 70}});
    EXPECT_EQ(NotesAt(0)[0][0], 60);
}

TEST_F(EventListMidiInTest, TheAuditionLastsTheNotesSoundingTimeAndFollowsTheKeyShift) {
    struct SCase {
        int gate;
        int percentage;
        int milliseconds;
    };
    // Tempo 120, 480 ticks per quarter note.
    for (const SCase& test : {SCase{480, 100, 500}, SCase{470, 90, 440}, SCase{1, 100, 1}}) {
        Track()->SetGatePercentage(test.percentage);
        EXPECT_EQ(List().GetNoteDuration(test.gate, 0), test.milliseconds);
    }
    Track()->SetGatePercentage(100);
    Track()->SetKeyShift(12);
    List().StartPreviewNote(true, 60, 100, 30);
    EXPECT_EQ(Sent(), (std::vector<Bytes>{{0x90, 72, 100}}));
    ProcessEvents(120);
    EXPECT_EQ(Sent(), (std::vector<Bytes>{{0x80, 72, 0}}));
    EXPECT_TRUE(List().GetPreviewKeys().empty());
    // The same key twice: one timer, so the second entry waits for StopPreviewNotes.
    List().StartPreviewNote(false, 60, 100, 30);
    List().StartPreviewNote(false, 60, 90, 30);
    List().StartPreviewNote(false, 128, 90, 30);
    ProcessEvents(120);
    EXPECT_EQ(List().GetPreviewKeys(), (std::vector<BYTE>{72}));
    Sent();
    List().StopPreviewNotes();
    EXPECT_EQ(Sent(), (std::vector<Bytes>{{0x80, 72, 0}}));
}

TEST_F(EventListMidiInTest, AnAuditionEndsOnTheChannelItWasSoundedOn) {
    List().StartPreviewNote(true, 60, 100, 30);
    Track()->SetChannel(1);
    ProcessEvents(120);
    EXPECT_EQ(Sent(), (std::vector<Bytes>{{0x90, 60, 100}, {0x80, 60, 0}}));
    // A note on another channel ends the ones still sounding first.
    List().StartPreviewNote(false, 62, 100, 1000);
    Track()->SetChannel(2);
    List().StartPreviewNote(false, 64, 100, 1000);
    EXPECT_EQ(Sent(), (std::vector<Bytes>{{0x91, 62, 100}, {0x81, 62, 0}, {0x92, 64, 100}}));
    List().StopPreviewNotes();
    EXPECT_EQ(Sent(), (std::vector<Bytes>{{0x82, 64, 0}}));
}

TEST_F(EventListMidiInTest, TheSheetsCommandsSoundTheCursorAndSetTheEntry) {
    SetNotes({{0, 60, 480}, {0, 64, 480}, {480, 67, 480}}, 960);
    At(1);
    Run(ID_EVENT_LIST_PRONOUNCE_CHORD);
    EXPECT_EQ(Sent(), (std::vector<Bytes>{{0x90, 60, 100}, {0x90, 64, 100}}));
    Run(ID_EVENT_LIST_PRONOUNCE_NOTE);
    EXPECT_EQ(Sent(), (std::vector<Bytes>{{0x80, 60, 0}, {0x80, 64, 0}, {0x90, 64, 100}}));
    Run(ID_EVENT_LIST_SEND_EVENT);
    EXPECT_EQ(Sent(), (std::vector<Bytes>{{0x80, 64, 0}, {0x90, 64, 100}}));
    ProcessEvents(400);
    EXPECT_EQ(Sent(), (std::vector<Bytes>{{0x80, 64, 0}}));

    List().m_midiInOpt = 0;
    EXPECT_FALSE(CommandState(ID_EVENT_LIST_MIDI_IN).checked);
    Run(ID_EVENT_LIST_MIDI_IN_ADD);
    EXPECT_EQ(List().m_midiInMode, CEventListWnd::kMidiInAdd);
    EXPECT_TRUE(CommandState(ID_EVENT_LIST_MIDI_IN).checked);
    EXPECT_TRUE(CommandState(ID_EVENT_LIST_MIDI_IN_ADD).checked);
    EXPECT_FALSE(CommandState(ID_EVENT_LIST_MIDI_IN_REPLACE).checked);
    for (const UINT id : {ID_EVENT_LIST_MIDI_IN_REFLECT_NOTE, ID_EVENT_LIST_MIDI_IN_REFLECT_VELOCITY,
                          ID_EVENT_LIST_MIDI_IN_REFLECT_NOTE_NUMBER})
        Run(id);
    EXPECT_EQ(List().m_midiInOpt, 0x0F);
    Run(ID_EVENT_LIST_MIDI_IN);
    EXPECT_EQ(List().m_midiInOpt, 0x0E);
    // Add: the note goes in at the cursor tick before the cursor event.
    Run(ID_EVENT_LIST_MIDI_IN_ADD);
    At(2);
    Play({{0x90, 70, 80}});
    EXPECT_EQ(NotesAt(480), (Notes{{70, 480, 80}, {67, 480, 100}}));
    EXPECT_EQ(List().GetCursorRow(), 4);
}

} // namespace
