#include "panes/monitors/TrackMonitorWnd.h"

#include <algorithm>
#include <atomic>

#include "editing/EditingServices.h"
#include "foundation/HostServices.h"
#include "midi/MidiOutDevice.h"
#include "panes/framework/PaletteQuad.h"
#include "panes/monitors/TrackMonitorPartInstrument.h"
#include "platform/gui/DC.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"
#include "song/Track.h"
#include "ui/controls/BmpDC.h"

namespace {

constexpr UINT kDirtyMessage = WM_APP + 0x120;
constexpr WORD kChunkMode = 1000;
constexpr WORD kChunkAllTracks = 1001;
constexpr WORD kChunkShowMapName = 1002;
constexpr WORD kChunkFirstPart = 2000;
constexpr WORD kChunkLastPart = 2999;

std::atomic<bool> g_playMonitorShown{false};

} // namespace

const COLORREF kMonitorPitchClassColors[12] = {0x0000FF, 0x0000FF, 0x00C000, 0x00C000, 0xFE0000, 0x00A0A0,
                                               0x00A0A0, 0xC0C000, 0xC0C000, 0xE000E0, 0xE000E0, 0x2B66FF};

bool IsPlayMonitorShown() {
    return g_playMonitorShown.load();
}

void SetPlayMonitorShown(bool shown) {
    g_playMonitorShown.store(shown);
}

void BuildMonitorPalette(RGBQUAD* palette) {
    palette[0] = MakeQuad(0x000000);
    palette[1] = MakeQuad(0xFFFFFF);
    palette[2] = MakeQuad(GetSysColor(COLOR_WINDOWTEXT));
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    for (int step = 0; step <= 32; ++step) {
        const auto blend = [&](int from, int to) {
            return static_cast<BYTE>(from + (to - from) * step / 32);
        };
        palette[3 + step] =
            RGBQUAD{blend(0, GetBValue(face)), blend(0, GetGValue(face)), blend(255, GetRValue(face)), 0};
    }
    palette[36] = MakeQuad(GetSysColor(COLOR_BTNHIGHLIGHT));
    palette[37] = MakeQuad(GetSysColor(COLOR_BTNSHADOW));
    palette[38] = MakeQuad(0xE0E0E0);
    palette[39] = MakeQuad(0x7F7F7F);
    palette[40] = MakeQuad(0xDCDCDC);
    palette[41] = MakeQuad(0x0000FF);
    palette[42] = MakeQuad(0x0000B4);
    palette[43] = MakeQuad(0xFF0000);
    palette[44] = MakeQuad(0xB40000);
    for (int pitchClass = 0; pitchClass < 12; ++pitchClass)
        palette[45 + pitchClass] = MakeQuad(kMonitorPitchClassColors[pitchClass]);
}

CTrackMonitorWnd::CTrackMonitorWnd()
    : CMonitorThread(this, kDirtyMessage), m_palette(std::make_unique<RGBQUAD[]>(256)) {}

CTrackMonitorWnd::~CTrackMonitorWnd() {
    Stop();
}

BOOL CTrackMonitorWnd::Create(CWnd* bar) {
    return CWnd::Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 5, 5), bar, 0);
}

void CTrackMonitorWnd::AddPart(std::unique_ptr<CTrackMonitorPart> part) {
    if (auto* instrument = dynamic_cast<CTrackMonitorPartInstrument*>(part.get()))
        instrument->SetShowMapName(m_showMapName);
    m_parts.push_back(std::move(part));
}

void CTrackMonitorWnd::DeleteAllParts() {
    m_parts.clear();
}

void CTrackMonitorWnd::SetShowMapName(bool on) {
    m_showMapName = on;
    for (auto& part : m_parts) {
        if (auto* instrument = dynamic_cast<CTrackMonitorPartInstrument*>(part.get()))
            instrument->SetShowMapName(on);
    }
}

CSize CTrackMonitorWnd::Layout() {
    int x = 0;
    for (auto& part : m_parts) {
        if (x != 0)
            x += part->GetGap();
        part->SetRect(CRect(x, 0, x + part->GetWidth(), kHeight));
        x += part->GetWidth();
    }
    m_size = CSize(x, kHeight);
    return m_size;
}

void CTrackMonitorWnd::ResetPalette() {
    CRect client(0, 0, m_size.cx, m_size.cy);
    if (GetSafeHwnd())
        GetClientRect(&client);
    std::fill(m_palette.get(), m_palette.get() + 256, RGBQUAD{0, 0, 0, 0});
    BuildMonitorPalette(m_palette.get());
    int next = CTrackMonitorPart::kIndexFirstOwn;
    for (auto& part : m_parts)
        part->AllocPaletteEntry(m_palette.get(), &next);
    CSingleLock lock(&m_lock, true);
    m_surface.Destroy();
    if (client.Width() > 0 && client.Height() > 0 && m_surface.Create(client.Width(), client.Height(), 8))
        m_surface.SetColorTable(m_palette.get());
}

void CTrackMonitorWnd::AttachToCurrentTrack() {
    CTrack* track = CCindelAccessor::GetCurrentTrack();
    CMidiOutDevice* device = CCindelAccessor::GetCurrentOutputDevice();
    const BYTE channel = track ? static_cast<BYTE>(track->GetChannel() & 0x0F) : 0;
    const CMonitorChannel* state = device ? &device->GetState().GetChannel(channel) : nullptr;
    SetTarget(state, device, channel, CCindelAccessor::GetCurrentModule(), track && track->IsRhythm());
}

void CTrackMonitorWnd::SetTarget(const CMonitorChannel* state, CMidiOutDevice* device, BYTE channel,
                                 CModule* module, BOOL rhythm) {
    m_channelState = state;
    m_device = device;
    m_channel = channel;
    for (auto& part : m_parts)
        part->SetTarget(state, module, rhythm);
}

void CTrackMonitorWnd::RedrawStatic() {
    CSingleLock lock(&m_lock, true);
    if (!m_surface.GetBitmap())
        return;
    m_surface.ResetClip();
    m_surface.FillRect(0, 0, m_surface.GetWidth(), m_surface.GetHeight(), CTrackMonitorPart::kIndexFace);
    CBmpDC dc(m_surface.GetBitmap());
    dc.SetBkMode(TRANSPARENT);
    for (auto& part : m_parts)
        part->DrawStatic(&m_surface, &dc);
}

void CTrackMonitorWnd::RedrawAll() {
    {
        CSingleLock lock(&m_lock, true);
        if (!m_surface.GetBitmap())
            return;
        CBmpDC dc(m_surface.GetBitmap());
        dc.SetBkMode(TRANSPARENT);
        for (auto& part : m_parts)
            part->DrawValue(&m_surface, &dc);
    }
    if (GetSafeHwnd())
        Invalidate(FALSE);
}

void CTrackMonitorWnd::Blit(CDC* dc, const RECT* rect) {
    CSingleLock lock(&m_lock, true);
    if (!m_surface.GetBitmap())
        return;
    CRect area(0, 0, m_surface.GetWidth(), m_surface.GetHeight());
    if (rect)
        area.IntersectRect(area, *rect);
    if (area.IsRectEmpty())
        return;
    CBmpDC source(m_surface.GetBitmap());
    dc->BitBlt(area.left, area.top, area.Width(), area.Height(), &source, area.left, area.top, SRCCOPY);
}

void CTrackMonitorWnd::OnPaint() {
    CPaintDC dc(this);
    Blit(&dc, &dc.m_ps.rcPaint);
}

void CTrackMonitorWnd::DrawFrame(CRect* dirty) {
    dirty->SetRectEmpty();
    CSingleLock lock(&m_lock, true);
    if (!m_surface.GetBitmap())
        return;
    CBmpDC dc(m_surface.GetBitmap());
    dc.SetBkMode(TRANSPARENT);
    for (auto& part : m_parts)
        part->Update(m_channelState, m_device, m_channel, &m_surface, &dc, dirty);
}

LRESULT CTrackMonitorWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (CRect rect; TakeDirty(message, &rect)) {
        if (!rect.IsRectEmpty()) {
            CClientDC dc(this);
            Blit(&dc, &rect);
        }
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

// --- Layout file ------------------------------------------------------------------------------

CString CTrackMonitorWnd::GetLayoutPath() {
    return GetIniFolder() + "TrackMonitor.dat";
}

void CTrackMonitorWnd::SaveLayout() {
    SaveToFile(GetLayoutPath(), nullptr);
}

BOOL CTrackMonitorWnd::LoadLayout() {
    CString error;
    return LoadFromFile(GetLayoutPath(), &error) ? TRUE : FALSE;
}

void CTrackMonitorWnd::Write(CChunkFile& file) const {
    file.WriteByteChunk(kChunkMode, m_mode);
    file.WriteByteChunk(kChunkAllTracks, m_allTracksOption ? 1 : 0);
    file.WriteByteChunk(kChunkShowMapName, m_showMapName ? 1 : 0);
    for (const auto& part : m_parts)
        file.WriteObjectChunk(static_cast<WORD>(kChunkFirstPart + part->GetType()), part.get());
}

void CTrackMonitorWnd::OnBeginRead() {
    DeleteAllParts();
}

void CTrackMonitorWnd::ReadChunk(CFileUtility& file, WORD id, DWORD size) {
    if (id == kChunkMode && size >= 1) {
        SetMode(file.ReadByte());
    } else if (id == kChunkAllTracks && size >= 1) {
        m_allTracksOption = file.ReadByte() != 0;
    } else if (id == kChunkShowMapName && size >= 1) {
        m_showMapName = file.ReadByte() != 0;
    } else if (id >= kChunkFirstPart && id <= kChunkLastPart && GetPartCount() < kMaxParts) {
        // A damaged file must not build an endless strip: at most kMaxParts parts, editable
        // widths within 1..128.
        auto part = CTrackMonitorPart::CreatePart(id - kChunkFirstPart);
        if (!part)
            return;
        part->ReadChunks(file, size);
        int width = 0;
        if (part->ExchangeWidth(FALSE, &width)) {
            width = std::clamp(width, 1, 128);
            part->ExchangeWidth(TRUE, &width);
        }
        AddPart(std::move(part));
    }
}

void CTrackMonitorWnd::SetAllTracksMode() {
    const bool on = m_allTracksOption && IsPlayMonitorShown();
    for (auto& part : m_parts)
        part->SetAllTracks(on);
}

// --- Mouse --------------------------------------------------------------------------------------

int CTrackMonitorWnd::HitTest(const CPoint& point) const {
    for (size_t index = 0; index < m_parts.size(); ++index) {
        if (m_parts[index]->GetRect().PtInRect(point))
            return static_cast<int>(index);
    }
    return -1;
}

void CTrackMonitorWnd::ButtonDown(bool left, bool doubleClick, CPoint point) {
    if (m_mode == 2) {
        if (m_dragging) {
            m_dragging = false;
            ReleaseCapture();
            if (m_pressedPart >= 0 && m_pressedPart < GetPartCount())
                GetPart(m_pressedPart)
                    ->SendItemValue(m_channelState, m_device, m_channel, m_dragItem, m_dragStartValue, FALSE);
            return;
        }
        const int index = HitTest(point);
        if (index < 0)
            return;
        CTrackMonitorPart* part = GetPart(index);
        const int item = part->HitTestItem(point);
        if (doubleClick && !left) {
            part->SendItemValue(m_channelState, m_device, m_channel, item, 0, TRUE);
        } else if (doubleClick && left) {
            // At the event-list cursor when the list is the active input place, else at the play
            // position.
            CCindelData* song = CCindelAccessor::GetData();
            IEditingHost* host = GetEditingHost();
            if (song && host)
                part->InsertItemEvent(item, host->GetInsertTick(false), song->GetCurrentTrackIndex());
        } else if (!left) {
            SetCapture();
            m_dragging = true;
            m_pressedPart = index;
            m_dragItem = item;
            m_dragStartY = point.y;
            m_dragStartValue = m_dragLastValue = part->GetItemValue(item);
        }
        return;
    }
    const bool increment = (m_mode == 0) == left;
    if (GetCapture() == this && m_pressedPart >= 0 && m_pressedPart < GetPartCount()) {
        if (increment == m_pressedIncrement)
            return;
        KillTimer(kRepeatTimer);
        GetPart(m_pressedPart)
            ->SetPressState(m_pressedIncrement ? CTrackMonitorPart::kPressFastUp
                                               : CTrackMonitorPart::kPressFastDown);
        return;
    }
    const int index = HitTest(point);
    if (index < 0)
        return;
    SetCapture();
    m_pressedPart = index;
    m_pressedIncrement = increment;
    CTrackMonitorPart* part = GetPart(index);
    part->SetPressedItem(part->HitTestItem(point));
    part->SetPressState(increment ? CTrackMonitorPart::kPressSingleUp : CTrackMonitorPart::kPressSingleDown);
    SetTimer(kRepeatTimer, kRepeatDelay);
}

void CTrackMonitorWnd::ButtonUp(bool left) {
    if (m_mode == 2) {
        if (m_dragging && !left) {
            m_dragging = false;
            ReleaseCapture();
        }
        return;
    }
    if (GetCapture() != this || m_pressedPart < 0 || m_pressedPart >= GetPartCount())
        return;
    const bool increment = (m_mode == 0) == left;
    CTrackMonitorPart* part = GetPart(m_pressedPart);
    if (increment == m_pressedIncrement) {
        ReleaseCapture();
        KillTimer(kRepeatTimer);
        // A click shorter than a frame keeps its single step; later states end here.
        const BYTE state = part->GetPressState();
        if (state != CTrackMonitorPart::kPressSingleUp && state != CTrackMonitorPart::kPressSingleDown)
            part->SetPressState(CTrackMonitorPart::kPressIdle);
        m_pressedPart = -1;
    } else {
        part->SetPressState(m_pressedIncrement ? CTrackMonitorPart::kPressRepeatUp
                                               : CTrackMonitorPart::kPressRepeatDown);
    }
}

void CTrackMonitorWnd::OnTimer(UINT_PTR id) {
    if (id != kRepeatTimer) {
        CWnd::OnTimer(id);
        return;
    }
    KillTimer(kRepeatTimer);
    if (m_pressedPart >= 0 && m_pressedPart < GetPartCount())
        GetPart(m_pressedPart)
            ->SetPressState(m_pressedIncrement ? CTrackMonitorPart::kPressRepeatUp
                                               : CTrackMonitorPart::kPressRepeatDown);
}

void CTrackMonitorWnd::OnMouseMove(UINT, CPoint point) {
    if (m_mode != 2 || !m_dragging || m_pressedPart < 0 || m_pressedPart >= GetPartCount())
        return;
    CTrackMonitorPart* part = GetPart(m_pressedPart);
    const int value = part->DragItemValue(m_dragItem, m_dragStartValue, m_dragStartY - point.y);
    if (value != m_dragLastValue) {
        m_dragLastValue = value;
        part->SendItemValue(m_channelState, m_device, m_channel, m_dragItem, value, FALSE);
    }
}

void CTrackMonitorWnd::OnLButtonDown(UINT, CPoint point) {
    ButtonDown(true, false, point);
}
void CTrackMonitorWnd::OnLButtonDblClk(UINT, CPoint point) {
    ButtonDown(true, m_mode == 2, point);
}
void CTrackMonitorWnd::OnRButtonDown(UINT, CPoint point) {
    ButtonDown(false, false, point);
}
void CTrackMonitorWnd::OnRButtonDblClk(UINT, CPoint point) {
    ButtonDown(false, m_mode == 2, point);
}
void CTrackMonitorWnd::OnLButtonUp(UINT, CPoint) {
    ButtonUp(true);
}
void CTrackMonitorWnd::OnRButtonUp(UINT, CPoint) {
    ButtonUp(false);
}
