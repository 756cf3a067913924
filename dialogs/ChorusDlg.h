#pragma once

// Harmony parts (template IDD_CHORUS): up to four voices, each a number of scale degrees up or
// down from the selected notes of the current track, with its velocity percentage and
// destination track; the source notes may be erased. The values are kept in "Dialog\Chorus.ini"
// (section "General") on OK. Before building, every selected note's measure must have a scale;
// notes outside their scale are confirmed once. The audition applies the voices without
// history; Space has no audition here.

#include "dialogs/CommandPreviewDlg.h"
#include "foundation/IniFile.h"
#include "platform/gui/Dialog.h"
#include "ui/controls/ComboBoxIL.h"
#include "ui/controls/EditInt.h"

class CCommand;

class CChorusDlg : public CDialog, public CCommandPreviewDlg {
public:
    static constexpr int kVoiceCount = 4;

    explicit CChorusDlg(CWnd* parent);
    ~CChorusDlg() override;

    // The checks before an audition and OK: false (after its message or question) when the
    // operation must not run.
    bool Validate();
    // The command from the controls; the caller owns it.
    CCommand* BuildCommand();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CEditInt m_shifts[kVoiceCount];
    CEditInt m_velocities[kVoiceCount];
    CComboBoxIL m_tracks[kVoiceCount];
    CIniFile m_ini;
    int m_delete = 0;
    int m_directions[kVoiceCount] = {};
};
