#pragma once

// The controller picker of the narrow-selection dialog (template IDD_SELECTION_FILTER_CC_DETAIL):
// the current definition's macro tree with check boxes over a table of 1301 entries (one per
// macro id, non-zero = checked), the "Specify individually" switch and "Unlock All". OK with the
// switch on and nothing checked is refused.

#include <vector>

#include "platform/gui/Dialog.h"
#include "ui/controls/ControlChangeMacroTreeCtrl.h"

// The macro tree whose checks are the table's: a macro shown twice (itself and a link to it) has
// one state, and a folder shows checked while all the macros below it are.
class CSelectionFilterCCTreeCtrl : public CControlChangeMacroTreeCtrl {
public:
    CSelectionFilterCCTreeCtrl();
    ~CSelectionFilterCCTreeCtrl() override;

    // The table becomes a copy of table (1301 entries) or all zero; the checks follow.
    void SetTable(const BYTE* table);
    const std::vector<BYTE>& GetTable() const { return m_table; }
    // The macro id an item stands for; -1 for folders and other items.
    int GetItemMacroId(HTREEITEM item) const;

    void SetCheck(HTREEITEM item, BOOL check) override;

protected:
    void LoadChecks(HTREEITEM item) override;

private:
    std::vector<BYTE> m_table;
    bool m_loading = false;
};

class CSelectionFilterCCDetailDlg : public CDialog {
public:
    CSelectionFilterCCDetailDlg(const BYTE* table, bool individually, CWnd* parent);
    ~CSelectionFilterCCDetailDlg() override;

    const std::vector<BYTE>& GetTable() const { return m_tree.GetTable(); }
    bool IsIndividually() const { return m_individually != 0; }
    CSelectionFilterCCTreeCtrl& GetTree() { return m_tree; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void Enable();

    std::vector<BYTE> m_initialTable;
    int m_individually;
    CSelectionFilterCCTreeCtrl m_tree;
};
