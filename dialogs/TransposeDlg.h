#pragma once

// The transpose dialog (Events > Transpose...): a list of the intervals from +12 down to -12
// semitones and the target (the whole song or the selection). With audition; every opening
// starts at 0, on the selection when there is one.

#include "dialogs/CommandPreviewDlg.h"
#include "platform/gui/GdiObjects.h"
#include "platform/gui/ListBox.h"

class CTransposeDlg : public CDialog, public CCommandPreviewDlg {
public:
    explicit CTransposeDlg(CWnd* parent = nullptr);

    // The interval name of a distance of 0..12 semitones ("完全1度" ... "完全8度").
    static const char* GetIntervalName(int semitones);
    // "%4s  %s": the signed number ("+n" above 0) right-aligned in four characters, two blanks
    // and the name of the distance.
    static CString FormatItem(int semitones);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void DoDataExchange(CDataExchange* exchange) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* message) override;

private:
    // audition: built for the audition button (0 semitones allowed, the selection stays).
    CCommand* BuildCommand(bool audition);

    CFont m_listFont;
    CListBox m_list;
    int m_target = 0; // 0 the whole song, 1 the selection
};
