#pragma once

// Lyrics pouring (template IDD_POUR_LYRICS): one lyrics event per line of the text, from a start
// position at even intervals or next to the notes of the current track. "Dialog\PourLyrics.ini"
// (section "General") keeps the mode, the delete switch, the interval and the last poured text.
// The audition applies the lyrics without history and without playing; Space has no audition.

#include "dialogs/CommandPreviewDlg.h"
#include "foundation/IniFile.h"
#include "platform/gui/Dialog.h"
#include "ui/controls/EditInt.h"
#include "ui/controls/EditTick.h"

class CCommand;

class CPourLyricsDlg : public CDialog, public CCommandPreviewDlg {
public:
    explicit CPourLyricsDlg(CWnd* parent);
    ~CPourLyricsDlg() override;

    // The command from the controls; null when the start position does not read (the field then
    // has the focus). The caller owns it.
    CCommand* BuildCommand();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void Enable();
    void OnRecover();

    CIniFile m_ini;
    CString m_lastLyrics;
    CEditInt m_interval;
    CEditTick m_start;
    int m_insertMode = 0;
    int m_deleteExisting = 1;
    CString m_lyrics;
};
