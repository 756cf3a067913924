// What every piano-roll tool does outside the note area: the ruler, the keyboard strip, the
// note-mute column, the keyboard-width grip and the corner, and the scrub. Driven through the pen,
// the tool the sheet installs.

#include <gtest/gtest.h>

#include "editing/SelectionKey.h"
#include "editing/SelectionTrack.h"
#include "platform/gui/Cursor.h"
#include "tests/panes/pianoroll/PianoRollToolTestSupport.h"

namespace {

// The roll's answers to the selections' hit tests, as the program's panes will give them.
class CRollSelectionPanes : public ISelectionPanes {
public:
    CPoint GetCursorClientPos(BYTE) override {
        CPoint point;
        GetCursorPos(&point);
        g_pPianoRollWnd->ScreenToClient(&point);
        return point;
    }
    int HitTestPianoRoll(const CPoint& point) override {
        const int area = g_pPianoRollWnd->HitTestPianoRoll(point);
        return area == kPianoRollAreaKeyboard || area == kPianoRollAreaRuler || area == kPianoRollAreaRoll
                   ? area
                   : kAreaNone;
    }
    int PianoRollXToTick(int x) override { return g_pPianoRollWnd->XToTick(x); }
    int PianoRollYToKey(int y, bool clamp) override { return g_pPianoRollWnd->YToKey(y, clamp); }
};

class PianoRollToolBaseTest : public PianoRollToolTest {
protected:
    void SetUp() override {
        PianoRollToolTest::SetUp();
        SetSelectionPanes(&m_panes);
    }
    void TearDown() override {
        SetSelectionPanes(nullptr);
        PianoRollToolTest::TearDown();
    }
    CSelection* Selection() { return View().GetSelection(); }
    void TickRange(int* from, int* to) { Selection()->GetTickRange(from, to); }
    std::vector<int> SelectedKeys() {
        BYTE mask[128] = {};
        std::vector<int> keys;
        if (Selection()->GetKind() == kSelectionKey && Selection()->GetKeyMask(mask))
            for (int key = 0; key < 128; ++key)
                if (mask[key])
                    keys.push_back(key);
        return keys;
    }
    CPoint OnMuteColumn(int key) { return CPoint(3, Roll().KeyToRollY(key) + 2); }

    CRollSelectionPanes m_panes;
};

} // namespace

// --- Ruler --------------------------------------------------------------------------------------

TEST_F(PianoRollToolBaseTest, ARulerClickMovesThePlayPositionToTheSnappedTickWhileStopped) {
    Click(OnRuler(970));
    EXPECT_EQ(View().GetPlayPosition(), 960);
    EXPECT_FALSE(Selection()->HasSelection());
}

TEST_F(PianoRollToolBaseTest, ARulerDragSelectsTheSameRangeInEitherDirection) {
    for (const auto& [from, to] : {std::pair(480, 1440), std::pair(1440, 480)}) {
        Press(OnRuler(from));
        Move(OnRuler(to));
        EXPECT_EQ(StatusText(), CString("選択 (") + CCindelTool::FormatPosition(480) + ") → (" +
                                    CCindelTool::FormatPosition(1440) + ")");
        Release(OnRuler(to));
        ASSERT_EQ(Selection()->GetKind(), kSelectionTrack);
        int first = 0;
        int last = 0;
        TickRange(&first, &last);
        EXPECT_EQ(first, 480);
        EXPECT_EQ(last, 1440);
    }
    // Within the drag threshold (and off the selection) nothing is selected and the old selection
    // is gone.
    Drag(OnRuler(1920), OnRuler(1920, 4));
    EXPECT_FALSE(Selection()->HasSelection());
}

TEST_F(PianoRollToolBaseTest, ASecondButtonCancelsARulerDrag) {
    Press(OnRuler(480));
    Move(OnRuler(1440));
    SimulateMouse(&Roll(), WM_RBUTTONDOWN, OnRuler(1440));
    SimulateMouse(&Roll(), WM_RBUTTONUP, OnRuler(1440));
    Release(OnRuler(1440));
    EXPECT_FALSE(Selection()->HasSelection());
    EXPECT_FALSE(Roll().GetTool()->IsDragging(kButtonAny));
}

TEST_F(PianoRollToolBaseTest, MovingTheSelectedRangeStopsWhenItReachesTickZeroAndUndoes) {
    AddNote(480, 60, 240);
    Drag(OnRuler(480), OnRuler(960));
    ASSERT_EQ(Selection()->GetKind(), kSelectionTrack);
    // A press inside the range drags it; far to the left it stops at tick 0.
    Press(OnRuler(600));
    Move(OnRuler(0, -40));
    Release(OnRuler(0, -40));
    EXPECT_EQ(Notes(), (std::vector<SNote>{{0, 60, 240, 100}}));
    EXPECT_TRUE(Undo());
    EXPECT_EQ(Notes(), (std::vector<SNote>{{480, 60, 240, 100}}));
}

TEST_F(PianoRollToolBaseTest, DraggingTheStartMarkerPastTheEndNormalisesTheLoopRange) {
    View().GetData()->SetLoopRange(CRange(960, 1920));
    Redraw();
    int offset = -1;
    EXPECT_EQ(Pen()->HitLoopMarker(OnRuler(960, 2), &offset), 0);
    EXPECT_EQ(offset, 2);
    EXPECT_EQ(Pen()->HitLoopMarker(OnRuler(1920, -2), &offset), 1);

    Press(OnRuler(960, 2));
    Move(OnRuler(2400, 2));
    EXPECT_EQ(View().GetData()->GetLoopRange(), CRange(1920, 2400));
    Release(OnRuler(2400, 2));

    // A second button puts the range back as the drag found it.
    Press(OnRuler(1920, 2));
    Move(OnRuler(480, 2));
    EXPECT_EQ(View().GetData()->GetLoopRange(), CRange(480, 2400));
    SimulateMouse(&Roll(), WM_RBUTTONDOWN, OnRuler(480, 2));
    EXPECT_EQ(View().GetData()->GetLoopRange(), CRange(1920, 2400));
}

TEST_F(PianoRollToolBaseTest, NarrowLoopRangesGiveTheOverlapToTheStartMarker) {
    View().GetData()->SetLoopRange(CRange(960, 1060)); // 10 pixels wide
    int offset = 0;
    EXPECT_EQ(Pen()->HitLoopMarker(OnRuler(960, 5), &offset), 0);
    View().GetData()->SetLoopRange(CRange(960, 960));
    EXPECT_EQ(Pen()->HitLoopMarker(OnRuler(960, 1), &offset), -1);
}

// --- Keyboard -----------------------------------------------------------------------------------

TEST_F(PianoRollToolBaseTest, AKeyboardPressSelectsItsKeyAtOnceAndADragSelectsARange) {
    Click(OnKeyboard(60));
    EXPECT_EQ(SelectedKeys(), (std::vector<int>{60}));
    Drag(OnKeyboard(62), OnKeyboard(64));
    EXPECT_EQ(SelectedKeys(), (std::vector<int>{62, 63, 64}));
    EXPECT_EQ(StatusText(),
              CString("選択 (") + FormatNoteName(62, -1) + ") → (" + FormatNoteName(64, -1) + ")");
}

TEST_F(PianoRollToolBaseTest, CtrlOnTheKeyboardAddsAndRemovesKeysOfTheSelection) {
    CEventNote* inside = AddNote(0, 64, 240);
    CEventNote* removed = AddNote(480, 61, 240);
    Drag(OnKeyboard(60), OnKeyboard(62));
    ASSERT_EQ(SelectedKeys(), (std::vector<int>{60, 61, 62}));
    EXPECT_TRUE(removed->IsSelected());

    SetKeyStateDown(VK_CONTROL, true);
    Drag(OnKeyboard(64), OnKeyboard(65), MK_CONTROL);
    EXPECT_EQ(SelectedKeys(), (std::vector<int>{60, 61, 62, 64, 65}));
    EXPECT_TRUE(inside->IsSelected());
    Click(OnKeyboard(61), MK_CONTROL);
    SetKeyStateDown(VK_CONTROL, false);
    EXPECT_EQ(SelectedKeys(), (std::vector<int>{60, 62, 64, 65}));
    EXPECT_FALSE(removed->IsSelected());
    EXPECT_TRUE(inside->IsSelected());
}

TEST_F(PianoRollToolBaseTest, ARightPressOnTheKeyboardSoundsTheKeyUntilReleased) {
    Device().Clear();
    SimulateMouse(&Roll(), WM_RBUTTONDOWN, OnKeyboard(60));
    SimulateMouse(&Roll(), WM_MOUSEMOVE, OnKeyboard(62));
    SimulateMouse(&Roll(), WM_RBUTTONUP, OnKeyboard(62));
    EXPECT_EQ(Sent(), (std::vector<std::string>{"90 3C 64", "80 3C 00", "90 3E 64", "80 3E 00"}));
    EXPECT_FALSE(Selection()->HasSelection());
}

TEST_F(PianoRollToolBaseTest, PaintingTheNoteMuteFillsEveryKeyOnTheWay) {
    Track()->SetRhythm(true);
    Redraw();
    Press(OnMuteColumn(60));
    Move(OnMuteColumn(50));
    Release(OnMuteColumn(50));
    for (int key = 45; key <= 65; ++key)
        EXPECT_EQ(Track()->IsKeyMuted(key), key >= 50 && key <= 60) << key;
}

TEST_F(PianoRollToolBaseTest, ARightClickInTheNoteMuteColumnSolosAndASecondOneClears) {
    Track()->SetRhythm(true);
    Redraw();
    const CPoint point = OnMuteColumn(50);
    SimulateMouse(&Roll(), WM_RBUTTONDOWN, point);
    SimulateMouse(&Roll(), WM_RBUTTONUP, point);
    EXPECT_FALSE(Track()->IsKeyMuted(50));
    EXPECT_TRUE(Track()->IsKeyMuted(49));
    EXPECT_TRUE(Track()->IsKeyMuted(127));
    SimulateMouse(&Roll(), WM_RBUTTONDOWN, point);
    SimulateMouse(&Roll(), WM_RBUTTONUP, point);
    for (int key = 0; key < 128; ++key)
        EXPECT_FALSE(Track()->IsKeyMuted(key)) << key;
}

TEST_F(PianoRollToolBaseTest, TheWidthGripClampsItsDragAndADoubleClickRestoresTheWidth) {
    Roll().SetKeyboardWidth(60, TRUE);
    const CPoint grip(57, 5);
    Drag(grip, CPoint(grip.x - 200, 5));
    EXPECT_EQ(Roll().GetKeyboardWidth(), 5);
    Drag(CPoint(2, 5), CPoint(600, 5));
    EXPECT_EQ(Roll().GetKeyboardWidth(), 100);
    Roll().SetKeyboardWidth(60, TRUE);
    SimulateMouse(&Roll(), WM_LBUTTONDBLCLK, grip);
    EXPECT_EQ(Roll().GetKeyboardWidth(), 100);
}

// --- Corner, status, scrub ----------------------------------------------------------------------

TEST_F(PianoRollToolBaseTest, TheCornerSelectsTheWholeTrackAndEmptiesTheStatusPanes) {
    AddNote(960, 60, 240);
    Move(At(480, 60));
    EXPECT_FALSE(m_frame->GetPaneText(CMainFrame::kPanePosition).IsEmpty());
    EXPECT_EQ(m_frame->GetPaneText(CMainFrame::kPaneValue), " " + FormatNoteName(60, 480));
    Move(CPoint(20, 5));
    EXPECT_TRUE(m_frame->GetPaneText(CMainFrame::kPanePosition).IsEmpty());
    EXPECT_TRUE(m_frame->GetPaneText(CMainFrame::kPaneValue).IsEmpty());

    Click(CPoint(20, 5));
    ASSERT_EQ(Selection()->GetKind(), kSelectionTrack);
    int from = -1;
    int to = -1;
    TickRange(&from, &to);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, Track()->GetLastTick() + 1);
}

TEST_F(PianoRollToolBaseTest, ScrubbingAcrossANoteBoundaryOfTheSameKeyRetriggersIt) {
    AddNote(0, 60, 480, 80);
    AddNote(480, 60, 480, 90);
    Device().Clear();
    // The ruler's right press scrubs.
    SimulateMouse(&Roll(), WM_RBUTTONDOWN, OnRuler(240));
    SimulateMouse(&Roll(), WM_MOUSEMOVE, OnRuler(720));
    SimulateMouse(&Roll(), WM_MOUSEMOVE, OnRuler(1200));
    SimulateMouse(&Roll(), WM_MOUSEMOVE, OnRuler(720));
    SimulateMouse(&Roll(), WM_RBUTTONUP, OnRuler(720));
    EXPECT_EQ(Sent(), (std::vector<std::string>{"90 3C 50", "80 3C 00", "90 3C 5A", "80 3C 00", "90 3C 5A",
                                                "80 3C 00"}));
    EXPECT_EQ(History().GetUndoCount(), 0);
}
