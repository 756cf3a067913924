#include <gtest/gtest.h>

#include "editing/SelectionTrack.h"
#include "platform/gui/CmdUI.h"
#include "resources/CommandIds.h"
#include "song/CindelData.h"
#include "song/EventNote.h"
#include "song/Track.h"
#include "tests/app/AppTestSupport.h"
#include "tests/foundation/TestClipboard.h"

namespace {

class CindelViewEditCommandsTest : public CAppTest {
protected:
    static constexpr int kTrack = 2;

    void SetUp() override {
        CAppTest::SetUp();
        Song()->SetCurrentTrackIndex(kTrack);
    }
    CCindelData* Song() { return View().GetData(); }
    CTrack* Track() { return Song()->GetTrack(kTrack); }
    BOOL Enabled(UINT id) { return IsCommandEnabled(&View(), id, TRUE); }
    void Run(UINT id) { View().OnCmdMsg(id, CN_COMMAND, nullptr, nullptr); }
    CString LastStep() {
        const CCommand* command = View().GetCommandManager()->GetUndoCommand();
        return command ? command->GetName() : CString();
    }
    // A selected note of velocity 64 at tick, and the selection over it.
    CEventNote* SelectNote(int tick) {
        auto note = std::make_unique<CEventNote>(60, 64, 120);
        CEventNote* added = note.get();
        Track()->InsertEvent(tick, std::move(note));
        View().SetSelection(new CSelectionTrack(kTrack, tick, tick + 480));
        View().GetSelection()->ApplyMarks(false);
        return added;
    }
    int FindEvent(int type, int tick) {
        for (int i = 0; i < Track()->GetEventCount(); ++i)
            if (Track()->GetEvent(i)->GetType() == type && Track()->GetEvent(i)->GetTick() == tick)
                return i;
        return -1;
    }
};

} // namespace

TEST_F(CindelViewEditCommandsTest, TheVelocityItemsStepByOneTenAndAHundredInTheirOrder) {
    SelectNote(960);
    const int expected[] = {65, 64, 74, 64, 127, 27};
    for (UINT id = ID_EVENTS_VELOCITY_ADJUST_FIRST; id <= ID_EVENTS_VELOCITY_ADJUST_LAST; ++id) {
        Run(id);
        const auto* note = static_cast<const CEventNote*>(Track()->GetEvent(FindEvent(kEventTypeNote, 960)));
        EXPECT_EQ(note->GetVelocity(), expected[id - ID_EVENTS_VELOCITY_ADJUST_FIRST]) << id;
    }
}

TEST_F(CindelViewEditCommandsTest, TheDirectCommandsRunAsOneUndoStepEach) {
    struct SCase {
        UINT id;
        const char* name;
    };
    const SCase cases[] = {
        {ID_EVENTS_LEGATO, "レガート"},   {ID_EVENTS_REVERSE, "左右反転"},
        {ID_EVENTS_BOND, "結合"},         {ID_EVENTS_END_OF_TRACK, "End of Trackの調節"},
        {ID_TRACK_ADD, "トラックの挿入"},
    };
    for (const SCase& test : cases) {
        for (int i = Track()->GetEventCount() - 1; i >= 0; --i)
            if (Track()->GetEvent(i)->GetType() == kEventTypeNote)
                Track()->RemoveEvent(i);
        Track()->InsertEvent(240, std::make_unique<CEventNote>(60, 64, 120));
        SelectNote(0);
        const int before = View().GetCommandManager()->GetUndoCount();
        View().SetPlayPosition(7680, FALSE, nullptr, TRUE);
        Run(test.id);
        EXPECT_EQ(View().GetCommandManager()->GetUndoCount(), before + 1) << test.name;
        EXPECT_EQ(LastStep(), test.name);
    }
    EXPECT_EQ(Track()->GetEvent(Track()->GetEventCount() - 1)->GetTick(), 7680);
}

TEST_F(CindelViewEditCommandsTest, DeleteTrackIsOffOnTheConductorTrackAndWhileItsLabelIsSelected) {
    EXPECT_TRUE(Enabled(ID_TRACK_DELETE));
    Song()->GetTrackLabels().Add(0);
    EXPECT_FALSE(Enabled(ID_TRACK_DELETE));
    Song()->GetTrackLabels().Clear();
    const int count = Song()->GetTrackCount();
    Run(ID_TRACK_DELETE);
    EXPECT_EQ(Song()->GetTrackCount(), count - 1);
    View().SetCurrentTrack(0, FALSE);
    EXPECT_FALSE(Enabled(ID_TRACK_DELETE));
}

TEST_F(CindelViewEditCommandsTest, RestoringMeasureLinksNeedsASelectionWithoutAnEventListCursor) {
    EXPECT_FALSE(Enabled(ID_EVENTS_RESTORE_MEASURE_LINKS));
    SelectNote(0);
    EXPECT_TRUE(Enabled(ID_EVENTS_RESTORE_MEASURE_LINKS));
}

TEST_F(CindelViewEditCommandsTest, LyricsCuePointsAndMeasureLinksAreInsertedAtThePlayPosition) {
    View().SetPlayPosition(1440, FALSE, nullptr, TRUE);
    for (const UINT id : {ID_INSERT_LYRICS, ID_INSERT_CUE_POINT, ID_INSERT_MEASURE_LINK})
        Run(id);
    EXPECT_GE(FindEvent(kEventTypeLyrics, 1440), 0);
    EXPECT_GE(FindEvent(kEventTypeCuePoint, 1440), 0);
    EXPECT_GE(FindEvent(kEventTypeMeasureLink, 1440), 0);
    EXPECT_EQ(View().GetCommandManager()->GetUndoCount(), 3);
}

TEST_F(CindelViewEditCommandsTest, SubstitutePasteFollowsTheClipboardLikeTheOtherPastes) {
    CTestClipboard clipboard;
    EXPECT_FALSE(Enabled(ID_EDIT_SUBSTITUTE_PASTE));
    SelectNote(0);
    Run(ID_EDIT_COPY);
    EXPECT_TRUE(Enabled(ID_EDIT_SUBSTITUTE_PASTE));
    View().ClearSelection(FALSE);
    View().SetPlayPosition(1920, FALSE, nullptr, TRUE);
    Run(ID_EDIT_SUBSTITUTE_PASTE);
    EXPECT_GE(FindEvent(kEventTypeNote, 1920), 0);
}
