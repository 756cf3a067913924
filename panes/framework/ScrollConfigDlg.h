#pragma once

// The scroll-amount dialog (View > Piano Roll Pane > Scroll > Set scroll amount): how far the
// track sheet's scroll commands move, in percent of a page, vertically and horizontally. OK
// stores both into the track sheet's settings and writes them.

#include "platform/gui/Dialog.h"
#include "ui/controls/EditInt.h"

class CScrollConfigDlg : public CDialog {
public:
    explicit CScrollConfigDlg(CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CEditInt m_vertical;
    CEditInt m_horizontal;
};
