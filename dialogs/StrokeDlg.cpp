#include "dialogs/StrokeDlg.h"

#include "editing/CommandStroke.h"
#include "platform/core/MessageSink.h"
#include "resources/EditDialogIds.h"

namespace {

const char* const kFixedPatterns[4] = {"u", "d", "ud", "du"};
constexpr int kCustomMode = 4;

} // namespace

CStrokeDlg::CStrokeDlg(CWnd* parent)
    : CPresetPreviewDlg(IDD_STROKE, parent), m_ini("Dialog\\Stroke.ini", CIniFile::kUserFolder) {}

CString CStrokeDlg::ConvertCustomPattern(const CString& text) {
    static const CString kUp = "↑";
    static const CString kDown = "↓";
    CString pattern;
    const char* bytes = text.GetString();
    // One character at a time, so that an arrow is never matched across two characters.
    for (int i = 0; bytes[i]; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if ((byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC)) {
            if (!bytes[i + 1])
                break;
            if (bytes[i] == kUp[0] && bytes[i + 1] == kUp[1])
                pattern += 'u';
            else if (bytes[i] == kDown[0] && bytes[i + 1] == kDown[1])
                pattern += 'd';
            ++i;
            continue;
        }
        if (byte == 'u' || byte == 'd')
            pattern += static_cast<char>(byte);
    }
    return pattern;
}

BOOL CStrokeDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    InitPresets(this, &m_ini);
    InitPreviewButton(this);
    m_customEdit.SubclassDlgItem(IDC_STROKE_CUSTOM_TEXT, this);
    m_velocityStep.SubclassDlgItem(IDC_STROKE_VELOCITY_STEP, this);
    m_velocityStep.InitWithSpin(nullptr, nullptr, nullptr, 0, -127, 127, IDC_STROKE_VELOCITY_STEP_SPIN);
    m_step127.SubclassDlgItem(IDC_STROKE_STEP127, this);
    m_step127.InitWithSpin(nullptr, nullptr, nullptr, 5, 1, 9999, IDC_STROKE_STEP127_SPIN);
    m_step1.SubclassDlgItem(IDC_STROKE_STEP1, this);
    m_step1.InitWithSpin(nullptr, nullptr, nullptr, 30, 1, 9999, IDC_STROKE_STEP1_SPIN);
    m_fixedStep.SubclassDlgItem(IDC_STROKE_FIXED_STEP, this);
    m_fixedStep.InitWithSpin(nullptr, nullptr, nullptr, 5, 1, 9999, IDC_STROKE_FIXED_STEP_SPIN);
    UpdateData(FALSE);
    LoadDefault();
    UpdateEnabling();
    return TRUE;
}

void CStrokeDlg::DoDataExchange(CDataExchange* exchange) {
    CDialog::DoDataExchange(exchange);
    DDX_Radio(exchange, IDC_STROKE_UP, m_mode);
    DDX_Text(exchange, IDC_STROKE_CUSTOM_TEXT, m_custom);
    DDX_Radio(exchange, IDC_STROKE_FIXED, m_stepMode);
    DDX_Check(exchange, IDC_STROKE_KEEP_END, m_keepEnd);
    DDX_Check(exchange, IDC_STROKE_VELOCITY_RAMP, m_velocityRamp);
}

void CStrokeDlg::UpdateEnabling() {
    const auto enable = [this](int first, int last, bool on) {
        for (int id = first; id <= last; ++id)
            if (CWnd* control = GetDlgItem(id))
                control->EnableWindow(on ? TRUE : FALSE);
    };
    enable(IDC_STROKE_CUSTOM_TEXT, IDC_STROKE_CLEAR, m_mode == kCustomMode);
    enable(IDC_STROKE_FIXED_STEP, IDC_STROKE_FIXED_STEP_SPIN, m_stepMode == 0);
    enable(IDC_STROKE_STEP1_LABEL, IDC_STROKE_STEP127_SPIN, m_stepMode == 1);
    enable(IDC_STROKE_VELOCITY_STEP, IDC_STROKE_VELOCITY_STEP_SPIN, m_velocityRamp != 0);
    enable(IDC_STROKE_VELOCITY_STEP_LABEL, IDC_STROKE_VELOCITY_STEP_LABEL, m_velocityRamp != 0);
}

void CStrokeDlg::SavePreset(LPCTSTR section) {
    UpdateData(TRUE);
    m_ini.WriteInt(section, "Mode", m_mode);
    m_ini.ExchangeEditInt(true, section, "Step", &m_fixedStep);
    m_ini.WriteString(section, "Custom", m_custom);
    m_ini.WriteInt(section, "StepMode", m_stepMode);
    m_ini.ExchangeEditInt(true, section, "Step1", &m_step1);
    m_ini.ExchangeEditInt(true, section, "Step127", &m_step127);
    m_ini.WriteInt(section, "FixedNoteOff", m_keepEnd);
    m_ini.WriteInt(section, "VelMinus", m_velocityRamp);
    // Stored as the negation of the amount shown.
    m_ini.WriteInt(section, "VelMinusStep", -m_velocityStep.GetValue());
}

void CStrokeDlg::LoadPreset(LPCTSTR section) {
    m_mode = m_ini.GetInt(section, "Mode", m_mode);
    m_ini.ExchangeEditInt(false, section, "Step", &m_fixedStep);
    m_custom = m_ini.GetString(section, "Custom", m_custom);
    m_stepMode = m_ini.GetInt(section, "StepMode", m_stepMode);
    m_ini.ExchangeEditInt(false, section, "Step1", &m_step1);
    m_ini.ExchangeEditInt(false, section, "Step127", &m_step127);
    m_keepEnd = m_ini.GetInt(section, "FixedNoteOff", m_keepEnd) ? 1 : 0;
    m_velocityRamp = m_ini.GetInt(section, "VelMinus", m_velocityRamp) ? 1 : 0;
    m_velocityStep.SetValue(-m_velocityStep.GetValue(), false, false);
    m_ini.ExchangeEditInt(false, section, "VelMinusStep", &m_velocityStep);
    m_velocityStep.SetValue(-m_velocityStep.GetValue(), false, false);
    UpdateData(FALSE);
    UpdateEnabling();
}

CString CStrokeDlg::GetPattern() const {
    if (m_mode >= 0 && m_mode < kCustomMode)
        return kFixedPatterns[m_mode];
    return ConvertCustomPattern(m_custom);
}

bool CStrokeDlg::Validate() {
    UpdateData(TRUE);
    if (m_mode == kCustomMode && GetPattern().IsEmpty()) {
        AfxMessageBox("カスタムデータを入力してください。", MB_OK);
        return false;
    }
    return true;
}

CCommand* CStrokeDlg::BuildCommand() {
    const int step1 = m_stepMode == 1 ? m_step1.GetValue() : m_fixedStep.GetValue();
    const int step127 = m_stepMode == 1 ? m_step127.GetValue() : m_fixedStep.GetValue();
    const int velocityStep = m_velocityRamp ? m_velocityStep.GetValue() : 0;
    return new CCommandEventStroke(GetPattern(), step1, step127, m_keepEnd ? 1 : 0, velocityStep);
}

void CStrokeDlg::AppendCustomText(const char* arrow) {
    const int length = m_customEdit.GetWindowTextLength();
    m_customEdit.SetSel(length, length);
    m_customEdit.ReplaceSel(arrow);
    const int end = m_customEdit.GetWindowTextLength();
    m_customEdit.SetSel(end, end);
}

BOOL CStrokeDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    switch (id) {
    case IDC_STROKE_UP:
    case IDC_STROKE_DOWN:
    case IDC_STROKE_UP_DOWN:
    case IDC_STROKE_DOWN_UP:
    case IDC_STROKE_CUSTOM:
    case IDC_STROKE_FIXED:
    case IDC_STROKE_FROM_VELOCITY:
    case IDC_STROKE_VELOCITY_RAMP:
        if (code == BN_CLICKED) {
            UpdateData(TRUE);
            UpdateEnabling();
        }
        return TRUE;
    case IDC_STROKE_ADD_UP:
    case IDC_STROKE_ADD_DOWN:
        if (code == BN_CLICKED)
            AppendCustomText(id == IDC_STROKE_ADD_UP ? "↑" : "↓");
        return TRUE;
    case IDC_STROKE_CLEAR:
        if (code == BN_CLICKED)
            m_customEdit.SetWindowText("");
        return TRUE;
    case IDC_STROKE_VELOCITY_STEP:
    case IDC_STROKE_STEP127:
    case IDC_STROKE_STEP1:
    case IDC_STROKE_FIXED_STEP:
        if (code == EN_CHANGE)
            (id == IDC_STROKE_VELOCITY_STEP ? m_velocityStep
             : id == IDC_STROKE_STEP127     ? m_step127
             : id == IDC_STROKE_STEP1       ? m_step1
                                            : m_fixedStep)
                .OnChange();
        return TRUE;
    case IDC_PREVIEW_AUDITION:
        // A refused pattern leaves a running audition applied.
        if (code == BN_CLICKED && Validate())
            Preview(BuildCommand(), true);
        return TRUE;
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}

void CStrokeDlg::OnOK() {
    EndPreview(true);
    if (!Validate())
        return;
    ExecuteCommand(BuildCommand(), true, true);
    SaveDefault();
    CDialog::OnOK();
}
