#include "platform/gui/ViewItems.h"

QStyleOptionViewItem CViewTreeWidget::ItemOption(const QModelIndex& index) {
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    option.index = index;
    option.features |= QStyleOptionViewItem::HasDisplay;
    if (!index.data(Qt::DecorationRole).isNull())
        option.features |= QStyleOptionViewItem::HasDecoration;
    if (m_checkIndicators &&
        (index.flags() & Qt::ItemIsUserCheckable || !index.data(Qt::CheckStateRole).isNull()))
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
    return static_cast<CViewItemDelegate*>(itemDelegate())->InitOption(option, index);
}

void CViewItemDelegate::FillItemCustomDraw(NMCUSTOMDRAW& draw, const QStyleOptionViewItem& option) {
    draw.dwDrawStage = CDDS_ITEMPREPAINT;
    draw.rc = RECT{option.rect.left(), option.rect.top(), option.rect.right() + 1, option.rect.bottom() + 1};
    UINT state = 0;
    if (option.state & QStyle::State_Selected)
        state |= CDIS_SELECTED;
    if (option.state & QStyle::State_HasFocus)
        state |= CDIS_FOCUS;
    if (option.state & QStyle::State_MouseOver)
        state |= CDIS_HOT;
    draw.uItemState = state;
}

void CViewItemDelegate::PaintInColors(QPainter* painter, const QStyleOptionViewItem& option,
                                      const QModelIndex& index, COLORREF text, COLORREF background) const {
    QStyleOptionViewItem changed(option);
    if (text != CLR_DEFAULT)
        changed.palette.setColor(QPalette::Text, ToQColor(text));
    if (background != CLR_DEFAULT)
        changed.backgroundBrush = QBrush(ToQColor(background));
    QStyledItemDelegate::paint(painter, changed, index);
}
