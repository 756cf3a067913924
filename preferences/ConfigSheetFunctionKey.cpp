#include "preferences/ConfigSheetFunctionKey.h"

#include <algorithm>
#include <cctype>

#include "platform/gui/Button.h"
#include "platform/gui/ComboBox.h"
#include "resources/PreferencesPagesIds.h"

namespace {

constexpr int kKeys = CEventListFunctionKey::kKeyCount;
constexpr int kSetSize = kKeys * 3;

} // namespace

CConfigSheetFunctionKey::CConfigSheetFunctionKey(CEventListFunctionKey* table) : m_table(table) {
    m_templateId = IDD_CONFIG_FUNCTION_KEY;
    std::copy(table->GetTable(), table->GetTable() + CEventListFunctionKey::kTableSize, m_copy);
}

CConfigSheetFunctionKey::~CConfigSheetFunctionKey() {
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CConfigSheetFunctionKey::CreatePage(CConfigDlg* dialog) {
    return Create(IDD_CONFIG_FUNCTION_KEY, dialog);
}

CString CConfigSheetFunctionKey::FormatValue(int value) {
    if (value == -3)
        return "Legato";
    if (value == -2)
        return "Tie";
    if (value < 0)
        return CString();
    CString text;
    text.Format("%d", value);
    return text;
}

int CConfigSheetFunctionKey::ParseValue(const CString& text, bool gateColumn) {
    if (text.IsEmpty())
        return -1;
    const char first = text[0];
    if (gateColumn && (first == 'T' || first == 't'))
        return -2;
    if (gateColumn && (first == 'L' || first == 'l'))
        return -3;
    // The leading number (blanks and a sign allowed); no digits give 0, a negative one -1.
    const char* p = text.GetString();
    while (*p == ' ' || *p == '\t')
        ++p;
    bool negative = false;
    if (*p == '-' || *p == '+')
        negative = *p++ == '-';
    long long value = 0;
    while (std::isdigit(static_cast<unsigned char>(*p))) {
        value = std::min(value * 10 + (*p++ - '0'), 0x7FFFFFFFLL);
    }
    if (negative && value > 0)
        return -1;
    return static_cast<int>(value);
}

BOOL CConfigSheetFunctionKey::OnInitDialog() {
    CConfigSheet::OnInitDialog();
    dynamic_cast<CButton*>(GetDlgItem(IDC_FKEY_ENABLE))->SetCheck(m_table->m_enabled ? 1 : 0);
    dynamic_cast<CButton*>(GetDlgItem(IDC_FKEY_GATE_AT_CURSOR))
        ->SetCheck(m_table->m_gateOnlyAtCursor ? 1 : 0);
    auto* modifier = dynamic_cast<CComboBox*>(GetDlgItem(IDC_FKEY_MODIFIER));
    for (const char* text : {"無し", "Shift", "Ctrl", "Shift + Ctrl"})
        modifier->AddString(text);
    modifier->SetCurSel(0);
    m_shownSet = 0;
    for (int key = 0; key < kKeys; ++key)
        for (int column = 0; column < 3; ++column)
            GetDlgItem(FunctionKeyFieldId(key, column))->SetWindowText(FormatValue(m_copy[key * 3 + column]));
    UpdateEnabling();
    return TRUE;
}

void CConfigSheetFunctionKey::ReadShownSet() {
    for (int key = 0; key < kKeys; ++key) {
        for (int column = 0; column < 3; ++column) {
            CString text;
            GetDlgItem(FunctionKeyFieldId(key, column))->GetWindowText(text);
            m_copy[m_shownSet * kSetSize + key * 3 + column] =
                CEventListFunctionKey::HoldToColumn(ParseValue(text, column == 1), column);
        }
    }
}

void CConfigSheetFunctionKey::ShowSet(int set) {
    if (set < 0 || set >= CEventListFunctionKey::kModifierCount)
        return;
    ReadShownSet();
    m_shownSet = set;
    for (int key = 0; key < kKeys; ++key)
        for (int column = 0; column < 3; ++column)
            GetDlgItem(FunctionKeyFieldId(key, column))
                ->SetWindowText(FormatValue(m_copy[set * kSetSize + key * 3 + column]));
    auto* modifier = dynamic_cast<CComboBox*>(GetDlgItem(IDC_FKEY_MODIFIER));
    if (modifier->GetCurSel() != set)
        modifier->SetCurSel(set);
}

void CConfigSheetFunctionKey::UpdateEnabling() {
    const bool enabled = dynamic_cast<CButton*>(GetDlgItem(IDC_FKEY_ENABLE))->GetCheck() == BST_CHECKED;
    for (CWnd* child = GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT))
        if (child->GetDlgCtrlID() != IDC_FKEY_ENABLE)
            child->EnableWindow(enabled);
}

BOOL CConfigSheetFunctionKey::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_FKEY_ENABLE && HIWORD(wParam) == BN_CLICKED) {
        UpdateEnabling();
        return TRUE;
    }
    if (LOWORD(wParam) == IDC_FKEY_MODIFIER && HIWORD(wParam) == CBN_SELCHANGE) {
        ShowSet(dynamic_cast<CComboBox*>(GetDlgItem(IDC_FKEY_MODIFIER))->GetCurSel());
        return TRUE;
    }
    return CConfigSheet::OnCommand(wParam, lParam);
}

void CConfigSheetFunctionKey::Apply() {
    ReadShownSet();
    m_table->m_enabled =
        dynamic_cast<CButton*>(GetDlgItem(IDC_FKEY_ENABLE))->GetCheck() == BST_CHECKED ? 1 : 0;
    m_table->m_gateOnlyAtCursor =
        dynamic_cast<CButton*>(GetDlgItem(IDC_FKEY_GATE_AT_CURSOR))->GetCheck() == BST_CHECKED ? 1 : 0;
    std::copy(m_copy, m_copy + CEventListFunctionKey::kTableSize, m_table->GetTable());
    m_table->Save();
    if (CConfigDlg* dialog = GetConfigDlg())
        dialog->NoteWritten("FunctionKey.dat");
}
