#include <sys/stat.h>

#include "TrackListTestSupport.h"
#include "app/OutputWnd.h"
#include "editing/CommandManager.h"
#include "editing/SelectionTrack.h"
#include "foundation/IniFile.h"
#include "panes/tracklist/TrackListToolSelect.h"
#include "platform/core/Charset.h"
#include "platform/core/Paths.h"
#include "platform/gui/GuiTestSupport.h"
#include "platform/gui/MenuTestSupport.h"
#include "platform/gui/Shell.h"
#include "platform/gui/VirtualKeys.h"

namespace {

// The ticks of the notes of track, in order.
std::vector<int> NoteTicks(const CCindelData* song, int track) {
    std::vector<int> ticks;
    const CTrack* owner = song->GetTrack(track);
    for (int i = 0; owner && i < owner->GetEventCount(); ++i) {
        if (owner->GetEvent(i)->GetType() == kEventTypeNote)
            ticks.push_back(owner->GetEvent(i)->GetTick());
    }
    return ticks;
}

bool Exists(const CString& path) {
    struct stat info {};
    return ::stat(ToNativePath(path).c_str(), &info) == 0;
}

} // namespace

class TrackListToolTest : public TrackListTest {
protected:
    void SetUp() override {
        TrackListTest::SetUp();
        OpenSong(5);
        ShowTrackList();
    }
    void TearDown() override {
        CTrackListToolSelect::SetDragHandler(nullptr);
        CTrackListToolSelect::RemoveDragOutFiles();
        ResetKeyStates();
        TrackListTest::TearDown();
    }
    // A point of the measure header at tick.
    CPoint HeaderPoint(int tick) {
        return CPoint(CTrackListSheet::kLabelWidth + Sheet().TickToX(tick) + 3, 18);
    }
    CPoint LabelPoint(int track) { return CPoint(60, Sheet().TrackToY(track) + 6); }
    CPoint MutePoint(int track) {
        return CPoint(CTrackListSheet::kLabelWidth - CTrackListSheet::kMuteWidth + 5,
                      Sheet().TrackToY(track) + 6);
    }
    int UndoCount() { return View().GetCommandManager()->GetUndoCount(); }
    void Undo() { View().GetCommandManager()->Undo(nullptr); }
};

TEST_F(TrackListToolTest, AHeaderDragSelectsWholeMeasuresAndMovingOrCopyingThemIsOneUndoStep) {
    // From measure 2 into measure 3 with measure quantizing: measures 2 and 3 of every track.
    Drag(HeaderPoint(kMeasure + 100), HeaderPoint(2 * kMeasure + 200));
    CSelection* selection = View().GetSelection();
    ASSERT_EQ(selection->GetKind(), kSelectionAllTrack);
    EXPECT_EQ(static_cast<CSelectionAllTrack*>(selection)->GetRects().GetRect(0),
              CRect(kMeasure, 0, 3 * kMeasure, 1));
    // The band inverts the header over the range.
    EXPECT_GE(RollPixel(Sheet().TickToX(2 * kMeasure), 5), 128);
    EXPECT_LT(RollPixel(Sheet().TickToX(4 * kMeasure), 5), 128);

    // Dragging the band one measure right moves the notes of tracks 2 and 3 by a measure.
    const int undo = UndoCount();
    Drag(HeaderPoint(kMeasure + 300), HeaderPoint(2 * kMeasure + 300));
    EXPECT_EQ(NoteTicks(Song(), 2), std::vector<int>{2 * kMeasure});
    EXPECT_EQ(NoteTicks(Song(), 3), std::vector<int>{3 * kMeasure});
    EXPECT_EQ(NoteTicks(Song(), 1), std::vector<int>{0});
    EXPECT_EQ(UndoCount(), undo + 1);
    Undo();
    EXPECT_EQ(NoteTicks(Song(), 2), std::vector<int>{kMeasure});

    // Ctrl copies: the source notes stay. Left of tick 0 the move stops at the earliest range.
    Drag(HeaderPoint(kMeasure + 100), HeaderPoint(2 * kMeasure + 200));
    Drag(HeaderPoint(kMeasure + 300), HeaderPoint(3 * kMeasure + 300), MK_CONTROL);
    EXPECT_EQ(NoteTicks(Song(), 2), (std::vector<int>{kMeasure, 3 * kMeasure}));
    EXPECT_EQ(UndoCount(), undo + 1);
    Drag(HeaderPoint(3 * kMeasure + 300), CPoint(CTrackListSheet::kLabelWidth + 1, 18));
    EXPECT_EQ(NoteTicks(Song(), 2).front(), 0);
}

TEST_F(TrackListToolTest, CellRectanglesMoveAndCopyAcrossTracksAndTicks) {
    Drag(CellPoint(kMeasure + 100, 2), CellPoint(2 * kMeasure + 100, 3));
    CSelection* selection = View().GetSelection();
    ASSERT_EQ(selection->GetKind(), kSelectionTrack);
    EXPECT_EQ(static_cast<CSelectionTrack*>(selection)->GetRects().GetRect(0),
              CRect(kMeasure, 2, 3 * kMeasure, 4));
    EXPECT_EQ(Song()->GetCurrentTrackIndex(), 2);
    Song()->SetLoopRange(CRange(0, 2 * kMeasure));
    Sheet().DrawRoll();
    Sheet().Blit(true, true);
    FlushWindow(m_frame.get());
    SaveWindowSnapshot(m_frame.get(), "track-list-selection");
    Song()->SetLoopRange(CRange());

    // Two rows down and a measure right: track 2's note goes to track 4, track 3's to track 5.
    const int undo = UndoCount();
    Drag(CellPoint(kMeasure + 300, 2), CellPoint(2 * kMeasure + 300, 4));
    EXPECT_TRUE(NoteTicks(Song(), 2).empty());
    EXPECT_EQ(NoteTicks(Song(), 4), (std::vector<int>{2 * kMeasure, 3 * kMeasure}));
    EXPECT_EQ(NoteTicks(Song(), 5), (std::vector<int>{3 * kMeasure, 4 * kMeasure}));
    EXPECT_EQ(UndoCount(), undo + 1);
    Undo();
    EXPECT_EQ(NoteTicks(Song(), 2), std::vector<int>{kMeasure});

    // Moving further down than the last track stops at it; Ctrl copies.
    Drag(CellPoint(kMeasure + 100, 2), CellPoint(2 * kMeasure + 100, 3));
    Drag(CellPoint(kMeasure + 300, 2), CellPoint(kMeasure + 300, 5), MK_CONTROL);
    EXPECT_EQ(NoteTicks(Song(), 2), std::vector<int>{kMeasure});
    EXPECT_EQ(NoteTicks(Song(), 4), (std::vector<int>{kMeasure, 3 * kMeasure}));
    EXPECT_EQ(NoteTicks(Song(), 5), (std::vector<int>{2 * kMeasure, 4 * kMeasure}));
}

TEST_F(TrackListToolTest, TheEraserDeletesWhatItsRectangleCoversInOneStep) {
    Command(32852);
    const int undo = UndoCount();
    Drag(CellPoint(kMeasure + 100, 2), CellPoint(2 * kMeasure + 100, 3));
    EXPECT_TRUE(NoteTicks(Song(), 2).empty());
    EXPECT_TRUE(NoteTicks(Song(), 3).empty());
    EXPECT_EQ(NoteTicks(Song(), 4), std::vector<int>{3 * kMeasure});
    EXPECT_EQ(UndoCount(), undo + 1);
    // A plain click deletes nothing.
    Mouse(WM_LBUTTONDOWN, CellPoint(3 * kMeasure + 100, 4));
    Mouse(WM_LBUTTONUP, CellPoint(3 * kMeasure + 100, 4));
    EXPECT_EQ(NoteTicks(Song(), 4), std::vector<int>{3 * kMeasure});
}

TEST_F(TrackListToolTest, TheMuteZoneMutesAndSolosButNeverTheConductor) {
    Mouse(WM_LBUTTONDOWN, MutePoint(2));
    Mouse(WM_LBUTTONUP, MutePoint(2));
    EXPECT_FALSE(Song()->GetTrack(2)->IsPlay());
    // The double click toggles again (its first press toggled already).
    Mouse(WM_LBUTTONDBLCLK, MutePoint(2));
    Mouse(WM_LBUTTONUP, MutePoint(2));
    EXPECT_TRUE(Song()->GetTrack(2)->IsPlay());
    // The performing icon stands in the zone of a playing track only.
    Mouse(WM_LBUTTONDOWN, MutePoint(3));
    Mouse(WM_LBUTTONUP, MutePoint(3));
    auto iconPixels = [this](int track) {
        int count = 0;
        for (int y = Sheet().TrackToY(track) + 1; y < Sheet().TrackToY(track + 1); ++y) {
            for (int x = CTrackListSheet::kLabelWidth - CTrackListSheet::kMuteWidth;
                 x < CTrackListSheet::kLabelWidth - 1; ++x)
                count +=
                    LabelPixel(x, y) >= CTrackListSheet::kIndexIconFirst && LabelPixel(x, y) < 30 ? 1 : 0;
        }
        return count;
    };
    EXPECT_GT(iconPixels(2), 0);
    EXPECT_EQ(iconPixels(3), 0);

    Mouse(WM_RBUTTONDOWN, MutePoint(4));
    Mouse(WM_RBUTTONUP, MutePoint(4));
    for (int track = 1; track <= 5; ++track)
        EXPECT_EQ(Song()->GetTrack(track)->IsPlay(), track == 4) << track;
    // A second solo click ends the solo: every track as before it, track 3 muted still.
    Mouse(WM_RBUTTONDOWN, MutePoint(4));
    Mouse(WM_RBUTTONUP, MutePoint(4));
    for (int track = 1; track <= 5; ++track)
        EXPECT_EQ(Song()->GetTrack(track)->IsPlay(), track != 3) << track;
    // A track that plays alone by the user's mutes, not by a solo: its solo click plays all.
    for (int track : {1, 2, 5})
        ToggleTrackMute(track);
    Mouse(WM_RBUTTONDOWN, MutePoint(4));
    Mouse(WM_RBUTTONUP, MutePoint(4));
    for (int track = 1; track <= 5; ++track)
        EXPECT_TRUE(Song()->GetTrack(track)->IsPlay()) << track;
    // A mute changed by hand during a solo ends what the solo remembered: its end plays all.
    Mouse(WM_LBUTTONDOWN, MutePoint(3));
    Mouse(WM_LBUTTONUP, MutePoint(3));
    Mouse(WM_RBUTTONDOWN, MutePoint(2));
    Mouse(WM_RBUTTONUP, MutePoint(2));
    Mouse(WM_LBUTTONDOWN, MutePoint(5));
    Mouse(WM_LBUTTONUP, MutePoint(5));
    Mouse(WM_LBUTTONDOWN, MutePoint(5));
    Mouse(WM_LBUTTONUP, MutePoint(5));
    Mouse(WM_RBUTTONDOWN, MutePoint(2));
    Mouse(WM_RBUTTONUP, MutePoint(2));
    for (int track = 1; track <= 5; ++track)
        EXPECT_TRUE(Song()->GetTrack(track)->IsPlay()) << track;
    // The same after a solo by the menu command on the current track.
    Mouse(WM_LBUTTONDOWN, MutePoint(3));
    Mouse(WM_LBUTTONUP, MutePoint(3));
    Song()->SetCurrentTrackIndex(4);
    // Chosen twice, as the toolbar's solo button invites: the second changes nothing.
    for (int times = 0; times < 2; ++times)
        View().OnCmdMsg(ID_PLAY_SOLO_TRACK, CN_COMMAND, nullptr, nullptr);
    for (int track = 1; track <= 5; ++track)
        EXPECT_EQ(Song()->GetTrack(track)->IsPlay(), track == 4) << track;
    Mouse(WM_RBUTTONDOWN, MutePoint(4));
    Mouse(WM_RBUTTONUP, MutePoint(4));
    for (int track = 1; track <= 5; ++track)
        EXPECT_EQ(Song()->GetTrack(track)->IsPlay(), track != 3) << track;
    Mouse(WM_LBUTTONDOWN, MutePoint(3));
    Mouse(WM_LBUTTONUP, MutePoint(3));
    for (UINT message : {WM_LBUTTONDOWN, WM_RBUTTONDOWN}) {
        Mouse(message, MutePoint(0));
        Mouse(message == WM_LBUTTONDOWN ? WM_LBUTTONUP : WM_RBUTTONUP, MutePoint(0));
        EXPECT_TRUE(Song()->GetTrack(0)->IsPlay());
        EXPECT_TRUE(Song()->GetTrack(1)->IsPlay());
    }
}

TEST_F(TrackListToolTest, TheEndOfTheLastSoloOfAChainBringsBackTheMutesFromBeforeTheFirst) {
    auto solo = [this](int track) {
        Mouse(WM_RBUTTONDOWN, MutePoint(track));
        Mouse(WM_RBUTTONUP, MutePoint(track));
    };
    auto playing = [this] {
        std::vector<int> tracks;
        for (int track = 1; track <= 5; ++track) {
            if (Song()->GetTrack(track)->IsPlay())
                tracks.push_back(track);
        }
        return tracks;
    };
    Mouse(WM_LBUTTONDOWN, MutePoint(4));
    Mouse(WM_LBUTTONUP, MutePoint(4));
    solo(1);
    solo(2);
    EXPECT_EQ(playing(), std::vector<int>{2});
    solo(2);
    EXPECT_EQ(playing(), (std::vector<int>{1, 2, 3, 5}));
    // The same chain through the menu command on the current track, ended by a click.
    solo(1);
    Song()->SetCurrentTrackIndex(3);
    View().OnCmdMsg(ID_PLAY_SOLO_TRACK, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(playing(), std::vector<int>{3});
    solo(3);
    EXPECT_EQ(playing(), (std::vector<int>{1, 2, 3, 5}));
}

TEST_F(TrackListToolTest, LabelsChooseTheCurrentTrackSelectRangesAndReorderTracks) {
    Mouse(WM_LBUTTONDOWN, LabelPoint(2));
    Mouse(WM_LBUTTONUP, LabelPoint(2));
    EXPECT_EQ(Song()->GetCurrentTrackIndex(), 2);
    // Shift: the tracks from the current one to the clicked one, the current one excluded.
    Mouse(WM_LBUTTONDOWN, LabelPoint(4), MK_SHIFT);
    Mouse(WM_LBUTTONUP, LabelPoint(4), MK_SHIFT);
    EXPECT_EQ(Song()->GetTrackLabels().GetIndices(), (std::set<WORD>{3, 4}));
    EXPECT_EQ(LabelPixel(120, Sheet().TrackToY(3) + 2), CTrackListSheet::kIndexLabelSelected);
    // Dragging the current track's label to below track 5 moves the selected tracks there.
    const int undo = UndoCount();
    Drag(LabelPoint(2), CPoint(60, Sheet().TrackToY(6) - 2));
    EXPECT_EQ(UndoCount(), undo + 1);
    EXPECT_EQ(Song()->GetTrack(5)->GetName(), "Track 4");
    EXPECT_EQ(Song()->GetTrack(2)->GetName(), "Track 5");
    Undo();
    EXPECT_EQ(Song()->GetTrack(2)->GetName(), "Track 2");
    // The select strip selects a whole track.
    Mouse(WM_LBUTTONDOWN, CPoint(3, Sheet().TrackToY(3) + 5));
    Mouse(WM_LBUTTONUP, CPoint(3, Sheet().TrackToY(3) + 5));
    ASSERT_EQ(View().GetSelection()->GetKind(), kSelectionTrack);
    EXPECT_EQ(static_cast<CSelectionTrack*>(View().GetSelection())->GetRects().GetRect(0),
              CRect(0, 3, kEnd + 1, 4));
    // A double click on a name opens that track in the track edit sheet.
    Mouse(WM_LBUTTONDBLCLK, LabelPoint(1));
    Mouse(WM_LBUTTONUP, LabelPoint(1));
    EXPECT_FALSE(View().IsTrackListShown());
    EXPECT_EQ(Song()->GetCurrentTrackIndex(), 1);
}

TEST_F(TrackListToolTest, DraggingALoopEdgePastTheOtherSwapsThemAndMarksTheSongModified) {
    Song()->SetLoopRange(CRange(kMeasure, 2 * kMeasure));
    Sheet().DrawRoll();
    EXPECT_EQ(RollPixel(Sheet().TickToX(kMeasure) + 5, 15), CTrackListSheet::kIndexLoopBack);
    EXPECT_EQ(RollPixel(Sheet().TickToX(kMeasure), 15), CTrackListSheet::kIndexLoopEdge);
    EXPECT_EQ(RollPixel(Sheet().TickToX(kMeasure) + 3, 3), CTrackListSheet::kIndexLoopInside);
    ASSERT_FALSE(View().IsModified());
    const int undo = UndoCount();
    const CPoint edge(CTrackListSheet::kLabelWidth + Sheet().TickToX(kMeasure) + 3, 4);
    Drag(edge, CPoint(edge.x + 3 * 48, 4));
    EXPECT_EQ(Song()->GetLoopRange().begin, 2 * kMeasure);
    EXPECT_EQ(Song()->GetLoopRange().end, 4 * kMeasure);
    EXPECT_TRUE(View().IsModified());
    EXPECT_EQ(UndoCount(), undo);
    // The old markers are gone.
    EXPECT_EQ(RollPixel(Sheet().TickToX(kMeasure) + 5, 15), CTrackListSheet::kIndexFace);
}

TEST_F(TrackListToolTest, ThePageTurnsWhenThePlayCursorNearsTheRightEdgeWhileFollowing) {
    const int width = Sheet().GetRollRect().Width();
    // 12 pixels per quarter of 480 ticks: 40 ticks per pixel.
    const int nearEdge = (width - 30) * 40;
    View().SetPlayPosition(nearEdge, FALSE, nullptr, FALSE);
    EXPECT_EQ(Sheet().GetLeftTick(), 0);
    EXPECT_EQ(Sheet().GetPlayCursorX(), width - 30);
    EXPECT_GE(RollPixel(width - 30, 40), 128);
    View().SetPlayPosition(nearEdge, TRUE, nullptr, FALSE);
    EXPECT_EQ(Sheet().GetLeftTick(), nearEdge);
    EXPECT_EQ(Sheet().GetPlayCursorX(), 0);
    // Further inside the page nothing turns.
    View().SetPlayPosition(nearEdge + 100 * 40, TRUE, nullptr, FALSE);
    EXPECT_EQ(Sheet().GetLeftTick(), nearEdge);
}

TEST_F(TrackListToolTest, DragOutHandsAReadableMidiFileThatLastsUntilTheNextDragOut) {
    Drag(CellPoint(kMeasure + 100, 2), CellPoint(2 * kMeasure + 100, 2));
    ASSERT_EQ(View().GetSelection()->GetKind(), kSelectionTrack);
    CString dropped;
    int notes = -1;
    CTrackListToolSelect::SetDragHandler([&](CWnd*, const CString& path) {
        dropped = path;
        CCindelData song;
        CSerializerSMF reader;
        if (Exists(path) && reader.Read(&song, path)) {
            notes = 0;
            for (int t = 0; t < song.GetTrackCount(); ++t)
                notes += static_cast<int>(NoteTicks(&song, t).size());
        }
        return DWORD{DROPEFFECT_COPY};
    });
    Mouse(WM_LBUTTONDOWN, CellPoint(kMeasure + 150, 2), kSimulatedAlt);
    Mouse(WM_LBUTTONUP, CellPoint(kMeasure + 150, 2), kSimulatedAlt);
    EXPECT_EQ(notes, 1);
    EXPECT_EQ(PathFindFileName(dropped), "Tune.mid");
    // Not in the program's folder, in a private one; it outlives the drop.
    const CString folder = dropped.Left(dropped.ReverseFind('/'));
    struct stat info {};
    ASSERT_EQ(::stat(ToNativePath(folder).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_TRUE(Exists(dropped));
    EXPECT_EQ(CTrackListToolSelect::GetDragOutFile(), dropped);

    // The next drag-out removes it; the end removes the folder too.
    Song()->SetTitle("Other/Name");
    const CString first = dropped;
    Mouse(WM_LBUTTONDOWN, CellPoint(kMeasure + 150, 2), kSimulatedAlt);
    Mouse(WM_LBUTTONUP, CellPoint(kMeasure + 150, 2), kSimulatedAlt);
    EXPECT_FALSE(Exists(first));
    EXPECT_EQ(PathFindFileName(dropped), "Other_Name.mid");
    EXPECT_TRUE(Exists(dropped));
    CTrackListToolSelect::RemoveDragOutFiles();
    EXPECT_FALSE(Exists(dropped));
    EXPECT_FALSE(Exists(folder));
}

TEST_F(TrackListToolTest, ShiftArrowsGrowASelectionOnTheCurrentTrack) {
    Mouse(WM_LBUTTONDOWN, LabelPoint(2));
    Mouse(WM_LBUTTONUP, LabelPoint(2));
    View().SetPlayPosition(2 * kMeasure, FALSE, nullptr, FALSE);
    SimulateKey(&Sheet(), VK_LEFT, true, true);
    SimulateKey(&Sheet(), VK_LEFT, false, true);
    ASSERT_EQ(View().GetSelection()->GetKind(), kSelectionTrack);
    EXPECT_EQ(static_cast<CSelectionTrack*>(View().GetSelection())->GetRects().GetRect(0),
              CRect(kMeasure, 2, 2 * kMeasure, 3));
    SimulateKey(&Sheet(), VK_DOWN, true, true);
    SimulateKey(&Sheet(), VK_DOWN, false, true);
    EXPECT_EQ(static_cast<CSelectionTrack*>(View().GetSelection())->GetRects().GetRect(0),
              CRect(kMeasure, 2, 2 * kMeasure, 4));
    // Without Shift the selection goes.
    SimulateKey(&Sheet(), VK_RIGHT, true);
    SimulateKey(&Sheet(), VK_RIGHT, false);
    EXPECT_EQ(View().GetSelection()->GetKind(), kSelectionNone);
}

TEST_F(TrackListToolTest, ARowHeightOfZeroFromTheSettingsIsHeldAtOne) {
    CIniFile ini("TrackListSheet.ini", CIniFile::kUserFolder);
    ini.WriteInt("General", "CYTrack", 0);
    Sheet().ExchangeSettings(false);
    EXPECT_EQ(Sheet().GetRowHeight(), 1);
    EXPECT_EQ(Sheet().YToTrack(CTrackListSheet::kHeaderHeight + 3, true), 3);
    Sheet().DrawRoll();
    Sheet().DrawLabels();
}

TEST_F(TrackListToolTest, RightClicksOpenTheRollMenuInTheCellsAndTheLabelMenuOnANameThatBecomesCurrent) {
    std::vector<CString> firstItems;
    SetMenuTrackHook([&](HMENU menu) -> UINT {
        CString text;
        bool subMenu = false;
        bool enabled = false;
        GetShownMenuItemAt(menu, 0, &text, &subMenu, &enabled);
        firstItems.push_back(text);
        return 0;
    });
    Mouse(WM_RBUTTONDOWN, CellPoint(100, 2));
    Mouse(WM_RBUTTONUP, CellPoint(100, 2));
    Mouse(WM_RBUTTONDOWN, LabelPoint(4));
    Mouse(WM_RBUTTONUP, LabelPoint(4));
    SetMenuTrackHook(nullptr);
    ASSERT_EQ(firstItems.size(), 2u);
    EXPECT_NE(firstItems[0].Find("Cu"), -1) << firstItems[0].GetString();
    EXPECT_NE(firstItems[1].Find("Add"), -1) << firstItems[1].GetString();
    EXPECT_EQ(Song()->GetCurrentTrackIndex(), 4);
}

TEST_F(TrackListToolTest, TheSongCarriesTheTrackListQuantizeAndItsSwitch) {
    CTrackListSheet::s_quantize.SetRow(11);
    CTrackListSheet::s_tickQuantize = false;
    Song()->ExchangeToolSettings(false);
    EXPECT_EQ(Song()->GetToolSettings().trackListQuantize, 11);
    CTrackListSheet::s_quantize.SetRow(CTrackListSheet::kMeasureRow);
    CTrackListSheet::s_tickQuantize = true;
    Song()->ExchangeToolSettings(true);
    EXPECT_EQ(CTrackListSheet::s_quantize.GetRow(), 11);
    EXPECT_FALSE(CTrackListSheet::s_tickQuantize);
    // The sheet's quantize is that row: the quantize commands reach it while the list is shown.
    EXPECT_EQ(Sheet().GetQuantize(), 11);
    Command(33359);
    EXPECT_EQ(CTrackListSheet::s_quantize.GetRow(), CTrackListSheet::kMeasureRow);
}

TEST_F(TrackListToolTest, TheMiddleButtonScrollsByHandAndCtrlInTheCellsNeedsATrackSelectionToAdd) {
    Sheet().ScrollToTick(4 * kMeasure, false);
    Sheet().DrawRoll();
    const int position = Sheet().GetHScrollWnd()->GetPos();
    const CPoint from = CellPoint(5 * kMeasure, 2);
    SimulateMouse(&Sheet(), WM_MBUTTONDOWN, from);
    SimulateMouse(&Sheet(), WM_MOUSEMOVE, CPoint(from.x - 24, from.y));
    SimulateMouse(&Sheet(), WM_MOUSEMOVE, CPoint(from.x - 48, from.y));
    SimulateMouse(&Sheet(), WM_MBUTTONUP, CPoint(from.x - 48, from.y));
    // 48 pixels at 12 per beat are four beats of 24 units.
    EXPECT_EQ(Sheet().GetHScrollWnd()->GetPos(), position + 96);
    Sheet().ScrollToTick(0, false);
    Sheet().DrawRoll();

    // With an all-track selection a Ctrl drag in the cells starts a new selection.
    Drag(HeaderPoint(kMeasure + 100), HeaderPoint(2 * kMeasure + 200));
    ASSERT_EQ(View().GetSelection()->GetKind(), kSelectionAllTrack);
    Drag(CellPoint(100, 1), CellPoint(kMeasure + 100, 1), MK_CONTROL);
    ASSERT_EQ(View().GetSelection()->GetKind(), kSelectionTrack);
    // Now Ctrl adds a second rectangle to it.
    Drag(CellPoint(4 * kMeasure + 100, 3), CellPoint(5 * kMeasure + 100, 3), MK_CONTROL);
    EXPECT_EQ(static_cast<CSelectionTrack*>(View().GetSelection())->GetRects().GetCount(), 2);
}

TEST_F(TrackListToolTest, MovingBarsOfARepeatingPartMergesTheNotesThatLandOnTheirTwinsAndSaysSo) {
    // A kick on every bar of track 1, as drums repeat.
    CTrack* drums = Song()->GetTrack(1);
    for (int bar = 0; bar < 8; ++bar)
        drums->InsertEventKeepEnd(bar * kMeasure, std::make_unique<CEventNote>(36, 100, 120));
    Sheet().DrawRoll();
    // Bars 2 and 3 of track 1, moved two bars right.
    Drag(CellPoint(kMeasure + 100, 1), CellPoint(2 * kMeasure + 100, 1));
    ASSERT_EQ(View().GetSelection()->GetKind(), kSelectionTrack);
    const int undo = UndoCount();
    m_messages->Clear();
    const int lines = View().GetOutputWnd()->GetLineCount();
    Drag(CellPoint(kMeasure + 300, 1), CellPoint(3 * kMeasure + 300, 1));
    EXPECT_EQ(UndoCount(), undo + 1);
    EXPECT_EQ(NoteTicks(Song(), 1),
              (std::vector<int>{0, 0, 3 * kMeasure, 4 * kMeasure, 5 * kMeasure, 6 * kMeasure, 7 * kMeasure}));
    // The output pane names the first note that took a moved one's place; its line jumps there.
    COutputWnd* output = View().GetOutputWnd();
    ASSERT_GT(output->GetLineCount(), lines);
    const CString line = output->GetLineText(output->GetLineCount() - 1);
    EXPECT_NE(line.Find("2 個のノートをそのノートにまとめました"), -1) << Cp932ToUtf8(line);
    EXPECT_TRUE(m_messages->m_boxes.empty());
    Undo();
    EXPECT_EQ(NoteCount(1), 9);
}
