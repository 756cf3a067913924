#pragma once

// The draggable bar between two panes. It moves nothing itself: it reports where the user drags
// it, and a double click, to its owner.

#include "platform/gui/ToolTipCtrl.h"
#include "platform/gui/Wnd.h"

class CSplitterBar;

class CSplitterBarEvent {
public:
    // The bar was dragged; the rectangle is where it would now lie, in the parent's client
    // coordinates. The owner clamps it, moves the bar and lays out its panes.
    virtual void OnSplitterMove(CSplitterBar* bar, int left, int top, int right, int bottom) = 0;
    // Double click: the owner puts the bar back to its initial position.
    virtual void OnSplitterReset(CSplitterBar* bar) = 0;

protected:
    ~CSplitterBarEvent() = default;
};

class CSplitterBar : public CWnd {
public:
    // Flags: the bar moves left and right, up and down.
    static constexpr UINT kHorizontalMove = 1;
    static constexpr UINT kVerticalMove = 2;

    CSplitterBar() = default;
    ~CSplitterBar() override;

    // A hidden child (the owner shows it) with control id 0 and a tooltip that tells how to use
    // it.
    using CWnd::Create;
    BOOL Create(CWnd* parent, CSplitterBarEvent* listener, CRect rect, UINT flags);
    BOOL PreTranslateMessage(MSG* message) override;
    UINT GetFlags() const { return m_flags; }
    const CToolTipCtrl& GetToolTip() const { return m_toolTip; }

protected:
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnPaint() override;

private:
    UINT m_flags = 0;
    CSplitterBarEvent* m_listener = nullptr;
    CPoint m_grab;
    CPoint m_last;
    CToolTipCtrl m_toolTip;
};
