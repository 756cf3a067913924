#pragma once

// The property dialog of a variable assignment of the current track: "name = expression" with
// the help text of "formula.txt". OK applies the text through ApplyText and closes only when it
// was accepted; the assignment is carried out at once, so the variable holds its value.

#include "platform/gui/Dialog.h"
#include "song/CindelAccessor.h"

class CEventFormulaPropertyDlg : public CDialog, public CCindelAccessor {
public:
    explicit CEventFormulaPropertyDlg(int eventIndex, CWnd* parent = nullptr);

    // The shared edit of the dialog and the event list's name cell.
    static bool ApplyText(int eventIndex, const CString& text);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    int m_eventIndex;
};
