#pragma once

// The note-modify recording mode's setting: which existing notes a played note replaces and
// which values the new notes take from the playing. OK copies the values back to the owner,
// which stores them when its window closes.

#include "platform/gui/Dialog.h"
#include "recording/RealtimeRecorder.h"

class CRecordRealtimeNoteModifyDlg : public CDialog {
public:
    CRecordRealtimeNoteModifyDlg(SNoteModifySettings* owner, CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    SNoteModifySettings* m_owner;
    SNoteModifySettings m_values;
};
