#include "platform/gui/TabCtrl.h"

#include <algorithm>
#include <cstring>

#include <QFontMetrics>
#include <QPainter>
#include <QStyleOption>
#include <QWidget>

#include "platform/gui/ControlWidget.h"
#include "platform/gui/Gdi.h"
#include "platform/gui/ImageList.h"
#include "platform/gui/VirtualKeys.h"

namespace {

CTabCtrl* TabOf(HWND handle) {
    return dynamic_cast<CTabCtrl*>(CWnd::FromHandle(handle));
}

constexpr int kArrowWidth = 16;
constexpr int kMargin = 2;

} // namespace

BOOL CTabCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateEx(0, "SysTabControl32", "", style | WS_CHILD, rect, parent, id);
}

QWidget* CTabCtrl::CreateWidget(QWidget* parentWidget, const CREATESTRUCT& create) {
    auto* widget = new TControlWidget<QWidget>(parentWidget);
    widget->setFocusPolicy((create.style & TCS_FOCUSNEVER) ? Qt::NoFocus : Qt::StrongFocus);
    return widget;
}

void CTabCtrl::BindControl() {
    const HWND handle = m_hWnd;
    if (IControlWidget* control = ControlWidgetOf(this)) {
        control->m_ownerPaint = [handle](QPaintEvent*) {
            if (CTabCtrl* self = TabOf(handle))
                self->Paint();
            return true;
        };
    }
}

int CTabCtrl::TabHeight() const {
    if (m_itemSize.cy > 0)
        return m_itemSize.cy;
    const QFontMetrics metrics(GetWidget() ? GetWidget()->font() : QFont());
    int height = metrics.height() + 2 * m_padding.cy + 2;
    if (m_images) {
        int cx = 0, cy = 0;
        m_images->GetIconSize(&cx, &cy);
        height = std::max(height, cy + 2 * m_padding.cy);
    }
    return height;
}

int CTabCtrl::TabWidth(int index) const {
    if ((GetStyle() & TCS_FIXEDWIDTH) && m_itemSize.cx > 0)
        return m_itemSize.cx;
    const SItem& item = m_items[static_cast<size_t>(index)];
    const QFontMetrics metrics(GetWidget() ? GetWidget()->font() : QFont());
    int width = metrics.horizontalAdvance(StripMnemonics(item.text)) + 2 * m_padding.cx;
    if (m_images && item.image >= 0) {
        int cx = 0, cy = 0;
        m_images->GetIconSize(&cx, &cy);
        width += cx + 3;
    }
    return std::max(width, m_minWidth > 0 ? m_minWidth : 0);
}

bool CTabCtrl::Overflows() const {
    if (GetStyle() & TCS_MULTILINE)
        return false;
    CRect client;
    GetClientRect(&client);
    int total = kMargin;
    for (int i = 0; i < GetItemCount(); ++i)
        total += TabWidth(i);
    return total > client.Width() - kMargin;
}

CRect CTabCtrl::ArrowRect(bool right) const {
    CRect client;
    GetClientRect(&client);
    const int left = client.right - 2 * kArrowWidth;
    return right ? CRect(left + kArrowWidth, kMargin, client.right, kMargin + TabHeight())
                 : CRect(left, kMargin, left + kArrowWidth, kMargin + TabHeight());
}

std::vector<CTabCtrl::SPlace> CTabCtrl::Layout() const {
    std::vector<SPlace> places(m_items.size());
    CRect client;
    GetClientRect(&client);
    const int height = TabHeight();
    if (GetStyle() & TCS_MULTILINE) {
        int x = kMargin, y = kMargin;
        for (int i = 0; i < GetItemCount(); ++i) {
            const int width = TabWidth(i);
            if (x > kMargin && x + width > client.right - kMargin) {
                x = kMargin;
                y += height;
            }
            places[static_cast<size_t>(i)] = SPlace{CRect(x, y, x + width, y + height), true};
            x += width;
        }
        return places;
    }
    const bool overflow = Overflows();
    const int limit = overflow ? client.right - 2 * kArrowWidth : client.right;
    int x = kMargin;
    for (int i = 0; i < GetItemCount(); ++i) {
        const int width = TabWidth(i);
        if (i < m_firstVisible) {
            places[static_cast<size_t>(i)] = SPlace{CRect(), false};
            continue;
        }
        places[static_cast<size_t>(i)] = SPlace{CRect(x, kMargin, x + width, kMargin + height), x < limit};
        x += width;
    }
    return places;
}

int CTabCtrl::RowHeightTotal() const {
    if (m_items.empty())
        return TabHeight();
    int bottom = 0;
    for (const SPlace& place : Layout())
        bottom = std::max(bottom, static_cast<int>(place.rect.bottom));
    return std::max(bottom - kMargin, TabHeight());
}

int CTabCtrl::GetRowCount() const {
    if (m_items.empty())
        return 0;
    return std::max(RowHeightTotal() / std::max(TabHeight(), 1), 1);
}

void CTabCtrl::Paint() {
    QWidget* widget = GetWidget();
    if (!widget)
        return;
    QPainter painter(widget);
    QStyle* style = widget->style();
    const DWORD windowStyle = GetStyle();
    const bool buttons = (windowStyle & (TCS_BUTTONS | TCS_FLATBUTTONS)) != 0;
    const QPoint inset(GetClientInset(), GetClientInset());
    CRect client;
    GetClientRect(&client);
    if (!buttons) {
        // The frame of the page area below the tabs.
        QStyleOptionTabWidgetFrame frame;
        frame.initFrom(widget);
        frame.rect =
            QRect(0, kMargin + RowHeightTotal(), client.Width(), client.Height() - kMargin - RowHeightTotal())
                .translated(inset);
        style->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, widget);
    }
    const std::vector<SPlace> places = Layout();
    for (int i = 0; i < GetItemCount(); ++i) {
        const SPlace& place = places[static_cast<size_t>(i)];
        if (!place.visible)
            continue;
        const QRect rect =
            QRect(place.rect.left, place.rect.top, place.rect.Width(), place.rect.Height()).translated(inset);
        const SItem& item = m_items[static_cast<size_t>(i)];
        const bool selected = i == m_selected || (item.state & TCIS_HIGHLIGHTED);
        QIcon icon;
        QSize iconSize;
        if (m_images && item.image >= 0) {
            const QImage picture = m_images->GetImage(item.image);
            if (!picture.isNull()) {
                icon = QIcon(QPixmap::fromImage(picture));
                iconSize = picture.size();
            }
        }
        if (windowStyle & TCS_OWNERDRAWFIXED) {
            PaintOwnerDrawnTab(painter, i, rect, selected);
            if ((m_extendedStyle & TCS_EX_FLATSEPARATORS) && (windowStyle & TCS_FLATBUTTONS)) {
                painter.setPen(widget->palette().color(QPalette::Mid));
                painter.drawLine(rect.right(), rect.top() + 3, rect.right(), rect.bottom() - 3);
            }
            continue;
        }
        if (buttons) {
            QStyleOptionToolButton button;
            button.initFrom(widget);
            button.rect = rect;
            button.text = ToQtMnemonicText(item.text, true);
            button.icon = icon;
            button.iconSize = iconSize;
            button.toolButtonStyle = icon.isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonTextBesideIcon;
            // Only the button with its label: by default the option asks for every part, the
            // menu arrow too, and the arrow's part leaves no room for the text.
            button.subControls = QStyle::SC_ToolButton;
            button.activeSubControls = QStyle::SC_None;
            button.features = QStyleOptionToolButton::None;
            button.font = widget->font();
            button.state |= selected ? (QStyle::State_Sunken | QStyle::State_On) : QStyle::State_Raised;
            if (!(windowStyle & TCS_FLATBUTTONS) || selected)
                button.state |= QStyle::State_AutoRaise | QStyle::State_MouseOver;
            style->drawComplexControl(QStyle::CC_ToolButton, &button, &painter, widget);
            if ((m_extendedStyle & TCS_EX_FLATSEPARATORS) && (windowStyle & TCS_FLATBUTTONS)) {
                painter.setPen(widget->palette().color(QPalette::Mid));
                painter.drawLine(rect.right(), rect.top() + 3, rect.right(), rect.bottom() - 3);
            }
            continue;
        }
        QStyleOptionTab tab;
        tab.initFrom(widget);
        tab.rect = rect;
        tab.text = ToQtMnemonicText(item.text, true);
        tab.icon = icon;
        tab.iconSize = iconSize;
        tab.shape = QTabBar::RoundedNorth;
        tab.position = GetItemCount() == 1       ? QStyleOptionTab::OnlyOneTab
                       : i == 0                  ? QStyleOptionTab::Beginning
                       : i == GetItemCount() - 1 ? QStyleOptionTab::End
                                                 : QStyleOptionTab::Middle;
        if (selected)
            tab.state |= QStyle::State_Selected;
        if (i == m_focused && widget->hasFocus())
            tab.state |= QStyle::State_HasFocus;
        style->drawControl(QStyle::CE_TabBarTab, &tab, &painter, widget);
    }
    if (Overflows()) {
        for (bool right : {false, true}) {
            const CRect arrow = ArrowRect(right);
            QStyleOptionToolButton button;
            button.initFrom(widget);
            button.rect = QRect(arrow.left, arrow.top, arrow.Width(), arrow.Height()).translated(inset);
            button.arrowType = right ? Qt::RightArrow : Qt::LeftArrow;
            button.features = QStyleOptionToolButton::Arrow;
            button.subControls = QStyle::SC_ToolButton;
            button.toolButtonStyle = Qt::ToolButtonIconOnly;
            button.state |= QStyle::State_Raised;
            style->drawComplexControl(QStyle::CC_ToolButton, &button, &painter, widget);
        }
    }
}

void CTabCtrl::PaintOwnerDrawnTab(QPainter& painter, int index, const QRect& rect, bool selected) {
    const SItem& item = m_items[static_cast<size_t>(index)];
    // The parent draws the inside; a selected or pressed button is framed as sunk, the others
    // (flat buttons) only when they are not flat.
    const bool sunk = selected || (item.state & TCIS_BUTTONPRESSED);
    const bool framed = sunk || !(GetStyle() & TCS_FLATBUTTONS);
    const QRect inside = framed ? rect.adjusted(1, 1, -1, -1) : rect;
    DRAWITEMSTRUCT drawItem;
    drawItem.CtlType = ODT_TAB;
    drawItem.CtlID = static_cast<UINT>(GetDlgCtrlID());
    drawItem.itemID = static_cast<UINT>(index);
    drawItem.itemAction = ODA_DRAWENTIRE;
    drawItem.itemState = (selected ? ODS_SELECTED : 0) | (IsWindowEnabled() ? 0 : ODS_DISABLED);
    drawItem.rcItem = RECT{inside.left(), inside.top(), inside.right() + 1, inside.bottom() + 1};
    drawItem.itemData = static_cast<DWORD_PTR>(item.data);
    PaintOwnerDrawnItem(this, painter, drawItem, GetSysColor(COLOR_BTNFACE));
    if (!framed)
        return;
    const auto color = [](int index) {
        const COLORREF value = GetSysColor(index);
        return QColor(GetRValue(value), GetGValue(value), GetBValue(value));
    };
    const QColor topLeft = color(sunk ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT);
    const QColor bottomRight = color(sunk ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW);
    painter.setPen(topLeft);
    painter.drawLine(rect.left(), rect.top(), rect.right(), rect.top());
    painter.drawLine(rect.left(), rect.top(), rect.left(), rect.bottom());
    painter.setPen(bottomRight);
    painter.drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
    painter.drawLine(rect.right(), rect.top(), rect.right(), rect.bottom());
}

LONG CTabCtrl::InsertItem(int index, LPCTSTR text) {
    return InsertItem(TCIF_TEXT, index, text, -1, 0);
}

LONG CTabCtrl::InsertItem(int index, LPCTSTR text, int image) {
    return InsertItem(TCIF_TEXT | TCIF_IMAGE, index, text, image, 0);
}

LONG CTabCtrl::InsertItem(UINT mask, int index, LPCTSTR text, int image, LPARAM data) {
    TCITEM item;
    item.mask = mask;
    item.pszText = const_cast<LPSTR>(text ? text : "");
    item.iImage = image;
    item.lParam = data;
    return InsertItem(index, &item);
}

LONG CTabCtrl::InsertItem(int index, const TCITEM* info) {
    if (!info || index < 0)
        return -1;
    SItem item;
    if ((info->mask & TCIF_TEXT) && info->pszText)
        item.text = info->pszText;
    if (info->mask & TCIF_IMAGE)
        item.image = info->iImage;
    if (info->mask & TCIF_PARAM)
        item.data = info->lParam;
    index = std::min(index, GetItemCount());
    m_items.insert(m_items.begin() + index, item);
    if (m_selected >= index)
        ++m_selected;
    if (m_focused >= index)
        ++m_focused;
    if (GetWidget())
        GetWidget()->update();
    return index;
}

BOOL CTabCtrl::DeleteItem(int index) {
    if (index < 0 || index >= GetItemCount())
        return FALSE;
    m_items.erase(m_items.begin() + index);
    if (m_selected == index)
        m_selected = -1;
    else if (m_selected > index)
        --m_selected;
    if (m_focused == index)
        m_focused = -1;
    else if (m_focused > index)
        --m_focused;
    m_firstVisible = std::clamp(m_firstVisible, 0, std::max(GetItemCount() - 1, 0));
    if (GetWidget())
        GetWidget()->update();
    return TRUE;
}

BOOL CTabCtrl::DeleteAllItems() {
    m_items.clear();
    m_selected = m_focused = -1;
    m_firstVisible = 0;
    if (GetWidget())
        GetWidget()->update();
    return TRUE;
}

BOOL CTabCtrl::GetItem(int index, TCITEM* info) const {
    if (!info || index < 0 || index >= GetItemCount())
        return FALSE;
    const SItem& item = m_items[static_cast<size_t>(index)];
    if ((info->mask & TCIF_TEXT) && info->pszText && info->cchTextMax > 0) {
        const int count = std::min(item.text.GetLength(), info->cchTextMax - 1);
        std::memcpy(info->pszText, item.text.GetString(), static_cast<size_t>(count));
        info->pszText[count] = 0;
    }
    if (info->mask & TCIF_IMAGE)
        info->iImage = item.image;
    if (info->mask & TCIF_PARAM)
        info->lParam = item.data;
    if (info->mask & TCIF_STATE)
        info->dwState = item.state & info->dwStateMask;
    return TRUE;
}

BOOL CTabCtrl::SetItem(int index, const TCITEM* info) {
    if (!info || index < 0 || index >= GetItemCount())
        return FALSE;
    SItem& item = m_items[static_cast<size_t>(index)];
    if (info->mask & TCIF_TEXT)
        item.text = info->pszText ? info->pszText : "";
    if (info->mask & TCIF_IMAGE)
        item.image = info->iImage;
    if (info->mask & TCIF_PARAM)
        item.data = info->lParam;
    if (info->mask & TCIF_STATE)
        item.state = (item.state & ~info->dwStateMask) | (info->dwState & info->dwStateMask);
    if (GetWidget())
        GetWidget()->update();
    return TRUE;
}

int CTabCtrl::SetCurSel(int index) {
    const int old = m_selected;
    m_selected = index >= 0 && index < GetItemCount() ? index : -1;
    if (m_selected >= 0)
        m_focused = m_selected;
    if (GetWidget())
        GetWidget()->update();
    return old;
}

void CTabCtrl::SetCurFocus(int index) {
    if (index >= 0 && index < GetItemCount()) {
        m_focused = index;
        if (GetWidget())
            GetWidget()->update();
    }
}

BOOL CTabCtrl::GetItemRect(int index, LPRECT rect) const {
    if (!rect || index < 0 || index >= GetItemCount())
        return FALSE;
    const SPlace place = Layout()[static_cast<size_t>(index)];
    *rect = place.rect;
    return place.visible;
}

int CTabCtrl::HitTest(TCHITTESTINFO* info) const {
    if (!info)
        return -1;
    info->flags = TCHT_NOWHERE;
    const CPoint point(info->pt);
    if (Overflows() && (ArrowRect(false).PtInRect(point) || ArrowRect(true).PtInRect(point)))
        return -1;
    const std::vector<SPlace> places = Layout();
    for (int i = 0; i < GetItemCount(); ++i) {
        const SPlace& place = places[static_cast<size_t>(i)];
        if (!place.visible || !place.rect.PtInRect(point))
            continue;
        info->flags = TCHT_ONITEMLABEL;
        const SItem& item = m_items[static_cast<size_t>(i)];
        if (m_images && item.image >= 0) {
            int cx = 0, cy = 0;
            m_images->GetIconSize(&cx, &cy);
            if (point.x < place.rect.left + m_padding.cx + cx)
                info->flags = TCHT_ONITEMICON;
        }
        return i;
    }
    return -1;
}

CImageList* CTabCtrl::SetImageList(CImageList* images) {
    CImageList* old = m_images;
    m_images = images;
    if (GetWidget())
        GetWidget()->update();
    return old;
}

int CTabCtrl::SetMinTabWidth(int width) {
    const int old = m_minWidth;
    m_minWidth = width;
    if (GetWidget())
        GetWidget()->update();
    return old;
}

CSize CTabCtrl::SetItemSize(CSize size) {
    const CSize old(GetItemCount() > 0 ? TabWidth(0) : 0, TabHeight());
    m_itemSize = size;
    if (GetWidget())
        GetWidget()->update();
    return old;
}

void CTabCtrl::SetPadding(CSize padding) {
    m_padding = padding;
    if (GetWidget())
        GetWidget()->update();
}

void CTabCtrl::AdjustRect(BOOL larger, LPRECT rect) const {
    if (!rect)
        return;
    const int tabs = (GetStyle() & (TCS_BUTTONS | TCS_FLATBUTTONS)) ? RowHeightTotal() + kMargin
                                                                    : RowHeightTotal() + kMargin + 2;
    if (larger) {
        rect->left -= kMargin;
        rect->right += kMargin;
        rect->bottom += kMargin;
        rect->top -= tabs;
    } else {
        rect->left += kMargin;
        rect->right -= kMargin;
        rect->bottom -= kMargin;
        rect->top += tabs;
    }
}

DWORD CTabCtrl::SetExtendedStyle(DWORD newStyle, DWORD mask) {
    const DWORD old = m_extendedStyle;
    if (mask == 0)
        mask = 0xFFFFFFFF;
    m_extendedStyle = (m_extendedStyle & ~mask) | (newStyle & mask);
    if (GetWidget())
        GetWidget()->update();
    return old;
}

LRESULT CTabCtrl::NotifySimple(UINT code) {
    NMHDR header;
    return NotifyParent(header, code);
}

void CTabCtrl::PressTab(int index) {
    if (index < 0 || index == m_selected)
        return;
    const HWND self = m_hWnd;
    if (NotifySimple(TCN_SELCHANGING) != 0 || !IsWindow(self))
        return;
    SetCurSel(index);
    NotifySimple(TCN_SELCHANGE);
}

LRESULT CTabCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const CPoint point(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    const HWND self = m_hWnd;
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        if (Overflows()) {
            if (ArrowRect(false).PtInRect(point)) {
                m_firstVisible = std::max(m_firstVisible - 1, 0);
                GetWidget()->update();
                return 0;
            }
            if (ArrowRect(true).PtInRect(point)) {
                m_firstVisible = std::min(m_firstVisible + 1, std::max(GetItemCount() - 1, 0));
                GetWidget()->update();
                return 0;
            }
        }
        if (!(GetStyle() & TCS_FOCUSNEVER) && GetWidget())
            GetWidget()->setFocus(Qt::MouseFocusReason);
        TCHITTESTINFO hit;
        hit.pt = point;
        PressTab(HitTest(&hit));
        return 0;
    }
    case WM_LBUTTONUP:
        NotifySimple(NM_CLICK);
        return 0;
    case WM_RBUTTONUP:
        if (NotifySimple(NM_RCLICK) == 0 && IsWindow(self))
            return CWnd::DefWindowProc(message, wParam, lParam);
        return 0;
    case WM_KEYDOWN: {
        struct {
            NMHDR hdr;
            WORD wVKey;
            UINT flags;
        } key{NMHDR{}, static_cast<WORD>(wParam), 0};
        NotifyParent(key.hdr, TCN_KEYDOWN);
        if (!IsWindow(self))
            return 0;
        if (wParam == VK_LEFT || wParam == VK_RIGHT) {
            const int from = m_selected >= 0 ? m_selected : 0;
            const int to =
                std::clamp(from + (wParam == VK_LEFT ? -1 : 1), 0, std::max(GetItemCount() - 1, 0));
            if (GetItemCount() > 0)
                PressTab(to);
            return 0;
        }
        return CControlWnd::DefWindowProc(message, wParam, lParam);
    }
    default:
        return CControlWnd::DefWindowProc(message, wParam, lParam);
    }
}
