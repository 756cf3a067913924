// Every pane and tool at the far end of a song: a note whose gate reaches past the largest tick,
// a mark and an End of Track at it. Sums of a tick and a length must neither wrap (the sanitizer
// build stops at a signed overflow) nor lose what they draw or hit.

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

#include "editing/Quantize.h"
#include "editing/SelectionTrack.h"
#include "panes/eventgraph/EventGraphPanes.h"
#include "panes/eventgraph/EventGraphWnd.h"
#include "panes/eventlist/EventListWnd.h"
#include "panes/framework/CindelTool.h"
#include "panes/pianoroll/PianoRollWnd.h"
#include "panes/tracklist/TrackListSheet.h"
#include "resources/CommandIds.h"
#include "song/EventMisc.h"
#include "song/EventNote.h"
#include "song/EventText.h"
#include "tests/panes/framework/SheetTestSupport.h"

namespace {

constexpr int kLastTick = INT_MAX;
// The note starts a little before the last tick and its gate would end far past it.
constexpr int kNoteTick = kLastTick - 100;
constexpr int kNoteKey = 60;
constexpr int kNoteGate = 960;

class TrackSheetFarEndTest : public CSheetFrameTest {
protected:
    void SetUp() override {
        CSheetFrameTest::SetUp();
        if (HasFatalFailure())
            return;
        PrepareTracks();
        if (HasFatalFailure())
            return;
        CCindelData* song = View().GetData();
        for (int t = 0; t < song->GetTrackCount(); ++t) {
            CTrack* track = song->GetTrack(t);
            CEventBase* end = track->GetEvent(track->GetEventCount() - 1);
            ASSERT_EQ(end->GetType(), kEventTypeEndOfTrack);
            end->SetTick(kLastTick);
        }
        song->GetTrack(0)->InsertEventKeepEnd(kLastTick - 1, std::make_unique<CEventMark>("End"));
        Track()->InsertEventKeepEnd(kNoteTick, std::make_unique<CEventNote>(kNoteKey, 100, kNoteGate));
        song->SetPendingUpdates(kUpdateAll);
        song->RebuildDerivedLists();
        View().OnTracksChanged();
        CTrackTool::s_quantize.SetRow(11);
        g_bTickQuantize = TRUE;
        g_bGateQuantize = TRUE;
        ScrollToFarEnd();
    }
    void TearDown() override {
        g_bTickQuantize = TRUE;
        g_bGateQuantize = TRUE;
        CSheetFrameTest::TearDown();
    }

    void ScrollToFarEnd() {
        Sheet().UpdateHScroll(TRUE);
        Sheet().ScrollToTick(kLastTick - 2000, FALSE);
        Sheet().RedrawPanes(TRUE);
        ProcessEvents(5);
    }

    CPianoRollWnd& Roll() { return *Sheet().GetPianoRoll(); }
    CEventGraphWnd& Graph() { return *CEventGraphPanes::GetInstance()->GetPane(0); }

    // Client points of the roll and of the graph at a tick (held to the visible columns).
    CPoint RollAt(int tick, int key) {
        const CRect& area = Roll().GetRollRect();
        return CPoint(area.left + std::min(Roll().TickToX(tick), area.Width() - 2),
                      area.top + Roll().KeyToRollY(key) + 2);
    }
    CPoint GraphAt(int tick, int value) {
        return CPoint(Graph().GetMarginWidth() + Graph().TickToX(tick), Graph().ValueToY(value));
    }

    // Hover, press, drag to the right and back, and release: what a user does with any tool.
    template <class Window> void Stroke(Window& window, CPoint from, CPoint to, UINT flags) {
        SimulateMouse(&window, WM_MOUSEMOVE, from, flags);
        SimulateMouse(&window, WM_LBUTTONDOWN, from, flags);
        SimulateMouse(&window, WM_MOUSEMOVE, CPoint((from.x + to.x) / 2, (from.y + to.y) / 2), flags);
        SimulateMouse(&window, WM_MOUSEMOVE, to, flags);
        SimulateMouse(&window, WM_LBUTTONUP, to, flags);
        SimulateMouse(&window, WM_MOUSEMOVE, to, flags);
        ProcessEvents(2);
    }
};

} // namespace

TEST_F(TrackSheetFarEndTest, ANoteReachingPastTheLastTickIsDrawnAndHitInEveryPane) {
    // The roll's note and the graph's velocity bar run from the note's start to the last tick.
    const CRect note = Roll().GetNoteRect(kNoteTick, kNoteKey, kNoteGate);
    EXPECT_GT(note.right, note.left);
    EXPECT_EQ(note.right, Roll().TickToX(kLastTick));

    Graph().SetCCMacroID(kEventGraphVelocity);
    Graph().UpdateKindTitle();
    const auto pixels = [&] {
        Graph().RenderGraph();
        const CDibSection* buffer = Graph().GetBackBuffer();
        std::vector<BYTE> all;
        for (int y = 0; y < buffer->GetHeight(); ++y)
            for (int x = 0; x < buffer->GetWidth(); ++x)
                all.push_back(*buffer->PixelAt(x, y));
        return all;
    };
    const std::vector<BYTE> withNote = pixels();
    Track()->RemoveEvent(Track()->GetEventCount() - 2);
    EXPECT_NE(withNote, pixels()) << "the velocity bar is drawn";

    // The grid cell around the last tick ends at it, after its start.
    const CRect cell = CTrackTool::s_quantize.GetCellRect(View().GetData(), kLastTick - 1, 0, 1);
    EXPECT_GT(cell.right, cell.left);
}

TEST_F(TrackSheetFarEndTest, EveryToolOfEveryPaneWorksAtTheLastTick) {
    const struct {
        BOOL snap;
        UINT flags;
    } modes[] = {{TRUE, 0}, {FALSE, 0}, {TRUE, MK_SHIFT}, {TRUE, MK_CONTROL}};
    for (const int tool : {kToolIdPen, kToolIdSelect, kToolIdEraser}) {
        for (const auto& mode : modes) {
            SCOPED_TRACE(testing::Message()
                         << "tool " << tool << " snap " << mode.snap << " flags " << mode.flags);
            g_bTickQuantize = mode.snap;
            g_bGateQuantize = mode.snap;
            Sheet().SetTool(tool);
            ScrollToFarEnd();
            // The roll: on the note, past its end, and from the last tick backwards.
            Stroke(Roll(), RollAt(kNoteTick + 10, kNoteKey), RollAt(kLastTick, kNoteKey - 2), mode.flags);
            Stroke(Roll(), RollAt(kLastTick, kNoteKey + 3), RollAt(kNoteTick - 600, kNoteKey), mode.flags);
            // The right edge of the roll lies past the last tick.
            const CPoint rightEdge(Roll().GetRollRect().right - 2, RollAt(kNoteTick, kNoteKey).y);
            Stroke(Roll(), rightEdge, RollAt(kNoteTick - 300, kNoteKey + 1), mode.flags);
            Stroke(Roll(), RollAt(kNoteTick - 300, kNoteKey - 1), rightEdge, mode.flags);
            Roll().DrawRoll();
            // The velocity graph and a controller graph.
            for (const int macro : {kEventGraphVelocity, 7}) {
                Graph().SetCCMacroID(macro);
                Graph().RenderGraph();
                Stroke(Graph(), GraphAt(kNoteTick, 100), GraphAt(kLastTick, 20), mode.flags);
                Stroke(Graph(), GraphAt(kLastTick, 64), GraphAt(kNoteTick - 600, 90), mode.flags);
                const CPoint graphEdge(Graph().GetMarginWidth() + Graph().GetBackBuffer()->GetWidth() - 2,
                                       Graph().ValueToY(30));
                Stroke(Graph(), graphEdge, GraphAt(kNoteTick - 300, 70), mode.flags);
            }
            History().Undo(nullptr);
        }
    }

    // The event list at its last rows.
    if (CEventListWnd* list = Sheet().GetEventList(); list && list->GetSafeHwnd()) {
        list->Refresh(TRUE);
        SimulateMouse(list, WM_LBUTTONDOWN, CPoint(40, 30), 0);
        SimulateMouse(list, WM_LBUTTONUP, CPoint(40, 30), 0);
        ProcessEvents(2);
    }

    // The track list and its tool, scrolled to the last tick.
    m_frame->ShowWindow(SW_SHOW);
    if (!View().IsTrackListShown())
        m_frame->OnCmdMsg(ID_VIEW_TRACK_LIST, CN_COMMAND, nullptr, nullptr);
    ProcessEvents(10);
    ASSERT_TRUE(View().IsTrackListShown());
    CTrackListSheet& list = *CTrackListSheet::GetInstance();
    for (const bool snap : {true, false}) {
        CTrackListSheet::s_tickQuantize = snap;
        list.ScrollToTick(kLastTick - 4000, true);
        ProcessEvents(5);
        const int y = list.TrackToY(1) + 5;
        const int left = CTrackListSheet::kLabelWidth;
        const CPoint end(left + list.TickToX(kLastTick) + 40, y);
        const CPoint before(left + list.TickToX(kNoteTick - 1000) + 2, y);
        Stroke(list, before, end, 0);
        Stroke(list, end, before, MK_SHIFT);
    }
    CTrackListSheet::s_tickQuantize = true;
}
