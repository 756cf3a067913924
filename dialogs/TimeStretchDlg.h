#pragma once

// The time stretch dialog (Events > Stretch Time...): scales the timing of the selected events
// around the start of the selection's range, by a factor or to a new length of the range; the
// two fields follow each other. With audition; no stored values.

#include "dialogs/CommandPreviewDlg.h"
#include "song/CindelAccessor.h"
#include "ui/controls/EditText.h"
#include "ui/controls/EditTick.h"

class CTimeStretchDlg : public CDialog, public CCommandPreviewDlg, public CCindelAccessor {
public:
    explicit CTimeStretchDlg(CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* message) override;

private:
    // The selection's range [from, to); false when the selection gives none.
    static bool GetRange(int* from, int* to);
    // Null (after the message) when the factor is not above 0 or there is no range.
    CCommand* BuildCommand();
    void OnLengthChanged();
    void OnFactorChanged();

    CEditText m_factor;
    CEditTick m_length;
    CEditTick m_current;
};
