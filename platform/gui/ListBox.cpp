#include "platform/gui/ListBox.h"

#include <algorithm>

#include <QFontMetrics>
#include <QListWidget>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include "platform/gui/ControlWidget.h"
#include "platform/gui/Cursor.h"
#include "platform/gui/VirtualKeys.h"

namespace {

CListBox* ListBoxOf(HWND handle) {
    return dynamic_cast<CListBox*>(CWnd::FromHandle(handle));
}

Qt::CheckState ToQtCheck(int check) {
    return check == BST_CHECKED         ? Qt::Checked
           : check == BST_INDETERMINATE ? Qt::PartiallyChecked
                                        : Qt::Unchecked;
}

int FromQtCheck(Qt::CheckState state) {
    return state == Qt::Checked            ? BST_CHECKED
           : state == Qt::PartiallyChecked ? BST_INDETERMINATE
                                           : BST_UNCHECKED;
}

} // namespace

// Draws the items of an owner-drawn list box through its window and gives them their heights.
class CListBoxDelegate : public QStyledItemDelegate {
public:
    CListBoxDelegate(HWND window, QObject* parent) : QStyledItemDelegate(parent), m_window(window) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        CListBox* list = ListBoxOf(m_window);
        if (!list || !list->IsOwnerDrawn() || list->HasCheckBoxes() ||
            index.row() >= static_cast<int>(list->m_items.size())) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const DWORD_PTR data = list->m_items[static_cast<size_t>(index.row())].data;
        if (!PaintOwnerDrawnListItem(list, ODT_LISTBOX, *painter, option, index.row(), data, false))
            QStyledItemDelegate::paint(painter, option, index);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        CListBox* list = ListBoxOf(m_window);
        if (!list)
            return size;
        int height = list->m_itemHeight;
        if ((list->GetStyle() & LBS_OWNERDRAWVARIABLE) &&
            index.row() < static_cast<int>(list->m_items.size()))
            height = list->m_items[static_cast<size_t>(index.row())].height;
        if (height > 0)
            size.setHeight(height);
        return size;
    }

private:
    HWND m_window;
};

BOOL CListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateEx(0, "LISTBOX", "", style | WS_CHILD, rect, parent, id);
}

QWidget* CListBox::CreateWidget(QWidget* parentWidget, const CREATESTRUCT& create) {
    auto* list = new TControlScrollWidget<QListWidget>(parentWidget);
    const DWORD style = static_cast<DWORD>(create.style);
    if (style & LBS_NOSEL)
        list->setSelectionMode(QAbstractItemView::NoSelection);
    else if (style & LBS_EXTENDEDSEL)
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    else if (style & LBS_MULTIPLESEL)
        list->setSelectionMode(QAbstractItemView::MultiSelection);
    else
        list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setVerticalScrollBarPolicy(
        (style & WS_VSCROLL) ? ((style & LBS_DISABLENOSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded)
                             : Qt::ScrollBarAlwaysOff);
    list->setHorizontalScrollBarPolicy((style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    list->setFrameShape((style & WS_BORDER) || (create.dwExStyle & WS_EX_CLIENTEDGE) ? QFrame::StyledPanel
                                                                                     : QFrame::NoFrame);
    list->setUniformItemSizes(!(style & LBS_OWNERDRAWVARIABLE));
    list->setDragEnabled(false);
    m_list = list;
    return list;
}

void CListBox::BindControl() {
    const HWND handle = m_hWnd;
    QObject::connect(m_list, &QListWidget::itemSelectionChanged, m_list, [handle] {
        if (CListBox* self = ListBoxOf(handle))
            self->OnToolkitSelectionChanged();
    });
    QObject::connect(m_list, &QListWidget::itemChanged, m_list, [handle](QListWidgetItem* item) {
        CListBox* self = ListBoxOf(handle);
        if (!self || self->m_programmatic || !self->HasCheckBoxes())
            return;
        const int row = self->m_list->row(item);
        if (row < 0 || row >= static_cast<int>(self->m_items.size()))
            return;
        const int check = FromQtCheck(item->checkState());
        if (check != self->m_items[static_cast<size_t>(row)].check) {
            self->m_items[static_cast<size_t>(row)].check = check;
            self->OnUserCheckChanged(row);
        }
    });
    m_list->setItemDelegate(new CListBoxDelegate(handle, m_list));
    if (IControlWidget* control = ControlWidgetOf(this)) {
        control->m_afterPaint = [handle](QPaintEvent*) {
            CListBox* self = ListBoxOf(handle);
            if (!self)
                return;
            QPainter painter(self->m_list->viewport());
            self->PaintOverlay(painter);
        };
    }
    if (IsOwnerDrawn() && !(GetStyle() & LBS_OWNERDRAWVARIABLE) && !HasCheckBoxes())
        m_itemHeight = MeasureItemHeight(0);
}

void CListBox::OnUserCheckChanged(int) {}

void CListBox::PaintOverlay(QPainter&) {}

void CListBox::RepaintList() {
    if (m_list)
        m_list->viewport()->update();
}

void CListBox::OnToolkitSelectionChanged() {
    if (m_programmatic || !(GetStyle() & LBS_NOTIFY))
        return;
    NotifyCommand(LBN_SELCHANGE);
}

int CListBox::MeasureItemHeight(int index) {
    MEASUREITEMSTRUCT measure;
    measure.CtlType = ODT_LISTBOX;
    measure.CtlID = static_cast<UINT>(GetDlgCtrlID());
    measure.itemID = static_cast<UINT>(index);
    measure.itemHeight = static_cast<UINT>(QFontMetrics(m_list ? m_list->font() : QFont()).height() + 2);
    if (index >= 0 && index < static_cast<int>(m_items.size()))
        measure.itemData = m_items[static_cast<size_t>(index)].data;
    RequestMeasureItem(measure);
    return static_cast<int>(std::clamp<UINT>(measure.itemHeight, 1, 1000));
}

void CListBox::ApplyItemFlags(int index) {
    QListWidgetItem* item = m_list ? m_list->item(index) : nullptr;
    if (!item)
        return;
    const SListBoxItem& data = m_items[static_cast<size_t>(index)];
    Qt::ItemFlags flags = Qt::ItemIsSelectable;
    if (data.enabled)
        flags |= Qt::ItemIsEnabled;
    if (HasCheckBoxes()) {
        const UINT style = CheckBoxStyle();
        if (style == BS_AUTOCHECKBOX || style == BS_AUTO3STATE)
            flags |= Qt::ItemIsUserCheckable;
        if (style == BS_AUTO3STATE || style == BS_3STATE)
            flags |= Qt::ItemIsUserTristate;
    }
    m_programmatic = true;
    item->setFlags(flags);
    if (HasCheckBoxes())
        item->setCheckState(ToQtCheck(data.check));
    m_programmatic = false;
}

int CListBox::InsertItem(int index, LPCTSTR text) {
    if (!m_list)
        return LB_ERR;
    index = InsertListItem(index, text);
    m_programmatic = true;
    m_list->insertItem(index, ToQString(m_items[static_cast<size_t>(index)].text));
    m_programmatic = false;
    ApplyItemFlags(index);
    if (GetStyle() & LBS_OWNERDRAWVARIABLE)
        m_items[static_cast<size_t>(index)].height = MeasureItemHeight(index);
    return index;
}

int CListBox::DeleteString(UINT index) {
    if (!m_list || index >= m_items.size())
        return LB_ERR;
    m_items.erase(m_items.begin() + index);
    m_programmatic = true;
    delete m_list->takeItem(static_cast<int>(index));
    m_programmatic = false;
    return static_cast<int>(m_items.size());
}

void CListBox::ResetContent() {
    m_items.clear();
    if (m_list) {
        m_programmatic = true;
        m_list->clear();
        m_programmatic = false;
    }
}

int CListBox::SelectString(int start, LPCTSTR text) {
    const int index = FindString(start, text);
    if (index == LB_ERR)
        return LB_ERR;
    if (IsMultiple())
        SetSel(index, TRUE);
    else
        SetCurSel(index);
    return index;
}

int CListBox::GetCurSel() const {
    if (!m_list)
        return LB_ERR;
    const int current = m_list->currentRow();
    if (IsMultiple())
        return current;
    QListWidgetItem* item = m_list->item(current);
    return item && item->isSelected() ? current : LB_ERR;
}

int CListBox::SetCurSel(int index) {
    if (!m_list || IsMultiple())
        return LB_ERR;
    m_programmatic = true;
    const bool valid = index >= 0 && index < GetCount();
    if (valid) {
        m_list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
        m_list->scrollToItem(m_list->item(index));
    } else {
        m_list->clearSelection();
        m_list->setCurrentRow(-1);
    }
    m_programmatic = false;
    return valid ? index : LB_ERR;
}

int CListBox::GetSel(int index) const {
    QListWidgetItem* item = m_list ? m_list->item(index) : nullptr;
    if (!item)
        return LB_ERR;
    return item->isSelected() ? 1 : 0;
}

int CListBox::SetSel(int index, BOOL select) {
    if (!m_list || !IsMultiple())
        return LB_ERR;
    m_programmatic = true;
    if (index < 0) {
        if (select)
            m_list->selectAll();
        else
            m_list->clearSelection();
    } else if (QListWidgetItem* item = m_list->item(index)) {
        item->setSelected(select != 0);
    } else {
        m_programmatic = false;
        return LB_ERR;
    }
    m_programmatic = false;
    return LB_OKAY;
}

int CListBox::GetSelCount() const {
    if (!m_list || !IsMultiple())
        return LB_ERR;
    return static_cast<int>(m_list->selectedItems().size());
}

int CListBox::GetSelItems(int maximum, int* items) const {
    if (!m_list || !IsMultiple() || !items)
        return LB_ERR;
    int written = 0;
    for (int i = 0; i < GetCount() && written < maximum; ++i) {
        if (m_list->item(i)->isSelected())
            items[written++] = i;
    }
    return written;
}

int CListBox::GetCaretIndex() const {
    return m_list ? m_list->currentRow() : LB_ERR;
}

int CListBox::SetCaretIndex(int index, BOOL scroll) {
    if (!m_list || index < 0 || index >= GetCount())
        return LB_ERR;
    m_programmatic = true;
    m_list->setCurrentRow(index, QItemSelectionModel::NoUpdate);
    if (scroll)
        m_list->scrollToItem(m_list->item(index));
    m_programmatic = false;
    return LB_OKAY;
}

int CListBox::GetTopIndex() const {
    if (!m_list || GetCount() == 0)
        return 0;
    const QModelIndex top = m_list->indexAt(QPoint(1, 1));
    return top.isValid() ? top.row() : 0;
}

int CListBox::SetTopIndex(int index) {
    QListWidgetItem* item = m_list ? m_list->item(index) : nullptr;
    if (!item)
        return LB_ERR;
    m_list->scrollToItem(item, QAbstractItemView::PositionAtTop);
    return LB_OKAY;
}

int CListBox::GetItemRect(int index, LPRECT rect) const {
    QListWidgetItem* item = m_list ? m_list->item(index) : nullptr;
    if (!item || !rect)
        return LB_ERR;
    const QRect visual = m_list->visualItemRect(item);
    const QPoint offset =
        m_list->viewport()->mapTo(m_list, QPoint(0, 0)) - QPoint(GetClientInset(), GetClientInset());
    const QRect moved = visual.translated(offset);
    *rect = RECT{moved.left(), moved.top(), moved.right() + 1, moved.bottom() + 1};
    return LB_OKAY;
}

UINT CListBox::ItemFromPoint(CPoint point, BOOL& outside) const {
    outside = TRUE;
    if (!m_list || GetCount() == 0)
        return 0;
    const QPoint offset =
        m_list->viewport()->mapTo(m_list, QPoint(0, 0)) - QPoint(GetClientInset(), GetClientInset());
    const QPoint local = QPoint(point.x, point.y) - offset;
    const QModelIndex index = m_list->indexAt(QPoint(std::max(local.x(), 0), local.y()));
    if (index.isValid()) {
        outside = local.x() < 0 || local.x() >= m_list->viewport()->width();
        return static_cast<UINT>(index.row());
    }
    // Above the first or below the last item: the nearest one.
    const int top = GetTopIndex();
    if (local.y() < 0)
        return static_cast<UINT>(top);
    int last = top;
    for (int i = top; i < GetCount(); ++i) {
        if (m_list->visualItemRect(m_list->item(i)).top() <= local.y())
            last = i;
    }
    return static_cast<UINT>(last);
}

int CListBox::SetItemHeight(int index, UINT height) {
    if (height == 0 || height > 255)
        return LB_ERR;
    if ((GetStyle() & LBS_OWNERDRAWVARIABLE) && index >= 0 && index < GetCount())
        m_items[static_cast<size_t>(index)].height = static_cast<int>(height);
    else
        m_itemHeight = static_cast<int>(height);
    if (m_list)
        m_list->doItemsLayout();
    return LB_OKAY;
}

int CListBox::GetItemHeight(int index) const {
    if ((GetStyle() & LBS_OWNERDRAWVARIABLE) && index >= 0 && index < GetCount())
        return m_items[static_cast<size_t>(index)].height;
    if (m_itemHeight > 0)
        return m_itemHeight;
    if (m_list && GetCount() > 0)
        return m_list->visualItemRect(m_list->item(0)).height();
    return m_list ? QFontMetrics(m_list->font()).height() + 2 : 0;
}

LRESULT CListBox::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const int index = static_cast<int>(static_cast<std::intptr_t>(wParam));
    switch (message) {
    case LB_ADDSTRING:
        return AddString(reinterpret_cast<LPCTSTR>(lParam));
    case LB_INSERTSTRING:
        return InsertString(index, reinterpret_cast<LPCTSTR>(lParam));
    case LB_DELETESTRING:
        return DeleteString(static_cast<UINT>(wParam));
    case LB_RESETCONTENT:
        ResetContent();
        return LB_OKAY;
    case LB_GETCOUNT:
        return GetCount();
    case LB_GETCURSEL:
        return GetCurSel();
    case LB_SETCURSEL:
        return SetCurSel(index);
    case LB_GETSEL:
        return GetSel(index);
    case LB_SETSEL:
        return SetSel(static_cast<int>(lParam), static_cast<BOOL>(wParam));
    case LB_GETSELCOUNT:
        return GetSelCount();
    case LB_GETTEXT:
        return GetText(index, reinterpret_cast<LPTSTR>(lParam));
    case LB_GETTEXTLEN:
        return GetTextLen(index);
    case LB_GETITEMDATA:
        return static_cast<LRESULT>(GetItemData(index));
    case LB_SETITEMDATA:
        return SetItemData(index, static_cast<DWORD_PTR>(lParam));
    case LB_FINDSTRING:
        return FindString(index, reinterpret_cast<LPCTSTR>(lParam));
    case LB_FINDSTRINGEXACT:
        return FindStringExact(index, reinterpret_cast<LPCTSTR>(lParam));
    case LB_SELECTSTRING:
        return SelectString(index, reinterpret_cast<LPCTSTR>(lParam));
    case LB_GETTOPINDEX:
        return GetTopIndex();
    case LB_SETTOPINDEX:
        return SetTopIndex(index);
    case LB_GETCARETINDEX:
        return GetCaretIndex();
    case LB_SETCARETINDEX:
        return SetCaretIndex(index, !lParam);
    case LB_SETITEMHEIGHT:
        return SetItemHeight(index, static_cast<UINT>(lParam));
    case LB_GETITEMHEIGHT:
        return GetItemHeight(index);
    case WM_LBUTTONDBLCLK: {
        const HWND self = m_hWnd;
        const LRESULT result = CControlWnd::DefWindowProc(message, wParam, lParam);
        if (IsWindow(self) && (GetStyle() & LBS_NOTIFY)) {
            BOOL outside = TRUE;
            ItemFromPoint(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)), outside);
            if (!outside)
                NotifyCommand(LBN_DBLCLK);
        }
        return result;
    }
    case WM_SETFOCUS:
        if (GetStyle() & LBS_NOTIFY)
            NotifyCommand(LBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        if (GetStyle() & LBS_NOTIFY)
            NotifyCommand(LBN_KILLFOCUS);
        return 0;
    default:
        return CControlWnd::DefWindowProc(message, wParam, lParam);
    }
}

// --- Check list ----------------------------------------------------------------------------------

void CCheckListBox::SetCheckStyle(UINT style) {
    m_checkStyle = style;
    for (int i = 0; i < GetCount(); ++i)
        ApplyItemFlags(i);
}

void CCheckListBox::SetCheck(int index, int check) {
    if (index < 0 || index >= GetCount())
        return;
    m_items[static_cast<size_t>(index)].check = check;
    ApplyItemFlags(index);
}

int CCheckListBox::GetCheck(int index) const {
    if (index < 0 || index >= GetCount())
        return LB_ERR;
    return m_items[static_cast<size_t>(index)].check;
}

void CCheckListBox::Enable(int index, BOOL enable) {
    if (index < 0 || index >= GetCount())
        return;
    m_items[static_cast<size_t>(index)].enabled = enable != 0;
    ApplyItemFlags(index);
}

BOOL CCheckListBox::IsEnabled(int index) const {
    return index >= 0 && index < GetCount() && m_items[static_cast<size_t>(index)].enabled;
}

void CCheckListBox::OnUserCheckChanged(int) {
    NotifyCommand(CLBN_CHKCHANGE);
}

// --- Drag list -----------------------------------------------------------------------------------

int CDragListBox::ItemFromPt(CPoint screenPoint, BOOL autoScroll) const {
    if (!m_list)
        return -1;
    CPoint client = screenPoint;
    ScreenToClient(&client);
    CRect area;
    GetClientRect(&area);
    if (!area.PtInRect(client)) {
        if (autoScroll && client.x >= area.left && client.x < area.right) {
            // Above or below the list: it scrolls towards the pointer.
            QScrollBar* bar = m_list->verticalScrollBar();
            if (client.y < area.top)
                bar->setValue(bar->value() - 1);
            else if (client.y >= area.bottom)
                bar->setValue(bar->value() + 1);
        }
        return -1;
    }
    BOOL outside = TRUE;
    const int index = static_cast<int>(ItemFromPoint(client, outside));
    if (GetCount() == 0)
        return 0;
    if (!outside)
        return index;
    CRect last;
    GetItemRect(GetCount() - 1, &last);
    return client.y >= last.bottom ? GetCount() : -1;
}

BOOL CDragListBox::BeginDrag(CPoint point) {
    m_lastInsert = -1;
    DrawInsert(ItemFromPt(point));
    return TRUE;
}

void CDragListBox::CancelDrag(CPoint) {
    DrawInsert(-1);
}

UINT CDragListBox::Dragging(CPoint point) {
    const int index = ItemFromPt(point, FALSE);
    DrawInsert(index);
    return index == -1 ? DL_STOPCURSOR : DL_MOVECURSOR;
}

void CDragListBox::Dropped(int sourceIndex, CPoint point) {
    DrawInsert(-1);
    int destination = ItemFromPt(point, FALSE);
    if (sourceIndex < 0 || sourceIndex >= GetCount() || destination < 0)
        return;
    if (destination == sourceIndex || destination == sourceIndex + 1)
        return;
    CString text;
    GetText(sourceIndex, text);
    const DWORD_PTR data = GetItemData(sourceIndex);
    const int check = m_items[static_cast<size_t>(sourceIndex)].check;
    DeleteString(static_cast<UINT>(sourceIndex));
    if (sourceIndex < destination)
        --destination;
    destination = InsertString(destination, text);
    SetItemData(destination, data);
    m_items[static_cast<size_t>(destination)].check = check;
    ApplyItemFlags(destination);
    SetCurSel(destination);
}

void CDragListBox::DrawInsert(int index) {
    if (m_lastInsert == index)
        return;
    m_lastInsert = index;
    RepaintList();
}

void CDragListBox::PaintOverlay(QPainter& painter) {
    if (m_lastInsert < 0 || !m_list)
        return;
    // A line across the list before the item (after the last one at the end).
    QRect place;
    if (m_lastInsert < GetCount())
        place = m_list->visualItemRect(m_list->item(m_lastInsert));
    else if (GetCount() > 0)
        place = m_list->visualItemRect(m_list->item(GetCount() - 1)).translated(0, GetItemHeight(0));
    const int y = place.isNull() ? 0 : place.top();
    const COLORREF color = GetSysColor(COLOR_WINDOWTEXT);
    painter.fillRect(QRect(0, y - 1, m_list->viewport()->width(), 2),
                     QColor(GetRValue(color), GetGValue(color), GetBValue(color)));
}

LRESULT CDragListBox::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    switch (message) {
    case WM_LBUTTONDOWN: {
        const LRESULT result = CListBox::DefWindowProc(message, wParam, lParam);
        BOOL outside = TRUE;
        const int index = static_cast<int>(ItemFromPoint(point, outside));
        m_pressed = !outside && GetCount() > 0;
        m_dragIndex = m_pressed ? index : -1;
        m_pressPoint = point;
        return result;
    }
    case WM_MOUSEMOVE: {
        if (m_pressed && !m_dragging && (wParam & MK_LBUTTON) &&
            (std::abs(point.x - m_pressPoint.x) > GetSystemMetrics(SM_CXDRAG) ||
             std::abs(point.y - m_pressPoint.y) > GetSystemMetrics(SM_CYDRAG))) {
            CPoint start = m_pressPoint;
            ClientToScreen(&start);
            m_pressed = false;
            if (BeginDrag(start)) {
                m_dragging = true;
                SetCapture();
            }
        }
        if (!m_dragging)
            return CListBox::DefWindowProc(message, wParam, lParam);
        CPoint screen = point;
        ClientToScreen(&screen);
        const UINT cursor = Dragging(screen);
        ::SetCursor(LoadCursor(nullptr, cursor == DL_STOPCURSOR ? IDC_NO : IDC_ARROW));
        return 0;
    }
    case WM_LBUTTONUP: {
        m_pressed = false;
        if (!m_dragging)
            return CListBox::DefWindowProc(message, wParam, lParam);
        m_dragging = false;
        if (GetCapture() == this)
            ReleaseCapture();
        CPoint screen = point;
        ClientToScreen(&screen);
        Dropped(m_dragIndex, screen);
        return 0;
    }
    case WM_KEYDOWN:
        if (m_dragging && wParam == VK_ESCAPE) {
            m_dragging = false;
            if (GetCapture() == this)
                ReleaseCapture();
            CancelDrag(CPoint());
            return 0;
        }
        return CListBox::DefWindowProc(message, wParam, lParam);
    case WM_CAPTURECHANGED:
        if (m_dragging) {
            m_dragging = false;
            CPoint screen;
            GetCursorPos(&screen);
            CancelDrag(screen);
        }
        return CListBox::DefWindowProc(message, wParam, lParam);
    default:
        return CListBox::DefWindowProc(message, wParam, lParam);
    }
}
