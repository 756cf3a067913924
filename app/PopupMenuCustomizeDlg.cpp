#include "app/PopupMenuCustomizeDlg.h"

#include <algorithm>

#include "platform/core/MessageSink.h"
#include "platform/gui/ControlStyles.h"
#include "platform/gui/Cursor.h"
#include "platform/gui/Resource.h"
#include "platform/gui/VirtualKeys.h"
#include "resources/CustomizeResourceIds.h"
#include "ui/controls/CursorManager.h"

namespace {

constexpr char kPlaceholderText[] = "(メニューアイテムを挿入できます)";
constexpr char kNewSubMenuText[] = "新しいサブメニュー(&A)";
constexpr char kCannotMoveText[] = "その位置へは移動出来ません。";
constexpr int kCursorDropAllowed = 4;
constexpr int kCursorDropRefused = 5;

void ShowCursor(int index) {
    CCursorManager* cursors = GetCursorManager();
    ::SetCursor(cursors ? cursors->GetCursor(index) : LoadCursor(nullptr, IDC_ARROW));
}

HTREEITEM ParentOrRoot(CTreeCtrl& tree, HTREEITEM item) {
    HTREEITEM parent = tree.GetParentItem(item);
    return parent ? parent : TVI_ROOT;
}

} // namespace

CPopupMenuCustomizeDlg::CPopupMenuCustomizeDlg(const CPopupMenuData& menu, CWnd* parent)
    : CDialog(IDD_POPUP_MENU_CUSTOMIZE, parent) {
    m_menu.Copy(menu);
}

CPopupMenuCustomizeDlg::~CPopupMenuCustomizeDlg() = default;

void CPopupMenuCustomizeDlg::DoDataExchange(CDataExchange* exchange) {
    CDialog::DoDataExchange(exchange);
    DDX_Control(exchange, IDC_POPUP_CUSTOMIZE_COMMANDS, m_commandTree);
    DDX_Control(exchange, IDC_POPUP_CUSTOMIZE_MENU, m_menuTree);
}

BOOL CPopupMenuCustomizeDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_commandTree.SetMenuTextLabels(TRUE);
    m_menuTree.SetMenuTextLabels(TRUE);
    m_menu.FillCommandTree(&m_commandTree);
    m_menu.FillTree(&m_menuTree);
    AddPlaceholders(TVI_ROOT);
    UpdateButtons();
    return TRUE;
}

CString CPopupMenuCustomizeDlg::GetDescription() const {
    CString text;
    if (CWnd* description = GetDlgItem(IDC_POPUP_CUSTOMIZE_DESCRIPTION))
        description->GetWindowText(text);
    return text;
}

// --- Helpers -----------------------------------------------------------------------------------

bool CPopupMenuCustomizeDlg::IsPlaceholder(HTREEITEM item) const {
    return item && m_menuTree.GetItemData(item) == CPopupMenuData::kPlaceholderId;
}

void CPopupMenuCustomizeDlg::EnsurePlaceholder(HTREEITEM item) {
    if (!item || item == TVI_ROOT || m_menuTree.GetChildItem(item))
        return;
    m_menuTree.InsertItem(TVIF_TEXT | TVIF_PARAM, kPlaceholderText, 0, 0, 0, 0,
                          CPopupMenuData::kPlaceholderId, item, TVI_LAST);
}

void CPopupMenuCustomizeDlg::AddPlaceholders(HTREEITEM parent) {
    HTREEITEM child = parent == TVI_ROOT ? m_menuTree.GetRootItem() : m_menuTree.GetChildItem(parent);
    for (; child; child = m_menuTree.GetNextSiblingItem(child)) {
        if (m_menuTree.GetItemData(child) != CPopupMenuData::kSubMenuId)
            continue;
        EnsurePlaceholder(child);
        AddPlaceholders(child);
    }
}

int CPopupMenuCustomizeDlg::LevelOf(HTREEITEM parent) const {
    int level = 0;
    for (HTREEITEM item = parent == TVI_ROOT ? nullptr : parent; item; item = m_menuTree.GetParentItem(item))
        ++level;
    return level;
}

int CPopupMenuCustomizeDlg::NestingOf(CTreeCtrl& tree, HTREEITEM item) const {
    if (tree.GetItemData(item) != CPopupMenuData::kSubMenuId)
        return 0;
    int deepest = 0;
    for (HTREEITEM child = tree.GetChildItem(item); child; child = tree.GetNextSiblingItem(child))
        deepest = std::max(deepest, NestingOf(tree, child));
    return deepest + 1;
}

void CPopupMenuCustomizeDlg::UpdateButtons() {
    HTREEITEM selected = m_menuTree.GetSelectedItem();
    if (CWnd* rename = GetDlgItem(IDC_POPUP_CUSTOMIZE_RENAME))
        rename->EnableWindow(selected && m_menuTree.ItemHasChildren(selected));
}

void CPopupMenuCustomizeDlg::ShowDescription(CTreeCtrl& tree) {
    HTREEITEM selected = tree.GetSelectedItem();
    CString text;
    if (selected) {
        const DWORD_PTR data = tree.GetItemData(selected);
        if (data == CPopupMenuData::kSeparatorId) {
            text = "区切り（セパレータ）です。";
        } else {
            text = LoadResourceString(static_cast<UINT>(data));
            const int lineBreak = text.Find('\n');
            if (lineBreak >= 0)
                text = text.Left(lineBreak);
        }
    }
    if (CWnd* description = GetDlgItem(IDC_POPUP_CUSTOMIZE_DESCRIPTION))
        description->SetWindowText(text);
}

// --- Dragging ----------------------------------------------------------------------------------

void CPopupMenuCustomizeDlg::BeginDrag(CTreeCtrl* source, HTREEITEM item) {
    if (!item || (source == &m_menuTree && IsPlaceholder(item)))
        return;
    m_dragSource = source;
    m_dragItem = item;
    m_target = nullptr;
    m_mark = kMarkNone;
    m_moveCount = 0;
    m_dragging = 1;
    SetCapture();
    ShowCursor(kCursorDropAllowed);
    source->SetFocus();
}

void CPopupMenuCustomizeDlg::DrawMark(HTREEITEM target, int mark) {
    // The tree draws its own marks over its items: a line before or after the target, or the
    // drop highlight of a placeholder.
    m_menuTree.SetInsertMark(nullptr);
    m_menuTree.SelectDropTarget(nullptr);
    if (!target)
        return;
    if (mark == kMarkOnto)
        m_menuTree.SelectDropTarget(target);
    else if (mark == kMarkBefore || mark == kMarkAfter)
        m_menuTree.SetInsertMark(target, mark == kMarkAfter);
}

void CPopupMenuCustomizeDlg::AutoScroll(CPoint screenPoint) {
    CRect window;
    m_menuTree.GetWindowRect(&window);
    HTREEITEM first = m_menuTree.GetFirstVisibleItem();
    if (!first)
        return;
    if (screenPoint.y < window.top && screenPoint.y >= window.top - kScrollZone) {
        if (HTREEITEM previous = m_menuTree.GetPrevVisibleItem(first))
            m_menuTree.EnsureVisible(previous);
    } else if (screenPoint.y >= window.bottom && screenPoint.y < window.bottom + kScrollZone) {
        HTREEITEM last = first;
        const UINT visible = m_menuTree.GetVisibleCount();
        for (UINT i = 1; i < visible && last; ++i) {
            HTREEITEM next = m_menuTree.GetNextVisibleItem(last);
            if (!next)
                break;
            last = next;
        }
        if (HTREEITEM next = last ? m_menuTree.GetNextVisibleItem(last) : nullptr)
            m_menuTree.EnsureVisible(next);
    }
}

void CPopupMenuCustomizeDlg::MoveDrag() {
    CPoint screen;
    GetCursorPos(&screen);
    CPoint point = screen;
    m_menuTree.ScreenToClient(&point);
    CRect client;
    m_menuTree.GetClientRect(&client);
    HTREEITEM target = client.PtInRect(point) ? m_menuTree.HitTest(point) : nullptr;
    int mark = kMarkNone;
    if (target) {
        if (IsPlaceholder(target)) {
            mark = kMarkOnto;
        } else {
            CRect row;
            m_menuTree.GetItemRect(target, &row, TRUE);
            mark = point.y < (row.top + row.bottom) / 2 ? kMarkBefore : kMarkAfter;
        }
    }
    if (target != m_target || mark != m_mark) {
        const HTREEITEM old = m_target;
        DrawMark(target, mark);
        m_target = target;
        m_mark = mark;
        if (m_dragSource == &m_menuTree) {
            if (old && !target)
                ShowCursor(kCursorDropRefused);
            else if (!old && target)
                ShowCursor(kCursorDropAllowed);
        }
        return;
    }
    if (++m_moveCount % 2 == 0)
        AutoScroll(screen);
}

void CPopupMenuCustomizeDlg::StopDrag() {
    m_dragging = 0;
    if (CWnd::GetCapture() == this)
        ReleaseCapture();
    DrawMark(nullptr, kMarkNone);
}

void CPopupMenuCustomizeDlg::CopyChildren(CTreeCtrl& source, HTREEITEM from, HTREEITEM to) {
    for (HTREEITEM child = source.GetChildItem(from); child; child = source.GetNextSiblingItem(child)) {
        const HTREEITEM copy = m_menuTree.InsertItem(TVIF_TEXT | TVIF_PARAM, source.GetItemText(child), 0, 0,
                                                     0, 0, source.GetItemData(child), to, TVI_LAST);
        if (copy)
            CopyChildren(source, child, copy);
    }
}

HTREEITEM CPopupMenuCustomizeDlg::InsertAtTarget(CTreeCtrl& source, HTREEITEM item) {
    HTREEITEM parent = ParentOrRoot(m_menuTree, m_target);
    HTREEITEM after = TVI_LAST;
    if (m_mark == kMarkBefore) {
        HTREEITEM previous = m_menuTree.GetPrevSiblingItem(m_target);
        after = previous ? previous : TVI_FIRST;
    } else if (m_mark == kMarkAfter) {
        after = m_target;
    } else {
        m_menuTree.DeleteItem(m_target);
        m_target = nullptr;
    }
    const HTREEITEM inserted = m_menuTree.InsertItem(TVIF_TEXT | TVIF_PARAM, source.GetItemText(item), 0, 0,
                                                     0, 0, source.GetItemData(item), parent, after);
    if (!inserted)
        return nullptr;
    CopyChildren(source, item, inserted);
    AddPlaceholders(parent == TVI_ROOT ? TVI_ROOT : parent);
    m_menuTree.SetFocus();
    m_menuTree.SelectItem(inserted);
    return inserted;
}

void CPopupMenuCustomizeDlg::Drop() {
    CTreeCtrl* source = m_dragSource;
    const HTREEITEM dragged = m_dragItem;
    StopDrag();
    m_menuTree.SetRedraw(FALSE);
    if (!m_target) {
        if (source == &m_menuTree) {
            HTREEITEM parent = m_menuTree.GetParentItem(dragged);
            m_menuTree.DeleteItem(dragged);
            EnsurePlaceholder(parent);
        }
    } else if (source == &m_commandTree) {
        // Sub-menus nest only so deep: the file reader refuses deeper menus.
        if (LevelOf(ParentOrRoot(m_menuTree, m_target)) + NestingOf(*source, dragged) >
            CPopupMenuData::kMaxNesting)
            AfxMessageBox(kCannotMoveText, MB_OK);
        else
            InsertAtTarget(*source, dragged);
    } else if (m_target != dragged) {
        bool inside = false;
        for (HTREEITEM item = m_menuTree.GetParentItem(m_target); item && !inside;
             item = m_menuTree.GetParentItem(item))
            inside = item == dragged;
        if (inside || LevelOf(ParentOrRoot(m_menuTree, m_target)) + NestingOf(m_menuTree, dragged) >
                          CPopupMenuData::kMaxNesting) {
            AfxMessageBox(kCannotMoveText, MB_OK);
        } else {
            HTREEITEM parent = m_menuTree.GetParentItem(dragged);
            InsertAtTarget(m_menuTree, dragged);
            m_menuTree.DeleteItem(dragged);
            EnsurePlaceholder(parent);
        }
    }
    m_target = nullptr;
    m_mark = kMarkNone;
    m_dragSource = nullptr;
    m_dragItem = nullptr;
    m_menuTree.Invalidate();
    m_menuTree.SetRedraw(TRUE);
    UpdateButtons();
}

void CPopupMenuCustomizeDlg::OnMouseMove(UINT flags, CPoint point) {
    if (m_dragging && CWnd::GetCapture() == this) {
        MoveDrag();
        return;
    }
    CDialog::OnMouseMove(flags, point);
}

void CPopupMenuCustomizeDlg::OnLButtonUp(UINT flags, CPoint point) {
    if (m_dragging) {
        Drop();
        return;
    }
    CDialog::OnLButtonUp(flags, point);
}

void CPopupMenuCustomizeDlg::OnRButtonDown(UINT flags, CPoint point) {
    if (m_dragging) {
        StopDrag();
        m_target = nullptr;
        m_mark = kMarkNone;
        return;
    }
    CDialog::OnRButtonDown(flags, point);
}

void CPopupMenuCustomizeDlg::OnCaptureChanged(CWnd* window) {
    // Another window took the mouse (a box, a switch to another program): the drag ends without
    // a drop, and its mark goes.
    if (m_dragging && window != this) {
        m_dragging = 0;
        DrawMark(nullptr, kMarkNone);
        m_target = nullptr;
        m_mark = kMarkNone;
    }
    CDialog::OnCaptureChanged(window);
}

// --- Commands ----------------------------------------------------------------------------------

void CPopupMenuCustomizeDlg::OnNewSubMenu() {
    HTREEITEM selected = m_menuTree.GetSelectedItem();
    if (!selected)
        return;
    HTREEITEM parent = ParentOrRoot(m_menuTree, selected);
    if (LevelOf(parent) + 1 > CPopupMenuData::kMaxNesting) {
        AfxMessageBox(kCannotMoveText, MB_OK);
        return;
    }
    HTREEITEM after = selected;
    if (IsPlaceholder(selected)) {
        m_menuTree.DeleteItem(selected);
        after = TVI_LAST;
    }
    const HTREEITEM created = m_menuTree.InsertItem(TVIF_TEXT | TVIF_PARAM, kNewSubMenuText, 0, 0, 0, 0,
                                                    CPopupMenuData::kSubMenuId, parent, after);
    if (!created)
        return;
    EnsurePlaceholder(created);
    m_menuTree.SelectItem(created);
    m_menuTree.Expand(created, TVE_EXPAND);
    m_menuTree.SetFocus();
    UpdateButtons();
    m_menuTree.EditLabel(created);
}

void CPopupMenuCustomizeDlg::OnRename() {
    if (HTREEITEM selected = m_menuTree.GetSelectedItem())
        m_menuTree.EditLabel(selected);
}

void CPopupMenuCustomizeDlg::OnDelete() {
    HTREEITEM selected = m_menuTree.GetSelectedItem();
    if (!selected || IsPlaceholder(selected))
        return;
    HTREEITEM parent = m_menuTree.GetParentItem(selected);
    m_menuTree.DeleteItem(selected);
    EnsurePlaceholder(parent);
    UpdateButtons();
}

void CPopupMenuCustomizeDlg::OnReset() {
    if (AfxMessageBox("このポップアップメニューの内容を導入時の状態に戻します。\n\nよろしいですか？",
                      MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        return;
    m_menu.ClearCustomItems();
    m_menu.FillTree(&m_menuTree);
    AddPlaceholders(TVI_ROOT);
    UpdateButtons();
}

void CPopupMenuCustomizeDlg::OnOK() {
    if (m_editingLabel) {
        // The first Enter or OK ends the label edit only.
        m_menuTree.SetFocus();
        m_menuTree.EndEditLabelNow(FALSE);
        return;
    }
    if (!m_menu.SetFromTree(&m_menuTree)) {
        AfxMessageBox("一つ以上のメニューコマンドを設定してください。", MB_OK);
        return;
    }
    CDialog::OnOK();
}

BOOL CPopupMenuCustomizeDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_POPUP_CUSTOMIZE_NEW_SUBMENU:
            OnNewSubMenu();
            return TRUE;
        case IDC_POPUP_CUSTOMIZE_RENAME:
            OnRename();
            return TRUE;
        case IDC_POPUP_CUSTOMIZE_DELETE:
            OnDelete();
            return TRUE;
        case IDC_POPUP_CUSTOMIZE_RESET:
            OnReset();
            return TRUE;
        default:
            break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CPopupMenuCustomizeDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    const bool fromCommands = header->idFrom == IDC_POPUP_CUSTOMIZE_COMMANDS;
    const bool fromMenu = header->idFrom == IDC_POPUP_CUSTOMIZE_MENU;
    if (!fromCommands && !fromMenu)
        return CDialog::OnNotify(wParam, lParam, result);
    CTreeCtrl& tree = fromCommands ? static_cast<CTreeCtrl&>(m_commandTree) : m_menuTree;
    switch (header->code) {
    case TVN_BEGINDRAG: {
        const auto* info = reinterpret_cast<const NMTREEVIEW*>(lParam);
        HTREEITEM item = tree.GetSelectedItem();
        if (!item)
            item = info->itemNew.hItem;
        BeginDrag(&tree, item);
        *result = 0;
        return TRUE;
    }
    case TVN_SELCHANGED:
        ShowDescription(tree);
        if (fromMenu)
            UpdateButtons();
        *result = 0;
        return TRUE;
    case NM_SETFOCUS:
    case NM_KILLFOCUS:
        if (fromMenu)
            UpdateButtons();
        *result = 0;
        return TRUE;
    case TVN_BEGINLABELEDIT: {
        if (!fromMenu)
            return CDialog::OnNotify(wParam, lParam, result);
        const auto* info = reinterpret_cast<const NMTVDISPINFO*>(lParam);
        const HTREEITEM item = info->item.hItem ? info->item.hItem : m_menuTree.GetSelectedItem();
        // Only a sub-menu's title can be edited.
        const bool allowed = item && m_menuTree.GetItemData(item) == CPopupMenuData::kSubMenuId;
        m_editingLabel = allowed ? 1 : 0;
        *result = allowed ? 0 : 1;
        return TRUE;
    }
    case TVN_ENDLABELEDIT:
        if (!fromMenu)
            return CDialog::OnNotify(wParam, lParam, result);
        // Whatever was typed is the title, an empty one included.
        m_editingLabel = 0;
        *result = TRUE;
        return TRUE;
    default:
        break;
    }
    return CDialog::OnNotify(wParam, lParam, result);
}

BOOL CPopupMenuCustomizeDlg::PreTranslateMessage(MSG* message) {
    if (message->message == WM_KEYDOWN && m_menuTree.GetSafeHwnd() && CWnd::GetFocus() == &m_menuTree) {
        if (message->wParam == VK_DELETE) {
            OnDelete();
            return TRUE;
        }
        if (message->wParam == VK_F2) {
            OnRename();
            return TRUE;
        }
    }
    return CDialog::PreTranslateMessage(message);
}
