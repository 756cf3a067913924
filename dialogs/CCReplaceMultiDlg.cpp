#include "dialogs/CCReplaceMultiDlg.h"

#include <algorithm>
#include <cstdlib>

#include "dialogs/CCReplaceMultiEditDlg.h"
#include "dialogs/CCReplaceMultiToolDlg.h"
#include "foundation/Utility.h"
#include "instruments/Module.h"
#include "platform/gui/Gdi.h"
#include "resources/ResourceIds.h"
#include "song/CindelAccessor.h"

namespace {

constexpr int kMaxMacroId = 1300;

bool PairFromParts(const CStringArray& parts, CCommandEventCCReplaceMulti::SReplace* pair) {
    if (parts.GetSize() < 2)
        return false;
    pair->searchId = std::clamp(std::atoi(parts[0]), 0, kMaxMacroId);
    pair->replacementId = std::clamp(std::atoi(parts[1]), 0, kMaxMacroId);
    return true;
}

} // namespace

CCCReplaceMultiDlg::CCCReplaceMultiDlg(CWnd* parent)
    : CDialog(IDD_CC_REPLACE_MULTI, parent), m_ini("Dialog\\CCReplaceMulti.ini", CIniFile::kUserFolder) {}

CCCReplaceMultiDlg::~CCCReplaceMultiDlg() = default;

void CCCReplaceMultiDlg::ParsePairs(CString text, CArray<SReplace>* pairs) {
    text.Replace("\r\n", "\n");
    text.Replace("\t", ",");
    for (int round = 0; round < 100 && text.Replace(",,", ",") > 0; ++round) {
    }
    CStringArray lines;
    SplitString(&lines, text, "\n");
    for (int i = 0; i < lines.GetSize(); ++i) {
        CStringArray parts;
        SplitString(&parts, lines[i], ",");
        SReplace pair{};
        if (PairFromParts(parts, &pair))
            pairs->Add(pair);
    }
}

CString CCCReplaceMultiDlg::FormatMacroCell(int id) {
    CString text;
    text.Format("[%d] ", id);
    const CModule* module = CCindelAccessor::GetCurrentModule();
    if (const CControlChangeMacro* macro = module ? module->GetMacro(id) : nullptr)
        text += macro->m_name;
    return text;
}

BOOL CCCReplaceMultiDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    InitPresets(this, &m_ini);
    m_list.SubclassDlgItem(IDC_CCREPLACE_LIST, this);
    CRect client;
    m_list.GetClientRect(&client);
    const int width = client.Width() - GetSystemMetrics(SM_CXVSCROLL);
    m_list.InsertColumn(0, "検索マクロID", LVCFMT_LEFT, width / 2);
    m_list.InsertColumn(1, "置換後のマクロID", LVCFMT_LEFT, width - width / 2);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    LoadDefault();
    return TRUE;
}

void CCCReplaceMultiDlg::DoDataExchange(CDataExchange* exchange) {
    DDX_Check(exchange, IDC_CCREPLACE_OFFSET, m_offset);
}

LRESULT CCCReplaceMultiDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (HandlePresetCommand(message, wParam, lParam, &result))
        return result;
    return CDialog::WindowProc(message, wParam, lParam);
}

BOOL CCCReplaceMultiDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_CCREPLACE_ADD:
            OnAdd();
            return TRUE;
        case IDC_CCREPLACE_EDIT:
            OnEdit();
            return TRUE;
        case IDC_CCREPLACE_DELETE:
            OnDelete();
            return TRUE;
        case IDC_CCREPLACE_BULK:
            OnBulkAdd();
            return TRUE;
        case IDC_CCREPLACE_APPLY:
            if (CCommand* command = BuildCommand())
                CCindelAccessor::ExecuteCommand(command, true, true);
            return TRUE;
        default:
            break;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CCCReplaceMultiDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->hwndFrom == m_list.GetSafeHwnd() && header->code == NM_DBLCLK) {
        OnEdit();
        *result = 0;
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, result);
}

void CCCReplaceMultiDlg::AppendPair(const SReplace& pair) {
    // The new row alone is selected and focused.
    for (int i = 0; i < m_list.GetItemCount(); ++i)
        m_list.SetItemState(i, 0, LVIS_SELECTED | LVIS_FOCUSED);
    m_pairs.Add(pair);
    const int row = m_list.InsertItem(m_list.GetItemCount(), FormatMacroCell(pair.searchId));
    m_list.SetItemText(row, 1, FormatMacroCell(pair.replacementId));
    m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

void CCCReplaceMultiDlg::OnAdd() {
    CCCReplaceMultiEditDlg editor(CCCReplaceMultiEditDlg::kAdd, 0, 0, this);
    if (editor.DoModal() != IDOK)
        return;
    AppendPair(SReplace{editor.GetSearchId(), editor.GetReplacementId()});
}

void CCCReplaceMultiDlg::OnEdit() {
    POSITION position = m_list.GetFirstSelectedItemPosition();
    if (!position)
        return;
    const int row = m_list.GetNextSelectedItem(position);
    if (row < 0 || row >= m_pairs.GetSize())
        return;
    CCCReplaceMultiEditDlg editor(CCCReplaceMultiEditDlg::kEdit, m_pairs[row].searchId,
                                  m_pairs[row].replacementId, this);
    if (editor.DoModal() != IDOK)
        return;
    m_pairs[row] = SReplace{editor.GetSearchId(), editor.GetReplacementId()};
    m_list.SetItemText(row, 0, FormatMacroCell(m_pairs[row].searchId));
    m_list.SetItemText(row, 1, FormatMacroCell(m_pairs[row].replacementId));
}

void CCCReplaceMultiDlg::OnDelete() {
    while (POSITION position = m_list.GetFirstSelectedItemPosition()) {
        const int row = m_list.GetNextSelectedItem(position);
        if (row < 0)
            break;
        if (row < m_pairs.GetSize())
            m_pairs.RemoveAt(row);
        m_list.DeleteItem(row);
    }
}

void CCCReplaceMultiDlg::OnBulkAdd() {
    CCCReplaceMultiToolDlg tool(this);
    if (tool.DoModal() != IDOK)
        return;
    CArray<SReplace> pairs;
    ParsePairs(tool.GetText(), &pairs);
    for (int i = 0; i < pairs.GetSize(); ++i)
        AppendPair(pairs[i]);
}

CCommand* CCCReplaceMultiDlg::BuildCommand() {
    UpdateData(TRUE);
    if (m_pairs.IsEmpty()) {
        AfxMessageBox("置換内容を設定してください。");
        return nullptr;
    }
    return new CCommandEventCCReplaceMulti(m_pairs, m_offset != 0);
}

void CCCReplaceMultiDlg::OnOK() {
    CCommand* command = BuildCommand();
    if (!command)
        return;
    CCindelAccessor::ExecuteCommand(command, true, true);
    SaveDefault();
    CDialog::OnOK();
}

void CCCReplaceMultiDlg::SavePreset(LPCTSTR section) {
    UpdateData(TRUE);
    m_ini.DeleteSection(section);
    m_ini.WriteInt(section, "Offset", m_offset);
    m_ini.WriteInt(section, "DataCount", m_pairs.GetSize());
    for (int i = 0; i < m_pairs.GetSize(); ++i) {
        CString key;
        key.Format("Data%03d", i);
        CString value;
        value.Format("%d,%d", m_pairs[i].searchId, m_pairs[i].replacementId);
        m_ini.WriteString(section, key, value);
    }
}

void CCCReplaceMultiDlg::LoadPreset(LPCTSTR section) {
    m_offset = m_ini.GetInt(section, "Offset", m_offset) != 0 ? 1 : 0;
    m_pairs.RemoveAll();
    m_list.DeleteAllItems();
    // A damaged count must not make the dialog read without end.
    const int count = std::clamp(m_ini.GetInt(section, "DataCount", 0), 0, kMaxStoredPairs);
    for (int i = 0; i < count; ++i) {
        CString key;
        key.Format("Data%03d", i);
        CStringArray parts;
        SplitString(&parts, m_ini.GetString(section, key, "", false), ",");
        SReplace pair{};
        if (PairFromParts(parts, &pair))
            AppendPair(pair);
    }
    for (int i = 0; i < m_list.GetItemCount(); ++i)
        m_list.SetItemState(i, 0, LVIS_SELECTED | LVIS_FOCUSED);
    UpdateData(FALSE);
}
