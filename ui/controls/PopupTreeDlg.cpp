#include "ui/controls/PopupTreeDlg.h"

#include "resources/ResourceIds.h"
#include "ui/controls/PopupListDlg.h"
#include "ui/controls/WindowHelpers.h"

CPopupTreeDlg::~CPopupTreeDlg() {
    // The tree's items go while the tree object is whole.
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CPopupTreeDlg::Create(CWnd* parent) {
    return CDialog::Create(IDD_POPUP_TREE, parent);
}

BOOL CPopupTreeDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    ReplaceTree(std::make_unique<CTreeCtrl>());
    return TRUE;
}

void CPopupTreeDlg::ReplaceTree(std::unique_ptr<CTreeCtrl> tree) {
    if (!tree || !tree->SubclassDlgItem(IDC_POPUP_TREE, this))
        return;
    // The old object's window went in SubclassDlgItem.
    m_tree = std::move(tree);
    CRect client;
    GetClientRect(&client);
    m_tree->MoveWindow(0, 0, client.Width(), client.Height());
}

HTREEITEM CPopupTreeDlg::AddItem(const CString& name, const CString& folderPath, DWORD itemData,
                                 int folderImage, int folderSelectedImage, int image) {
    if (!m_tree)
        return nullptr;
    HTREEITEM level = TVI_ROOT;
    int start = 0;
    while (start <= folderPath.GetLength()) {
        int end = folderPath.Find('/', start);
        if (end < 0)
            end = folderPath.GetLength();
        const CString part = folderPath.Mid(start, end - start);
        start = end + 1;
        if (part.IsEmpty())
            continue;
        HTREEITEM folder = nullptr;
        for (HTREEITEM child = m_tree->GetChildItem(level); child;
             child = m_tree->GetNextSiblingItem(child)) {
            if (m_tree->ItemHasChildren(child) && m_tree->GetItemText(child).CompareNoCase(part) == 0) {
                folder = child;
                break;
            }
        }
        if (!folder)
            folder = m_tree->InsertItem(part, folderImage, folderSelectedImage, level, TVI_LAST);
        if (!folder)
            return nullptr;
        level = folder;
    }
    const HTREEITEM item = m_tree->InsertItem(name, image, image, level, TVI_LAST);
    if (item)
        m_tree->SetItemData(item, itemData);
    return item;
}

BOOL CPopupTreeDlg::SelectItemByText(const CString& text, HTREEITEM parent) {
    if (!m_tree)
        return FALSE;
    for (HTREEITEM child = m_tree->GetChildItem(parent); child; child = m_tree->GetNextSiblingItem(child)) {
        if (m_tree->GetChildItem(child)) {
            if (SelectItemByText(text, child)) {
                m_tree->Expand(child, TVE_EXPAND);
                return TRUE;
            }
        } else if (m_tree->GetItemText(child) == text) {
            m_tree->SelectItem(child);
            return TRUE;
        }
    }
    return FALSE;
}

void CPopupTreeDlg::SortChildren(PFNTVCOMPARE compare, HTREEITEM parent) {
    if (!m_tree || !compare)
        return;
    for (HTREEITEM child = m_tree->GetChildItem(parent); child; child = m_tree->GetNextSiblingItem(child)) {
        if (m_tree->GetChildItem(child))
            SortChildren(compare, child);
    }
    m_tree->SortChildrenByHandle(parent, compare, reinterpret_cast<LPARAM>(m_tree.get()));
}

void CPopupTreeDlg::PopupAt(int left, int top, int right, int bottom, int cx, int cy) {
    PopupWindowAt(this, left, top, right, bottom, cx, cy);
    if (m_tree)
        m_tree->SetFocus();
}

void CPopupTreeDlg::Notify(LPARAM code) {
    if (m_notifyWindow && IsWindow(m_notifyWindow->GetSafeHwnd()))
        m_notifyWindow->PostMessage(m_notifyMessage, reinterpret_cast<WPARAM>(this), code);
}

BOOL CPopupTreeDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (static_cast<int>(wParam) == IDC_POPUP_TREE && header->code == NM_CLICK && m_tree) {
        UINT flags = 0;
        const HTREEITEM item = m_tree->HitTest(GetCursorClientPos(m_tree.get()), &flags);
        if (item && (flags & TVHT_ONITEM)) {
            m_tree->SelectItem(item);
            m_tree->Expand(item, TVE_TOGGLE);
            Notify(0);
        }
        *result = 0;
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, result);
}

LRESULT CPopupTreeDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_ACTIVATE && LOWORD(wParam) == WA_INACTIVE && IsWindowVisible()) {
        ShowWindow(SW_HIDE);
        Notify(1);
        return 0;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

void CPopupTreeDlg::OnSize(UINT type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    if (m_tree && m_tree->GetSafeHwnd())
        m_tree->MoveWindow(0, 0, cx, cy);
}

void CPopupTreeDlg::OnOK() {
    const HTREEITEM item = m_tree ? m_tree->GetSelectedItem() : nullptr;
    if (!item || !m_notifyWindow)
        return;
    m_tree->Expand(item, TVE_TOGGLE);
    Notify(0);
}

void CPopupTreeDlg::OnCancel() {
    ShowWindow(SW_HIDE);
    Notify(1);
}
