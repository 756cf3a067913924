#pragma once

// The play-time panel, toolbar child 1000: the play position as bar:tick or bar:beat:tick and the
// tempo in effect, drawn into an 8-bit off-screen picture. A click on the position opens the
// play-position dialog, a click on the tempo puts the event-list cursor on the tempo event in
// force, and the wheel turned with Shift over a digit of the tempo changes that event by one unit
// of the digit. Any number of panels may exist; the main frame refreshes them all. User-interface
// thread only.

#include "platform/gui/Wnd.h"
#include "ui/controls/DibSection.h"
#include "ui/frame/ToolBarChildren.h"

class CCurrentTimeWnd : public CWnd, public CCustomToolBarChild {
public:
    static constexpr UINT kId = 1000;
    // The panel's background colour.
    static constexpr COLORREF kBackgroundColor = 0xFFF7EF;

    CCurrentTimeWnd();
    ~CCurrentTimeWnd() override;

    using CWnd::Create;
    WORD GetId() const override { return kId; }
    int GetWidth() const override { return 230; }
    std::unique_ptr<CCustomToolBarChild> CreateInstance() const override;
    BOOL Create(RECT rect, CWnd* toolBar) override;
    CString GetName() const override;
    BOOL IsChildOf(CWnd* toolBar) const override;
    void Destroy() override;

    // Shows new values; without force only what differs from the values last shown is drawn and
    // copied to the window.
    void DrawTick(int bar, int tick, float tempo, BOOL force);
    void DrawBeat(int bar, int beat, int tick, float tempo, BOOL force);
    // A wheel turn at client point (x, y): over a digit of the tempo, delta / 120 steps of that
    // digit's unit (Shift is checked by the frame).
    void OnWheel(UINT flags, short delta, int x, int y);
    // Changes the tempo event in force at the play position by delta, held to 1..512 BPM, as one
    // undoable command.
    void ChangeTempoBy(double delta);

    // The bold font of the numbers, shared by every panel.
    static CFont* GetNumberFont();
    const CRect& GetPositionRect() const { return m_positionRect; }
    const CRect& GetTempoRect() const { return m_tempoRect; }
    // The tempo shown, -1 before the first drawing.
    float GetShownTempo() const { return m_tempo; }
    const CDibSection& GetPicture() const { return m_picture; }

protected:
    void OnPaint() override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message) override;

private:
    void DrawBackground();
    // Fills rect with the background and draws text centred in it; adds rect to changed.
    void DrawField(const CRect& rect, const CString& text, CRect* changed);
    void ShowChanged(const CRect& changed);

    CDibSection m_picture;
    CRect m_positionRect;
    CRect m_tempoRect;
    int m_bar = -1;
    int m_beat = -1;
    int m_tick = -1;
    float m_tempo = -1.0f;
};
