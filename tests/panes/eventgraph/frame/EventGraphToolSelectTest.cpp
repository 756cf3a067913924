#include "panes/eventgraph/EventGraphTool.h"

#include "editing/SelectionRoll.h"
#include "tests/panes/eventgraph/EventGraphTestSupport.h"

namespace {

class EventGraphToolSelectTest : public EventGraphTest {
protected:
    void SetUp() override {
        EventGraphTest::SetUp();
        Sheet().SetTool(kToolIdSelect);
        ASSERT_NE(dynamic_cast<CEventGraphToolSelect*>(Pane().GetTool()), nullptr);
    }
    CSelectionEventGraph* Selection() { return dynamic_cast<CSelectionEventGraph*>(View().GetSelection()); }
    std::vector<int> SelectedTicks() {
        std::vector<int> ticks;
        for (int i = 0; i < Track()->GetEventCount(); ++i)
            if (Track()->GetEvent(i)->IsSelected())
                ticks.push_back(Track()->GetEvent(i)->GetTick());
        return ticks;
    }
};

TEST_F(EventGraphToolSelectTest, ARubberBandSelectsTheEventsOfThePaneKindInItsTicks) {
    Pane().SetCCMacroID(7);
    AddController(0, 7, 10);
    AddController(480, 7, 20);
    AddController(960, 7, 30);
    AddController(480, 11, 99);
    Redraw();
    Drag({At(400, 60), At(600, 60), At(1000, 60)});
    CSelectionEventGraph* selection = Selection();
    ASSERT_NE(selection, nullptr);
    // Without "YFreeSelect" the band spans the whole value range.
    EXPECT_EQ(selection->GetRects().GetRectAt(0), CRect(400, 0, 1000, 128));
    EXPECT_EQ(SelectedTicks(), (std::vector<int>{480, 960}));
    EXPECT_NE(StatusText().Find("選択 ("), -1);
}

TEST_F(EventGraphToolSelectTest, AClickWithoutDragMovesThePlayPositionAndSelectsNothing) {
    Redraw();
    Drag({At(960, 60), At(962, 61)});
    EXPECT_EQ(View().GetPlayPosition(), 960);
    EXPECT_EQ(Selection(), nullptr);
}

TEST_F(EventGraphToolSelectTest, AMarginClickOnAVelocityPaneSelectsEveryNote) {
    AddNote(0, 60, 100, 10);
    AddNote(48000, 62, 100, 127);
    Redraw();
    Drag({CPoint(10, 40)});
    ASSERT_NE(Selection(), nullptr);
    EXPECT_EQ(SelectedTicks(), (std::vector<int>{0, 48000}));
}

TEST_F(EventGraphToolSelectTest, MovingASelectionStopsWhereItsLeftEdgeReachesTickZeroAsOneStep) {
    Pane().SetCCMacroID(7);
    AddController(480, 7, 10);
    AddController(960, 7, 20);
    Redraw();
    Drag({At(400, 60), At(600, 60), At(1000, 60)});
    ASSERT_NE(Selection(), nullptr);
    const int before = History().GetUndoCount();
    Redraw();
    Drag({At(700, 60), At(500, 60), At(-800, 60), At(-1200, 60)});
    EXPECT_EQ(Controllers(7), (std::vector<std::pair<int, int>>{{80, 10}, {560, 20}}));
    EXPECT_EQ(History().GetUndoCount(), before + 1);
}

TEST_F(EventGraphToolSelectTest, TheEraserDeletesWhatItsBandEncloses) {
    Sheet().SetTool(kToolIdEraser);
    Pane().SetCCMacroID(7);
    AddController(0, 7, 10);
    AddController(480, 7, 20);
    AddController(960, 7, 30);
    Redraw();
    Drag({At(400, 60), At(600, 60), At(700, 60)});
    EXPECT_EQ(Controllers(7), (std::vector<std::pair<int, int>>{{0, 10}, {960, 30}}));
    EXPECT_EQ(History().GetUndoCount(), 1);
}

TEST_F(EventGraphToolSelectTest, WithYFreeSelectTheBandTakesOnlyItsValues) {
    Pane().SetCCMacroID(7);
    Pane().m_yFreeSelect = TRUE;
    AddController(480, 7, 20);
    AddController(600, 7, 100);
    Redraw();
    Drag({At(400, 50), At(500, 10), At(700, 10)});
    EXPECT_EQ(SelectedTicks(), (std::vector<int>{480}));
}

} // namespace
