#pragma once

// The drop-down pop-up with a tree (see PopupListDlg.h for how pop-ups report to their owner).
// The tree object can be replaced by a derived tree.

#include <memory>

#include "platform/gui/Dialog.h"
#include "platform/gui/TreeCtrl.h"

class CPopupTreeDlg : public CDialog {
public:
    CPopupTreeDlg() = default;
    ~CPopupTreeDlg() override;

    using CDialog::Create;
    BOOL Create(CWnd* parent);

    void SetNotify(CWnd* window, UINT message) {
        m_notifyWindow = window;
        m_notifyMessage = message;
    }
    CTreeCtrl* GetTree() const { return m_tree.get(); }
    // The given tree takes the place of the current one (which is destroyed).
    void ReplaceTree(std::unique_ptr<CTreeCtrl> tree);

    // Appends name under the folders of the "/"-separated path (empty parts dropped), making the
    // folders that do not exist yet; a folder matches a part by text without case.
    HTREEITEM AddItem(const CString& name, const CString& folderPath, DWORD itemData, int folderImage,
                      int folderSelectedImage, int image);
    // Selects the first leaf below parent whose text equals text, opening the folders on the way.
    BOOL SelectItemByText(const CString& text, HTREEITEM parent = TVI_ROOT);
    // Sorts the children of parent, and first those of every folder below it. compare receives the
    // two items' handles and, as its third argument, the tree; the items' data is kept.
    void SortChildren(PFNTVCOMPARE compare, HTREEITEM parent = TVI_ROOT);
    void PopupAt(int left, int top, int right, int bottom, int cx, int cy);

protected:
    BOOL OnInitDialog() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnSize(UINT type, int cx, int cy) override;
    // Enter opens or closes the selected item and reports it as chosen; Escape closes the pop-up
    // as a lost activation does.
    void OnOK() override;
    void OnCancel() override;

private:
    // Posts the notify message (the tree's own click handling is still on the stack).
    void Notify(LPARAM code);

    std::unique_ptr<CTreeCtrl> m_tree;
    CWnd* m_notifyWindow = nullptr;
    UINT m_notifyMessage = 0;
};
