#include "panes/curves/CurveInputDlg.h"
#include "instruments/Module.h"
#include "platform/gui/ListBox.h"
#include "resources/CurveDialogIds.h"
#include "resources/EditDialogIds.h"
#include "tests/foundation/TestClipboard.h"
#include "tests/panes/curves/CurveTestSupport.h"

namespace {

class CSongClipboard : public CTestClipboard {
public:
    std::unique_ptr<CCindelData> LoadSong(UINT format) {
        auto song = std::make_unique<CCindelData>();
        return LoadContainer(format, song.get()) ? std::move(song) : nullptr;
    }
};

class CurveInputDlgTest : public CurveDialogTest {
protected:
    void SetUp() override {
        CurveDialogTest::SetUp();
        Pane().SetCCMacroID(7);
        Redraw();
    }
    static void ChooseShape(CDialog& dialog, WORD id) {
        auto* list = static_cast<CListBox*>(dialog.GetDlgItem(IDC_CURVE_INPUT_SHAPES));
        for (int i = 0; i < list->GetCount(); ++i)
            if (list->GetItemData(i) == id)
                list->SetCurSel(i);
        Notify(dialog, IDC_CURVE_INPUT_SHAPES, LBN_SELCHANGE);
    }
    static CCurveInputDlg& Input(CDialog& dialog) { return dynamic_cast<CCurveInputDlg&>(dialog); }
};

} // namespace

TEST_F(CurveInputDlgTest, OpensOnlyOverAnEventGraphSelectionShownInAPane) {
    EXPECT_FALSE(CommandState(kCommandCurveInput).enabled);
    SelectGraph(0, 960);
    EXPECT_TRUE(CommandState(kCommandCurveInput).enabled);
    // A selection of a content no pane shows.
    View().SetSelection(new CSelectionEventGraph(1, 0, 0, 960, 127, 11));
    EXPECT_FALSE(CommandState(kCommandCurveInput).enabled);
}

TEST_F(CurveInputDlgTest, StartsWithTheValueInForceTheSongIntervalAndTheStoredFormula) {
    AddController(0, 7, 90);
    AddController(600, 7, 30);
    SelectGraph(480, 960);
    RunCommand(kCommandCurveInput, [&](CDialog& dialog) {
        EXPECT_EQ(Text(dialog, IDC_CURVE_INPUT_START), "90");
        EXPECT_EQ(Text(dialog, IDC_CURVE_INPUT_END), "90");
        EXPECT_EQ(Text(dialog, IDC_CURVE_INPUT_STEP), "48");
        EXPECT_EQ(Text(dialog, IDC_CURVE_FORMULA), "y1 + xf * (y2 - y1)");
        EXPECT_TRUE(Enabled(dialog, IDC_CURVE_INPUT_CLIPBOARD));
        // Volume is no pitch bend: its keys and range are hidden.
        EXPECT_FALSE(Visible(dialog, IDC_CURVE_INPUT_START_KEY));
        EXPECT_FALSE(Visible(dialog, IDC_CURVE_INPUT_BEND_RANGE));
        return IDCANCEL;
    });
    EXPECT_EQ(History().GetUndoCount(), 0);
}

TEST_F(CurveInputDlgTest, TheSShapeRunsThroughTheMiddleAsOneUndoStep) {
    SelectGraph(0, 960);
    RunCommand(kCommandCurveInput, [&](CDialog& dialog) {
        dialog.SetDlgItemText(IDC_CURVE_INPUT_START, "20");
        dialog.SetDlgItemText(IDC_CURVE_INPUT_END, "100");
        dialog.SetDlgItemText(IDC_CURVE_INPUT_STEP, "480");
        ChooseShape(dialog, kCurveIdSShape);
        CString formula;
        CCurveFormulaManager::GetInstance().GetCurve(kCurveIdSShape, nullptr, &formula);
        EXPECT_EQ(Text(dialog, IDC_CURVE_FORMULA), formula);
        // The preview steps up to the middle value in the middle of the plot.
        const CCurveInputGraphWnd& graph = Input(dialog).GetGraph();
        const int middle = 71 + (graph.GetSurface().GetWidth() - 16 - 71) / 2;
        EXPECT_EQ(*graph.GetSurface().PixelAt(middle, graph.ValueToY(60)), CCurveInputGraphWnd::kCurve);
        SaveWindowSnapshot(&dialog, "CurveInputDialog");
        return IDOK;
    });
    // At xf 0.5 the S-shape gives (y1 + y2) / 2.
    EXPECT_EQ(Controllers(7), (std::vector<std::pair<int, int>>{{0, 20}, {480, 60}, {960, 100}}));
    EXPECT_EQ(History().GetUndoCount(), 1);
    EXPECT_TRUE(Pane().GetScratchTrack()->GetEventCount() == 0);
    EXPECT_EQ(Stored("Dialog\\CurveInput.ini", "Default", "Formula"),
              "y1 + (6 * (xf ^ 5) - 15 * (xf ^ 4) - 10 * (xf ^ 3)) * (y2 - y1)");
    ASSERT_TRUE(History().Undo(nullptr));
    EXPECT_TRUE(Controllers(7).empty());
}

TEST_F(CurveInputDlgTest, AnAuditionBeforeOkLeavesOneUndoableCommandAndCancelNone) {
    SelectGraph(0, 960);
    for (int button : {IDOK, IDCANCEL}) {
        RunCommand(kCommandCurveInput, [&](CDialog& dialog) {
            dialog.SetDlgItemText(IDC_CURVE_INPUT_START, "0");
            dialog.SetDlgItemText(IDC_CURVE_INPUT_END, "96");
            dialog.SetDlgItemText(IDC_CURVE_INPUT_STEP, "480");
            Click(dialog, IDC_PREVIEW_AUDITION);
            EXPECT_EQ(Controllers(7).size(), 3u);
            Click(dialog, IDC_PREVIEW_AUDITION);
            return button;
        });
        if (button == IDOK) {
            EXPECT_EQ(Controllers(7), (std::vector<std::pair<int, int>>{{0, 0}, {480, 48}, {960, 96}}));
            EXPECT_EQ(History().GetUndoCount(), 1);
            ASSERT_TRUE(History().Undo(nullptr));
        } else {
            EXPECT_TRUE(Controllers(7).empty());
        }
    }
}

TEST_F(CurveInputDlgTest, AStepLongerThanTheSelectionGivesOnlyItsTwoEnds) {
    SelectGraph(0, 480);
    RunCommand(kCommandCurveInput, [&](CDialog& dialog) {
        dialog.SetDlgItemText(IDC_CURVE_INPUT_START, "10");
        dialog.SetDlgItemText(IDC_CURVE_INPUT_END, "20");
        dialog.SetDlgItemText(IDC_CURVE_INPUT_STEP, "9999");
        // The preview shows the start value and the closing step at the end.
        Input(dialog).RedrawPreview();
        const CCurveInputGraphWnd& graph = Input(dialog).GetGraph();
        const int w = graph.GetSurface().GetWidth();
        EXPECT_EQ(*graph.GetSurface().PixelAt(100, graph.ValueToY(10) - 1), CCurveInputGraphWnd::kCurve);
        EXPECT_EQ(*graph.GetSurface().PixelAt(w - 16, graph.ValueToY(20)), CCurveInputGraphWnd::kCurve);
        return IDOK;
    });
    EXPECT_EQ(Controllers(7), (std::vector<std::pair<int, int>>{{0, 10}, {480, 20}}));
}

TEST_F(CurveInputDlgTest, AFormulaThatDoesNotParseChangesNothing) {
    SelectGraph(0, 960);
    RunCommand(kCommandCurveInput, [&](CDialog& dialog) {
        dialog.SetDlgItemText(IDC_CURVE_FORMULA, "y1 + (");
        return IDOK;
    });
    EXPECT_TRUE(Controllers(7).empty());
    EXPECT_EQ(History().GetUndoCount(), 0);
}

TEST_F(CurveInputDlgTest, PitchBendKeysSetTheValuesFromTheBendRange) {
    const int bend = CCindelAccessor::GetCurrentModule()->GetPitchBendMacroId();
    ASSERT_GE(bend, 0);
    Pane().SetCCMacroID(bend);
    Redraw();
    SelectGraph(0, 960);
    RunCommand(kCommandCurveInput, [&](CDialog& dialog) {
        EXPECT_TRUE(Visible(dialog, IDC_CURVE_INPUT_START_KEY));
        EXPECT_EQ(Text(dialog, IDC_CURVE_INPUT_BEND_RANGE), "2");
        dialog.SetDlgItemText(IDC_CURVE_INPUT_START_KEY, "1");
        EXPECT_EQ(Text(dialog, IDC_CURVE_INPUT_START), "4096");
        dialog.SetDlgItemText(IDC_CURVE_INPUT_END_KEY, "-2");
        EXPECT_EQ(Text(dialog, IDC_CURVE_INPUT_END), "-8192");
        // A new range re-ranges both keys and puts them back to 0.
        dialog.SetDlgItemText(IDC_CURVE_INPUT_BEND_RANGE, "12");
        EXPECT_EQ(Text(dialog, IDC_CURVE_INPUT_START_KEY), "0");
        dialog.SetDlgItemText(IDC_CURVE_INPUT_END_KEY, "12");
        EXPECT_EQ(Text(dialog, IDC_CURVE_INPUT_END), "8191");
        return IDCANCEL;
    });
}

TEST_F(CurveInputDlgTest, TheClipboardCheckIsOnlyForControllers) {
    Pane().SetCCMacroID(kEventGraphVelocity);
    Redraw();
    SelectGraph(0, 960);
    RunCommand(kCommandCurveInput, [&](CDialog& dialog) {
        EXPECT_FALSE(Enabled(dialog, IDC_CURVE_INPUT_CLIPBOARD));
        EXPECT_EQ(Text(dialog, IDC_CURVE_INPUT_START), "0");
        return IDCANCEL;
    });
}

TEST_F(CurveInputDlgTest, TheGraphLabelsSetTheValuesAndAnEmptyRangeStaysFinite) {
    SelectGraph(0, 960);
    RunCommand(kCommandCurveInput, [&](CDialog& dialog) {
        CCurveInputGraphWnd& graph = Input(dialog).GetGraph();
        EXPECT_EQ(graph.GetLabelValue(0), 127);
        EXPECT_EQ(graph.GetLabelValue(4), 0);
        // A left click on the top label sets the start value, a right click on the bottom one
        // the end value.
        SimulateMouse(&graph, WM_LBUTTONDOWN, CPoint(20, 8));
        SimulateMouse(&graph, WM_LBUTTONUP, CPoint(20, 8));
        EXPECT_EQ(Text(dialog, IDC_CURVE_INPUT_START), "127");
        const int h = graph.GetSurface().GetHeight();
        SimulateMouse(&graph, WM_RBUTTONDOWN, CPoint(20, h - 9));
        SimulateMouse(&graph, WM_RBUTTONUP, CPoint(20, h - 9));
        EXPECT_EQ(Text(dialog, IDC_CURVE_INPUT_END), "0");
        // A press in the end column takes the value under the pointer; the right button during
        // the drag restores the value of the press.
        const int w = graph.GetSurface().GetWidth();
        SimulateMouse(&graph, WM_LBUTTONDOWN, CPoint(w - 3, graph.ValueToY(64)));
        EXPECT_NEAR(std::atoi(Text(dialog, IDC_CURVE_INPUT_END)), 64, 1);
        SimulateMouse(&graph, WM_RBUTTONDOWN, CPoint(w - 3, graph.ValueToY(64)));
        EXPECT_EQ(Text(dialog, IDC_CURVE_INPUT_END), "0");
        SimulateMouse(&graph, WM_RBUTTONUP, CPoint(w - 3, graph.ValueToY(64)));
        SimulateMouse(&graph, WM_LBUTTONUP, CPoint(w - 3, graph.ValueToY(64)));
        // A controller whose range is empty counts as one unit wide.
        graph.Draw("y1", 5, 5, 0, 960, 48, 5, 5, 480, nullptr);
        EXPECT_EQ(graph.ValueToY(5), h - 10);
        EXPECT_EQ(graph.YToValue(h / 2), 5);
        return IDCANCEL;
    });
}

TEST_F(CurveInputDlgTest, TheClipboardGetsOneControllerPerChangeFromTheSelectionStart) {
    CSongClipboard clipboard;
    SelectGraph(480, 960);
    RunCommand(kCommandCurveInput, [&](CDialog& dialog) {
        dialog.SetDlgItemText(IDC_CURVE_INPUT_START, "0");
        dialog.SetDlgItemText(IDC_CURVE_INPUT_END, "100");
        dialog.SetDlgItemText(IDC_CURVE_INPUT_STEP, "240");
        static_cast<CButton*>(dialog.GetDlgItem(IDC_CURVE_INPUT_CLIPBOARD))->Click();
        return IDOK;
    });
    EXPECT_EQ(Controllers(7), (std::vector<std::pair<int, int>>{{480, 0}, {720, 50}, {960, 100}}));
    EXPECT_EQ(Stored("Dialog\\CurveInput.ini", "Default", "SaveToClipboard"), "1");
    std::unique_ptr<CCindelData> copy = clipboard.LoadSong(View().GetClipboardFormat());
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->GetTrackCount(), 1);
    std::vector<std::pair<int, int>> copied;
    const CTrack* track = copy->GetTrack(0);
    for (int i = 0; i < track->GetEventCount(); ++i) {
        int id = -1;
        int value = 0;
        if (CEventBase::ReadController(*track->GetEvent(i), &id, &value) && id == 7)
            copied.emplace_back(track->GetEvent(i)->GetTick(), value);
    }
    EXPECT_EQ(copied, (std::vector<std::pair<int, int>>{{0, 0}, {240, 50}, {480, 100}}));
    // The copy is one selection long.
    EXPECT_EQ(track->GetEvent(track->GetEventCount() - 1)->GetType(), kEventTypeEndOfTrack);
    EXPECT_EQ(track->GetEvent(track->GetEventCount() - 1)->GetTick(), 480);
}

TEST_F(CurveInputDlgTest, ATempoPaneKeepsFractionalTempiInItsPoints) {
    View().SetCurrentTrack(0, FALSE);
    Redraw();
    ASSERT_TRUE(Pane().IsTempo());
    for (int i = Track(0)->GetEventCount() - 1; i >= 0; --i)
        if (Track(0)->GetEvent(i)->GetType() == kEventTypeTempo && Track(0)->GetEvent(i)->GetTick() > 0)
            Track(0)->RemoveEvent(i);
    View().SetSelection(new CSelectionEventGraph(0, 0, 0, 960, 512, kEventGraphTempo));
    RunCommand(kCommandCurveInput, [&](CDialog& dialog) {
        EXPECT_FALSE(Enabled(dialog, IDC_CURVE_INPUT_CLIPBOARD));
        dialog.SetDlgItemText(IDC_CURVE_INPUT_START, "120");
        dialog.SetDlgItemText(IDC_CURVE_INPUT_END, "121");
        dialog.SetDlgItemText(IDC_CURVE_INPUT_STEP, "480");
        return IDOK;
    });
    std::vector<std::pair<int, float>> tempi;
    for (int i = 0; i < Track(0)->GetEventCount(); ++i)
        if (const auto* tempo = dynamic_cast<const CEventTempo*>(Track(0)->GetEvent(i)))
            tempi.emplace_back(tempo->GetTick(), tempo->GetTempo(true));
    EXPECT_EQ(tempi, (std::vector<std::pair<int, float>>{{0, 120.0f}, {480, 120.5f}, {960, 121.0f}}));
    EXPECT_EQ(History().GetUndoCount(), 1);
}
