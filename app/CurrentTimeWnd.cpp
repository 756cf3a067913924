#include "app/CurrentTimeWnd.h"

#include <algorithm>
#include <cmath>

#include "app/CindelView.h"
#include "app/MainFrm.h"
#include "app/OutputWnd.h"
#include "editing/CommandEventSingle.h"
#include "panes/framework/MouseWnd.h"
#include "resources/CommandIds.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"
#include "song/EventTempo.h"
#include "song/Track.h"
#include "ui/controls/BmpDC.h"
#include "ui/controls/WindowHelpers.h"

namespace {

constexpr UINT kTextFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
constexpr int kMeasLabelLeft = 2;
constexpr int kMeasLabelRight = 26;
constexpr int kPositionLeft = 26;
constexpr int kPositionRight = 121;
constexpr int kTempoLabelLeft = 126;
constexpr int kTempoLabelRight = 158;
constexpr int kTempoLeft = 158;
constexpr int kTempoRight = 228;
constexpr double kMinimumTempo = 1.0;
constexpr double kMaximumTempo = 512.0;
constexpr int kWheelNotch = 120;

} // namespace

// Made by the first panel and kept for the life of the process.
CFont* CCurrentTimeWnd::GetNumberFont() {
    static CFont* font = [] {
        auto* made = new CFont;
        made->CreateFont(15, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                         CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "ＭＳ ゴシック");
        return made;
    }();
    return font;
}

namespace {

RGBQUAD MakeQuad(COLORREF color) {
    RGBQUAD quad{};
    quad.rgbRed = GetRValue(color);
    quad.rgbGreen = GetGValue(color);
    quad.rgbBlue = GetBValue(color);
    return quad;
}

bool UsesBeat() {
    const CCindelView* view = CCindelView::GetInstance();
    return view && view->GetSettings().useBeat;
}

} // namespace

CCurrentTimeWnd::CCurrentTimeWnd() = default;

CCurrentTimeWnd::~CCurrentTimeWnd() {
    if (GetSafeHwnd())
        DestroyWindow();
}

std::unique_ptr<CCustomToolBarChild> CCurrentTimeWnd::CreateInstance() const {
    return std::make_unique<CCurrentTimeWnd>();
}

CString CCurrentTimeWnd::GetName() const {
    return "演奏時間パネル";
}

BOOL CCurrentTimeWnd::IsChildOf(CWnd* toolBar) const {
    return GetSafeHwnd() && toolBar && GetParent() == toolBar;
}

void CCurrentTimeWnd::Destroy() {
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CCurrentTimeWnd::Create(RECT rect, CWnd* toolBar) {
    if (!CWnd::Create(RegisterPlainWndClass(), "", WS_CHILD | WS_VISIBLE, rect, toolBar, kId))
        return FALSE;
    GetNumberFont();
    const CRect area(rect);
    if (m_picture.Create(area.Width(), area.Height(), 8)) {
        RGBQUAD palette[256] = {};
        palette[1] = MakeQuad(kBackgroundColor);
        palette[2] = MakeQuad(GetSysColor(COLOR_BTNFACE));
        palette[3] = MakeQuad(GetSysColor(COLOR_BTNHIGHLIGHT));
        palette[4] = MakeQuad(GetSysColor(COLOR_BTNSHADOW));
        m_picture.SetColorTable(palette);
    }
    DrawBackground();
    if (UsesBeat())
        DrawBeat(1, 1, 0, 120.0f, TRUE);
    else
        DrawTick(1, 0, 120.0f, TRUE);
    return TRUE;
}

void CCurrentTimeWnd::DrawBackground() {
    const int width = std::max(m_picture.GetWidth(), 0);
    const int height = std::max(m_picture.GetHeight(), 0);
    CRect client(0, 0, width, height);
    CRect text = client;
    text.DeflateRect(2, 2);
    text.top += 1;
    m_positionRect = CRect(kPositionLeft, text.top, kPositionRight, text.bottom);
    m_tempoRect = CRect(kTempoLeft, text.top, kTempoRight, text.bottom);
    if (!m_picture.GetBitmap())
        return;

    CBmpDC dc(m_picture.GetBitmap());
    dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    CRect frame = client;
    frame.DeflateRect(1, 1);
    dc.Draw3dRect(&frame, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
    CRect inner = frame;
    inner.DeflateRect(1, 1);
    dc.FillSolidRect(&inner, kBackgroundColor);

    CFont labelFont;
    labelFont.CreateFont(9, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                         CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "Small Fonts");
    CFont* old = dc.SelectObject(&labelFont);
    dc.SetTextColor(RGB(0, 0, 0));
    dc.SetBkMode(TRANSPARENT);
    CRect meas(kMeasLabelLeft, text.top, kMeasLabelRight, text.bottom);
    dc.DrawText("MEAS", &meas, kTextFormat);
    CRect tempo(kTempoLabelLeft, text.top, kTempoLabelRight, text.bottom);
    dc.DrawText("TEMPO", &tempo, kTextFormat);
    dc.SelectObject(old);
}

void CCurrentTimeWnd::DrawField(const CRect& rect, const CString& text, CRect* changed) {
    CBmpDC dc(m_picture.GetBitmap());
    CFont* old = dc.SelectObject(GetNumberFont());
    dc.SetTextColor(RGB(0, 0, 0));
    dc.SetBkMode(TRANSPARENT);
    dc.FillSolidRect(&rect, kBackgroundColor);
    CRect area = rect;
    dc.DrawText(text, &area, kTextFormat);
    dc.SelectObject(old);
    if (changed->IsRectEmpty())
        *changed = rect;
    else
        changed->UnionRect(*changed, rect);
}

void CCurrentTimeWnd::ShowChanged(const CRect& changed) {
    if (changed.IsRectEmpty() || !GetSafeHwnd())
        return;
    CClientDC dc(this);
    CBmpDC source(m_picture.GetBitmap());
    dc.BitBlt(changed.left, changed.top, changed.Width(), changed.Height(), &source, changed.left,
              changed.top, SRCCOPY);
}

void CCurrentTimeWnd::DrawTick(int bar, int tick, float tempo, BOOL force) {
    if (!m_picture.GetBitmap())
        return;
    CRect changed(0, 0, 0, 0);
    if (force || bar != m_bar || tick != m_tick) {
        m_bar = bar;
        m_tick = tick;
        DrawField(m_positionRect, FormatText("%4d:%4d", bar, tick), &changed);
    }
    if (force || tempo != m_tempo) {
        m_tempo = tempo;
        DrawField(m_tempoRect, FormatText("%6.2f", static_cast<double>(tempo)), &changed);
    }
    ShowChanged(changed);
}

void CCurrentTimeWnd::DrawBeat(int bar, int beat, int tick, float tempo, BOOL force) {
    if (!m_picture.GetBitmap())
        return;
    CRect changed(0, 0, 0, 0);
    if (force || bar != m_bar || beat != m_beat || tick != m_tick) {
        m_bar = bar;
        m_beat = beat;
        m_tick = tick;
        DrawField(m_positionRect, FormatText("%4d:%2d:%3d", bar, beat, tick), &changed);
    }
    if (force || tempo != m_tempo) {
        m_tempo = tempo;
        DrawField(m_tempoRect, FormatText("%6.2f", static_cast<double>(tempo)), &changed);
    }
    ShowChanged(changed);
}

void CCurrentTimeWnd::OnWheel(UINT, short delta, int x, int y) {
    if (!m_tempoRect.PtInRect(CPoint(x, y)))
        return;
    const CString text = FormatText("%6.2f", static_cast<double>(m_tempo));
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CFont* old = dc.SelectObject(GetNumberFont());
    const int textWidth = dc.GetTextExtent(text).cx;
    const int digitWidth = dc.GetTextExtent("0", 1).cx;
    dc.SelectObject(old);
    // The text is centred: its left edge, then the character under the pointer.
    const int left = m_tempoRect.left + (m_tempoRect.Width() - textWidth) / 2;
    if (x < left || digitWidth <= 0)
        return;
    const int index = (x - left) / digitWidth;
    const int point = text.Find('.');
    if (index >= text.GetLength() || point < 0 || index == point)
        return;
    const double step = index < point ? std::pow(10.0, point - index - 1) : std::pow(0.1, index - point);
    ChangeTempoBy(step * (delta / kWheelNotch));
}

void CCurrentTimeWnd::ChangeTempoBy(double delta) {
    CCindelView* view = CCindelView::GetInstance();
    CCindelData* song = view ? view->GetData() : nullptr;
    if (!song || song->GetTrackCount() == 0)
        return;
    CTrack* conductor = song->GetTrack(0);
    if (!conductor || !conductor->IsConductor())
        return;
    const int index = song->FindTempoEventIndex(view->GetPlayPosition());
    if (index < 0)
        return;
    auto* tempo = dynamic_cast<CEventTempo*>(conductor->GetEvent(index));
    if (!tempo)
        return;
    // A tempo that does not count quarter notes, or one given by a formula, is not stepped.
    if (const CValueOrFormula* beat = tempo->GetBeatLength();
        beat && beat->GetValue() != static_cast<float>(song->GetResolution()))
        return;
    if (tempo->GetTempoField().HasFormula())
        return;
    const float oldTempo = tempo->GetTempoField().GetValue();
    const float newTempo =
        static_cast<float>(std::clamp(static_cast<double>(oldTempo) + delta, kMinimumTempo, kMaximumTempo));
    if (newTempo == oldTempo)
        return;
    std::unique_ptr<CEventBase> clone = tempo->Clone();
    static_cast<CEventTempo*>(clone.get())->GetTempoField().SetValue(newTempo);
    auto* command = new CCommandEventPropertySingle(std::move(clone), index, 0);
    if (!CCindelAccessor::ExecuteCommand(command, true, true))
        return;
    // While playing, the next progress message brings the new tempo.
    if (!view->IsPlaying()) {
        view->StorePlayPosition(view->GetPlayPosition(), nullptr);
        if (CMainFrame* frame = GetMainFrame())
            frame->UpdateCurrentTimeWnds(FALSE);
    }
}

void CCurrentTimeWnd::OnPaint() {
    CPaintDC dc(this);
    if (!m_picture.GetBitmap())
        return;
    CBmpDC source(m_picture.GetBitmap());
    dc.BitBlt(0, 0, m_picture.GetWidth(), m_picture.GetHeight(), &source, 0, 0, SRCCOPY);
}

void CCurrentTimeWnd::OnLButtonDown(UINT, CPoint point) {
    if (m_tempoRect.PtInRect(point)) {
        const CCindelView* view = CCindelView::GetInstance();
        const CCindelData* song = view ? view->GetData() : nullptr;
        const int index = song ? song->FindTempoEventIndex(view->GetPlayPosition()) : -1;
        if (index >= 0)
            COutputOptionEventJump(0, index).Execute();
    } else if (m_positionRect.PtInRect(point)) {
        // The play-position dialog, as its menu command runs it.
        if (CMainFrame* frame = GetMainFrame())
            frame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_PLAY_POSITION, 0));
    }
}

void CCurrentTimeWnd::OnLButtonDblClk(UINT, CPoint) {
    // A quick second click does nothing.
}

void CCurrentTimeWnd::OnMouseMove(UINT flags, CPoint point) {
    if (CMainFrame* frame = GetMainFrame()) {
        // Typing goes back to the editing panes once the pointer leaves the toolbar controls.
        CWnd* target = CMouseWnd::GetLastFocused();
        if (!target)
            target = CCindelView::GetInstance();
        frame->TakeFocusFromToolBars(target);
    }
    CWnd::OnMouseMove(flags, point);
}

BOOL CCurrentTimeWnd::OnSetCursor(CWnd* window, UINT hitTest, UINT message) {
    const CPoint point = GetCursorClientPos(this);
    if (m_positionRect.PtInRect(point) || m_tempoRect.PtInRect(point)) {
        SetHandCursor();
        return TRUE;
    }
    return CWnd::OnSetCursor(window, hitTest, message);
}
