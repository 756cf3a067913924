#pragma once

// The common base of the three sheets the main view shows above its output pane: the track edit
// sheet, the track list and the playback monitor. The view tells the shown sheet alone what
// changed, through the operations below; a sheet that was hidden is brought up to date by
// OnActivate when it is shown again. Every call comes on the user-interface thread.

#include "panes/framework/MouseWnd.h"

class CCindelViewSheet : public CMouseWnd {
public:
    CCindelViewSheet() = default;
    ~CCindelViewSheet() override = default;

    virtual void OnCurrentTrackChanged() {}
    // updateFlags: the song's applied update flags (0x01 time signature, 0x02 key signature,
    // 0x04 mark, 0x08 scale, 0x10 chord, 0x20 program change); 0 from the view's own commands.
    virtual void OnSongChanged(UINT updateFlags) { (void)updateFlags; }
    virtual void OnActivate() {}
    virtual void OnDeactivate() {}
    // The quantize grid row; -1 from GetQuantize when the sheet has none.
    virtual void SetQuantize(int row) { (void)row; }
    virtual int GetQuantize() { return -1; }
    virtual void OnSelectionChanged() {}
    // follow: the sheet may scroll to keep the play position visible; force: even when
    // automatic page turning is off.
    virtual void OnPlayPositionChanged(BOOL follow, BOOL force) { (void)follow, (void)force; }
    virtual void OnTrackPlayStateChanged() {}
    virtual void OnTrackLabelSelectionChanged() {}
    virtual void OnTracksChanged() {}
    // flags and delta as WM_MOUSEWHEEL gives them, the cursor in screen coordinates; TRUE when
    // handled.
    virtual BOOL OnSheetMouseWheel(UINT flags, short delta, int x, int y) {
        (void)flags, (void)delta, (void)x, (void)y;
        return FALSE;
    }
    // The low byte of the virtual-key code of a key pressed (down) or released in the view;
    // TRUE consumes it.
    virtual BOOL OnToolKey(UINT virtualKey, BOOL down) {
        (void)virtualKey, (void)down;
        return FALSE;
    }
    virtual void OnOnionskinChanged() {}
};
