#pragma once

// The overlapping-note correction (template IDD_CORRECTION_OVERLAP_NOTE): one gap field whose
// value is kept under "Offset" of "Dialog\CorrectionOverlapNote.ini". OK runs the correction over
// the whole song as one undo step and closes whatever its result.

#include "foundation/IniFile.h"
#include "platform/gui/Dialog.h"
#include "ui/controls/EditInt.h"

class CCorrectionOverlapNoteDlg : public CDialog {
public:
    explicit CCorrectionOverlapNoteDlg(CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CIniFile m_ini;
    CEditInt m_gap;
};
