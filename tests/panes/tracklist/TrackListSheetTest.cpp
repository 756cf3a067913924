#include "TrackListTestSupport.h"

#include "editing/Selection.h"
#include "editing/SelectionTrack.h"

TEST_F(TrackListTest, AnOpenedSongShowsEveryTrackInTheListWithItsLayoutAndPalette) {
    OpenSong(5);
    ShowTrackList();
    CTrackListSheet& sheet = Sheet();
    const int a = GetSystemMetrics(SM_CYHSCROLL);
    const int b = GetSystemMetrics(SM_CXVSCROLL);
    CRect client;
    sheet.GetClientRect(&client);
    EXPECT_EQ(sheet.GetRollRect(), CRect(180, 0, client.right - b, client.bottom - a));
    EXPECT_EQ(sheet.GetLabelSurface()->GetWidth(), 180);
    // Header, then one 24-pixel row per track: even rows white (5), odd rows blue-white (6).
    EXPECT_EQ(RollPixel(50, 5), CTrackListSheet::kIndexFace);
    EXPECT_EQ(RollPixel(50, 25), CTrackListSheet::kIndexShadow);
    EXPECT_EQ(RollPixel(50, 26), CTrackListSheet::kIndexSeparator);
    EXPECT_EQ(RollPixel(50, 26 + 24 + 3), CTrackListSheet::kIndexOddRow);
    // Below the six rows the face colour.
    EXPECT_EQ(RollPixel(50, 26 + 6 * 24 + 5), CTrackListSheet::kIndexFace);
    // A measure is 4 beats x 12 pixels: bar lines at x 0, 48, 96 in the rows.
    EXPECT_EQ(RollPixel(48, 40), CTrackListSheet::kIndexBarLine);
    // Track 2's note (key 62) in its second measure, a line at its pitch.
    const int y = sheet.TrackToY(2) + (127 - 62) * 23 / 127 + 1;
    EXPECT_EQ(RollPixel(48 + 2, y), CTrackListSheet::kIndexNote);
    // The current track's label in 11, the conductor's label has no port line.
    const int current = Song()->GetCurrentTrackIndex();
    EXPECT_EQ(LabelPixel(100, sheet.TrackToY(current) + 2), CTrackListSheet::kIndexCurrent);
    const RGBQUAD* palette = sheet.GetPalette();
    EXPECT_EQ(palette[42].rgbRed, 96);
    EXPECT_EQ(palette[43].rgbGreen, 254);
    EXPECT_EQ(palette[44].rgbBlue, 100);
    EXPECT_EQ(palette[5 + 128].rgbRed, 0);
    EXPECT_EQ(palette[135].rgbRed, 200);
    EXPECT_EQ(palette[135].rgbGreen, 0);
    // The performing icon: indices raised by 13.
    ASSERT_NE(sheet.GetPerformIcon(), nullptr);
    FlushWindow(m_frame.get());
    SaveWindowSnapshot(m_frame.get(), "track-list");
}
