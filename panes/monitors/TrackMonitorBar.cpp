#include "panes/monitors/TrackMonitorBar.h"

#include <algorithm>

#include "midi/MidiOutDevice.h"
#include "midi/MidiOutPort.h"
#include "panes/framework/PaneViewServices.h"
#include "panes/monitors/TrackMonitorPartInstrument.h"
#include "panes/monitors/TrackMonitorPartKeyboard.h"
#include "platform/gui/FrameWnd.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"
#include "song/Track.h"

namespace {

CTrackMonitorBar* g_bar = nullptr;

} // namespace

CTrackMonitorBar::CTrackMonitorBar() : m_wnd(std::make_unique<CTrackMonitorWnd>()) {
    g_bar = this;
}

CTrackMonitorBar::~CTrackMonitorBar() {
    m_wnd->Stop();
    if (g_bar == this)
        g_bar = nullptr;
}

CTrackMonitorBar* CTrackMonitorBar::GetInstance() {
    return g_bar;
}

void CTrackMonitorBar::AddDefaultParts(CTrackMonitorWnd* wnd) {
    struct SControl {
        int controller;
        const char* label;
        COLORREF color;
    };
    wnd->AddPart(std::make_unique<CTrackMonitorPartInstrument>());
    auto velocity = std::make_unique<CTrackMonitorPartVelocity>();
    wnd->AddPart(std::move(velocity));
    const SControl first[] = {{7, "VOL", 0x0000FF}, {11, "EXP", 0x0000FF}, {10, "PAN", 0xFFD9B3}};
    for (const SControl& control : first)
        wnd->AddPart(std::make_unique<CTrackMonitorPartControlChange>(28, control.controller, control.label,
                                                                      control.color));
    wnd->AddPart(std::make_unique<CTrackMonitorPartPitchBend>());
    const SControl second[] = {{1, "MOD", 0xFF7F7F},   {64, "HOLD", 0x00E0E0}, {74, "CUT", 0x6DC9FF},
                               {71, "RESO", 0x6DC9FF}, {91, "REV", 0x6FFFFF},  {93, "CHO", 0x6FFFFF},
                               {94, "DLY", 0x6FFFFF}};
    for (const SControl& control : second)
        wnd->AddPart(std::make_unique<CTrackMonitorPartControlChange>(28, control.controller, control.label,
                                                                      control.color));
    wnd->AddPart(std::make_unique<CTrackMonitorPartKeyboard>());
}

void CTrackMonitorBar::UpdateAllTracksChannels() {
    auto channels = std::make_shared<CTrackMonitorPartKeyboard::CChannelList>();
    IPaneViewServices* view = GetPaneViewServices();
    const CCindelData* song = CCindelAccessor::GetData();
    if (view && song) {
        for (int index = 0; index < song->GetTrackCount(); ++index) {
            const CTrack* track = song->GetTrack(index);
            if (!track || track->IsConductor() || track->IsRhythm())
                continue;
            CMidiOutDevice* device = view->GetMidiOutPort(track->GetPort() & 15)->GetDevice();
            if (!device)
                continue;
            const CMonitorChannel* channel = &device->GetState().GetChannel(track->GetChannel() & 15);
            if (std::find(channels->begin(), channels->end(), channel) == channels->end())
                channels->push_back(channel);
        }
    }
    CTrackMonitorPartKeyboard::SetAllTracksChannels(std::move(channels));
}

void CTrackMonitorBar::OnInitBar() {
    SetWindowText("トラックモニターバー");
}

void CTrackMonitorBar::Initialize() {
    SetWindowText("トラックモニターバー");
    m_wnd->Create(this);
    if (!m_wnd->LoadLayout()) {
        m_wnd->DeleteAllParts();
        AddDefaultParts(m_wnd.get());
    }
    PlaceStrip();
    m_wnd->ResetPalette();
    m_wnd->AttachToCurrentTrack();
    m_wnd->RedrawStatic();
}

void CTrackMonitorBar::PlaceStrip() {
    const CSize size = m_wnd->Layout();
    if (m_wnd->GetSafeHwnd())
        m_wnd->SetWindowPos(nullptr, kStripLeft, kStripTop, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    m_sizeDefault = CSize(size.cx + 13, 30);
}

void CTrackMonitorBar::Relayout() {
    PlaceStrip();
    m_wnd->ResetPalette();
    m_wnd->RedrawStatic();
    if (GetSafeHwnd() && IsFloating() && IsVisible()) {
        ShowWindow(SW_HIDE);
        ShowWindow(SW_SHOW);
    }
    if (CFrameWnd* frame = GetDockingFrame())
        frame->RecalcLayout();
    UpdateTarget(FALSE);
}

void CTrackMonitorBar::UpdateTarget(BOOL onlyIfChanged) {
    UpdateAllTracksChannels();
    const CTrack* track = CCindelAccessor::GetCurrentTrack();
    const int port = track ? track->GetPort() : -1;
    const int channel = track ? track->GetChannel() : -1;
    if (onlyIfChanged && port == m_port && channel == m_channel)
        return;
    m_wnd->Stop();
    if (!GetSafeHwnd() || !IsVisible())
        return;
    m_wnd->AttachToCurrentTrack();
    m_wnd->RedrawAll();
    m_wnd->Start();
    m_port = port;
    m_channel = channel;
}

void CTrackMonitorBar::StopThread() {
    m_wnd->Stop();
}

void CTrackMonitorBar::OnDestroy() {
    m_wnd->Stop();
    CCindelDialogBar::OnDestroy();
}
