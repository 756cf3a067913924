// The piano roll's select tool on a real roll: bands, adding to the selection, moving, copying and
// stretching the selected notes with the sound preview, and cancelling by a second button.

#include <gtest/gtest.h>

#include "app/OutputWnd.h"
#include "editing/SelectionRoll.h"
#include "panes/pianoroll/PianoRollToolSelect.h"
#include "platform/core/Thread.h"
#include "tests/panes/pianoroll/PianoRollToolTestSupport.h"

namespace {

class PianoRollSelectTest : public PianoRollToolTest {
protected:
    void SetUp() override {
        PianoRollToolTest::SetUp();
        Sheet().SetTool(kToolIdSelect);
        ASSERT_NE(Tool(), nullptr);
    }

    CPianoRollToolSelect* Tool() { return dynamic_cast<CPianoRollToolSelect*>(Roll().GetTool()); }
    CSelection* Selection() { return View().GetSelection(); }
    CSelectionRoll* RollSelection() {
        CSelection* selection = Selection();
        return selection && selection->GetKind() == kSelectionRoll ? static_cast<CSelectionRoll*>(selection)
                                                                   : nullptr;
    }
    // The ticks of the selected notes of track 1.
    std::vector<int> SelectedTicks() {
        std::vector<int> ticks;
        const CTrack* track = Track();
        for (int i = 0; i < track->GetEventCount(); ++i)
            if (track->GetEvent(i)->GetType() == kEventTypeNote && track->GetEvent(i)->IsSelected())
                ticks.push_back(track->GetEvent(i)->GetTick());
        return ticks;
    }
    // Makes {left, top, right, bottom} the view's piano-roll selection of track.
    void SelectRect(int left, int top, int right, int bottom, int track = -1) {
        View().ClearSelection(FALSE);
        auto* selection = new CSelectionRoll(track, left, top, right, bottom);
        View().SetSelection(selection);
        selection->ApplyMarks(true);
        Redraw();
    }
    bool AllNotesVisible() {
        for (int i = 0; i < Track()->GetEventCount(); ++i) {
            const CEventBase* event = Track()->GetEvent(i);
            if (event->GetType() == kEventTypeNote && !static_cast<const CEventNote*>(event)->IsVisible())
                return false;
        }
        return true;
    }
    void ThreeNotes() {
        AddNote(480, 60, 240);
        AddNote(720, 62, 240);
        AddNote(1440, 60, 240);
    }
    void RightPress(CPoint point) { SimulateMouse(&Roll(), WM_RBUTTONDOWN, point); }
    void RightRelease(CPoint point) { SimulateMouse(&Roll(), WM_RBUTTONUP, point); }
};

// --- Band ----------------------------------------------------------------------------------------

TEST_F(PianoRollSelectTest, ABandSelectsTheNotesInsideItAsAPianoRollSelectionOfTheCurrentTrack) {
    ThreeNotes();
    // The anchor snaps to 480; the pointer's sixteenth cell widens the band to its end.
    Press(At(470, 63));
    Move(At(900, 59));
    EXPECT_EQ(Tool()->GetBand(), CRect(480, 59, 960, 64));
    EXPECT_EQ(StatusText(), CString("選択 (") + CCindelTool::FormatPosition(480) + ", " +
                                FormatNoteName(63, 480) + ") → (" + CCindelTool::FormatPosition(960) + ", " +
                                FormatNoteName(59, 960) + ")");
    Release(At(900, 59));

    ASSERT_NE(RollSelection(), nullptr);
    EXPECT_EQ(RollSelection()->GetTrack(), 1);
    EXPECT_EQ(RollSelection()->GetRects().GetRect(0), CRect(480, 59, 960, 64));
    EXPECT_EQ(SelectedTicks(), (std::vector<int>{480, 720}));
    EXPECT_EQ(History().GetUndoCount(), 0);
}

TEST_F(PianoRollSelectTest, AClickWithoutMovingClearsTheSelectionMovesThePlayPositionAndSelectsNothing) {
    ThreeNotes();
    SelectRect(0, 0, 1000, 128);
    ASSERT_EQ(SelectedTicks().size(), 2u);
    // Four pixels stay below the drag threshold.
    Press(At(1450, 70));
    Move(At(1450, 70, 4));
    Release(At(1450, 70, 4));

    EXPECT_EQ(RollSelection(), nullptr);
    EXPECT_TRUE(SelectedTicks().empty());
    EXPECT_EQ(View().GetPlayPosition(), 1440);
}

TEST_F(PianoRollSelectTest, CtrlDragAddsARectangleToASelectionOfTheCurrentTrackOnly) {
    ThreeNotes();
    SelectRect(480, 59, 600, 64);
    SetKeyStateDown(VK_CONTROL, true);
    Drag(At(1440, 62), At(1560, 59), MK_CONTROL);
    SetKeyStateDown(VK_CONTROL, false);
    Key(VK_CONTROL, false);
    ASSERT_NE(RollSelection(), nullptr);
    EXPECT_EQ(RollSelection()->GetRects().GetCount(), 2);
    EXPECT_EQ(SelectedTicks(), (std::vector<int>{480, 1440}));

    // On a selection of another track the same gesture starts a new selection, even over the
    // other track's rectangle.
    SelectRect(0, 0, 2000, 128, 2);
    SetKeyStateDown(VK_CONTROL, true);
    Drag(At(1440, 62), At(1560, 59), MK_CONTROL);
    SetKeyStateDown(VK_CONTROL, false);
    Key(VK_CONTROL, false);
    ASSERT_NE(RollSelection(), nullptr);
    EXPECT_EQ(RollSelection()->GetTrack(), 1);
    EXPECT_EQ(RollSelection()->GetRects().GetCount(), 1);
    EXPECT_EQ(SelectedTicks(), (std::vector<int>{1440}));
}

// --- Move and copy -------------------------------------------------------------------------------

TEST_F(PianoRollSelectTest, DraggingTheSelectionMovesItsNotesAsOneUndoableStep) {
    ThreeNotes();
    SelectRect(480, 59, 960, 64);
    Press(At(600, 61));
    EXPECT_EQ(Tool()->GetDragOperation(), CPianoRollToolSelect::kDragMoveNotes);
    Move(At(840, 63));
    EXPECT_EQ(Tool()->GetDeltaTick(), 240);
    EXPECT_EQ(Tool()->GetDeltaKey(), 2);
    Release(At(840, 63));

    EXPECT_EQ(Notes(), (std::vector<SNote>{{720, 62, 240, 100}, {960, 64, 240, 100}, {1440, 60, 240, 100}}));
    EXPECT_EQ(History().GetUndoCount(), 1);
    EXPECT_TRUE(Undo());
    EXPECT_EQ(Notes(), (std::vector<SNote>{{480, 60, 240, 100}, {720, 62, 240, 100}, {1440, 60, 240, 100}}));
}

TEST_F(PianoRollSelectTest, ASelectionNeverMovesBeforeTickZeroWhereverItsNotesLie) {
    // The leftmost rectangle starts at 120, its note only at 360.
    AddNote(360, 60, 120);
    AddNote(1000, 62, 120);
    SelectRect(120, 59, 480, 61);
    RollSelection()->AddRect(960, 62, 1200, 63);
    RollSelection()->ApplyMarks(true);
    Redraw();

    Press(At(1000, 62));
    Move(At(0, 62, -5));
    EXPECT_EQ(Tool()->GetDeltaTick(), -120);
    Release(At(0, 62, -5));
    EXPECT_EQ(Notes(), (std::vector<SNote>{{240, 60, 120, 100}, {880, 62, 120, 100}}));
}

TEST_F(PianoRollSelectTest, WithShiftHeldAMoveChangesOnlyKeys) {
    ThreeNotes();
    SelectRect(480, 59, 960, 64);
    SetKeyStateDown(VK_SHIFT, true);
    Press(At(600, 61), MK_SHIFT);
    Move(At(1200, 60), MK_SHIFT);
    Release(At(1200, 60), MK_SHIFT);
    SetKeyStateDown(VK_SHIFT, false);
    EXPECT_EQ(Notes(), (std::vector<SNote>{{480, 59, 240, 100}, {720, 61, 240, 100}, {1440, 60, 240, 100}}));

    // Pressing Shift during a move takes the time offset back at once; releasing it restores it.
    Press(At(600, 60));
    Move(At(840, 60));
    EXPECT_EQ(Tool()->GetDeltaTick(), 240);
    Key(VK_SHIFT, true);
    EXPECT_EQ(Tool()->GetDeltaTick(), 0);
    Key(VK_SHIFT, false);
    EXPECT_EQ(Tool()->GetDeltaTick(), 240);
    Release(At(840, 60));
    EXPECT_EQ(Notes(), (std::vector<SNote>{{720, 59, 240, 100}, {960, 61, 240, 100}, {1440, 60, 240, 100}}));
}

TEST_F(PianoRollSelectTest, CtrlDraggingTheSelectionCopiesItsNotesAndLeavesThemVisible) {
    ThreeNotes();
    SelectRect(480, 59, 960, 64);
    SetKeyStateDown(VK_CONTROL, true);
    Press(At(600, 61), MK_CONTROL);
    EXPECT_EQ(Tool()->GetDragOperation(), CPianoRollToolSelect::kDragCopyNotes);
    EXPECT_TRUE(AllNotesVisible());
    // The consumed Ctrl does not invert the quantize: the left edge at 1565 snaps to 1560.
    Move(At(1685, 61), MK_CONTROL);
    Release(At(1685, 61), MK_CONTROL);
    SetKeyStateDown(VK_CONTROL, false);
    Key(VK_CONTROL, false);

    EXPECT_EQ(Notes(), (std::vector<SNote>{{480, 60, 240, 100},
                                           {720, 62, 240, 100},
                                           {1440, 60, 240, 100},
                                           {1560, 60, 240, 100},
                                           {1800, 62, 240, 100}}));
    EXPECT_TRUE(Undo());
    EXPECT_EQ(Notes().size(), 3u);
}

TEST_F(PianoRollSelectTest, APressWithoutMovingOnTheSelectionChangesNothing) {
    ThreeNotes();
    SelectRect(480, 59, 960, 64);
    Click(At(600, 61));
    EXPECT_EQ(History().GetUndoCount(), 0);
    EXPECT_EQ(Notes().size(), 3u);
    EXPECT_TRUE(Selection()->IsVisible());
}

// --- Gates ---------------------------------------------------------------------------------------

TEST_F(PianoRollSelectTest, DraggingTheRightEdgeChangesTheGatesButNeverByMoreThanTheRectangle) {
    ThreeNotes();
    SelectRect(480, 59, 960, 64);
    // The right-edge zone is the last 9 pixels of the 48-pixel rectangle.
    Press(At(960, 61, -3));
    EXPECT_EQ(Tool()->GetDragOperation(), CPianoRollToolSelect::kDragChangeGates);
    Move(At(1080, 61, -3));
    EXPECT_EQ(Tool()->GetDeltaGate(), 120);
    EXPECT_EQ(StatusText(), "Gate 補正 : 120");
    Move(At(0, 61));
    EXPECT_EQ(Tool()->GetDeltaGate(), -480);
    Move(At(1080, 61, -3));
    Release(At(1080, 61, -3));
    EXPECT_EQ(Notes(), (std::vector<SNote>{{480, 60, 360, 100}, {720, 62, 360, 100}, {1440, 60, 240, 100}}));
    EXPECT_TRUE(Undo());
    EXPECT_EQ(Notes(), (std::vector<SNote>{{480, 60, 240, 100}, {720, 62, 240, 100}, {1440, 60, 240, 100}}));
}

// --- Cancel --------------------------------------------------------------------------------------

TEST_F(PianoRollSelectTest, ASecondButtonCancelsABandAMoveAndAGateDrag) {
    ThreeNotes();
    Press(At(470, 63));
    Move(At(900, 59));
    RightPress(At(900, 59));
    EXPECT_FALSE(Tool()->IsDragging(kButtonAny));
    RightRelease(At(900, 59));
    Release(At(900, 59));
    EXPECT_EQ(RollSelection(), nullptr);

    SelectRect(480, 59, 960, 64);
    for (CPoint press : {At(600, 61), At(960, 61, -3)}) {
        Press(press);
        Move(At(1200, 66));
        RightPress(At(1200, 66));
        EXPECT_FALSE(Tool()->IsDragging(kButtonAny));
        RightRelease(At(1200, 66));
        Release(At(1200, 66));
        EXPECT_FALSE(Tool()->HasPreview());
        EXPECT_TRUE(Selection()->IsVisible());
        EXPECT_TRUE(AllNotesVisible());
    }
    EXPECT_EQ(History().GetUndoCount(), 0);
    EXPECT_EQ(Notes(), (std::vector<SNote>{{480, 60, 240, 100}, {720, 62, 240, 100}, {1440, 60, 240, 100}}));
}

// --- Sound preview -------------------------------------------------------------------------------

TEST_F(PianoRollSelectTest, AKeyChangeSoundsTheMovedNotesFromTheirBeginningAndATimeChangeDoesNot) {
    AddNote(960, 60, 60);
    AddNote(1080, 62, 60);
    SelectRect(960, 59, 1200, 64);
    const int channel = Track()->GetChannel() & 0x0F;

    Press(At(1000, 61));
    Move(At(1240, 61));
    Sleep(300);
    EXPECT_FALSE(Tool()->HasPreview());

    Move(At(1240, 62));
    EXPECT_TRUE(Tool()->HasPreview());
    // Two short notes at 120 beats per minute: both have sounded and ended well within this.
    Sleep(600);
    Release(At(1240, 62));
    EXPECT_FALSE(Tool()->HasPreview());

    char on61[16];
    char on63[16];
    std::snprintf(on61, sizeof(on61), "%02X 3D 64", 0x90 + channel);
    std::snprintf(on63, sizeof(on63), "%02X 3F 64", 0x90 + channel);
    const std::vector<std::string> sent = Sent();
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[0], on61);
    EXPECT_NE(std::find(sent.begin(), sent.end(), std::string(on63)), sent.end());
    EXPECT_EQ(std::count(sent.begin(), sent.end(), std::string(on61)), 1);
    EXPECT_EQ(Notes(), (std::vector<SNote>{{1200, 61, 60, 100}, {1320, 63, 60, 100}}));
}

// --- Tables and names ----------------------------------------------------------------------------

TEST_F(PianoRollSelectTest, TheToolOffersItsActionsPerSituation) {
    CUIntArray actions;
    Tool()->GetActions(100, &actions);
    std::vector<UINT> list(actions.GetData(), actions.GetData() + actions.GetSize());
    EXPECT_EQ(list, (std::vector<UINT>{0, 1, 11, 2, 3, 4, 5, 9, 6, 7, 8, 10, 150, 151, 152, 153, 154, 155}));
    actions.RemoveAll();
    Tool()->GetActions(204, &actions);
    list.assign(actions.GetData(), actions.GetData() + actions.GetSize());
    EXPECT_EQ(list, (std::vector<UINT>{0, 1,  11,  2,   3,   4,   5,   9,   6,   7,
                                       8, 10, 100, 101, 150, 151, 152, 153, 154, 155}));
    EXPECT_EQ(Tool()->GetToolName(), "ピアノロール - 選択ツール");
    EXPECT_EQ(Tool()->GetSituationName(204), "選択範囲上で右クリック");
    EXPECT_EQ(Tool()->GetActionName(101), "範囲の複製を移動");
    EXPECT_EQ(Tool()->GetToolMotion()->GetFileName(), "PianoRollSelect.dat");
    EXPECT_EQ(Tool()->GetToolMotion()->GetAction(200, kModifierCtrl), 101);
}

} // namespace

TEST_F(PianoRollSelectTest, ANoteDraggedOntoAnIdenticalNoteMergesIntoItAndTheOutputPaneSaysSo) {
    AddNote(480, 60, 240);
    AddNote(960, 60, 240);
    SelectRect(480, 59, 720, 61);
    const int lines = View().GetOutputWnd()->GetLineCount();
    Press(At(500, 60));
    Move(At(980, 60));
    Release(At(980, 60));
    EXPECT_EQ(Notes(), (std::vector<SNote>{{960, 60, 240, 100}}));
    ASSERT_EQ(History().GetUndoCount(), 1);
    COutputWnd* output = View().GetOutputWnd();
    ASSERT_EQ(output->GetLineCount(), lines + 1);
    EXPECT_NE(output->GetLineText(lines).Find("1 個のノートをそのノートにまとめました"), -1);
    EXPECT_TRUE(Undo());
    EXPECT_EQ(Notes(), (std::vector<SNote>{{480, 60, 240, 100}, {960, 60, 240, 100}}));
}
