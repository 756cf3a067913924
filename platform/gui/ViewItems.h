#pragma once

// What list views and tree views share on the toolkit's side. Only the layer's own sources
// include this header. Both show their items in a tree widget, whose item options the hit tests
// measure, through an item delegate that reaches its window by handle (the window may be gone
// while the toolkit still paints), paints items in the colours custom draw answers and hands an
// edited label to the parent.

#include <QStyledItemDelegate>
#include <QTreeWidget>

#include "platform/gui/ControlWidget.h"

inline QColor ToQColor(COLORREF color) {
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

// The tree widget of a list or tree view.
class CViewTreeWidget : public TControlScrollWidget<QTreeWidget> {
public:
    // checkIndicators: the items' options show their check boxes (list views).
    CViewTreeWidget(QWidget* parent, bool checkIndicators)
        : TControlScrollWidget<QTreeWidget>(parent), m_checkIndicators(checkIndicators) {}

    // The option the item delegate paints the item at index with, as the hit tests measure it.
    QStyleOptionViewItem ItemOption(const QModelIndex& index);
    QPoint ViewportOffset() const { return viewport()->mapTo(this, QPoint(0, 0)); }

private:
    bool m_checkIndicators;
};

class CViewItemDelegate : public QStyledItemDelegate {
public:
    CViewItemDelegate(HWND window, QObject* parent) : QStyledItemDelegate(parent), m_window(window) {}

    QStyleOptionViewItem InitOption(const QStyleOptionViewItem& option, const QModelIndex& index) const {
        QStyleOptionViewItem copy(option);
        initStyleOption(&copy, index);
        return copy;
    }

protected:
    // The item stage of custom draw for the item painted with option: its rectangle and state.
    static void FillItemCustomDraw(NMCUSTOMDRAW& draw, const QStyleOptionViewItem& option);
    // Paints the item in the text and background colours custom draw answered (CLR_DEFAULT:
    // the view's own).
    void PaintInColors(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                       COLORREF text, COLORREF background) const;
    // Hands the edited label text to the parent in info's item (the caller filled the rest) with
    // the end-label-edit code; true when the parent accepted it. text is what the parent left in
    // the buffer. The control may be gone afterwards.
    template <class DispInfo>
    static bool OfferEditedLabel(CControlWnd* control, DispInfo& info, UINT code, CString& text) {
        info.item.pszText = text.GetBuffer(text.GetLength() + 1);
        info.item.cchTextMax = text.GetLength() + 1;
        const LRESULT accepted = control->NotifyParent(info.hdr, code);
        text.ReleaseBuffer();
        return accepted != 0;
    }

    HWND m_window;
};
