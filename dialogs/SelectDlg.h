#pragma once

// The selection from a typed range: two positions and what to select between them, tracks of the
// track list (the current track, a range of tracks or all tracks), rows of the event list, or the
// whole value range of one of the two event graphs. Apply replaces the view's selection without
// an undo step; OK applies and closes, and only then stores the kind in "Dialog\Select.ini".

#include "foundation/IniFile.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/Dialog.h"
#include "song/CindelAccessor.h"

class CSelection;

class CSelectDlg : public CDialog, public CCindelAccessor {
public:
    // What is selected: the values of the kind radios in their order.
    enum EKind : int { kTrackList = 0, kEventList = 1, kEventGraph2 = 2, kEventGraph1 = 3 };
    // Which tracks a track-list selection covers.
    enum ETrackMode : int { kCurrentTrack = 0, kTrackRange = 1, kAllTracks = 2 };

    explicit CSelectDlg(CWnd* parent);

    // Builds the selection from the controls and installs it; false (the dialog stays open) for
    // a missing, failing or empty range and for event-list rows that hold no event.
    bool Apply();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // "%d:%d:%d" or "%d:%d" of tick, as the view shows positions.
    static CString FormatPosition(int tick);
    void StoreControls();
    void ShowControls();
    void Enable();
    // The selection of the kind over [from, to); null when the event list has no row there.
    CSelection* CreateSelection(int from, int to);

    CIniFile m_ini;
    CComboBox m_firstTrack;
    CComboBox m_lastTrack;
    CString m_fromText;
    CString m_toText;
    int m_kind = kTrackList;
    int m_trackMode = kCurrentTrack;
};
