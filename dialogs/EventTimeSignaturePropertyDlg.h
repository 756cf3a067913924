#pragma once

// Chooses numerator (1 to 32) and denominator (1, 2, 4, 8, 16, 32) of a time-signature event.
// A signature outside the lists (an imported 3/3, say) is added to its list and kept, so that OK
// never turns it into another one. The caller builds the command ("拍子の挿入" when inserting).

#include "platform/gui/Dialog.h"
#include "song/CindelAccessor.h"

class CEventTimeSignaturePropertyDlg : public CDialog, public CCindelAccessor {
public:
    CEventTimeSignaturePropertyDlg(int numerator, int denominator, bool insert, CWnd* parent = nullptr);

    int GetNumerator() const { return m_numerator; }
    int GetDenominator() const { return m_denominator; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    int m_numerator;
    int m_denominator;
    bool m_insert;
};
