#include "ui/controls/TreeCtrlEx.h"

#include "foundation/Utility.h"
#include "platform/gui/VirtualKeys.h"
#include "ui/controls/PngLoader.h"
#include "ui/controls/WindowHelpers.h"

CTreeCtrlEx::~CTreeCtrlEx() {
    // The records and the owner's data are freed by the deletion notifications, which must reach
    // this class's handlers while it is whole.
    if (GetSafeHwnd())
        DestroyWindow();
}

HTREEITEM CTreeCtrlEx::InsertRecordItem(const CString& text, int image, HTREEITEM parent, HTREEITEM after,
                                        BYTE kind, void* data, BOOL hasChildren) {
    auto record = std::make_unique<SItemRecord>();
    record->kind = kind;
    record->data = data;
    TVINSERTSTRUCT insert;
    insert.hParent = parent;
    insert.hInsertAfter = after;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_CHILDREN;
    insert.item.pszText = const_cast<LPTSTR>(text.GetString());
    insert.item.iImage = image;
    insert.item.iSelectedImage = image;
    insert.item.cChildren = hasChildren ? 1 : 0;
    insert.item.lParam = reinterpret_cast<LPARAM>(record.get());
    if (m_checkBoxes) {
        insert.item.mask |= TVIF_STATE;
        insert.item.state = INDEXTOSTATEIMAGEMASK(kUnchecked);
        insert.item.stateMask = TVIS_STATEIMAGEMASK;
    }
    const HTREEITEM item = InsertItem(&insert);
    if (item)
        record.release(); // the item owns it now; TVN_DELETEITEM frees it
    return item;
}

HTREEITEM CTreeCtrlEx::InsertFolderItem(const CString& text, int image, HTREEITEM parent, HTREEITEM after,
                                        BOOL hasChildren, void* data) {
    const HTREEITEM item = InsertRecordItem(text, image, parent, after, kFolder, data, hasChildren);
    if (item && hasChildren) {
        if (m_options & kFillOnInsert)
            FillChildren(item);
        else
            InsertRecordItem("", 0, item, TVI_LAST, kPlaceholder, nullptr, FALSE);
    }
    return item;
}

HTREEITEM CTreeCtrlEx::InsertLeafItem(const CString& text, int image, HTREEITEM parent, HTREEITEM after,
                                      void* data) {
    return InsertRecordItem(text, image, parent, after, kLeaf, data, FALSE);
}

CTreeCtrlEx::SItemRecord* CTreeCtrlEx::GetItemRecord(HTREEITEM item) const {
    return item ? reinterpret_cast<SItemRecord*>(GetItemData(item)) : nullptr;
}

void* CTreeCtrlEx::GetItemUserData(HTREEITEM item) const {
    const SItemRecord* record = GetItemRecord(item);
    return record ? record->data : nullptr;
}

BOOL CTreeCtrlEx::HasDummyChild(HTREEITEM item) const {
    const SItemRecord* record = GetItemRecord(GetChildItem(item));
    return record && record->kind == kPlaceholder;
}

void CTreeCtrlEx::ExpandLazy(HTREEITEM item) {
    if (!HasDummyChild(item))
        return;
    DeleteItem(GetChildItem(item));
    FillChildren(item);
    if (m_checkBoxes)
        LoadChecks(item);
}

BOOL CTreeCtrlEx::EnableCheckBoxes() {
    return EnableCheckBoxes(GetDataFolder() + "System/");
}

BOOL CTreeCtrlEx::EnableCheckBoxes(const CString& systemFolder) {
    if (m_checkBoxes)
        return TRUE;
    auto images = std::make_unique<CImageList>();
    CString folder = systemFolder;
    if (!folder.IsEmpty() && folder.Right(1) != "/")
        folder += "/";
    if (!LoadImageListFromPng(images.get(), 16, 16, ILC_COLOR24 | ILC_MASK, folder + "CheckIL.png",
                              RGB(0xFF, 0, 0xFF)))
        return FALSE;
    m_checkImages = std::move(images);
    // State n is image n of the picture; image 0 stands for no state.
    SetImageList(m_checkImages.get(), TVSIL_STATE);
    m_checkBoxes = TRUE;
    LoadChecks(TVI_ROOT);
    return TRUE;
}

void CTreeCtrlEx::SetCheck(HTREEITEM item, BOOL check) {
    SetItemState(item, INDEXTOSTATEIMAGEMASK(check ? kChecked : kUnchecked), TVIS_STATEIMAGEMASK);
}

BOOL CTreeCtrlEx::GetCheck(HTREEITEM item) const {
    return GetCheckState(item) == kChecked ? TRUE : FALSE;
}

int CTreeCtrlEx::GetCheckState(HTREEITEM item) const {
    return static_cast<int>(GetItemState(item, TVIS_STATEIMAGEMASK) >> 12);
}

void CTreeCtrlEx::SetCheckRecursive(HTREEITEM item, BOOL check) {
    if (item && item != TVI_ROOT)
        SetCheck(item, check);
    if (HasDummyChild(item)) {
        DeleteItem(GetChildItem(item));
        FillChildren(item);
    }
    for (HTREEITEM child = GetChildItem(item); child; child = GetNextSiblingItem(child))
        SetCheckRecursive(child, check);
}

int CTreeCtrlEx::CombineChildStates(HTREEITEM item) const {
    int combined = 0;
    for (HTREEITEM child = GetChildItem(item); child; child = GetNextSiblingItem(child)) {
        const int state = GetCheckState(child);
        if (state == 0)
            continue;
        if (state == kPartlyChecked)
            return kPartlyChecked;
        if (combined == 0)
            combined = state;
        else if (combined != state)
            return kPartlyChecked;
    }
    return combined;
}

void CTreeCtrlEx::UpdateParentChecks(HTREEITEM item) {
    for (HTREEITEM child = GetChildItem(item); child; child = GetNextSiblingItem(child)) {
        UpdateParentChecks(child);
        if (!GetChildItem(child))
            continue;
        const int combined = CombineChildStates(child);
        if (combined == 0)
            continue;
        SetCheck(child, combined == kChecked);
        if (combined == kPartlyChecked)
            SetItemState(child, INDEXTOSTATEIMAGEMASK(kPartlyChecked), TVIS_STATEIMAGEMASK);
    }
}

void CTreeCtrlEx::LoadChecks(HTREEITEM item) {
    for (HTREEITEM child = GetChildItem(item); child; child = GetNextSiblingItem(child)) {
        SetItemState(child, INDEXTOSTATEIMAGEMASK(kUnchecked), TVIS_STATEIMAGEMASK);
        LoadChecks(child);
    }
}

void CTreeCtrlEx::CollectChecked(HTREEITEM parent, CList<HTREEITEM>& out) const {
    for (HTREEITEM child = GetChildItem(parent); child; child = GetNextSiblingItem(child)) {
        CollectChecked(child, out);
        if (GetCheck(child))
            out.AddTail(child);
    }
}

void CTreeCtrlEx::ToggleCheck(HTREEITEM item) {
    SetCheckRecursive(item, !GetCheck(item));
    UpdateParentChecks(TVI_ROOT);
}

BOOL CTreeCtrlEx::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message != WM_NOTIFY)
        return CTreeCtrl::OnChildNotify(message, wParam, lParam, result);
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    switch (header->code) {
    case NM_CLICK: {
        UINT flags = 0;
        const HTREEITEM item = HitTest(GetCursorClientPos(this), &flags);
        if (item && (flags & TVHT_ONITEM)) {
            const HWND self = m_hWnd;
            SelectItem(item);
            if (!IsWindow(self))
                return TRUE;
            Expand(item, TVE_TOGGLE);
            if (IsWindow(self) && m_notifyWindow && IsWindow(m_notifyWindow->GetSafeHwnd()))
                m_notifyWindow->PostMessage(m_notifyMessage, 0, 0);
        }
        return FALSE;
    }
    case TVN_ITEMEXPANDING: {
        const auto* info = reinterpret_cast<const NMTREEVIEW*>(lParam);
        if (!(GetItemState(info->itemNew.hItem, TVIS_EXPANDED) & TVIS_EXPANDED))
            ExpandLazy(info->itemNew.hItem);
        return FALSE;
    }
    case TVN_DELETEITEM: {
        const auto* info = reinterpret_cast<const NMTREEVIEW*>(lParam);
        auto* record = reinterpret_cast<SItemRecord*>(info->itemOld.lParam);
        if (record) {
            DeleteItemData(record->data);
            delete record;
        }
        // The parent hears of it with the record gone.
        return TRUE;
    }
    default:
        return CTreeCtrl::OnChildNotify(message, wParam, lParam, result);
    }
}

void CTreeCtrlEx::OnLButtonDown(UINT flags, CPoint point) {
    if (m_checkBoxes) {
        UINT hit = 0;
        const HTREEITEM item = HitTest(point, &hit);
        if (item && (hit & TVHT_ONITEMSTATEICON)) {
            m_pressToggled = true;
            ToggleCheck(item);
            return;
        }
    }
    m_pressToggled = false;
    CTreeCtrl::OnLButtonDown(flags, point);
}

void CTreeCtrlEx::OnLButtonUp(UINT flags, CPoint point) {
    if (m_pressToggled) {
        // The tree never saw the press, so it reports no click.
        m_pressToggled = false;
        return;
    }
    CTreeCtrl::OnLButtonUp(flags, point);
}

void CTreeCtrlEx::OnLButtonDblClk(UINT flags, CPoint point) {
    if (m_checkBoxes) {
        UINT hit = 0;
        const HTREEITEM item = HitTest(point, &hit);
        if (item && (hit & TVHT_ONITEM)) {
            ToggleCheck(item);
            return;
        }
    }
    CTreeCtrl::OnLButtonDblClk(flags, point);
}

BOOL CTreeCtrlEx::PreTranslateMessage(MSG* message) {
    if (m_checkBoxes && message->message == WM_KEYDOWN && message->wParam == VK_SPACE) {
        if (const HTREEITEM item = GetSelectedItem()) {
            ToggleCheck(item);
            return TRUE;
        }
    }
    return CTreeCtrl::PreTranslateMessage(message);
}
