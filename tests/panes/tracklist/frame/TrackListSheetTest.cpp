#include "TrackListTestSupport.h"

#include "editing/CommandManager.h"
#include "editing/Selection.h"
#include "editing/SelectionTrack.h"
#include "panes/framework/TrackSheet.h"
#include "panes/tracklist/TrackSelectWnd.h"
#include "song/EventSignature.h"
#include "song/PianoRollOnionskin.h"
#include "ui/controls/BmpDC.h"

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

TEST_F(TrackListTest, TheTrackSelectPaneShowsAndSwitchesTheCurrentTrackAndTheOnionSkinTracks) {
    OpenSong(4);
    m_frame->ShowWindow(SW_SHOW);
    View().HideOutputPane();
    View().SetWindowPos(nullptr, 0, 0, 800, 400, SWP_NOZORDER | SWP_NOACTIVATE);
    Command(CTrackSelectWnd::kToggleCommand);
    ProcessEvents(10);
    CTrackSelectWnd& pane = *CTrackSelectWnd::GetInstance();
    ASSERT_TRUE(pane.IsShown());
    CRect rect;
    pane.GetWindowRect(&rect);
    EXPECT_EQ(rect.Width(), 100);
    // Header 16, then the rows; the current track in 11.
    const int current = Song()->GetCurrentTrackIndex();
    EXPECT_EQ(*pane.GetSurface()->PixelAt(70, pane.RowToY(current) + 3), CTrackListSheet::kIndexCurrent);
    // A click on a row makes its track current at once.
    SimulateMouse(&pane, WM_LBUTTONDOWN, CPoint(20, pane.RowToY(3) + 5));
    SimulateMouse(&pane, WM_LBUTTONUP, CPoint(20, pane.RowToY(3) + 5));
    EXPECT_EQ(Song()->GetCurrentTrackIndex(), 3);
    EXPECT_EQ(*pane.GetSurface()->PixelAt(70, pane.RowToY(3) + 3), CTrackListSheet::kIndexCurrent);
    // Ctrl-click lists a track in the current track's onion skin; its play column gets a colour.
    SimulateMouse(&pane, WM_LBUTTONDOWN, CPoint(20, pane.RowToY(1) + 5), MK_CONTROL);
    SimulateMouse(&pane, WM_LBUTTONUP, CPoint(20, pane.RowToY(1) + 5), MK_CONTROL);
    const CPianoRollOnionskin* skin = Song()->GetTrack(3)->GetOnionskin();
    ASSERT_EQ(skin->m_tracks.GetSize(), 1);
    EXPECT_EQ(skin->m_tracks[0], 1);
    EXPECT_TRUE(skin->m_bOn);
    const int play = pane.GetListRect().right - 3;
    EXPECT_GE(*pane.GetSurface()->PixelAt(play, pane.RowToY(1) + 2), CTrackListSheet::kIndexOnionFirst);
    EXPECT_LE(*pane.GetSurface()->PixelAt(play, pane.RowToY(1) + 2), CTrackListSheet::kIndexOnionFirst + 6);
    // Ctrl-drag on from a listed track removes every row it passes.
    SimulateMouse(&pane, WM_LBUTTONDOWN, CPoint(20, pane.RowToY(2) + 5), MK_CONTROL);
    SimulateMouse(&pane, WM_LBUTTONUP, CPoint(20, pane.RowToY(2) + 5), MK_CONTROL);
    ASSERT_EQ(skin->m_tracks.GetSize(), 2);
    SimulateMouse(&pane, WM_LBUTTONDOWN, CPoint(20, pane.RowToY(1) + 5), MK_CONTROL);
    SimulateMouse(&pane, WM_MOUSEMOVE, CPoint(20, pane.RowToY(2) + 5), MK_CONTROL);
    SimulateMouse(&pane, WM_LBUTTONUP, CPoint(20, pane.RowToY(2) + 5), MK_CONTROL);
    EXPECT_EQ(skin->m_tracks.GetSize(), 0);
    // Shift-click shows just that one track.
    SimulateMouse(&pane, WM_LBUTTONDOWN, CPoint(20, pane.RowToY(4) + 5), MK_SHIFT);
    SimulateMouse(&pane, WM_LBUTTONUP, CPoint(20, pane.RowToY(4) + 5), MK_SHIFT);
    ASSERT_EQ(skin->m_tracks.GetSize(), 1);
    EXPECT_EQ(skin->m_tracks[0], 4);
    // The play column mutes; the conductor's does nothing.
    SimulateMouse(&pane, WM_LBUTTONDOWN, CPoint(play, pane.RowToY(2) + 5));
    SimulateMouse(&pane, WM_LBUTTONUP, CPoint(play, pane.RowToY(2) + 5));
    EXPECT_FALSE(Song()->GetTrack(2)->IsPlay());
    SimulateMouse(&pane, WM_LBUTTONDOWN, CPoint(play, pane.RowToY(0) + 5));
    SimulateMouse(&pane, WM_LBUTTONUP, CPoint(play, pane.RowToY(0) + 5));
    EXPECT_TRUE(Song()->GetTrack(0)->IsPlay());
    FlushWindow(m_frame.get());
    SaveWindowSnapshot(m_frame.get(), "track-select-pane");
}

TEST_F(TrackListTest, TheWheelScrollsTracksOrWithShiftTimeAndIsIgnoredDuringACapture) {
    OpenSong(40);
    ShowTrackList(800, 300);
    CPoint screen(300, 100);
    Sheet().ClientToScreen(&screen);
    EXPECT_TRUE(Sheet().OnSheetMouseWheel(0, -120, screen.x, screen.y));
    EXPECT_EQ(Sheet().GetFirstTrack(), 4);
    EXPECT_TRUE(Sheet().OnSheetMouseWheel(MK_SHIFT, -120, screen.x, screen.y));
    EXPECT_EQ(Sheet().GetHScrollWnd()->GetPos(), 40);
    Sheet().SetCapture();
    EXPECT_FALSE(Sheet().OnSheetMouseWheel(0, -120, screen.x, screen.y));
    ReleaseCapture();
    EXPECT_EQ(Sheet().GetFirstTrack(), 4);
    // The labels follow the rows: the first visible row is track 4.
    EXPECT_EQ(Sheet().TrackToY(4), CTrackListSheet::kHeaderHeight);
}

TEST_F(TrackListTest, XZoomKeepsTheLeftTickOrThePlayCursorsScreenPositionByXZoomScroll) {
    OpenSong(3);
    ShowTrackList();
    Sheet().ScrollToTick(kMeasure, false);
    View().SetPlayPosition(2 * kMeasure + 480, FALSE, nullptr, FALSE);
    const int play = 2 * kMeasure + 480;
    Sheet().GetSettings().xZoomScroll = 0;
    ASSERT_TRUE(Sheet().Zoom(CTrackListSheet::kZoomXInCommand));
    EXPECT_EQ(Sheet().GetBeatWidth(), 24);
    EXPECT_EQ(Sheet().GetLeftTick(), kMeasure);
    ASSERT_TRUE(Sheet().Zoom(CTrackListSheet::kZoomXOutCommand));
    // With 1 the play cursor stays where it stood on the screen.
    Sheet().GetSettings().xZoomScroll = 1;
    const int x = Sheet().TickToX(play);
    ASSERT_TRUE(Sheet().Zoom(CTrackListSheet::kZoomXInCommand));
    EXPECT_NE(Sheet().GetLeftTick(), kMeasure);
    EXPECT_LE(std::abs(Sheet().TickToX(play) - x), 2);
    // Y zoom follows its steps and stops at the ends.
    while (Sheet().Zoom(CTrackListSheet::kZoomYOutCommand)) {
    }
    EXPECT_EQ(Sheet().GetRowHeight(), 20);
    EXPECT_FALSE(Sheet().CanZoom(CTrackListSheet::kZoomYOutCommand));
}

TEST_F(TrackListTest, LitCellsShowWhereATrackHasEventsAndNarrowZoomsNumberEveryFourthMeasure) {
    OpenSong(3);
    ShowTrackList();
    Sheet().GetSettings().bgLightOnEventMeasure = true;
    Sheet().DrawRoll();
    // Track 2 has its note in measure 2 only; End of Track alone leaves a measure dimmed.
    const int y = Sheet().TrackToY(2) + 3;
    EXPECT_EQ(RollPixel(48 + 20, y), CTrackListSheet::kIndexEvenRow);
    EXPECT_EQ(RollPixel(20, y), CTrackListSheet::kIndexDimEvenRow);
    EXPECT_EQ(RollPixel(8 * 48 + 20, y), CTrackListSheet::kIndexDimEvenRow);
    EXPECT_EQ(RollPixel(48 + 20, Sheet().TrackToY(3) + 3), CTrackListSheet::kIndexDimOddRow);

    // At two pixels per beat a measure is 8 pixels: bar lines only at measures 1, 5, 9.
    Sheet().GetSettings().bgLightOnEventMeasure = false;
    while (Sheet().GetBeatWidth() > 2)
        Sheet().Zoom(CTrackListSheet::kZoomXOutCommand);
    Sheet().DrawRoll();
    const int row = Sheet().TrackToY(1) + 5;
    EXPECT_EQ(RollPixel(4 * 8, row), CTrackListSheet::kIndexBarLine);
    EXPECT_NE(RollPixel(1 * 8, row), CTrackListSheet::kIndexBarLine);
    EXPECT_NE(RollPixel(3 * 8, row), CTrackListSheet::kIndexBarLine);
    EXPECT_EQ(RollPixel(8 * 8, row), CTrackListSheet::kIndexBarLine);
}

TEST_F(TrackListTest, TheTrackSelectPaneMovesTracksByDraggingAndARightPressCancelsAnOnionSkinDrag) {
    OpenSong(4);
    m_frame->ShowWindow(SW_SHOW);
    View().HideOutputPane();
    View().SetWindowPos(nullptr, 0, 0, 800, 400, SWP_NOZORDER | SWP_NOACTIVATE);
    Command(CTrackSelectWnd::kToggleCommand);
    ProcessEvents(10);
    CTrackSelectWnd& pane = *CTrackSelectWnd::GetInstance();
    auto at = [&pane](int row) { return CPoint(20, pane.RowToY(row) + 5); };
    auto click = [&pane](CPoint point, UINT keys = 0) {
        SimulateMouse(&pane, WM_LBUTTONDOWN, point, keys);
        SimulateMouse(&pane, WM_LBUTTONUP, point, keys);
    };
    click(at(1));
    Song()->GetTrackLabels().Add(3);
    // A press and release on a label-selected track makes it current at the release.
    SimulateMouse(&pane, WM_LBUTTONDOWN, at(3));
    EXPECT_EQ(Song()->GetCurrentTrackIndex(), 1);
    SimulateMouse(&pane, WM_LBUTTONUP, at(3));
    EXPECT_EQ(Song()->GetCurrentTrackIndex(), 3);
    // Dragging the current track to the gap below track 4 moves it there, in one undo step.
    const int undo = View().GetCommandManager()->GetUndoCount();
    SimulateMouse(&pane, WM_LBUTTONDOWN, at(2));
    SimulateMouse(&pane, WM_MOUSEMOVE, CPoint(20, pane.RowToY(4)));
    SimulateMouse(&pane, WM_MOUSEMOVE, CPoint(20, pane.RowToY(5) - 2));
    SimulateMouse(&pane, WM_LBUTTONUP, CPoint(20, pane.RowToY(5) - 2));
    EXPECT_EQ(View().GetCommandManager()->GetUndoCount(), undo + 1);
    EXPECT_EQ(Song()->GetTrack(4)->GetName(), "Track 2");

    // A right press during a Ctrl range drag puts the skin back as it was.
    const CPianoRollOnionskin before = *Song()->GetCurrentTrack()->GetOnionskin();
    SimulateMouse(&pane, WM_LBUTTONDOWN, at(1), MK_CONTROL);
    SimulateMouse(&pane, WM_MOUSEMOVE, at(3), MK_CONTROL);
    EXPECT_GE(Song()->GetCurrentTrack()->GetOnionskin()->m_tracks.GetSize(), 2);
    SimulateMouse(&pane, WM_RBUTTONDOWN, at(3), MK_CONTROL);
    SimulateMouse(&pane, WM_RBUTTONUP, at(3));
    SimulateMouse(&pane, WM_LBUTTONUP, at(3));
    const CPianoRollOnionskin* after = Song()->GetCurrentTrack()->GetOnionskin();
    EXPECT_EQ(after->m_bOn, before.m_bOn);
    EXPECT_EQ(after->m_tracks.GetSize(), before.m_tracks.GetSize());

    // Below the event list the pane has no header: y 0 is the first visible row.
    View().GetTrackSheet()->GetLayout().trackSelectPosition = STrackSheetSlots::kTrackSelectBelowList;
    EXPECT_EQ(pane.GetHeaderHeight(), 0);
    EXPECT_EQ(pane.RowFromY(0, TRUE), pane.GetFirstRow());
}

TEST_F(TrackListTest, BothLinesOfANameCellKeepAllTheirInkAtTheDefaultRowHeight) {
    OpenSong(3);
    ShowTrackList();
    CTrackListSheet& sheet = Sheet();
    ASSERT_EQ(sheet.GetRowHeight(), 24);
    // Tall and deep letters and kana on the name line, the deepest letter on the port line.
    CTrack* track = Song()->GetTrack(2);
    track->SetName("(Jgy) \x82\xA0\x8D\x91");
    track->SetPort(16);
    track->SetChannel(2);
    ASSERT_TRUE(track->GetProgramName().IsEmpty());
    sheet.DrawLabels();
    const int top = sheet.TrackToY(2);
    const int right = CTrackListSheet::kLabelWidth - CTrackListSheet::kMuteWidth;
    auto inkIn = [&](const CDibSection_8& surface, int y0, int y1) {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < right; ++x)
                count += *surface.PixelAt(x, y) != CTrackListSheet::kIndexEvenRow &&
                                 *surface.PixelAt(x, y) != CTrackListSheet::kIndexSeparator
                             ? 1
                             : 0;
        return count;
    };
    const int drawn = inkIn(*sheet.GetLabelSurface(), top + 1, top + 24);

    // The same two lines drawn with room to spare.
    CDibSection_8 free;
    ASSERT_TRUE(free.Create(CTrackListSheet::kLabelWidth, 80, 8));
    free.SetColorTable(sheet.GetPalette());
    free.FillRect(0, 0, CTrackListSheet::kLabelWidth, 80, CTrackListSheet::kIndexEvenRow);
    {
        CBmpDC dc(free.GetBitmap());
        CFont* old = dc.SelectObject(sheet.GetLabelFont());
        dc.SetBkMode(TRANSPARENT);
        const RGBQUAD black = sheet.GetPalette()[CTrackListSheet::kIndexBlack];
        dc.SetTextColor(RGB(black.rgbRed, black.rgbGreen, black.rgbBlue));
        CRect name(1, 10, right, 40);
        dc.DrawText(track->GetName(), &name, DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
        CRect port(1, 45, right, 75);
        dc.DrawText("  PortQ  Ch.03", &port, DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
        dc.SelectObject(old);
    }
    EXPECT_EQ(drawn, inkIn(free, 0, 80));
    EXPECT_GT(drawn, 0);
}

TEST_F(TrackListTest, BothLinesOfATrackSelectRowKeepAllTheirInkAtEveryRowHeight) {
    OpenSong(3);
    m_frame->ShowWindow(SW_SHOW);
    View().HideOutputPane();
    View().SetWindowPos(nullptr, 0, 0, 800, 400, SWP_NOZORDER | SWP_NOACTIVATE);
    Command(CTrackSelectWnd::kToggleCommand);
    ProcessEvents(10);
    CTrackSelectWnd& pane = *CTrackSelectWnd::GetInstance();
    ASSERT_TRUE(pane.IsShown());
    CTrackListSheet& sheet = Sheet();
    CTrack* track = Song()->GetTrack(2);
    track->SetName("(Jgy)");
    track->SetPort(16);
    track->SetChannel(2);
    ASSERT_NE(Song()->GetCurrentTrackIndex(), 2);
    const int right = pane.GetSurface()->GetWidth() - pane.GetPlayColumnWidth() - 1;
    auto inkIn = [&](const CDibSection_8& surface, int y0, int y1, BYTE fill) {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < right; ++x)
                count += *surface.PixelAt(x, y) != fill &&
                         *surface.PixelAt(x, y) != CTrackListSheet::kIndexSeparator;
        return count;
    };
    ASSERT_EQ(sheet.GetRowHeight(), 24);
    for (int height : {24, 22, 20}) {
        if (height != 24) {
            ASSERT_TRUE(sheet.Zoom(CTrackListSheet::kZoomYOutCommand));
        }
        ASSERT_EQ(sheet.GetRowHeight(), height);
        pane.Refresh();
        const int top = pane.RowToY(2);
        const BYTE fill = *pane.GetSurface()->PixelAt(right - 1, top + 2);
        const int drawn = inkIn(*pane.GetSurface(), top + 1, top + height, fill);

        // The same two lines in the same font, with room to spare.
        CDibSection_8 free;
        ASSERT_TRUE(free.Create(pane.GetSurface()->GetWidth(), 80, 8));
        free.SetColorTable(sheet.GetPalette());
        free.FillRect(0, 0, free.GetWidth(), 80, fill);
        CString port;
        {
            CBmpDC dc(free.GetBitmap());
            CFont* old = dc.SelectObject(sheet.GetLabelFont());
            dc.SetBkMode(TRANSPARENT);
            const CSize wide = dc.GetTextExtent("  PortA  Ch.01");
            port = wide.cx >= right ? "  Q-03" : "  PortQ  Ch.03";
            const RGBQUAD black = sheet.GetPalette()[CTrackListSheet::kIndexBlack];
            dc.SetTextColor(RGB(black.rgbRed, black.rgbGreen, black.rgbBlue));
            CRect name(1, 10, right, 40);
            dc.DrawText(track->GetName(), &name, DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
            dc.SetTextColor(RGB(150, 150, 150));
            CRect lower(1, 45, right, 75);
            dc.DrawText(port, &lower, DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
            dc.SelectObject(old);
        }
        EXPECT_EQ(drawn, inkIn(free, 0, 80, fill)) << height;
        EXPECT_GT(drawn, 0) << height;
    }
}

TEST_F(TrackListTest, TheHeadersKeyAndMeasureLinesKeepAllTheirInk) {
    OpenSong(3);
    Song()->GetTrack(0)->InsertEvent(0, std::make_unique<CEventKeySignature>(0));
    Song()->SetPendingUpdates(0xFFFFFFFF);
    Song()->RebuildDerivedLists();
    ShowTrackList();
    CTrackListSheet& sheet = Sheet();
    sheet.DrawRoll();
    const CDibSection_8& roll = *sheet.GetRollSurface();
    const int x0 = sheet.TickToX(0);
    const int x1 = sheet.TickToX(Song()->MeasureToTick(2));
    ASSERT_GT(x1, x0 + 10);
    auto inkIn = [&](const CDibSection_8& surface, int y0, int y1, int right) {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0 + 1; x < right; ++x)
                count += *surface.PixelAt(x, y) != CTrackListSheet::kIndexFace ? 1 : 0;
        return count;
    };
    // The first measure's key "(C Maj)" runs on past the next bar line; its number stays in it.
    const int key = inkIn(roll, 0, 13, roll.GetWidth());
    const int number = inkIn(roll, 13, CTrackListSheet::kHeaderHeight - 1, x1);

    CDibSection_8 free;
    ASSERT_TRUE(free.Create(roll.GetWidth(), 100, 8));
    free.SetColorTable(sheet.GetPalette());
    free.FillRect(0, 0, roll.GetWidth(), 100, CTrackListSheet::kIndexFace);
    {
        CBmpDC dc(free.GetBitmap());
        CFont* old = dc.SelectObject(sheet.GetHeaderFont());
        dc.SetBkMode(TRANSPARENT);
        const RGBQUAD face = sheet.GetPalette()[CTrackListSheet::kIndexFaceText];
        dc.SetTextColor(RGB(face.rgbRed, face.rgbGreen, face.rgbBlue));
        CRect top(x0 + 2, 10, roll.GetWidth(), 40);
        dc.DrawText("(C Maj)", &top, DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
        CRect bottom(x0 + 2, 60, x1, 90);
        dc.DrawText("1", &bottom, DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
        dc.SelectObject(old);
    }
    EXPECT_EQ(key, inkIn(free, 0, 50, roll.GetWidth()));
    EXPECT_EQ(number, inkIn(free, 50, 100, x1));
    EXPECT_GT(number, 0);
}
