#pragma once

// The onion-skin dialog of an event-graph pane (dialog 294): lanes are dragged from the
// definition's controller tree (with a "Velocity" item) into the list, reordered or dragged out
// of it, switched visible and coloured; presets keep lists of lanes. OK copies the list into the
// pane's onion skin, saves it and redraws the pane. User-interface thread only.

#include <memory>
#include <vector>

#include "foundation/IniFile.h"
#include "panes/eventgraph/EventGraphOnionskin.h"
#include "platform/gui/Dialog.h"
#include "ui/controls/ColorWnd.h"
#include "ui/controls/ControlChangeMacroTreeCtrl.h"
#include "ui/controls/DragInsertListCtrl.h"
#include "ui/controls/PresetDlg.h"

class CEventGraphWnd;

class CEventGraphOnionskinDlg : public CDialog, public CPresetDlg {
public:
    static constexpr const char* kFull = "これ以上登録する事は出来ません。";

    CEventGraphOnionskinDlg(int paneIndex, CWnd* parent);
    ~CEventGraphOnionskinDlg() override;

    // The list's entries in order (for the owner and tests).
    int GetEntryCount() const { return static_cast<int>(m_entries.size()); }
    const CEventGraphOnionskin::CSkinData* GetEntry(int index) const {
        return m_entries[static_cast<size_t>(index)].get();
    }
    // Inserts a lane of id at position (the count appends), as a drop from the tree does: refused
    // with a message when seven are listed, nothing when the id is listed already.
    bool InsertEntry(int id, int position);
    // Deletes the selected lanes ("Delete(&D)").
    void DeleteSelected();
    // Moves the selected lanes to position in their order.
    void MoveSelected(int position);
    CDragInsertListCtrl& GetList() { return m_list; }
    CControlChangeMacroTreeCtrl& GetTree() { return m_tree; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void SavePreset(LPCTSTR section) override;
    void LoadPreset(LPCTSTR section) override;

private:
    CString GetEntryName(int id) const;
    void FillList(int select);
    void UpdateSelectionControls();
    // The one selected row, -1 when none or several.
    int GetSingleSelection() const;

    CEventGraphWnd* m_pane;
    CIniFile m_ini;
    CControlChangeMacroTreeCtrl m_tree;
    CDragInsertListCtrl m_list;
    CColorWnd m_color;
    std::vector<std::unique_ptr<CEventGraphOnionskin::CSkinData>> m_entries;
    // The control that began the running drag (the tree or the list); null when none.
    CWnd* m_dragSource = nullptr;
};
