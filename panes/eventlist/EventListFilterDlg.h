#pragma once

// The event list's filter dialog (template IDD_EVENT_LIST_FILTER): the filter switch, one check
// box per event kind, all control changes or a tree of the current definition's controller
// macros with check boxes, a reset, and named presets in "Dialog\EventListFilter.ini". OK writes
// the pane's filter and refreshes the pane; Cancel leaves it as it was.

#include <vector>

#include "foundation/IniFile.h"
#include "platform/gui/Dialog.h"
#include "song/EventListFilter.h"
#include "ui/controls/ControlChangeMacroTreeCtrl.h"
#include "ui/controls/PresetDlg.h"

// The controller tree: the current definition's macro tree (folders, macros, macro links) with
// tri-state check boxes. The checks of the macros live in a table of 1301 entries, one per macro
// id, so that a macro shown twice (itself and a link to it, or inside a folder link) has one
// state; a folder shows checked, unchecked or partly checked from its children.
class CEventListFilterControlChangeTreeCtrl : public CControlChangeMacroTreeCtrl {
public:
    // The table becomes 1301 zero entries, then a copy of table when given; the checks follow.
    void SetTable(const BYTE* table);
    void ClearTable() { SetTable(nullptr); }
    const std::vector<BYTE>& GetTable() const { return m_table; }
    // The id a macro item or macro-link item stands for; -1 for folders and other items.
    int GetItemMacroId(HTREEITEM item) const;

    // The state change, and for a macro or macro link its id's table entry.
    void SetCheck(HTREEITEM item, BOOL check) override;
    // Outermost call: every item's check from the table first, then the folders' states.
    void UpdateParentChecks(HTREEITEM item) override;

protected:
    // Every descendant's check from the table; the outermost call then updates the folders.
    void LoadChecks(HTREEITEM item) override;

private:
    // The macros' checks below item from the table, children first.
    void ChecksFromTable(HTREEITEM item);

    std::vector<BYTE> m_table = std::vector<BYTE>(CEventListFilter::kControlChangeIdCount, 0);
    bool m_loading = false;
    bool m_updating = false;
};

class CEventListFilterDlg : public CDialog, public CPresetDlg {
public:
    // The check boxes in the order of the filter's flag bits 0 to 15.
    static const int kCheckIds[16];

    explicit CEventListFilterDlg(CWnd* parent);

    // The 16 values from filter's flag bits; withTable also the tree's checks.
    void LoadFromFilter(const CEventListFilter* filter, bool withTable);
    void WriteToFilter(CEventListFilter* filter);
    CEventListFilterControlChangeTreeCtrl& GetTree() { return m_tree; }
    int GetValue(int bit) const { return m_values[bit]; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void SavePreset(LPCTSTR section) override;
    void LoadPreset(LPCTSTR section) override;

private:
    void ApplyEnabling();

    CIniFile m_ini;
    CEventListFilterControlChangeTreeCtrl m_tree;
    int m_values[16] = {};
};
