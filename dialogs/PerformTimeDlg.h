#pragma once

// The playing-time dialog (Performance > Calculate Playing Time): the song's whole time, the time
// to the play position and the length of the selected range, and a conversion of a time into the
// first measure that does not start before it. Changes nothing.

#include "platform/gui/Dialog.h"
#include "song/CindelAccessor.h"
#include "ui/controls/EditInt.h"

class CCindelData;

class CPerformTimeDlg : public CDialog, public CCindelAccessor {
public:
    explicit CPerformTimeDlg(CWnd* parent = nullptr);

    // "%d 分 %d 秒" of the whole seconds of seconds.
    static CString FormatTime(double seconds);
    static constexpr int kNoMeasure = -1;
    // The smallest measure, from 0, whose start is not before seconds, also past the song's end;
    // kNoMeasure when no measure up to the song's measure limit (CCindelData::kMaximumMeasure)
    // fits, as in a song whose measures all start at 0 seconds.
    static int FindMeasureAtTime(const CCindelData& song, double seconds);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void ShowMeasure();

    CEditInt m_minutes;
    CEditInt m_seconds;
};
