#pragma once

// The play-position dialog (Performance > Playing Position, or a click on the toolbar's play
// time): the play position and the current track. Apply and OK set both; an unreadable
// position keeps the dialog open with the focus in the field.

#include "platform/gui/Dialog.h"
#include "song/CindelAccessor.h"
#include "ui/controls/ComboBoxIL.h"
#include "ui/controls/EditTick.h"

class CPerformTickDlg : public CDialog, public CCindelAccessor {
public:
    explicit CPerformTickDlg(CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    bool Apply();

    CEditTick m_position;
    CComboBoxIL m_tracks;
};
