#include "ui/controls/IconButton.h"

#include "platform/core/Charset.h"
#include "ui/controls/ButtonDrawing.h"
#include "ui/controls/WindowHelpers.h"

namespace {

// Parts and states of the visual style's button class.
constexpr int BP_PUSHBUTTON = 1;
constexpr int PBS_NORMAL = 1;
constexpr int PBS_HOT = 2;
constexpr int PBS_PRESSED = 3;
constexpr int PBS_DISABLED = 4;

// The gap between the icon and the caption.
constexpr int kIconGap = 3;

} // namespace

CIconButton::~CIconButton() {
    if (m_theme)
        GetThemeManager()->CloseThemeData(m_theme);
}

BOOL CIconButton::SubclassWithImage(CDialog* parent, UINT ctlId, CImageList* images, int image) {
    if (!SubclassDlgItem(ctlId, parent))
        return FALSE;
    SetImage(images, image);
    return TRUE;
}

void CIconButton::SetImage(CImageList* images, int image) {
    m_images = images;
    m_image = image;
    m_imageWidth = 0;
    m_imageHeight = 0;
    if (images && !images->GetIconSize(&m_imageWidth, &m_imageHeight)) {
        m_imageWidth = 0;
        m_imageHeight = 0;
    }
    if (GetSafeHwnd())
        Invalidate();
}

void CIconButton::PreSubclassWindow() {
    CButton::PreSubclassWindow();
    if (m_theme)
        GetThemeManager()->CloseThemeData(m_theme);
    m_theme = GetThemeManager()->OpenThemeData(GetSafeHwnd(), u"BUTTON");
    GetWindowText(m_caption);
    if (m_theme)
        m_wideCaption = Cp932ToUtf16(m_caption);
    if (!(GetStyle() & 0x0B))
        ModifyStyle(0, BS_OWNERDRAW);
}

void CIconButton::DrawItem(LPDRAWITEMSTRUCT drawItem) {
    CDC* dc = CDC::FromHandle(drawItem->hDC);
    if (!dc)
        return;
    const CRect rect(drawItem->rcItem);
    if (m_theme)
        DrawThemed(dc, rect, drawItem->itemState);
    else
        DrawClassic(dc, rect, drawItem->itemState);
}

void CIconButton::DrawThemed(CDC* dc, const CRect& rect, UINT itemState) {
    CThemeManager* themes = GetThemeManager();
    const bool disabled = (itemState & ODS_DISABLED) != 0;
    int state = PBS_NORMAL;
    if (disabled)
        state = PBS_DISABLED;
    else if (itemState & ODS_SELECTED)
        state = PBS_PRESSED;
    else if (m_hot)
        state = PBS_HOT;
    CRect content(rect);
    themes->GetThemeBackgroundContentRect(m_theme, *dc, BP_PUSHBUTTON, state, &rect, &content);
    const int length = static_cast<int>(m_wideCaption.size());
    int captionWidth = 0;
    if (length > 0) {
        CRect extent;
        if (SUCCEEDED(themes->GetThemeTextExtent(m_theme, *dc, BP_PUSHBUTTON, state, m_wideCaption.c_str(),
                                                 length, DT_SINGLELINE, &content, &extent)))
            captionWidth = extent.Width();
    }
    const bool icon = m_images != nullptr;
    int total = captionWidth;
    if (icon)
        total = length > 0 ? m_imageWidth + kIconGap + captionWidth : m_imageWidth;
    if (themes->IsThemeBackgroundPartiallyTransparent(m_theme, BP_PUSHBUTTON, state))
        themes->DrawThemeParentBackground(GetSafeHwnd(), *dc, &rect);
    themes->DrawThemeBackground(m_theme, *dc, BP_PUSHBUTTON, state, &rect, nullptr);
    int x = (content.right - total - content.left) / 2;
    if (icon) {
        if (!disabled) {
            const CRect place(x, content.top, x + m_imageWidth, content.bottom);
            themes->DrawThemeIcon(m_theme, *dc, BP_PUSHBUTTON, state, &place, *m_images, m_image);
        } else {
            const int y = (content.top + content.bottom - m_imageHeight) / 2 + 1;
            DrawDisabledImage(dc, m_images, m_image, CPoint(x, y), m_imageWidth, m_imageHeight);
        }
        x += m_imageWidth + kIconGap;
    }
    if (length > 0) {
        const CRect place(x, content.top, x + captionWidth, content.bottom);
        themes->DrawThemeText(m_theme, *dc, BP_PUSHBUTTON, state, m_wideCaption.c_str(), length,
                              DT_SINGLELINE | DT_VCENTER, 0, &place);
    }
    if (itemState & ODS_FOCUS)
        dc->DrawFocusRect(&content);
}

void CIconButton::DrawClassic(CDC* dc, const CRect& rect, UINT itemState) {
    const bool disabled = (itemState & ODS_DISABLED) != 0;
    const bool pressed = !disabled && (itemState & ODS_SELECTED) != 0;
    const bool focus = (itemState & ODS_FOCUS) != 0;
    CRect frame(rect);
    // The frame from outside in.
    if (pressed) {
        dc->Draw3dRect(&frame, GetSysColor(COLOR_BTNTEXT), GetSysColor(COLOR_BTNTEXT));
        frame.DeflateRect(1, 1);
        dc->Draw3dRect(&frame, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNSHADOW));
        frame.DeflateRect(1, 1);
    } else {
        if (focus && !disabled) {
            dc->Draw3dRect(&frame, GetSysColor(COLOR_BTNTEXT), GetSysColor(COLOR_BTNTEXT));
            frame.DeflateRect(1, 1);
        }
        dc->Draw3dRect(&frame, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_3DDKSHADOW));
        frame.DeflateRect(1, 1);
        dc->Draw3dRect(&frame, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_BTNSHADOW));
        frame.DeflateRect(1, 1);
    }
    dc->FillSolidRect(&frame, GetSysColor(COLOR_BTNFACE));

    const int shift = pressed ? 1 : 0;
    const bool icon = m_images != nullptr;
    const bool caption = !m_caption.IsEmpty();
    CSize textSize(0, 0);
    if (caption) {
        CRect measured(0, 0, 0, 0);
        dc->DrawText(m_caption, &measured, DT_SINGLELINE | DT_CALCRECT);
        textSize = CSize(measured.Width(), measured.Height());
    }
    int total = textSize.cx;
    if (icon)
        total = caption ? m_imageWidth + kIconGap + textSize.cx : m_imageWidth;
    int x = (rect.Width() - total) / 2 + shift;
    if (icon) {
        const int y = (rect.top + rect.bottom - m_imageHeight) / 2 + shift;
        if (!disabled)
            m_images->Draw(dc, m_image, CPoint(x, y), ILD_TRANSPARENT);
        else
            DrawDisabledImage(dc, m_images, m_image, CPoint(x, y), m_imageWidth, m_imageHeight);
        x += m_imageWidth + kIconGap;
    }
    if (caption) {
        const int y = (rect.top + rect.bottom - textSize.cy) / 2 + shift;
        if (disabled) {
            DrawDisabledText(dc, m_caption, CPoint(x, y), true);
        } else {
            const int oldMode = dc->SetBkMode(TRANSPARENT);
            const COLORREF oldColor = dc->SetTextColor(GetSysColor(COLOR_BTNTEXT));
            CRect place(x, y, x, y);
            dc->DrawText(m_caption, &place, DT_SINGLELINE | DT_NOCLIP);
            dc->SetTextColor(oldColor);
            dc->SetBkMode(oldMode);
        }
    }
    if (focus) {
        CRect focusRect(rect);
        focusRect.DeflateRect(4, 4);
        dc->DrawFocusRect(&focusRect);
    }
}

void CIconButton::OnMouseMove(UINT flags, CPoint point) {
    if (m_theme && GetCapture() != this && !m_hot) {
        if (!m_leaveTracking)
            m_leaveTracking = TrackMouseLeave(this) ? 1 : 0;
        m_hot = 1;
        Invalidate();
    }
    CButton::OnMouseMove(flags, point);
}

void CIconButton::OnMouseLeave() {
    if (m_hot) {
        m_hot = 0;
        Invalidate();
    }
    m_leaveTracking = 0;
    CButton::OnMouseLeave();
}
