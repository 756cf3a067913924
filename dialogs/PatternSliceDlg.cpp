#include "dialogs/PatternSliceDlg.h"

#include <algorithm>

#include "editing/CommandSlice.h"
#include "editing/Selection.h"
#include "resources/EditDialogIds.h"
#include "resources/ResourceIds.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"
#include "song/EventNote.h"
#include "song/Track.h"
#include "ui/controls/InputOneTextDlg.h"
#include "ui/frame/ViewServices.h"

CPatternSliceDlg::CPatternSliceDlg(CWnd* parent)
    : CDialog(IDD_PATTERN_SLICE, parent), m_ini("Dialog\\PatternSlice.ini", CIniFile::kUserFolder) {
    m_sourceMode = std::clamp(m_ini.GetInt(nullptr, "SrcMode", 0), 0, 1);
    m_velocity = m_ini.GetInt(nullptr, "Velocity", 0) != 0 ? 1 : 0;
    m_defaultPattern = m_ini.GetString(nullptr, "DefPreset", "", false);
}

CPatternSliceDlg::~CPatternSliceDlg() = default;

void CPatternSliceDlg::CapturePattern(int measure, int tolerance, CSlicePattern* pattern) {
    pattern->RemoveAll();
    const CCindelData* song = CCindelAccessor::GetData();
    const CTrack* track = CCindelAccessor::GetCurrentTrack();
    if (!song || !track)
        return;
    const int start = song->MeasureToTick(measure);
    const int end = song->MeasureToTick(measure + 1);
    int previous = 0;
    for (int i = track->FindFirstEventAtTick(start); i < track->GetEventCount(); ++i) {
        const CEventBase* event = track->GetEvent(i);
        if (event->GetTick() >= end)
            break;
        if (event->GetType() != kEventTypeNote)
            continue;
        const int offset = event->GetTick() - start;
        if (pattern->IsEmpty() || offset - previous > tolerance)
            pattern->Add(offset, static_cast<const CEventNote*>(event)->GetVelocity());
        previous = offset;
    }
}

BOOL CPatternSliceDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    InitPreviewButton(this);
    m_patterns.SubclassDlgItem(IDC_SLICE_PATTERNS, this);
    m_patterns.ReadList(&m_ini, "PresetList");
    if (!m_defaultPattern.IsEmpty()) {
        for (int i = 0; i < m_patterns.GetCount(); ++i) {
            CString name;
            m_patterns.GetLBText(i, name);
            if (name.CompareNoCase(m_defaultPattern) == 0) {
                m_patterns.SetCurSel(i);
                break;
            }
        }
    }
    m_tolerance.SubclassDlgItem(IDC_SLICE_TOLERANCE, this);
    m_lastMeasure.SubclassDlgItem(IDC_SLICE_LAST, this);
    m_firstMeasure.SubclassDlgItem(IDC_SLICE_FIRST, this);
    m_patternMeasure.SubclassDlgItem(IDC_SLICE_PATTERN_MEASURE, this);
    IViewServices* view = GetViewServices();
    const CCindelData* song = CCindelAccessor::GetData();
    const int playMeasure = view ? view->GetPlayMeasure() : 1;
    int first = playMeasure + 1;
    int last = playMeasure + 1;
    CSelection* selection = CCindelAccessor::GetSelection();
    if (song && selection && selection->HasSelection()) {
        int from = 0;
        int to = 0;
        selection->GetTickRange(&from, &to);
        first = song->GetMeasureAt(from);
        last = song->GetMeasureAt(std::max(to - 1, from));
    }
    m_patternMeasure.InitWithSpin(nullptr, nullptr, nullptr, std::clamp(playMeasure, 1, 10000), 1, 10000,
                                  IDC_SLICE_PATTERN_MEASURE_SPIN);
    m_firstMeasure.InitWithSpin(nullptr, nullptr, nullptr, std::clamp(first, 1, 10000), 1, 10000,
                                IDC_SLICE_FIRST_SPIN);
    m_lastMeasure.InitWithSpin(nullptr, nullptr, nullptr, std::clamp(last, 1, 10000), 1, 10000,
                               IDC_SLICE_LAST_SPIN);
    m_tolerance.InitWithSpin(nullptr, nullptr, nullptr, 0, 0, 99999, IDC_SLICE_TOLERANCE_SPIN);
    UpdateData(FALSE);
    Enable();
    return TRUE;
}

void CPatternSliceDlg::DoDataExchange(CDataExchange* exchange) {
    DDX_Radio(exchange, IDC_SLICE_MODE_CAPTURE, m_sourceMode);
    DDX_Check(exchange, IDC_SLICE_VELOCITY, m_velocity);
}

void CPatternSliceDlg::Enable() {
    const BOOL capture = m_sourceMode == 0 ? TRUE : FALSE;
    for (int id : {IDC_SLICE_HELP, IDC_SLICE_LABEL_1, IDC_SLICE_PATTERN_MEASURE,
                   IDC_SLICE_PATTERN_MEASURE_SPIN, IDC_SLICE_LABEL_2, IDC_SLICE_TOLERANCE,
                   IDC_SLICE_TOLERANCE_SPIN, IDC_SLICE_TOLERANCE_UNIT, IDC_SLICE_REGISTER})
        GetDlgItem(id)->EnableWindow(capture);
    GetDlgItem(IDC_SLICE_PATTERNS)->EnableWindow(!capture);
    GetDlgItem(IDC_SLICE_DELETE)->EnableWindow(!capture);
}

BOOL CPatternSliceDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (code == EN_CHANGE) {
        for (CEditInt* edit : {&m_tolerance, &m_lastMeasure, &m_firstMeasure, &m_patternMeasure}) {
            if (edit->GetDlgCtrlID() == id) {
                edit->OnChange();
                return TRUE;
            }
        }
    }
    if (code == BN_CLICKED) {
        switch (id) {
        case IDC_SLICE_MODE_CAPTURE:
        case IDC_SLICE_MODE_REGISTERED:
            UpdateData(TRUE);
            Enable();
            return TRUE;
        case IDC_SLICE_REGISTER:
            OnRegister();
            return TRUE;
        case IDC_SLICE_DELETE:
            OnDelete();
            return TRUE;
        case IDC_PREVIEW_AUDITION:
            // A refusal passes on as no command, which ends a running audition.
            Preview(BuildCommand(), true);
            return TRUE;
        default:
            break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

CCommand* CPatternSliceDlg::BuildCommand() {
    UpdateData(TRUE);
    CSlicePattern pattern;
    int patternMeasure = -1;
    if (m_sourceMode == 1) {
        const CString section = m_patterns.GetSelectedSectionName();
        if (section.IsEmpty()) {
            AfxMessageBox("パターンを選択してください。");
            return nullptr;
        }
        pattern.Load(&m_ini, "Preset\\" + section);
    } else {
        patternMeasure = m_patternMeasure.GetValue();
        CapturePattern(patternMeasure, m_tolerance.GetValue(), &pattern);
    }
    return new CCommandEventPatternSlice(pattern, m_velocity != 0, patternMeasure, m_firstMeasure.GetValue(),
                                         m_lastMeasure.GetValue());
}

LRESULT CPatternSliceDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (PreWindowProc(message, wParam, lParam, &result))
        return result;
    return CDialog::WindowProc(message, wParam, lParam);
}

BOOL CPatternSliceDlg::PreTranslateMessage(MSG* message) {
    if (CCommandPreviewDlg::PreTranslateMessage(message))
        return TRUE;
    return CDialog::PreTranslateMessage(message);
}

void CPatternSliceDlg::OnCancel() {
    EndPreview(true);
    CDialog::OnCancel();
}

void CPatternSliceDlg::OnOK() {
    EndPreview(true);
    CCommand* command = BuildCommand();
    if (!command)
        return;
    CCindelAccessor::ExecuteCommand(command, true, true);
    m_defaultPattern.Empty();
    if (m_patterns.GetCurSel() >= 0)
        m_patterns.GetLBText(m_patterns.GetCurSel(), m_defaultPattern);
    m_ini.WriteInt(nullptr, "SrcMode", m_sourceMode);
    m_ini.WriteInt(nullptr, "Velocity", m_velocity);
    m_ini.WriteString(nullptr, "DefPreset", m_defaultPattern);
    CDialog::OnOK();
}

void CPatternSliceDlg::OnRegister() {
    UpdateData(TRUE);
    CSlicePattern pattern;
    CapturePattern(m_patternMeasure.GetValue(), m_tolerance.GetValue(), &pattern);
    for (;;) {
        CInputOneTextDlg input("パターンの登録", "パターン名を入力してください。", "パターン名(&P)",
                               m_lastName, -1, this);
        if (input.DoModal() != IDOK)
            return;
        m_lastName = input.GetText();
        if (m_lastName.IsEmpty()) {
            AfxMessageBox("パターン名を入力してください。");
            continue;
        }
        CString name = m_lastName;
        if (m_patterns.AddName(name, FALSE)) {
            m_patterns.WriteList(&m_ini, "PresetList");
            pattern.Save(&m_ini, "Preset\\" + name);
            return;
        }
    }
}

void CPatternSliceDlg::OnDelete() {
    if (m_patterns.GetCurSel() < 0)
        return;
    CString name;
    m_patterns.GetLBText(m_patterns.GetCurSel(), name);
    if (!m_patterns.RemoveName(name, FALSE))
        return;
    m_ini.DeleteSection("Preset\\" + name);
    m_patterns.WriteList(&m_ini, "PresetList");
    m_patterns.SetCurSel(-1);
}
