#pragma once

// An integer range {begin, end} on a horizontal scale with tick marks and numeric labels. The
// user draws a new range by dragging across the scale, moves one end with the triangular handle
// under it, moves an end onto a label's value by clicking the label (left: begin, right: end)
// and cancels a drag with the other button. Every change the user makes is reported to one
// listener. The control draws into an off-screen bitmap of its client size.
//
// Layout (client pixels): the inner area is the client less 11 at the left and right and 1 at
// the top and bottom; the labels sit at its top, the bar below them (its top h + 4 below the
// inner top, h the height of "0", its bottom 8 above the inner bottom) and the handles below the
// bar. Values map linearly from the first mark (bar left) to the last mark (bar right - 1),
// truncated towards zero.
//
// User-interface thread only.

#include <vector>

#include "foundation/Range.h"
#include "platform/gui/GdiObjects.h"
#include "platform/gui/Wnd.h"

class CRangeWnd;

class CRangeWndEvent {
public:
    // The user changed the range; read it with GetRange.
    virtual void OnRangeChanged(CRangeWnd* wnd) = 0;

protected:
    ~CRangeWndEvent() = default;
};

class CRangeWnd : public CWnd {
public:
    // One mark given to Create: its value and whether a label shows it.
    struct SMark {
        int value;
        BYTE showLabel;
    };
    // One mark of the scale, sorted by value, with its layout.
    struct SScaleData {
        int value = 0;
        BYTE showLabel = 0;
        int x = 0;
        CRect labelRect; // empty without label
    };
    // What lies under a point.
    enum EHit {
        kHitNone = 0,
        kHitLabel = 1,
        kHitBar = 2,
        kHitBeginHandle = 3,
        kHitEndHandle = 4,
    };

    CRangeWnd() = default;
    ~CRangeWnd() override;

    // Creates the child window (client edge, id) and copies and sorts the marks. FALSE when the
    // window cannot be made or when the marks do not span two different values (the mapping
    // needs a first and a last value that differ). The range is stored as given.
    using CWnd::Create;
    BOOL Create(CWnd* parent, CRect rect, CRangeWndEvent* listener, const SMark* marks, int markCount,
                CRange range, int min, int max, UINT id);

    // Normalises range and holds both ends to [min, max]; a different result is stored, drawn
    // and, with notify, reported.
    void SetRange(CRange range, BOOL notify);
    CRange GetRange() const { return m_range; }
    // Outside mode highlights the scale outside the range instead of inside it.
    void SetOutside(BOOL outside);
    BOOL GetOutside() const { return m_outside; }
    void Enable(BOOL enable);

    // Layout and mapping, in client coordinates.
    int ValueToX(int value) const;
    int XToValue(int x) const;
    // The hit at point; for kHitLabel, *mark is the mark's index.
    int HitTest(CPoint point, int* mark) const;
    const CRect& GetBarRect() const { return m_barRect; }
    const std::vector<SScaleData>& GetMarks() const { return m_marks; }
    int GetHotLabel() const { return m_hotLabel; }
    // The off-screen picture (for tests of the drawing).
    CBitmap* GetSurface() { return &m_surface; }

protected:
    void OnPaint() override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnRButtonDown(UINT flags, CPoint point) override;
    void OnRButtonUp(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnMouseLeave() override;
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message) override;

private:
    void Layout();
    void Render();
    int LabelAt(CPoint point) const;
    void ReleaseOwnCapture();

    CRangeWndEvent* m_listener = nullptr;
    CRange m_range;
    int m_min = 0;
    int m_max = 0;
    std::vector<SScaleData> m_marks;
    CBitmap m_surface;
    CFont m_font;
    CFont m_underlineFont;
    BOOL m_outside = FALSE;
    CRect m_barRect;
    int m_hotLabel = -1;
    int m_dragMode = kHitNone;
    CRange m_savedRange;
    int m_grabOffset = 0;
    int m_anchor = 0;
    BYTE m_leaveTracking = 0;
};
