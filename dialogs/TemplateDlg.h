#pragma once

// The template insert: the user picks a template of the current track's instrument definition
// in the tree of its folders, unchecks the items not wanted and sets the step between items; OK
// inserts the items' events into the current track at the insert position as one undo step, and
// optionally puts them on the clipboard as a one-track song. "Dialog\Template.ini", section
// "General": "Step" (1 to 9999, default 60; kept when the window goes, Cancel included) and
// "SaveToClipboard" (written on OK).

#include "foundation/IniFile.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/ListBox.h"
#include "platform/gui/TreeCtrl.h"
#include "song/CindelAccessor.h"
#include "ui/controls/EditInt.h"

class CTemplate;
class CCommandEventTemplate;

class CTemplateDlg : public CDialog, public CCindelAccessor {
public:
    // Pictures of the main frame's command image list.
    static constexpr int kFolderImage = 115;
    static constexpr int kTemplateImage = 41;

    explicit CTemplateDlg(CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnDestroy() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    const CTemplate* GetSelectedTemplate() const;
    void ShowTemplate(const CTemplate* item);

    CIniFile m_ini;
    CTreeCtrl m_tree;
    CEditInt m_step;
    CCheckListBox m_items;
    int m_saveToClipboard = 0;
};
