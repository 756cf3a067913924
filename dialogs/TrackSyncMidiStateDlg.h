#pragma once

// How the device-state adjust function treats each track: not at all, with all its events, or
// with its events from a given measure on. OK writes the rows into the tracks (no command; the
// values are saved with the song, so the song counts as modified when one changed).

#include <vector>

#include "platform/gui/Dialog.h"
#include "song/CindelAccessor.h"
#include "ui/controls/EditInt.h"

class CTrackSyncMidiStateDlg : public CDialog, public CCindelAccessor {
public:
    struct CTrackInfo {
        BYTE mode = 0; // 0 none, 1 all, 2 from the measure on
        int measure = 1;
    };

    explicit CTrackSyncMidiStateDlg(CWnd* parent = nullptr);

    // "処理しない", "処理する" or "%d小節以降を処理する".
    static CString FormatMode(const CTrackInfo& info);
    int GetShownRow() const { return m_shown; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void ShowRow(int row);
    void UpdateEnables();
    void StoreShownRow();

    std::vector<CTrackInfo> m_rows;
    CEditInt m_measure;
    int m_shown = -1;
    int m_radio = 0;
};
