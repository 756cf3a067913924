#include "panes/eventlist/EventListFilterDlg.h"

#include <algorithm>

#include "instruments/ControlChangeMacro.h"
#include "instruments/Module.h"
#include "panes/eventlist/EventListWnd.h"
#include "resources/ResourceIds.h"
#include "ui/frame/FrameServices.h"

namespace {

constexpr int kIdCount = CEventListFilter::kControlChangeIdCount;

} // namespace

// --- The controller tree ------------------------------------------------------------------------

int CEventListFilterControlChangeTreeCtrl::GetItemMacroId(HTREEITEM item) const {
    return CControlChangeMacroTreeCtrl::GetItemMacroId(item, kIdCount);
}

void CEventListFilterControlChangeTreeCtrl::SetTable(const BYTE* table) {
    std::fill(m_table.begin(), m_table.end(), 0);
    if (table)
        std::copy(table, table + kIdCount, m_table.begin());
    if (GetSafeHwnd() && HasCheckBoxes())
        LoadChecks(TVI_ROOT);
}

void CEventListFilterControlChangeTreeCtrl::SetCheck(HTREEITEM item, BOOL check) {
    CControlChangeMacroTreeCtrl::SetCheck(item, check);
    const int id = GetItemMacroId(item);
    if (id >= 0)
        m_table[static_cast<size_t>(id)] = check ? 1 : 0;
}

void CEventListFilterControlChangeTreeCtrl::ChecksFromTable(HTREEITEM item) {
    for (HTREEITEM child = GetChildItem(item); child; child = GetNextSiblingItem(child)) {
        ChecksFromTable(child);
        const int id = GetItemMacroId(child);
        if (id >= 0)
            CControlChangeMacroTreeCtrl::SetCheck(child, m_table[static_cast<size_t>(id)] ? TRUE : FALSE);
    }
}

void CEventListFilterControlChangeTreeCtrl::LoadChecks(HTREEITEM item) {
    const bool outermost = !m_loading;
    m_loading = true;
    for (HTREEITEM child = GetChildItem(item); child; child = GetNextSiblingItem(child)) {
        const int id = GetItemMacroId(child);
        CControlChangeMacroTreeCtrl::SetCheck(child,
                                              id >= 0 && m_table[static_cast<size_t>(id)] ? TRUE : FALSE);
        LoadChecks(child);
    }
    if (outermost) {
        m_loading = false;
        UpdateParentChecks(TVI_ROOT);
    }
}

void CEventListFilterControlChangeTreeCtrl::UpdateParentChecks(HTREEITEM item) {
    if (m_updating) {
        CControlChangeMacroTreeCtrl::UpdateParentChecks(item);
        return;
    }
    m_updating = true;
    // A toggled macro's other appearances (links, folder links) follow its id's entry.
    ChecksFromTable(TVI_ROOT);
    CControlChangeMacroTreeCtrl::UpdateParentChecks(item);
    m_updating = false;
}

// --- The dialog ---------------------------------------------------------------------------------

const int CEventListFilterDlg::kCheckIds[16] = {
    IDC_EVENT_FILTER_ENABLE,         IDC_EVENT_FILTER_NOTE,
    IDC_EVENT_FILTER_PROGRAM_CHANGE, IDC_EVENT_FILTER_ALL_CONTROL_CHANGES,
    IDC_EVENT_FILTER_EXCLUSIVE,      IDC_EVENT_FILTER_COMMENT,
    IDC_EVENT_FILTER_FORMULA,        IDC_EVENT_FILTER_TEMPO,
    IDC_EVENT_FILTER_LYRICS,         IDC_EVENT_FILTER_CUE_POINT,
    IDC_EVENT_FILTER_MEASURE_LINK,   IDC_EVENT_FILTER_TIME_SIGNATURE,
    IDC_EVENT_FILTER_KEY_SIGNATURE,  IDC_EVENT_FILTER_MARK,
    IDC_EVENT_FILTER_SCALE,          IDC_EVENT_FILTER_CHORD,
};

CEventListFilterDlg::CEventListFilterDlg(CWnd* parent)
    : CDialog(IDD_EVENT_LIST_FILTER, parent), m_ini("Dialog\\EventListFilter.ini", CIniFile::kUserFolder) {}

BOOL CEventListFilterDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    InitPresets(this, &m_ini);
    m_tree.SubclassDlgItem(IDC_EVENT_FILTER_TREE, this);
    // Every folder is filled at once, so that its state always covers all its macros.
    m_tree.SetOptions(CTreeCtrlEx::kFillOnInsert);
    IFrameServices* frame = GetFrameServices();
    m_tree.SetCommandImageList(frame ? &frame->GetImageList() : nullptr);
    m_tree.Initialize();
    const CEventListWnd* list = CEventListWnd::GetInstance();
    CEventListFilter empty;
    const CEventListFilter* filter = list ? list->GetFilter() : &empty;
    m_tree.SetTable(filter->m_controlChanges.get());
    m_tree.EnableCheckBoxes();
    LoadFromFilter(filter, false);
    return TRUE;
}

void CEventListFilterDlg::DoDataExchange(CDataExchange* exchange) {
    CDialog::DoDataExchange(exchange);
    for (int bit = 0; bit < 16; ++bit)
        DDX_Check(exchange, kCheckIds[bit], m_values[bit]);
}

void CEventListFilterDlg::LoadFromFilter(const CEventListFilter* filter, bool withTable) {
    for (int bit = 0; bit < 16; ++bit)
        m_values[bit] = filter->IsBitSet(bit) ? 1 : 0;
    if (withTable)
        m_tree.SetTable(filter->m_controlChanges.get());
    if (GetSafeHwnd()) {
        UpdateData(FALSE);
        ApplyEnabling();
    }
}

void CEventListFilterDlg::WriteToFilter(CEventListFilter* filter) {
    filter->Clear();
    for (int bit = 0; bit < 16; ++bit) {
        if (m_values[bit])
            filter->m_flags |= 1 << bit;
    }
    const std::vector<BYTE>& table = m_tree.GetTable();
    for (int id = 0; id < kIdCount; ++id) {
        if (table[id])
            filter->SetShown(id);
    }
}

void CEventListFilterDlg::ApplyEnabling() {
    const bool on = IsDlgButtonChecked(IDC_EVENT_FILTER_ENABLE) != 0;
    const bool all = IsDlgButtonChecked(IDC_EVENT_FILTER_ALL_CONTROL_CHANGES) != 0;
    for (int bit = 1; bit < 16; ++bit) {
        if (CWnd* box = GetDlgItem(kCheckIds[bit]))
            box->EnableWindow(on);
    }
    for (int id : {IDC_EVENT_FILTER_GROUP, IDC_EVENT_FILTER_CONTROL_GROUP}) {
        if (CWnd* item = GetDlgItem(id))
            item->EnableWindow(on);
    }
    for (int id : {IDC_EVENT_FILTER_TREE, IDC_EVENT_FILTER_TREE_LABEL}) {
        if (CWnd* item = GetDlgItem(id))
            item->EnableWindow(on && !all);
    }
}

BOOL CEventListFilterDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED) {
        if (id == IDC_EVENT_FILTER_ENABLE || id == IDC_EVENT_FILTER_ALL_CONTROL_CHANGES) {
            UpdateData(TRUE);
            ApplyEnabling();
            return TRUE;
        }
        if (id == IDC_EVENT_FILTER_RESET) {
            for (int& value : m_values)
                value = 0;
            m_tree.ClearTable();
            UpdateData(FALSE);
            ApplyEnabling();
            return TRUE;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

LRESULT CEventListFilterDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (HandlePresetCommand(message, wParam, lParam, &result))
        return result;
    return CDialog::WindowProc(message, wParam, lParam);
}

void CEventListFilterDlg::OnOK() {
    UpdateData(TRUE);
    if (CEventListWnd* list = CEventListWnd::GetInstance()) {
        WriteToFilter(list->GetFilter());
        list->Refresh(FALSE);
    }
    CDialog::OnOK();
}

void CEventListFilterDlg::SavePreset(LPCTSTR section) {
    UpdateData(TRUE);
    CEventListFilter filter;
    WriteToFilter(&filter);
    filter.SaveToIni(&m_ini, section);
}

void CEventListFilterDlg::LoadPreset(LPCTSTR section) {
    CEventListFilter filter;
    filter.LoadFromIni(&m_ini, section);
    LoadFromFilter(&filter, true);
}
