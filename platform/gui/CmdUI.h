#pragma once

// Update handlers: before a popup menu opens, and on idle for the buttons of toolbars and the
// controls of dialog bars, every command id is offered to the routing of the frame as
// OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &cmdUI, nullptr); a handler calls Enable, SetCheck, SetRadio
// or SetText and answers TRUE. When no handler answers, a menu item or button whose command has
// no handler either (OnCmdMsg(id, CN_COMMAND, &cmdUI, &handlerInfo) answers FALSE) is disabled.
// A target answers a CN_COMMAND query that carries handlerInfo with whether it handles the
// command, without running it.

#include "platform/gui/Dialog.h"
#include "platform/gui/Menu.h"

struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget = nullptr;
};

class CCmdUI {
public:
    virtual ~CCmdUI() = default;

    virtual void Enable(BOOL on = TRUE);
    // 0 unchecked, 1 checked, 2 indeterminate.
    virtual void SetCheck(int check = 1);
    virtual void SetRadio(BOOL on = TRUE);
    virtual void SetText(LPCTSTR text);
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Runs the update for m_nID through target; disableIfNoHandler as above.
    BOOL DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler);

    UINT m_nID = 0;
    UINT m_nIndex = 0;
    // The menu being updated (null for a bar's button or control), and the sub-menu when the
    // item opens one (its first item's id is then m_nID).
    CMenu* m_pMenu = nullptr;
    CMenu* m_pSubMenu = nullptr;
    CMenu* m_pParentMenu = nullptr;
    // The bar or control being updated when there is no menu.
    CWnd* m_pOther = nullptr;
    UINT m_nIndexMax = 0;
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;
};

// Runs the update handlers of every item of a popup menu through target, as a frame does before
// the menu opens; items that handlers insert or remove (UpdateNumberedMenu) are followed.
void UpdateMenuCommandUI(CCmdTarget* target, CMenu* popup, BOOL autoMenuEnable);
// Whether the command is enabled by its update handler (disabled when nobody handles it and
// autoMenuEnable is set).
BOOL IsCommandEnabled(CCmdTarget* target, UINT id, BOOL autoMenuEnable);
