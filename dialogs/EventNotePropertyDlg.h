#pragma once

// The property dialog of a note of the current track: gate (1 to 65535) and velocity (1 to 127)
// with the track's histories of both, a button that deletes the note and one that clears the
// histories. OK makes a property command only when a value changed, and offers the values to
// the editing tools as their defaults in every case.

#include "platform/gui/Dialog.h"
#include "song/CindelAccessor.h"
#include "ui/controls/EditInt.h"
#include "ui/controls/IconButton.h"

class CEventNotePropertyDlg : public CDialog, public CCindelAccessor {
public:
    explicit CEventNotePropertyDlg(int eventIndex, CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* message) override;

private:
    void FillHistories();

    int m_eventIndex;
    CEditInt m_gate;
    CEditInt m_velocity;
    CIconButton m_delete;
};
