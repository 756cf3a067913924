#pragma once

// Asks for one line of text: a description, a label before the field, OK and Cancel, and on
// request a button that puts a default text back (the song's default copyright, for example).

#include "platform/gui/Dialog.h"

class CInputOneTextDlg : public CDialog {
public:
    // maxLength -1 sets no limit of the dialog's own.
    CInputOneTextDlg(const CString& caption, const CString& description, const CString& label,
                     const CString& text, int maxLength, CWnd* parent = nullptr);

    // Shows the reset button, which puts text into the field.
    void SetResetText(LPCTSTR text);
    // The text entered, after OK.
    CString GetText() const { return m_text; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CString m_caption;
    CString m_description;
    CString m_label;
    CString m_text;
    int m_maxLength = -1;
    BYTE m_resetShown = 0;
    CString m_resetText;
};
