#pragma once

// The humanize dialog (Events > Humanize...): random offsets for the tick, the gate and the
// velocity or value of the selected events, each drawn from a range (-9999..9999). With audition
// and presets ("Dialog\Humanize.ini"). The offsets are random, so OK keeps the auditioned result
// as long as the ranges did not change after the audition.

#include "dialogs/PresetPreviewDlg.h"
#include "foundation/IniFile.h"
#include "song/CindelAccessor.h"
#include "ui/controls/EditInt.h"

class CCommandEventHumanize;

class CHumanizeDlg : public CPresetPreviewDlg, public CCindelAccessor {
public:
    explicit CHumanizeDlg(CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void SavePreset(LPCTSTR section) override;
    void LoadPreset(LPCTSTR section) override;

private:
    static constexpr int kFieldCount = 6;
    CCommandEventHumanize* BuildCommand();
    void ExchangePreset(LPCTSTR section, bool save);

    CIniFile m_ini;
    // Tick, gate and velocity ranges, each as minimum and maximum.
    CEditInt m_fields[kFieldCount];
};
