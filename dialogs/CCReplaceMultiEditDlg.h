#pragma once

// The editor of one pair of the multiple control-change replace (template
// IDD_CC_REPLACE_MULTI_EDIT): both ids from a field or a macro tree. The owner reads them after OK.

#include "dialogs/CCReplaceDlg.h"

class CCCReplaceMultiEditDlg : public CDialog {
public:
    enum EMode { kAdd = 0, kEdit = 1 };

    CCCReplaceMultiEditDlg(int mode, int searchId, int replacementId, CWnd* parent);
    ~CCCReplaceMultiEditDlg() override;

    // The ids confirmed by OK.
    int GetSearchId() const { return m_searchId; }
    int GetReplacementId() const { return m_replacementId; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    int m_mode;
    int m_initialSearch;
    int m_initialReplacement;
    int m_searchId = 0;
    int m_replacementId = 0;
    SMacroIdField m_search;
    SMacroIdField m_replacement;
};
