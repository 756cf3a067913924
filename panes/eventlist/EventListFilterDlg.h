#pragma once

// The event list's filter dialog (template IDD_EVENT_LIST_FILTER): the filter switch, one check
// box per event kind, all control changes or a tree of the current definition's controller
// macros with check boxes, a reset, and named presets in "Dialog\EventListFilter.ini". OK writes
// the pane's filter and refreshes the pane; Cancel leaves it as it was.

#include <functional>
#include <vector>

#include "foundation/IniFile.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/TreeCtrl.h"
#include "song/EventListFilter.h"
#include "ui/controls/PresetDlg.h"

class CModule;

// The controller tree: folders, macros and macro links of a definition; the check states of the
// macros live in a table of 1301 entries (one per macro id), so that a macro shown twice (itself
// and a link to it) has one state. A folder shows checked while all the macros below it are.
class CEventListFilterControlChangeTreeCtrl : public CTreeCtrl {
public:
    // Fills the tree from module (nothing without one); every folder is filled at once.
    void Fill(const CModule* module);
    // The table becomes 1301 zero entries, then a copy of table when given; checks follow.
    void SetTable(const BYTE* table);
    void ClearTable() { SetTable(nullptr); }
    // Takes the user's checks of the macro items into the table.
    void ReadChecks();
    // Every item's check from the table.
    void LoadChecks();
    const std::vector<BYTE>& GetTable() const { return m_table; }

protected:
    // A click on a check box: a macro's state becomes its id's (so that its links follow), a
    // folder's goes to every macro below it; the folders then show their children's state.
    void OnLButtonDown(UINT flags, CPoint point) override;

private:
    std::vector<BYTE> m_table = std::vector<BYTE>(CEventListFilter::kControlChangeIdCount, 0);
    // Item data: the macro id + 1 for macros and macro links, 0 for folders.
    void ForEachItem(HTREEITEM parent, const std::function<void(HTREEITEM)>& action);
    bool LoadChecksBelow(HTREEITEM parent);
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
