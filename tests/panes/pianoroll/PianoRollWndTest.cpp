#include <gtest/gtest.h>

#include "foundation/IniFile.h"
#include "song/Measure.h"
#include "tests/panes/pianoroll/PianoRollTestSupport.h"

namespace {

using PianoRollWndTest = PianoRollTest;

TEST_F(PianoRollWndTest, TheConstructorNamesTheOneRollAndTheDestructorForgetsIt) {
    EXPECT_EQ(g_pPianoRollWnd, m_roll.get());
    m_roll.reset();
    EXPECT_EQ(g_pPianoRollWnd, nullptr);
}

TEST_F(PianoRollWndTest, KeysAndRowsConvertWithTruncationTowardsZero) {
    SizeRoll(400, 300);
    m_roll->m_nKeyHeight = 12;
    m_roll->GetVScrollWnd()->SetScrollInfo(0, 128, 0, 1, 1, 1, FALSE);
    struct SCase {
        int y;
        int key;
    } const cases[] = {{16, 127}, {27, 127}, {28, 126}, {10, 127}, {3, 128}, {16 + 128 * 12, -1}};
    for (const SCase& c : cases)
        EXPECT_EQ(m_roll->YToKey(c.y, FALSE), c.key) << "y " << c.y;
    EXPECT_EQ(m_roll->YToKey(3, TRUE), 127);
    EXPECT_EQ(m_roll->YToKey(16 + 200 * 12, TRUE), 0);
    // Every shown key row maps back to its own key at its top and bottom pixel, at any position.
    for (int position : {0, 5, 40}) {
        m_roll->GetVScrollWnd()->SetScrollInfo(0, 128, position, 1, 1, 1, FALSE);
        for (int key = 0; key <= 127 - position; ++key) {
            const int top = m_roll->KeyToRollY(key);
            EXPECT_EQ(m_roll->KeyToY(key) + 16, top);
            EXPECT_EQ(m_roll->YToKey(top, FALSE), key) << "position " << position;
            EXPECT_EQ(m_roll->YToKey(top + 11, FALSE), key) << "position " << position;
        }
    }
}

TEST_F(PianoRollWndTest, PixelsOnTheGridConvertToTicksAndBackFromAnyMeasure) {
    SizeRoll(400, 300);
    // 3/4 from measure 3 on, so that the left edge lies inside a measure of another length.
    CCindelData* song = m_host.m_song.get();
    song->SetMeasure(3, 3, 4);
    song->RecomputeMeasureStarts();
    const int keyboard = m_roll->GetKeyboardWidth();
    for (int beatWidth : {6, 48, 192}) {
        m_roll->m_nBeatWidth = beatWidth;
        const int ticksPerPixel = 480 / beatWidth;
        for (int left : {0, 1920 * 2 + 480, 1920 * 2 + 480 * 3 + 20 * ticksPerPixel}) {
            m_roll->m_leftTick = left;
            for (int x : {0, 1, 37, 399}) {
                const int tick = m_roll->XToTick(keyboard + x);
                EXPECT_EQ(m_roll->TickToX(tick), x) << "beat " << beatWidth << " left " << left;
                EXPECT_EQ(m_roll->XToTick(keyboard + m_roll->TickToX(tick)), tick);
            }
        }
    }
}

TEST_F(PianoRollWndTest, NoteAndSelectionRectanglesFollowTheConversions) {
    SizeRoll(400, 300);
    m_roll->GetVScrollWnd()->SetScrollInfo(0, 128, 50, 1, 1, 1, FALSE);
    EXPECT_EQ(m_roll->GetNoteRect(480, 70, 240), CRect(48, 16 + 7 * 12, 72, 16 + 8 * 12));
    // {from tick, lowest key, to tick, highest key + 1}: keys 70 and 71.
    EXPECT_EQ(m_roll->TickKeyRectToRect(CRect(480, 70, 960, 72)), CRect(48, 16 + 6 * 12, 97, 16 + 8 * 12));
}

TEST_F(PianoRollWndTest, HitTestSeparatesCornerGripRulerKeyboardNoteMuteAndRoll) {
    SizeRoll(400, 300);
    const int k = m_roll->GetKeyboardWidth();
    struct SCase {
        CPoint point;
        bool rhythm;
        BYTE muteWidth;
        PianoRollArea area;
    } const cases[] = {
        {{k - 5, 5}, false, 10, kPianoRollAreaWidthGrip}, {{k - 1, 15}, false, 10, kPianoRollAreaWidthGrip},
        {{k - 6, 5}, false, 10, kPianoRollAreaCorner},    {{k, 5}, false, 10, kPianoRollAreaRuler},
        {{k, 16}, false, 10, kPianoRollAreaRoll},         {{5, 16}, false, 10, kPianoRollAreaKeyboard},
        {{5, 16}, true, 10, kPianoRollAreaNoteMute},      {{10, 16}, true, 10, kPianoRollAreaKeyboard},
        {{0, 16}, true, 0, kPianoRollAreaKeyboard},
    };
    for (const SCase& c : cases) {
        Track()->SetRhythm(c.rhythm);
        m_roll->m_nNoteMuteWidth = c.muteWidth;
        EXPECT_EQ(m_roll->HitTestPianoRoll(c.point), c.area) << c.point.x << "," << c.point.y;
    }
}

TEST_F(PianoRollWndTest, FindNoteAtFindsALongNoteThatStartedFarBeforeTheLeftEdge) {
    SizeRoll(400, 300);
    m_roll->GetVScrollWnd()->SetScrollInfo(0, 128, 50, 1, 1, 1, FALSE);
    g_nPrevBeatCount = 4;
    AddNote(0, 70, 60000);
    AddNote(50000, 71, 480);
    m_roll->m_leftTick = 40000;
    const int k = m_roll->GetKeyboardWidth();
    const int rowOf70 = 16 + 7 * 12 + 3;
    CRect rect;
    EXPECT_EQ(m_roll->FindNoteAt(CPoint(k + 10, rowOf70), &rect, -1), 0);
    EXPECT_EQ(rect.top, 16 + 7 * 12);
    EXPECT_EQ(rect.right, k + m_roll->TickToX(60000));
    EXPECT_EQ(m_roll->FindNoteAt(CPoint(k + 10, rowOf70 - 12), nullptr, -1), -1);
    EXPECT_EQ(m_roll->FindNoteAt(CPoint(k + m_roll->TickToX(50000) + 2, rowOf70 - 12), nullptr, 1), 1);
    // Past the note's end nothing is hit.
    EXPECT_EQ(m_roll->FindNoteAt(CPoint(k + m_roll->TickToX(60000), rowOf70), nullptr, -1), -1);
}

TEST_F(PianoRollWndTest, TheScrollRangeFollowsTheRowsAndTheTracksRememberTheirPosition) {
    m_roll->m_nKeyHeight = 12;
    SizeRoll(300, 1216);
    CScrollWnd* bar = m_roll->GetVScrollWnd();
    EXPECT_EQ(bar->GetMin(), 0);
    EXPECT_EQ(bar->GetMax(), 28);
    EXPECT_EQ(bar->GetPage(), 100);

    m_roll->m_bSaveVScrollPerTrack = true;
    Track(1)->SetPianoRollPosition(10);
    Track(2)->SetPianoRollPosition(20);
    m_roll->UpdateVScroll();
    EXPECT_EQ(bar->GetPos(), 10);
    bar->SetPos(15, FALSE);
    m_roll->OnScroll(bar);
    EXPECT_EQ(Track(1)->GetPianoRollPosition(), 15);
    m_host.m_song->SetCurrentTrackIndex(2);
    m_roll->UpdateVScroll();
    EXPECT_EQ(bar->GetPos(), 20);

    // Without per-track positions the bar keeps its own, but scrolling still records it.
    m_roll->m_bSaveVScrollPerTrack = false;
    m_host.m_song->SetCurrentTrackIndex(1);
    m_roll->UpdateVScroll();
    EXPECT_EQ(bar->GetPos(), 20);
    m_roll->OnScroll(bar);
    EXPECT_EQ(Track(1)->GetPianoRollPosition(), 20);

    SizeRoll(300, 16 + 130 * 12);
    EXPECT_TRUE(bar->IsRangeEmpty());
    EXPECT_EQ(bar->GetPos(), 0);
}

TEST_F(PianoRollWndTest, LayoutValuesFromAFileAreBroughtOntoTheZoomSteps) {
    struct SCase {
        const char* keyHeight;
        const char* beatWidth;
        const char* keyboardWidth;
        int expectedKeyHeight;
        int expectedBeatWidth;
        int expectedKeyboardWidth;
    } const cases[] = {
        {"12", "48", "100", 12, 48, 100}, {"0", "0", "0", 4, 6, 5},
        {"-7", "-100", "3", 4, 6, 5},     {"5", "9", "60", 4, 6, 60},
        {"7", "50", "255", 6, 48, 100},   {"1000000", "99999", "101", 16, 192, 100},
        {"x", "", "", 4, 6, 5},
    };
    CIniFile file(m_folder.File("Layout.ini"), 0);
    for (const SCase& c : cases) {
        file.WriteString("PianoRoll", "CYKey", c.keyHeight);
        file.WriteString("PianoRoll", "CXBeat", c.beatWidth);
        file.WriteString("PianoRoll", "CXPiano", c.keyboardWidth);
        m_roll->ExchangeLayout(file, FALSE);
        EXPECT_EQ(m_roll->m_nKeyHeight, c.expectedKeyHeight) << c.keyHeight;
        EXPECT_EQ(m_roll->m_nBeatWidth, c.expectedBeatWidth) << c.beatWidth;
        EXPECT_EQ(m_roll->m_nKeyboardWidth, c.expectedKeyboardWidth) << c.keyboardWidth;
    }
    // Values read from a damaged file draw and convert without a zero divisor.
    file.WriteString("PianoRoll", "CYKey", "0");
    file.WriteString("PianoRoll", "CXBeat", "0");
    m_roll->ExchangeLayout(file, FALSE);
    SizeRoll(300, 200);
    AddNote(0, 100, 480);
    m_roll->DrawRoll();
    m_roll->DrawKeyboard();
    EXPECT_EQ(m_roll->XToTick(m_roll->GetKeyboardWidth() + 6), 480);

    m_roll->m_nKeyHeight = 16;
    m_roll->m_nBeatWidth = 144;
    m_roll->ExchangeLayout(file, TRUE);
    EXPECT_EQ(file.GetInt("PianoRoll", "CYKey", 0), 16);
    EXPECT_EQ(file.GetInt("PianoRoll", "CXBeat", 0), 144);
}

TEST_F(PianoRollWndTest, SettingsSurviveARestartAndANegativeScanCountReadsAsZero) {
    m_roll->m_nVLineMode = 2;
    m_roll->m_bNoteGradient = false;
    m_roll->m_nColorScheme = 1;
    m_roll->m_nNoteMuteWidth = 0;
    m_roll->m_nPianoGuide = 2;
    m_roll->m_bMarkScroll = true;
    g_nPrevBeatCount = 8;
    m_roll.reset();
    CIniFile ini(CPianoRollWnd::kIniFileName, CIniFile::kUserFolder);
    EXPECT_EQ(ini.GetInt("General", "VLineMode", -1), 2);
    EXPECT_EQ(ini.GetInt("General", "PrevBeatCount", -1), 8);

    m_roll = std::make_unique<CTestPianoRoll>();
    EXPECT_EQ(m_roll->m_nVLineMode, 2);
    EXPECT_FALSE(m_roll->m_bNoteGradient);
    EXPECT_EQ(m_roll->m_nColorScheme, 1);
    EXPECT_EQ(m_roll->m_nNoteMuteWidth, 0);
    EXPECT_EQ(m_roll->m_nPianoGuide, 2);
    EXPECT_TRUE(m_roll->m_bMarkScroll);

    ini.WriteInt("General", "PrevBeatCount", -50);
    m_roll->ExchangeSettings(FALSE);
    EXPECT_EQ(g_nPrevBeatCount, 0);
    m_roll->m_leftTick = 960;
    EXPECT_EQ(m_roll->GetScanStartTick(), 960);
    g_nPrevBeatCount = 32;
}

TEST(PianoRollFillTest, NoteFillsFollowSelectionVelocityAndGradient) {
    struct SCase {
        BOOL selected;
        int velocity;
        BOOL gradient;
        BYTE index;
    } const cases[] = {{TRUE, 100, TRUE, 0},   {TRUE, 100, FALSE, 0},  {FALSE, 0, TRUE, 19},
                       {FALSE, 127, TRUE, 50}, {FALSE, 100, TRUE, 43}, {FALSE, 64, FALSE, 50}};
    for (const SCase& c : cases)
        EXPECT_EQ(CPianoRollWnd::GetNoteFillIndex(c.selected, c.velocity, c.gradient), c.index);
}

} // namespace
