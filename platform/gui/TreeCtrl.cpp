#include "platform/gui/TreeCtrl.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include "platform/gui/ControlWidget.h"
#include "platform/gui/ImageList.h"
#include "platform/gui/ViewItems.h"
#include "platform/gui/VirtualKeys.h"

namespace {

CTreeCtrl* TreeOf(HWND handle) {
    return dynamic_cast<CTreeCtrl*>(CWnd::FromHandle(handle));
}

// The check-box pictures of TVS_CHECKBOXES: 1 unchecked, 2 checked.
QImage CheckBoxImage(bool checked) {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.fillRect(QRect(2, 2, 12, 12), Qt::white);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawRect(QRect(2, 2, 11, 11));
    if (checked) {
        QPen pen(Qt::black);
        pen.setWidth(2);
        painter.setPen(pen);
        painter.drawLine(4, 8, 7, 11);
        painter.drawLine(7, 11, 12, 4);
    }
    return image;
}

} // namespace

// Colours of custom draw and the label editor.
class CTreeCtrlDelegate : public CViewItemDelegate {
public:
    CTreeCtrlDelegate(HWND window, QObject* parent) : CViewItemDelegate(window, parent) {
        connect(this, &QAbstractItemDelegate::closeEditor, this,
                [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                    CTreeCtrl* tree = TreeOf(m_window);
                    if (!tree || !tree->m_editing)
                        return;
                    QTreeWidgetItem* item = tree->m_editing;
                    tree->m_editing = nullptr;
                    if (tree->m_items.count(item))
                        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
                    if (hint == QAbstractItemDelegate::RevertModelCache && tree->m_items.count(item)) {
                        NMTVDISPINFO info;
                        tree->FillTvItem(item, info.item, TVIF_HANDLE | TVIF_PARAM);
                        tree->NotifyParent(info.hdr, TVN_ENDLABELEDIT);
                    }
                });
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        PaintItem(painter, option, index);
        PaintInsertMark(painter, option, index);
    }

    // The insert mark is drawn by the tree itself: a window DC's drawing does not show over a
    // toolkit control. Two pixels across the whole line, at the top or the bottom of the item.
    void PaintInsertMark(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
        CTreeCtrl* tree = TreeOf(m_window);
        if (!tree || !tree->m_insertMark || tree->m_tree->itemFromIndex(index) != tree->m_insertMark)
            return;
        const int y = tree->m_insertMarkAfter ? option.rect.bottom() - 1 : option.rect.top();
        const int width = tree->m_tree->viewport()->width();
        painter->fillRect(QRect(0, y, width, 2), ToQColor(tree->m_insertMarkColor));
    }

    void PaintItem(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
        CTreeCtrl* tree = TreeOf(m_window);
        if (!tree || !(tree->m_customDrawAnswer & CDRF_NOTIFYITEMDRAW)) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QTreeWidgetItem* item = tree->m_tree->itemFromIndex(index);
        NMTVCUSTOMDRAW draw;
        FillItemCustomDraw(draw.nmcd, option);
        draw.nmcd.dwItemSpec = reinterpret_cast<DWORD_PTR>(item);
        draw.nmcd.lItemlParam = static_cast<LPARAM>(tree->GetItemData(CTreeCtrl::HandleOf(item)));
        int level = 0;
        for (QTreeWidgetItem* up = item ? item->parent() : nullptr; up; up = up->parent())
            ++level;
        draw.iLevel = level;
        tree->NotifyParent(draw.nmcd.hdr, NM_CUSTOMDRAW);
        PaintInColors(painter, option, index, draw.clrText, draw.clrTextBk);
    }

    // The editor starts from the label's own text, access-key marks included.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        CTreeCtrl* tree = TreeOf(m_window);
        auto* line = qobject_cast<QLineEdit*>(editor);
        QTreeWidgetItem* item = tree ? tree->m_tree->itemFromIndex(index) : nullptr;
        const auto found = item ? tree->m_items.find(item) : decltype(tree->m_items.end()){};
        if (!line || !item || found == tree->m_items.end()) {
            CViewItemDelegate::setEditorData(editor, index);
            return;
        }
        line->setText(ToQString(found->second.text));
    }

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
        CTreeCtrl* tree = TreeOf(m_window);
        auto* line = qobject_cast<QLineEdit*>(editor);
        if (!tree || !line)
            return;
        QTreeWidgetItem* item = tree->m_tree->itemFromIndex(index);
        if (!tree->m_items.count(item))
            return;
        CString text = FromQString(line->text());
        NMTVDISPINFO info;
        tree->FillTvItem(item, info.item, TVIF_HANDLE | TVIF_PARAM | TVIF_TEXT);
        const bool accepted = OfferEditedLabel(tree, info, TVN_ENDLABELEDIT, text);
        tree = TreeOf(m_window);
        if (tree && accepted)
            tree->SetItemText(CTreeCtrl::HandleOf(item), text);
    }
};

CTreeCtrl::~CTreeCtrl() {
    // The records' notifications must reach this object's handlers while it is whole.
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CTreeCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateEx(0, "SysTreeView32", "", style | WS_CHILD, rect, parent, id);
}

QWidget* CTreeCtrl::CreateWidget(QWidget* parentWidget, const CREATESTRUCT& create) {
    auto* tree = new CViewTreeWidget(parentWidget, false);
    const DWORD style = static_cast<DWORD>(create.style);
    tree->setHeaderHidden(true);
    tree->setColumnCount(1);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setRootIsDecorated((style & TVS_LINESATROOT) != 0);
    tree->setExpandsOnDoubleClick(true);
    tree->setUniformRowHeights(true);
    tree->header()->setStretchLastSection(true);
    tree->setFrameShape((style & WS_BORDER) || (create.dwExStyle & WS_EX_CLIENTEDGE) ? QFrame::StyledPanel
                                                                                     : QFrame::NoFrame);
    if (style & TVS_NOSCROLL) {
        tree->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    m_tree = tree;
    return tree;
}

void CTreeCtrl::BindControl() {
    const HWND handle = m_hWnd;
    // Enter in the label editor is the editor's: it ends the edit (the delegate commits the text
    // afterwards), and the dialog around the tree never hears it as its default button.
    if (auto* control = dynamic_cast<IControlWidget*>(m_tree)) {
        control->m_eventHook = [handle](QEvent* event) {
            CTreeCtrl* self = TreeOf(handle);
            if (!self || !self->m_editing ||
                (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
                return false;
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key != Qt::Key_Return && key != Qt::Key_Enter)
                return false;
            event->accept();
            return true;
        };
    }
    QObject::connect(m_tree, &QTreeWidget::itemExpanded, m_tree, [handle](QTreeWidgetItem* item) {
        if (CTreeCtrl* self = TreeOf(handle))
            self->OnToolkitExpanded(item, true);
    });
    QObject::connect(m_tree, &QTreeWidget::itemCollapsed, m_tree, [handle](QTreeWidgetItem* item) {
        if (CTreeCtrl* self = TreeOf(handle))
            self->OnToolkitExpanded(item, false);
    });
    QObject::connect(m_tree, &QTreeWidget::currentItemChanged, m_tree,
                     [handle](QTreeWidgetItem* current, QTreeWidgetItem* previous) {
                         if (CTreeCtrl* self = TreeOf(handle))
                             self->OnToolkitCurrentChanged(current, previous);
                     });
    m_tree->setItemDelegate(new CTreeCtrlDelegate(handle, m_tree));
    if (IControlWidget* control = ControlWidgetOf(this)) {
        control->m_ownerPaint = [handle](QPaintEvent*) {
            if (CTreeCtrl* self = TreeOf(handle)) {
                NMTVCUSTOMDRAW draw;
                draw.nmcd.dwDrawStage = CDDS_PREPAINT;
                self->m_customDrawAnswer = self->NotifyParent(draw.nmcd.hdr, NM_CUSTOMDRAW);
            }
            return false;
        };
    }
    UpdateIconSize();
}

QTreeWidgetItem* CTreeCtrl::ItemOf(HTREEITEM item) const {
    auto* pointer = reinterpret_cast<QTreeWidgetItem*>(item);
    return m_items.count(pointer) ? pointer : nullptr;
}

CImageList* CTreeCtrl::SetImageList(CImageList* images, int kind) {
    CImageList*& slot = kind == TVSIL_STATE ? m_stateImages : m_images;
    CImageList* old = slot;
    slot = images;
    UpdateIconSize();
    ++m_programmatic;
    for (auto& entry : m_items)
        UpdateItemLook(entry.first);
    --m_programmatic;
    return old;
}

CImageList* CTreeCtrl::GetImageList(int kind) const {
    return kind == TVSIL_STATE ? m_stateImages : m_images;
}

COLORREF CTreeCtrl::SetBkColor(COLORREF color) {
    if (m_tree && color != CLR_NONE && color != CLR_DEFAULT) {
        QPalette palette = m_tree->palette();
        palette.setColor(QPalette::Base, ToQColor(color));
        m_tree->setPalette(palette);
    }
    return color;
}

COLORREF CTreeCtrl::SetTextColor(COLORREF color) {
    if (m_tree && color != CLR_NONE && color != CLR_DEFAULT) {
        QPalette palette = m_tree->palette();
        palette.setColor(QPalette::Text, ToQColor(color));
        m_tree->setPalette(palette);
    }
    return color;
}

UINT CTreeCtrl::GetIndent() const {
    return m_tree ? static_cast<UINT>(m_tree->indentation()) : 0;
}

void CTreeCtrl::SetIndent(UINT indent) {
    if (m_tree)
        m_tree->setIndentation(static_cast<int>(std::min<UINT>(indent, 200)));
}

SHORT CTreeCtrl::SetItemHeight(SHORT height) {
    const SHORT old = GetItemHeight();
    if (m_tree && height > 0)
        m_tree->setStyleSheet(QStringLiteral("QTreeView::item { height: %1px; }").arg(height));
    return old;
}

SHORT CTreeCtrl::GetItemHeight() const {
    if (!m_tree)
        return 0;
    if (m_tree->topLevelItemCount() > 0)
        return static_cast<SHORT>(m_tree->visualItemRect(m_tree->topLevelItem(0)).height());
    return static_cast<SHORT>(QFontMetrics(m_tree->font()).height() + 2);
}

UINT CTreeCtrl::StateImageOf(QTreeWidgetItem* item) const {
    auto found = m_items.find(item);
    return found == m_items.end() ? 0 : (found->second.state & TVIS_STATEIMAGEMASK) >> 12;
}

QImage CTreeCtrl::StateImage(UINT index) const {
    if (index == 0)
        return QImage();
    if (GetStyle() & TVS_CHECKBOXES)
        return index <= 2 ? CheckBoxImage(index == 2) : QImage();
    // As on the other platform, state n is image n of the list; image 0 stands for no state.
    return m_stateImages ? m_stateImages->GetImage(static_cast<int>(index)) : QImage();
}

void CTreeCtrl::UpdateIconSize() {
    if (!m_tree)
        return;
    int width = 0, height = 0;
    if (m_images)
        m_images->GetIconSize(&width, &height);
    int stateWidth = 0, stateHeight = 0;
    if (GetStyle() & TVS_CHECKBOXES)
        stateWidth = stateHeight = 16;
    else if (m_stateImages)
        m_stateImages->GetIconSize(&stateWidth, &stateHeight);
    if (width + stateWidth > 0)
        m_tree->setIconSize(QSize(width + stateWidth, std::max(height, stateHeight)));
}

void CTreeCtrl::UpdateItemLook(QTreeWidgetItem* item) {
    auto found = m_items.find(item);
    if (found == m_items.end())
        return;
    const SItem& data = found->second;
    item->setText(0, m_menuTexts ? StripMnemonics(data.text) : ToQString(data.text));
    QFont font = m_tree->font();
    font.setBold((data.state & TVIS_BOLD) != 0);
    item->setFont(0, font);
    if (item == m_dropTarget) {
        item->setBackground(0, m_tree->palette().brush(QPalette::Highlight));
        item->setForeground(0, m_tree->palette().brush(QPalette::HighlightedText));
    } else {
        item->setBackground(0, QBrush());
        item->setForeground(0, (data.state & TVIS_CUT)
                                   ? m_tree->palette().brush(QPalette::Disabled, QPalette::Text)
                                   : QBrush());
    }
    // The picture: the state image, then the image (the selected image while selected); the
    // places stay the same for every item so that the labels line up.
    int width = 0, height = 0;
    if (m_images)
        m_images->GetIconSize(&width, &height);
    int stateWidth = 0, stateHeight = 0;
    if (GetStyle() & TVS_CHECKBOXES)
        stateWidth = stateHeight = 16;
    else if (m_stateImages)
        m_stateImages->GetIconSize(&stateWidth, &stateHeight);
    const QImage statePicture = StateImage(StateImageOf(item));
    const int index = item == m_selected ? data.selectedImage : data.image;
    const QImage picture = m_images && index >= 0 ? m_images->GetImage(index) : QImage();
    if (width + stateWidth > 0 && (!picture.isNull() || !statePicture.isNull())) {
        QImage both(width + stateWidth, std::max(height, stateHeight), QImage::Format_ARGB32);
        both.fill(Qt::transparent);
        QPainter painter(&both);
        if (!statePicture.isNull())
            painter.drawImage(0, 0, statePicture);
        if (!picture.isNull())
            painter.drawImage(stateWidth, 0, picture);
        painter.end();
        item->setIcon(0, QIcon(QPixmap::fromImage(both)));
    } else {
        item->setIcon(0, QIcon());
    }
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (item == m_editing)
        flags |= Qt::ItemIsEditable;
    item->setFlags(flags);
    item->setChildIndicatorPolicy(data.children != 0 ? QTreeWidgetItem::ShowIndicator
                                                     : QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

HTREEITEM CTreeCtrl::InsertItem(const TVINSERTSTRUCT* insert) {
    if (!insert || !m_tree)
        return nullptr;
    QTreeWidgetItem* parent = nullptr;
    if (insert->hParent && insert->hParent != TVI_ROOT) {
        parent = ItemOf(insert->hParent);
        if (!parent)
            return nullptr;
    }
    SItem data;
    const TVITEM& item = insert->item;
    if ((item.mask & TVIF_TEXT) && item.pszText && item.pszText != LPSTR_TEXTCALLBACK)
        data.text = item.pszText;
    if (item.mask & TVIF_IMAGE)
        data.image = item.iImage;
    data.selectedImage = (item.mask & TVIF_SELECTEDIMAGE) ? item.iSelectedImage : data.image;
    if (item.mask & TVIF_PARAM)
        data.data = item.lParam;
    if (item.mask & TVIF_STATE)
        data.state = item.state & item.stateMask & ~(TVIS_SELECTED | TVIS_EXPANDED);
    if ((GetStyle() & TVS_CHECKBOXES) && !(data.state & TVIS_STATEIMAGEMASK))
        data.state |= INDEXTOSTATEIMAGEMASK(1);
    if (item.mask & TVIF_CHILDREN)
        data.children = item.cChildren;
    const int count = parent ? parent->childCount() : m_tree->topLevelItemCount();
    int position = count;
    if (insert->hInsertAfter == TVI_FIRST) {
        position = 0;
    } else if (insert->hInsertAfter == TVI_SORT) {
        position = 0;
        while (position < count) {
            QTreeWidgetItem* sibling = parent ? parent->child(position) : m_tree->topLevelItem(position);
            if (m_items[sibling].text.CompareNoCase(data.text) > 0)
                break;
            ++position;
        }
    } else if (insert->hInsertAfter && insert->hInsertAfter != TVI_LAST) {
        QTreeWidgetItem* after = ItemOf(insert->hInsertAfter);
        if (after && after->parent() == parent)
            position = (parent ? parent->indexOfChild(after) : m_tree->indexOfTopLevelItem(after)) + 1;
    }
    auto* created = new QTreeWidgetItem;
    m_items[created] = data;
    ++m_programmatic;
    if (parent)
        parent->insertChild(position, created);
    else
        m_tree->insertTopLevelItem(position, created);
    UpdateItemLook(created);
    if (parent)
        UpdateItemLook(parent);
    --m_programmatic;
    return HandleOf(created);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR text, HTREEITEM parent, HTREEITEM after) {
    return InsertItem(TVIF_TEXT, text, 0, 0, 0, 0, 0, parent, after);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR text, int image, int selectedImage, HTREEITEM parent,
                                HTREEITEM after) {
    return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, text, image, selectedImage, 0, 0, 0,
                      parent, after);
}

HTREEITEM CTreeCtrl::InsertItem(UINT mask, LPCTSTR text, int image, int selectedImage, UINT state,
                                UINT stateMask, LPARAM data, HTREEITEM parent, HTREEITEM after) {
    TVINSERTSTRUCT insert;
    insert.hParent = parent;
    insert.hInsertAfter = after;
    insert.item.mask = mask;
    insert.item.pszText = const_cast<LPSTR>(text ? text : "");
    insert.item.iImage = image;
    insert.item.iSelectedImage = selectedImage;
    insert.item.state = state;
    insert.item.stateMask = stateMask;
    insert.item.lParam = data;
    return InsertItem(&insert);
}

void CTreeCtrl::FillTvItem(QTreeWidgetItem* item, TVITEM& out, UINT mask) const {
    out.mask = mask;
    out.hItem = HandleOf(item);
    auto found = m_items.find(item);
    if (found == m_items.end())
        return;
    const SItem& data = found->second;
    out.lParam = data.data;
    out.iImage = data.image;
    out.iSelectedImage = data.selectedImage;
    out.state = GetItemState(HandleOf(item), 0xFFFF);
    out.stateMask = 0xFFFF;
    out.cChildren = item->childCount() > 0 ? 1 : data.children;
}

void CTreeCtrl::NotifyDeleteSubtree(QTreeWidgetItem* item) {
    for (int i = 0; i < item->childCount(); ++i)
        NotifyDeleteSubtree(item->child(i));
    NMTREEVIEW info;
    info.action = TVC_UNKNOWN;
    FillTvItem(item, info.itemOld, TVIF_HANDLE | TVIF_PARAM);
    NotifyParent(info.hdr, TVN_DELETEITEM);
}

void CTreeCtrl::ForgetSubtree(QTreeWidgetItem* item) {
    for (int i = 0; i < item->childCount(); ++i)
        ForgetSubtree(item->child(i));
    if (m_selected == item)
        m_selected = nullptr;
    if (m_dropTarget == item)
        m_dropTarget = nullptr;
    if (m_editing == item)
        m_editing = nullptr;
    if (m_insertMark == item)
        m_insertMark = nullptr;
    m_items.erase(item);
}

BOOL CTreeCtrl::DeleteItem(HTREEITEM handle) {
    if (handle == TVI_ROOT || !handle)
        return DeleteAllItems();
    QTreeWidgetItem* item = ItemOf(handle);
    if (!item)
        return FALSE;
    const HWND self = m_hWnd;
    NotifyDeleteSubtree(item);
    if (!IsWindow(self) || !ItemOf(handle))
        return FALSE;
    QTreeWidgetItem* parent = item->parent();
    ++m_programmatic;
    ForgetSubtree(item);
    delete item;
    if (parent)
        UpdateItemLook(parent);
    --m_programmatic;
    // The toolkit moves the selection off a deleted item: tell of it.
    QTreeWidgetItem* current = m_tree->currentItem();
    if (current != m_selected && m_items.count(current)) {
        m_selected = current;
        UpdateItemLook(current);
        NMTREEVIEW info;
        info.action = TVC_UNKNOWN;
        FillTvItem(current, info.itemNew, TVIF_HANDLE | TVIF_STATE | TVIF_PARAM);
        NotifyParent(info.hdr, TVN_SELCHANGED);
    }
    return TRUE;
}

BOOL CTreeCtrl::DeleteAllItems() {
    if (!m_tree)
        return FALSE;
    const HWND self = m_hWnd;
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        NotifyDeleteSubtree(m_tree->topLevelItem(i));
        if (!IsWindow(self))
            return FALSE;
    }
    ++m_programmatic;
    m_items.clear();
    m_selected = m_dropTarget = m_editing = nullptr;
    m_tree->clear();
    --m_programmatic;
    return TRUE;
}

HTREEITEM CTreeCtrl::GetRootItem() const {
    return m_tree && m_tree->topLevelItemCount() > 0 ? HandleOf(m_tree->topLevelItem(0)) : nullptr;
}

HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM handle) const {
    if (!handle || handle == TVI_ROOT)
        return GetRootItem();
    QTreeWidgetItem* item = ItemOf(handle);
    return item && item->childCount() > 0 ? HandleOf(item->child(0)) : nullptr;
}

HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM handle) const {
    QTreeWidgetItem* item = ItemOf(handle);
    if (!item)
        return nullptr;
    QTreeWidgetItem* parent = item->parent();
    const int index = parent ? parent->indexOfChild(item) : m_tree->indexOfTopLevelItem(item);
    const int count = parent ? parent->childCount() : m_tree->topLevelItemCount();
    if (index + 1 >= count)
        return nullptr;
    return HandleOf(parent ? parent->child(index + 1) : m_tree->topLevelItem(index + 1));
}

HTREEITEM CTreeCtrl::GetPrevSiblingItem(HTREEITEM handle) const {
    QTreeWidgetItem* item = ItemOf(handle);
    if (!item)
        return nullptr;
    QTreeWidgetItem* parent = item->parent();
    const int index = parent ? parent->indexOfChild(item) : m_tree->indexOfTopLevelItem(item);
    if (index <= 0)
        return nullptr;
    return HandleOf(parent ? parent->child(index - 1) : m_tree->topLevelItem(index - 1));
}

HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM handle) const {
    QTreeWidgetItem* item = ItemOf(handle);
    return item && item->parent() ? HandleOf(item->parent()) : nullptr;
}

HTREEITEM CTreeCtrl::GetFirstVisibleItem() const {
    if (!m_tree)
        return nullptr;
    QTreeWidgetItem* item = m_tree->itemAt(QPoint(1, 1));
    return item ? HandleOf(item) : GetRootItem();
}

HTREEITEM CTreeCtrl::GetNextVisibleItem(HTREEITEM handle) const {
    QTreeWidgetItem* item = ItemOf(handle);
    if (!item)
        return nullptr;
    QTreeWidgetItem* below = m_tree->itemBelow(item);
    return below ? HandleOf(below) : nullptr;
}

HTREEITEM CTreeCtrl::GetPrevVisibleItem(HTREEITEM handle) const {
    QTreeWidgetItem* item = ItemOf(handle);
    if (!item)
        return nullptr;
    QTreeWidgetItem* above = m_tree->itemAbove(item);
    return above ? HandleOf(above) : nullptr;
}

HTREEITEM CTreeCtrl::GetSelectedItem() const {
    return m_selected ? HandleOf(m_selected) : nullptr;
}

HTREEITEM CTreeCtrl::GetDropHilightItem() const {
    return m_dropTarget ? HandleOf(m_dropTarget) : nullptr;
}

HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM item, UINT code) const {
    switch (code) {
    case TVGN_ROOT:
        return GetRootItem();
    case TVGN_NEXT:
        return GetNextSiblingItem(item);
    case TVGN_PREVIOUS:
        return GetPrevSiblingItem(item);
    case TVGN_PARENT:
        return GetParentItem(item);
    case TVGN_CHILD:
        return GetChildItem(item);
    case TVGN_FIRSTVISIBLE:
        return GetFirstVisibleItem();
    case TVGN_NEXTVISIBLE:
        return GetNextVisibleItem(item);
    case TVGN_PREVIOUSVISIBLE:
        return GetPrevVisibleItem(item);
    case TVGN_DROPHILITE:
        return GetDropHilightItem();
    case TVGN_CARET:
        return GetSelectedItem();
    case TVGN_LASTVISIBLE: {
        HTREEITEM last = GetRootItem();
        for (HTREEITEM next = last; next; next = GetNextVisibleItem(next))
            last = next;
        return last;
    }
    default:
        return nullptr;
    }
}

UINT CTreeCtrl::GetCount() const {
    return static_cast<UINT>(m_items.size());
}

UINT CTreeCtrl::GetVisibleCount() const {
    if (!m_tree)
        return 0;
    return static_cast<UINT>(std::max(m_tree->viewport()->height() / std::max<int>(GetItemHeight(), 1), 0));
}

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM handle) const {
    QTreeWidgetItem* item = ItemOf(handle);
    if (!item)
        return FALSE;
    return item->childCount() > 0 || m_items.at(item).children != 0;
}

bool CTreeCtrl::ChangeSelection(QTreeWidgetItem* item, UINT action) {
    if (item == m_selected)
        return true;
    const HWND self = m_hWnd;
    NMTREEVIEW changing;
    changing.action = action;
    if (m_selected)
        FillTvItem(m_selected, changing.itemOld, TVIF_HANDLE | TVIF_STATE | TVIF_PARAM);
    if (item)
        FillTvItem(item, changing.itemNew, TVIF_HANDLE | TVIF_STATE | TVIF_PARAM);
    if (NotifyParent(changing.hdr, TVN_SELCHANGING) != 0 || !IsWindow(self))
        return false;
    if (item && !m_items.count(item))
        return false;
    QTreeWidgetItem* old = m_items.count(m_selected) ? m_selected : nullptr;
    m_selected = item;
    ++m_programmatic;
    m_tree->setCurrentItem(item);
    if (!item)
        m_tree->clearSelection();
    if (old)
        UpdateItemLook(old);
    if (item)
        UpdateItemLook(item);
    --m_programmatic;
    NMTREEVIEW changed;
    changed.action = action;
    if (old)
        FillTvItem(old, changed.itemOld, TVIF_HANDLE | TVIF_STATE | TVIF_PARAM);
    if (item)
        FillTvItem(item, changed.itemNew, TVIF_HANDLE | TVIF_STATE | TVIF_PARAM);
    NotifyParent(changed.hdr, TVN_SELCHANGED);
    return true;
}

void CTreeCtrl::OnToolkitCurrentChanged(QTreeWidgetItem* current, QTreeWidgetItem*) {
    if (m_programmatic || current == m_selected)
        return;
    QTreeWidgetItem* before = m_selected;
    if (!ChangeSelection(current, m_selectionAction)) {
        // Refused: the old selection comes back.
        ++m_programmatic;
        if (m_items.count(before))
            m_tree->setCurrentItem(before);
        --m_programmatic;
    }
}

BOOL CTreeCtrl::SelectItem(HTREEITEM handle) {
    QTreeWidgetItem* item = handle ? ItemOf(handle) : nullptr;
    if (handle && !item)
        return FALSE;
    if (item) {
        // The system shows the selected item: its parents open.
        for (QTreeWidgetItem* up = item->parent(); up; up = up->parent())
            Expand(HandleOf(up), TVE_EXPAND);
        m_tree->scrollToItem(item);
    }
    return ChangeSelection(item, TVC_UNKNOWN);
}

BOOL CTreeCtrl::Select(HTREEITEM item, UINT code) {
    switch (code) {
    case TVGN_CARET:
        return SelectItem(item);
    case TVGN_DROPHILITE:
        return SelectDropTarget(item);
    case TVGN_FIRSTVISIBLE:
        return SelectSetFirstVisible(item);
    default:
        return FALSE;
    }
}

BOOL CTreeCtrl::SelectDropTarget(HTREEITEM handle) {
    QTreeWidgetItem* item = handle ? ItemOf(handle) : nullptr;
    if (handle && !item)
        return FALSE;
    QTreeWidgetItem* old = m_dropTarget;
    m_dropTarget = item;
    ++m_programmatic;
    if (m_items.count(old))
        UpdateItemLook(old);
    if (item)
        UpdateItemLook(item);
    --m_programmatic;
    return TRUE;
}

BOOL CTreeCtrl::SelectSetFirstVisible(HTREEITEM handle) {
    QTreeWidgetItem* item = ItemOf(handle);
    if (!item)
        return FALSE;
    m_tree->scrollToItem(item, QAbstractItemView::PositionAtTop);
    return TRUE;
}

bool CTreeCtrl::NotifyExpanding(QTreeWidgetItem* item, UINT action) {
    NMTREEVIEW info;
    info.action = action;
    FillTvItem(item, info.itemNew, TVIF_HANDLE | TVIF_STATE | TVIF_PARAM);
    return NotifyParent(info.hdr, TVN_ITEMEXPANDING) == 0;
}

void CTreeCtrl::NotifyExpanded(QTreeWidgetItem* item, UINT action) {
    NMTREEVIEW info;
    info.action = action;
    FillTvItem(item, info.itemNew, TVIF_HANDLE | TVIF_STATE | TVIF_PARAM);
    NotifyParent(info.hdr, TVN_ITEMEXPANDED);
}

void CTreeCtrl::OnToolkitExpanded(QTreeWidgetItem* item, bool expanded) {
    if (m_programmatic || !m_items.count(item))
        return;
    const HWND self = m_hWnd;
    const UINT action = expanded ? TVE_EXPAND : TVE_COLLAPSE;
    // The toolkit has already changed the item; the parent must hear of the change while the item
    // still shows its old state, so that a lazy folder can be filled before its rows are laid out.
    ++m_programmatic;
    item->setExpanded(!expanded);
    --m_programmatic;
    if (!NotifyExpanding(item, action))
        return;
    if (!IsWindow(self) || !m_items.count(item))
        return;
    if (expanded)
        m_items[item].state |= TVIS_EXPANDEDONCE;
    ++m_programmatic;
    item->setExpanded(expanded);
    --m_programmatic;
    NotifyExpanded(item, action);
}

BOOL CTreeCtrl::Expand(HTREEITEM handle, UINT code) {
    QTreeWidgetItem* item = ItemOf(handle);
    if (!item)
        return FALSE;
    const HWND self = m_hWnd;
    UINT action = code & 3;
    if (action == TVE_TOGGLE)
        action = item->isExpanded() ? TVE_COLLAPSE : TVE_EXPAND;
    if (action == TVE_EXPAND) {
        if (item->isExpanded())
            return TRUE;
        // Only the first expansion by the program is told, as the system does.
        const bool tell = !(m_items[item].state & TVIS_EXPANDEDONCE);
        if (tell && !NotifyExpanding(item, TVE_EXPAND))
            return FALSE;
        if (!IsWindow(self) || !ItemOf(handle))
            return FALSE;
        m_items[item].state |= TVIS_EXPANDEDONCE;
        ++m_programmatic;
        item->setExpanded(true);
        --m_programmatic;
        if (tell)
            NotifyExpanded(item, TVE_EXPAND);
        return TRUE;
    }
    if (action == TVE_COLLAPSE) {
        ++m_programmatic;
        item->setExpanded(false);
        --m_programmatic;
        if (code & TVE_COLLAPSERESET) {
            while (item->childCount() > 0)
                DeleteItem(HandleOf(item->child(0)));
            if (ItemOf(handle))
                m_items[item].state &= ~TVIS_EXPANDEDONCE;
        }
        return TRUE;
    }
    return FALSE;
}

BOOL CTreeCtrl::EnsureVisible(HTREEITEM handle) {
    QTreeWidgetItem* item = ItemOf(handle);
    if (!item)
        return FALSE;
    for (QTreeWidgetItem* up = item->parent(); up; up = up->parent())
        Expand(HandleOf(up), TVE_EXPAND);
    if (ItemOf(handle))
        m_tree->scrollToItem(item);
    return TRUE;
}

CString CTreeCtrl::GetItemText(HTREEITEM handle) const {
    QTreeWidgetItem* item = ItemOf(handle);
    return item ? m_items.at(item).text : CString();
}

BOOL CTreeCtrl::SetItemText(HTREEITEM handle, LPCTSTR text) {
    QTreeWidgetItem* item = ItemOf(handle);
    if (!item)
        return FALSE;
    m_items[item].text = text ? text : "";
    ++m_programmatic;
    UpdateItemLook(item);
    --m_programmatic;
    return TRUE;
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM handle) const {
    QTreeWidgetItem* item = ItemOf(handle);
    return item ? static_cast<DWORD_PTR>(m_items.at(item).data) : 0;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM handle, DWORD_PTR data) {
    QTreeWidgetItem* item = ItemOf(handle);
    if (!item)
        return FALSE;
    m_items[item].data = static_cast<LPARAM>(data);
    return TRUE;
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM handle, int& image, int& selectedImage) const {
    QTreeWidgetItem* item = ItemOf(handle);
    if (!item)
        return FALSE;
    image = m_items.at(item).image;
    selectedImage = m_items.at(item).selectedImage;
    return TRUE;
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM handle, int image, int selectedImage) {
    QTreeWidgetItem* item = ItemOf(handle);
    if (!item)
        return FALSE;
    m_items[item].image = image;
    m_items[item].selectedImage = selectedImage;
    ++m_programmatic;
    UpdateItemLook(item);
    --m_programmatic;
    return TRUE;
}

UINT CTreeCtrl::GetItemState(HTREEITEM handle, UINT mask) const {
    QTreeWidgetItem* item = ItemOf(handle);
    if (!item)
        return 0;
    UINT state = m_items.at(item).state;
    if (item == m_selected)
        state |= TVIS_SELECTED;
    if (item->isExpanded())
        state |= TVIS_EXPANDED;
    if (item == m_dropTarget)
        state |= TVIS_DROPHILITED;
    return state & mask;
}

BOOL CTreeCtrl::SetItemState(HTREEITEM handle, UINT state, UINT mask) {
    QTreeWidgetItem* item = ItemOf(handle);
    if (!item)
        return FALSE;
    const UINT kept = mask & ~(TVIS_SELECTED | TVIS_EXPANDED | TVIS_DROPHILITED);
    m_items[item].state = (m_items[item].state & ~kept) | (state & kept);
    ++m_programmatic;
    UpdateItemLook(item);
    --m_programmatic;
    if (mask & TVIS_DROPHILITED)
        SelectDropTarget(
            (state & TVIS_DROPHILITED) ? handle : (item == m_dropTarget ? nullptr : GetDropHilightItem()));
    if ((mask & TVIS_EXPANDED) && ItemOf(handle)) {
        ++m_programmatic;
        item->setExpanded((state & TVIS_EXPANDED) != 0);
        --m_programmatic;
    }
    if ((mask & TVIS_SELECTED) && ItemOf(handle)) {
        if (state & TVIS_SELECTED)
            SelectItem(handle);
        else if (item == m_selected)
            SelectItem(nullptr);
    }
    return TRUE;
}

BOOL CTreeCtrl::GetItem(TVITEM* info) const {
    if (!info)
        return FALSE;
    QTreeWidgetItem* item = ItemOf(info->hItem);
    if (!item)
        return FALSE;
    const SItem& data = m_items.at(item);
    if ((info->mask & TVIF_TEXT) && info->pszText && info->cchTextMax > 0) {
        const int count = std::min(data.text.GetLength(), info->cchTextMax - 1);
        std::memcpy(info->pszText, data.text.GetString(), static_cast<size_t>(count));
        info->pszText[count] = 0;
    }
    if (info->mask & TVIF_IMAGE)
        info->iImage = data.image;
    if (info->mask & TVIF_SELECTEDIMAGE)
        info->iSelectedImage = data.selectedImage;
    if (info->mask & TVIF_PARAM)
        info->lParam = data.data;
    if (info->mask & TVIF_STATE)
        info->state = GetItemState(info->hItem, info->stateMask ? info->stateMask : 0xFFFF);
    if (info->mask & TVIF_CHILDREN)
        info->cChildren = item->childCount() > 0 ? 1 : data.children;
    return TRUE;
}

BOOL CTreeCtrl::SetItem(TVITEM* info) {
    if (!info)
        return FALSE;
    QTreeWidgetItem* item = ItemOf(info->hItem);
    if (!item)
        return FALSE;
    SItem& data = m_items[item];
    if ((info->mask & TVIF_TEXT) && info->pszText != LPSTR_TEXTCALLBACK)
        data.text = info->pszText ? info->pszText : "";
    if (info->mask & TVIF_IMAGE)
        data.image = info->iImage;
    if (info->mask & TVIF_SELECTEDIMAGE)
        data.selectedImage = info->iSelectedImage;
    if (info->mask & TVIF_PARAM)
        data.data = info->lParam;
    if (info->mask & TVIF_CHILDREN)
        data.children = info->cChildren;
    ++m_programmatic;
    UpdateItemLook(item);
    --m_programmatic;
    if (info->mask & TVIF_STATE)
        SetItemState(info->hItem, info->state, info->stateMask);
    return TRUE;
}

BOOL CTreeCtrl::GetCheck(HTREEITEM handle) const {
    return ((GetItemState(handle, TVIS_STATEIMAGEMASK) >> 12) == 2) ? TRUE : FALSE;
}

BOOL CTreeCtrl::SetCheck(HTREEITEM handle, BOOL check) {
    return SetItemState(handle, INDEXTOSTATEIMAGEMASK(check ? 2 : 1), TVIS_STATEIMAGEMASK);
}

HTREEITEM CTreeCtrl::HitTest(CPoint point, UINT* flags) const {
    TVHITTESTINFO info;
    info.pt = point;
    HTREEITEM item = HitTest(&info);
    if (flags)
        *flags = info.flags;
    return item;
}

HTREEITEM CTreeCtrl::HitTest(TVHITTESTINFO* info) const {
    if (!info || !m_tree)
        return nullptr;
    auto* tree = static_cast<CViewTreeWidget*>(m_tree);
    const QPoint local =
        QPoint(info->pt.x + GetClientInset(), info->pt.y + GetClientInset()) - tree->ViewportOffset();
    info->hItem = nullptr;
    if (local.y() < 0) {
        info->flags = TVHT_ABOVE;
        return nullptr;
    }
    if (local.y() >= tree->viewport()->height()) {
        info->flags = TVHT_BELOW;
        return nullptr;
    }
    if (local.x() < 0) {
        info->flags = TVHT_TOLEFT;
        return nullptr;
    }
    if (local.x() >= tree->viewport()->width()) {
        info->flags = TVHT_TORIGHT;
        return nullptr;
    }
    QTreeWidgetItem* item = tree->itemAt(QPoint(std::max(local.x(), 0), local.y()));
    if (!item || !m_items.count(item)) {
        info->flags = TVHT_NOWHERE;
        return nullptr;
    }
    info->hItem = HandleOf(item);
    const QModelIndex index = tree->indexFromItem(item, 0);
    const QStyleOptionViewItem option = tree->ItemOption(index);
    QStyle* style = tree->style();
    const QRect decoration = style->subElementRect(QStyle::SE_ItemViewItemDecoration, &option, tree);
    const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &option, tree);
    int stateWidth = 0;
    if (StateImageOf(item) > 0) {
        if (GetStyle() & TVS_CHECKBOXES) {
            stateWidth = 16;
        } else if (m_stateImages) {
            int height = 0;
            m_stateImages->GetIconSize(&stateWidth, &height);
        }
    }
    const int left = option.rect.left();
    const QRect textEnd(text.left(), text.top(), QFontMetrics(option.font).horizontalAdvance(option.text) + 6,
                        text.height());
    if (local.x() < left) {
        // The indent, with the button in its last step.
        info->flags =
            (local.x() >= left - tree->indentation() && (item->childCount() > 0 || m_items.at(item).children))
                ? TVHT_ONITEMBUTTON
                : TVHT_ONITEMINDENT;
    } else if ((option.features & QStyleOptionViewItem::HasDecoration) && decoration.contains(local)) {
        info->flags = stateWidth > 0 && local.x() < decoration.left() + stateWidth ? TVHT_ONITEMSTATEICON
                                                                                   : TVHT_ONITEMICON;
    } else if (local.x() < textEnd.right()) {
        info->flags = TVHT_ONITEMLABEL;
    } else {
        info->flags = TVHT_ONITEMRIGHT;
    }
    return info->hItem;
}

BOOL CTreeCtrl::GetItemRect(HTREEITEM handle, LPRECT rect, BOOL textOnly) const {
    QTreeWidgetItem* item = ItemOf(handle);
    if (!item || !rect)
        return FALSE;
    // A collapsed parent hides the item.
    for (QTreeWidgetItem* up = item->parent(); up; up = up->parent()) {
        if (!up->isExpanded())
            return FALSE;
    }
    auto* tree = static_cast<CViewTreeWidget*>(m_tree);
    QRect area = tree->visualItemRect(item);
    if (textOnly) {
        const QModelIndex index = tree->indexFromItem(item, 0);
        const QStyleOptionViewItem option = tree->ItemOption(index);
        const QRect text = tree->style()->subElementRect(QStyle::SE_ItemViewItemText, &option, tree);
        area = QRect(text.left(), area.top(), QFontMetrics(option.font).horizontalAdvance(option.text) + 6,
                     area.height());
    } else {
        area.setLeft(0);
        area.setWidth(tree->viewport()->width());
    }
    area.translate(tree->ViewportOffset() - QPoint(GetClientInset(), GetClientInset()));
    *rect = RECT{area.left(), area.top(), area.right() + 1, area.bottom() + 1};
    return TRUE;
}

template <class Less> BOOL CTreeCtrl::ReorderChildren(HTREEITEM handle, Less less) {
    if (!m_tree)
        return FALSE;
    QTreeWidgetItem* parent = handle && handle != TVI_ROOT ? ItemOf(handle) : nullptr;
    if (handle && handle != TVI_ROOT && !parent)
        return FALSE;
    std::vector<QTreeWidgetItem*> children;
    const int count = parent ? parent->childCount() : m_tree->topLevelItemCount();
    for (int i = 0; i < count; ++i)
        children.push_back(parent ? parent->child(i) : m_tree->topLevelItem(i));
    std::stable_sort(children.begin(), children.end(), less);
    ++m_programmatic;
    QTreeWidgetItem* current = m_tree->currentItem();
    std::vector<bool> expanded;
    for (QTreeWidgetItem* child : children)
        expanded.push_back(child->isExpanded());
    for (QTreeWidgetItem* child : children) {
        if (parent)
            parent->removeChild(child);
        else
            m_tree->takeTopLevelItem(m_tree->indexOfTopLevelItem(child));
    }
    for (size_t i = 0; i < children.size(); ++i) {
        if (parent)
            parent->addChild(children[i]);
        else
            m_tree->addTopLevelItem(children[i]);
        children[i]->setExpanded(expanded[i]);
    }
    if (current && m_items.count(current))
        m_tree->setCurrentItem(current);
    --m_programmatic;
    return TRUE;
}

BOOL CTreeCtrl::SortChildren(HTREEITEM handle) {
    return ReorderChildren(handle, [this](QTreeWidgetItem* a, QTreeWidgetItem* b) {
        return m_items[a].text.CompareNoCase(m_items[b].text) < 0;
    });
}

BOOL CTreeCtrl::SortChildrenCB(LPTVSORTCB sort) {
    if (!sort || !sort->lpfnCompare)
        return FALSE;
    return ReorderChildren(sort->hParent, [this, sort](QTreeWidgetItem* a, QTreeWidgetItem* b) {
        return sort->lpfnCompare(m_items[a].data, m_items[b].data, sort->lParam) < 0;
    });
}

BOOL CTreeCtrl::SortChildrenByHandle(HTREEITEM handle, PFNTVCOMPARE compare, LPARAM param) {
    if (!compare)
        return FALSE;
    return ReorderChildren(handle, [compare, param](QTreeWidgetItem* a, QTreeWidgetItem* b) {
        return compare(reinterpret_cast<LPARAM>(HandleOf(a)), reinterpret_cast<LPARAM>(HandleOf(b)), param) <
               0;
    });
}

BOOL CTreeCtrl::SetInsertMark(HTREEITEM handle, BOOL after) {
    QTreeWidgetItem* item = handle ? ItemOf(handle) : nullptr;
    if (handle && !item)
        return FALSE;
    m_insertMark = item;
    m_insertMarkAfter = after != FALSE;
    if (m_tree)
        m_tree->viewport()->update();
    return TRUE;
}

HTREEITEM CTreeCtrl::GetInsertMark(BOOL* after) const {
    if (after)
        *after = m_insertMarkAfter ? TRUE : FALSE;
    return m_insertMark ? HandleOf(m_insertMark) : nullptr;
}

COLORREF CTreeCtrl::SetInsertMarkColor(COLORREF color) {
    const COLORREF old = m_insertMarkColor;
    m_insertMarkColor = color;
    if (m_tree)
        m_tree->viewport()->update();
    return old;
}

void CTreeCtrl::SetMenuTextLabels(BOOL menuTexts) {
    m_menuTexts = menuTexts != FALSE;
    ++m_programmatic;
    for (const auto& entry : m_items)
        UpdateItemLook(entry.first);
    --m_programmatic;
}

BOOL CTreeCtrl::EditLabel(HTREEITEM handle) {
    QTreeWidgetItem* item = ItemOf(handle);
    if (!item || !(GetStyle() & TVS_EDITLABELS))
        return FALSE;
    CString text = m_items[item].text;
    NMTVDISPINFO info;
    FillTvItem(item, info.item, TVIF_HANDLE | TVIF_PARAM | TVIF_TEXT);
    info.item.pszText = text.GetBuffer(text.GetLength() + 1);
    info.item.cchTextMax = text.GetLength() + 1;
    const HWND self = m_hWnd;
    const bool refused = NotifyParent(info.hdr, TVN_BEGINLABELEDIT) != 0;
    text.ReleaseBuffer();
    if (refused || !IsWindow(self) || !ItemOf(handle))
        return FALSE;
    m_editing = item;
    ++m_programmatic;
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    --m_programmatic;
    m_tree->editItem(item, 0);
    return TRUE;
}

BOOL CTreeCtrl::EndEditLabelNow(BOOL cancel) {
    if (!m_editing || !m_tree)
        return FALSE;
    // Only the editor the view still keeps for the item: the view may have ended the edit
    // itself (a change of the current item, a deleted row), which no delegate signal reports.
    QWidget* editor = m_items.count(m_editing) ? m_tree->itemWidget(m_editing, 0) : nullptr;
    auto* delegate = static_cast<CTreeCtrlDelegate*>(m_tree->itemDelegate());
    if (!editor) {
        if (m_items.count(m_editing))
            m_editing->setFlags(m_editing->flags() & ~Qt::ItemIsEditable);
        m_editing = nullptr;
        return FALSE;
    }
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        if (!cancel)
            emit delegate->commitData(line);
        emit delegate->closeEditor(line, cancel ? QAbstractItemDelegate::RevertModelCache
                                                : QAbstractItemDelegate::NoHint);
        return TRUE;
    }
    return FALSE;
}

LRESULT CTreeCtrl::NotifySimple(UINT code) {
    NMHDR header;
    return NotifyParent(header, code);
}

LRESULT CTreeCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    const HWND self = m_hWnd;
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN: {
        UINT flags = 0;
        HTREEITEM hit = HitTest(point, &flags);
        m_pressItem = (flags & (TVHT_ONITEM | TVHT_ONITEMRIGHT)) ? hit : nullptr;
        m_pressPoint = point;
        m_pressButton = message;
        m_dragStarted = false;
        if (message == WM_LBUTTONDOWN && (GetStyle() & TVS_CHECKBOXES) && hit &&
            (flags & TVHT_ONITEMSTATEICON)) {
            SetCheck(hit, !GetCheck(hit));
            return 0;
        }
        // A right press only marks the item for the parent; it does not move the selection.
        if (message == WM_RBUTTONDOWN)
            return 0;
        m_selectionAction = TVC_BYMOUSE;
        RunControlDefault(message, wParam);
        m_selectionAction = TVC_UNKNOWN;
        return 0;
    }
    case WM_MOUSEMOVE:
        if ((wParam & (MK_LBUTTON | MK_RBUTTON)) && m_pressItem && !m_dragStarted &&
            !(GetStyle() & TVS_DISABLEDRAGDROP) && ItemOf(m_pressItem) &&
            (std::abs(point.x - m_pressPoint.x) > GetSystemMetrics(SM_CXDRAG) ||
             std::abs(point.y - m_pressPoint.y) > GetSystemMetrics(SM_CYDRAG))) {
            m_dragStarted = true;
            NMTREEVIEW info;
            info.action = TVC_BYMOUSE;
            FillTvItem(ItemOf(m_pressItem), info.itemNew, TVIF_HANDLE | TVIF_STATE | TVIF_PARAM);
            info.ptDrag = m_pressPoint;
            NotifyParent(info.hdr, m_pressButton == WM_RBUTTONDOWN ? TVN_BEGINRDRAG : TVN_BEGINDRAG);
            return 0;
        }
        if (m_dragStarted)
            return 0;
        RunControlDefault(message, wParam);
        return 0;
    case WM_LBUTTONUP: {
        const bool dragged = m_dragStarted;
        m_dragStarted = false;
        m_pressItem = nullptr;
        RunControlDefault(message, wParam);
        if (IsWindow(self) && !dragged)
            NotifySimple(NM_CLICK);
        return 0;
    }
    case WM_LBUTTONDBLCLK:
        m_pressItem = nullptr;
        m_selectionAction = TVC_BYMOUSE;
        RunControlDefault(message, wParam);
        m_selectionAction = TVC_UNKNOWN;
        if (IsWindow(self))
            NotifySimple(NM_DBLCLK);
        return 0;
    case WM_RBUTTONUP: {
        const bool dragged = m_dragStarted;
        m_dragStarted = false;
        m_pressItem = nullptr;
        if (dragged)
            return 0;
        if (NotifySimple(NM_RCLICK) == 0 && IsWindow(self))
            return CWnd::DefWindowProc(message, wParam, lParam);
        return 0;
    }
    case WM_KEYDOWN: {
        NMTVKEYDOWN key;
        key.wVKey = static_cast<WORD>(wParam);
        NotifyParent(key.hdr, TVN_KEYDOWN);
        if (!IsWindow(self))
            return 0;
        if (wParam == VK_RETURN) {
            NotifySimple(NM_RETURN);
            return 0;
        }
        if (wParam == VK_SPACE && (GetStyle() & TVS_CHECKBOXES) && m_selected) {
            SetCheck(HandleOf(m_selected), !GetCheck(HandleOf(m_selected)));
            return 0;
        }
        m_selectionAction = TVC_BYKEYBOARD;
        const LRESULT result = CControlWnd::DefWindowProc(message, wParam, lParam);
        m_selectionAction = TVC_UNKNOWN;
        return result;
    }
    case WM_SETFOCUS:
        NotifySimple(NM_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        NotifySimple(NM_KILLFOCUS);
        return 0;
    case WM_DESTROY:
        DeleteAllItems();
        return CControlWnd::DefWindowProc(message, wParam, lParam);
    case TVM_EXPAND:
        return Expand(reinterpret_cast<HTREEITEM>(lParam), static_cast<UINT>(wParam));
    case TVM_GETCOUNT:
        return static_cast<LRESULT>(GetCount());
    case TVM_SELECTITEM:
        return Select(reinterpret_cast<HTREEITEM>(lParam), static_cast<UINT>(wParam));
    case TVM_SORTCHILDRENCB:
        return SortChildrenCB(reinterpret_cast<LPTVSORTCB>(lParam));
    case TVM_ENSUREVISIBLE:
        return EnsureVisible(reinterpret_cast<HTREEITEM>(lParam));
    default:
        return CControlWnd::DefWindowProc(message, wParam, lParam);
    }
}
