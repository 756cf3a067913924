#include "dialogs/CCReplaceDlg.h"

#include "editing/CommandControlChangeMacro.h"
#include "instruments/Module.h"
#include "resources/ResourceIds.h"
#include "song/CindelAccessor.h"
#include "ui/frame/FrameServices.h"

namespace {

constexpr int kMaxMacroId = 1300;

} // namespace

// --- The id field and its tree ------------------------------------------------------------------

void SMacroIdField::Init(CDialog* dialog, int editId, int spinId, int treeId, int value) {
    edit.SubclassDlgItem(editId, dialog);
    edit.InitWithSpin(nullptr, nullptr, nullptr, value, 0, kMaxMacroId, spinId);
    tree.SubclassDlgItem(treeId, dialog);
    if (IFrameServices* frame = GetFrameServices())
        tree.SetCommandImageList(&frame->GetImageList());
    // Filling may select a first item; that is no choice of the user's.
    quiet = true;
    tree.Initialize();
    quiet = false;
}

void SMacroIdField::SelectFromValue() {
    const CModule* module = CCindelAccessor::GetCurrentModule();
    const CControlChangeMacro* macro = module ? module->GetMacro(edit.GetValue()) : nullptr;
    quiet = true;
    if (macro)
        tree.SelectMacro(macro);
    else
        tree.SelectItem(nullptr);
    quiet = false;
}

bool SMacroIdField::OnNotify(const NMHDR* header) {
    if (!header || header->hwndFrom != tree.GetSafeHwnd() || header->code != TVN_SELCHANGED)
        return false;
    if (quiet)
        return true;
    const int id = tree.GetSelectedMacroId();
    edit.SetValue(id < 0 ? 0 : id, true, true);
    return true;
}

// --- The dialog ------------------------------------------------------------------------------------

CCCReplaceDlg::CCCReplaceDlg(CWnd* parent)
    : CDialog(IDD_CC_REPLACE, parent), m_ini("Dialog\\CCReplace.ini", CIniFile::kUserFolder) {}

CCCReplaceDlg::~CCCReplaceDlg() = default;

BOOL CCCReplaceDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    InitPresets(this, &m_ini);
    m_search.Init(this, IDC_CCREPLACE_SEARCH, IDC_CCREPLACE_SEARCH_SPIN, IDC_CCREPLACE_SEARCH_TREE, 0);
    m_replacement.Init(this, IDC_CCREPLACE_AFTER, IDC_CCREPLACE_AFTER_SPIN, IDC_CCREPLACE_AFTER_TREE, 0);
    LoadDefault();
    return TRUE;
}

void CCCReplaceDlg::DoDataExchange(CDataExchange* exchange) {
    DDX_Check(exchange, IDC_CCREPLACE_OFFSET, m_offset);
}

LRESULT CCCReplaceDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (HandlePresetCommand(message, wParam, lParam, &result))
        return result;
    return CDialog::WindowProc(message, wParam, lParam);
}

BOOL CCCReplaceDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (code == EN_CHANGE && id == IDC_CCREPLACE_SEARCH) {
        m_search.edit.OnChange();
        return TRUE;
    }
    if (code == EN_CHANGE && id == IDC_CCREPLACE_AFTER) {
        m_replacement.edit.OnChange();
        return TRUE;
    }
    if (code == BN_CLICKED && id == IDC_CCREPLACE_APPLY) {
        if (CCommand* command = BuildCommand())
            CCindelAccessor::ExecuteCommand(command, true, true);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CCCReplaceDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (m_search.OnNotify(header) || m_replacement.OnNotify(header)) {
        *result = 0;
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, result);
}

CCommand* CCCReplaceDlg::BuildCommand() {
    UpdateData(TRUE);
    return new CCommandEventCCReplace(m_search.edit.GetValue(), m_replacement.edit.GetValue(), m_offset != 0);
}

void CCCReplaceDlg::OnOK() {
    CCindelAccessor::ExecuteCommand(BuildCommand(), true, true);
    SavePreset("Default");
    CDialog::OnOK();
}

void CCCReplaceDlg::SavePreset(LPCTSTR section) {
    UpdateData(TRUE);
    m_ini.ExchangeEditInt(true, section, "Before", &m_search.edit);
    m_ini.ExchangeEditInt(true, section, "After", &m_replacement.edit);
    m_ini.ExchangeInt(true, section, "Offset", &m_offset);
}

void CCCReplaceDlg::LoadPreset(LPCTSTR section) {
    m_offset = 1;
    m_ini.ExchangeEditInt(false, section, "Before", &m_search.edit);
    m_ini.ExchangeEditInt(false, section, "After", &m_replacement.edit);
    m_ini.ExchangeInt(false, section, "Offset", &m_offset);
    m_search.SelectFromValue();
    m_replacement.SelectFromValue();
    UpdateData(FALSE);
}
