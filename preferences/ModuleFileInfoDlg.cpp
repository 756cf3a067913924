#include "preferences/ModuleFileInfoDlg.h"

#include "instruments/ControlChangeMacro.h"
#include "instruments/ModuleManager.h"
#include "platform/core/MessageSink.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/DC.h"
#include "platform/gui/ListBox.h"
#include "platform/gui/Shell.h"
#include "resources/PreferencesResourceIds.h"

namespace {

using SEntry = CModuleManager::SModuleEntry;

const std::map<int, std::unique_ptr<CModule::CValueTable>> kNoTables;

} // namespace

CModuleFileInfoDlg::CModuleFileInfoDlg(CModuleManager* registry, CWnd* parent)
    : CDialog(IDD_MODULE_FILE_INFO, parent),
      m_registry(registry ? *registry : CModuleManager::GetInstance()) {}

BOOL CModuleFileInfoDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (auto* files = dynamic_cast<CListBox*>(GetDlgItem(IDC_MODULE_INFO_FILES))) {
        for (const auto& [name, entry] : m_registry.GetEntries()) {
            const int index = files->AddString(entry->m_fileName);
            files->SetItemDataPtr(index, entry.get());
            m_fileToName[entry->m_fileName] = name;
        }
        files->SetCurSel(0);
    }
    // The link stands where its placeholder is, which keeps the label "website :" beside it.
    if (CWnd* placeholder = GetDlgItem(IDC_MODULE_INFO_WEBSITE)) {
        CRect rect;
        placeholder->GetWindowRect(&rect);
        ScreenToClient(&rect);
        CString label;
        placeholder->GetWindowText(label);
        CDC* dc = placeholder->GetDC();
        const int labelWidth = dc ? dc->GetTextExtent(label + " ").cx : 0;
        if (dc)
            placeholder->ReleaseDC(dc);
        m_link.Create(this, CRect(rect.left + labelWidth, rect.top, rect.right, rect.bottom));
    }
    ShowSelection();
    return TRUE;
}

CModule* CModuleFileInfoDlg::GetSelectedModule() const {
    auto* files = dynamic_cast<CListBox*>(GetDlgItem(IDC_MODULE_INFO_FILES));
    const int index = files ? files->GetCurSel() : LB_ERR;
    if (index < 0)
        return nullptr;
    const auto* entry = static_cast<const SEntry*>(files->GetItemDataPtr(index));
    if (!entry)
        return nullptr;
    const auto found = m_fileToName.find(entry->m_fileName);
    if (found == m_fileToName.end())
        return nullptr;
    return m_registry.GetModule(found->second);
}

CString CModuleFileInfoDlg::GetSelectedPath() const {
    CString path;
    GetDlgItemText(IDC_MODULE_INFO_PATH, path);
    return path;
}

void CModuleFileInfoDlg::ShowSelection() {
    CModule* module = GetSelectedModule();
    auto* files = dynamic_cast<CListBox*>(GetDlgItem(IDC_MODULE_INFO_FILES));
    if (module && files) {
        const auto* entry = static_cast<const SEntry*>(files->GetItemDataPtr(files->GetCurSel()));
        SetDlgItemText(IDC_MODULE_INFO_NAME, module->m_name);
        SetDlgItemText(IDC_MODULE_INFO_CREATOR, module->m_fileCreator);
        SetDlgItemText(IDC_MODULE_INFO_VERSION, module->m_fileVersion);
        if (m_link.GetSafeHwnd())
            m_link.SetText(module->m_webSite);
        SetDlgItemText(IDC_MODULE_INFO_PATH, m_registry.GetFolder() + entry->m_fileName);
    }
    if (auto* macros = dynamic_cast<CListBox*>(GetDlgItem(IDC_MODULE_INFO_MACROS))) {
        macros->ResetContent();
        for (int id = 0; module && id <= CControlChangeMacro::kMaxId; ++id) {
            const CControlChangeMacro* macro = module->GetMacro(id);
            macros->AddString(macro ? FormatText("%04d: %s", id, macro->m_name.GetString())
                                    : FormatText("%04d:", id));
        }
    }
    if (auto* tables = dynamic_cast<CComboBox*>(GetDlgItem(IDC_MODULE_INFO_TABLES))) {
        tables->ResetContent();
        // The map keeps its ids in ascending order.
        for (const auto& table : module ? module->m_valueTables : kNoTables) {
            const int index = tables->AddString(FormatText("ID%d", table.first));
            tables->SetItemData(index, static_cast<DWORD_PTR>(table.first));
        }
        tables->SetCurSel(0);
    }
    ShowValueList();
}

void CModuleFileInfoDlg::ShowValueList() {
    auto* values = dynamic_cast<CListBox*>(GetDlgItem(IDC_MODULE_INFO_VALUES));
    auto* tables = dynamic_cast<CComboBox*>(GetDlgItem(IDC_MODULE_INFO_TABLES));
    if (!values || !tables)
        return;
    values->ResetContent();
    CModule* module = GetSelectedModule();
    const int index = tables->GetCurSel();
    if (!module || index < 0)
        return;
    const CModule::CValueTable* table = module->GetValueTable(static_cast<int>(tables->GetItemData(index)));
    if (!table)
        return;
    for (int entry = 0; entry < table->m_entries.GetSize(); ++entry)
        values->AddString(FormatText("%d: %s", table->m_entries[entry].m_value,
                                     table->m_entries[entry].m_label.GetString()));
}

BOOL CModuleFileInfoDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == IDC_MODULE_INFO_FILES && code == LBN_SELCHANGE) {
        ShowSelection();
        return TRUE;
    }
    if (id == IDC_MODULE_INFO_TABLES && code == CBN_SELCHANGE) {
        ShowValueList();
        return TRUE;
    }
    if ((id == IDC_MODULE_INFO_OPEN || id == IDC_MODULE_INFO_OPEN_TEXT) && code == BN_CLICKED) {
        const CString path = GetSelectedPath();
        const bool opened = id == IDC_MODULE_INFO_OPEN ? OpenWithDesktop(path) : OpenInTextEditor(path);
        // Named, so that the user can open it by hand when no program here takes it.
        if (!opened && !path.IsEmpty())
            AfxMessageBox("ファイルを開けませんでした。\n" + path, MB_OK | MB_ICONEXCLAMATION);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}
