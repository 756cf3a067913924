#include "panes/eventgraph/EventGraphWnd.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "editing/Selection.h"
#include "foundation/IniFile.h"
#include "foundation/Range.h"
#include "instruments/ControlChangeMacro.h"
#include "instruments/Module.h"
#include "midi/EventControlChange.h"
#include "panes/eventgraph/EventGraphOnionskin.h"
#include "panes/framework/PaletteQuad.h"
#include "panes/pianoroll/PianoRollWnd.h"
#include "platform/gui/FrameWnd.h"
#include "platform/gui/Gdi.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"
#include "song/EventNote.h"
#include "song/EventTempo.h"
#include "song/Track.h"
#include "ui/controls/BmpDC.h"
#include "ui/controls/WindowHelpers.h"
#include "ui/frame/CCMComboBox.h"
#include "ui/frame/CustomToolBar.h"
#include "ui/frame/FrameServices.h"

SEventGraphOptions g_eventGraphOptions;

namespace {

// The quick-value commands of the main frame: button i posts 33029 - i (pane 0) or 33034 - i.
constexpr UINT kQuickValueCommandPane0 = 33029;
constexpr UINT kQuickValueCommandPane1 = 33034;

int BeatWidth() {
    return g_pPianoRollWnd ? g_pPianoRollWnd->m_nBeatWidth : 48;
}

int Resolution() {
    const CCindelData* song = CCindelAccessor::GetData();
    return song && song->GetResolution() > 0 ? song->GetResolution() : 480;
}

CString SectionName(int paneIndex) {
    CString section;
    section.Format("EventGraph%d", paneIndex + 1);
    return section;
}

} // namespace

void ExchangeEventGraphOptions(BOOL save) {
    CIniFile ini(CEventGraphWnd::kIniFileName, CIniFile::kUserFolder);
    const bool store = save != FALSE;
    ini.ExchangeInt(store, nullptr, "NoteGateHitWidth", &g_eventGraphOptions.noteGateHitWidth);
    ini.ExchangeByte(store, nullptr, "ColorScheme", &g_eventGraphOptions.colorScheme);
    ini.ExchangeByte(store, nullptr, "LineWidth", &g_eventGraphOptions.lineWidth);
}

CEventGraphWnd::CEventGraphWnd()
    : m_scratch(std::make_unique<CTrack>()), m_backBuffer(std::make_unique<CDibSection_8>()),
      m_onionskin(std::make_unique<CEventGraphOnionskin>(this)) {}

CEventGraphWnd::~CEventGraphWnd() {
    if (m_created)
        ExchangeSettings(TRUE);
}

BOOL CEventGraphWnd::Create(CWnd* parent, int paneIndex) {
    m_paneIndex = paneIndex;
    ExchangeSettings(FALSE);
    m_onionskin->Load();
    if (!CreateEx(WS_EX_STATICEDGE, RegisterPlainWndClass(), "", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                  CRect(0, 0, 0, 0), parent, 0))
        return FALSE;
    m_created = TRUE;
    m_visible = paneIndex == 0;
    for (int i = 0; i < kValueButtonCount; ++i) {
        CFlatButton& button = m_buttons[i];
        if (!button.CreateWithText("", CRect(0, 0, 1, 1), this, kFirstValueButton + i, CFlatButton::kAlignFar,
                                   CFlatButton::kAlignCenter))
            continue;
        if (g_pPianoRollWnd)
            button.SetFont(g_pPianoRollWnd->GetFont(), FALSE);
        button.SetToolTip(kToolTip);
    }
    UpdateKindTitle();
    return TRUE;
}

void CEventGraphWnd::ExchangeSettings(BOOL save) {
    CIniFile ini(kIniFileName, CIniFile::kUserFolder);
    const bool store = save != FALSE;
    const CString section = SectionName(m_paneIndex);
    bool anchor = m_anchor != 0;
    bool lock = m_lockAnchorTick != 0;
    bool free = m_yFreeSelect != 0;
    ini.ExchangeBool(store, section, "Anchor", &anchor);
    ini.ExchangeBool(store, section, "LockAnchorTick", &lock);
    ini.ExchangeBool(store, section, "YFreeSelect", &free);
    ini.ExchangeInt(store, section, "CCMacroID", &m_macroId);
    m_anchor = anchor;
    m_lockAnchorTick = lock;
    m_yFreeSelect = free;
    if (m_macroId < kEventGraphVelocity || m_macroId > CControlChangeMacro::kMaxId)
        m_macroId = kEventGraphVelocity;
}

void CEventGraphWnd::ExchangeLayout(CIniFile* file, BOOL save) {
    const CString section = SectionName(m_paneIndex);
    bool visible = m_visible != 0;
    file->ExchangeBool(save != FALSE, section, "Visible", &visible);
    file->ExchangeInt(save != FALSE, section, "Height", &m_height);
    m_visible = visible;
    if (m_height < 16 || m_height > kMaxStoredExtent)
        m_height = kDefaultHeight;
}

// --- Content ---------------------------------------------------------------------------------------

void CEventGraphWnd::SetCCMacroID(int id) {
    if (id == m_macroId)
        return;
    m_macroId = id;
    UpdateKindTitle();
    RenderGraph();
    Repaint(TRUE, FALSE);
}

CControlChangeMacro* CEventGraphWnd::GetCCMacro() const {
    if (m_tempo || m_macroId < 0)
        return nullptr;
    const CModule* module = CCindelAccessor::GetCurrentModule();
    return module ? module->GetMacro(m_macroId) : nullptr;
}

void CEventGraphWnd::UpdateKindTitle() {
    const CTrack* track = CCindelAccessor::GetCurrentTrack();
    m_tempo = track && track->IsConductor();
    if (m_tempo) {
        m_title = "Tempo";
    } else if (m_macroId < 0) {
        m_title = "Velocity";
    } else if (const CControlChangeMacro* macro = GetCCMacro()) {
        m_title = macro->m_name;
    } else {
        m_title.Format("CC#%d", m_macroId);
    }
    if (CCustomToolBarManager* toolBars = CCustomToolBarManager::GetInstance()) {
        CToolBarChildArray& children = toolBars->GetChildren(CCCMComboBox::kFirstId + m_paneIndex);
        for (int i = 0; i < children.GetSize(); ++i) {
            if (auto* combo = dynamic_cast<CCCMComboBox*>(children[i]); combo && combo->GetSafeHwnd()) {
                combo->SetText(m_title);
                combo->Enable(!m_tempo);
            }
        }
    }
    float min = 0.0f;
    float max = 127.0f;
    GetValueRange(&min, &max);
    for (int i = 0; i < kValueButtonCount; ++i) {
        m_quickValues[i] = ComputeQuickValue(i, min, max);
        if (m_buttons[i].GetSafeHwnd()) {
            CString text;
            text.Format("%d", m_quickValues[i]);
            m_buttons[i].SetWindowText(text);
            m_buttons[i].Invalidate();
        }
    }
}

void CEventGraphWnd::GetValueRange(float* min, float* max) const {
    if (m_tempo) {
        *min = 0.0f;
        *max = 512.0f;
    } else {
        GetMacroValueRange(GetCCMacro(), min, max);
    }
}

void CEventGraphWnd::GetMacroValueRange(const CControlChangeMacro* macro, float* min, float* max) {
    *min = 0.0f;
    *max = 127.0f;
    if (macro) {
        *min = static_cast<float>(macro->m_value.m_min);
        // A definition may give max <= min; the pane then works on one step above min.
        *max = static_cast<float>(std::max(macro->m_value.m_max, macro->m_value.m_min + 1));
    }
}

float CEventGraphWnd::GetControllerValueAt(int tick) const {
    if (m_tempo || m_macroId < 0)
        return 0.0f;
    const CTrack* track = CCindelAccessor::GetCurrentTrack();
    if (track) {
        for (int i = track->FindFirstEventAtTick(AddTicks(tick, 1)) - 1; i >= 0; --i) {
            int id = -1;
            int value = 0;
            if (CEventBase::ReadController(*track->GetEvent(i), &id, &value) && id == m_macroId)
                return static_cast<float>(value);
        }
    }
    const CControlChangeMacro* macro = GetCCMacro();
    return macro ? static_cast<float>(macro->m_value.m_default) : 0.0f;
}

int CEventGraphWnd::ComputeQuickValue(int i, float min, float max) {
    const double value = (1.0 - i / 4.0) * max + (i / 4.0) * min;
    return static_cast<int>(std::ceil(value - 1e-9));
}

bool CEventGraphWnd::GetEventValue(const CEventBase* event, float* value) const {
    const int kind = GetContentKind();
    if (kind == kEventGraphTempo) {
        if (event->GetType() != kEventTypeTempo)
            return false;
        *value = static_cast<const CEventTempo*>(event)->GetTempo(false);
        return true;
    }
    if (kind == kEventGraphVelocity) {
        if (event->GetType() != kEventTypeNote)
            return false;
        *value = static_cast<const CEventNote*>(event)->GetVelocity();
        return true;
    }
    int id = -1;
    int controllerValue = 0;
    if (!CEventBase::ReadController(*event, &id, &controllerValue) || id != kind)
        return false;
    *value = static_cast<float>(controllerValue);
    return true;
}

// --- Coordinates -----------------------------------------------------------------------------------

int CEventGraphWnd::GetMarginWidth() const {
    return g_pPianoRollWnd ? g_pPianoRollWnd->GetKeyboardWidth() : 100;
}

int CEventGraphWnd::GetLeftTick() const {
    return GetTrackSheetLeftTick();
}

int CEventGraphWnd::TickToX(int tick) const {
    const long long x = (static_cast<long long>(tick) - GetLeftTick()) * BeatWidth() / Resolution();
    return static_cast<int>(std::clamp<long long>(x, INT_MIN / 2, INT_MAX / 2));
}

int CEventGraphWnd::XToTick(int clientX) const {
    if (g_pPianoRollWnd)
        return g_pPianoRollWnd->XToTick(clientX - GetMarginWidth() + g_pPianoRollWnd->GetRollRect().left);
    const long long tick =
        GetLeftTick() + static_cast<long long>(clientX - GetMarginWidth()) * Resolution() / BeatWidth();
    return static_cast<int>(std::clamp<long long>(tick, INT_MIN / 2, INT_MAX / 2));
}

int CEventGraphWnd::ValueToY(float min, float max, int value) const {
    const int h = m_backBuffer->GetHeight();
    if (max <= min)
        max = min + 1.0f;
    const double y = (h - 6) - static_cast<double>(h - 11) * (value - min) / (max - min);
    // Truncation toward zero, held inside the pane so that far values cannot overflow.
    const double held = std::clamp(y, -1.0, static_cast<double>(std::max(h, 0)));
    return static_cast<int>(held);
}

int CEventGraphWnd::ValueToY(int value) const {
    float min = 0.0f;
    float max = 127.0f;
    GetValueRange(&min, &max);
    return ValueToY(min, max, value);
}

float CEventGraphWnd::YToValue(int clientY, BOOL clamp, BOOL allowZeroVelocity) const {
    float min = 0.0f;
    float max = 127.0f;
    GetValueRange(&min, &max);
    const int h = m_backBuffer->GetHeight();
    const int y = clientY - m_graphRect.top;
    const float span = max - min;
    float value = min;
    if (h > 11) {
        const float fromBottom = static_cast<float>(h - y - 6);
        if (span <= 127.0f) {
            value = min + span * fromBottom / static_cast<float>(h - 11);
        } else {
            value = min + (span + 1.0f) * fromBottom / static_cast<float>(h - 10);
            for (int q : m_quickValues)
                if (ValueToY(min, max, q) == y) {
                    value = static_cast<float>(q);
                    break;
                }
        }
    }
    if (clamp) {
        float low = min;
        if (GetContentKind() == kEventGraphVelocity && !allowZeroVelocity)
            low = std::max(low, 1.0f);
        value = std::clamp(value, low, max);
    }
    return value;
}

// --- Window ----------------------------------------------------------------------------------------

void CEventGraphWnd::OnPaint() {
    CPaintDC dc(this);
    Paint(&dc, TRUE, TRUE);
}

void CEventGraphWnd::Paint(CDC* dc, BOOL graph, BOOL margin) {
    if (!dc)
        return;
    if (margin) {
        CRect client;
        GetClientRect(&client);
        const int k = GetMarginWidth();
        dc->FillSolidRect(0, 0, std::max(k - 1, 0), client.Height(), GetSysColor(COLOR_BTNFACE));
        dc->FillSolidRect(k - 1, 0, 1, client.Height(), GetSysColor(COLOR_BTNSHADOW));
    }
    if (graph && m_backBuffer->GetPixels())
        m_backBuffer->Draw(*dc, m_graphRect.left, m_graphRect.top);
}

void CEventGraphWnd::Repaint(BOOL graph, BOOL margin) {
    if (!GetSafeHwnd() || !m_visible)
        return;
    CClientDC dc(this);
    Paint(&dc, graph, margin);
}

void CEventGraphWnd::BlitRect(const CRect& rect) {
    if (!GetSafeHwnd() || !m_backBuffer->GetBitmap())
        return;
    CRect area = rect;
    area.IntersectRect(area, CRect(0, 0, m_backBuffer->GetWidth(), m_backBuffer->GetHeight()));
    if (area.IsRectEmpty())
        return;
    CClientDC dc(this);
    CBmpDC source(m_backBuffer->GetBitmap());
    dc.BitBlt(m_graphRect.left + area.left, m_graphRect.top + area.top, area.Width(), area.Height(), &source,
              area.left, area.top, SRCCOPY);
}

void CEventGraphWnd::OnSize(UINT type, int cx, int cy) {
    CMouseWnd::OnSize(type, cx, cy);
    if (cx > 0 && cy > 0)
        Relayout();
}

void CEventGraphWnd::Relayout() {
    if (!GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    m_graphRect = client;
    m_graphRect.left = std::min<int>(client.right, client.left + GetMarginWidth());
    LayoutValueButtons();
    FreeBackBufferCopy();
    m_anchorSaved.reset();
    m_gateSaved.reset();
    m_moveSaved.reset();
    m_backBuffer->Destroy();
    if (!m_graphRect.IsRectEmpty() && m_backBuffer->Create(m_graphRect.Width(), m_graphRect.Height(), 8))
        m_backBuffer->SetColorTable(BuildPalette(FALSE));
    RenderGraph();
    Invalidate();
}

void CEventGraphWnd::LayoutValueButtons() {
    CRect client;
    GetClientRect(&client);
    const int k = GetMarginWidth();
    const int h = client.Height();
    for (int i = 0; i < kValueButtonCount; ++i) {
        if (!m_buttons[i].GetSafeHwnd())
            continue;
        int top = (h - 11) * i / 4 - 4;
        int bottom = top + 18;
        if (top < 0) {
            bottom -= top;
            top = 0;
        }
        if (bottom > h) {
            top -= bottom - h;
            bottom = h;
        }
        m_buttons[i].MoveWindow(k - 65, top, 64, bottom - top, FALSE);
        m_buttons[i].ShowWindow(k > 65 ? SW_SHOW : SW_HIDE);
    }
}

BOOL CEventGraphWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    if (id >= kFirstValueButton && id < kFirstValueButton + kValueButtonCount) {
        const UINT command =
            (m_paneIndex == 0 ? kQuickValueCommandPane0 : kQuickValueCommandPane1) - (id - kFirstValueButton);
        if (IFrameServices* frame = GetFrameServices())
            frame->GetFrameWnd()->PostMessage(WM_COMMAND, command, 0);
        return TRUE;
    }
    return CMouseWnd::OnCommand(wParam, lParam);
}

// --- Palette ---------------------------------------------------------------------------------------

const RGBQUAD* CEventGraphWnd::BuildPalette(BOOL rebuild) {
    if (m_palette && !rebuild)
        return m_palette.get();
    if (!m_palette)
        m_palette = std::make_unique<RGBQUAD[]>(256);
    RGBQUAD* palette = m_palette.get();
    for (int i = 0; i < 256; ++i)
        palette[i] = MakeQuad(0, 0, 0);
    const BYTE scheme = g_eventGraphOptions.colorScheme;
    palette[0] = MakeQuad(0, 0, 0);
    palette[1] = MakeQuad(255, 255, 255);
    palette[2] = MakeQuad(155, 155, 155);
    palette[3] = scheme == 1   ? MakeQuad(220, 220, 220)
                 : scheme == 2 ? MakeQuad(65, 67, 88)
                               : MakeQuad(255, 255, 255);
    palette[4] = MakeQuad(0, 0, 128);
    palette[5] = MakeQuad(175, 175, 175);
    palette[6] = MakeQuad(0, 0, 0);
    palette[8] = scheme == 0 ? MakeQuad(186, 210, 242) : MakeQuad(175, 175, 175);
    palette[9] = MakeQuad(161, 193, 239);
    palette[10] = MakeQuad(61, 128, 223);
    palette[11] = MakeQuad(0, 0, 0);
    palette[12] = MakeQuad(242, 246, 252);
    palette[13] = MakeQuad(204, 222, 246);
    palette[14] = MakeQuad(98, 152, 229);
    const int count = std::min(m_onionskin->GetCount(), CEventGraphOnionskin::kMaxEntries);
    for (int k = 0; k < count; ++k) {
        const COLORREF color = m_onionskin->GetEntry(k)->m_color;
        const int r = GetRValue(color);
        const int g = GetGValue(color);
        const int b = GetBValue(color);
        palette[kGraphOnionFirst + 3 * k] = MakeQuad(r, g, b);
        palette[kGraphOnionFirst + 3 * k + 1] =
            MakeQuad(std::min(r + 50, 255), std::min(g + 50, 255), std::min(b + 50, 255));
        palette[kGraphOnionFirst + 3 * k + 2] =
            MakeQuad(std::max(r - 50, 0), std::max(g - 50, 0), std::max(b - 50, 0));
    }
    for (int i = 0; i < 128; ++i) {
        const RGBQUAD& q = palette[i];
        palette[i + 128] = MakeQuad(255 - q.rgbRed, 255 - q.rgbGreen, 255 - q.rgbBlue);
    }
    palette[132] = MakeQuad(200, 0, 0);
    return palette;
}

void CEventGraphWnd::UpdatePalette(BOOL redraw) {
    const RGBQUAD* palette = BuildPalette(TRUE);
    if (m_backBuffer->GetPixels())
        m_backBuffer->SetColorTable(palette);
    if (redraw) {
        RenderGraph();
        Repaint(TRUE, FALSE);
    }
}
