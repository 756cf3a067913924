#pragma once

// The window base of every editing pane: it owns one current mouse tool and forwards the mouse
// messages of its client area to it, asks for a mouse-leave message once per entry of the pointer
// when the pane wants one, and keeps a process-wide record of the live mouse windows and of the
// one that last received the focus. The wheel is not handled here: it reaches panes and tools
// through the sheets. User-interface thread only; the process-wide record is unsynchronised.

#include <memory>
#include <vector>

#include "panes/framework/MouseTool.h"
#include "platform/gui/Wnd.h"

class CMouseWnd : public CWnd {
public:
    // Installs a do-nothing tool, so that a pane always has one.
    CMouseWnd();
    ~CMouseWnd() override;

    // Deletes the current tool and takes ownership of tool; a null tool installs the do-nothing
    // tool. A drag or the capture of the old tool is left as it is. A tool may replace itself from
    // one of its own handlers: the old tool then lives until that handler has returned.
    void SetTool(std::unique_ptr<CMouseTool> tool);
    CMouseTool* GetTool() const { return m_pTool.get(); }

    // The window that received the focus last, while it is still alive; else null.
    static CMouseWnd* GetLastFocused();

    // Whether a button press takes the keyboard focus, and whether the pane wants WM_MOUSELEAVE.
    // Both FALSE here.
    virtual BOOL IsFocusOnClick() const;
    virtual BOOL WantsMouseLeave() const;

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    void OnRButtonDown(UINT flags, CPoint point) override;
    void OnRButtonUp(UINT flags, CPoint point) override;
    void OnRButtonDblClk(UINT flags, CPoint point) override;
    // A middle-button message that the tool does not handle also gets the default processing.
    void OnMButtonDown(UINT flags, CPoint point) override;
    void OnMButtonUp(UINT flags, CPoint point) override;
    void OnMButtonDblClk(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnMouseLeave() override;
    void OnTimer(UINT_PTR id) override;
    void OnSetFocus(CWnd* oldWindow) override;

    // TRUE while a mouse-leave request is armed.
    BOOL m_bLeaveTracking = FALSE;

private:
    // Keeps tools that were replaced while one of them ran until the outermost call returns.
    class CToolCall {
    public:
        explicit CToolCall(CMouseWnd* window);
        CToolCall(const CToolCall&) = delete;
        CToolCall& operator=(const CToolCall&) = delete;
        ~CToolCall();

    private:
        CMouseWnd* m_window;
    };

    void TakeFocusOnClick();

    std::unique_ptr<CMouseTool> m_pTool;
    std::vector<std::unique_ptr<CMouseTool>> m_retiredTools;
    int m_toolCallDepth = 0;
};
