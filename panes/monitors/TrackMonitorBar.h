#pragma once

// The main frame's dialog bar that holds the track monitor strip and keeps it bound to the port
// and channel of the current track. Owned by the main frame; user-interface thread only.

#include <memory>

#include "panes/monitors/TrackMonitorWnd.h"
#include "ui/frame/CindelDialogBar.h"

class CTrackMonitorBar : public CCindelDialogBar {
public:
    static constexpr UINT kTemplateId = 273;
    static constexpr UINT kBarId = 129;
    static constexpr int kStripLeft = 9;
    static constexpr int kStripTop = 3;

    CTrackMonitorBar();
    ~CTrackMonitorBar() override;

    // The process's bar (null when there is none).
    static CTrackMonitorBar* GetInstance();

    // Once, after the frame made the bar: the strip, its layout file (else the default parts),
    // layout, palette and target. The drawing thread is not started here.
    void Initialize();
    // After the part list changed.
    void Relayout();
    // Stops the thread, rebinds the strip to the current track and restarts it while the bar is
    // visible; with onlyIfChanged nothing happens when port and channel are the shown ones. The
    // all-tracks channel list is made anew in every case.
    void UpdateTarget(BOOL onlyIfChanged);
    void StopThread();

    CTrackMonitorWnd* GetMonitorWnd() { return m_wnd.get(); }
    // The fourteen parts of a first start.
    static void AddDefaultParts(CTrackMonitorWnd* wnd);
    // Distinct (port, channel) mirrors of the song's non-rhythm, non-conductor tracks whose port
    // has an open device, for the keyboard's all-tracks mode.
    static void UpdateAllTracksChannels();

protected:
    void OnInitBar() override;
    void OnDestroy() override;

private:
    void PlaceStrip();

    std::unique_ptr<CTrackMonitorWnd> m_wnd;
    int m_port = -1;
    int m_channel = -1;
};
