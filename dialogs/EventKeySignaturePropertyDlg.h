#pragma once

// Chooses a key of the key table for a key-signature event. The caller builds the command: the
// event's own property command, or the insert at the play measure ("調号の挿入").

#include "platform/gui/Dialog.h"
#include "song/CindelAccessor.h"

class CEventKeySignaturePropertyDlg : public CDialog, public CCindelAccessor {
public:
    // keyIndex: index into the key table (0..31); insert changes the caption.
    CEventKeySignaturePropertyDlg(BYTE keyIndex, bool insert, CWnd* parent = nullptr);

    BYTE GetKeyIndex() const { return m_keyIndex; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    BYTE m_keyIndex;
    bool m_insert;
};
