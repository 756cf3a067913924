#include "app/FunctionKeyBar.h"

#include "panes/eventlist/EventListWnd.h"
#include "panes/pianoroll/PianoRollWnd.h"
#include "platform/gui/DC.h"
#include "platform/gui/Gdi.h"
#include "platform/gui/VirtualKeys.h"
#include "song/EventBase.h"
#include "song/EventListFunctionKey.h"
#include "ui/controls/BmpDC.h"
#include "ui/controls/DibSection.h"
#include "ui/controls/DibSectionWnd.h"

namespace {

CFunctionKeyBar* g_functionKeyBar = nullptr;

RGBQUAD Quad(COLORREF color) {
    RGBQUAD quad{};
    quad.rgbRed = GetRValue(color);
    quad.rgbGreen = GetGValue(color);
    quad.rgbBlue = GetBValue(color);
    return quad;
}

} // namespace

CFunctionKeyBar::CFunctionKeyBar() {
    g_functionKeyBar = this;
}

CFunctionKeyBar::~CFunctionKeyBar() {
    if (g_functionKeyBar == this)
        g_functionKeyBar = nullptr;
}

CFunctionKeyBar* CFunctionKeyBar::GetInstance() {
    return g_functionKeyBar;
}

void CFunctionKeyBar::OnInitBar() {
    SetWindowText("ファンクションキーバー");
    m_sizeDefault = CSize(647, 20);
}

void CFunctionKeyBar::OnPaint() {
    CCindelDialogBar::OnPaint();
    if (!m_picture)
        DrawKeys(TRUE);
}

CString CFunctionKeyBar::GetLabel(int modifier, int key, bool valueMode) {
    int step = -1;
    int gate = -1;
    int velocity = -1;
    CEventListFunctionKey::GetInstance()->GetEntry(modifier, key, &step, &gate, &velocity);
    CString label;
    if (valueMode)
        label.Format("%d", velocity);
    else if (step == -1)
        label = gate == -2 ? "Tie" : gate == -3 ? "Legato" : gate == 0 ? "Rest" : "";
    else if (step >= 0)
        label.Format("%d", step);
    return label;
}

CRect CFunctionKeyBar::GetKeyRect(int key) {
    // Gaps of 2, and 20 after the 4th and the 8th key.
    const int left = key * (kKeyWidth + 2) + (key / 4) * 18;
    return CRect(left, 0, left + kKeyWidth, kPictureHeight);
}

void CFunctionKeyBar::DrawKeys(BOOL force) {
    const CEventListWnd* list = g_pEventListWnd;
    if (!list || !GetSafeHwnd())
        return;
    const int modifier =
        CEventListFunctionKey::GetModifierRow(GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0);
    const BYTE valueMode = list->GetCursorColumn() == kColumnValue ? 1 : 0;
    if (modifier == m_lastModifier && valueMode == m_lastValueMode && !force && m_picture)
        return;
    m_lastModifier = modifier;
    m_lastValueMode = valueMode;
    if (!m_picture) {
        auto picture = std::make_unique<CDibSectionWnd>();
        if (!picture->Create(
                CRect(kPictureLeft, kPictureTop, kPictureLeft + kPictureWidth, kPictureTop + kPictureHeight),
                this, 8))
            return;
        RGBQUAD palette[256] = {};
        palette[0] = Quad(GetSysColor(COLOR_BTNFACE));
        palette[1] = Quad(GetSysColor(COLOR_BTNTEXT));
        palette[2] = Quad(GetSysColor(COLOR_BTNHIGHLIGHT));
        palette[3] = Quad(GetSysColor(COLOR_BTNSHADOW));
        picture->GetDib()->SetColorTable(palette);
        m_picture = std::move(picture);
    }
    CDibSection* dib = m_picture->GetDib();
    if (!dib->GetBitmap())
        return;
    {
        CBmpDC dc(dib->GetBitmap());
        dc.FillSolidRect(0, 0, dib->GetWidth(), dib->GetHeight(), GetSysColor(COLOR_BTNFACE));
        CFont* oldFont = g_pPianoRollWnd ? dc.SelectObject(g_pPianoRollWnd->GetFont()) : nullptr;
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
        for (int key = 0; key < CEventListFunctionKey::kKeyCount; ++key) {
            CRect rect = GetKeyRect(key);
            const CString label = GetLabel(modifier, key, valueMode != 0);
            if (!label.IsEmpty())
                dc.DrawText(label, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
            dc.Draw3dRect(&rect, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
        }
        if (oldFont)
            dc.SelectObject(oldFont);
    }
    m_picture->Redraw();
}
