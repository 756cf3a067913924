#pragma once

// The single control-change replace (template IDD_CC_REPLACE): the selected control changes of
// the search macro become events of the replacement macro. Both ids come from a field or from a
// macro tree; presets and the last values live in "Dialog\CCReplace.ini". Apply runs the command
// as one undo step and keeps the dialog open.

#include "foundation/IniFile.h"
#include "platform/gui/Dialog.h"
#include "ui/controls/ControlChangeMacroTreeCtrl.h"
#include "ui/controls/EditInt.h"
#include "ui/controls/PresetDlg.h"

class CCommand;

// The pair of an id field and its macro tree, shared by the replace dialogs: a tree selection
// sets the field (a folder or nothing gives 0); typing does not move the tree.
struct SMacroIdField {
    CEditInt edit;
    CControlChangeMacroTreeCtrl tree;
    // While the field moves the tree itself, the tree's notifications leave the field alone.
    bool quiet = false;

    void Init(CDialog* dialog, int editId, int spinId, int treeId, int value);
    // The tree shows the macro of the field's value (nothing when the definition lacks it).
    void SelectFromValue();
    // WM_NOTIFY of the tree: true when handled.
    bool OnNotify(const NMHDR* header);
};

class CCCReplaceDlg : public CDialog, public CPresetDlg {
public:
    explicit CCCReplaceDlg(CWnd* parent);
    ~CCCReplaceDlg() override;

    int GetSearchId() const { return m_search.edit.GetValue(); }
    int GetReplacementId() const { return m_replacement.edit.GetValue(); }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void SavePreset(LPCTSTR section) override;
    void LoadPreset(LPCTSTR section) override;

private:
    CCommand* BuildCommand();

    CIniFile m_ini;
    SMacroIdField m_search;
    SMacroIdField m_replacement;
    int m_offset = 1;
};
