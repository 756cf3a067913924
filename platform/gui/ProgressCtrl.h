#pragma once

// Progress bars: a position within a range, drawn as a filled bar (vertical with PBS_VERTICAL,
// moving without a position with PBS_MARQUEE). StepIt wraps to the lower end after the upper.

#include "platform/gui/ControlWnd.h"

class QProgressBar;

class CProgressCtrl : public CControlWnd {
public:
    CProgressCtrl() = default;

    using CControlWnd::Create;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    void SetRange(short lower, short upper) { SetRange32(lower, upper); }
    void SetRange32(int lower, int upper);
    void GetRange(int& lower, int& upper) const;
    // Each returns the previous position.
    int SetPos(int position);
    int GetPos() const;
    int OffsetPos(int offset);
    int SetStep(int step);
    int StepIt();
    COLORREF SetBarColor(COLORREF color);
    COLORREF SetBkColor(COLORREF color);
    BOOL SetMarquee(BOOL on, UINT interval);

protected:
    QWidget* CreateWidget(QWidget* parentWidget, const CREATESTRUCT& create) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    QProgressBar* m_bar = nullptr;
    int m_lower = 0;
    int m_upper = 100;
    int m_position = 0;
    int m_step = 10;
};
