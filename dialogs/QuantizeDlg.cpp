#include "dialogs/QuantizeDlg.h"

#include "editing/CommandTransform.h"
#include "editing/Quantize.h"
#include "resources/EditDialogIds.h"
#include "resources/ResourceIds.h"
#include "ui/controls/WindowHelpers.h"
#include "ui/frame/FrameServices.h"

void FillQuantizeListCtrl(CListCtrl* list) {
    if (!list)
        return;
    if (IFrameServices* frame = GetFrameServices()) {
        list->SetImageList(&frame->GetImageList(), LVSIL_SMALL);
        frame->GetImageList().SetBkColor(CLR_NONE);
    }
    CRect client;
    list->GetClientRect(&client);
    list->InsertColumn(0, "", LVCFMT_LEFT, client.Width() - GetSystemMetrics(SM_CXVSCROLL));
    list->SetExtendedStyle(list->GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    for (int position = 0; position < kQuantizeRowCount; ++position) {
        const int row = GetQuantizeRowAt(position);
        const int index = list->InsertItem(position, QuantizeGrid[row].name, GetQuantizeIcon(row));
        list->SetItemData(index, static_cast<DWORD_PTR>(row));
    }
}

bool IsUserRowDoubleClick(const CListCtrl* list, const NMHDR* header) {
    // The point of the double click, in the list's client coordinates.
    const auto* activate = reinterpret_cast<const NMITEMACTIVATE*>(header);
    const int item = list->HitTest(CPoint(activate->ptAction.x, activate->ptAction.y));
    return item >= 0 && static_cast<int>(list->GetItemData(item)) == kQuantizeUserRow;
}

CQuantizeDlg::CQuantizeDlg(CWnd* parent)
    : CPresetPreviewDlg(IDD_QUANTIZE, parent), m_ini("Dialog\\Quantize.ini", CIniFile::kUserFolder) {}

BOOL CQuantizeDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    InitPresets(this, &m_ini);
    InitPreviewButton(this);
    m_gridList.SubclassDlgItem(IDC_QUANTIZE_GRID, this);
    FillQuantizeListCtrl(&m_gridList);
    m_tick.SubclassDlgItem(IDC_QUANTIZE_TICK, this);
    m_tick.InitWithSpin(nullptr, nullptr, nullptr, 100, 0, 100, IDC_QUANTIZE_TICK_SPIN);
    m_gate.SubclassDlgItem(IDC_QUANTIZE_GATE, this);
    m_gate.InitWithSpin(nullptr, nullptr, nullptr, 0, 0, 100, IDC_QUANTIZE_GATE_SPIN);
    m_swing.SubclassDlgItem(IDC_QUANTIZE_SWING, this);
    m_swing.InitWithSpin(nullptr, nullptr, nullptr, 50, 0, 100, IDC_QUANTIZE_SWING_SPIN);
    LoadDefault();
    return TRUE;
}

void CQuantizeDlg::ExchangePreset(LPCTSTR section, bool save) {
    int row = kDefaultRow;
    if (save)
        row = static_cast<int>(GetSelectedListCtrlItemData(&m_gridList, static_cast<DWORD>(kDefaultRow)));
    m_ini.ExchangeInt(save, section, "Quantize", &row);
    m_ini.ExchangeEditInt(save, section, "Tick", &m_tick);
    m_ini.ExchangeEditInt(save, section, "Gate", &m_gate);
    m_ini.ExchangeEditInt(save, section, "Swing", &m_swing);
    if (!save)
        SelectListCtrlItemByData(&m_gridList, static_cast<DWORD>(row), false);
}

void CQuantizeDlg::SavePreset(LPCTSTR section) {
    ExchangePreset(section, true);
}

void CQuantizeDlg::LoadPreset(LPCTSTR section) {
    ExchangePreset(section, false);
}

CCommand* CQuantizeDlg::BuildCommand() {
    const int row = static_cast<int>(GetSelectedListCtrlItemData(&m_gridList, static_cast<DWORD>(-1)));
    if (row < 0)
        return nullptr;
    return new CCommandEventQuantize(CQuantize(row), static_cast<BYTE>(m_tick.GetValue()),
                                     static_cast<BYTE>(m_gate.GetValue()),
                                     static_cast<BYTE>(m_swing.GetValue()));
}

void CQuantizeDlg::OnGridSelectionChanged() {
    const int row = static_cast<int>(GetSelectedListCtrlItemData(&m_gridList, static_cast<DWORD>(-1)));
    if (row == m_lastRow)
        return;
    m_lastRow = row;
    const bool swing = row >= 0 && IsSwingRow(row);
    for (int id :
         {IDC_QUANTIZE_SWING_LABEL, IDC_QUANTIZE_SWING, IDC_QUANTIZE_SWING_PERCENT, IDC_QUANTIZE_SWING_SPIN})
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(swing ? TRUE : FALSE);
    if (row == kQuantizeUserRow)
        ShowQuantizeCustomizeDlg();
}

void CQuantizeDlg::OnGridDoubleClick(const NMHDR* header) {
    if (IsUserRowDoubleClick(&m_gridList, header))
        ShowQuantizeCustomizeDlg();
}

BOOL CQuantizeDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->idFrom == static_cast<UINT_PTR>(IDC_QUANTIZE_GRID)) {
        if (header->code == LVN_ITEMCHANGED) {
            OnGridSelectionChanged();
            return TRUE;
        }
        if (header->code == NM_DBLCLK) {
            OnGridDoubleClick(header);
            return TRUE;
        }
    }
    return CDialog::OnNotify(wParam, lParam, result);
}

BOOL CQuantizeDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    switch (id) {
    case IDC_QUANTIZE_TICK:
    case IDC_QUANTIZE_GATE:
    case IDC_QUANTIZE_SWING:
        if (code == EN_CHANGE)
            (id == IDC_QUANTIZE_TICK ? m_tick : id == IDC_QUANTIZE_GATE ? m_gate : m_swing).OnChange();
        return TRUE;
    case IDC_PREVIEW_AUDITION:
        if (code == BN_CLICKED) {
            // No row: a running audition stays.
            if (CCommand* command = BuildCommand())
                Preview(command, true);
        }
        return TRUE;
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}

void CQuantizeDlg::OnOK() {
    if (GetSelectedListCtrlItem(&m_gridList) < 0)
        return;
    EndPreview(true);
    SavePreset("Default");
    ExecuteCommand(BuildCommand(), true, true);
    CDialog::OnOK();
}

BOOL CQuantizeDlg::PreTranslateMessage(MSG* message) {
    // Space auditions here even inside the preset name.
    if (CCommandPreviewDlg::PreTranslateMessage(message))
        return TRUE;
    return CDialog::PreTranslateMessage(message);
}
