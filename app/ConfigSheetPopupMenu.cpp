#include "app/ConfigSheetPopupMenu.h"

#include "app/PopupMenuCustomizeDlg.h"
#include "platform/gui/ListBox.h"
#include "platform/gui/TreeCtrl.h"
#include "resources/PreferencesPagesIds.h"

namespace {

const char* const kKinds[] = {"ピアノロール（イベントグラフ）", "イベントリスト", "トラックリスト"};

} // namespace

CConfigSheetPopupMenu::CConfigSheetPopupMenu(std::vector<CPopupMenuData*> menus) {
    m_templateId = IDD_CONFIG_POPUP_MENU;
    for (CPopupMenuData* menu : menus)
        m_entries.push_back({menu, nullptr});
}

CConfigSheetPopupMenu::~CConfigSheetPopupMenu() {
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CConfigSheetPopupMenu::CreatePage(CConfigDlg* dialog) {
    return Create(IDD_CONFIG_POPUP_MENU, dialog);
}

CTreeCtrl* CConfigSheetPopupMenu::GetPreview() const {
    return dynamic_cast<CTreeCtrl*>(GetDlgItem(IDC_POPUP_PAGE_PREVIEW));
}

CListBox* CConfigSheetPopupMenu::GetKinds() const {
    return dynamic_cast<CListBox*>(GetDlgItem(IDC_POPUP_PAGE_KINDS));
}

BOOL CConfigSheetPopupMenu::OnInitDialog() {
    CConfigSheet::OnInitDialog();
    for (size_t i = 0; i < m_entries.size() && i < std::size(kKinds); ++i)
        GetKinds()->AddString(kKinds[i]);
    GetPreview()->SetMenuTextLabels(TRUE);
    // The first kind is chosen and shown from the start.
    GetKinds()->SetCurSel(0);
    FillPreview();
    return TRUE;
}

CPopupMenuData* CConfigSheetPopupMenu::GetWorkingCopy(int index, bool make) {
    if (index < 0 || index >= static_cast<int>(m_entries.size()))
        return nullptr;
    SEntry& entry = m_entries[static_cast<size_t>(index)];
    if (!entry.copy && make && entry.menu) {
        entry.copy = std::make_unique<CPopupMenuData>();
        entry.copy->Copy(*entry.menu);
    }
    return entry.copy.get();
}

void CConfigSheetPopupMenu::FillPreview() {
    CTreeCtrl* tree = GetPreview();
    const int index = GetKinds()->GetCurSel();
    if (index < 0 || index >= static_cast<int>(m_entries.size())) {
        tree->DeleteAllItems();
        return;
    }
    const SEntry& entry = m_entries[static_cast<size_t>(index)];
    const CPopupMenuData* shown = entry.copy ? entry.copy.get() : entry.menu;
    if (shown)
        shown->FillTree(tree);
}

void CConfigSheetPopupMenu::Edit() {
    const int index = GetKinds()->GetCurSel();
    CPopupMenuData* copy = GetWorkingCopy(index, true);
    if (!copy)
        return;
    CPopupMenuCustomizeDlg editor(*copy, this);
    if (editor.DoModal() != IDOK)
        return;
    copy->Copy(editor.GetMenuData());
    FillPreview();
}

BOOL CConfigSheetPopupMenu::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_POPUP_PAGE_KINDS && HIWORD(wParam) == LBN_SELCHANGE) {
        FillPreview();
        return TRUE;
    }
    if (LOWORD(wParam) == IDC_POPUP_PAGE_EDIT && HIWORD(wParam) == BN_CLICKED) {
        Edit();
        return TRUE;
    }
    return CConfigSheet::OnCommand(wParam, lParam);
}

void CConfigSheetPopupMenu::Apply() {
    for (SEntry& entry : m_entries) {
        if (!entry.copy || !entry.menu)
            continue;
        entry.menu->Copy(*entry.copy);
        if (entry.menu->GetCustomItems())
            entry.menu->SaveFile();
        else
            entry.menu->DeleteFile();
    }
}
