#include "dialogs/InsertControlChangeMultiDlg.h"

#include "editing/CommandControlChangeMacro.h"
#include "editing/EditingServices.h"
#include "midi/EventControlChange.h"
#include "resources/ResourceIds.h"
#include "song/CindelAccessor.h"
#include "ui/frame/FrameServices.h"

CInsertControlChangeMultiDlg::CInsertControlChangeMultiDlg(CWnd* parent)
    : CDialog(IDD_INSERT_CC_MULTI, parent), m_ini("Dialog\\InsertCC.ini", CIniFile::kUserFolder) {}

CInsertControlChangeMultiDlg::~CInsertControlChangeMultiDlg() = default;

BOOL CInsertControlChangeMultiDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_tree.SubclassDlgItem(IDC_INSERTCC_TREE, this);
    if (IFrameServices* frame = GetFrameServices())
        m_tree.SetCommandImageList(&frame->GetImageList());
    // Every folder is filled at once, so that the checks of a folder reach all its macros and
    // the collected order is the whole tree's; a definition holds at most 1301 macros.
    m_tree.SetOptions(CTreeCtrlEx::kFillOnInsert);
    m_tree.Initialize();
    m_tree.EnableCheckBoxes();
    m_step.SubclassDlgItem(IDC_INSERTCC_STEP, this);
    m_step.InitWithSpin(nullptr, "Step", &m_ini, 10, 0, 9999, IDC_INSERTCC_STEP_SPIN);
    return TRUE;
}

void CInsertControlChangeMultiDlg::OnDestroy() {
    m_step.SaveValue();
    CDialog::OnDestroy();
}

BOOL CInsertControlChangeMultiDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_INSERTCC_STEP && HIWORD(wParam) == EN_CHANGE) {
        m_step.OnChange();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CInsertControlChangeMultiDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->idFrom == static_cast<UINT_PTR>(IDC_INSERTCC_TREE) &&
        header->code == TVN_SELCHANGED) {
        ShowDescription();
        *result = 0;
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, result);
}

void CInsertControlChangeMultiDlg::ShowDescription() {
    CString text;
    if (const CControlChangeMacro* macro = m_tree.GetSelectedMacro())
        text = macro->m_memo;
    else
        text = m_tree.GetSelectedFolderName();
    text.Replace("\\n", "\r\n");
    SetDlgItemText(IDC_INSERTCC_MEMO, text);
}

void CInsertControlChangeMultiDlg::OnOK() {
    CList<HTREEITEM> checked;
    m_tree.CollectChecked(TVI_ROOT, checked);
    IEditingHost* host = GetEditingHost();
    int tick = host ? host->GetInsertTick(true) : 0;
    const int step = m_step.GetValue();
    const bool listActive = host && host->IsEventListActive(true);
    auto* command = new CCommandEventInsertCCMulti;
    int row = listActive ? host->GetEventListCursorRow() : -1;
    for (POSITION position = checked.GetHeadPosition(); position;) {
        std::unique_ptr<CEventControlChange> event = m_tree.CreateEventFromItem(checked.GetNext(position));
        if (!event)
            continue;
        if (step != 0 || !listActive || row < 0) {
            command->AddEvent(tick, std::move(event), -1);
            tick += step;
        } else {
            command->AddEvent(tick, std::move(event), row);
            ++row;
        }
    }
    CCindelAccessor::ExecuteCommand(command, true, true);
    CDialog::OnOK();
}
