#include "panes/eventgraph/EventGraphWnd.h"

#include "foundation/IniFile.h"
#include "instruments/ControlChangeMacro.h"
#include "instruments/Module.h"
#include "song/CindelAccessor.h"
#include "tests/panes/eventgraph/EventGraphTestSupport.h"
#include "ui/controls/FlatButton.h"

namespace {

using EventGraphWndTest = EventGraphTest;

TEST_F(EventGraphWndTest, ValuesMapToPixelsAndBackOnTheScaleOfThePane) {
    const int h = Height();
    ASSERT_EQ(h, Pane().GetGraphRect().Height());
    // Velocity: the maximum at y 5, the minimum at H - 6, truncation toward zero between.
    struct {
        int value;
        int y;
    } const cases[] = {{127, 5}, {0, h - 6}, {64, static_cast<int>((h - 6) - (h - 11) * 64.0 / 127)}};
    for (const auto& c : cases) {
        EXPECT_EQ(Pane().ValueToY(c.value), c.y) << c.value;
        EXPECT_NEAR(Pane().YToValue(c.y, FALSE, FALSE), c.value, 1.0f) << c.value;
    }
    // Clamped, velocity never below 1 unless zero is allowed.
    EXPECT_FLOAT_EQ(Pane().YToValue(h + 20, TRUE, FALSE), 1.0f);
    EXPECT_FLOAT_EQ(Pane().YToValue(h + 20, TRUE, TRUE), 0.0f);
    EXPECT_FLOAT_EQ(Pane().YToValue(-20, TRUE, FALSE), 127.0f);
    // Ticks: (tick - L) x P / R, client x adds the margin.
    EXPECT_EQ(Pane().TickToX(480), Sheet().GetPianoRoll()->m_nBeatWidth);
    EXPECT_EQ(Pane().XToTick(Pane().GetMarginWidth() + Pane().TickToX(960)), 960);
}

TEST_F(EventGraphWndTest, TheKindTitleRangeAndQuickValuesFollowTheTrackAndTheMacro) {
    struct {
        int track;
        int macro;
        const char* title;
        float min, max;
        int quick[5];
    } const cases[] = {
        {1, kEventGraphVelocity, "Velocity", 0, 127, {127, 96, 64, 32, 0}},
        {1, 10, "Panpot", -64, 63, {63, 32, 0, -32, -64}},
        {1, 1000, "Pitch Bend", -8192, 8191, {8191, 4096, 0, -4096, -8192}},
        {1, 555, "CC#555", 0, 127, {127, 96, 64, 32, 0}},
        {0, 7, "Tempo", 0, 512, {512, 384, 256, 128, 0}},
    };
    for (const auto& c : cases) {
        View().SetCurrentTrack(c.track, FALSE);
        Pane().SetCCMacroID(c.macro);
        Pane().UpdateKindTitle();
        EXPECT_STREQ(Pane().GetTitle(), c.title);
        float min = 0;
        float max = 0;
        Pane().GetValueRange(&min, &max);
        EXPECT_EQ(min, c.min) << c.title;
        EXPECT_EQ(max, c.max) << c.title;
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(Pane().GetQuickValue(i), c.quick[i]) << c.title << " " << i;
            CString text;
            Pane().GetValueButton(i)->GetWindowText(text);
            EXPECT_EQ(atoi(text), c.quick[i]);
        }
    }
    EXPECT_STREQ(Pane().GetValueButton(0)->GetToolTip() ? CEventGraphWnd::kToolTip : "",
                 "クリックでこの値を挿入");
}

TEST_F(EventGraphWndTest, APointerOnAQuickValueLineOfAWideRangeYieldsThatValue) {
    Pane().SetCCMacroID(1000);
    Redraw();
    for (int i = 0; i < 5; ++i) {
        const int value = Pane().GetQuickValue(i);
        EXPECT_FLOAT_EQ(Pane().YToValue(Pane().ValueToY(value), FALSE, FALSE), static_cast<float>(value))
            << i;
    }
}

TEST_F(EventGraphWndTest, AMacroWithoutRangeCountsOneStepAndAFlatPaneDrawsNothing) {
    CControlChangeMacro* macro = CCindelAccessor::GetCurrentModule()->GetMacro(7);
    ASSERT_NE(macro, nullptr);
    const int max = macro->m_value.m_max;
    macro->m_value.m_max = macro->m_value.m_min;
    Pane().SetCCMacroID(7);
    AddController(0, 7, 100000);
    Redraw();
    float low = 0;
    float high = 0;
    Pane().GetValueRange(&low, &high);
    EXPECT_EQ(high, low + 1);
    const int y = Pane().ValueToY(100000);
    EXPECT_GE(y, -1);
    EXPECT_LE(y, Height());
    macro->m_value.m_max = max;

    // Lower than 12 pixels: the picture stays as it was.
    Sheet().GetLayout().graphHeight[0] = 12;
    Sheet().RecalcLayout(FALSE);
    ASSERT_LT(Height(), 12);
    std::vector<BYTE> before(Pane().GetBackBuffer()->GetPixels(),
                             Pane().GetBackBuffer()->GetPixels() + Pane().GetBackBuffer()->GetImageSize());
    std::fill(before.begin(), before.end(), 77);
    std::copy(before.begin(), before.end(), Pane().GetBackBuffer()->GetPixels());
    Pane().RenderGraph();
    EXPECT_EQ(Pixel(3, 3), 77);
}

TEST_F(EventGraphWndTest, TheGraphDrawsVelocityBarsControllerStepsAndTheTempoCurve) {
    AddNote(480, 60, 240, 100);
    Redraw();
    const int x = Pane().TickToX(480);
    const int y = Pane().ValueToY(100);
    EXPECT_EQ(Pixel(x, y), kGraphCurve);
    EXPECT_EQ(Pixel(x, Height() - 6), kGraphCurve);
    EXPECT_EQ(Pixel(Pane().TickToX(720), y + 2), kGraphFrame); // the line down at the note's end
    EXPECT_NE(Pixel(x, y - 2), kGraphCurve);

    Pane().SetCCMacroID(11);
    AddController(960, 11, 64);
    AddController(1440, 11, 127);
    Redraw();
    // Nothing before the first event; a step at 64 up to 1440, then 127 to the right edge.
    EXPECT_NE(Pixel(Pane().TickToX(480), Pane().ValueToY(64)), kGraphCurve);
    EXPECT_EQ(Pixel(Pane().TickToX(1200), Pane().ValueToY(64)), kGraphCurve);
    EXPECT_EQ(Pixel(Pane().GetBackBuffer()->GetWidth() - 1, Pane().ValueToY(127)), kGraphCurve);

    View().SetCurrentTrack(0, FALSE);
    Track(0)->InsertEventKeepEnd(960, std::make_unique<CEventTempo>(240.0f));
    Redraw();
    EXPECT_TRUE(Pane().IsTempo());
    EXPECT_EQ(Pixel(Pane().TickToX(480), Pane().ValueToY(120)), kGraphCurve);
    EXPECT_EQ(Pixel(Pane().TickToX(1200), Pane().ValueToY(240)), kGraphCurve);
}

TEST_F(EventGraphWndTest, AControllerSetLongBeforeTheLeftEdgeWaitsForItsNextEvent) {
    Pane().SetCCMacroID(1);
    AddController(0, 1, 90);
    AddController(480 * 45, 1, 30);
    Sheet().ScrollToTick(480 * 40, FALSE);
    Redraw();
    EXPECT_NE(Pixel(10, Pane().ValueToY(90)), kGraphCurve);
    EXPECT_EQ(Pixel(Pane().TickToX(480 * 46), Pane().ValueToY(30)), kGraphCurve);
}

TEST_F(EventGraphWndTest, AQuickValueButtonInsertsItsValueAtThePlayPositionAsOneStep) {
    Pane().SetCCMacroID(7);
    Redraw();
    View().SetPlayPosition(960, FALSE, nullptr, TRUE);
    SimulateMouse(Pane().GetValueButton(1), WM_LBUTTONDOWN, CPoint(5, 5));
    SimulateMouse(Pane().GetValueButton(1), WM_LBUTTONUP, CPoint(5, 5));
    ProcessEvents(20);
    EXPECT_EQ(Controllers(7), (std::vector<std::pair<int, int>>{{960, 96}}));
    EXPECT_EQ(History().GetUndoCount(), 1);
    // Again at the same tick: replaced, not doubled.
    SimulateMouse(Pane().GetValueButton(4), WM_LBUTTONDOWN, CPoint(5, 5));
    SimulateMouse(Pane().GetValueButton(4), WM_LBUTTONUP, CPoint(5, 5));
    ProcessEvents(20);
    EXPECT_EQ(Controllers(7), (std::vector<std::pair<int, int>>{{960, 0}}));
}

TEST_F(EventGraphWndTest, ThePlayCursorInvertsItsColumnAndComesOffAgain) {
    View().SetPlayPosition(480, FALSE, nullptr, TRUE);
    Redraw();
    const int x = Pane().TickToX(480);
    const BYTE drawn = Pixel(x, 20);
    EXPECT_GE(drawn, 128);
    Pane().ErasePlayCursor();
    EXPECT_EQ(Pixel(x, 20), drawn - 128);
}

TEST_F(EventGraphWndTest, SelectionFramesInvertAndAnUnknownKeyErasesNothing) {
    Redraw();
    const std::vector<BYTE> before(Pane().GetBackBuffer()->GetPixels(),
                                   Pane().GetBackBuffer()->GetPixels() +
                                       Pane().GetBackBuffer()->GetImageSize());
    EXPECT_TRUE(Pane().EraseSelectionFrame(5).IsRectEmpty());
    const CRect frame = Pane().DrawSelectionFrame(3, CRect(480, 10, 960, 101));
    EXPECT_EQ(frame, CRect(Pane().TickToX(480) - 1, Pane().ValueToY(101) - 2, Pane().TickToX(960) + 2,
                           Pane().ValueToY(10) + 2));
    EXPECT_GE(Pixel(frame.left, frame.top + 5), 128);
    EXPECT_EQ(Pane().EraseSelectionFrame(-1), frame);
    const std::vector<BYTE> after(Pane().GetBackBuffer()->GetPixels(),
                                  Pane().GetBackBuffer()->GetPixels() +
                                      Pane().GetBackBuffer()->GetImageSize());
    EXPECT_EQ(before, after);
}

TEST_F(EventGraphWndTest, TheEarlierOfTwoOverlappingAnchorsWinsAndAnchorsNeedTheirFlag) {
    Pane().SetCCMacroID(1);
    AddController(480, 1, 64);
    AddController(485, 1, 64);
    Redraw();
    const CPoint point = At(485, 64);
    EXPECT_EQ(Pane().HitTestAnchor(point, nullptr), -1);
    Pane().m_anchor = TRUE;
    CPoint centre;
    const int hit = Pane().HitTestAnchor(point, &centre);
    ASSERT_GE(hit, 0);
    EXPECT_EQ(Track()->GetEvent(hit)->GetTick(), 480);
    EXPECT_EQ(centre, At(480, 64));
}

TEST_F(EventGraphWndTest, AGateEndIsGrabbedOnlyWithAHitWidth) {
    AddNote(0, 60, 480, 100);
    Redraw();
    const CPoint nearEnd = At(470, 50);
    EXPECT_EQ(Pane().HitTestNoteGateEnd(nearEnd, nullptr), -1);
    g_eventGraphOptions.noteGateHitWidth = 6;
    EXPECT_GE(Pane().HitTestNoteGateEnd(nearEnd, nullptr), 0);
    EXPECT_EQ(Pane().HitTestNoteGateEnd(At(240, 50), nullptr), -1);
}

} // namespace

TEST_F(EventGraphWndTest, AStoredPaneHeightBeyondAnyScreenGivesTheDefaultHeight) {
    CIniFile ini("LayoutRange.ini", CIniFile::kUserFolder);
    for (const char* stored : {"2147483647", "100000", "-5", "x"}) {
        ini.WriteString("EventGraph1", "Height", stored);
        Pane().ExchangeLayout(&ini, FALSE);
        EXPECT_EQ(Pane().GetPaneHeight(), CEventGraphWnd::kDefaultHeight) << stored;
    }
    ini.WriteString("EventGraph1", "Height", "300");
    Pane().ExchangeLayout(&ini, FALSE);
    EXPECT_EQ(Pane().GetPaneHeight(), 300);
}
