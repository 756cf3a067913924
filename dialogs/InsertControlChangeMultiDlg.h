#pragma once

// Several control changes at once (template IDD_INSERT_CC_MULTI): one event for every macro
// ticked in the current definition's macro tree, from the insert tick on and spaced by the step
// ("Step" of "Dialog\InsertCC.ini", kept on OK and Cancel alike). With step 0 while the event
// list is the input place the events go in at the cursor row in tree order. One undo step.

#include "foundation/IniFile.h"
#include "platform/gui/Dialog.h"
#include "ui/controls/ControlChangeMacroTreeCtrl.h"
#include "ui/controls/EditInt.h"

class CInsertControlChangeMultiDlg : public CDialog {
public:
    explicit CInsertControlChangeMultiDlg(CWnd* parent);
    ~CInsertControlChangeMultiDlg() override;

    CControlChangeMacroTreeCtrl& GetTree() { return m_tree; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnDestroy() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void ShowDescription();

    CIniFile m_ini;
    CEditInt m_step;
    CControlChangeMacroTreeCtrl m_tree;
};
