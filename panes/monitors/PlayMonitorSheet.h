#pragma once

// The play monitor: the view's third sheet. For every output port with an open device it shows
// sixteen rows, one per channel, of copies of the track monitor's parts, and right of them the
// tracks that play on that port and channel with their mute button. A drawing thread refreshes
// the parts every 33 ms from the devices' state mirrors; the mouse steps, drags and resets
// values as on the track monitor, mutes and solos tracks and picks the current track.
//
// Threads: the drawing thread (Run) updates the visible rows' parts into the parts surface under
// m_lock and posts the changed rectangle; everything else runs on the user-interface thread,
// which changes rows, surfaces and layout only while the thread is stopped.

#include <memory>
#include <vector>

#include "panes/framework/CindelViewSheet.h"
#include "panes/monitors/MonitorThread.h"
#include "panes/monitors/TrackMonitorPart.h"
#include "platform/core/Thread.h"
#include "song/CindelAccessor.h"
#include "ui/controls/DibSection_8.h"
#include "ui/controls/ScrollWnd.h"

class CMidiOutDevice;
class CModule;
class CTrackMonitorWnd;

class CPlayMonitorSheet : public CCindelViewSheet,
                          public CScrollWndEvent,
                          public CCindelAccessor,
                          public CMonitorThread {
public:
    static constexpr int kRowHeight = 28;
    static constexpr int kPartsLeft = 32;
    static constexpr int kLabelWidth = 128;
    static constexpr int kIconBoxWidth = 18;

    // One row: a port and channel with its parts and tracks.
    struct CChannelData {
        BYTE port = 0;
        CModule* module = nullptr;
        CMidiOutDevice* device = nullptr;
        const CMonitorChannel* state = nullptr;
        BYTE channel = 0;
        std::vector<std::unique_ptr<CTrackMonitorPart>> parts;
        std::vector<int> tracks;
    };
    // A port that rows are made for.
    struct SPort {
        int port;
        CMidiOutDevice* device;
        CModule* module;
    };

    CPlayMonitorSheet();
    ~CPlayMonitorSheet() override;

    static CPlayMonitorSheet* GetInstance();
    using CCindelViewSheet::Create;
    BOOL Create(CWnd* parent);

    // CCindelViewSheet.
    void OnCurrentTrackChanged() override;
    void OnTrackPlayStateChanged() override;
    void OnOnionskinChanged() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnTracksChanged() override;
    BOOL OnSheetMouseWheel(UINT flags, short delta, int x, int y) override;
    BOOL IsFocusOnClick() const override { return FALSE; }
    BOOL WantsMouseLeave() const override { return FALSE; }

    // CScrollWndEvent.
    void OnScroll(CScrollWnd* bar) override;
    void OnScrollEnd(CScrollWnd*) override {}

    // The ports with an open device, from the view (tests give their own with SetPorts).
    std::vector<SPort> CollectPorts() const;
    void SetPorts(std::vector<SPort> ports) { m_testPorts = std::move(ports), m_useTestPorts = true; }
    // Parts are cloned from this strip (the track monitor bar's when null).
    void SetPartSource(CTrackMonitorWnd* source) { m_partSource = source; }

    void BuildRows();
    int GetRowCount() const { return static_cast<int>(m_rows.size()); }
    const CChannelData& GetRow(int row) const { return *m_rows[static_cast<size_t>(row)]; }
    int GetPartsWidth() const { return m_partsWidth; }
    int GetContentWidth() const { return m_contentWidth; }
    bool IsShown() const { return m_shown; }
    // Rebuilds everything that follows from the rows and the client size.
    void Rebuild();
    // One frame of the visible rows.
    void DrawFrame(CRect* dirty) override;
    CDibSection_8* GetLabelSurface() { return &m_labelSurface; }

protected:
    void OnPaint() override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnDestroy() override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    void OnRButtonDown(UINT flags, CPoint point) override;
    void OnRButtonUp(UINT flags, CPoint point) override;
    void OnRButtonDblClk(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnTimer(UINT_PTR id) override;
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void LayoutWindows();
    void UpdateVerticalRange();
    void UpdateHorizontalRange();
    void LayoutParts();
    void CreatePartsSurface();
    void DrawRows();
    void DrawTrackLabels();
    void ShowSurfaces(const CRect* dirty);
    int VisibleRowCount() const;
    int RowAt(int y) const;
    // Label area: the track index under the point, *inIcon for the mute box; -1 when none.
    int TrackLabelAt(CPoint point, bool* inIcon) const;
    bool PartAt(CPoint point, int* row, int* part) const;
    void LabelButton(bool left, bool doubleClick, UINT flags, CPoint point);
    void PartButtonDown(bool left, bool doubleClick, CPoint point);
    void PartButtonUp(bool left);
    CTrackMonitorWnd* GetPartSource() const;
    BYTE GetMode() const;

    CCriticalSection m_lock;
    CScrollWnd m_hscroll;
    CScrollWnd m_vscroll;
    bool m_shown = false;
    CRect m_monitorRect;
    std::vector<std::unique_ptr<CChannelData>> m_rows;
    int m_partsWidth = 0;
    int m_contentWidth = 0;
    CDibSection_8 m_partsSurface;
    CDibSection_8 m_labelSurface;
    int m_threadPosition = 0;
    int m_threadFirstRow = 0;
    // Mouse.
    bool m_pressedIncrement = false;
    int m_pressedRow = -1;
    int m_pressedPart = -1;
    int m_dragItem = 0;
    int m_dragStartValue = 0;
    int m_dragStartY = 0;
    int m_dragLastValue = 0;
    bool m_dragging = false;
    std::vector<SPort> m_testPorts;
    bool m_useTestPorts = false;
    CTrackMonitorWnd* m_partSource = nullptr;
};
