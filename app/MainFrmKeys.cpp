// The frame's keys: the shortcut table, the key pre-translation and the tooltips with their
// shortcut texts.

#include "app/Accelerator.h"
#include "app/MainFrm.h"
#include "foundation/HostServices.h"
#include "platform/gui/ControlStyles.h"
#include "platform/gui/Edit.h"
#include "platform/gui/Menu.h"
#include "platform/gui/Resource.h"
#include "platform/gui/ToolTipCtrl.h"
#include "platform/gui/VirtualKeys.h"

void CMainFrame::InitMenusAndShortcuts() {
    // The toolkit draws the menus with the command pictures and shortcut texts itself.
    m_accelerator->Init(CAccelerator::GetDefaultTable(), GetIniFolder() + "Accelerator.dat");
}

namespace {

// Every item of the menu and its sub-menus shows the first key of its command.
void ApplyShortcutTexts(CMenu* menu, const CAccelerator& accelerator) {
    if (!menu)
        return;
    const UINT count = menu->GetMenuItemCount();
    for (UINT position = 0; position < count; ++position) {
        if (CMenu* sub = menu->GetSubMenu(static_cast<int>(position))) {
            ApplyShortcutTexts(sub, accelerator);
            continue;
        }
        const UINT id = menu->GetMenuItemID(static_cast<int>(position));
        if (id == 0 || id > 0xFFFF)
            continue;
        menu->SetItemShortcutText(position, accelerator.GetKeyText(static_cast<WORD>(id), TRUE), TRUE);
    }
}

} // namespace

void CMainFrame::ShowShortcutsInMenus() {
    ApplyShortcutTexts(GetMenu(), *m_accelerator);
}

BOOL CMainFrame::PreTranslateMessage(MSG* message) {
    if (message->message >= WM_KEYDOWN && message->message <= 0x108) {
        // Keys typed into an edit control (a toolbar field, an in-place editor) stay there.
        CWnd* focus = CWnd::GetFocus();
        if (!dynamic_cast<CEdit*>(focus)) {
            MSG translated = *message;
            if (translated.message == WM_SYSKEYDOWN && translated.wParam == VK_MENU)
                translated.message = WM_KEYDOWN;
            if (translated.message == WM_KEYDOWN || translated.message == WM_SYSKEYDOWN) {
                if (m_accelerator->TranslateAndSend(this, &translated))
                    return TRUE;
            }
        }
    }
    return CFrameWnd::PreTranslateMessage(message);
}

BOOL CMainFrame::OnToolTipText(UINT id, NMHDR* header, LRESULT* result) {
    if (!CFrameWnd::OnToolTipText(id, header, result))
        return FALSE;
    auto* info = reinterpret_cast<NMTTDISPINFO*>(header);
    const CString keys = m_accelerator->GetKeyText(static_cast<WORD>(id), TRUE);
    if (!keys.IsEmpty()) {
        CString text;
        text.Format("%s (%s)", info->szText, keys.GetString());
        SetToolTipDisplayText(info, text);
    }
    return TRUE;
}
