#include "panes/eventlist/EventListFilterDlg.h"

#include <functional>

#include "instruments/ControlChangeMacro.h"
#include "instruments/Module.h"
#include "panes/eventlist/EventListWnd.h"
#include "resources/ResourceIds.h"
#include "song/CindelAccessor.h"

namespace {

constexpr int kIdCount = CEventListFilter::kControlChangeIdCount;

// As in the other controller trees, links are followed one level only: inside a folder reached
// through a link, folder links are not shown. Links may lead back up the tree, and two of them in
// one folder would otherwise double the tree at every level.
void AddItems(CTreeCtrl& tree, HTREEITEM parent, const CModule::CCCMItem& folder, const CModule* module,
              bool throughLink) {
    const CModule::SCCMFolder* contents = folder.GetFolder();
    if (!contents)
        return;
    for (const auto& child : contents->m_children) {
        switch (child->GetKind()) {
        case CModule::kItemFolder: {
            const HTREEITEM item = tree.InsertItem(child->GetFolder()->m_name, parent);
            tree.SetItemData(item, 0);
            AddItems(tree, item, *child, module, throughLink);
            break;
        }
        case CModule::kItemFolderLink: {
            if (throughLink)
                break;
            const CModule::CCCMItem* target = module->FindFolderById(child->GetFolderLink()->m_folderId);
            if (!target || !target->GetFolder())
                break;
            const HTREEITEM item = tree.InsertItem(target->GetFolder()->m_name, parent);
            tree.SetItemData(item, 0);
            AddItems(tree, item, *target, module, true);
            break;
        }
        case CModule::kItemMacro: {
            const CControlChangeMacro* macro = child->GetMacro();
            if (!macro || macro->m_id < 0 || macro->m_id >= kIdCount)
                break;
            const HTREEITEM item = tree.InsertItem(macro->m_name, parent);
            tree.SetItemData(item, static_cast<DWORD_PTR>(macro->m_id + 1));
            break;
        }
        case CModule::kItemMacroLink: {
            const CControlChangeMacroLink* link = child->GetMacroLink();
            const CControlChangeMacro* macro = link ? link->GetMacro(module) : nullptr;
            if (!macro || link->m_id < 0 || link->m_id >= kIdCount)
                break;
            const HTREEITEM item = tree.InsertItem(macro->m_name, parent);
            tree.SetItemData(item, static_cast<DWORD_PTR>(link->m_id + 1));
            break;
        }
        default:
            break;
        }
    }
}

} // namespace

// --- The controller tree ------------------------------------------------------------------------

void CEventListFilterControlChangeTreeCtrl::Fill(const CModule* module) {
    DeleteAllItems();
    if (module)
        AddItems(*this, TVI_ROOT, module->m_macroRoot, module, false);
    LoadChecks();
}

void CEventListFilterControlChangeTreeCtrl::ForEachItem(HTREEITEM parent,
                                                        const std::function<void(HTREEITEM)>& action) {
    for (HTREEITEM item = parent ? GetChildItem(parent) : GetRootItem(); item;
         item = GetNextSiblingItem(item)) {
        action(item);
        ForEachItem(item, action);
    }
}

void CEventListFilterControlChangeTreeCtrl::SetTable(const BYTE* table) {
    std::fill(m_table.begin(), m_table.end(), 0);
    if (table)
        std::copy(table, table + kIdCount, m_table.begin());
    LoadChecks();
}

void CEventListFilterControlChangeTreeCtrl::ReadChecks() {
    if (!GetSafeHwnd())
        return;
    // A macro shown twice is shown once it is checked anywhere.
    std::vector<BYTE> table(kIdCount, 0);
    ForEachItem(nullptr, [this, &table](HTREEITEM item) {
        const DWORD_PTR data = GetItemData(item);
        if (data > 0 && data <= static_cast<DWORD_PTR>(kIdCount) && GetCheck(item))
            table[data - 1] = 1;
    });
    m_table = table;
}

bool CEventListFilterControlChangeTreeCtrl::LoadChecksBelow(HTREEITEM parent) {
    bool all = true;
    bool any = false;
    for (HTREEITEM item = parent ? GetChildItem(parent) : GetRootItem(); item;
         item = GetNextSiblingItem(item)) {
        const DWORD_PTR data = GetItemData(item);
        bool checked = false;
        if (data > 0 && data <= static_cast<DWORD_PTR>(kIdCount)) {
            checked = m_table[data - 1] != 0;
        } else {
            checked = LoadChecksBelow(item) && GetChildItem(item) != nullptr;
        }
        SetCheck(item, checked ? TRUE : FALSE);
        all = all && checked;
        any = true;
    }
    return all && any;
}

void CEventListFilterControlChangeTreeCtrl::OnLButtonDown(UINT flags, CPoint point) {
    UINT where = 0;
    const HTREEITEM hit = HitTest(point, &where);
    const HWND self = GetSafeHwnd();
    CTreeCtrl::OnLButtonDown(flags, point);
    if (!hit || !(where & TVHT_ONITEMSTATEICON) || !IsWindow(self))
        return;
    const BYTE checked = GetCheck(hit) ? 1 : 0;
    auto take = [this, checked](HTREEITEM item) {
        const DWORD_PTR data = GetItemData(item);
        if (data > 0 && data <= static_cast<DWORD_PTR>(kIdCount))
            m_table[data - 1] = checked;
    };
    take(hit);
    ForEachItem(hit, take);
    LoadChecks();
}

void CEventListFilterControlChangeTreeCtrl::LoadChecks() {
    if (GetSafeHwnd())
        LoadChecksBelow(nullptr);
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
    m_tree.Fill(CCindelAccessor::GetCurrentModule());
    const CEventListWnd* list = CEventListWnd::GetInstance();
    CEventListFilter empty;
    const CEventListFilter* filter = list ? list->GetFilter() : &empty;
    m_tree.SetTable(filter->m_controlChanges.get());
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
    m_tree.ReadChecks();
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
