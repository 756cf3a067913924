#pragma once

// Piano keyboards for dialogs.
//
// CKeyboardWnd: a horizontal, scrollable keyboard of the 128 MIDI keys (75 white keys of 10
// pixels, black keys 7 pixels wide and 0.6 of the key height; 750 pixels in all), with a scroll
// bar under the keys. It highlights the key held with the left button, can show one marked key,
// and reports hovering, pressing, releasing and clicking keys to a listener, which sounds them
// and takes the clicked one. A key held when the window loses the mouse capture or is destroyed
// goes up, so that its note never stays on.
//
// CKeyColorEditWnd: one value per pitch class, twelve rows (B at the top, C at the bottom) beside
// a picture of one octave; each row shows its pitch class's colour index from the piano roll's
// palette, or red when marked. Clicking and dragging over the rows reports the pitch classes;
// holding the right button sounds the pitch class in the fourth octave (key 60 + p) on the
// current track's output.
//
// User-interface thread only.

#include <functional>
#include <memory>

#include "platform/gui/Wnd.h"
#include "ui/controls/DibSection.h"
#include "ui/controls/DibSection_8.h"
#include "ui/controls/ScrollWnd.h"

class CDialog;
class CKeyboardWnd;
class CKeyColorEditWnd;

class CKeyboardWndEvent {
public:
    // Each gets the key (0..127, -1 for none); the results are not used.
    // The key under the pointer changed.
    virtual BOOL OnKeyboardHover(CKeyboardWnd* kbd, int key) = 0;
    // The left button was released: the key held at that moment, -1 when the pointer had left
    // the keys.
    virtual BOOL OnKeyboardClick(CKeyboardWnd* kbd, int key) = 0;
    // A right click on a key.
    virtual BOOL OnKeyboardRightClick(CKeyboardWnd* kbd, int key) = 0;
    // A key went down (note on) and went up (note off).
    virtual BOOL OnKeyboardKeyDown(CKeyboardWnd* kbd, int key) = 0;
    virtual BOOL OnKeyboardKeyUp(CKeyboardWnd* kbd, int key) = 0;

protected:
    ~CKeyboardWndEvent() = default;
};

class CKeyboardWnd : public CWnd, public CScrollWndEvent {
public:
    static constexpr int kWhiteKeyWidth = 10;
    static constexpr int kBlackKeyWidth = 7;
    static constexpr int kKeyCount = 128;
    // Palette indices of the surface.
    enum EColor : BYTE {
        kColorBackground = 0,
        kColorBlack = 1,
        kColorWhite = 2,
        kColorCorner = 3,
        kColorPressed = 4,
        kColorMarked = 5,
    };

    CKeyboardWnd() = default;
    ~CKeyboardWnd() override;

    // A static-edge child over rect; the keys fill the client area above a scroll bar of the
    // system's height, which starts in the middle of its range. FALSE when no room is left for
    // the keys or the window cannot be made.
    using CWnd::Create;
    BOOL Create(CWnd* parent, CRect rect, CKeyboardWndEvent* listener);

    // Marks key (-1 removes the mark) and shows the change.
    void SetMarkKey(int key);
    int GetMarkKey() const { return m_markKey; }
    int GetPressedKey() const { return m_pressedKey; }
    int GetHoverKey() const { return m_hoverKey; }
    // The key under a client point, -1 when none (never above 127).
    int KeyFromPoint(CPoint point) const;
    // A key's rectangle in client coordinates at the current scroll position.
    CRect GetKeyRect(int key) const;
    // The right edge of key 127 at scroll position 0.
    static int GetKeyboardWidth();
    int GetBlackKeyHeight() const { return m_blackKeyHeight; }
    CScrollWnd* GetScrollBar() { return &m_scroll; }
    CDibSection_8* GetSurface() { return &m_surface; }

    void OnScroll(CScrollWnd* bar) override;
    void OnScrollEnd(CScrollWnd* bar) override;

protected:
    void OnPaint() override;
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnRButtonDown(UINT flags, CPoint point) override;
    void OnRButtonDblClk(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnCaptureChanged(CWnd* window) override;
    void OnDestroy() override;

private:
    // Makes key the held key (-1 none), the previous one going up first; shows the change.
    void PressKey(int key);
    // Draws a key and the black keys that overlap it; returns the area drawn (surface pixels).
    CRect DrawKey(int key);
    void DrawKeyOnly(int key);
    void DrawAll();
    void Blit(const CRect& rect);
    int ScrollX() const { return m_scroll.GetSafeHwnd() ? m_scroll.GetPos() : 0; }

    int m_hoverKey = -1;
    int m_pressedKey = -1;
    int m_markKey = -1;
    CKeyboardWndEvent* m_listener = nullptr;
    int m_blackKeyHeight = 0;
    CDibSection_8 m_surface;
    CScrollWnd m_scroll;
};

class CKeyColorEditWndEvent {
public:
    // A row was clicked or dragged over: pitch class 0 (C) to 11 (B).
    virtual void OnKeyColorClick(CKeyColorEditWnd* wnd, int pitchClass) = 0;

protected:
    ~CKeyColorEditWndEvent() = default;
};

class CKeyColorEditWnd : public CWnd {
public:
    static constexpr int kHeight = 146;
    static constexpr int kPictureWidth = 50;
    static constexpr int kRowPitch = 12;
    static constexpr int kRowHeight = 11;
    static constexpr BYTE kBackgroundColor = 10;
    static constexpr COLORREF kMarkColor = RGB(255, 0, 0);
    // The colour of a palette index of the piano roll; the roll installs it when it is made.
    using PaletteColorSource = std::function<COLORREF(BYTE index)>;
    static void SetPaletteColorSource(PaletteColorSource source);
    static COLORREF GetPaletteColor(BYTE index);

    CKeyColorEditWnd();
    ~CKeyColorEditWnd() override;

    // Takes the left, top and width of the placeholder control (hidden) with a height of 146;
    // draws "Piano_12.png" of the "System" folder onto the left 50 pixels.
    using CWnd::Create;
    BOOL Create(CDialog* parent, CKeyColorEditWndEvent* listener, int placeholderId);

    // Pitch classes above 11 are ignored; each change redraws.
    void SetColors(const BYTE colors[12]);
    void SetColor(BYTE pitchClass, BYTE colorIndex);
    const BYTE* GetColors() const { return m_colors; }
    void SetMarkMask(UINT mask);
    void ToggleMark(BYTE pitchClass);
    UINT GetMarkMask() const { return m_markMask; }
    void Redraw();
    // The row (pitch class) under a client y, -1 when none.
    static int RowFromY(int y);
    CDibSection* GetSurface() { return &m_surface; }

protected:
    void OnPaint() override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnRButtonDown(UINT flags, CPoint point) override;
    void OnRButtonDblClk(UINT flags, CPoint point) override;
    void OnRButtonUp(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnCaptureChanged(CWnd* window) override;
    void OnDestroy() override;

private:
    void SendNote(int note, bool on);
    void EndNote();

    CDibSection m_surface;
    BYTE m_colors[12];
    UINT m_markMask = 0;
    BYTE m_leftDrag = 0;
    int m_currentRow = -1;
    CKeyColorEditWndEvent* m_listener = nullptr;
    int m_soundingNote = -1;
};
