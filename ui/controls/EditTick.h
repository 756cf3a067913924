#pragma once

// A field holding a song position, or a length, as text: "measure:beat:tick" while the view shows
// beats ("UseBeat"), else "measure:tick". What the user types is read with the position-text
// parser, so parts may be formulas. An up-down control beside it (range -1..1) steps whole
// measures, from 1 to 10000, keeping the tick within the measure.
//
// The owner ignores EN_CHANGE while IsReady is false (the field is writing its own text) and
// hands its WM_VSCROLL to OnSpin.

#include "platform/gui/Edit.h"

class CEditTick : public CEdit {
public:
    static constexpr int kMaxSpinMeasure = 10000;

    CEditTick() = default;

    // Remembers the up-down control spinId of the parent, gives it the range -1..1 and shows
    // tick.
    void InitWithSpin(int tick, UINT spinId);
    // Shows a position of the current song; nothing without a song.
    void SetTick(int tick);
    // Shows length in the time signature in force at startTick.
    void SetLength(int startTick, int length);
    BOOL IsReady() const { return m_ready ? TRUE : FALSE; }

    // The typed position; 0 when it cannot be read. No message.
    int GetTick() const;
    // The typed position into *tick; on failure (after the formula's message when showErrors is
    // set) the field takes the focus, *tick is 0 and the answer FALSE.
    BOOL GetTickChecked(int* tick, BOOL showErrors);
    // The typed length at startTick; 0 when it cannot be read.
    int GetLength(int startTick) const;

    // The owner's WM_VSCROLL: a step of the remembered up-down control moves the position one
    // measure up (position 1) or down (-1). FALSE for any other scroll message.
    BOOL OnSpin(UINT code, int position, CWnd* bar);

private:
    void SetTextQuiet(const CString& text);

    UINT m_spinId = 0;
    BYTE m_ready = 1; // 0 while the field writes its own text
};
