#pragma once

// The editor of one pair of the multiple control-change replace (template
// IDD_CC_REPLACE_MULTI_EDIT): both ids from a field or a macro tree. The owner reads them after OK.

#include "dialogs/CCReplaceDlg.h"

class CCCReplaceMultiEditDlg : public CDialog {
public:
    enum EMode { kAdd = 0, kEdit = 1 };

    CCCReplaceMultiEditDlg(int mode, int searchId, int replacementId, CWnd* parent);
    ~CCCReplaceMultiEditDlg() override;

    int GetSearchId() const { return m_search.edit.GetValue(); }
    int GetReplacementId() const { return m_replacement.edit.GetValue(); }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    int m_mode;
    int m_initialSearch;
    int m_initialReplacement;
    SMacroIdField m_search;
    SMacroIdField m_replacement;
};
