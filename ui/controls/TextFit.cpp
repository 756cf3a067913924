#include "ui/controls/TextFit.h"

#include <algorithm>
#include <cstring>

#include "platform/gui/Button.h"
#include "platform/gui/ControlStyles.h"
#include "platform/gui/DC.h"
#include "platform/gui/Edit.h"
#include "platform/gui/GdiObjects.h"
#include "platform/gui/Static.h"
#include "ui/controls/BmpDC.h"
#include "ui/controls/DibSection_8.h"

// "(Hgjy国あ)" in CP932.
const char* const kInkProbeText = "(Hgjy\x8D\x91\x82\xA0)";
const char* const kInkProbeDigits = "-0123456789";
const char* const kInkProbeCapitals = "ABCDEFGHIKLMNOPRSTUVWXYZ0123456789.";

SInkExtent MeasureInk(CFont* font, const char* probe) {
    SInkExtent extent;
    if (!font || !font->GetSafeHandle())
        return extent;
    CDibSection_8 surface;
    TEXTMETRIC metrics{};
    {
        CBmpDC measure(nullptr);
        CFont* old = measure.SelectObject(font);
        measure.GetTextMetrics(&metrics);
        const CSize size = measure.GetTextExtent(probe, static_cast<int>(std::strlen(probe)));
        measure.SelectObject(old);
        if (metrics.tmHeight <= 0 || size.cx <= 0 || !surface.Create(size.cx + 8, metrics.tmHeight * 3, 8))
            return extent;
    }
    RGBQUAD table[256] = {};
    table[1] = RGBQUAD{255, 255, 255, 0};
    surface.SetColorTable(table);
    const int width = surface.GetWidth();
    const int height = surface.GetHeight();
    surface.FillRect(0, 0, width, height, 1);
    // The line box starts a line down, so ink above or below it is seen as well.
    const int lineTop = metrics.tmHeight;
    {
        CBmpDC dc(surface.GetBitmap());
        CFont* old = dc.SelectObject(font);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(RGB(0, 0, 0));
        CRect rect(4, lineTop, width, lineTop + metrics.tmHeight);
        dc.DrawText(probe, -1, &rect, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
        dc.SelectObject(old);
    }
    int first = -1;
    int last = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (*surface.PixelAt(x, y) == 0) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
        }
    }
    extent.lineHeight = metrics.tmHeight;
    if (first >= 0) {
        extent.top = first - lineTop;
        extent.bottom = last + 1 - lineTop;
    }
    return extent;
}

int GetCharacterHeight(CFont* font) {
    if (!font || !font->GetSafeHandle())
        return 0;
    CBmpDC measure(nullptr);
    CFont* old = measure.SelectObject(font);
    TEXTMETRIC metrics{};
    measure.GetTextMetrics(&metrics);
    measure.SelectObject(old);
    return metrics.tmHeight - metrics.tmInternalLeading;
}

bool CreateFontOfHeight(CFont* font, int pixels, CFont* smaller) {
    if (!font || !font->GetSafeHandle())
        return false;
    LOGFONT description;
    font->GetLogFont(&description);
    description.lfHeight = -pixels;
    return smaller->CreateFontIndirect(&description);
}

bool FitFontToHeight(CFont* font, const char* probe, int height, CFont* fitted, SInkExtent* ink) {
    *ink = MeasureInk(font, probe);
    if (ink->Height() <= height)
        return false;
    for (int pixels = GetCharacterHeight(font) - 1; pixels >= 6; --pixels) {
        CFont candidate;
        if (!CreateFontOfHeight(font, pixels, &candidate))
            return false;
        const SInkExtent extent = MeasureInk(&candidate, probe);
        if (extent.Height() <= height || pixels == 6) {
            fitted->Attach(candidate.Detach());
            *ink = extent;
            return true;
        }
    }
    return false;
}

void DrawTextInBox(CDC* dc, const CString& text, const CRect& box, const SInkExtent& ink, UINT format) {
    if (ink.lineHeight <= 0) {
        // Nothing measured: centred by the line box.
        CRect rect = box;
        dc->DrawText(text, &rect, format | DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER);
        return;
    }
    const int lineTop = box.top + (box.Height() - ink.Height()) / 2 - ink.top;
    // The clip reaches the lowest ink, which may lie below the line box.
    CRect line(box.left, lineTop, box.right, lineTop + std::max({ink.lineHeight, ink.bottom, 1}));
    dc->DrawText(text, &line, format | DT_SINGLELINE | DT_NOPREFIX);
}

namespace {

CString WithoutAccessMarks(const CString& text) {
    CString plain;
    for (int i = 0; i < text.GetLength(); ++i) {
        if (text[i] == '&' && ++i >= text.GetLength())
            break;
        plain += text[i];
    }
    return plain;
}

int MeasureInFont(CWnd* window, CFont* font, const CString& plain) {
    CClientDC dc(window);
    CFont* old = font ? dc.SelectObject(font) : nullptr;
    const int width = dc.GetTextExtent(plain).cx;
    if (old)
        dc.SelectObject(old);
    return width;
}

int LineHeightOf(CWnd* window) {
    CClientDC dc(window);
    CFont* old = window->GetFont() ? dc.SelectObject(window->GetFont()) : nullptr;
    TEXTMETRIC metrics{};
    dc.GetTextMetrics(&metrics);
    if (old)
        dc.SelectObject(old);
    return std::max<int>(metrics.tmHeight, 1);
}

// The pixels a control needs besides its text: the box of a check box or radio button and its
// gap, the frame of a push button; -1 for controls that are not fitted.
int DecorationOf(CWnd* control) {
    if (dynamic_cast<CStatic*>(control)) {
        const DWORD type = control->GetStyle() & SS_TYPEMASK;
        return type == SS_LEFT || type == SS_RIGHT || type == SS_CENTER || type == SS_LEFTNOWORDWRAP ||
                       type == SS_SIMPLE
                   ? 0
                   : -1;
    }
    if (!dynamic_cast<CButton*>(control))
        return -1;
    switch (control->GetStyle() & BS_TYPEMASK) {
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON:
        return 8;
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
    case BS_3STATE:
    case BS_AUTO3STATE:
        return 20;
    default:
        return -1;
    }
}

CRect PlaceOf(CWnd* control, CWnd* parent) {
    CRect place;
    control->GetWindowRect(&place);
    parent->ScreenToClient(&place);
    return place;
}

bool SharesRow(const CRect& a, const CRect& b) {
    return a.top < b.bottom && b.top < a.bottom;
}

} // namespace

int MeasureWindowText(CWnd* window, const CString& text) {
    return window ? MeasureInFont(window, window->GetFont(), WithoutAccessMarks(text)) : 0;
}

void FitControlTexts(CWnd* parent, std::vector<std::unique_ptr<CFont>>* fonts) {
    if (!parent || !parent->GetSafeHwnd() || !fonts)
        return;
    std::vector<CWnd*> children;
    for (CWnd* child = parent->GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT))
        children.push_back(child);
    CRect client;
    parent->GetClientRect(&client);
    for (CWnd* control : children) {
        const int decoration = DecorationOf(control);
        if (decoration < 0)
            continue;
        CString text;
        control->GetWindowText(text);
        const CString plain = WithoutAccessMarks(text);
        if (plain.IsEmpty())
            continue;
        CRect place = PlaceOf(control, parent);
        // A static of several lines wraps its words.
        if (decoration == 0 && (control->GetStyle() & SS_TYPEMASK) != SS_LEFTNOWORDWRAP &&
            (control->GetStyle() & SS_TYPEMASK) != SS_SIMPLE && place.Height() >= 2 * LineHeightOf(control))
            continue;
        const int needed = MeasureInFont(control, control->GetFont(), plain) + decoration;
        if (needed <= place.Width())
            continue;
        const bool push = decoration == 8;
        CWnd* shrunk = nullptr;
        CRect shrunkPlace;
        if (push) {
            // The field the button belongs to gives up the room.
            for (CWnd* other : children) {
                const CRect at = PlaceOf(other, parent);
                if (other != control && dynamic_cast<CEdit*>(other) && SharesRow(at, place) &&
                    at.right <= place.left && at.right >= place.left - 8) {
                    shrunk = other;
                    shrunkPlace = at;
                }
            }
        }
        if (shrunk) {
            const int gap = place.left - shrunkPlace.right;
            const int left = std::max(place.right - needed, shrunkPlace.left + 24 + gap);
            shrunkPlace.right = left - gap;
            shrunk->MoveWindow(&shrunkPlace, TRUE);
            place.left = left;
        } else {
            // The room up to the next control on the row, or the parent's margin. A control's own
            // visible flag counts: a page is laid out while it is still hidden.
            int limit = client.right - std::clamp(static_cast<int>(place.left), 0, 12);
            for (CWnd* other : children) {
                const CRect at = PlaceOf(other, parent);
                if (other != control && (other->GetStyle() & WS_VISIBLE) && SharesRow(at, place) &&
                    at.left >= place.right)
                    limit = std::min(limit, static_cast<int>(at.left) - 2);
            }
            // A right-aligned label keeps its edge beside what it names.
            const bool rightAligned = decoration == 0 && (control->GetStyle() & SS_TYPEMASK) == SS_RIGHT;
            if (limit > place.right && !rightAligned)
                place.right = std::min(limit, static_cast<int>(place.left) + needed);
        }
        control->MoveWindow(&place, TRUE);
        if (needed <= place.Width())
            continue;
        // A smaller font of the face for what still does not fit.
        CFont* font = control->GetFont();
        const int own = GetCharacterHeight(font);
        for (int pixels = own - 1; pixels >= std::max(6, own * 3 / 4); --pixels) {
            auto candidate = std::make_unique<CFont>();
            if (!CreateFontOfHeight(font, pixels, candidate.get()))
                break;
            if (MeasureInFont(control, candidate.get(), plain) + decoration <= place.Width() ||
                pixels == std::max(6, own * 3 / 4)) {
                control->SetFont(candidate.get());
                fonts->push_back(std::move(candidate));
                break;
            }
        }
    }
}
