#include <gtest/gtest.h>

#include <functional>

#include "editing/SelectionRoll.h"
#include "editing/SelectionTrack.h"
#include "panes/framework/MouseTool.h"
#include "panes/pianoroll/PenChord.h"
#include "tests/panes/pianoroll/PianoRollTestSupport.h"

namespace {

class PianoRollOverlayTest : public PianoRollTest {
protected:
    // A drawn roll of 400 x 300 pixels, key 77 on top, with notes, the text of the ruler and
    // some marks, so that inversions run over every kind of pixel.
    void SetUp() override {
        PianoRollTest::SetUp();
        SizeRoll(400, 300);
        m_roll->GetVScrollWnd()->SetScrollInfo(0, 128, 50, 1, 1, 1, FALSE);
        AddNote(0, 70, 480, 30);
        AddNote(480, 72, 960, 127);
        AddNote(960, 60, 240, 80)->SetSelectState(true, nullptr, 2, Track());
        m_roll->DrawRoll();
        m_roll->DrawKeyboard();
    }
    // Runs draw, checks that every changed pixel lies in the rectangle it answered, then runs
    // erase and checks that the surface is as before.
    void ExpectDrawnAndRemoved(const char* name, const std::function<CRect()>& draw,
                               const std::function<CRect()>& erase, bool keyboard = false) {
        const CDibSection_8* surface = keyboard ? m_roll->GetKeyboardSurface() : m_roll->GetRollSurface();
        const std::vector<BYTE> before = keyboard ? KeyboardPixels() : RollPixels();
        const CRect drawn = draw();
        const std::vector<BYTE> marked = keyboard ? KeyboardPixels() : RollPixels();
        const CRect changed = ChangedArea(surface, before, marked);
        EXPECT_FALSE(changed.IsRectEmpty()) << name << " drew nothing";
        CRect inside;
        inside.UnionRect(drawn, changed);
        EXPECT_EQ(inside, drawn) << name << " changed pixels outside the rectangle it answered";
        const CRect erased = erase();
        EXPECT_TRUE(before == (keyboard ? KeyboardPixels() : RollPixels())) << name << " left pixels behind";
        CRect covered;
        covered.UnionRect(erased, changed);
        EXPECT_EQ(covered, erased) << name << " restored pixels outside the rectangle it answered";
    }
    int Key60Top() const { return m_roll->KeyToRollY(60); }
};

TEST_F(PianoRollOverlayTest, EveryMarkDrawnAndRemovedLeavesThePixelsAsTheyWere) {
    m_editing.m_playPosition = 700;
    ExpectDrawnAndRemoved(
        "play cursor", [&] { return m_roll->DrawPlayCursor(FALSE); },
        [&] { return m_roll->ErasePlayCursor(); });
    m_roll->m_nPerfLineBold = 1;
    ExpectDrawnAndRemoved(
        "bold play cursor", [&] { return m_roll->DrawPlayCursor(FALSE); },
        [&] { return m_roll->ErasePlayCursor(); });
    m_editing.m_playPosition = -100000; // the ghost puts back a cursor it found
    ExpectDrawnAndRemoved(
        "scrub line", [&] { return m_roll->DrawScrubLine(100, FALSE); },
        [&] { return m_roll->EraseScrubLine(); });
    ExpectDrawnAndRemoved(
        "selection frame", [&] { return m_roll->DrawSelectionRect(3, CRect(400, 65, 1500, 75)); },
        [&] { return m_roll->EraseSelectionRect(3); });
    ExpectDrawnAndRemoved(
        "selection frames",
        [&] {
            CRect r = m_roll->DrawSelectionRect(0, CRect(0, 60, 500, 70));
            r.UnionRect(r, m_roll->DrawSelectionRect(1, CRect(300, 65, 900, 80)));
            return r;
        },
        [&] { return m_roll->EraseSelectionRect(-1); });
    ExpectDrawnAndRemoved(
        "ruler range", [&] { return m_roll->DrawRulerRange(-2, 0, 1000); },
        [&] { return m_roll->EraseRulerRange(-2); });
    ExpectDrawnAndRemoved(
        "keyboard range", [&] { return m_roll->DrawKeyboardRange(60, 65); },
        [&] { return m_roll->EraseKeyboardRanges(); }, true);
    BYTE mask[128] = {};
    mask[60] = mask[61] = mask[64] = 1;
    ExpectDrawnAndRemoved(
        "key mask", [&] { return m_roll->DrawKeyMask(mask, 2); },
        [&] { return m_roll->EraseKeyboardRanges(); }, true);
    m_roll->m_bShowEvListCursorFrame = true;
    m_editing.m_eventListRow = 2;
    ExpectDrawnAndRemoved(
        "event-list frame", [&] { return m_roll->DrawEventListCursorFrame(FALSE); },
        [&] {
            m_editing.m_eventListRow = -1;
            return m_roll->DrawEventListCursorFrame(FALSE);
        });
    ExpectDrawnAndRemoved(
        "ghost",
        [&] {
            m_roll->DrawGhost(1200, 480, 66, 100, FALSE, FALSE, FALSE);
            return m_roll->GetNoteRect(1200, 66, 480);
        },
        [&] { return m_roll->EraseGhost(FALSE); });
    ExpectDrawnAndRemoved(
        "loop range",
        [&] {
            m_host.m_song->SetLoopRange(CRange(480, 2400));
            return m_roll->DrawLoopRange(FALSE, FALSE);
        },
        [&] {
            m_host.m_song->SetLoopRange(CRange(0, 0));
            return m_roll->DrawLoopRange(FALSE, FALSE);
        });
}

TEST_F(PianoRollOverlayTest, TheMovePreviewRestoresTheNotesItCoveredWhenItMoves) {
    CTrack scratch;
    scratch.InsertEvent(960, std::make_unique<CEventNote>(60, 80, 240));
    const std::vector<BYTE> before = RollPixels();
    m_roll->DrawMovePreview(&scratch, 480, 2, FALSE, 0);
    const int top = m_roll->KeyToRollY(62);
    EXPECT_EQ(RollPixel(144, top), 18);
    EXPECT_EQ(RollPixel(150, top + 1), 19 + 80 * 31 / 127);
    m_roll->DrawMovePreview(&scratch, 0, 0, FALSE, 0);
    m_roll->DrawMovePreview(&scratch, 960, -1, FALSE, 480);
    m_roll->DrawMovePreview(nullptr, 0, 0, FALSE, 0);
    EXPECT_TRUE(before == RollPixels());
}

TEST_F(PianoRollOverlayTest, ThePlayCursorOffTheRollDrawsNothingAndForgetsTheOldColumn) {
    m_editing.m_playPosition = 480;
    EXPECT_EQ(m_roll->DrawPlayCursor(FALSE), CRect(48, 0, 49, 300));
    const std::vector<BYTE> before = RollPixels();
    m_roll->m_leftTick = 1920 * 4;
    EXPECT_EQ(m_roll->DrawPlayCursor(FALSE), CRect(48, 0, 49, 300)); // only the old column, erased
    EXPECT_TRUE(m_roll->ErasePlayCursor().IsRectEmpty());
    m_roll->m_leftTick = 0;
    m_editing.m_playPosition = 4000;
    m_roll->m_nPerfLineBold = 1;
    EXPECT_EQ(m_roll->DrawPlayCursor(FALSE), CRect()) << "x = 400 lies right of the roll";
    m_editing.m_playPosition = 3990;
    EXPECT_EQ(m_roll->DrawPlayCursor(FALSE), CRect(399, 0, 400, 300));
    EXPECT_EQ(RollPixel(399, 5), 2 + 128);
}

TEST_F(PianoRollOverlayTest, AnEmptyRulerRangeOnlyRemovesTheOldOne) {
    const std::vector<BYTE> before = RollPixels();
    m_roll->DrawRulerRange(-2, 0, 480);
    EXPECT_EQ(m_roll->DrawRulerRange(-2, 960, 960), CRect(0, 0, 49, 16));
    EXPECT_TRUE(before == RollPixels());
    EXPECT_TRUE(m_roll->EraseRulerRange(-2).IsRectEmpty());
}

TEST_F(PianoRollOverlayTest, OverlappingSelectedRangesOfTheCurrentTrackShowAsOneBand) {
    auto selection = std::make_unique<CSelectionTrack>(0, 1, 960, 2);
    selection->AddRect(480, 1, 1920, 2);
    selection->AddRect(2400, 2, 2880, 3); // another track
    m_host.m_selection = std::move(selection);
    m_roll->DrawSelectionRulerRanges(0);
    for (int x : {1, 47, 48, 95, 96, 191})
        EXPECT_EQ(RollPixel(x, 5), 2 + 128) << x;
    EXPECT_EQ(RollPixel(192, 5), 7 + 128); // the measure line under the band's last pixel
    EXPECT_EQ(RollPixel(193, 5), 2);
    EXPECT_EQ(RollPixel(245, 5), 2);
    // Shifted by a beat, the band moves and nothing stays inverted behind it.
    m_roll->DrawSelectionRulerRanges(480);
    EXPECT_EQ(RollPixel(47, 5), 2);
    EXPECT_EQ(RollPixel(240, 5), 2 + 128);
    m_roll->EraseRulerRange(-1);
    EXPECT_EQ(RollPixel(240, 5), 2);
}

TEST_F(PianoRollOverlayTest, TheLoopMarkerPaintsOnlyTheRulersBackground) {
    m_host.m_song->SetLoopRange(CRange(480, 1440));
    const std::vector<BYTE> before = RollPixels();
    m_roll->DrawLoopRange(FALSE, TRUE);
    const int left = 48;
    const int right = 145; // TickToX(1440) + 1
    EXPECT_EQ(RollPixel(left, 14), 121);
    EXPECT_EQ(RollPixel(right - 1, 14), 121);
    EXPECT_EQ(RollPixel(left + 5, 0), 121);      // the flag's top row
    EXPECT_EQ(RollPixel(left + 1, 5), 122);      // inside the left flag
    EXPECT_EQ(RollPixel(left + 11 - 5, 5), 121); // its slanted edge
    EXPECT_EQ(RollPixel(right - 2, 5), 122);
    EXPECT_EQ(RollPixel(right - 12 + 5, 5), 121);
    EXPECT_EQ(RollPixel(left + 40, 12), 123); // the band between
    EXPECT_EQ(RollPixel(left + 40, 15), 4);   // the line under the ruler stays
    // Pixels other than the background (the measure line at 96, label text) keep their index.
    for (int y = 0; y < 15; ++y) {
        for (int x = left; x < right; ++x) {
            const size_t offset = static_cast<size_t>(m_roll->GetRollSurface()->PixelAt(x, y) -
                                                      m_roll->GetRollSurface()->GetPixels());
            if (before[offset] != 2) {
                EXPECT_EQ(RollPixel(x, y), before[offset]) << x << "," << y;
            }
        }
    }
    // A marker scrolled partly out of view is cut at the edge and still removed completely.
    m_roll->m_leftTick = 960;
    m_roll->DrawRoll();
    EXPECT_EQ(RollPixel(0, 12), 123);
    EXPECT_EQ(RollPixel(48, 14), 121);
    m_host.m_song->SetLoopRange(CRange(0, 0));
    m_roll->DrawLoopRange(FALSE, FALSE);
    for (int x = 0; x < 60; ++x)
        EXPECT_LT(RollPixel(x, 12) + 0, 121) << x;
}

TEST_F(PianoRollOverlayTest, AGhostOffTheRollSavesNothing) {
    const std::vector<BYTE> before = RollPixels();
    m_roll->m_leftTick = 0;
    m_roll->DrawGhost(-100000, 10, 70, 100, FALSE, FALSE, FALSE);
    EXPECT_TRUE(m_roll->EraseGhost(FALSE).IsRectEmpty());
    EXPECT_TRUE(before == RollPixels());
}

TEST_F(PianoRollOverlayTest, AGhostChordCoversOnlyKeysUpToTheTopRow) {
    CPenChordManager* chords = CPenChordManager::GetInstance();
    chords->GetChord(0)->SetText("0 +4 +7 +12");
    chords->SetCurrentIndex(0);
    const std::vector<BYTE> before = RollPixels();
    m_roll->DrawGhost(1440, 480, 70, 127, FALSE, TRUE, TRUE);
    EXPECT_EQ(RollPixel(144, m_roll->KeyToRollY(70)), 50);
    EXPECT_EQ(RollPixel(144, m_roll->KeyToRollY(74)), 50);
    EXPECT_EQ(RollPixel(144, m_roll->KeyToRollY(77)), 50);
    EXPECT_EQ(RollPixel(150, m_roll->KeyToRollY(77) + 1), 0);
    const CRect erased = m_roll->EraseGhost(FALSE);
    EXPECT_EQ(erased.top, m_roll->KeyToRollY(77));
    EXPECT_TRUE(before == RollPixels());
    chords->SetCurrentIndex(CPenChordManager::kNoChord);
}

// A pen that places notes where the test says.
class CTestPen : public CMouseTool, public CPianoRollPenCursor {
public:
    BOOL IsCursorFrameVisible() const override { return m_visible; }
    void GetPenPointerPosition(const CPoint*, int* key, int* tick) override {
        *key = m_key;
        *tick = m_tick;
    }
    BOOL m_visible = TRUE;
    int m_key = 66;
    int m_tick = 960;
};

TEST_F(PianoRollOverlayTest, PenFramesChangeNothingWhenDrawnAgainAtTheSamePlace) {
    auto tool = std::make_unique<CTestPen>();
    CTestPen* pen = tool.get();
    m_roll->SetTool(std::move(tool));
    Track()->SetDefaultGate(480);
    ShowAndActivate(&m_frame);
    SimulateMouse(m_roll.get(), WM_MOUSEMOVE, CPoint(m_roll->GetKeyboardWidth() + 50, 100));
    ProcessEvents(10);
    const std::vector<BYTE> before = RollPixels();
    const CRect drawn = m_roll->DrawPenCursorFrames(FALSE);
    ASSERT_FALSE(drawn.IsRectEmpty());
    EXPECT_EQ(drawn, m_roll->GetNoteRect(960, 66, 480));
    const std::vector<BYTE> framed = RollPixels();
    EXPECT_TRUE(m_roll->DrawPenCursorFrames(FALSE).IsRectEmpty());
    EXPECT_TRUE(framed == RollPixels());
    pen->m_key = 67;
    m_roll->DrawPenCursorFrames(FALSE);
    pen->m_visible = FALSE;
    m_roll->DrawPenCursorFrames(FALSE);
    EXPECT_TRUE(before == RollPixels());
}

TEST_F(PianoRollOverlayTest, AFullRepaintForgetsTheMarksAndDrawsTheStandingOnesAgain) {
    m_editing.m_playPosition = 480;
    m_host.m_song->SetLoopRange(CRange(960, 1920));
    m_roll->DrawSelectionRect(0, CRect(0, 60, 480, 70));
    m_roll->DrawRulerRange(-2, 0, 960);
    m_roll->DrawGhost(1440, 480, 70, 127, FALSE, FALSE, FALSE);
    m_roll->DrawRoll();
    const std::vector<BYTE> once = RollPixels();
    m_roll->DrawRoll();
    EXPECT_TRUE(once == RollPixels());
    EXPECT_EQ(RollPixel(48, 200), 128 + 8); // the play cursor over a beat line
    EXPECT_TRUE(m_roll->EraseSelectionRect(0).IsRectEmpty());
    EXPECT_TRUE(m_roll->EraseRulerRange(-2).IsRectEmpty());
    EXPECT_TRUE(m_roll->EraseGhost(FALSE).IsRectEmpty());
}

} // namespace
