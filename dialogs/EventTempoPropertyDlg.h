#pragma once

// The property dialog of a tempo event of the current track: the tempo (a number or formula,
// 1 to 512, "@" standing for the old tempo) and the reference note (ticks or formula, empty for
// none), which a click on a quantize grid row fills in. OK applies both through
// ApplyTempoEditText and closes only when the texts were accepted.

#include "platform/gui/Dialog.h"
#include "song/CindelAccessor.h"

class CEventTempoPropertyDlg : public CDialog, public CCindelAccessor {
public:
    explicit CEventTempoPropertyDlg(int eventIndex, CWnd* parent = nullptr);

    // The shared edit of the dialog and the event list's tempo and reference-note cells.
    static bool ApplyEdit(int eventIndex, bool setTempo, const CString& tempoText, bool setBeat,
                          const CString& beatText);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    BOOL PreTranslateMessage(MSG* message) override;

private:
    int m_eventIndex;
};
