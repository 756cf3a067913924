#pragma once

// The event-graph panes in a real main frame with its view and track edit sheet (settings in a
// scratch folder, the GM definition on every port): track 1 is current with no notes, pane 0 is
// shown at its default height with a clean palette, the pen is the tool and nothing is quantized
// unless a test says so. Input goes through the toolkit's events, as a user's would.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/CindelApp.h"
#include "app/CindelView.h"
#include "app/MainFrm.h"
#include "editing/CommandManager.h"
#include "foundation/HostServices.h"
#include "midi/EventControlChange.h"
#include "midi/MidiEventKinds.h"
#include "panes/eventgraph/CurveFormula.h"
#include "panes/eventgraph/EventGraphOnionskin.h"
#include "panes/eventgraph/EventGraphPanes.h"
#include "panes/eventgraph/EventGraphTool.h"
#include "panes/eventgraph/EventGraphToolPen.h"
#include "panes/eventgraph/EventGraphWnd.h"
#include "panes/framework/TrackSheet.h"
#include "panes/pianoroll/PianoRollWnd.h"
#include "platform/core/File.h"
#include "platform/core/MessageSink.h"
#include "platform/gui/CmdUI.h"
#include "platform/gui/TestSupport.h"
#include "platform/gui/VirtualKeys.h"
#include "song/CindelData.h"
#include "song/EventMisc.h"
#include "song/EventNote.h"
#include "song/EventTempo.h"
#include "song/Track.h"
#include "tests/panes/framework/SheetTestSupport.h"

class EventGraphTest : public CSheetFrameTest {
protected:
    void SetUp() override {
        CSheetFrameTest::SetUp();
        if (HasFatalFailure())
            return;

        CEventGraphToolPen::s_settings = CEventGraphToolPen::SSettings();
        g_eventGraphOptions = SEventGraphOptions();
        CTrackTool::s_quantize.SetRow(11); // a sixteenth note: 120 ticks at 480
        g_bTickQuantize = FALSE;
        g_bGateQuantize = FALSE;
        CCurveFormulaManager::GetInstance().LoadPresets();

        PrepareTracks();
        if (HasFatalFailure())
            return;
        CTrack* track = Track();
        for (int i = track->GetEventCount() - 1; i >= 0; --i)
            if (track->GetEvent(i)->GetType() != kEventTypeEndOfTrack)
                track->RemoveEvent(i);
        View().SetPlayPosition(0, FALSE, nullptr, TRUE);
        Sheet().SetTool(kToolIdPen);
        Sheet().GetHScrollWnd()->SetPos(0, FALSE);
        ASSERT_TRUE(Pane().IsPaneVisible());
        Pane().m_anchor = FALSE;
        Pane().m_lockAnchorTick = FALSE;
        Pane().m_yFreeSelect = FALSE;
        Pane().SetCCMacroID(kEventGraphVelocity);
        Pane().GetOnionskin()->RemoveAll();
        Pane().UpdatePalette(FALSE);
        Redraw();
        ASSERT_EQ(History().GetUndoCount(), 0);
    }

    CEventGraphWnd& Pane(int index = 0) { return *CEventGraphPanes::GetInstance()->GetPane(index); }
    CEventGraphToolPen* Pen() { return dynamic_cast<CEventGraphToolPen*>(Pane().GetTool()); }
    void Redraw() {
        Pane().UpdateKindTitle();
        Pane().RenderGraph();
    }
    int Height() { return Pane().GetBackBuffer()->GetHeight(); }
    BYTE Pixel(int x, int y) { return *Pane().GetBackBuffer()->PixelAt(x, y); }

    // A client point of pane 0 at tick (plus dx) and value.
    CPoint At(int tick, int value, int dx = 0) {
        return CPoint(Pane().GetMarginWidth() + Pane().TickToX(tick) + dx, Pane().ValueToY(value));
    }
    void Press(CPoint point, UINT flags = 0) { SimulateMouse(&Pane(), WM_LBUTTONDOWN, point, flags); }
    void Move(CPoint point, UINT flags = 0) { SimulateMouse(&Pane(), WM_MOUSEMOVE, point, flags); }
    void Release(CPoint point, UINT flags = 0) { SimulateMouse(&Pane(), WM_LBUTTONUP, point, flags); }
    void Drag(std::initializer_list<CPoint> points) {
        const CPoint* first = points.begin();
        Press(*first);
        for (const CPoint& point : points)
            Move(point);
        Release(*(points.end() - 1));
    }

    CEventNote* AddNote(int tick, int key, int gate, int velocity) {
        auto note = std::make_unique<CEventNote>(key, velocity, gate);
        CEventNote* result = note.get();
        Track()->InsertEventKeepEnd(tick, std::move(note));
        return result;
    }
    void AddController(int tick, int id, int value, int track = 1) {
        Track(track)->InsertEventKeepEnd(tick, std::make_unique<CEventControlChange>(id, 0, value));
    }
    // (tick, value) of the control changes of id on track 1.
    std::vector<std::pair<int, int>> Controllers(int id) {
        std::vector<std::pair<int, int>> out;
        for (int i = 0; i < Track()->GetEventCount(); ++i) {
            int eventId = -1;
            int value = 0;
            const CEventBase* event = Track()->GetEvent(i);
            if (CEventBase::ReadController(*event, &eventId, &value) && eventId == id)
                out.emplace_back(event->GetTick(), value);
        }
        return out;
    }
    std::vector<std::pair<int, float>> PenPoints() {
        std::vector<std::pair<int, float>> out;
        const CTrack* points = Pane().GetScratchTrack();
        for (int i = 0; i < points->GetEventCount(); ++i)
            if (const auto* point = dynamic_cast<const CEventPenDraw*>(points->GetEvent(i)))
                out.emplace_back(point->GetTick(), point->GetValue());
        return out;
    }
    SCommandState CommandState(UINT id) { return ViewCommandState(View(), id); }
    void Run(UINT id) { RunViewCommand(View(), id); }
};
