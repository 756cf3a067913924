#include "ui/controls/FlatButton.h"

#include "platform/gui/Cursor.h"
#include "ui/controls/ButtonDrawing.h"
#include "ui/controls/WindowHelpers.h"

namespace {

// Parts and states of the visual style's toolbar class.
constexpr int TP_BUTTON = 1;
constexpr int TS_NORMAL = 1;
constexpr int TS_HOT = 2;
constexpr int TS_PRESSED = 3;
constexpr int TS_DISABLED = 4;
constexpr int TS_CHECKED = 5;
constexpr int TS_HOTCHECKED = 6;

} // namespace

CFlatButton::~CFlatButton() {
    m_toolTip.reset();
    if (m_theme)
        GetThemeManager()->CloseThemeData(m_theme);
}

BOOL CFlatButton::TakeImage(CImageList* images, int image) {
    m_images = images;
    m_image = image;
    m_flatStyle = static_cast<BYTE>((m_flatStyle & ~(kStyleImage | kStyleText)) | kStyleImage);
    if (!images || images->GetImageCount() == 0 || !images->GetIconSize(&m_imageWidth, &m_imageHeight))
        return FALSE;
    return TRUE;
}

BOOL CFlatButton::SubclassWithImage(UINT ctlId, CDialog* parent, CImageList* images, int image) {
    if (!SubclassDlgItem(ctlId, parent))
        return FALSE;
    return TakeImage(images, image);
}

BOOL CFlatButton::CreateWithImage(CRect rect, CWnd* parent, UINT id, CImageList* images, int image) {
    if (!Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, rect, parent, id))
        return FALSE;
    return TakeImage(images, image);
}

BOOL CFlatButton::CreateWithText(CString text, CRect rect, CWnd* parent, UINT id, BYTE hAlign, BYTE vAlign) {
    if (!Create(text, WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, rect, parent, id))
        return FALSE;
    m_flatStyle = static_cast<BYTE>((m_flatStyle & ~(kStyleImage | kStyleText)) | kStyleText);
    m_hAlign = hAlign;
    m_vAlign = vAlign;
    return TRUE;
}

void CFlatButton::SetChecked(BOOL checked) {
    const BYTE value = checked ? 1 : 0;
    if (value == m_checked)
        return;
    m_checked = value;
    if (m_checked)
        m_hot = 0;
    if (GetSafeHwnd())
        Invalidate();
}

void CFlatButton::SetToolTip(LPCTSTR text) {
    m_toolTip.reset();
    if (!GetSafeHwnd())
        return;
    m_toolTip = std::make_unique<CToolTipCtrl>();
    if (!m_toolTip->Create(this)) {
        m_toolTip.reset();
        return;
    }
    m_toolTip->Activate(TRUE);
    m_toolTip->SetMaxTipWidth(500);
    m_toolTip->AddTool(this, text ? text : "");
}

void CFlatButton::PreSubclassWindow() {
    CButton::PreSubclassWindow();
    if (m_theme)
        GetThemeManager()->CloseThemeData(m_theme);
    m_theme = GetThemeManager()->OpenThemeData(GetSafeHwnd(), u"TOOLBAR");
    ModifyStyle(WS_TABSTOP | BS_TYPEMASK, BS_OWNERDRAW, SWP_FRAMECHANGED);
    // A themed toolbar button sits one pixel higher than the dialog's other controls.
    if (m_theme && dynamic_cast<CDialog*>(GetParent())) {
        CRect rect;
        GetWindowRect(&rect);
        GetParent()->ScreenToClient(&rect);
        SetWindowPos(nullptr, rect.left, rect.top + 1, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

BOOL CFlatButton::PreTranslateMessage(MSG* message) {
    // A double click is a second press, so that quick repeated clicks all count.
    if (message->message == WM_LBUTTONDBLCLK)
        message->message = WM_LBUTTONDOWN;
    if (m_toolTip)
        m_toolTip->RelayEvent(message);
    return CButton::PreTranslateMessage(message);
}

void CFlatButton::DrawItem(LPDRAWITEMSTRUCT drawItem) {
    CDC* dc = CDC::FromHandle(drawItem->hDC);
    if (!dc)
        return;
    const CRect rect(drawItem->rcItem);
    const bool pressed = (drawItem->itemState & ODS_SELECTED) != 0;
    const bool disabled = (drawItem->itemState & ODS_DISABLED) != 0;
    if (m_theme)
        DrawThemed(dc, rect, pressed, disabled);
    else
        DrawClassic(dc, rect, pressed, disabled);
}

void CFlatButton::DrawThemed(CDC* dc, const CRect& rect, bool pressed, bool disabled) {
    CThemeManager* themes = GetThemeManager();
    int state = TS_NORMAL;
    if (disabled)
        state = TS_DISABLED;
    else if (pressed)
        state = TS_PRESSED;
    else if (m_hot)
        state = m_checked ? TS_HOTCHECKED : TS_HOT;
    else if (m_checked)
        state = TS_CHECKED;
    CRect content(rect);
    themes->GetThemeBackgroundContentRect(m_theme, *dc, TP_BUTTON, state, &rect, &content);
    if (themes->IsThemeBackgroundPartiallyTransparent(m_theme, TP_BUTTON, state)) {
        if (dynamic_cast<CDialog*>(GetParent()))
            themes->DrawThemeParentBackground(GetSafeHwnd(), *dc, &rect);
        else
            dc->FillSolidRect(&rect, GetSysColor(COLOR_BTNFACE));
    }
    themes->DrawThemeBackground(m_theme, *dc, TP_BUTTON, state, &rect, nullptr);
    const bool sunk = pressed || m_checked;
    if ((m_flatStyle & kStyleImage) && m_images) {
        const int x = (content.left + content.right) / 2 - m_imageWidth / 2 + (sunk ? 1 : 0);
        const int y = (content.top + content.bottom) / 2 - m_imageHeight / 2;
        if (!disabled)
            m_images->Draw(dc, m_image, CPoint(x, y), ILD_TRANSPARENT);
        else
            DrawDisabledImage(dc, m_images, m_image, CPoint(x, y));
    }
    if (m_flatStyle & kStyleText)
        DrawCaption(dc, rect, sunk ? 1 : 0, 0, disabled);
}

void CFlatButton::DrawClassic(CDC* dc, const CRect& rect, bool pressed, bool disabled) {
    const bool sunk = pressed || m_checked;
    COLORREF face = GetSysColor(COLOR_BTNFACE);
    if (m_checked)
        face = AverageColor(face, GetSysColor(COLOR_BTNHIGHLIGHT));
    dc->FillSolidRect(&rect, face);
    const int shift = sunk ? 1 : 0;
    if ((m_flatStyle & kStyleImage) && m_images) {
        const int x = (rect.left + rect.right) / 2 - m_imageWidth / 2 + shift;
        const int y = (rect.top + rect.bottom) / 2 - m_imageHeight / 2 + shift;
        if (!disabled)
            m_images->Draw(dc, m_image, CPoint(x, y), ILD_NORMAL);
        else
            DrawDisabledImage(dc, m_images, m_image, CPoint(x, y));
    }
    if (m_flatStyle & kStyleText)
        DrawCaption(dc, rect, shift, shift, disabled);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    if (sunk)
        dc->Draw3dRect(&rect, shadow, highlight);
    else if (m_hot || (m_flatStyle & kStyleAlwaysRaised))
        dc->Draw3dRect(&rect, highlight, shadow);
}

void CFlatButton::DrawCaption(CDC* dc, const CRect& rect, int shiftX, int shiftY, bool disabled) {
    CString text;
    GetWindowText(text);
    if (text.IsEmpty())
        return;
    const CSize extent = dc->GetTextExtent(text);
    int y = 1;
    if (m_vAlign == kAlignCenter)
        y = (rect.top + rect.bottom) / 2 - extent.cy / 2;
    else if (m_vAlign == kAlignFar)
        y = rect.bottom - extent.cy - 1;
    int x = 2;
    if (m_hAlign == kAlignCenter)
        x = (rect.left + rect.right) / 2 - extent.cx / 2;
    else if (m_hAlign == kAlignFar)
        x = rect.right - extent.cx - 3;
    x += shiftX;
    y += shiftY;
    if (disabled) {
        DrawDisabledText(dc, text, CPoint(x, y), false);
        return;
    }
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldColor = dc->SetTextColor(GetSysColor(COLOR_BTNTEXT));
    dc->TextOut(x, y, text);
    dc->SetTextColor(oldColor);
    dc->SetBkMode(oldMode);
}

void CFlatButton::OnMouseMove(UINT flags, CPoint point) {
    CRect client;
    GetClientRect(&client);
    const bool inside = client.PtInRect(point) != FALSE;
    if (GetCapture() == this || !inside) {
        if (!inside && m_hot) {
            m_hot = 0;
            Invalidate();
        }
    } else if (!m_hot && !m_checked && (m_theme || !(m_flatStyle & kStyleAlwaysRaised))) {
        if (!m_leaveTracking)
            m_leaveTracking = TrackMouseLeave(this) ? 1 : 0;
        m_hot = 1;
        Invalidate();
    }
    CButton::OnMouseMove(flags, point);
}

void CFlatButton::OnMouseLeave() {
    if (m_hot) {
        m_hot = 0;
        Invalidate();
    }
    m_leaveTracking = 0;
    CButton::OnMouseLeave();
}

BOOL CFlatButton::OnSetCursor(CWnd* window, UINT hitTest, UINT message) {
    if (hitTest == HTCLIENT && (m_flatStyle & kStyleArrowCursor)) {
        ::SetCursor(LoadCursor(nullptr, IDC_ARROW));
        return TRUE;
    }
    return CButton::OnSetCursor(window, hitTest, message);
}
