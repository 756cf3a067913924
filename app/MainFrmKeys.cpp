// The frame's keys: the shortcut table, the key pre-translation and the tooltips with their
// shortcut texts.

#include <vector>

#include "app/FunctionKeyBar.h"
#include "app/MainFrm.h"
#include "foundation/HostServices.h"
#include "panes/eventlist/EventListWnd.h"
#include "panes/framework/TrackSheet.h"
#include "platform/gui/ControlStyles.h"
#include "platform/gui/Edit.h"
#include "platform/gui/Menu.h"
#include "platform/gui/Resource.h"
#include "platform/gui/ToolTipCtrl.h"
#include "platform/gui/VirtualKeys.h"
#include "recording/RecordDlg.h"
#include "song/EventListFunctionKey.h"
#include "ui/controls/IconMenu.h"
#include "ui/controls/ThemeManager.h"
#include "ui/frame/Accelerator.h"
#include "ui/frame/ToolBarButtons.h"

void CMainFrame::InitMenusAndShortcuts() {
    // Every command of the button table shows its toolbar picture in the menus.
    std::vector<WORD> pairs;
    for (const SToolBarButton* row = kToolBarButtons; row->command != 0; ++row) {
        pairs.push_back(row->command);
        pairs.push_back(row->image);
    }
    pairs.push_back(0);
    m_iconMenu.reset();
    const CThemeManager* themes = GetThemeManager();
    if (themes && themes->IsThemeUsable() && themes->IsVistaOrLater()) {
        m_iconMenu = std::make_unique<CIconMenuVista>();
        if (!m_iconMenu->Init(&m_imageList, pairs.data()))
            m_iconMenu.reset();
    }
    if (!m_iconMenu) {
        m_iconMenu = std::make_unique<CIconMenuClassic>();
        m_iconMenu->Init(&m_imageList, pairs.data());
    }
    m_accelerator->Init(CAccelerator::GetDefaultTable(), GetIniFolder() + "Accelerator.dat");
    const CAccelerator* accelerator = m_accelerator.get();
    m_iconMenu->SetShortcutTable(
        [accelerator](WORD command) { return accelerator->GetKeyText(command, TRUE); });
}

void CMainFrame::ShowShortcutsInMenus() {
    if (!m_iconMenu)
        return;
    m_iconMenu->UpdateShortcutTexts();
    m_iconMenu->RemeasureMenu(GetMenu());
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
                const bool functionKey = translated.wParam >= VK_F1 && translated.wParam <= VK_F12;
                if (functionKey && CEventListFunctionKey::GetInstance()->m_enabled) {
                    // The event list's function keys reach the focused window untranslated.
                    message->message = WM_KEYDOWN;
                } else {
                    if (m_accelerator->TranslateAndSend(this, &translated))
                        return TRUE;
                    // The open recording dialog hears the keys that no shortcut took.
                    if (m_recordDlg &&
                        m_recordDlg->PreTranslateKey(static_cast<BYTE>(message->wParam & 0xFF)))
                        return TRUE;
                    if (TakeKeyForEventList(message))
                        return TRUE;
                }
            }
            if ((translated.wParam == VK_SHIFT || translated.wParam == VK_CONTROL) && m_functionKeyBar &&
                m_functionKeyBar->GetSafeHwnd() && m_functionKeyBar->IsWindowVisible())
                m_functionKeyBar->DrawKeys(FALSE);
        }
    }
    return CFrameWnd::PreTranslateMessage(message);
}

// "KeyAutoFocus": a key without a shortcut typed elsewhere goes to the event list, which takes
// the focus, when the track edit sheet shows it.
BOOL CMainFrame::TakeKeyForEventList(const MSG* message) {
    const UINT key = static_cast<UINT>(message->wParam);
    if (key > 255 || key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU)
        return FALSE;
    CEventListWnd* list = g_pEventListWnd;
    if (!list || !list->m_keyAutoFocus || !list->GetSafeHwnd() || !list->m_visible ||
        !list->IsWindowVisible())
        return FALSE;
    if (m_view.GetActiveSheet() != m_view.GetTrackSheet() || CWnd::GetFocus() == list || CWnd::GetCapture())
        return FALSE;
    list->SetFocus();
    list->PostMessage(message->message, message->wParam, message->lParam);
    return TRUE;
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
