#pragma once

// The preferences page of the shortcut keys: the main menu as a tree; a key pressed while a
// command is selected is bound to it (a key bound elsewhere is moved after a question); the
// page works on a copy of the frame's table and hands it back on Apply, which saves the table
// or, when it was reset to the built-in keys, deletes its file.

#include <functional>

#include "platform/gui/Handles.h"
#include "preferences/ConfigDlg.h"
#include "ui/frame/Accelerator.h"

class CTreeCtrl;

class CConfigSheetAccelerator : public CConfigSheet {
public:
    // live: the frame's table; afterApply runs when Apply changed it (the menus show the keys).
    CConfigSheetAccelerator(CAccelerator* live, std::function<void()> afterApply);
    ~CConfigSheetAccelerator() override;

    BOOL CreatePage(CConfigDlg* dialog) override;
    void Apply() override;

    // A key pressed on the page with these modifiers (CAccelerator's encoding); true when the
    // page took it (every key but the ones that are not its own).
    bool HandleKey(UINT vk, BYTE modifiers);
    const CAccelerator& GetWorkingTable() const { return m_work; }
    bool IsChanged() const { return m_changed; }
    CTreeCtrl* GetTree() const;
    // The tree item of a command (depth first); null when the menu has none.
    HTREEITEM FindCommandItem(UINT command) const;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    BOOL PreTranslateMessage(MSG* message) override;

private:
    CString CommandName(UINT command) const;
    CString TreeText(UINT command) const;
    void BuildTree(HMENU menu, HTREEITEM parent);
    void RefreshCommand(UINT command);
    void RefreshAll(HTREEITEM parent);
    void ShowSelection();
    void ExpandAll(HTREEITEM parent, UINT code);
    void Clear();
    void ResetToDefault();
    UINT SelectedCommand() const;

    CAccelerator* m_live;
    std::function<void()> m_afterApply;
    CAccelerator m_work;
    HMENU m_menu = nullptr;
    bool m_changed = false;
};
