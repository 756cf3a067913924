#include "platform/gui/ListCtrl.h"

#include <algorithm>
#include <cstring>

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeWidget>

#include "platform/gui/ControlWidget.h"
#include "platform/gui/ImageList.h"
#include "platform/gui/ViewItems.h"
#include "platform/gui/VirtualKeys.h"

namespace {

CListCtrl* ListOf(HWND handle) {
    return dynamic_cast<CListCtrl*>(CWnd::FromHandle(handle));
}

UINT KeyFlagsNow() {
    UINT flags = 0;
    const Qt::KeyboardModifiers modifiers = QApplication::keyboardModifiers();
    if (modifiers & Qt::AltModifier)
        flags |= 0x0001; // LVKF_ALT
    if (modifiers & Qt::ControlModifier)
        flags |= 0x0002; // LVKF_CONTROL
    if (modifiers & Qt::ShiftModifier)
        flags |= 0x0004; // LVKF_SHIFT
    return flags;
}

} // namespace

// Asks the parent for the colours of items (custom draw) and handles label editing.
class CListCtrlDelegate : public CViewItemDelegate {
public:
    CListCtrlDelegate(HWND window, QObject* parent) : CViewItemDelegate(window, parent) {
        connect(this, &QAbstractItemDelegate::closeEditor, this,
                [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                    CListCtrl* list = ListOf(m_window);
                    if (!list || list->m_editing < 0)
                        return;
                    const int index = list->m_editing;
                    list->m_editing = -1;
                    if (QTreeWidgetItem* row = list->Row(index))
                        row->setFlags(row->flags() & ~Qt::ItemIsEditable);
                    if (hint == QAbstractItemDelegate::RevertModelCache) {
                        NMLVDISPINFO info;
                        info.item.iItem = index;
                        info.item.mask = LVIF_PARAM;
                        info.item.lParam = static_cast<LPARAM>(list->GetItemData(index));
                        list->NotifyParent(info.hdr, LVN_ENDLABELEDIT);
                    }
                });
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        CListCtrl* list = ListOf(m_window);
        if (!list || !(list->m_customDrawAnswer & CDRF_NOTIFYITEMDRAW)) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        NMLVCUSTOMDRAW draw;
        FillItemCustomDraw(draw.nmcd, option);
        draw.nmcd.dwItemSpec = static_cast<DWORD_PTR>(index.row());
        draw.nmcd.lItemlParam = static_cast<LPARAM>(list->GetItemData(index.row()));
        draw.iSubItem = index.column();
        list->NotifyParent(draw.nmcd.hdr, NM_CUSTOMDRAW);
        PaintInColors(painter, option, index, draw.clrText, draw.clrTextBk);
    }

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
        CListCtrl* list = ListOf(m_window);
        auto* line = qobject_cast<QLineEdit*>(editor);
        if (!list || !line)
            return;
        const int row = index.row();
        CString text = FromQString(line->text());
        NMLVDISPINFO info;
        info.item.iItem = row;
        info.item.mask = LVIF_TEXT | LVIF_PARAM;
        info.item.lParam = static_cast<LPARAM>(list->GetItemData(row));
        const bool accepted = OfferEditedLabel(list, info, LVN_ENDLABELEDIT, text);
        list = ListOf(m_window);
        if (list && accepted)
            list->SetItemText(row, 0, text);
    }
};

CListCtrl::~CListCtrl() {
    // The deletion notifications must reach this object's handlers while it is whole.
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CListCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateEx(0, "SysListView32", "", style | WS_CHILD, rect, parent, id);
}

QWidget* CListCtrl::CreateWidget(QWidget* parentWidget, const CREATESTRUCT& create) {
    auto* tree = new CViewTreeWidget(parentWidget, true);
    const DWORD style = static_cast<DWORD>(create.style);
    tree->setRootIsDecorated(false);
    tree->setItemsExpandable(false);
    tree->setUniformRowHeights(true);
    tree->setAllColumnsShowFocus(true);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    tree->setSelectionMode((style & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection
                                                   : QAbstractItemView::ExtendedSelection);
    tree->setHeaderHidden((style & LVS_NOCOLUMNHEADER) != 0 || (style & LVS_TYPEMASK) != LVS_REPORT);
    tree->header()->setStretchLastSection(false);
    tree->header()->setSectionsMovable(false);
    tree->setColumnCount(1);
    tree->setHeaderLabels({QString()});
    tree->setFrameShape((style & WS_BORDER) || (create.dwExStyle & WS_EX_CLIENTEDGE) ? QFrame::StyledPanel
                                                                                     : QFrame::NoFrame);
    if (style & LVS_NOSCROLL) {
        tree->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    m_tree = tree;
    return tree;
}

void CListCtrl::BindControl() {
    const HWND handle = m_hWnd;
    const auto report = [handle] {
        CListCtrl* self = ListOf(handle);
        if (self && !self->m_programmatic)
            self->ReportStateChanges();
    };
    QObject::connect(m_tree, &QTreeWidget::itemSelectionChanged, m_tree, report);
    QObject::connect(m_tree, &QTreeWidget::currentItemChanged, m_tree, report);
    QObject::connect(m_tree, &QTreeWidget::itemChanged, m_tree, report);
    QObject::connect(m_tree->header(), &QHeaderView::sectionClicked, m_tree, [handle](int column) {
        if (CListCtrl* self = ListOf(handle)) {
            NMLISTVIEW info;
            info.iItem = -1;
            info.iSubItem = column;
            self->NotifyParent(info.hdr, LVN_COLUMNCLICK);
        }
    });
    m_tree->setItemDelegate(new CListCtrlDelegate(handle, m_tree));
    if (IControlWidget* control = ControlWidgetOf(this)) {
        control->m_ownerPaint = [handle](QPaintEvent*) {
            if (CListCtrl* self = ListOf(handle)) {
                NMLVCUSTOMDRAW draw;
                draw.nmcd.dwDrawStage = CDDS_PREPAINT;
                self->m_customDrawAnswer = self->NotifyParent(draw.nmcd.hdr, NM_CUSTOMDRAW);
            }
            return false;
        };
    }
}

QTreeWidgetItem* CListCtrl::Row(int index) const {
    if (!m_tree || index < 0 || index >= m_tree->topLevelItemCount())
        return nullptr;
    return m_tree->topLevelItem(index);
}

DWORD CListCtrl::SetExtendedStyle(DWORD style) {
    const DWORD old = m_extendedStyle;
    m_extendedStyle = style;
    if ((old ^ style) & LVS_EX_CHECKBOXES) {
        m_programmatic = true;
        for (int i = 0; i < GetItemCount(); ++i) {
            if ((style & LVS_EX_CHECKBOXES) && !(m_items[static_cast<size_t>(i)].state & LVIS_STATEIMAGEMASK))
                m_items[static_cast<size_t>(i)].state |= INDEXTOSTATEIMAGEMASK(1);
            ApplyItem(i);
        }
        m_programmatic = false;
        for (int i = 0; i < GetItemCount(); ++i)
            m_reportedStates[static_cast<size_t>(i)] = CurrentState(i);
    }
    if (m_tree) {
        m_tree->setMouseTracking((style & LVS_EX_TRACKSELECT) != 0 || m_tree->hasMouseTracking());
        if (m_tree->viewport())
            m_tree->viewport()->setMouseTracking(true);
    }
    return old;
}

CImageList* CListCtrl::SetImageList(CImageList* images, int kind) {
    CImageList* old = nullptr;
    if (kind == LVSIL_STATE) {
        old = m_stateImages;
        m_stateImages = images;
    } else if (kind == LVSIL_NORMAL) {
        old = m_normalImages;
        m_normalImages = images;
    } else {
        old = m_smallImages;
        m_smallImages = images;
    }
    ApplyImages();
    return old;
}

CImageList* CListCtrl::GetImageList(int kind) const {
    return kind == LVSIL_STATE ? m_stateImages : kind == LVSIL_NORMAL ? m_normalImages : m_smallImages;
}

COLORREF CListCtrl::SetBkColor(COLORREF color) {
    if (m_tree && color != CLR_NONE) {
        QPalette palette = m_tree->palette();
        palette.setColor(QPalette::Base, ToQColor(color));
        m_tree->setPalette(palette);
    }
    return color;
}

COLORREF CListCtrl::SetTextColor(COLORREF color) {
    if (m_tree) {
        QPalette palette = m_tree->palette();
        palette.setColor(QPalette::Text, ToQColor(color));
        m_tree->setPalette(palette);
    }
    return color;
}

COLORREF CListCtrl::SetTextBkColor(COLORREF color) {
    return SetBkColor(color);
}

void CListCtrl::EnsureColumns(int count) {
    if (m_tree && m_tree->columnCount() < count)
        m_tree->setColumnCount(count);
}

int CListCtrl::InsertColumn(int column, LPCTSTR heading, int format, int width, int) {
    if (!m_tree || column < 0)
        return -1;
    column = std::min(column, m_columns);
    m_columns++;
    m_tree->setColumnCount(std::max(m_columns, 1));
    for (SItem& item : m_items) {
        if (static_cast<int>(item.texts.size()) > column)
            item.texts.insert(item.texts.begin() + column, CString());
        if (static_cast<int>(item.images.size()) > column)
            item.images.insert(item.images.begin() + column, -1);
    }
    // The headings and widths move with their columns.
    QTreeWidgetItem* header = m_tree->headerItem();
    for (int i = m_columns - 1; i > column; --i) {
        header->setText(i, header->text(i - 1));
        header->setTextAlignment(i, Qt::Alignment(header->textAlignment(i - 1)));
        m_tree->setColumnWidth(i, m_tree->columnWidth(i - 1));
    }
    const QString text = ToQString(heading ? heading : "");
    header->setText(column, text);
    Qt::Alignment alignment = Qt::AlignLeft;
    if ((format & 3) == LVCFMT_RIGHT)
        alignment = Qt::AlignRight;
    else if ((format & 3) == LVCFMT_CENTER)
        alignment = Qt::AlignHCenter;
    header->setTextAlignment(column, alignment | Qt::AlignVCenter);
    if (width < 0)
        width = QFontMetrics(m_tree->font()).horizontalAdvance(text) + 12;
    m_tree->setColumnWidth(column, width);
    for (int i = 0; i < GetItemCount(); ++i)
        ApplyItem(i);
    return column;
}

int CListCtrl::InsertColumn(int column, const LVCOLUMN* info) {
    if (!info)
        return -1;
    return InsertColumn(column, (info->mask & LVCF_TEXT) ? info->pszText : "",
                        (info->mask & LVCF_FMT) ? info->fmt : LVCFMT_LEFT,
                        (info->mask & LVCF_WIDTH) ? info->cx : -1);
}

BOOL CListCtrl::DeleteColumn(int column) {
    if (!m_tree || column < 0 || column >= m_columns)
        return FALSE;
    QTreeWidgetItem* header = m_tree->headerItem();
    for (int i = column; i + 1 < m_columns; ++i) {
        header->setText(i, header->text(i + 1));
        m_tree->setColumnWidth(i, m_tree->columnWidth(i + 1));
    }
    for (SItem& item : m_items) {
        if (static_cast<int>(item.texts.size()) > column)
            item.texts.erase(item.texts.begin() + column);
        if (static_cast<int>(item.images.size()) > column)
            item.images.erase(item.images.begin() + column);
    }
    --m_columns;
    m_tree->setColumnCount(std::max(m_columns, 1));
    for (int i = 0; i < GetItemCount(); ++i)
        ApplyItem(i);
    return TRUE;
}

int CListCtrl::GetColumnCount() const {
    return m_columns;
}

BOOL CListCtrl::SetColumnWidth(int column, int width) {
    if (!m_tree || column < 0 || column >= std::max(m_columns, 1))
        return FALSE;
    if (width == LVSCW_AUTOSIZE || width == LVSCW_AUTOSIZE_USEHEADER) {
        m_tree->resizeColumnToContents(column);
        if (width == LVSCW_AUTOSIZE_USEHEADER && column == m_columns - 1) {
            // The last column fills the rest of the list.
            int used = 0;
            for (int i = 0; i < column; ++i)
                used += m_tree->columnWidth(i);
            m_tree->setColumnWidth(column,
                                   std::max(m_tree->columnWidth(column), m_tree->viewport()->width() - used));
        }
        return TRUE;
    }
    m_tree->setColumnWidth(column, std::max(width, 0));
    return TRUE;
}

int CListCtrl::GetColumnWidth(int column) const {
    return m_tree && column >= 0 && column < std::max(m_columns, 1) ? m_tree->columnWidth(column) : 0;
}

int CListCtrl::GetItemCount() const {
    return static_cast<int>(m_items.size());
}

UINT CListCtrl::StateImageOf(int index) const {
    return (m_items[static_cast<size_t>(index)].state & LVIS_STATEIMAGEMASK) >> 12;
}

void CListCtrl::ApplyItem(int index) {
    QTreeWidgetItem* row = Row(index);
    if (!row)
        return;
    const SItem& item = m_items[static_cast<size_t>(index)];
    const int columns = std::max(m_columns, 1);
    for (int column = 0; column < columns; ++column) {
        row->setText(column, column < static_cast<int>(item.texts.size())
                                 ? ToQString(item.texts[static_cast<size_t>(column)])
                                 : QString());
        row->setTextAlignment(column, Qt::Alignment(m_tree->headerItem()->textAlignment(column)));
    }
    // Images: the item's image in the first column (sub-items with LVS_EX_SUBITEMIMAGES), the state
    // image in front of it unless check boxes stand for it.
    CImageList* images = m_smallImages ? m_smallImages : m_normalImages;
    for (int column = 0; column < columns; ++column) {
        const int image =
            column < static_cast<int>(item.images.size()) ? item.images[static_cast<size_t>(column)] : -1;
        QImage picture;
        if (images && image >= 0 && (column == 0 || (m_extendedStyle & LVS_EX_SUBITEMIMAGES)))
            picture = images->GetImage(image);
        const UINT state = StateImageOf(index);
        if (column == 0 && m_stateImages && !HasCheckBoxes() && state > 0) {
            const QImage statePicture = m_stateImages->GetImage(static_cast<int>(state) - 1);
            if (!statePicture.isNull()) {
                QImage both(statePicture.width() + picture.width(),
                            std::max(statePicture.height(), picture.height()), QImage::Format_ARGB32);
                both.fill(Qt::transparent);
                QPainter painter(&both);
                painter.drawImage(0, 0, statePicture);
                if (!picture.isNull())
                    painter.drawImage(statePicture.width(), 0, picture);
                painter.end();
                picture = both;
            }
        }
        row->setIcon(column, picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture)));
    }
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (HasCheckBoxes())
        flags |= Qt::ItemIsUserCheckable;
    if (m_editing == index)
        flags |= Qt::ItemIsEditable;
    row->setFlags(flags);
    if (HasCheckBoxes())
        row->setCheckState(0, StateImageOf(index) >= 2 ? Qt::Checked : Qt::Unchecked);
    else
        row->setData(0, Qt::CheckStateRole, QVariant());
}

void CListCtrl::ApplyImages() {
    if (!m_tree)
        return;
    CImageList* images = m_smallImages ? m_smallImages : m_normalImages;
    int width = 0, height = 0;
    if (images)
        images->GetIconSize(&width, &height);
    if (m_stateImages && !HasCheckBoxes()) {
        int stateWidth = 0, stateHeight = 0;
        m_stateImages->GetIconSize(&stateWidth, &stateHeight);
        width += stateWidth;
        height = std::max(height, stateHeight);
    }
    if (width > 0 && height > 0)
        m_tree->setIconSize(QSize(width, height));
    m_programmatic = true;
    for (int i = 0; i < GetItemCount(); ++i)
        ApplyItem(i);
    m_programmatic = false;
}

UINT CListCtrl::CurrentState(int index) const {
    QTreeWidgetItem* row = Row(index);
    if (!row)
        return 0;
    UINT state =
        m_items[static_cast<size_t>(index)].state & ~(LVIS_SELECTED | LVIS_FOCUSED | LVIS_STATEIMAGEMASK);
    if (row->isSelected())
        state |= LVIS_SELECTED;
    if (m_tree->currentItem() == row)
        state |= LVIS_FOCUSED;
    if (HasCheckBoxes())
        state |= INDEXTOSTATEIMAGEMASK(row->checkState(0) == Qt::Checked ? 2 : 1);
    else
        state |= m_items[static_cast<size_t>(index)].state & LVIS_STATEIMAGEMASK;
    return state;
}

void CListCtrl::SendItemChanged(int index, UINT oldState, UINT newState) {
    NMLISTVIEW info;
    info.iItem = index;
    info.uOldState = oldState;
    info.uNewState = newState;
    info.uChanged = LVIF_STATE;
    info.lParam = static_cast<LPARAM>(GetItemData(index));
    NotifyParent(info.hdr, LVN_ITEMCHANGED);
}

void CListCtrl::ReportStateChanges() {
    const HWND self = m_hWnd;
    const int count = GetItemCount();
    m_reportedStates.resize(static_cast<size_t>(count), 0);
    // A selection that moves is reported as the old item losing it first.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < count && i < GetItemCount(); ++i) {
            const UINT now = CurrentState(i);
            UINT& reported = m_reportedStates[static_cast<size_t>(i)];
            if (now == reported)
                continue;
            const bool losesSelection = (reported & LVIS_SELECTED) && !(now & LVIS_SELECTED);
            if (pass == 0 && !losesSelection)
                continue;
            const UINT old = reported;
            reported = now;
            // The stored check state follows the toolkit's check box.
            if (HasCheckBoxes())
                m_items[static_cast<size_t>(i)].state =
                    (m_items[static_cast<size_t>(i)].state & ~LVIS_STATEIMAGEMASK) |
                    (now & LVIS_STATEIMAGEMASK);
            SendItemChanged(i, old, now);
            if (!IsWindow(self))
                return;
        }
    }
}

int CListCtrl::InsertItem(int index, LPCTSTR text, int image) {
    LVITEM item;
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    item.iItem = index;
    item.pszText = const_cast<LPSTR>(text ? text : "");
    item.iImage = image;
    return InsertItem(&item);
}

int CListCtrl::InsertItem(const LVITEM* info) {
    if (!m_tree || !info)
        return -1;
    SItem item;
    item.texts.push_back((info->mask & LVIF_TEXT) && info->pszText && info->pszText != LPSTR_TEXTCALLBACK
                             ? CString(info->pszText)
                             : CString());
    item.images.push_back((info->mask & LVIF_IMAGE) ? info->iImage : -1);
    if (info->mask & LVIF_PARAM)
        item.data = static_cast<DWORD_PTR>(info->lParam);
    if (info->mask & LVIF_STATE)
        item.state = info->state & info->stateMask & ~(LVIS_SELECTED | LVIS_FOCUSED);
    if (HasCheckBoxes() && !(item.state & LVIS_STATEIMAGEMASK))
        item.state |= INDEXTOSTATEIMAGEMASK(1);
    int index = std::clamp(info->iItem, 0, GetItemCount());
    const DWORD sort = GetStyle() & (LVS_SORTASCENDING | LVS_SORTDESCENDING);
    if (sort) {
        index = 0;
        while (index < GetItemCount()) {
            const int order = m_items[static_cast<size_t>(index)].texts[0].CompareNoCase(item.texts[0]);
            if ((sort & LVS_SORTASCENDING) ? order > 0 : order < 0)
                break;
            ++index;
        }
    }
    m_programmatic = true;
    m_items.insert(m_items.begin() + index, item);
    m_reportedStates.insert(m_reportedStates.begin() + index, 0);
    m_tree->insertTopLevelItem(index, new QTreeWidgetItem);
    ApplyItem(index);
    if ((info->mask & LVIF_STATE) && (info->stateMask & info->state & LVIS_SELECTED))
        Row(index)->setSelected(true);
    m_reportedStates[static_cast<size_t>(index)] = CurrentState(index);
    m_programmatic = false;
    if (m_selectionMark >= index)
        ++m_selectionMark;
    NMLISTVIEW inserted;
    inserted.iItem = index;
    NotifyParent(inserted.hdr, LVN_INSERTITEM);
    return index;
}

BOOL CListCtrl::DeleteItem(int index) {
    if (!Row(index))
        return FALSE;
    NMLISTVIEW info;
    info.iItem = index;
    info.lParam = static_cast<LPARAM>(GetItemData(index));
    const HWND self = m_hWnd;
    NotifyParent(info.hdr, LVN_DELETEITEM);
    if (!IsWindow(self) || !Row(index))
        return FALSE;
    m_programmatic = true;
    delete m_tree->takeTopLevelItem(index);
    m_items.erase(m_items.begin() + index);
    m_reportedStates.erase(m_reportedStates.begin() + index);
    for (int i = 0; i < GetItemCount(); ++i)
        m_reportedStates[static_cast<size_t>(i)] = CurrentState(i);
    m_programmatic = false;
    if (m_selectionMark == index)
        m_selectionMark = -1;
    else if (m_selectionMark > index)
        --m_selectionMark;
    return TRUE;
}

BOOL CListCtrl::DeleteAllItems() {
    if (!m_tree)
        return FALSE;
    NMLISTVIEW all;
    all.iItem = -1;
    const HWND self = m_hWnd;
    const bool quiet = NotifyParent(all.hdr, LVN_DELETEALLITEMS) != 0;
    if (!IsWindow(self))
        return FALSE;
    if (!quiet) {
        for (int i = 0; i < GetItemCount(); ++i) {
            NMLISTVIEW info;
            info.iItem = i;
            info.lParam = static_cast<LPARAM>(GetItemData(i));
            NotifyParent(info.hdr, LVN_DELETEITEM);
            if (!IsWindow(self))
                return FALSE;
        }
    }
    m_programmatic = true;
    m_tree->clear();
    m_items.clear();
    m_reportedStates.clear();
    m_programmatic = false;
    m_selectionMark = -1;
    return TRUE;
}

BOOL CListCtrl::SetItemText(int index, int subItem, LPCTSTR text) {
    if (!Row(index) || subItem < 0 || subItem >= std::max(m_columns, 1))
        return FALSE;
    SItem& item = m_items[static_cast<size_t>(index)];
    if (static_cast<int>(item.texts.size()) <= subItem)
        item.texts.resize(static_cast<size_t>(subItem) + 1);
    item.texts[static_cast<size_t>(subItem)] = text ? text : "";
    m_programmatic = true;
    Row(index)->setText(subItem, ToQString(item.texts[static_cast<size_t>(subItem)]));
    m_programmatic = false;
    return TRUE;
}

CString CListCtrl::GetItemText(int index, int subItem) const {
    if (index < 0 || index >= GetItemCount() || subItem < 0)
        return CString();
    const SItem& item = m_items[static_cast<size_t>(index)];
    return subItem < static_cast<int>(item.texts.size()) ? item.texts[static_cast<size_t>(subItem)]
                                                         : CString();
}

int CListCtrl::GetItemText(int index, int subItem, LPTSTR buffer, int length) const {
    if (!buffer || length <= 0)
        return 0;
    const CString text = GetItemText(index, subItem);
    const int count = std::min(text.GetLength(), length - 1);
    std::memcpy(buffer, text.GetString(), static_cast<size_t>(count));
    buffer[count] = 0;
    return count;
}

BOOL CListCtrl::SetItemData(int index, DWORD_PTR data) {
    if (index < 0 || index >= GetItemCount())
        return FALSE;
    m_items[static_cast<size_t>(index)].data = data;
    return TRUE;
}

DWORD_PTR CListCtrl::GetItemData(int index) const {
    if (index < 0 || index >= GetItemCount())
        return 0;
    return m_items[static_cast<size_t>(index)].data;
}

BOOL CListCtrl::SetItemImage(int index, int image) {
    if (!Row(index))
        return FALSE;
    m_items[static_cast<size_t>(index)].images.resize(
        std::max<size_t>(m_items[static_cast<size_t>(index)].images.size(), 1));
    m_items[static_cast<size_t>(index)].images[0] = image;
    m_programmatic = true;
    ApplyItem(index);
    m_programmatic = false;
    return TRUE;
}

BOOL CListCtrl::SetItem(const LVITEM* info) {
    if (!info || !Row(info->iItem))
        return FALSE;
    SItem& item = m_items[static_cast<size_t>(info->iItem)];
    const int sub = std::max(info->iSubItem, 0);
    if ((info->mask & LVIF_TEXT) && info->pszText != LPSTR_TEXTCALLBACK)
        SetItemText(info->iItem, sub, info->pszText ? info->pszText : "");
    if (info->mask & LVIF_IMAGE) {
        if (static_cast<int>(item.images.size()) <= sub)
            item.images.resize(static_cast<size_t>(sub) + 1, -1);
        item.images[static_cast<size_t>(sub)] = info->iImage;
        m_programmatic = true;
        ApplyItem(info->iItem);
        m_programmatic = false;
    }
    if ((info->mask & LVIF_PARAM) && sub == 0)
        item.data = static_cast<DWORD_PTR>(info->lParam);
    if (info->mask & LVIF_STATE)
        SetItemState(info->iItem, info->state, info->stateMask);
    return TRUE;
}

BOOL CListCtrl::GetItem(LVITEM* info) const {
    if (!info || info->iItem < 0 || info->iItem >= GetItemCount())
        return FALSE;
    const SItem& item = m_items[static_cast<size_t>(info->iItem)];
    const int sub = std::max(info->iSubItem, 0);
    if ((info->mask & LVIF_TEXT) && info->pszText && info->cchTextMax > 0)
        GetItemText(info->iItem, sub, info->pszText, info->cchTextMax);
    if (info->mask & LVIF_IMAGE)
        info->iImage =
            sub < static_cast<int>(item.images.size()) ? item.images[static_cast<size_t>(sub)] : -1;
    if (info->mask & LVIF_PARAM)
        info->lParam = static_cast<LPARAM>(item.data);
    if (info->mask & LVIF_STATE)
        info->state = CurrentState(info->iItem) & info->stateMask;
    return TRUE;
}

BOOL CListCtrl::SetItemState(int index, UINT state, UINT mask) {
    if (!m_tree)
        return FALSE;
    if (index < 0) {
        for (int i = 0; i < GetItemCount(); ++i)
            SetItemState(i, state, mask);
        return TRUE;
    }
    QTreeWidgetItem* row = Row(index);
    if (!row)
        return FALSE;
    m_programmatic = true;
    SItem& item = m_items[static_cast<size_t>(index)];
    item.state = (item.state & ~(mask & ~(LVIS_SELECTED | LVIS_FOCUSED))) |
                 (state & mask & ~(LVIS_SELECTED | LVIS_FOCUSED));
    if (mask & LVIS_SELECTED) {
        if ((state & LVIS_SELECTED) && m_tree->selectionMode() == QAbstractItemView::SingleSelection)
            m_tree->clearSelection();
        row->setSelected((state & LVIS_SELECTED) != 0);
    }
    if (mask & LVIS_FOCUSED) {
        if (state & LVIS_FOCUSED)
            m_tree->setCurrentItem(row, 0, QItemSelectionModel::NoUpdate);
        else if (m_tree->currentItem() == row)
            m_tree->setCurrentItem(nullptr, 0, QItemSelectionModel::NoUpdate);
    }
    if (mask & LVIS_STATEIMAGEMASK)
        ApplyItem(index);
    m_programmatic = false;
    ReportStateChanges();
    return TRUE;
}

UINT CListCtrl::GetItemState(int index, UINT mask) const {
    return CurrentState(index) & mask;
}

BOOL CListCtrl::SetCheck(int index, BOOL check) {
    return SetItemState(index, INDEXTOSTATEIMAGEMASK(check ? 2 : 1), LVIS_STATEIMAGEMASK);
}

BOOL CListCtrl::GetCheck(int index) const {
    return ((CurrentState(index) & LVIS_STATEIMAGEMASK) >> 12) == 2;
}

int CListCtrl::GetNextItem(int start, UINT flags) const {
    const int count = GetItemCount();
    if (flags & LVNI_ABOVE)
        return start > 0 ? start - 1 : -1;
    if (flags & LVNI_BELOW)
        return start + 1 < count ? start + 1 : -1;
    for (int i = std::max(start + 1, 0); i < count; ++i) {
        const UINT state = CurrentState(i);
        if ((flags & LVNI_SELECTED) && !(state & LVIS_SELECTED))
            continue;
        if ((flags & LVNI_FOCUSED) && !(state & LVIS_FOCUSED))
            continue;
        return i;
    }
    return -1;
}

UINT CListCtrl::GetSelectedCount() const {
    return m_tree ? static_cast<UINT>(m_tree->selectedItems().size()) : 0;
}

POSITION CListCtrl::GetFirstSelectedItemPosition() const {
    const int first = GetNextItem(-1, LVNI_SELECTED);
    return first < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<std::intptr_t>(first) + 1);
}

int CListCtrl::GetNextSelectedItem(POSITION& position) const {
    const int index = static_cast<int>(reinterpret_cast<std::intptr_t>(position)) - 1;
    const int next = GetNextItem(index, LVNI_SELECTED);
    position = next < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<std::intptr_t>(next) + 1);
    return index;
}

int CListCtrl::SetSelectionMark(int index) {
    const int old = m_selectionMark;
    m_selectionMark = index;
    return old;
}

int CListCtrl::HitTest(CPoint point, UINT* flags) const {
    LVHITTESTINFO info;
    info.pt = point;
    const int index = HitTest(&info);
    if (flags)
        *flags = info.flags;
    return index;
}

int CListCtrl::HitTest(LVHITTESTINFO* info) const {
    if (!info || !m_tree)
        return -1;
    auto* tree = static_cast<CViewTreeWidget*>(m_tree);
    const QPoint local =
        QPoint(info->pt.x + GetClientInset(), info->pt.y + GetClientInset()) - tree->ViewportOffset();
    info->iItem = -1;
    info->iSubItem = 0;
    info->flags = LVHT_NOWHERE;
    if (local.y() < 0) {
        info->flags = LVHT_ABOVE;
        return -1;
    }
    if (local.y() >= tree->viewport()->height()) {
        info->flags = LVHT_BELOW;
        return -1;
    }
    const QModelIndex index = tree->indexAt(local);
    if (!index.isValid())
        return -1;
    info->iItem = index.row();
    info->iSubItem = index.column();
    // Where on the first column the point lies: check box or state image, image, label.
    const QModelIndex first = index.sibling(index.row(), 0);
    const QStyleOptionViewItem option = tree->ItemOption(first);
    QStyle* style = tree->style();
    const QRect check = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, tree);
    const QRect decoration = style->subElementRect(QStyle::SE_ItemViewItemDecoration, &option, tree);
    int stateWidth = 0;
    if (m_stateImages && !HasCheckBoxes() && StateImageOf(index.row()) > 0) {
        int height = 0;
        m_stateImages->GetIconSize(&stateWidth, &height);
    }
    if (index.column() == 0 && HasCheckBoxes() && check.contains(local))
        info->flags = LVHT_ONITEMSTATEICON;
    else if (index.column() == 0 && stateWidth > 0 && local.x() >= decoration.left() &&
             local.x() < decoration.left() + stateWidth)
        info->flags = LVHT_ONITEMSTATEICON;
    else if (index.column() == 0 && (option.features & QStyleOptionViewItem::HasDecoration) &&
             decoration.contains(local))
        info->flags = LVHT_ONITEMICON;
    else
        info->flags = LVHT_ONITEMLABEL;
    return info->iItem;
}

int CListCtrl::SubItemHitTest(LVHITTESTINFO* info) const {
    return HitTest(info);
}

BOOL CListCtrl::GetItemRect(int index, LPRECT rect, UINT code) const {
    QTreeWidgetItem* row = Row(index);
    if (!row || !rect)
        return FALSE;
    auto* tree = static_cast<CViewTreeWidget*>(m_tree);
    QRect area = tree->visualItemRect(row);
    if (code == LVIR_LABEL || code == LVIR_ICON) {
        const QModelIndex first = tree->indexFromItem(row, 0);
        const QStyleOptionViewItem option = tree->ItemOption(first);
        area = tree->style()->subElementRect(code == LVIR_ICON ? QStyle::SE_ItemViewItemDecoration
                                                               : QStyle::SE_ItemViewItemText,
                                             &option, tree);
    } else if (code == LVIR_BOUNDS) {
        area.setLeft(0);
        area.setWidth(std::max(tree->header()->length(), area.width()));
    }
    const QPoint offset = tree->ViewportOffset() - QPoint(GetClientInset(), GetClientInset());
    area.translate(offset);
    *rect = RECT{area.left(), area.top(), area.right() + 1, area.bottom() + 1};
    return TRUE;
}

BOOL CListCtrl::GetSubItemRect(int index, int subItem, UINT, CRect& rect) const {
    QTreeWidgetItem* row = Row(index);
    if (!row || subItem < 0 || subItem >= std::max(m_columns, 1))
        return FALSE;
    auto* tree = static_cast<CViewTreeWidget*>(m_tree);
    QRect area = tree->visualRect(tree->indexFromItem(row, subItem));
    area.translate(tree->ViewportOffset() - QPoint(GetClientInset(), GetClientInset()));
    rect = CRect(area.left(), area.top(), area.right() + 1, area.bottom() + 1);
    return TRUE;
}

BOOL CListCtrl::EnsureVisible(int index, BOOL) {
    QTreeWidgetItem* row = Row(index);
    if (!row)
        return FALSE;
    m_tree->scrollToItem(row);
    return TRUE;
}

int CListCtrl::GetTopIndex() const {
    if (!m_tree || GetItemCount() == 0)
        return 0;
    QTreeWidgetItem* top = m_tree->itemAt(QPoint(1, 1));
    return top ? m_tree->indexOfTopLevelItem(top) : 0;
}

int CListCtrl::GetCountPerPage() const {
    if (!m_tree)
        return 0;
    int height = 0;
    if (GetItemCount() > 0)
        height = m_tree->visualItemRect(m_tree->topLevelItem(0)).height();
    if (height <= 0)
        height = QFontMetrics(m_tree->font()).height() + 4;
    return std::max(m_tree->viewport()->height() / height, 0);
}

BOOL CListCtrl::Scroll(CSize size) {
    if (!m_tree)
        return FALSE;
    m_tree->horizontalScrollBar()->setValue(m_tree->horizontalScrollBar()->value() + size.cx);
    int height = GetItemCount() > 0 ? m_tree->visualItemRect(m_tree->topLevelItem(0)).height() : 1;
    // The vertical bar counts rows.
    m_tree->verticalScrollBar()->setValue(m_tree->verticalScrollBar()->value() +
                                          size.cy / std::max(height, 1));
    return TRUE;
}

BOOL CListCtrl::RedrawItems(int, int) {
    if (m_tree)
        m_tree->viewport()->update();
    return TRUE;
}

BOOL CListCtrl::SortItems(PFNLVCOMPARE compare, DWORD_PTR sortData) {
    if (!compare || !m_tree)
        return FALSE;
    std::vector<int> order(m_items.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<int>(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return compare(static_cast<LPARAM>(m_items[static_cast<size_t>(a)].data),
                       static_cast<LPARAM>(m_items[static_cast<size_t>(b)].data),
                       static_cast<LPARAM>(sortData)) < 0;
    });
    std::vector<SItem> items;
    std::vector<UINT> states;
    for (int index : order) {
        items.push_back(m_items[static_cast<size_t>(index)]);
        states.push_back(CurrentState(index));
    }
    m_programmatic = true;
    m_tree->clear();
    m_items = std::move(items);
    QTreeWidgetItem* current = nullptr;
    for (int i = 0; i < GetItemCount(); ++i) {
        m_tree->addTopLevelItem(new QTreeWidgetItem);
        ApplyItem(i);
        if (states[static_cast<size_t>(i)] & LVIS_SELECTED)
            Row(i)->setSelected(true);
        if (states[static_cast<size_t>(i)] & LVIS_FOCUSED)
            current = Row(i);
    }
    if (current)
        m_tree->setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
    m_reportedStates = states;
    m_programmatic = false;
    return TRUE;
}

BOOL CListCtrl::EditLabel(int index) {
    QTreeWidgetItem* row = Row(index);
    if (!row || !(GetStyle() & LVS_EDITLABELS))
        return FALSE;
    CString text = GetItemText(index, 0);
    NMLVDISPINFO info;
    info.item.iItem = index;
    info.item.mask = LVIF_TEXT | LVIF_PARAM;
    info.item.pszText = text.GetBuffer(text.GetLength() + 1);
    info.item.cchTextMax = text.GetLength() + 1;
    info.item.lParam = static_cast<LPARAM>(GetItemData(index));
    const HWND self = m_hWnd;
    const bool refused = NotifyParent(info.hdr, LVN_BEGINLABELEDIT) != 0;
    text.ReleaseBuffer();
    if (refused || !IsWindow(self) || !Row(index))
        return FALSE;
    m_editing = index;
    m_programmatic = true;
    row->setFlags(row->flags() | Qt::ItemIsEditable);
    m_programmatic = false;
    m_tree->editItem(row, 0);
    return TRUE;
}

LRESULT CListCtrl::SendItemNotify(UINT code, int index, CPoint point, UINT keyFlags) {
    NMITEMACTIVATE info;
    info.iItem = index;
    info.ptAction = point;
    info.uKeyFlags = keyFlags;
    if (index >= 0) {
        info.uNewState = CurrentState(index);
        info.lParam = static_cast<LPARAM>(GetItemData(index));
    }
    return NotifyParent(info.hdr, code);
}

LRESULT CListCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    const HWND self = m_hWnd;
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: {
        const int pressed = HitTest(point);
        const bool wasSelected = pressed >= 0 && (CurrentState(pressed) & LVIS_SELECTED);
        m_pressItem = pressed;
        m_pressPoint = point;
        m_pressButton = message;
        m_dragStarted = false;
        RunControlDefault(message, wParam);
        // A click on the label of the item that was already selected edits it, unless it turns
        // out to be a double click.
        if (IsWindow(self) && message == WM_LBUTTONDOWN && wasSelected && (GetStyle() & LVS_EDITLABELS)) {
            UINT flags = 0;
            HitTest(point, &flags);
            if (flags & LVHT_ONITEMLABEL) {
                QTimer::singleShot(QApplication::doubleClickInterval(), m_tree, [self, pressed] {
                    CListCtrl* list = ListOf(self);
                    if (list && list->m_pressItem == -2 - pressed)
                        list->EditLabel(pressed);
                });
            }
        }
        return 0;
    }
    case WM_MOUSEMOVE:
        if ((wParam & (MK_LBUTTON | MK_RBUTTON)) && m_pressItem >= 0 && !m_dragStarted &&
            (std::abs(point.x - m_pressPoint.x) > GetSystemMetrics(SM_CXDRAG) ||
             std::abs(point.y - m_pressPoint.y) > GetSystemMetrics(SM_CYDRAG))) {
            m_dragStarted = true;
            NMLISTVIEW info;
            info.iItem = m_pressItem;
            info.ptAction = m_pressPoint;
            info.lParam = static_cast<LPARAM>(GetItemData(m_pressItem));
            NotifyParent(info.hdr, m_pressButton == WM_RBUTTONDOWN ? LVN_BEGINRDRAG : LVN_BEGINDRAG);
            return 0;
        }
        if (m_dragStarted)
            return 0;
        if (!(wParam & (MK_LBUTTON | MK_RBUTTON)) && (m_extendedStyle & LVS_EX_TRACKSELECT)) {
            const int hot = HitTest(point);
            if (hot >= 0 && !(CurrentState(hot) & LVIS_SELECTED))
                SetItemState(hot, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        }
        RunControlDefault(message, wParam);
        return 0;
    case WM_LBUTTONUP: {
        const bool dragged = m_dragStarted;
        const int pressed = m_pressItem;
        m_dragStarted = false;
        RunControlDefault(message, wParam);
        if (!IsWindow(self))
            return 0;
        // Remembered for the label edit that a slow second click starts.
        m_pressItem = pressed >= 0 ? -2 - pressed : -1;
        if (!dragged)
            SendItemNotify(NM_CLICK, HitTest(point), point, KeyFlagsNow());
        return 0;
    }
    case WM_LBUTTONDBLCLK: {
        m_pressItem = -1;
        RunControlDefault(message, wParam);
        if (!IsWindow(self))
            return 0;
        const int hit = HitTest(point);
        SendItemNotify(NM_DBLCLK, hit, point, KeyFlagsNow());
        if (hit >= 0 && IsWindow(self))
            SendItemNotify(LVN_ITEMACTIVATE, hit, point, KeyFlagsNow());
        return 0;
    }
    case WM_RBUTTONUP: {
        const bool dragged = m_dragStarted;
        m_dragStarted = false;
        m_pressItem = -1;
        RunControlDefault(message, wParam);
        if (!IsWindow(self) || dragged)
            return 0;
        if (SendItemNotify(NM_RCLICK, HitTest(point), point, KeyFlagsNow()) == 0 && IsWindow(self))
            return CWnd::DefWindowProc(message, wParam, lParam);
        return 0;
    }
    case WM_KEYDOWN: {
        NMLVKEYDOWN key;
        key.wVKey = static_cast<WORD>(wParam);
        NotifyParent(key.hdr, LVN_KEYDOWN);
        if (!IsWindow(self))
            return 0;
        if (wParam == VK_RETURN) {
            NMHDR header;
            NotifyParent(header, NM_RETURN);
            const int focused = GetNextItem(-1, LVNI_FOCUSED);
            if (focused >= 0 && IsWindow(self))
                SendItemNotify(LVN_ITEMACTIVATE, focused, CPoint(), KeyFlagsNow());
            return 0;
        }
        return IsWindow(self) ? CControlWnd::DefWindowProc(message, wParam, lParam) : 0;
    }
    case WM_DESTROY:
        DeleteAllItems();
        return CControlWnd::DefWindowProc(message, wParam, lParam);
    case LVM_GETITEMCOUNT:
        return GetItemCount();
    case LVM_DELETEITEM:
        return DeleteItem(static_cast<int>(wParam));
    case LVM_DELETEALLITEMS:
        return DeleteAllItems();
    case LVM_GETNEXTITEM:
        return GetNextItem(static_cast<int>(static_cast<std::intptr_t>(wParam)), static_cast<UINT>(lParam));
    case LVM_ENSUREVISIBLE:
        return EnsureVisible(static_cast<int>(wParam), static_cast<BOOL>(lParam));
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
        const DWORD mask = wParam ? static_cast<DWORD>(wParam) : 0xFFFFFFFF;
        return static_cast<LRESULT>(
            SetExtendedStyle((m_extendedStyle & ~mask) | (static_cast<DWORD>(lParam) & mask)));
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE:
        return static_cast<LRESULT>(m_extendedStyle);
    case LVM_SETHOVERTIME:
        // Tracking selection follows the pointer at once.
        return 0;
    default:
        return CControlWnd::DefWindowProc(message, wParam, lParam);
    }
}
