#pragma once

// Frame windows: the toolkit's main window with a menu bar (from a menu resource), bars docked
// at its sides (ControlBar.h), a status bar, and the view: the child window with the id
// AFX_IDW_PANE_FIRST fills the room the bars leave. Commands from menus and shortcuts are routed
// through OnCmdMsg (the frame's own handlers, then the application's) after a check that their
// update handler does not disable them; menus run the update handlers before they open and the
// bars on idle. The docking layout is the toolkit's own saved state (CDockState). The frame that
// is the application's main window ends the message loop when it is destroyed.

#include <vector>

#include "platform/core/File.h"
#include "platform/gui/ControlBar.h"
#include "platform/gui/Menu.h"
#include "platform/gui/Wnd.h"

class CControlBar;

// The docking layout of a frame's bars, as the toolkit saves it.
class CDockState {
public:
    // Stored as a 4-byte length and the bytes. Load reads at most 1 MB; a short or oversized
    // file throws CFileException (invalidFile or endOfFile) and leaves the state empty.
    void Save(CFile& file) const;
    void Load(CFile& file);
    void Clear() { m_state.clear(); }
    bool IsEmpty() const { return m_state.empty(); }

    std::vector<BYTE> m_state;
};

// A dropped set of files (WM_DROPFILES); DragFinish frees it.
struct HDROP__;
using HDROP = HDROP__*;
// The number of files with index 0xFFFFFFFF, else the length of file index copied into buffer.
UINT DragQueryFile(HDROP drop, UINT index, LPTSTR buffer, UINT size);
BOOL DragQueryPoint(HDROP drop, LPPOINT point);
void DragFinish(HDROP drop);

class CFrameWnd : public CWnd {
public:
    static const CRect rectDefault;

    CFrameWnd();
    ~CFrameWnd() override;

    // The window with the menu and the title (the first line of the string) of resource id.
    virtual BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW, CWnd* parent = nullptr,
                           void* context = nullptr);
    using CWnd::Create;
    // menuName: a menu resource id as MAKEINTRESOURCE, or null for none.
    virtual BOOL Create(LPCTSTR className, LPCTSTR title, DWORD style, const RECT& rect, CWnd* parent,
                        LPCTSTR menuName, DWORD exStyle = 0);

    // Menus.
    CMenu* GetMenu() const;
    BOOL SetMenu(CMenu* menu);
    void DrawMenuBar();
    // Runs the update handlers of a popup menu (WM_INITMENUPOPUP).
    virtual void OnInitMenuPopup(CMenu* popup, UINT index, BOOL systemMenu);
    HMENU m_hMenuDefault = nullptr;
    BOOL m_bAutoMenuEnable = TRUE;

    // Bars.
    void EnableDocking(DWORD style);
    // dockBarId AFX_IDW_DOCKBAR_TOP..., 0 for the first side the bar allows. Each bar gets a row
    // of its own.
    void DockControlBar(CControlBar* bar, UINT dockBarId = 0, LPCRECT rect = nullptr);
    void ShowControlBar(CControlBar* bar, BOOL show, BOOL delay);
    CControlBar* GetControlBar(UINT id) const;
    // Places the view in the room the bars leave.
    virtual void RecalcLayout(BOOL notify = TRUE);
    void GetDockState(CDockState& state) const;
    // False when the state does not fit the bars (then nothing changes).
    BOOL SetDockState(const CDockState& state);

    // Messages of the status bar's first pane: the prompt of a command is the first line of its
    // string (GetMessageString).
    virtual void GetMessageString(UINT id, CString& message) const;
    void SetMessageText(LPCTSTR text);
    void SetMessageText(UINT id);
    CWnd* GetMessageBar();

    // Whether a modal dialog or box runs over this frame.
    BOOL InModalState() const;
    // Files dropped on the frame arrive as WM_DROPFILES.
    void DragAcceptFiles(BOOL accept = TRUE);
    // Runs the update handlers of the bars (idle).
    void OnIdleUpdateCmdUI();
    void ActivateFrame(int show = -1);

protected:
    QWidget* CreateWidget(QWidget* parentWidget, const CREATESTRUCT& create) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnNcDestroy() override;
    // Tooltips of the bars' buttons: the second line of the command's string.
    virtual BOOL OnToolTipText(UINT id, NMHDR* header, LRESULT* result);

private:
    friend class CControlBar;
    void AddBar(CControlBar* bar);
    void RemoveBar(CControlBar* bar);
    void OnMenuSelect(UINT id, UINT flags, HMENU menu);
    bool OpenMenuByAccessKey(UINT character);

    std::vector<CControlBar*> m_bars;
    std::vector<int> m_dockedAreas;
    CMenu m_menu;
};

// Runs the update handlers of every frame's bars now, as the idle time does.
void RunIdleUpdates();

inline LPCTSTR MAKEINTRESOURCE(UINT id) {
    return reinterpret_cast<LPCTSTR>(static_cast<std::uintptr_t>(id));
}
