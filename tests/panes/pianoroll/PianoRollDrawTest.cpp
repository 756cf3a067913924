#include <gtest/gtest.h>

#include "song/PianoRollOnionskin.h"
#include "tests/panes/pianoroll/PianoRollTestSupport.h"

namespace {

class PianoRollDrawTest : public PianoRollTest {
protected:
    // A roll of 400 x 300 pixels with key 77 in the top row (position 50).
    void SetUp() override {
        PianoRollTest::SetUp();
        SizeRoll(400, 300);
        SetPosition(50);
    }
    void SetPosition(int position) {
        m_roll->GetVScrollWnd()->SetScrollInfo(0, 128, position, 1, 1, 1, FALSE);
        ASSERT_EQ(m_roll->GetVScrollPos(), position);
    }
    // y of the first pixel of a key row in the roll surface.
    int RowTop(int key) const { return m_roll->KeyToRollY(key); }
};

TEST_F(PianoRollDrawTest, ThePaletteHoldsTheComputedEntriesOfBothSchemes) {
    struct SEntry {
        BYTE index;
        COLORREF light;
        COLORREF dark;
    } const entries[] = {
        {5, RGB(255, 255, 255), RGB(0, 0, 0)},         {6, RGB(237, 243, 254), RGB(70, 70, 70)},
        {19, RGB(255, 255, 255), RGB(0, 0, 0)},        {50, RGB(61, 128, 223), RGB(255, 255, 0)},
        {124, RGB(224, 224, 224), RGB(152, 152, 152)}, {125, RGB(208, 213, 223), RGB(180, 180, 180)},
        {133, RGB(0, 0, 0), RGB(255, 255, 255)},       {135, RGB(200, 0, 0), RGB(200, 0, 0)},
        {136, RGB(80, 80, 80), RGB(200, 0, 0)},        {146, RGB(255, 255, 127), RGB(124, 137, 255)},
    };
    for (BYTE scheme : {0, 1}) {
        m_roll->m_nColorScheme = scheme;
        m_roll->ResetPalette();
        for (const SEntry& entry : entries)
            EXPECT_EQ(m_roll->GetPaletteColor(entry.index), scheme ? entry.dark : entry.light)
                << "scheme " << int(scheme) << " index " << int(entry.index);
        // The roll surface shows the palette that was just built.
        RGBQUAD table[256];
        m_roll->GetRollSurface()->GetColorTable(table, 0, 256);
        EXPECT_EQ(RGB(table[50].rgbRed, table[50].rgbGreen, table[50].rgbBlue), m_roll->GetPaletteColor(50));
    }
    // Onion outlines are the group hues at lightness 60.
    m_roll->m_nColorScheme = 0;
    m_roll->ResetPalette();
    EXPECT_EQ(m_roll->GetPaletteColor(51), RGB(120, 0, 0));
    EXPECT_EQ(m_roll->GetPaletteColor(52), RGB(255, 255, 255));
}

TEST_F(PianoRollDrawTest, ANoteIsAnOutlinedBoxOverItsRowFilledByVelocity) {
    AddNote(480, 70, 480, 100);
    m_roll->DrawRoll();
    const int top = RowTop(70);
    ASSERT_EQ(top, 16 + 7 * 12);
    EXPECT_EQ(RollPixel(48, top), 18);
    EXPECT_EQ(RollPixel(95, top), 18);
    EXPECT_EQ(RollPixel(60, top + 11), 18);
    EXPECT_EQ(RollPixel(48, top + 5), 18);
    EXPECT_EQ(RollPixel(95, top + 5), 18);
    EXPECT_EQ(RollPixel(60, top + 1), 19 + 100 * 31 / 127);
    // Left and right of the note the row shows (key 70 is a black key).
    EXPECT_EQ(RollPixel(47, top + 5), 6);
    EXPECT_EQ(RollPixel(97, top + 5), 6);
    EXPECT_EQ(RollPixel(60, top + 12), 10);

    // Selected: outline 50, fill 0, whatever the gradient says.
    m_roll->m_bNoteGradient = false;
    Track()->GetEvent(0)->SetSelectState(true, nullptr, 0, Track());
    m_roll->DrawRoll();
    EXPECT_EQ(RollPixel(48, top), 50);
    EXPECT_EQ(RollPixel(60, top + 1), 0);
    Track()->GetEvent(0)->SetSelectState(false, nullptr, 0, Track());
    m_roll->DrawRoll();
    EXPECT_EQ(RollPixel(60, top + 1), 50);
}

TEST_F(PianoRollDrawTest, NotesNarrowerThanThreePixelsShowOnlyTheirOutlineOrNothing) {
    AddNote(480, 70, 5);   // 0 pixels
    AddNote(960, 70, 10);  // 1 pixel
    AddNote(1440, 70, 20); // 2 pixels
    m_roll->DrawRoll();
    const int middle = RowTop(70) + 5;
    EXPECT_EQ(RollPixel(48, middle), 8); // the beat line at the first note's x
    EXPECT_EQ(RollPixel(96, middle), 18);
    EXPECT_EQ(RollPixel(97, middle), 6);
    EXPECT_EQ(RollPixel(144, middle), 18);
    EXPECT_EQ(RollPixel(145, middle), 18);
    EXPECT_EQ(RollPixel(146, middle), 6);
}

TEST_F(PianoRollDrawTest, ANoteThatStartedLongBeforeTheLeftEdgeStillShowsWhereItSounds) {
    g_nPrevBeatCount = 4;
    AddNote(0, 70, 60000, 127);
    AddNote(59000, 72, 480, 127);
    m_roll->m_leftTick = 57600; // measure 31, far past the scan window of 4 beats
    m_roll->DrawRoll();
    EXPECT_EQ(RollPixel(10, RowTop(70) + 5), 50);
    EXPECT_EQ(RollPixel(m_roll->TickToX(60000) + 2, RowTop(70) + 5), 6);
    EXPECT_EQ(RollPixel(m_roll->TickToX(59000) + 5, RowTop(72) + 5), 50);
    g_nPrevBeatCount = 32;
}

TEST_F(PianoRollDrawTest, RowLinesMarkEveryBAndTheAreaBelowKeyZeroIsPlain) {
    SetPosition(0);
    m_roll->DrawRoll();
    EXPECT_EQ(RollPixel(5, 16), 10);  // above key 127 (G)
    EXPECT_EQ(RollPixel(5, 17), 5);   // G is white
    EXPECT_EQ(RollPixel(5, 112), 9);  // above key 119 (B)
    EXPECT_EQ(RollPixel(5, 100), 10); // above key 120
    EXPECT_EQ(RollPixel(30, 5), 2);   // ruler background
    EXPECT_EQ(RollPixel(5, 15), 4);   // the line under the ruler

    // 107 rows fit; from position 21 the rows end after key 0.
    SizeRoll(400, 16 + 107 * 12 + 4);
    SetPosition(21);
    m_roll->DrawRoll();
    const int bottom = 16 + 107 * 12;
    EXPECT_EQ(RollPixel(5, bottom), 9);
    for (int x : {0, 5, 48})
        EXPECT_EQ(RollPixel(x, bottom + 2), 2) << x;
    EXPECT_EQ(RollPixel(0, bottom - 1), 7);
    EXPECT_EQ(RollPixel(48, bottom - 1), 8);
}

TEST_F(PianoRollDrawTest, RowsOutsideTheTracksKeyRangeAreDimmedButNotOnARhythmKeyboard) {
    Track()->SetKeyRangeLow(60);
    Track()->SetKeyRangeHigh(80);
    m_roll->DrawRoll();
    EXPECT_EQ(RollPixel(5, RowTop(62) + 1), 5);
    EXPECT_EQ(RollPixel(5, RowTop(61) + 1), 6);
    EXPECT_EQ(RollPixel(5, RowTop(57) + 1), 124);
    EXPECT_EQ(RollPixel(5, RowTop(58) + 1), 125);

    Track()->SetRhythm(true);
    m_roll->ApplyKeyboardPalette();
    m_roll->DrawKeyboard();
    EXPECT_EQ(KeyboardPixel(50, m_roll->KeyToY(57) + 1), 5);
    EXPECT_EQ(KeyboardPixel(50, m_roll->KeyToY(58) + 1), 6);
    EXPECT_EQ(KeyboardPixel(10, m_roll->KeyToY(58) + 1), 10); // the note-mute column's edge
}

TEST_F(PianoRollDrawTest, MeasureLinesStandWhereTheConversionsPutTheMeasureStarts) {
    CCindelData* song = m_host.m_song.get();
    song->SetMeasure(3, 3, 4);
    song->RecomputeMeasureStarts();
    m_roll->m_leftTick = 3840 + 480; // one beat into measure 3 (3/4)
    m_roll->DrawRoll();
    const int measure4 = m_roll->TickToX(3840 + 1440);
    ASSERT_EQ(measure4, 96);
    EXPECT_EQ(m_roll->XToTick(m_roll->GetKeyboardWidth() + measure4), 3840 + 1440);
    EXPECT_EQ(RollPixel(measure4, 2), 7);
    EXPECT_EQ(RollPixel(measure4, 200), 7);
    EXPECT_EQ(RollPixel(48, 200), 8);
    EXPECT_EQ(RollPixel(48, 2), 2);
    // Measure 4 is 3/4 too: the next measure line is 144 pixels further.
    EXPECT_EQ(RollPixel(measure4 + 144, 200), 7);
    EXPECT_EQ(RollPixel(measure4 + 48, 200), 8);
}

TEST_F(PianoRollDrawTest, BeatsNarrowerThanAPixelStillEndTheGrid) {
    CCindelData* song = m_host.m_song.get();
    song->SetMeasure(1, 255, 128);
    song->RecomputeMeasureStarts();
    m_roll->m_nBeatWidth = 6; // 6 x 4 / 128 pixels per beat
    m_roll->DrawRoll();
    EXPECT_EQ(RollPixel(0, 200), 7);
    EXPECT_EQ(RollPixel(1, 200), 8);
}

TEST_F(PianoRollDrawTest, SubBeatLinesNeedRoomForThem) {
    m_roll->m_nVLineMode = 2;
    m_roll->m_nBeatWidth = 40;
    m_roll->DrawRoll();
    EXPECT_EQ(RollPixel(20, 18), 8); // half beat, dotted: rows with bit 1 of y set
    EXPECT_NE(RollPixel(20, 20), 8);
    EXPECT_NE(RollPixel(10, 18), 8); // no quarter lines below 48 pixels per beat
    m_roll->m_nBeatWidth = 48;
    m_roll->DrawRoll();
    EXPECT_EQ(RollPixel(12, 18), 8); // quarter beat, sparse: y mod 4 = 2
    EXPECT_NE(RollPixel(12, 19), 8);
    EXPECT_EQ(RollPixel(36, 22), 8);
    m_roll->m_nVLineMode = 0;
    m_roll->DrawRoll();
    EXPECT_NE(RollPixel(24, 18), 8);
}

TEST_F(PianoRollDrawTest, OnionNotesTakeTheirGroupColoursBehindTheCurrentTracksNotes) {
    CPianoRollOnionskin* skin = Track(1)->GetOnionskin();
    skin->m_bOn = 1;
    skin->m_nMode = CPianoRollOnionskin::kModeNext;
    AddNote(480, 70, 480, 127, 2);
    AddNote(960, 72, 480, 0 + 1, 2);
    AddNote(960, 70, 240, 100, 1);
    m_roll->DrawRoll();
    EXPECT_EQ(RollPixel(48, RowTop(70)), 51);
    EXPECT_EQ(RollPixel(60, RowTop(70) + 1), 60);
    EXPECT_EQ(RollPixel(100, RowTop(72) + 1), 52);
    // The current track's note lies over the onion note's end.
    EXPECT_EQ(RollPixel(96, RowTop(70) + 1), 18);
    m_roll->m_bOnionGradient = false;
    Track(2)->SetOnionSkinColor(3);
    m_roll->DrawRoll();
    EXPECT_EQ(RollPixel(48, RowTop(70)), 81);
    EXPECT_EQ(RollPixel(100, RowTop(72) + 1), 90);
}

TEST_F(PianoRollDrawTest, ArrowsPointToNotesAboveAndBelowTheVisibleRows) {
    AddNote(0, 120, 480);
    m_roll->DrawRoll();
    EXPECT_EQ(RollPixel(200, 26), 43);
    EXPECT_NE(RollPixel(200, 300 - 6), 43);
    AddNote(0, 2, 480);
    m_roll->DrawRoll();
    EXPECT_EQ(RollPixel(200, 300 - 6), 43);
}

TEST_F(PianoRollDrawTest, ThePianoPictureIsTiledByOctaveFromTheTopKey) {
    CDibSection* piano = m_roll->GetPianoImage();
    ASSERT_EQ(piano->GetWidth(), 100) << "data/System/Piano_12.png must lie beside the tests";
    ASSERT_EQ(piano->GetHeight(), 144);
    m_roll->m_nPianoGuide = 0;
    for (int width : {100, 50}) {
        m_roll->SetKeyboardWidth(width, TRUE);
        SetPosition(50); // key 77 (F) on top: the copy starts 6 rows above the surface
        m_roll->DrawKeyboard();
        for (int y : {0, 30, 71, 72, 200}) {
            for (int x = 0; x < width; ++x) {
                ASSERT_EQ(KeyboardPixel(x, y), *piano->PixelAt(x * 100 / width, (y + 72) % 144))
                    << "width " << width << " at " << x << "," << y;
            }
        }
    }
}

TEST_F(PianoRollDrawTest, AMissingDrumPictureLeavesDrumNotesInvisibleButTheRollWorking) {
    Track()->SetRhythm(true);
    m_roll->m_nKeyHeight = 3; // no picture of this height exists
    CDibSection* drum = m_roll->GetRhythmImage();
    EXPECT_EQ(drum->GetWidth(), 12);
    EXPECT_EQ(drum->GetHeight(), 3);
    EXPECT_EQ(drum, m_roll->GetRhythmImage()); // not tried again
    AddNote(480, 70, 10);
    m_roll->DrawRoll();
    m_roll->DrawKeyboard();
    const int top = m_roll->KeyToRollY(70);
    EXPECT_EQ(RollPixel(44, top + 1), 6);
    EXPECT_EQ(RollPixel(52, top + 1), 6);
    EXPECT_EQ(m_roll->FindNoteAt(CPoint(m_roll->GetKeyboardWidth() + 48, top + 1), nullptr, -1), 0);
}

TEST_F(PianoRollDrawTest, DrumNotesAreStampedFromTheirPictureCentredOnTheTick) {
    Track()->SetRhythm(true);
    CDibSection* drum = m_roll->GetRhythmImage();
    ASSERT_GT(drum->GetWidth(), 1) << "data/System/Rhythm_12.png must lie beside the tests";
    AddNote(480, 70, 10, 127);
    m_roll->DrawRoll();
    const int left = 48 - drum->GetWidth() / 2;
    const int top = m_roll->KeyToRollY(70);
    int outlines = 0;
    for (int y = 0; y < drum->GetHeight(); ++y) {
        for (int x = 0; x < drum->GetWidth(); ++x) {
            const BYTE source = *drum->PixelAt(x, y);
            if (source == 1) {
                ++outlines;
                EXPECT_EQ(RollPixel(left + x, top + y), 18);
            } else if (source == 2) {
                EXPECT_EQ(RollPixel(left + x, top + y), 50);
            }
        }
    }
    EXPECT_GT(outlines, 0);
}

// A busy picture for a person to look at (written when CINDEL_SNAPSHOT_DIR is set): labels,
// notes of every velocity, a selection, onion notes, the loop range and the play cursor.
TEST_F(PianoRollDrawTest, ABusyRollStaysReadableInBothSchemes) {
    CCindelData* song = m_host.m_song.get();
    song->SetMeasure(3, 3, 4);
    song->RecomputeMeasureStarts();
    song->AddMark(1920, "Verse", -1);
    song->SetKeySignature(2, 1);
    song->SetLoopRange(CRange(1920, 3840));
    Track(1)->GetOnionskin()->m_bOn = 1;
    Track(1)->GetOnionskin()->m_nMode = CPianoRollOnionskin::kModeNext;
    Track(1)->SetKeyRangeLow(48);
    Track(1)->SetKeyRangeHigh(84);
    for (int i = 0; i < 24; ++i) {
        AddNote(i * 240, 60 + (i * 5) % 14, 200, 10 + i * 5);
        AddNote(i * 240 + 120, 55 + (i * 3) % 12, 360, 90, 2);
    }
    Track(1)->GetEvent(5)->SetSelectState(true, nullptr, 5, Track(1));
    m_editing.m_playPosition = 2000;
    m_roll->m_nVLineMode = 1;
    ShowAndActivate(&m_frame);
    for (BYTE scheme : {0, 1}) {
        m_roll->m_nColorScheme = scheme;
        m_roll->ResetPalette();
        m_roll->DrawRoll();
        m_roll->DrawKeyboard();
        m_roll->DrawSelectionRect(0, CRect(960, 58, 2400, 66));
        m_roll->DrawRulerRange(-2, 3840, 4800);
        m_roll->Redraw(TRUE, TRUE, TRUE);
        FlushWindow(m_roll.get());
        SaveWindowSnapshot(m_roll.get(), scheme ? "PianoRollDark" : "PianoRollLight");
        // The labels wrote text into the ruler of measure 1.
        int text = 0;
        for (int x = 3; x < 40; ++x)
            for (int y = 1; y < 15; ++y)
                text += RollPixel(x, y) != 2 ? 1 : 0;
        EXPECT_GT(text, 3) << "scheme " << int(scheme);
    }
}

} // namespace
