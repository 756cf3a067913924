#pragma once

// Chooses and orders the items of the toolbar's shape choosers: the standard list, or the shapes
// dragged from the available list into the list in use (where they are reordered by dragging).
// Modal. User-interface thread only.

#include "platform/gui/Dialog.h"
#include "platform/gui/ListCtrl.h"
#include "ui/controls/DragInsertListCtrl.h"

class CCurveComboBoxCustomizeDlg : public CDialog {
public:
    explicit CCurveComboBoxCustomizeDlg(CWnd* parent = nullptr);

    // Moves the selected rows of the available list into the list in use at position, in their
    // order, selected (the drop of a drag from the available list).
    void InsertSelectedAvailable(int position);
    // Moves the selected rows of the list in use to position (a drag within it).
    void MoveSelectedInUse(int position);
    // Moves the selected rows of the list in use back to the end of the available list.
    void RemoveSelectedInUse();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void EnableLists();
    static void AddItem(CListCtrl& list, int index, WORD id);

    CDragInsertListCtrl m_available;
    CDragInsertListCtrl m_inUse;
    CWnd* m_dragSource = nullptr;
};
