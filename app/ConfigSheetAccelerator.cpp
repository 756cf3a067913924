#include "app/ConfigSheetAccelerator.h"

#include "platform/core/MessageSink.h"
#include "platform/gui/Menu.h"
#include "platform/gui/Resource.h"
#include "platform/gui/TreeCtrl.h"
#include "platform/gui/VirtualKeys.h"
#include "resources/PreferencesPagesIds.h"

namespace {

constexpr UINT kMainMenu = 128;

// The menu text cut before its mnemonic "(&".
// The name without its access key: cut before "(&" when the key is given that way, and the "&"
// that marks a key hidden as the menu hides it ("&&" stands for "&").
CString CutMnemonic(const CString& text) {
    const int at = text.Find("(&");
    const CString name = at >= 0 ? text.Left(at) : text;
    CString plain;
    for (int i = 0; i < name.GetLength(); ++i) {
        if (name[i] == '&' && ++i >= name.GetLength())
            break;
        plain += name[i];
    }
    return plain;
}

CString MenuText(HMENU menu, UINT item, UINT flags) {
    char buffer[512] = {};
    ::GetMenuString(menu, item, buffer, static_cast<int>(sizeof(buffer)), flags);
    return buffer;
}

} // namespace

CConfigSheetAccelerator::CConfigSheetAccelerator(CAccelerator* live, std::function<void()> afterApply)
    : m_live(live), m_afterApply(std::move(afterApply)), m_work(CAccelerator::kIdentifier) {
    m_templateId = IDD_CONFIG_ACCELERATOR;
    if (m_live)
        m_work.Copy(*m_live);
}

CConfigSheetAccelerator::~CConfigSheetAccelerator() {
    if (GetSafeHwnd())
        DestroyWindow();
    if (m_menu)
        DestroyMenu(m_menu);
}

BOOL CConfigSheetAccelerator::CreatePage(CConfigDlg* dialog) {
    return Create(IDD_CONFIG_ACCELERATOR, dialog);
}

CTreeCtrl* CConfigSheetAccelerator::GetTree() const {
    return dynamic_cast<CTreeCtrl*>(GetDlgItem(IDC_ACCEL_TREE));
}

BOOL CConfigSheetAccelerator::OnInitDialog() {
    CConfigSheet::OnInitDialog();
    m_menu = LoadMenu(nullptr, kMainMenu);
    if (m_menu)
        BuildTree(m_menu, TVI_ROOT);
    return TRUE;
}

CString CConfigSheetAccelerator::CommandName(UINT command) const {
    return m_menu ? CutMnemonic(MenuText(m_menu, command, MF_BYCOMMAND)) : CString();
}

CString CConfigSheetAccelerator::TreeText(UINT command) const {
    CString text = CommandName(command);
    const CString keys = m_work.GetKeyText(static_cast<WORD>(command), FALSE);
    if (!keys.IsEmpty())
        text += " [" + keys + "]";
    return text;
}

void CConfigSheetAccelerator::BuildTree(HMENU menu, HTREEITEM parent) {
    CTreeCtrl* tree = GetTree();
    const int count = GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        HMENU sub = GetSubMenu(menu, position);
        const UINT id = GetMenuItemID(menu, position);
        if (!sub && id == 0)
            continue;
        CString text = CutMnemonic(MenuText(menu, static_cast<UINT>(position), MF_BYPOSITION));
        if (!sub) {
            const CString keys = m_work.GetKeyText(static_cast<WORD>(id), FALSE);
            if (!keys.IsEmpty())
                text += " [" + keys + "]";
        }
        HTREEITEM item = tree->InsertItem(text, parent, TVI_LAST);
        tree->SetItemData(item, sub ? 0 : id);
        if (sub)
            BuildTree(sub, item);
    }
}

HTREEITEM CConfigSheetAccelerator::FindCommandItem(UINT command) const {
    CTreeCtrl* tree = GetTree();
    std::function<HTREEITEM(HTREEITEM)> search = [&](HTREEITEM parent) -> HTREEITEM {
        for (HTREEITEM item = tree->GetChildItem(parent); item; item = tree->GetNextSiblingItem(item)) {
            if (tree->GetItemData(item) == command)
                return item;
            if (HTREEITEM found = search(item))
                return found;
        }
        return nullptr;
    };
    return search(TVI_ROOT);
}

void CConfigSheetAccelerator::RefreshCommand(UINT command) {
    if (HTREEITEM item = FindCommandItem(command))
        GetTree()->SetItemText(item, TreeText(command));
}

void CConfigSheetAccelerator::RefreshAll(HTREEITEM parent) {
    CTreeCtrl* tree = GetTree();
    for (HTREEITEM item = tree->GetChildItem(parent); item; item = tree->GetNextSiblingItem(item)) {
        if (const UINT command = static_cast<UINT>(tree->GetItemData(item)))
            tree->SetItemText(item, TreeText(command));
        else
            RefreshAll(item);
    }
}

UINT CConfigSheetAccelerator::SelectedCommand() const {
    CTreeCtrl* tree = GetTree();
    HTREEITEM item = tree->GetSelectedItem();
    return item ? static_cast<UINT>(tree->GetItemData(item)) : 0;
}

void CConfigSheetAccelerator::ShowSelection() {
    const UINT command = SelectedCommand();
    CString description;
    CString keys;
    if (command) {
        description = LoadResourceString(command);
        if (const int line = description.Find('\n'); line >= 0)
            description = description.Left(line);
        keys = m_work.GetKeyText(static_cast<WORD>(command), FALSE);
    }
    GetDlgItem(IDC_ACCEL_DESCRIPTION)->SetWindowText(description);
    GetDlgItem(IDC_ACCEL_KEYS)->SetWindowText(keys);
}

void CConfigSheetAccelerator::ExpandAll(HTREEITEM parent, UINT code) {
    CTreeCtrl* tree = GetTree();
    for (HTREEITEM item = tree->GetChildItem(parent); item; item = tree->GetNextSiblingItem(item)) {
        if (tree->ItemHasChildren(item)) {
            tree->Expand(item, code);
            ExpandAll(item, code);
        }
    }
}

bool CConfigSheetAccelerator::HandleKey(UINT vk, BYTE modifiers) {
    if (vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU || vk == 0xE5 || vk == 0xF3 || vk == 0xF4)
        return true;
    const UINT command = SelectedCommand();
    if (!command)
        return true;
    const BYTE key = static_cast<BYTE>(vk);
    const int owner = m_work.FindCommand(key, modifiers);
    if (owner == static_cast<int>(command))
        return true;
    if (owner > 0) {
        CString question;
        const CString other = CommandName(static_cast<UINT>(owner));
        question.Format(
            "そのキーは既に「%s」で使用されています。\n\n「%s」のキーをクリアし、「%s」へ割り当てますか？",
            other.GetString(), other.GetString(), CommandName(command).GetString());
        if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return true;
        m_work.RemoveKey(static_cast<WORD>(owner), key, modifiers);
        RefreshCommand(static_cast<UINT>(owner));
    }
    m_work.AddKey(static_cast<WORD>(command), key, modifiers);
    m_work.m_custom = 1;
    m_changed = true;
    RefreshCommand(command);
    ShowSelection();
    return true;
}

BOOL CConfigSheetAccelerator::PreTranslateMessage(MSG* message) {
    if (message && (message->message == WM_KEYDOWN || message->message == WM_SYSKEYDOWN)) {
        CWnd* focus = CWnd::GetFocus();
        if (focus && (focus == this || IsChild(focus))) {
            BYTE modifiers = 0;
            if (GetKeyState(VK_SHIFT) < 0)
                modifiers |= CAccelerator::kShift;
            if (GetKeyState(VK_CONTROL) < 0)
                modifiers |= CAccelerator::kControl;
            if (GetKeyState(VK_MENU) < 0)
                modifiers |= CAccelerator::kAlt;
            return HandleKey(static_cast<UINT>(message->wParam), modifiers) ? TRUE : FALSE;
        }
    }
    return CConfigSheet::PreTranslateMessage(message);
}

void CConfigSheetAccelerator::Clear() {
    const UINT command = SelectedCommand();
    const auto* keys = command ? m_work.GetCommandKeys(static_cast<WORD>(command)) : nullptr;
    if (!keys || keys->empty())
        return;
    m_work.RemoveCommand(static_cast<WORD>(command));
    m_work.m_custom = 1;
    m_changed = true;
    RefreshCommand(command);
    ShowSelection();
}

void CConfigSheetAccelerator::ResetToDefault() {
    if (!m_work.m_custom)
        return;
    if (AfxMessageBox("キー割り当てを導入時の状態に戻します。\n\nよろしいですか？",
                      MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    m_work.ResetToDefault();
    m_changed = true;
    RefreshAll(TVI_ROOT);
    ShowSelection();
}

BOOL CConfigSheetAccelerator::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_ACCEL_CLEAR:
            Clear();
            return TRUE;
        case IDC_ACCEL_OPEN_ALL:
            ExpandAll(TVI_ROOT, TVE_EXPAND);
            return TRUE;
        case IDC_ACCEL_CLOSE_ALL:
            ExpandAll(TVI_ROOT, TVE_COLLAPSE);
            ShowSelection();
            return TRUE;
        case IDC_ACCEL_RESET:
            ResetToDefault();
            return TRUE;
        default:
            break;
        }
    }
    return CConfigSheet::OnCommand(wParam, lParam);
}

BOOL CConfigSheetAccelerator::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && static_cast<int>(header->idFrom) == IDC_ACCEL_TREE && header->code == TVN_SELCHANGED) {
        ShowSelection();
        return TRUE;
    }
    return CConfigSheet::OnNotify(wParam, lParam, result);
}

void CConfigSheetAccelerator::Apply() {
    if (!m_changed || !m_live || (!m_live->m_custom && !m_work.m_custom))
        return;
    if (!m_live->m_custom || m_work.m_custom) {
        m_live->Copy(m_work);
        m_live->Save();
    } else {
        m_live->ResetToDefault();
        m_live->DeleteFile();
    }
    if (m_afterApply)
        m_afterApply();
}
