#pragma once

// The tool interface of the editing panes. A pane (CMouseWnd) owns exactly one current tool and
// hands it every mouse event of its client area; swapping the tool changes what the mouse does.
// A tool keeps the state of the drag it runs: the button that began it and an operation code
// whose meaning belongs to the tool. User-interface thread only.

#include "platform/gui/Wnd.h"

// The button numbering of the framework. kButtonAny is only asked for (IsDragging), never stored.
enum ButtonCode : BYTE {
    kButtonNone = 0,
    kButtonAny = 1,
    kButtonLeft = 2,
    kButtonMiddle = 3,
    kButtonRight = 4,
};

class CMouseTool {
public:
    CMouseTool() = default;
    CMouseTool(const CMouseTool&) = delete;
    CMouseTool& operator=(const CMouseTool&) = delete;
    virtual ~CMouseTool() = default;

    // Sets the cursor for the current point; FALSE lets the window use its class cursor.
    virtual BOOL OnSetCursor();
    // The button and move operations get the message's key-state flags and the client point;
    // TRUE when the tool handled the event. Here each of them does nothing and answers FALSE.
    virtual BOOL OnLButtonDown(UINT& flags, CPoint& point);
    virtual BOOL OnLButtonUp(UINT& flags, CPoint& point);
    virtual BOOL OnLButtonDblClk(UINT& flags, CPoint& point);
    virtual BOOL OnMButtonDown(UINT& flags, CPoint& point);
    virtual BOOL OnMButtonUp(UINT& flags, CPoint& point);
    virtual BOOL OnMButtonDblClk(UINT& flags, CPoint& point);
    virtual BOOL OnRButtonDown(UINT& flags, CPoint& point);
    virtual BOOL OnRButtonUp(UINT& flags, CPoint& point);
    virtual BOOL OnRButtonDblClk(UINT& flags, CPoint& point);
    virtual BOOL OnMouseMove(UINT& flags, CPoint& point);
    virtual BOOL OnMouseLeave();
    // Called by the panes that pass the wheel on to their tool; point in screen coordinates.
    virtual BOOL OnMouseWheel(UINT flags, short delta, CPoint* point);
    virtual BOOL OnTimer(UINT id);
    // The pane window the tool works in; null for the do-nothing tool.
    virtual CWnd* GetWnd();

    // Starts a drag with button (a ButtonCode) and a tool-defined operation: the tool's window
    // takes the mouse capture, so that the button-up reaches it even outside it.
    void BeginDrag(BYTE button, WORD operation);
    // Ends the drag. The capture is released only when the tool's window holds it; the operation
    // code keeps its value.
    void EndDrag();
    // For kButtonLeft and kButtonRight: whether the running drag was begun with that button; for
    // any other value (kButtonAny, also kButtonMiddle): whether any drag runs.
    BOOL IsDragging(int button) const;

    BYTE GetDragButton() const { return m_dragButton; }
    WORD GetDragOperation() const { return m_dragOperation; }
    // The command id that chose the tool (32850 pen, 32851 select, 32852 eraser); 0 when new.
    DWORD GetToolId() const { return m_toolId; }
    void SetToolId(DWORD id) { m_toolId = id; }

protected:
    WORD m_dragOperation = 0;
    BYTE m_dragButton = kButtonNone;
    DWORD m_toolId = 0;
};
