#include "panes/tracklist/TrackListSelectionPanes.h"

#include "panes/tracklist/TrackListSheet.h"
#include "platform/gui/Cursor.h"

CPoint CTrackListSelectionPanes::GetCursorClientPos(BYTE pane) {
    CTrackListSheet* sheet = CTrackListSheet::GetInstance();
    if (pane != kPaneTrackList || !sheet || !sheet->GetSafeHwnd())
        return CPianoRollSelectionPanes::GetCursorClientPos(pane);
    CPoint point;
    GetCursorPos(&point);
    sheet->ScreenToClient(&point);
    return point;
}

int CTrackListSelectionPanes::HitTestTrackList(const CPoint& point) {
    CTrackListSheet* sheet = CTrackListSheet::GetInstance();
    if (!sheet)
        return kAreaNone;
    switch (sheet->HitTestArea(point)) {
    case kTrackListAreaHeader:
        return kAreaMeasureHeader;
    case kTrackListAreaCells:
        return kAreaCells;
    default:
        return kAreaNone;
    }
}

int CTrackListSelectionPanes::TrackListXToTick(int x) {
    CTrackListSheet* sheet = CTrackListSheet::GetInstance();
    return sheet ? sheet->XToTick(x) : 0;
}

int CTrackListSelectionPanes::TrackListYToRow(int y) {
    CTrackListSheet* sheet = CTrackListSheet::GetInstance();
    return sheet ? sheet->YToTrack(y, false) : 0;
}

bool CTrackListSelectionPanes::DrawTrackListRect(const CRect&) {
    // The sheet draws a selection's frames itself, under the rectangles' own keys.
    CTrackListSheet* sheet = CTrackListSheet::GetInstance();
    return sheet && !sheet->DrawSelection().IsRectEmpty();
}

bool CTrackListSelectionPanes::DrawTrackListRanges(const CSelectionRanges&) {
    CTrackListSheet* sheet = CTrackListSheet::GetInstance();
    return sheet && !sheet->DrawAllTrackRanges(0).IsRectEmpty();
}

CTrackListSelectionPanes* GetTrackListSelectionPanes() {
    static CTrackListSelectionPanes panes;
    return &panes;
}
