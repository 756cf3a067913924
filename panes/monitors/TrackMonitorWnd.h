#pragma once

// The strip of the track monitor bar: a row of monitor parts that shows the mirrored MIDI state
// of the current track's port and channel, redrawn every 33 ms by a drawing thread of its own,
// and lets the user step, drag, reset or insert values with the mouse. The parts and three
// options are stored in "TrackMonitor.dat".
//
// Threads: the drawing thread (Run) updates the parts into the surface under m_lock and posts
// the changed rectangle to the user-interface thread, which alone paints the window (copying
// from the surface under the same lock). Parts, palette, surface and target change only while
// the thread is stopped.

#include <memory>
#include <vector>

#include "foundation/ChunkSerializer.h"
#include "panes/monitors/MonitorThread.h"
#include "panes/monitors/TrackMonitorPart.h"
#include "platform/core/Thread.h"
#include "platform/gui/Wnd.h"
#include "ui/controls/DibSection_8.h"

class CTrackMonitorWnd : public CWnd, public CChunkSerializer, public CMonitorThread {
public:
    static constexpr int kMaxParts = 100;
    static constexpr int kHeight = 24;
    static constexpr UINT_PTR kRepeatTimer = 105;
    static constexpr UINT kRepeatDelay = 500;

    CTrackMonitorWnd();
    ~CTrackMonitorWnd() override;

    using CWnd::Create;
    BOOL Create(CWnd* bar);
    void AddPart(std::unique_ptr<CTrackMonitorPart> part);
    void DeleteAllParts();
    int GetPartCount() const { return static_cast<int>(m_parts.size()); }
    CTrackMonitorPart* GetPart(int index) const { return m_parts[static_cast<size_t>(index)].get(); }
    // Places the parts side by side; the strip's size.
    CSize Layout();
    // (Re)creates the surface at the strip's size and builds the palette.
    void ResetPalette();
    const RGBQUAD* GetPalette() const { return m_palette.get(); }
    // The current track's port and channel as the target.
    void AttachToCurrentTrack();
    // The drawing thread draws for the target as it was when the thread started.
    void SetTarget(const CMonitorChannel* state, CMidiOutDevice* device, BYTE channel, CModule* module,
                   BOOL rhythm);
    void RedrawStatic();
    void RedrawAll();
    // Under the lock, the rectangle (all when null) from the surface to the window.
    void Blit(CDC* dc, const RECT* rect);

    static CString GetLayoutPath();
    void SaveLayout();
    BOOL LoadLayout();
    bool SaveLayoutTo(const CString& path, CString* error) const { return SaveToFile(path, error); }
    bool LoadLayoutFrom(const CString& path, CString* error) { return LoadFromFile(path, error) != FALSE; }
    // Every part's all-tracks flag = the option and the play monitor is shown.
    void SetAllTracksMode();

    void Write(CChunkFile& file) const override;
    void ReadChunk(CFileUtility& file, WORD id, DWORD size) override;
    void OnBeginRead() override;
    CString GetFormatId() const override { return "TrackMonitorData"; }

    BYTE GetMode() const { return m_mode; }
    void SetMode(BYTE mode) { m_mode = mode <= 2 ? mode : 0; }
    bool GetAllTracksOption() const { return m_allTracksOption; }
    void SetAllTracksOption(bool on) { m_allTracksOption = on; }
    bool GetShowMapName() const { return m_showMapName; }
    void SetShowMapName(bool on);

    // One frame of every part.
    void DrawFrame(CRect* dirty) override;
    CDibSection_8* GetSurface() { return &m_surface; }

protected:
    void OnPaint() override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    void OnRButtonDown(UINT flags, CPoint point) override;
    void OnRButtonUp(UINT flags, CPoint point) override;
    void OnRButtonDblClk(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnTimer(UINT_PTR id) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    int HitTest(const CPoint& point) const;
    void ButtonDown(bool left, bool doubleClick, CPoint point);
    void ButtonUp(bool left);

    std::vector<std::unique_ptr<CTrackMonitorPart>> m_parts;
    CDibSection_8 m_surface;
    CCriticalSection m_lock;
    bool m_pressedIncrement = false;
    int m_pressedPart = -1;
    BYTE m_mode = 0;
    bool m_allTracksOption = true;
    bool m_showMapName = true;
    std::unique_ptr<RGBQUAD[]> m_palette;
    int m_dragItem = 0;
    int m_dragStartValue = 0;
    int m_dragStartY = 0;
    int m_dragLastValue = 0;
    bool m_dragging = false;
    const CMonitorChannel* m_channelState = nullptr;
    CMidiOutDevice* m_device = nullptr;
    BYTE m_channel = 0;
    CSize m_size;
};

// The twelve pitch-class colours (COLORREF, C first) of the palette and the chord names.
extern const COLORREF kMonitorPitchClassColors[12];
// Builds entries 0..56 of a monitor palette (system colours for text, faces and edges).
void BuildMonitorPalette(RGBQUAD* palette);
// The play monitor sheet's shown flag, read by SetAllTracksMode; set by the sheet.
bool IsPlayMonitorShown();
void SetPlayMonitorShown(bool shown);
