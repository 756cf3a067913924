#include "dialogs/ChorusDlg.h"

#include <algorithm>

#include "dialogs/DialogTrackList.h"
#include "editing/CommandHarmony.h"
#include "editing/Selection.h"
#include "platform/gui/ComboBox.h"
#include "resources/EditDialogIds.h"
#include "resources/ResourceIds.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"
#include "song/EventNote.h"
#include "song/ScaleChord.h"
#include "song/Track.h"

CChorusDlg::CChorusDlg(CWnd* parent)
    : CDialog(IDD_CHORUS, parent), m_ini("Dialog\\Chorus.ini", CIniFile::kUserFolder) {
    m_delete = m_ini.GetInt(nullptr, "Delete", 0);
}

CChorusDlg::~CChorusDlg() = default;

BOOL CChorusDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    InitPreviewButton(this);
    for (int i = 0; i < kVoiceCount; ++i) {
        CString key;
        key.Format("Shift%d", i);
        m_shifts[i].SubclassDlgItem(IDC_CHORUS_SHIFT_FIRST + i, this);
        m_shifts[i].InitWithSpin(nullptr, key, &m_ini, 1, 1, 99, IDC_CHORUS_SHIFT_SPIN_FIRST + i);
        auto* direction = static_cast<CComboBox*>(GetDlgItem(IDC_CHORUS_DIRECTION_FIRST + i));
        direction->AddString("上");
        direction->AddString("下");
        key.Format("Dir%d", i);
        m_directions[i] = std::clamp(m_ini.GetInt(nullptr, key, 0), 0, 1);
        key.Format("Velocity%d", i);
        m_velocities[i].SubclassDlgItem(IDC_CHORUS_VELOCITY_FIRST + i, this);
        m_velocities[i].InitWithSpin(nullptr, key, &m_ini, 100, 0, 1000, IDC_CHORUS_VELOCITY_SPIN_FIRST + i);
        m_tracks[i].SubclassDlgItem(IDC_CHORUS_TRACK_FIRST + i, this);
        FillTrackComboBox(m_tracks[i], this);
    }
    UpdateData(FALSE);
    return TRUE;
}

void CChorusDlg::DoDataExchange(CDataExchange* exchange) {
    DDX_Check(exchange, IDC_CHORUS_DELETE, m_delete);
    for (int i = 0; i < kVoiceCount; ++i)
        DDX_CBIndex(exchange, IDC_CHORUS_DIRECTION_FIRST + i, m_directions[i]);
}

BOOL CChorusDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == EN_CHANGE) {
        if (id >= IDC_CHORUS_SHIFT_FIRST && id < IDC_CHORUS_SHIFT_FIRST + kVoiceCount) {
            m_shifts[id - IDC_CHORUS_SHIFT_FIRST].OnChange();
            return TRUE;
        }
        if (id >= IDC_CHORUS_VELOCITY_FIRST && id < IDC_CHORUS_VELOCITY_FIRST + kVoiceCount) {
            m_velocities[id - IDC_CHORUS_VELOCITY_FIRST].OnChange();
            return TRUE;
        }
    }
    if (id == IDC_PREVIEW_AUDITION && HIWORD(wParam) == BN_CLICKED) {
        EndPreview(true);
        if (Validate())
            Preview(BuildCommand(), true);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

LRESULT CChorusDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (PreWindowProc(message, wParam, lParam, &result))
        return result;
    return CDialog::WindowProc(message, wParam, lParam);
}

void CChorusDlg::OnCancel() {
    EndPreview(true);
    CDialog::OnCancel();
}

bool CChorusDlg::Validate() {
    CSelection* selection = CCindelAccessor::GetSelection();
    CCindelData* song = CCindelAccessor::GetData();
    const CTrack* track = CCindelAccessor::GetCurrentTrack();
    CUIntArray tracks;
    int from = 0;
    int to = 0;
    if (!selection || !song || !track || !selection->GetTracksAndRange(&tracks, &from, &to))
        return false;
    bool outside = false;
    for (int i = track->FindFirstEventAtTick(from); i < track->GetEventCount(); ++i) {
        const CEventBase* event = track->GetEvent(i);
        if (event->GetTick() >= to)
            break;
        if (event->GetSelectionState() != kSelected || event->GetType() != kEventTypeNote)
            continue;
        const int measure = song->GetMeasureAt(event->GetTick());
        const int index = song->FindScaleByMeasure(measure);
        const CScale* scale = index >= 0 && index < song->GetScaleCount() ? song->GetScale(index) : nullptr;
        if (!scale || scale->m_measure > measure) {
            CString text;
            text.Format("小節 %d にスケールが設定されていません。", measure);
            AfxMessageBox(text);
            return false;
        }
        if (!outside && !scale->IsInScale(static_cast<const CEventNote*>(event)->GetKey()))
            outside = true;
    }
    if (outside && AfxMessageBox("スケール外のノートが存在します。\n続行しますか？",
                                 MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    return true;
}

CCommand* CChorusDlg::BuildCommand() {
    UpdateData(TRUE);
    auto* command = new CCommandEventChorus(m_delete != 0);
    for (int i = 0; i < kVoiceCount; ++i) {
        const int degree = m_shifts[i].GetValue();
        const int shift = m_directions[i] == 0 ? degree - 1 : 1 - degree;
        command->AddVoice(shift, m_velocities[i].GetValue(), m_tracks[i].GetCurSel());
    }
    return command;
}

void CChorusDlg::OnOK() {
    EndPreview(true);
    if (!Validate())
        return;
    CCindelAccessor::ExecuteCommand(BuildCommand(), true, true);
    m_ini.WriteInt(nullptr, "Delete", m_delete);
    for (int i = 0; i < kVoiceCount; ++i) {
        m_shifts[i].SaveValue();
        CString key;
        key.Format("Dir%d", i);
        m_ini.WriteInt(nullptr, key, m_directions[i]);
        m_velocities[i].SaveValue();
    }
    CDialog::OnOK();
}
