#include "app/ConfigSheetMouse.h"

#include "panes/framework/CindelTool.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/ListCtrl.h"
#include "resources/PreferencesPagesIds.h"

namespace {

const char* const kModifierRows[3] = {"     ", "         + Ctrl", "         + Shift"};

} // namespace

CConfigSheetMouse::CConfigSheetMouse(std::vector<std::unique_ptr<CCindelTool>> tools)
    : m_tools(std::move(tools)) {
    m_templateId = IDD_CONFIG_MOUSE;
}

CConfigSheetMouse::~CConfigSheetMouse() {
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CConfigSheetMouse::CreatePage(CConfigDlg* dialog) {
    return Create(IDD_CONFIG_MOUSE, dialog);
}

CListCtrl* CConfigSheetMouse::GetList() const {
    return dynamic_cast<CListCtrl*>(GetDlgItem(IDC_MOUSE_PAGE_LIST));
}

CComboBox* CConfigSheetMouse::GetActionList() const {
    return dynamic_cast<CComboBox*>(GetDlgItem(IDC_MOUSE_PAGE_ACTION));
}

const CConfigSheetMouse::SItemData* CConfigSheetMouse::GetRowData(int row) const {
    if (row < 0 || row >= GetList()->GetItemCount())
        return nullptr;
    return reinterpret_cast<const SItemData*>(GetList()->GetItemData(row));
}

BOOL CConfigSheetMouse::OnInitDialog() {
    CConfigSheet::OnInitDialog();
    CListCtrl* list = GetList();
    list->SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    CRect client;
    list->GetClientRect(&client);
    const int width = (client.Width() - GetSystemMetrics(SM_CXVSCROLL) - 3) / 2;
    list->InsertColumn(0, "マウス操作", LVCFMT_LEFT, width);
    list->InsertColumn(1, "動き", LVCFMT_LEFT, width);
    int row = 0;
    for (const auto& tool : m_tools) {
        list->InsertItem(row, "▼" + tool->GetToolName());
        list->SetItemData(row, 0);
        ++row;
        CCindelToolMotion* motion = tool->GetToolMotion();
        if (!motion)
            continue;
        const ToolMotionDefaultRow* defaults = motion->GetDefaults();
        for (int i = 0; i < motion->GetDefaultRowCount(); ++i) {
            const UINT situation = defaults[i].situation;
            const CString name = tool->GetSituationName(situation);
            if (name.IsEmpty())
                break;
            for (int modifier = 0; modifier < 3; ++modifier) {
                auto data = std::make_unique<SItemData>(
                    SItemData{tool.get(), situation, modifier,
                              motion->GetAction(static_cast<WORD>(situation), modifier)});
                list->InsertItem(row,
                                 modifier == 0 ? kModifierRows[0] + name : CString(kModifierRows[modifier]));
                list->SetItemText(row, 1, tool->GetActionName(static_cast<UINT>(data->action)));
                list->SetItemData(row, reinterpret_cast<DWORD_PTR>(data.get()));
                m_items.push_back(std::move(data));
                ++row;
            }
        }
    }
    return TRUE;
}

void CConfigSheetMouse::OnCellClicked(int row, int column) {
    const SItemData* data = GetRowData(row);
    if (!data || column != 1)
        return;
    m_editRow = row;
    CComboBox* combo = GetActionList();
    combo->ResetContent();
    CUIntArray actions;
    data->tool->GetActions(data->situation, &actions);
    for (int i = 0; i < actions.GetSize(); ++i) {
        const int index = combo->AddString(data->tool->GetActionName(actions[i]));
        combo->SetItemData(index, actions[i]);
        if (static_cast<int>(actions[i]) == data->action)
            combo->SetCurSel(index);
    }
    CRect cell;
    GetList()->GetSubItemRect(row, 1, LVIR_BOUNDS, cell);
    GetList()->ClientToScreen(&cell);
    ScreenToClient(&cell);
    combo->SetWindowPos(&CWnd::wndTop, cell.left, cell.top, cell.Width(), 360, SWP_SHOWWINDOW);
    combo->SetDroppedWidth(250);
    combo->SetFocus();
    combo->ShowWindow(SW_SHOW);
    combo->ShowDropDown(TRUE);
}

void CConfigSheetMouse::OnActionChosen(int index) {
    CComboBox* combo = GetActionList();
    combo->ShowWindow(SW_HIDE);
    auto* data = const_cast<SItemData*>(GetRowData(m_editRow));
    if (!data || index < 0 || index >= combo->GetCount())
        return;
    const int action = static_cast<int>(combo->GetItemData(index));
    if (action == data->action)
        return;
    data->action = action;
    GetList()->SetItemText(m_editRow, 1, data->tool->GetActionName(static_cast<UINT>(action)));
}

BOOL CConfigSheetMouse::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_MOUSE_PAGE_ACTION) {
        if (HIWORD(wParam) == CBN_SELCHANGE) {
            OnActionChosen(GetActionList()->GetCurSel());
            return TRUE;
        }
        // The open drop-down takes the focus for itself: only a real loss hides the list.
        if (HIWORD(wParam) == CBN_KILLFOCUS && !GetActionList()->GetDroppedState()) {
            GetActionList()->ShowWindow(SW_HIDE);
            return TRUE;
        }
    }
    return CConfigSheet::OnCommand(wParam, lParam);
}

BOOL CConfigSheetMouse::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && static_cast<int>(header->idFrom) == IDC_MOUSE_PAGE_LIST && header->code == NM_CLICK) {
        const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(lParam);
        LVHITTESTINFO hit;
        hit.pt = click->ptAction;
        GetList()->SubItemHitTest(&hit);
        OnCellClicked(hit.iItem, hit.iSubItem);
        return TRUE;
    }
    return CConfigSheet::OnNotify(wParam, lParam, result);
}

void CConfigSheetMouse::Apply() {
    for (const auto& data : m_items)
        if (CCindelToolMotion* motion = data->tool->GetToolMotion())
            motion->SetAction(static_cast<WORD>(data->situation), data->modifier,
                              static_cast<BYTE>(data->action));
    for (const auto& tool : m_tools)
        if (CCindelToolMotion* motion = tool->GetToolMotion())
            motion->Save();
}
