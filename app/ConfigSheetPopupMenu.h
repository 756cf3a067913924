#pragma once

// The preferences page of the customisable popup menus: choose a menu, see it as a tree, edit it
// with the popup-menu editor. Edits go to a working copy made on the first edit; Apply hands each
// copy to its menu, which writes its file (or deletes it when the menu is back to its defaults).

#include <memory>
#include <vector>

#include "preferences/ConfigDlg.h"
#include "ui/frame/PopupMenuData.h"

class CTreeCtrl;
class CListBox;

class CConfigSheetPopupMenu : public CConfigSheet {
public:
    // menus: the piano roll's, the event list's and the track list's, in the list's order.
    explicit CConfigSheetPopupMenu(std::vector<CPopupMenuData*> menus);
    ~CConfigSheetPopupMenu() override;

    BOOL CreatePage(CConfigDlg* dialog) override;
    void Apply() override;

    // The working copy of entry index (null until the first edit); made now when make is set.
    CPopupMenuData* GetWorkingCopy(int index, bool make = false);
    // The editor; the page's Edit runs it modally on the working copy of the selected entry.
    void Edit();
    CTreeCtrl* GetPreview() const;
    CListBox* GetKinds() const;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void FillPreview();

    struct SEntry {
        CPopupMenuData* menu;
        std::unique_ptr<CPopupMenuData> copy;
    };
    std::vector<SEntry> m_entries;
};
