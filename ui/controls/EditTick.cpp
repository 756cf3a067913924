#include "ui/controls/EditTick.h"

#include <algorithm>

#include "platform/gui/ControlStyles.h"
#include "platform/gui/SpinButtonCtrl.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"
#include "song/TimeText.h"
#include "ui/controls/WindowHelpers.h"

void CEditTick::InitWithSpin(int tick, UINT spinId) {
    m_spinId = spinId;
    CWnd* parent = GetParent();
    SetSpinRange32(parent, static_cast<int>(spinId), -1, 1);
    // A field that took over the dialog's control is a new window: the up-down control that
    // chose the old one as its buddy steps this one instead (its arrow keys too).
    if (auto* spin =
            parent ? dynamic_cast<CSpinButtonCtrl*>(parent->GetDlgItem(static_cast<int>(spinId))) : nullptr;
        spin && !spin->GetBuddy() && GetSafeHwnd())
        spin->SetBuddy(this);
    SetTick(tick);
}

void CEditTick::SetTextQuiet(const CString& text) {
    m_ready = 0;
    SetWindowText(text);
    m_ready = 1;
}

void CEditTick::SetTick(int tick) {
    const CCindelData* song = CCindelAccessor::GetData();
    if (!song)
        return;
    int measure = 0, beat = 0, rest = 0;
    if (CCindelAccessor::UseBeat()) {
        song->TickToMeasureBeatTick(tick, &measure, &beat, &rest);
        SetTextQuiet(FormatText("%d:%d:%d", measure, beat, rest));
    } else {
        song->TickToMeasureTick(tick, &measure, &rest);
        SetTextQuiet(FormatText("%d:%d", measure, rest));
    }
}

void CEditTick::SetLength(int startTick, int length) {
    const CCindelData* song = CCindelAccessor::GetData();
    if (!song)
        return;
    int measures = 0, beat = 1, ticks = 0;
    if (CCindelAccessor::UseBeat()) {
        song->SplitLengthMeasureBeatTick(startTick, length, &measures, &beat, &ticks);
        SetTextQuiet(FormatText("%d:%d:%d", measures, beat, ticks));
    } else {
        song->SplitLengthMeasureTick(startTick, length, &measures, &ticks);
        SetTextQuiet(FormatText("%d:%d", measures, ticks));
    }
}

int CEditTick::GetTick() const {
    CString text;
    GetWindowText(text);
    int tick = 0;
    return ParseTimeText(&tick, text, false) ? tick : 0;
}

BOOL CEditTick::GetTickChecked(int* tick, BOOL showErrors) {
    CString text;
    GetWindowText(text);
    if (ParseTimeText(tick, text, showErrors != FALSE))
        return TRUE;
    SetFocus();
    *tick = 0;
    return FALSE;
}

int CEditTick::GetLength(int startTick) const {
    CString text;
    GetWindowText(text);
    int length = 0;
    return ParseLengthText(startTick, &length, text) ? length : 0;
}

BOOL CEditTick::OnSpin(UINT code, int position, CWnd* bar) {
    if (code != SB_THUMBPOSITION || !bar || static_cast<UINT>(bar->GetDlgCtrlID()) != m_spinId)
        return FALSE;
    bar->SendMessage(UDM_SETPOS, 0, 0);
    const CCindelData* song = CCindelAccessor::GetData();
    if (!song)
        return TRUE;
    int measure = 1, inMeasure = 0;
    song->TickToMeasureTick(GetTick(), &measure, &inMeasure);
    // The position comes as the scroll message's 16-bit word: 0xFFFF is a step down.
    const int step = static_cast<short>(position);
    if (step == 1)
        measure = std::min(measure + 1, kMaxSpinMeasure);
    else if (step == -1)
        measure = std::max(measure - 1, 1);
    SetTick(song->MeasureToTick(measure) + inMeasure);
    return TRUE;
}
