#pragma once

// The velocity compressor dialog (Events > Velocity Compressor): an input gain, a threshold, a
// ratio above and one below it, and an output gain, each gain added or multiplied. With audition
// and presets ("Dialog\Compressor.ini").

#include "dialogs/PresetPreviewDlg.h"
#include "foundation/IniFile.h"
#include "song/CindelAccessor.h"
#include "ui/controls/EditInt.h"

class CCompressorDlg : public CPresetPreviewDlg, public CCindelAccessor {
public:
    explicit CCompressorDlg(CWnd* parent = nullptr);

    // The decimal value of a text (0 when it is no number).
    static float ParseDecimal(const CString& text);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void DoDataExchange(CDataExchange* exchange) override;
    void SavePreset(LPCTSTR section) override;
    void LoadPreset(LPCTSTR section) override;

private:
    CCommand* BuildCommand();

    CIniFile m_ini;
    CEditInt m_threshold;
    CString m_lowerRatio = "1.0";
    CString m_upperRatio = "1.0";
    CString m_inputGain = "0.0";
    CString m_outputGain = "0.0";
    int m_inputGainMode = 0; // 0 add, 1 multiply
    int m_outputGainMode = 0;
};
