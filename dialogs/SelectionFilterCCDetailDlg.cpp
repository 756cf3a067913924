#include "dialogs/SelectionFilterCCDetailDlg.h"

#include <algorithm>

#include "instruments/Module.h"
#include "resources/ResourceIds.h"
#include "song/CindelAccessor.h"
#include "song/SelectionFilter.h"
#include "ui/frame/FrameServices.h"

namespace {

constexpr int kIdCount = CSelectionFilter::kControlChangeIdCount;

} // namespace

// --- The tree ----------------------------------------------------------------------------------

CSelectionFilterCCTreeCtrl::CSelectionFilterCCTreeCtrl() : m_table(kIdCount, 0) {}

CSelectionFilterCCTreeCtrl::~CSelectionFilterCCTreeCtrl() = default;

int CSelectionFilterCCTreeCtrl::GetItemMacroId(HTREEITEM item) const {
    return CControlChangeMacroTreeCtrl::GetItemMacroId(item, kIdCount);
}

void CSelectionFilterCCTreeCtrl::SetTable(const BYTE* table) {
    std::fill(m_table.begin(), m_table.end(), 0);
    if (table)
        std::copy(table, table + kIdCount, m_table.begin());
    if (GetSafeHwnd() && HasCheckBoxes()) {
        LoadChecks(TVI_ROOT);
        UpdateParentChecks(TVI_ROOT);
    }
}

void CSelectionFilterCCTreeCtrl::SetCheck(HTREEITEM item, BOOL check) {
    const int id = GetItemMacroId(item);
    if (id >= 0 && !m_loading && m_table[id] != (check ? 1 : 0)) {
        // The same macro elsewhere in the tree follows.
        m_table[id] = check ? 1 : 0;
        LoadChecks(TVI_ROOT);
    }
    CControlChangeMacroTreeCtrl::SetCheck(item, check);
}

void CSelectionFilterCCTreeCtrl::LoadChecks(HTREEITEM item) {
    const bool wasLoading = m_loading;
    m_loading = true;
    for (HTREEITEM child = GetChildItem(item); child; child = GetNextSiblingItem(child)) {
        const int id = GetItemMacroId(child);
        CControlChangeMacroTreeCtrl::SetCheck(child, id >= 0 && m_table[id] ? TRUE : FALSE);
        LoadChecks(child);
    }
    m_loading = wasLoading;
}

// --- The dialog ----------------------------------------------------------------------------------

CSelectionFilterCCDetailDlg::CSelectionFilterCCDetailDlg(const BYTE* table, bool individually, CWnd* parent)
    : CDialog(IDD_SELECTION_FILTER_CC_DETAIL, parent), m_initialTable(kIdCount, 0),
      m_individually(individually ? 1 : 0) {
    if (table)
        std::copy(table, table + kIdCount, m_initialTable.begin());
}

CSelectionFilterCCDetailDlg::~CSelectionFilterCCDetailDlg() = default;

BOOL CSelectionFilterCCDetailDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_tree.SubclassDlgItem(IDC_SELFILTER_CC_TREE, this);
    if (IFrameServices* frame = GetFrameServices())
        m_tree.SetCommandImageList(&frame->GetImageList());
    // Every folder at once, so that a folder's check reaches all its macros (at most 1301).
    m_tree.SetOptions(CTreeCtrlEx::kFillOnInsert);
    m_tree.Initialize();
    m_tree.EnableCheckBoxes();
    m_tree.SetTable(m_initialTable.data());
    Enable();
    return TRUE;
}

void CSelectionFilterCCDetailDlg::DoDataExchange(CDataExchange* exchange) {
    DDX_Check(exchange, IDC_SELFILTER_CC_INDIVIDUAL, m_individually);
}

void CSelectionFilterCCDetailDlg::Enable() {
    GetDlgItem(IDC_SELFILTER_CC_TREE)->EnableWindow(m_individually ? TRUE : FALSE);
    GetDlgItem(IDC_SELFILTER_CC_UNLOCK)->EnableWindow(m_individually ? TRUE : FALSE);
}

BOOL CSelectionFilterCCDetailDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED) {
        if (LOWORD(wParam) == IDC_SELFILTER_CC_INDIVIDUAL) {
            UpdateData(TRUE);
            Enable();
            return TRUE;
        }
        if (LOWORD(wParam) == IDC_SELFILTER_CC_UNLOCK) {
            m_tree.SetTable(nullptr);
            return TRUE;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CSelectionFilterCCDetailDlg::OnOK() {
    UpdateData(TRUE);
    const std::vector<BYTE>& table = m_tree.GetTable();
    if (m_individually && std::none_of(table.begin(), table.end(), [](BYTE entry) { return entry != 0; })) {
        AfxMessageBox("一つも選ばれていません。");
        return;
    }
    CDialog::OnOK();
}
