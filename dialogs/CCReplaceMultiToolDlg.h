#pragma once

// The bulk text of the multiple control-change replace (template IDD_CC_REPLACE_MULTI_TOOL): a
// text of "search,replacement" lines typed or pasted; the owner parses it after OK.

#include "platform/gui/Dialog.h"

class CCCReplaceMultiToolDlg : public CDialog {
public:
    explicit CCCReplaceMultiToolDlg(CWnd* parent);

    const CString& GetText() const { return m_text; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;

private:
    CString m_text;
};
