#include "panes/curves/CurveComboBoxCustomizeDlg.h"

#include <iterator>
#include <vector>

#include "panes/curves/CurveComboBox.h"
#include "panes/eventgraph/CurveFormula.h"
#include "platform/gui/Button.h"
#include "platform/gui/ControlStyles.h"
#include "resources/CurveDialogIds.h"
#include "ui/frame/FrameServices.h"

namespace {

std::vector<WORD> TakeSelected(CListCtrl& list) {
    std::vector<WORD> ids;
    for (int i = list.GetItemCount() - 1; i >= 0; --i) {
        if (list.GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED) {
            ids.insert(ids.begin(), static_cast<WORD>(list.GetItemData(i)));
            list.DeleteItem(i);
        }
    }
    return ids;
}

void PrepareList(CListCtrl& list) {
    if (IFrameServices* frame = GetFrameServices())
        list.SetImageList(&frame->GetImageList(), LVSIL_SMALL);
    CRect client;
    list.GetClientRect(&client);
    list.InsertColumn(0, "name", LVCFMT_LEFT, client.Width());
    list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
}

} // namespace

CCurveComboBoxCustomizeDlg::CCurveComboBoxCustomizeDlg(CWnd* parent)
    : CDialog(IDD_CURVE_COMBO_CUSTOMIZE, parent) {}

void CCurveComboBoxCustomizeDlg::AddItem(CListCtrl& list, int index, WORD id) {
    CString label;
    int image = 0;
    GetCurveItem(id, &label, &image);
    const int row = list.InsertItem(index, label, image);
    if (row >= 0)
        list.SetItemData(row, id);
}

BOOL CCurveComboBoxCustomizeDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_available.SubclassDlgItem(IDC_CURVE_COMBO_AVAILABLE, this);
    m_inUse.SubclassDlgItem(IDC_CURVE_COMBO_IN_USE, this);
    PrepareList(m_available);
    PrepareList(m_inUse);
    m_inUse.MeasureItemHeight();
    m_available.MeasureItemHeight();
    const SCurveComboSettings& settings = GetCurveComboSettings();
    for (int i = 0; i < settings.items.GetSize(); ++i)
        AddItem(m_inUse, m_inUse.GetItemCount(), settings.items[i]);
    std::vector<WORD> offered(std::begin(kCurveStandardIds), std::end(kCurveStandardIds));
    for (WORD id = kCurveIdFirstCustom; id <= kCurveIdLastCustom; ++id)
        offered.push_back(id);
    for (WORD id : offered) {
        bool used = false;
        for (int i = 0; i < settings.items.GetSize(); ++i)
            used = used || settings.items[i] == id;
        if (!used)
            AddItem(m_available, m_available.GetItemCount(), id);
    }
    CheckDlgButton(IDC_CURVE_COMBO_DEFAULT, settings.isDefault ? BST_CHECKED : BST_UNCHECKED);
    EnableLists();
    return TRUE;
}

void CCurveComboBoxCustomizeDlg::EnableLists() {
    const BOOL custom = IsDlgButtonChecked(IDC_CURVE_COMBO_DEFAULT) != BST_CHECKED;
    for (CWnd* child = GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
        const int id = child->GetDlgCtrlID();
        if (id != IDOK && id != IDCANCEL && id != IDC_CURVE_COMBO_DEFAULT)
            child->EnableWindow(custom);
    }
}

void CCurveComboBoxCustomizeDlg::InsertSelectedAvailable(int position) {
    const std::vector<WORD> ids = TakeSelected(m_available);
    position = std::clamp(position, 0, m_inUse.GetItemCount());
    for (int i = 0; i < m_inUse.GetItemCount(); ++i)
        m_inUse.SetItemState(i, 0, LVIS_SELECTED);
    for (size_t i = 0; i < ids.size(); ++i) {
        AddItem(m_inUse, position + static_cast<int>(i), ids[i]);
        m_inUse.SetItemState(position + static_cast<int>(i), LVIS_SELECTED, LVIS_SELECTED);
    }
}

void CCurveComboBoxCustomizeDlg::MoveSelectedInUse(int position) {
    int before = 0;
    for (int i = 0; i < position && i < m_inUse.GetItemCount(); ++i)
        if (!(m_inUse.GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED))
            ++before;
    const std::vector<WORD> ids = TakeSelected(m_inUse);
    for (size_t i = 0; i < ids.size(); ++i) {
        AddItem(m_inUse, before + static_cast<int>(i), ids[i]);
        m_inUse.SetItemState(before + static_cast<int>(i), LVIS_SELECTED, LVIS_SELECTED);
    }
}

void CCurveComboBoxCustomizeDlg::RemoveSelectedInUse() {
    for (WORD id : TakeSelected(m_inUse))
        AddItem(m_available, m_available.GetItemCount(), id);
}

BOOL CCurveComboBoxCustomizeDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED) {
        if (id == IDC_CURVE_COMBO_DEFAULT) {
            EnableLists();
            return TRUE;
        }
        if (id == IDC_CURVE_COMBO_DELETE) {
            RemoveSelectedInUse();
            return TRUE;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CCurveComboBoxCustomizeDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header->code == LVN_BEGINDRAG) {
        if (header->idFrom == IDC_CURVE_COMBO_AVAILABLE && m_available.GetSelectedCount() > 0) {
            m_dragSource = &m_available;
            m_inUse.BeginDrag(&m_available);
            return TRUE;
        }
        if (header->idFrom == IDC_CURVE_COMBO_IN_USE && m_inUse.GetSelectedCount() > 0) {
            m_dragSource = &m_inUse;
            m_inUse.BeginDrag(&m_inUse);
            return TRUE;
        }
    }
    return CDialog::OnNotify(wParam, lParam, result);
}

LRESULT CCurveComboBoxCustomizeDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (m_dragSource) {
        if (message == WM_MOUSEMOVE) {
            m_inUse.OnDragMove();
            return 0;
        }
        if (message == WM_LBUTTONUP || message == WM_CAPTURECHANGED) {
            CWnd* source = m_dragSource;
            m_dragSource = nullptr;
            const int end = m_inUse.EndDrag();
            const int position = m_inUse.GetInsertPosition();
            if (end == CDragInsertListCtrl::kEndInsertFromOther && source == &m_available)
                InsertSelectedAvailable(position);
            else if (end == CDragInsertListCtrl::kEndMoveInside)
                MoveSelectedInUse(position);
            else if (end == CDragInsertListCtrl::kEndDraggedOut && source == &m_inUse)
                RemoveSelectedInUse();
            return 0;
        }
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

void CCurveComboBoxCustomizeDlg::OnOK() {
    SCurveComboSettings& settings = GetCurveComboSettings();
    settings.isDefault = IsDlgButtonChecked(IDC_CURVE_COMBO_DEFAULT) == BST_CHECKED;
    settings.items.RemoveAll();
    for (int i = 0; i < m_inUse.GetItemCount(); ++i)
        settings.items.Add(static_cast<WORD>(m_inUse.GetItemData(i)));
    ExchangeCurveComboSettings(TRUE);
    RefreshCurveComboBoxes();
    CDialog::OnOK();
}
