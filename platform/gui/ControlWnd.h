#pragma once

// The base of the standard controls (edit, static, buttons, combo and list boxes, list and tree
// views, tab, up-down and progress controls). Each control's widget is one of the toolkit's
// controls. Input reaches the window's handlers first; the control's own behaviour is its
// default handling, so a derived class that handles a message without calling the base keeps the
// control from seeing it. The control tells its parent what happened with WM_COMMAND (code in the
// high word of wParam, id in the low word, the control's handle in lParam) or WM_NOTIFY (id in
// wParam, an NMHDR record in lParam). Each notification is first offered to the control itself
// (OnChildNotify, the framework's reflection); a control that answers TRUE keeps it from the
// parent. Owner-drawn controls ask DrawItem and MeasureItem; a class that does not override them
// sends WM_DRAWITEM and WM_MEASUREITEM to its parent.

#include "platform/core/String.h"
#include "platform/gui/ControlStyles.h"
#include "platform/gui/Wnd.h"

class CControlWnd : public CWnd {
public:
    CControlWnd() = default;

    using CWnd::Create;
    // Creates the control (in the application's font until WM_SETFONT), then PreSubclassWindow.
    BOOL CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect,
                  CWnd* parent, UINT id, LPVOID param = nullptr) override;

    // The class the control was created as ("EDIT", "BUTTON"...).
    const CString& GetControlClass() const { return m_controlClass; }

    // Called once the window exists, also when this object took over a dialog's control
    // (SubclassDlgItem); classes adjust their styles here.
    virtual void PreSubclassWindow();
    // The notifications this control sends, offered to itself first; TRUE keeps them from the
    // parent. message is WM_COMMAND, WM_NOTIFY, WM_DRAWITEM or WM_MEASUREITEM with the
    // parameters the parent would get.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // Owner drawing. The defaults pass the request on to the parent.
    virtual void DrawItem(LPDRAWITEMSTRUCT drawItem);
    virtual void MeasureItem(LPMEASUREITEMSTRUCT measureItem);

    // Sends a WM_COMMAND notification with code to the parent (after OnChildNotify).
    LRESULT NotifyCommand(UINT code);
    // Fills the header's source and code and sends WM_NOTIFY to the parent (after OnChildNotify).
    LRESULT NotifyParent(NMHDR& header, UINT code);
    // Draws an owner-drawn item: DrawItem of this object, or WM_DRAWITEM to the parent when the
    // class leaves DrawItem alone. Returns whether anyone drew.
    bool RequestDrawItem(DRAWITEMSTRUCT& drawItem);
    // Measures an item the same way; measureItem keeps its defaults when nobody answers.
    void RequestMeasureItem(MEASUREITEMSTRUCT& measureItem);

protected:
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The text the control shows; WM_GETTEXT and WM_SETTEXT go through these.
    virtual CString GetControlText() const;
    virtual void SetControlText(const CString& text);
    // The toolkit's font follows the window's font.
    virtual void ApplyControlFont();
    // Connects the toolkit widget's signals once the window has its handle (before
    // PreSubclassWindow). Classes of the layer override it; the program's classes need not.
    virtual void BindControl();
    // The cursor of the control's window class.
    virtual LPCTSTR ControlCursor() const;
    // Runs the toolkit's own handling of the input message being handled; false when the current
    // message is not this control's input.
    bool RunControlDefault(UINT message, WPARAM wParam);

    // The last text set, for controls whose toolkit side keeps none of its own.
    CString m_controlText;
    // Set while CreateEx gives the control its first text (no change notification then).
    bool m_creating = false;

private:
    CString m_controlClass;
    bool m_baseDrawItemCalled = false;
    bool m_baseMeasureItemCalled = false;
};
