#pragma once

// A text field whose text the program can set without the owner taking it as the user's (owners
// ignore EN_CHANGE while IsReady is false). With the right-button drag switched on, a field that
// holds a plain integer changes it while the user drags up or down with the right button: one unit
// per pixel (up increases), in steps of 10 with Shift and 5 with Ctrl, held to the drag range.

#include "platform/gui/Edit.h"
#include "ui/controls/EditInt.h"

class CEditText : public CEdit {
public:
    CEditText() = default;

    void SetTextQuiet(const CString& text);
    BOOL IsReady() const { return m_ready ? TRUE : FALSE; }
    CString GetText() const;

    // Off at construction, with the range 0..127.
    void SetRightDrag(BOOL enable) { m_dragEnabled = enable ? 1 : 0; }
    void SetDragRange(int minimum, int maximum) {
        m_dragMin = minimum;
        m_dragMax = maximum;
    }

protected:
    void OnRButtonDown(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnRButtonUp(UINT flags, CPoint point) override;

private:
    BYTE m_ready = 1; // 0 while the field writes its own text
    BYTE m_dragEnabled = 0;
    CIntFieldDrag m_drag;
    int m_dragMin = 0;
    int m_dragMax = 127;
};
