#pragma once

// The track list's answers to the selections' questions about pane 4 (the track list), on top of
// the piano roll's answers for the other panes. The track list installs it while it is the active
// sheet.

#include "panes/pianoroll/PianoRollSelectionPanes.h"

class CTrackListSelectionPanes : public CPianoRollSelectionPanes {
public:
    CPoint GetCursorClientPos(BYTE pane) override;
    int HitTestTrackList(const CPoint& point) override;
    int TrackListXToTick(int x) override;
    int TrackListYToRow(int y) override;
    bool DrawTrackListRect(const CRect& rect) override;
    bool DrawTrackListRanges(const CSelectionRanges& ranges) override;
};

// The process's instance.
CTrackListSelectionPanes* GetTrackListSelectionPanes();
