#include "platform/gui/CmdUI.h"

#include "platform/gui/Button.h"

void CCmdUI::Enable(BOOL on) {
    if (m_pMenu) {
        // Popup items are not changed through their first item's update.
        if (m_pSubMenu)
            return;
        m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (on ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
    } else if (m_pOther) {
        if (!on && CWnd::GetFocus() == m_pOther) {
            if (CWnd* parent = m_pOther->GetParent())
                parent->SetFocus();
        }
        m_pOther->EnableWindow(on);
    }
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int check) {
    if (m_pMenu) {
        if (m_pSubMenu)
            return;
        m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (check ? MF_CHECKED : MF_UNCHECKED));
    } else if (auto* button = dynamic_cast<CButton*>(m_pOther)) {
        button->SetCheck(check);
    }
}

void CCmdUI::SetRadio(BOOL on) {
    if (m_pMenu) {
        if (m_pSubMenu)
            return;
        MENUITEMINFO info;
        info.fMask = MIIM_FTYPE;
        m_pMenu->GetMenuItemInfo(m_nIndex, &info, TRUE);
        info.fType |= MFT_RADIOCHECK;
        m_pMenu->SetMenuItemInfo(m_nIndex, &info, TRUE);
        m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (on ? MF_CHECKED : MF_UNCHECKED));
        return;
    }
    SetCheck(on ? 1 : 0);
}

void CCmdUI::SetText(LPCTSTR text) {
    if (m_pMenu) {
        if (m_pSubMenu)
            return;
        // An item that shows the text already is left alone (the handlers run whenever a menu
        // opens, and most texts stay).
        CString shown;
        m_pMenu->GetMenuString(m_nIndex, shown, MF_BYPOSITION);
        if (shown == (text ? text : ""))
            return;
        // The item keeps its state and kind; only the text changes.
        const UINT state = m_pMenu->GetMenuState(m_nIndex, MF_BYPOSITION) &
                           ~(MF_BITMAP | MF_OWNERDRAW | MF_SEPARATOR | MF_POPUP | 0xFF00);
        m_pMenu->ModifyMenu(m_nIndex, MF_BYPOSITION | MF_STRING | state, m_nID, text);
        return;
    }
    if (!m_pOther)
        return;
    // Setting the same text again would repaint the control on every idle pass.
    CString shown;
    m_pOther->GetWindowText(shown);
    if (shown != (text ? text : ""))
        m_pOther->SetWindowText(text);
}

BOOL CCmdUI::DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler) {
    if (!target || m_nID == 0 || LOWORD(m_nID) == 0xFFFF)
        return TRUE;
    m_bEnableChanged = FALSE;
    const BOOL result = target->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
    if (disableIfNoHandler && !m_bEnableChanged) {
        AFX_CMDHANDLERINFO info;
        Enable(target->OnCmdMsg(m_nID, CN_COMMAND, this, &info));
    }
    return result;
}

void UpdateMenuCommandUI(CCmdTarget* target, CMenu* popup, BOOL autoMenuEnable) {
    if (!target || !popup || !popup->GetSafeHmenu())
        return;
    CCmdUI state;
    state.m_pMenu = popup;
    state.m_nIndexMax = popup->GetMenuItemCount();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++) {
        state.m_nID = popup->GetMenuItemID(static_cast<int>(state.m_nIndex));
        if (state.m_nID == 0)
            continue;
        if (state.m_nID == static_cast<UINT>(-1)) {
            // A popup item is updated through its first item, and never disabled for want of a
            // handler.
            state.m_pSubMenu = popup->GetSubMenu(static_cast<int>(state.m_nIndex));
            if (!state.m_pSubMenu || (state.m_nID = state.m_pSubMenu->GetMenuItemID(0)) == 0 ||
                state.m_nID == static_cast<UINT>(-1))
                continue;
            state.DoUpdate(target, FALSE);
        } else {
            state.m_pSubMenu = nullptr;
            state.DoUpdate(target, autoMenuEnable && state.m_nID < 0xF000);
        }
        // A handler may have removed or added items: go on after the ones of this command.
        const UINT count = popup->GetMenuItemCount();
        if (count < state.m_nIndexMax) {
            state.m_nIndex -= (state.m_nIndexMax - count);
            while (state.m_nIndex < count &&
                   popup->GetMenuItemID(static_cast<int>(state.m_nIndex)) == state.m_nID)
                state.m_nIndex++;
        }
        state.m_nIndexMax = count;
    }
}

namespace {

// Records what an update handler says without touching a menu or window.
class CTestCmdUI : public CCmdUI {
public:
    void Enable(BOOL on) override {
        m_enabled = on;
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int) override {}
    void SetRadio(BOOL) override {}
    void SetText(LPCTSTR) override {}
    BOOL m_enabled = TRUE;
};

} // namespace

BOOL IsCommandEnabled(CCmdTarget* target, UINT id, BOOL autoMenuEnable) {
    CTestCmdUI state;
    state.m_nID = id;
    state.DoUpdate(target, autoMenuEnable && id < 0xF000);
    return state.m_enabled;
}
