#pragma once

// The stroke dialog (Events > Stroke...): spreads the notes of each chord of the selection like
// a strum. A direction pattern ("u" up from the bass, "d" down; fixed ones or a custom text of
// arrows), a step between neighbouring notes (fixed, or from the note's velocity), and options
// that keep the note ends and ramp the velocities. With audition and presets
// ("Dialog\Stroke.ini").

#include "dialogs/PresetPreviewDlg.h"
#include "foundation/IniFile.h"
#include "song/CindelAccessor.h"
#include "ui/controls/EditInt.h"

class CStrokeDlg : public CPresetPreviewDlg, public CCindelAccessor {
public:
    explicit CStrokeDlg(CWnd* parent = nullptr);

    // The pattern of a custom text: every "↑" becomes "u" and every "↓" "d", then only the
    // single-byte "u" and "d" are kept, in order.
    static CString ConvertCustomPattern(const CString& text);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void DoDataExchange(CDataExchange* exchange) override;
    void SavePreset(LPCTSTR section) override;
    void LoadPreset(LPCTSTR section) override;

private:
    // The pattern of the current direction mode; empty when the custom text gives none.
    CString GetPattern() const;
    // Reads the controls; false (after the message) when the custom pattern is empty.
    bool Validate();
    CCommand* BuildCommand();
    void UpdateEnabling();
    void AppendCustomText(const char* arrow);

    CIniFile m_ini;
    CEditInt m_velocityStep;
    CEdit m_customEdit;
    CEditInt m_step127;
    CEditInt m_step1;
    CEditInt m_fixedStep;
    int m_mode = 0;
    CString m_custom;
    int m_stepMode = 0;
    int m_keepEnd = 0;
    int m_velocityRamp = 0;
};
