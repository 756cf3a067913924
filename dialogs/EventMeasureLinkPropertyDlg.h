#pragma once

// The property dialog of a measure link of the current track: the linked measure (1 to 10000)
// and the key correction (-60 to 60). OK always makes one property command.

#include "platform/gui/Dialog.h"
#include "song/CindelAccessor.h"
#include "ui/controls/EditInt.h"

class CEventMeasureLinkPropertyDlg : public CDialog, public CCindelAccessor {
public:
    explicit CEventMeasureLinkPropertyDlg(int eventIndex, CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    int m_eventIndex;
    CEditInt m_measure;
    CEditInt m_key;
};
