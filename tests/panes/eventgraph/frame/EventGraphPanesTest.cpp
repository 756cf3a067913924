#include "panes/eventgraph/EventGraphPanes.h"

#include <cstdlib>
#include <utility>

#include "editing/EditingServices.h"
#include "platform/core/Charset.h"
#include "resources/CommandIds.h"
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

TEST_F(EventGraphPanesTest, TheQuickValueItemsReadAsTheButtonsAndInsertWhatTheyShow) {
    struct STextState : SCommandState {
        void SetText(LPCTSTR shown) override { text = shown; }
        CString text = "(none)";
    };
    const auto state = [&](UINT id) {
        STextState result;
        result.m_nID = id;
        View().OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &result, nullptr);
        return result;
    };
    const auto caption = [&](int pane, int button) {
        CString text;
        Pane(pane).GetValueButton(button)->GetWindowText(text);
        return text;
    };
    // Velocity has no quick values to insert.
    EXPECT_FALSE(state(33025).enabled);
    Pane().SetCCMacroID(7);
    Pane(1).SetCCMacroID(10);
    // The first item of each submenu takes the last button, the last item the first button.
    for (int i = 0; i < 5; ++i) {
        EXPECT_NE(caption(0, i), "");
        EXPECT_EQ(state(33029 - i).text, caption(0, i)) << i;
        EXPECT_EQ(state(33034 - i).text, caption(1, i)) << i;
        EXPECT_TRUE(state(33029 - i).enabled) << i;
    }
    View().SetPlayPosition(480, FALSE, nullptr, TRUE);
    Run(33027);
    ASSERT_EQ(Controllers(7).size(), 1u);
    EXPECT_EQ(Controllers(7)[0], std::make_pair(480, std::atoi(caption(0, 2))));

    // A tempo keeps the beat length of the tempo in force.
    View().SetCurrentTrack(0, FALSE);
    ASSERT_TRUE(Pane().IsTempo());
    CTrack* conductor = Track(0);
    CEventTempo* inForce = nullptr;
    for (int i = 0; i < conductor->GetEventCount() && !inForce; ++i)
        if (conductor->GetEvent(i)->GetType() == kEventTypeTempo && conductor->GetEvent(i)->GetTick() <= 960)
            inForce = static_cast<CEventTempo*>(conductor->GetEvent(i));
    ASSERT_NE(inForce, nullptr);
    inForce->SetBeatLength(240);
    View().SetPlayPosition(960, FALSE, nullptr, TRUE);
    EXPECT_EQ(state(33029).text, caption(0, 0));
    Run(33029);
    const CEventTempo* inserted = View().GetData()->FindTempoEvent(960);
    ASSERT_NE(inserted, nullptr);
    EXPECT_EQ(inserted->GetTick(), 960);
    EXPECT_FLOAT_EQ(inserted->GetTempo(false), static_cast<float>(std::atoi(caption(0, 0))));
    ASSERT_NE(inserted->GetBeatLength(), nullptr);
    EXPECT_FLOAT_EQ(inserted->GetBeatLength()->GetValue(), 240.0f);

    // With the track list shown the items are off and read "-".
    Run(ID_VIEW_TRACK_LIST);
    ASSERT_TRUE(View().IsTrackListShown());
    EXPECT_EQ(state(33025).text, "-");
    EXPECT_FALSE(state(33025).enabled);
    EXPECT_EQ(state(33034).text, "-");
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
