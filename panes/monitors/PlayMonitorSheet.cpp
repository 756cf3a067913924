#include "panes/monitors/PlayMonitorSheet.h"

#include <algorithm>

#include "midi/MidiOutDevice.h"
#include "midi/MidiOutDeviceManager.h"
#include "midi/MidiOutPort.h"
#include "panes/framework/PaletteQuad.h"
#include "panes/framework/PaneViewServices.h"
#include "panes/monitors/TrackMonitorBar.h"
#include "panes/tracklist/TrackListSheet.h"
#include "panes/tracklist/TrackSelectWnd.h"
#include "platform/gui/Cursor.h"
#include "platform/gui/DC.h"
#include "platform/gui/GdiObjects.h"
#include "song/CindelData.h"
#include "song/PianoRollOnionskin.h"
#include "song/Track.h"
#include "ui/controls/BmpDC.h"
#include "ui/controls/WindowHelpers.h"
#include "ui/frame/CustomToolBar.h"

namespace {

CPlayMonitorSheet* g_sheet = nullptr;
constexpr UINT kDirtyMessage = WM_APP + 0x121;
constexpr UINT kToolBarChildrenOff[] = {1004, 1002, 1003, 1019, 1020, 1010, 1011};

} // namespace

CPlayMonitorSheet::CPlayMonitorSheet() : CMonitorThread(this, kDirtyMessage) {
    g_sheet = this;
}

CPlayMonitorSheet::~CPlayMonitorSheet() {
    Stop();
    SetPlayMonitorShown(false);
    if (g_sheet == this)
        g_sheet = nullptr;
}

CPlayMonitorSheet* CPlayMonitorSheet::GetInstance() {
    return g_sheet;
}

BOOL CPlayMonitorSheet::Create(CWnd* parent) {
    if (!CWnd::CreateEx(WS_EX_STATICEDGE, RegisterPlainWndClass(), "",
                        WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), parent, 0))
        return FALSE;
    const CRect none(0, 0, 0, 0);
    m_hscroll.Create(none, this, TRUE, this);
    m_vscroll.Create(none, this, FALSE, this);
    return TRUE;
}

CTrackMonitorWnd* CPlayMonitorSheet::GetPartSource() const {
    if (m_partSource)
        return m_partSource;
    CTrackMonitorBar* bar = CTrackMonitorBar::GetInstance();
    return bar ? bar->GetMonitorWnd() : nullptr;
}

BYTE CPlayMonitorSheet::GetMode() const {
    CTrackMonitorWnd* source = GetPartSource();
    return source ? source->GetMode() : 0;
}

std::vector<CPlayMonitorSheet::SPort> CPlayMonitorSheet::CollectPorts() const {
    if (m_useTestPorts)
        return m_testPorts;
    std::vector<SPort> ports;
    IPaneViewServices* view = GetPaneViewServices();
    if (!view)
        return ports;
    CMidiOutDevice* null = CMidiOutDeviceManager::GetInstance().GetNullDevice();
    for (int port = 0; port < 16; ++port) {
        CMidiOutPort* out = view->GetMidiOutPort(port);
        CMidiOutDevice* device = out->GetDevice();
        if (!device || device == null || !device->IsOpen())
            continue;
        ports.push_back({port, device, out->GetModule()});
    }
    return ports;
}

void CPlayMonitorSheet::BuildRows() {
    m_rows.clear();
    CTrackMonitorWnd* source = GetPartSource();
    const CCindelData* song = GetData();
    for (const SPort& port : CollectPorts()) {
        for (int channel = 0; channel < 16; ++channel) {
            auto row = std::make_unique<CChannelData>();
            row->port = static_cast<BYTE>(port.port);
            row->module = port.module;
            row->device = port.device;
            row->state = &port.device->GetState().GetChannel(channel);
            row->channel = static_cast<BYTE>(channel);
            if (song) {
                for (int index = 0; index < song->GetTrackCount(); ++index) {
                    const CTrack* track = song->GetTrack(index);
                    if (track && !track->IsConductor() && track->GetPort() == port.port &&
                        track->GetChannel() == channel)
                        row->tracks.push_back(index);
                }
            }
            if (source) {
                for (int part = 0; part < source->GetPartCount(); ++part)
                    row->parts.push_back(source->GetPart(part)->Clone());
            }
            m_rows.push_back(std::move(row));
        }
    }
}

void CPlayMonitorSheet::LayoutWindows() {
    CRect client;
    GetClientRect(&client);
    const int scrollHeight = GetSystemMetrics(SM_CYHSCROLL);
    const int scrollWidth = GetSystemMetrics(SM_CXVSCROLL);
    m_hscroll.SetWindowPos(nullptr, 0, client.bottom - scrollHeight, client.Width(), scrollHeight,
                           SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    m_vscroll.SetWindowPos(nullptr, client.right - scrollWidth, 0, scrollWidth,
                           client.Height() - scrollHeight, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    m_monitorRect =
        CRect(0, 0, std::max(0, client.Width() - scrollWidth), std::max(0, client.Height() - scrollHeight));
}

int CPlayMonitorSheet::VisibleRowCount() const {
    return m_monitorRect.Height() / kRowHeight;
}

void CPlayMonitorSheet::UpdateVerticalRange() {
    const int visible = VisibleRowCount();
    m_vscroll.SetScrollInfo(0, std::max(0, GetRowCount() - visible), m_vscroll.GetPos(), visible, 1, visible,
                            FALSE);
    m_threadFirstRow = m_vscroll.GetPos();
}

void CPlayMonitorSheet::UpdateHorizontalRange() {
    const int width = m_monitorRect.Width();
    m_hscroll.SetScrollInfo(0, std::max(0, m_contentWidth - width), m_hscroll.GetPos(), width, 1, width,
                            FALSE);
    m_threadPosition = m_hscroll.GetPos();
}

void CPlayMonitorSheet::LayoutParts() {
    int lastX = 0;
    bool anyVisible = false;
    for (int row = m_threadFirstRow, y = 0; row < GetRowCount() && y < m_monitorRect.bottom;
         ++row, y += kRowHeight) {
        anyVisible = true;
        int x = kPartsLeft;
        bool first = true;
        for (auto& part : m_rows[static_cast<size_t>(row)]->parts) {
            if (!first)
                x += part->GetGap();
            first = false;
            part->SetRect(CRect(x, y + 2, x + part->GetWidth(), y + 26));
            x += part->GetWidth();
        }
        lastX = x;
    }
    m_partsWidth = anyVisible ? lastX + 2 : 0;
    size_t mostTracks = 0;
    for (const auto& row : m_rows)
        mostTracks = std::max(mostTracks, row->tracks.size());
    m_contentWidth = m_partsWidth + kLabelWidth * static_cast<int>(mostTracks);
}

void CPlayMonitorSheet::CreatePartsSurface() {
    CSingleLock lock(&m_lock, true);
    m_partsSurface.Destroy();
    if (m_partsWidth <= 0 || m_monitorRect.Height() <= 0)
        return;
    if (!m_partsSurface.Create(m_partsWidth, kRowHeight + m_monitorRect.Height(), 8))
        return;
    RGBQUAD palette[256] = {};
    if (CTrackMonitorWnd* source = GetPartSource())
        std::copy(source->GetPalette(), source->GetPalette() + 256, palette);
    else
        BuildMonitorPalette(palette);
    m_partsSurface.SetColorTable(palette);
}

void CPlayMonitorSheet::DrawRows() {
    CSingleLock lock(&m_lock, true);
    if (!m_partsSurface.GetBitmap())
        return;
    m_partsSurface.ResetClip();
    m_partsSurface.FillRect(0, 0, m_partsSurface.GetWidth(), m_monitorRect.Height(),
                            CTrackMonitorPart::kIndexFace);
    CBmpDC dc(m_partsSurface.GetBitmap());
    dc.SetBkMode(TRANSPARENT);
    const CCindelData* song = GetData();
    for (int row = m_threadFirstRow, y = 0; row < GetRowCount() && y < m_monitorRect.bottom;
         ++row, y += kRowHeight) {
        CChannelData& data = *m_rows[static_cast<size_t>(row)];
        m_partsSurface.DrawFrame3D(0, y, m_partsWidth, kRowHeight, CTrackMonitorPart::kIndexLight,
                                   CTrackMonitorPart::kIndexShadow);
        CFont* old = dc.SelectObject(CTrackMonitorPart::GetFont());
        dc.SetTextColor(CTrackMonitorPart::GetTextColor());
        CRect label(4, y + 2, kPartsLeft, y + kRowHeight - 2);
        dc.DrawText(FormatText("%c%02d", 'A' + data.port, data.channel + 1), &label,
                    DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        dc.SelectObject(old);
        bool rhythm = !data.tracks.empty();
        for (int track : data.tracks) {
            const CTrack* owner = song ? song->GetTrack(track) : nullptr;
            if (!owner || !owner->IsRhythm())
                rhythm = false;
        }
        for (auto& part : data.parts) {
            part->DrawStatic(&m_partsSurface, &dc);
            part->SetTarget(data.state, data.module, rhythm ? TRUE : FALSE);
            part->DrawValue(&m_partsSurface, &dc);
        }
    }
}

void CPlayMonitorSheet::DrawTrackLabels() {
    CRect area = m_monitorRect;
    const int shift = m_partsWidth - m_hscroll.GetPos();
    if (shift > 0)
        area.left += shift;
    if (area.IsRectEmpty()) {
        m_labelSurface.Destroy();
        return;
    }
    IPaneViewServices* view = GetPaneViewServices();
    auto* trackList = view ? static_cast<CTrackListSheet*>(view->GetTrackListSheet()) : nullptr;
    if (m_labelSurface.GetWidth() != area.Width() || m_labelSurface.GetHeight() != area.Height() ||
        !m_labelSurface.GetBitmap()) {
        m_labelSurface.Destroy();
        if (!m_labelSurface.Create(area.Width(), area.Height(), 8))
            return;
    }
    RGBQUAD palette[256] = {};
    if (trackList)
        std::copy(trackList->GetPalette(), trackList->GetPalette() + 256, palette);
    else
        for (int index = 0; index < 256; ++index)
            palette[index] = MakeQuad(
                index == CTrackListSheet::kIndexCurrent
                    ? 0x800000
                    : (index == CTrackListSheet::kIndexFace ? GetSysColor(COLOR_BTNFACE) : 0xC0C0C0));
    m_labelSurface.SetColorTable(palette);
    m_labelSurface.ResetClip();
    m_labelSurface.FillRect(0, 0, area.Width(), area.Height(), CTrackListSheet::kIndexFace);
    const CCindelData* song = GetData();
    if (!song)
        return;
    CWordArray skins;
    const CTrack* current = song->GetCurrentTrack();
    if (current && current->GetOnionskin() && current->GetOnionskin()->m_bOn)
        current->GetOnionskin()->GetSkinTracks(&skins, song, FALSE);
    CBmpDC dc(m_labelSurface.GetBitmap());
    dc.SetBkMode(TRANSPARENT);
    CFont* old = trackList ? dc.SelectObject(trackList->GetFont()) : nullptr;
    CDibSection* icon = trackList ? trackList->GetPerformIcon() : nullptr;
    const int left = std::min(0, m_partsWidth - m_hscroll.GetPos());
    for (int row = m_threadFirstRow, y = 0; row < GetRowCount() && y < area.Height();
         ++row, y += kRowHeight) {
        const CChannelData& data = *m_rows[static_cast<size_t>(row)];
        for (size_t k = 0; k < data.tracks.size(); ++k) {
            const int index = data.tracks[k];
            const CTrack* track = song->GetTrack(index);
            if (!track)
                continue;
            const int x = left + kLabelWidth * static_cast<int>(k);
            m_labelSurface.DrawFrame3D(x, y, kLabelWidth, kRowHeight, CTrackListSheet::kIndexHighlight,
                                       CTrackListSheet::kIndexFrameShadow);
            CRect inner(x, y, x + kLabelWidth, y + kRowHeight);
            inner.DeflateRect(2, 2);
            m_labelSurface.DrawFrame3D(inner.left, inner.top, kIconBoxWidth, inner.Height(),
                                       CTrackListSheet::kIndexFrameShadow, CTrackListSheet::kIndexHighlight);
            if (track->IsPlay() && icon)
                m_labelSurface.CopyTransparent(inner.left + (kIconBoxWidth - icon->GetWidth()) / 2,
                                               inner.top + (inner.Height() - icon->GetHeight()) / 2,
                                               icon->GetWidth(), icon->GetHeight(), icon, 0, 0, 0);
            CRect text(inner.left + 19, inner.top, inner.right, inner.bottom);
            COLORREF color = GetSysColor(COLOR_WINDOWTEXT);
            int skin = -1;
            for (int j = 0; j < skins.GetSize(); ++j) {
                if (skins[j] == index)
                    skin = j;
            }
            if (index == song->GetCurrentTrackIndex()) {
                m_labelSurface.FillRect(text.left, text.top, text.Width(), text.Height(),
                                        CTrackListSheet::kIndexCurrent);
                color = 0xFFFFFF;
            } else if (skin >= 0) {
                const BYTE c = track->GetOnionSkinColor();
                m_labelSurface.FillRect(
                    text.left, text.top, text.Width(), text.Height(),
                    static_cast<BYTE>(CTrackListSheet::kIndexOnionFirst + (c == 255 ? skin % 7 : c % 7)));
            }
            dc.SetTextColor(color);
            CString name = track->GetName();
            if (name.IsEmpty())
                name = FormatText("(Tr.%02d)", index + 1);
            CRect textRect(text.left + 2, text.top, text.right, text.bottom);
            dc.DrawText(name, &textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        }
    }
    if (old)
        dc.SelectObject(old);
}

void CPlayMonitorSheet::ShowSurfaces(const CRect* dirty) {
    if (!GetSafeHwnd())
        return;
    CClientDC dc(this);
    const int position = m_hscroll.GetPos();
    {
        CSingleLock lock(&m_lock, true);
        if (m_partsSurface.GetBitmap()) {
            CRect area(position, 0, m_partsSurface.GetWidth(), m_monitorRect.Height());
            if (dirty)
                area.IntersectRect(area, *dirty);
            area.IntersectRect(area, CRect(0, 0, m_partsSurface.GetWidth(), m_monitorRect.Height()));
            if (!area.IsRectEmpty()) {
                CBmpDC source(m_partsSurface.GetBitmap());
                dc.BitBlt(area.left - position, area.top, area.Width(), area.Height(), &source, area.left,
                          area.top, SRCCOPY);
            }
        }
    }
    if (!dirty && m_labelSurface.GetBitmap()) {
        CBmpDC source(m_labelSurface.GetBitmap());
        dc.BitBlt(std::max(m_partsWidth - position, 0), 0, m_labelSurface.GetWidth(),
                  m_labelSurface.GetHeight(), &source, 0, 0, SRCCOPY);
    }
}

void CPlayMonitorSheet::Rebuild() {
    const bool running = HasThread();
    Stop();
    LayoutWindows();
    UpdateVerticalRange();
    LayoutParts();
    UpdateHorizontalRange();
    CreatePartsSurface();
    DrawRows();
    DrawTrackLabels();
    Invalidate(FALSE);
    if (running || m_shown)
        Start();
}

// --- Sheet operations ---------------------------------------------------------------------------

void CPlayMonitorSheet::OnCurrentTrackChanged() {
    DrawTrackLabels();
    ShowSurfaces(nullptr);
}

void CPlayMonitorSheet::OnTrackPlayStateChanged() {
    OnCurrentTrackChanged();
}

void CPlayMonitorSheet::OnOnionskinChanged() {
    OnCurrentTrackChanged();
}

void CPlayMonitorSheet::OnActivate() {
    m_shown = true;
    SetPlayMonitorShown(true);
    if (CCustomToolBarManager* toolBars = CCustomToolBarManager::GetInstance()) {
        for (UINT id : kToolBarChildrenOff)
            toolBars->EnableChildren(id, FALSE);
    }
    BuildRows();
    Rebuild();
    if (GetSafeHwnd())
        SetFocus();
    if (CTrackMonitorWnd* source = GetPartSource())
        source->SetAllTracksMode();
}

void CPlayMonitorSheet::OnDeactivate() {
    Stop();
    {
        CSingleLock lock(&m_lock, true);
        m_partsSurface.Destroy();
    }
    m_rows.clear();
    m_shown = false;
    SetPlayMonitorShown(false);
    if (CTrackMonitorBar* bar = CTrackMonitorBar::GetInstance()) {
        bar->StopThread();
        bar->GetMonitorWnd()->SetAllTracksMode();
        bar->UpdateTarget(FALSE);
    } else if (m_partSource) {
        m_partSource->SetAllTracksMode();
    }
}

void CPlayMonitorSheet::OnTracksChanged() {
    if (!m_shown)
        return;
    Stop();
    BuildRows();
    Rebuild();
}

BOOL CPlayMonitorSheet::OnSheetMouseWheel(UINT flags, short delta, int x, int y) {
    if (GetCapture())
        return FALSE;
    CPoint point(x, y);
    ScreenToClient(&point);
    CRect client;
    GetClientRect(&client);
    if (!client.PtInRect(point))
        return FALSE;
    if (flags & MK_SHIFT) {
        if (m_hscroll.SetPos(m_hscroll.GetPos() - delta / 3, FALSE))
            OnScroll(&m_hscroll);
    } else {
        if (m_vscroll.SetPos(m_vscroll.GetPos() - delta / 30, FALSE))
            OnScroll(&m_vscroll);
    }
    return TRUE;
}

void CPlayMonitorSheet::OnScroll(CScrollWnd* bar) {
    if (bar == &m_vscroll) {
        Stop();
        m_threadFirstRow = m_vscroll.GetPos();
        LayoutParts();
        CreatePartsSurface();
        DrawRows();
        DrawTrackLabels();
        ShowSurfaces(nullptr);
        if (m_shown)
            Start();
    } else {
        m_threadPosition = m_hscroll.GetPos();
        DrawTrackLabels();
        Invalidate(FALSE);
    }
}

// --- Drawing thread -----------------------------------------------------------------------------

void CPlayMonitorSheet::DrawFrame(CRect* dirty) {
    dirty->SetRectEmpty();
    CSingleLock lock(&m_lock, true);
    if (!m_partsSurface.GetBitmap())
        return;
    CBmpDC dc(m_partsSurface.GetBitmap());
    dc.SetBkMode(TRANSPARENT);
    for (int row = m_threadFirstRow, y = 0; row < GetRowCount() && y < m_monitorRect.bottom;
         ++row, y += kRowHeight) {
        CChannelData& data = *m_rows[static_cast<size_t>(row)];
        for (auto& part : data.parts)
            part->Update(data.state, data.device, data.channel, &m_partsSurface, &dc, dirty);
    }
}

LRESULT CPlayMonitorSheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (CRect rect; TakeDirty(message, &rect)) {
        if (!rect.IsRectEmpty())
            ShowSurfaces(&rect);
        return 0;
    }
    return CCindelViewSheet::WindowProc(message, wParam, lParam);
}

// --- Window messages ----------------------------------------------------------------------------

void CPlayMonitorSheet::OnPaint() {
    CPaintDC dc(this);
    if (m_rows.empty()) {
        CBrush face(GetSysColor(COLOR_BTNFACE));
        dc.FillRect(&m_monitorRect, &face);
        return;
    }
    const int position = m_hscroll.GetPos();
    {
        // Only the part that needs painting: the drawing thread's frames invalidate little.
        CRect area(0, 0, std::max(0, std::min(m_partsSurface.GetWidth() - position, m_monitorRect.Width())),
                   m_monitorRect.Height());
        area.IntersectRect(area, dc.m_ps.rcPaint);
        CSingleLock lock(&m_lock, true);
        if (m_partsSurface.GetBitmap() && !area.IsRectEmpty()) {
            CBmpDC source(m_partsSurface.GetBitmap());
            dc.BitBlt(area.left, area.top, area.Width(), area.Height(), &source, area.left + position,
                      area.top, SRCCOPY);
        }
    }
    if (m_labelSurface.GetBitmap()) {
        CBmpDC source(m_labelSurface.GetBitmap());
        dc.BitBlt(std::max(m_partsWidth - position, 0), 0, m_labelSurface.GetWidth(),
                  m_labelSurface.GetHeight(), &source, 0, 0, SRCCOPY);
    }
}

void CPlayMonitorSheet::OnSize(UINT type, int cx, int cy) {
    CCindelViewSheet::OnSize(type, cx, cy);
    if (m_shown)
        Rebuild();
    else
        LayoutWindows();
}

void CPlayMonitorSheet::OnDestroy() {
    Stop();
    CCindelViewSheet::OnDestroy();
}

int CPlayMonitorSheet::RowAt(int y) const {
    if (y < 0)
        return -1;
    const int row = y / kRowHeight + m_threadFirstRow;
    return row < GetRowCount() && y < m_monitorRect.bottom ? row : -1;
}

int CPlayMonitorSheet::TrackLabelAt(CPoint point, bool* inIcon) const {
    const int row = RowAt(point.y);
    if (row < 0)
        return -1;
    const int offset = point.x - (m_partsWidth - m_hscroll.GetPos());
    if (offset < 0)
        return -1;
    const int column = offset / kLabelWidth;
    const CChannelData& data = *m_rows[static_cast<size_t>(row)];
    if (column >= static_cast<int>(data.tracks.size()))
        return -1;
    CRect inner(column * kLabelWidth, 0, (column + 1) * kLabelWidth, kRowHeight);
    inner.DeflateRect(2, 2);
    const int x = offset;
    const int y = (point.y % kRowHeight);
    *inIcon = x >= inner.left && x < inner.left + kIconBoxWidth && y >= inner.top && y < inner.bottom;
    return data.tracks[static_cast<size_t>(column)];
}

bool CPlayMonitorSheet::PartAt(CPoint point, int* row, int* part) const {
    *row = RowAt(point.y);
    if (*row < 0)
        return false;
    const CPoint inSurface(point.x + m_hscroll.GetPos(), point.y);
    const auto& parts = m_rows[static_cast<size_t>(*row)]->parts;
    for (size_t index = 0; index < parts.size(); ++index) {
        if (parts[index]->GetRect().PtInRect(inSurface)) {
            *part = static_cast<int>(index);
            return true;
        }
    }
    return false;
}

void CPlayMonitorSheet::LabelButton(bool left, bool doubleClick, UINT flags, CPoint point) {
    bool inIcon = false;
    const int track = TrackLabelAt(point, &inIcon);
    if (track < 0)
        return;
    if (inIcon) {
        if (left)
            ToggleTrackMute(track);
        else
            SoloTrack(track);
        return;
    }
    if (!left)
        return;
    IPaneViewServices* view = GetPaneViewServices();
    CCindelData* song = GetData();
    if (!view || !song)
        return;
    // The track-select pane's onion-skin click, which notifies this sheet.
    if (flags & (MK_CONTROL | MK_SHIFT)) {
        bool added = false;
        CTrackSelectWnd::ClickOnionskinTrack(track, (flags & MK_CONTROL) != 0, &added);
        return;
    }
    if (doubleClick)
        view->ShowTrackSheet();
    else
        view->SetCurrentTrack(track, TRUE);
}

void CPlayMonitorSheet::PartButtonDown(bool left, bool doubleClick, CPoint point) {
    const BYTE mode = GetMode();
    if (mode == 2) {
        if (m_dragging) {
            m_dragging = false;
            ReleaseCapture();
            if (m_pressedRow >= 0 && m_pressedRow < GetRowCount()) {
                CChannelData& data = *m_rows[static_cast<size_t>(m_pressedRow)];
                data.parts[static_cast<size_t>(m_pressedPart)]->SendItemValue(
                    data.state, data.device, data.channel, m_dragItem, m_dragStartValue, FALSE);
            }
            return;
        }
        if (left)
            return;
        int row = -1;
        int index = -1;
        if (!PartAt(point, &row, &index))
            return;
        CChannelData& data = *m_rows[static_cast<size_t>(row)];
        CTrackMonitorPart* part = data.parts[static_cast<size_t>(index)].get();
        const CPoint inSurface(point.x + m_hscroll.GetPos(), point.y);
        const int item = part->HitTestItem(inSurface);
        if (doubleClick) {
            part->SendItemValue(data.state, data.device, data.channel, item, 0, TRUE);
            return;
        }
        SetCapture();
        m_dragging = true;
        m_pressedRow = row;
        m_pressedPart = index;
        m_dragItem = item;
        m_dragStartY = point.y;
        m_dragStartValue = m_dragLastValue = part->GetItemValue(item);
        return;
    }
    const bool increment = (mode == 0) == left;
    if (GetCapture() == this && m_pressedRow >= 0 && m_pressedRow < GetRowCount()) {
        if (increment == m_pressedIncrement)
            return;
        KillTimer(CTrackMonitorWnd::kRepeatTimer);
        m_rows[static_cast<size_t>(m_pressedRow)]->parts[static_cast<size_t>(m_pressedPart)]->SetPressState(
            m_pressedIncrement ? CTrackMonitorPart::kPressFastUp : CTrackMonitorPart::kPressFastDown);
        return;
    }
    int row = -1;
    int index = -1;
    if (!PartAt(point, &row, &index))
        return;
    SetCapture();
    m_pressedRow = row;
    m_pressedPart = index;
    m_pressedIncrement = increment;
    CTrackMonitorPart* part = m_rows[static_cast<size_t>(row)]->parts[static_cast<size_t>(index)].get();
    part->SetPressedItem(part->HitTestItem(CPoint(point.x + m_hscroll.GetPos(), point.y)));
    part->SetPressState(increment ? CTrackMonitorPart::kPressSingleUp : CTrackMonitorPart::kPressSingleDown);
    SetTimer(CTrackMonitorWnd::kRepeatTimer, CTrackMonitorWnd::kRepeatDelay);
}

void CPlayMonitorSheet::PartButtonUp(bool left) {
    const BYTE mode = GetMode();
    if (mode == 2) {
        if (m_dragging && !left) {
            m_dragging = false;
            ReleaseCapture();
        }
        return;
    }
    if (GetCapture() != this || m_pressedRow < 0 || m_pressedRow >= GetRowCount())
        return;
    CTrackMonitorPart* part =
        m_rows[static_cast<size_t>(m_pressedRow)]->parts[static_cast<size_t>(m_pressedPart)].get();
    const bool increment = (mode == 0) == left;
    if (increment == m_pressedIncrement) {
        ReleaseCapture();
        KillTimer(CTrackMonitorWnd::kRepeatTimer);
        const BYTE state = part->GetPressState();
        if (state != CTrackMonitorPart::kPressSingleUp && state != CTrackMonitorPart::kPressSingleDown)
            part->SetPressState(CTrackMonitorPart::kPressIdle);
        m_pressedRow = -1;
    } else {
        part->SetPressState(m_pressedIncrement ? CTrackMonitorPart::kPressRepeatUp
                                               : CTrackMonitorPart::kPressRepeatDown);
    }
}

void CPlayMonitorSheet::OnTimer(UINT_PTR id) {
    if (id != CTrackMonitorWnd::kRepeatTimer) {
        CCindelViewSheet::OnTimer(id);
        return;
    }
    KillTimer(CTrackMonitorWnd::kRepeatTimer);
    if (m_pressedRow >= 0 && m_pressedRow < GetRowCount())
        m_rows[static_cast<size_t>(m_pressedRow)]->parts[static_cast<size_t>(m_pressedPart)]->SetPressState(
            m_pressedIncrement ? CTrackMonitorPart::kPressRepeatUp : CTrackMonitorPart::kPressRepeatDown);
}

void CPlayMonitorSheet::OnMouseMove(UINT, CPoint point) {
    if (!m_dragging || m_pressedRow < 0 || m_pressedRow >= GetRowCount())
        return;
    CChannelData& data = *m_rows[static_cast<size_t>(m_pressedRow)];
    CTrackMonitorPart* part = data.parts[static_cast<size_t>(m_pressedPart)].get();
    const int value = part->DragItemValue(m_dragItem, m_dragStartValue, m_dragStartY - point.y);
    if (value != m_dragLastValue) {
        m_dragLastValue = value;
        part->SendItemValue(data.state, data.device, data.channel, m_dragItem, value, FALSE);
    }
}

void CPlayMonitorSheet::OnLButtonDown(UINT flags, CPoint point) {
    if (!GetCapture() && point.x >= m_partsWidth - m_hscroll.GetPos())
        LabelButton(true, false, flags, point);
    else
        PartButtonDown(true, false, point);
}

void CPlayMonitorSheet::OnLButtonDblClk(UINT flags, CPoint point) {
    if (!GetCapture() && point.x >= m_partsWidth - m_hscroll.GetPos())
        LabelButton(true, true, flags, point);
    else
        PartButtonDown(true, GetMode() == 2, point);
}

void CPlayMonitorSheet::OnRButtonDown(UINT flags, CPoint point) {
    if (!GetCapture() && point.x >= m_partsWidth - m_hscroll.GetPos())
        LabelButton(false, false, flags, point);
    else
        PartButtonDown(false, false, point);
}

void CPlayMonitorSheet::OnRButtonDblClk(UINT flags, CPoint point) {
    if (!GetCapture() && point.x >= m_partsWidth - m_hscroll.GetPos())
        LabelButton(false, true, flags, point);
    else
        PartButtonDown(false, GetMode() == 2, point);
}

void CPlayMonitorSheet::OnLButtonUp(UINT, CPoint) {
    PartButtonUp(true);
}

void CPlayMonitorSheet::OnRButtonUp(UINT, CPoint) {
    PartButtonUp(false);
}

BOOL CPlayMonitorSheet::OnSetCursor(CWnd* window, UINT hitTest, UINT message) {
    CPoint point;
    GetCursorPos(&point);
    ScreenToClient(&point);
    bool inIcon = false;
    if (window == this && point.x >= m_partsWidth - m_hscroll.GetPos() && TrackLabelAt(point, &inIcon) >= 0 &&
        inIcon) {
        ::SetCursor(LoadCursor(nullptr, IDC_HAND));
        return TRUE;
    }
    return CCindelViewSheet::OnSetCursor(window, hitTest, message);
}
