#include "dialogs/PourLyricsDlg.h"

#include <algorithm>

#include "editing/CommandLyrics.h"
#include "resources/EditDialogIds.h"
#include "resources/ResourceIds.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"
#include "song/EventText.h"
#include "song/Track.h"
#include "ui/frame/ViewServices.h"

CPourLyricsDlg::CPourLyricsDlg(CWnd* parent)
    : CDialog(IDD_POUR_LYRICS, parent), m_ini("Dialog\\PourLyrics.ini", CIniFile::kUserFolder) {
    m_insertMode = std::clamp(m_ini.GetInt(nullptr, "InsertMode", 0), 0, 2);
    m_deleteExisting = m_ini.GetInt(nullptr, "Delete", 1) != 0 ? 1 : 0;
    m_lastLyrics = m_ini.GetString(nullptr, "LastLyrics", "", true);
}

CPourLyricsDlg::~CPourLyricsDlg() = default;

BOOL CPourLyricsDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    InitPreviewButton(this);
    m_start.SubclassDlgItem(IDC_LYRICS_START, this);
    const IViewServices* view = GetViewServices();
    m_start.SetTick(view ? view->GetPlayPosition() : 0);
    const CCindelData* song = CCindelAccessor::GetData();
    m_interval.SubclassDlgItem(IDC_LYRICS_STEP, this);
    m_interval.InitWithSpin(nullptr, "Step", &m_ini, song ? song->GetResolution() : 480, 0, 9999,
                            IDC_LYRICS_STEP_SPIN);
    UpdateData(FALSE);
    Enable();
    return TRUE;
}

void CPourLyricsDlg::DoDataExchange(CDataExchange* exchange) {
    DDX_Radio(exchange, IDC_LYRICS_MODE_EVEN, m_insertMode);
    DDX_Check(exchange, IDC_LYRICS_DELETE, m_deleteExisting);
    DDX_Text(exchange, IDC_LYRICS_TEXT, m_lyrics);
}

void CPourLyricsDlg::Enable() {
    const BOOL even = m_insertMode == 0 ? TRUE : FALSE;
    for (int id : {IDC_LYRICS_STEP_LABEL, IDC_LYRICS_STEP, IDC_LYRICS_STEP_SPIN, IDC_LYRICS_STEP_UNIT})
        GetDlgItem(id)->EnableWindow(even);
}

BOOL CPourLyricsDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (code == EN_CHANGE && id == IDC_LYRICS_STEP) {
        m_interval.OnChange();
        return TRUE;
    }
    if (code == BN_CLICKED) {
        switch (id) {
        case IDC_LYRICS_MODE_EVEN:
        case IDC_LYRICS_MODE_BEFORE:
        case IDC_LYRICS_MODE_AFTER:
            UpdateData(TRUE);
            Enable();
            return TRUE;
        case IDC_LYRICS_RESTORE:
            UpdateData(TRUE);
            m_lyrics = m_lastLyrics;
            UpdateData(FALSE);
            return TRUE;
        case IDC_LYRICS_RECOVER:
            OnRecover();
            return TRUE;
        case IDC_PREVIEW_AUDITION:
            Preview(BuildCommand(), false);
            return TRUE;
        default:
            break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

CCommand* CPourLyricsDlg::BuildCommand() {
    UpdateData(TRUE);
    int start = 0;
    if (!m_start.GetTickChecked(&start, TRUE))
        return nullptr;
    return new CCommandEventPourLyrics(m_lyrics, static_cast<BYTE>(m_insertMode), start,
                                       m_interval.GetValue(), m_deleteExisting != 0);
}

LRESULT CPourLyricsDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (PreWindowProc(message, wParam, lParam, &result))
        return result;
    return CDialog::WindowProc(message, wParam, lParam);
}

void CPourLyricsDlg::OnCancel() {
    EndPreview(true);
    CDialog::OnCancel();
}

void CPourLyricsDlg::OnOK() {
    EndPreview(true);
    CCommand* command = BuildCommand();
    if (!command || !CCindelAccessor::ExecuteCommand(command, true, true))
        return;
    m_lastLyrics = m_lyrics;
    m_ini.WriteInt(nullptr, "InsertMode", m_insertMode);
    m_ini.WriteInt(nullptr, "Delete", m_deleteExisting);
    m_ini.WriteString(nullptr, "LastLyrics", m_lastLyrics, true);
    m_interval.SaveValue();
    CDialog::OnOK();
}

void CPourLyricsDlg::OnRecover() {
    EndPreview(true);
    CString text;
    if (const CTrack* track = CCindelAccessor::GetCurrentTrack()) {
        for (int i = track->FindFirstEventAtTick(m_start.GetTick()); i < track->GetEventCount(); ++i) {
            const CEventBase* event = track->GetEvent(i);
            if (event->GetType() == kEventTypeLyrics)
                text += static_cast<const CEventText*>(event)->GetText() + "\r\n";
        }
    }
    UpdateData(TRUE);
    m_lyrics = text;
    UpdateData(FALSE);
}
