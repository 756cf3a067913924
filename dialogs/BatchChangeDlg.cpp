#include "dialogs/BatchChangeDlg.h"

#include "editing/CommandBatchChange.h"
#include "platform/gui/VirtualKeys.h"
#include "resources/EditDialogIds.h"
#include "song/BatchChangeInfo.h"

CBatchChangeDlg::CBatchChangeDlg(CWnd* parent) : CDialog(IDD_BATCH_CHANGE, parent) {}

BOOL CBatchChangeDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    InitPreviewButton(this);
    return TRUE;
}

void CBatchChangeDlg::DoDataExchange(CDataExchange* exchange) {
    CDialog::DoDataExchange(exchange);
    DDX_Text(exchange, IDC_BATCH_VALUE, m_valueText);
    DDX_Text(exchange, IDC_BATCH_STEP, m_stepText);
    DDX_Text(exchange, IDC_BATCH_GATE, m_gateText);
    DDX_Text(exchange, IDC_BATCH_NOTE, m_noteText);
    DDX_Text(exchange, IDC_BATCH_TICK, m_tickText);
}

CCommand* CBatchChangeDlg::BuildCommand() {
    UpdateData(TRUE);
    CBatchChangeInfo value;
    CBatchChangeInfo gate;
    CBatchChangeInfo step;
    CBatchChangeInfo note;
    CBatchChangeInfo tick;
    value.Parse(m_valueText);
    gate.Parse(m_gateText);
    step.Parse(m_stepText);
    note.Parse(m_noteText);
    tick.Parse(m_tickText);
    if (step.m_type == CBatchChangeInfo::kNone && note.m_type == CBatchChangeInfo::kNone &&
        tick.m_type == CBatchChangeInfo::kNone)
        return new CCommandEventBatchChange_Property(value, gate);
    return new CCommandEventBatchChange(value, step, gate, note, tick);
}

BOOL CBatchChangeDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_PREVIEW_AUDITION) {
        if (HIWORD(wParam) == BN_CLICKED)
            Preview(BuildCommand(), true);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CBatchChangeDlg::OnOK() {
    EndPreview(true);
    ExecuteCommand(BuildCommand(), true, true);
    CDialog::OnOK();
}

void CBatchChangeDlg::OnCancel() {
    EndPreview(true);
    CDialog::OnCancel();
}

LRESULT CBatchChangeDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (PreWindowProc(message, wParam, lParam, &result))
        return result;
    return CDialog::WindowProc(message, wParam, lParam);
}

BOOL CBatchChangeDlg::PreTranslateMessage(MSG* message) {
    if (message && message->message == WM_KEYDOWN && GetKeyState(VK_CONTROL) >= 0) {
        int field = 0;
        switch (message->wParam) {
        case 'G':
            field = IDC_BATCH_GATE;
            break;
        case 'N':
            field = IDC_BATCH_NOTE;
            break;
        case 'S':
            field = IDC_BATCH_STEP;
            break;
        case 'T':
            field = IDC_BATCH_TICK;
            break;
        case 'V':
            field = IDC_BATCH_VALUE;
            break;
        default:
            break;
        }
        if (field) {
            GotoDlgCtrl(GetDlgItem(field));
            return TRUE;
        }
    }
    if (CCommandPreviewDlg::PreTranslateMessage(message))
        return TRUE;
    return CDialog::PreTranslateMessage(message);
}
