#pragma once

// The own-drawn scroll bar of the panes: a horizontal or vertical child window that keeps an
// integer position in [min, max] and tells one listener about every change the user makes
// (arrows, clicks into the track, press-and-hold repeat, thumb drag). The pane places it, gives
// it its range and page and reads the position.

#include "platform/gui/Wnd.h"
#include "ui/controls/ThemeManager.h"

class CScrollWnd;

class CScrollWndEvent {
public:
    // The user moved the position; read it with GetPos.
    virtual void OnScroll(CScrollWnd* bar) = 0;
    // The left button was released after a press on the bar.
    virtual void OnScrollEnd(CScrollWnd* bar) = 0;

protected:
    ~CScrollWndEvent() = default;
};

class CScrollWnd : public CWnd {
public:
    // Parts as the hit test returns them.
    enum EPart {
        kNone = 0,
        kFirstArrow = 1,
        kSecondArrow = 2,
        kThumb = 3,
        kTrackBefore = 4,
        kTrackAfter = 5
    };
    static constexpr UINT_PTR kRepeatTimer = 103;
    static constexpr UINT kFirstRepeatDelay = 400;
    static constexpr UINT kRepeatInterval = 50;
    static constexpr int kMinimumThumb = 16;

    CScrollWnd() = default;
    ~CScrollWnd() override;

    // A visible child with control id 0; listener may be null.
    using CWnd::Create;
    BOOL Create(CRect rect, CWnd* parent, BOOL horizontal, CScrollWndEvent* listener);
    // Stores the values, then SetPos(pos, notify), then repaints.
    void SetScrollInfo(int min, int max, int pos, int page, int lineStep, int pageStep, BOOL notify);
    // FALSE when the clamped position is the current one; otherwise stores it, repaints at once
    // and, with notify, tells the listener.
    BOOL SetPos(int pos, BOOL notify);
    int ClampPos(int pos) const;

    int GetPos() const { return m_pos; }
    int GetMin() const { return m_min; }
    int GetMax() const { return m_max; }
    int GetPage() const { return m_page; }
    int GetLineStep() const { return m_lineStep; }
    int GetPageStep() const { return m_pageStep; }
    BOOL IsHorizontal() const { return m_horizontal; }
    // The range is empty when min >= max; the bar is then disabled.
    BOOL IsRangeEmpty() const { return m_min >= m_max; }
    int GetPressedPart() const { return m_pressedPart; }

    // Geometry along the bar's axis, from the client size.
    int GetArrowSize() const;
    int GetTrackLength() const;
    int GetThumbLength() const;
    int GetThumbStart() const;
    // The part under a client point.
    int HitTest(CPoint point) const;

protected:
    void OnPaint() override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnTimer(UINT_PTR id) override;
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message) override;
    void OnCaptureChanged(CWnd* window) override;

private:
    int Along(CPoint point) const { return m_horizontal ? point.x : point.y; }
    int Length() const { return m_horizontal ? m_clientWidth : m_clientHeight; }
    void Press(CPoint point);
    void StepPressedPart();
    void Repaint();
    void EndPress();
    CRect PartRect(int start, int end) const;
    void DrawArrowButton(CDC& dc, const CRect& rect, int direction, bool pressed);

    CScrollWndEvent* m_listener = nullptr;
    BYTE m_horizontal = 0;
    int m_min = 0;
    int m_max = 0;
    int m_page = 5;
    int m_lineStep = 1;
    int m_pageStep = 1;
    int m_pos = 0;
    int m_pressedPart = kNone;
    int m_clientWidth = 0;
    int m_clientHeight = 0;
    int m_grabOffset = 0;
    HTHEME m_theme = nullptr;
};
