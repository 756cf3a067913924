#pragma once

// Up-down controls: two arrow buttons that step a position within a range (lower may exceed
// upper; the up arrow then lowers the position, as in the default range 100 to 0). A buddy
// window can show the position (UDS_SETBUDDYINT, read back from its text before each step) and
// the control can place itself at the buddy's side (UDS_ALIGNRIGHT, UDS_ALIGNLEFT), take the
// preceding window as its buddy (UDS_AUTOBUDDY) and step with the buddy's arrow keys
// (UDS_ARROWKEYS). Every step asks UDN_DELTAPOS (a non-zero answer refuses it), then sends
// WM_VSCROLL (WM_HSCROLL with UDS_HORZ) with SB_THUMBPOSITION and the new position; releasing the
// button sends SB_ENDSCROLL. Held down, the arrows repeat.

#include <vector>

#include "platform/gui/ControlWnd.h"

using LPBOOL = BOOL*;

class CSpinButtonCtrl : public CControlWnd {
public:
    CSpinButtonCtrl() = default;

    using CControlWnd::Create;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    void SetRange(short lower, short upper) { SetRange32(lower, upper); }
    void SetRange32(int lower, int upper);
    DWORD GetRange() const;
    void GetRange32(int& lower, int& upper) const;
    int SetPos(int position);
    // The position in the low word; the high word is non-zero when the buddy's text is no number.
    int GetPos() const;
    int SetPos32(int position);
    int GetPos32(LPBOOL error = nullptr) const;
    CWnd* SetBuddy(CWnd* buddy);
    CWnd* GetBuddy() const;
    BOOL SetAccel(int count, const UDACCEL* accel);
    UINT GetAccel(int count, UDACCEL* accel) const;
    // 10 or 16.
    int SetBase(int base);
    UINT GetBase() const { return m_base; }

    // One step as a click on an arrow does (up: TRUE for the up or right arrow).
    void Step(BOOL up);

protected:
    QWidget* CreateWidget(QWidget* parentWidget, const CREATESTRUCT& create) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void BindControl() override;

private:
    int Clamp(int position) const;
    void ReadBuddy();
    void WriteBuddy();
    void AlignToBuddy();
    void WatchBuddyKeys();
    void EndScroll();
    void Paint();
    int ArrowAt(CPoint point) const;

    int m_lower = 100;
    int m_upper = 0;
    int m_position = 0;
    HWND m_buddy = nullptr;
    UINT m_base = 10;
    std::vector<UDACCEL> m_accel{UDACCEL{0, 1}};
    int m_pressed = 0; // 1 up, -1 down, 0 none
};
