#include "panes/eventgraph/EventGraphPanes.h"

#include "editing/EditingServices.h"
#include "platform/core/Charset.h"
#include "tests/panes/eventgraph/EventGraphTestSupport.h"

namespace {

using EventGraphPanesTest = EventGraphTest;

TEST_F(EventGraphPanesTest, PaneCommandsShowThePanesAndChooseWhatTheyDraw) {
    EXPECT_TRUE(CommandState(32817).checked);
    EXPECT_FALSE(CommandState(32818).checked);
    Run(32818);
    EXPECT_TRUE(Pane(1).IsPaneVisible());
    EXPECT_FALSE(Sheet().GetPlacement().graph[1].IsRectEmpty());
    struct {
        UINT id;
        int pane;
        int macro;
    } const cases[] = {
        {32989, 0, 1},  {32991, 0, 7},    {32988, 0, 1000}, {32819, 0, kEventGraphVelocity},
        {32980, 1, 11}, {32977, 1, 1000},
    };
    for (const auto& c : cases) {
        Run(c.id);
        EXPECT_EQ(Pane(c.pane).GetCCMacroID(), c.macro) << c.id;
        EXPECT_TRUE(CommandState(c.id).checked) << c.id;
    }
    // On the conductor track the kind commands are off and the pane shows tempo.
    View().SetCurrentTrack(0, FALSE);
    EXPECT_TRUE(Pane().IsTempo());
    EXPECT_FALSE(CommandState(32819).enabled);
    EXPECT_FALSE(CommandState(32989).checked);
}

TEST_F(EventGraphPanesTest, TheFlagCommandsToggleAnchorsVerticalMovesAndRectangles) {
    Run(32973);
    EXPECT_TRUE(Pane().m_anchor);
    EXPECT_TRUE(CommandState(33320).enabled);
    Run(33320);
    EXPECT_TRUE(Pane().m_lockAnchorTick);
    Run(33331);
    EXPECT_TRUE(Pane().m_yFreeSelect);
    Run(32885);
    EXPECT_TRUE(CommandState(32885).checked);
    EXPECT_TRUE(GetEditingHost()->IsEventGraphNotePositionsOnly());
}

TEST_F(EventGraphPanesTest, TheContentComboFollowsThePaneAndSetsIt) {
    CCCMComboBox::SetPanes(CEventGraphPanes::GetInstance());
    CEventGraphPanes::GetInstance()->SetCCMacroID(0, 10);
    EXPECT_EQ(Pane().GetCCMacroID(), 10);
    EXPECT_EQ(CEventGraphPanes::GetInstance()->GetCCMacroID(0), 10);
    EXPECT_STREQ(Pane().GetTitle(), "Panpot");
}

TEST_F(EventGraphPanesTest, ThePenPointsReachTheCommandsThroughTheViewHost) {
    Pen()->AddPenPoint(0, 1.0f);
    const CTrack* points = GetEditingHost()->GetEventGraphPenPoints(0);
    ASSERT_EQ(points, Pane().GetScratchTrack());
    EXPECT_EQ(points->GetEventCount(), 1);
    EXPECT_EQ(GetEditingHost()->GetEventGraphPenPoints(1), Pane(1).GetScratchTrack());
}

} // namespace

TEST_F(EventGraphPanesTest, ThePenKeepsControllersAfterTheTrackListWasShownAndLeft) {
    Pane().SetCCMacroID(7);
    Redraw();
    // Tab to the track list and back, as the user switches the sheets.
    for (bool listShown : {true, false}) {
        Pane().SetFocus();
        SimulateKey(CWnd::GetFocus(), VK_TAB, true);
        SimulateKey(CWnd::GetFocus(), VK_TAB, false);
        ProcessEvents(10);
        ASSERT_EQ(View().IsTrackListShown(), listShown);
    }
    EXPECT_EQ(GetSelectionPanes()->GetEventGraphContent(0), 7);
    Drag({At(0, 20), At(240, 40), At(480, 60)});
    EXPECT_FALSE(Controllers(7).empty());
    ASSERT_EQ(History().GetUndoCount(), 1);
    CString name;
    ASSERT_TRUE(History().Undo(&name));
    EXPECT_TRUE(Controllers(7).empty());
    EXPECT_NE(name.Find("CC"), -1) << Cp932ToUtf8(name); // a controller step, not a velocity change
}
