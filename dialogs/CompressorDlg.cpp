#include "dialogs/CompressorDlg.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "editing/CommandNoteShaping.h"
#include "platform/gui/ComboBox.h"
#include "resources/EditDialogIds.h"

CCompressorDlg::CCompressorDlg(CWnd* parent)
    : CPresetPreviewDlg(IDD_COMPRESSOR, parent), m_ini("Dialog\\Compressor.ini", CIniFile::kUserFolder) {}

float CCompressorDlg::ParseDecimal(const CString& text) {
    const double value = std::strtod(text.GetString(), nullptr);
    // A value beyond a float (or not a number) would make the formula meaningless.
    if (!std::isfinite(value) || std::fabs(value) > 1e30)
        return 0.0f;
    return static_cast<float>(value);
}

BOOL CCompressorDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    InitPresets(this, &m_ini);
    InitPreviewButton(this);
    for (int id : {IDC_COMPRESSOR_INPUT_MODE, IDC_COMPRESSOR_OUTPUT_MODE}) {
        if (auto* modes = static_cast<CComboBox*>(GetDlgItem(id))) {
            modes->ResetContent();
            modes->AddString("加算");
            modes->AddString("掛け算");
        }
    }
    m_threshold.SubclassDlgItem(IDC_COMPRESSOR_THRESHOLD, this);
    m_threshold.InitWithSpin(nullptr, nullptr, nullptr, 100, 1, 127, IDC_COMPRESSOR_THRESHOLD_SPIN);
    UpdateData(FALSE);
    LoadDefault();
    return TRUE;
}

void CCompressorDlg::DoDataExchange(CDataExchange* exchange) {
    CDialog::DoDataExchange(exchange);
    DDX_Text(exchange, IDC_COMPRESSOR_LOWER_RATIO, m_lowerRatio);
    DDX_Text(exchange, IDC_COMPRESSOR_UPPER_RATIO, m_upperRatio);
    DDX_Text(exchange, IDC_COMPRESSOR_INPUT_GAIN, m_inputGain);
    DDX_Text(exchange, IDC_COMPRESSOR_OUTPUT_GAIN, m_outputGain);
    DDX_CBIndex(exchange, IDC_COMPRESSOR_INPUT_MODE, m_inputGainMode);
    DDX_CBIndex(exchange, IDC_COMPRESSOR_OUTPUT_MODE, m_outputGainMode);
}

void CCompressorDlg::SavePreset(LPCTSTR section) {
    UpdateData(TRUE);
    m_ini.WriteString(section, "InputGain", m_inputGain);
    m_ini.WriteInt(section, "InputGainMode", m_inputGainMode);
    m_ini.WriteString(section, "OutputGain", m_outputGain);
    m_ini.WriteInt(section, "OutputGainMode", m_outputGainMode);
    m_ini.ExchangeEditInt(true, section, "Threshold", &m_threshold);
    m_ini.WriteString(section, "UpperRatio", m_upperRatio);
    m_ini.WriteString(section, "LowerRatio", m_lowerRatio);
}

void CCompressorDlg::LoadPreset(LPCTSTR section) {
    m_inputGain = m_ini.GetString(section, "InputGain", m_inputGain);
    m_inputGainMode = m_ini.GetInt(section, "InputGainMode", m_inputGainMode);
    m_outputGain = m_ini.GetString(section, "OutputGain", m_outputGain);
    m_outputGainMode = m_ini.GetInt(section, "OutputGainMode", m_outputGainMode);
    m_ini.ExchangeEditInt(false, section, "Threshold", &m_threshold);
    m_upperRatio = m_ini.GetString(section, "UpperRatio", m_upperRatio);
    m_lowerRatio = m_ini.GetString(section, "LowerRatio", m_lowerRatio);
    UpdateData(FALSE);
}

CCommand* CCompressorDlg::BuildCommand() {
    UpdateData(TRUE);
    const float inputGain = ParseDecimal(m_inputGain);
    const float outputGain = ParseDecimal(m_outputGain);
    const float upperRatio = std::clamp(ParseDecimal(m_upperRatio), 0.0f, 127.0f);
    const float lowerRatio = std::clamp(ParseDecimal(m_lowerRatio), 0.0f, 127.0f);
    return new CCommandEventCompressor(inputGain, m_inputGainMode, outputGain, m_outputGainMode,
                                       m_threshold.GetValue(), upperRatio, lowerRatio);
}

BOOL CCompressorDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id == IDC_COMPRESSOR_THRESHOLD) {
        if (code == EN_CHANGE)
            m_threshold.OnChange();
        return TRUE;
    }
    if (id == IDC_PREVIEW_AUDITION) {
        if (code == BN_CLICKED)
            Preview(BuildCommand(), true);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CCompressorDlg::OnOK() {
    EndPreview(true);
    ExecuteCommand(BuildCommand(), true, true);
    SaveDefault();
    CDialog::OnOK();
}
