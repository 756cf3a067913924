#pragma once

// Windows. A CWnd owns a toolkit widget and receives the toolkit's events as window messages
// through WindowProc, which calls the virtual handlers below; a handler that does not handle its
// message calls the base class, which ends in DefWindowProc. Every window draws into a client
// surface of its own (RGB, 32 bits per pixel) that the widget shows; paint and client device
// contexts draw into that surface. All windows live on the user-interface thread; only
// PostMessage may be called from other threads.

#include <map>
#include <memory>

#include "platform/core/String.h"
#include "platform/gui/Messages.h"

class CImageList;
class CDC;
class CFont;
class CMenu;
class QImage;
class QRect;
class QWidget;
class QEvent;
class QTimer;
class CWndWidget;

class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;
    // Command routing: true when the target handled command id with notification code.
    virtual BOOL OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo);
};

// Registers a window class and returns its name, which stays valid for the process. The same
// attributes give the same name.
// A background of a system colour index + 1 (COLOR_WINDOW + 1...) stands for that colour's brush.
// The icon of the resources (Resource.h); null when there is none. Icons live as long as the
// process.
HICON LoadIconResource(UINT id);
// A new icon of image index of images (ImageList_GetIcon); null when there is no such image.
// The caller frees it with DestroyIcon once no window shows it any more; the icons of the
// resources are never freed.
HICON ImageList_GetIcon(const CImageList* images, int index, UINT flags);
BOOL DestroyIcon(HICON icon);

LPCTSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr, HBRUSH background = nullptr,
                            HICON icon = nullptr);

class CWnd : public CCmdTarget {
public:
    CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;
    ~CWnd() override;

    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }
    // The window of a handle; null once the window is destroyed.
    static CWnd* FromHandle(HWND window);
    static CWnd* FromHandlePermanent(HWND window) { return FromHandle(window); }
    // The window whose widget is widget or holds it.
    static CWnd* FromWidget(QWidget* widget);

    // Creation. A null class name uses the default class (double clicks, arrow cursor, no
    // background). rect is in the parent's client coordinates for child windows and in screen
    // coordinates for the others. WM_CREATE is sent, then WM_SIZE with the client size.
    virtual BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                        UINT id, LPVOID param = nullptr);
    virtual BOOL CreateEx(DWORD exStyle, LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect,
                          CWnd* parent, UINT id, LPVOID param = nullptr);
    // Sends WM_DESTROY to this window, then destroys the child windows, then WM_NCDESTROY.
    virtual BOOL DestroyWindow();

    // Messages.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The default handling of the message being handled, with its original parameters.
    LRESULT Default();
    // Offered every input and posted message before it is dispatched, from the target window
    // up to its top-level window; true consumes it.
    virtual BOOL PreTranslateMessage(MSG* message);
    // The message being handled by the innermost WindowProc call.
    static const MSG* GetCurrentMessage();

    // Relations.
    CWnd* GetParent() const;
    CWnd* GetOwner() const { return m_owner ? m_owner : GetParent(); }
    void SetOwner(CWnd* owner) { m_owner = owner; }
    CWnd* GetTopLevelParent() const;
    BOOL IsChild(const CWnd* window) const;
    CWnd* GetDlgItem(int id) const;
    int GetDlgCtrlID() const { return static_cast<int>(m_id); }
    int SetDlgCtrlID(int id);
    CWnd* GetWindow(UINT relation) const;
    DWORD GetStyle() const { return m_style; }
    DWORD GetExStyle() const { return m_exStyle; }
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
    BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0);
    const CString& GetClassName() const { return m_className; }

    // Geometry.
    void GetClientRect(LPRECT rect) const;
    void GetWindowRect(LPRECT rect) const;
    void ClientToScreen(LPPOINT point) const;
    void ClientToScreen(LPRECT rect) const;
    void ScreenToClient(LPPOINT point) const;
    void ScreenToClient(LPRECT rect) const;
    void MapWindowPoints(CWnd* to, LPPOINT points, UINT count) const;
    void MapWindowPoints(CWnd* to, LPRECT rect) const;
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void MoveWindow(LPCRECT rect, BOOL repaint = TRUE);
    BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
    BOOL ShowWindow(int command);
    BOOL IsWindowVisible() const;
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;
    static CWnd* WindowFromPoint(POINT screenPoint);

    // Painting. The update region collects what must be painted; WM_PAINT comes once no other
    // message is waiting, or at once with UpdateWindow.
    void Invalidate(BOOL erase = TRUE);
    void InvalidateRect(LPCRECT rect, BOOL erase = TRUE);
    void ValidateRect(LPCRECT rect);
    void UpdateWindow();
    BOOL RedrawWindow(LPCRECT rect = nullptr, void* region = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_ERASE);
    void SetRedraw(BOOL redraw = TRUE);
    BOOL GetUpdateRect(LPRECT rect, BOOL erase = FALSE) const;
    HDC BeginPaint(LPPAINTSTRUCT paint);
    void EndPaint(LPPAINTSTRUCT paint);
    CDC* GetDC();
    int ReleaseDC(CDC* dc);

    // Text and font.
    void SetWindowText(LPCTSTR text);
    void GetWindowText(CString& text) const;
    int GetWindowText(LPTSTR buffer, int maxCount) const;
    int GetWindowTextLength() const;
    void SetFont(CFont* font, BOOL redraw = TRUE);
    CFont* GetFont() const;
    // The icons of a top-level window (WM_SETICON): the large one is the window's own picture,
    // the small one stands in while there is no large one. The previous icon of that size.
    HICON SetIcon(HICON icon, BOOL bigIcon);
    HICON GetIcon(BOOL bigIcon) const;

    // Input.
    CWnd* SetFocus();
    // Raises the window's top-level window and makes it the active one.
    BOOL SetForegroundWindow();
    static CWnd* GetFocus();
    CWnd* SetCapture();
    static CWnd* GetCapture();
    // Timers fire WM_TIMER with the identifier every elapse milliseconds; setting an existing
    // identifier restarts it with the new interval.
    UINT_PTR SetTimer(UINT_PTR id, UINT elapse, void* procedure = nullptr);
    BOOL KillTimer(UINT_PTR id);
    // The interval of a running timer, 0 when it is not running (for tests and diagnostics).
    UINT GetTimerElapse(UINT_PTR id) const;
    BOOL IsLeaveTracked() const { return m_trackLeave; }

    // Dialog items: child windows addressed by their ids (defined with the dialogs). A missing
    // item makes the calls do nothing (the getters answer 0 or empty).
    // Makes this object (without a window yet) take the place of the parent's control id: a
    // window of this object's class is created with the control's style, text, place, font and
    // position in the tab order, and the old control goes. False when there is no such control.
    BOOL SubclassDlgItem(UINT id, CWnd* parent);
    void SetDlgItemText(int id, LPCTSTR text);
    int GetDlgItemText(int id, CString& text) const;
    int GetDlgItemText(int id, LPTSTR buffer, int maximum) const;
    void SetDlgItemInt(int id, UINT value, BOOL isSigned = TRUE);
    // The leading number of the item's text; translated is FALSE when there is none.
    UINT GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL isSigned = TRUE) const;
    void CheckDlgButton(int id, UINT check);
    UINT IsDlgButtonChecked(int id) const;
    // Checks checked and unchecks the other buttons with ids first to last.
    void CheckRadioButton(int first, int last, int checked);
    // The id of the checked button with an id from first to last, 0 when none.
    int GetCheckedRadioButton(int first, int last) const;
    LRESULT SendDlgItemMessage(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    // The toolkit side. The surface is the client area's pixels.
    QWidget* GetWidget() const;
    QImage& GetSurfaceImage();
    // Shows the surface's pixels of a client rectangle (device contexts call it when released).
    void ShowSurfaceArea(const QRect& clientRect);
    // Turns one toolkit event of the window's widget into messages; true when it was consumed.
    // Control classes that use other widgets call it from their event handling.
    bool TranslateWidgetEvent(QEvent* event);
    // The distance from the widget's corner to the client area (the width of the border).
    int GetClientInset() const { return m_inset; }

    HWND m_hWnd = nullptr;

    // The insert-after windows of SetWindowPos.
    static const CWnd wndTop;
    static const CWnd wndBottom;
    static const CWnd wndTopMost;
    static const CWnd wndNoTopMost;

protected:
    // Makes the widget of a new window. The default makes the layer's own widget; control classes
    // return widgets of their kind (the layer then forwards their events too).
    virtual QWidget* CreateWidget(QWidget* parentWidget, const CREATESTRUCT& create);
    virtual BOOL PreCreateWindow(CREATESTRUCT& create);
    virtual void PostNcDestroy();
    // Dispatches to the handlers; true when a handler took the message.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);

    // Handlers. Each default passes the message on to Default().
    virtual int OnCreate(LPCREATESTRUCT create);
    virtual void OnDestroy();
    virtual void OnNcDestroy();
    virtual void OnPaint();
    virtual BOOL OnEraseBkgnd(CDC* dc);
    virtual void OnSize(UINT type, int cx, int cy);
    virtual void OnMove(int x, int y);
    virtual void OnShowWindow(BOOL show, UINT status);
    virtual void OnClose();
    virtual void OnLButtonDown(UINT flags, CPoint point);
    virtual void OnLButtonUp(UINT flags, CPoint point);
    virtual void OnLButtonDblClk(UINT flags, CPoint point);
    virtual void OnRButtonDown(UINT flags, CPoint point);
    virtual void OnRButtonUp(UINT flags, CPoint point);
    virtual void OnRButtonDblClk(UINT flags, CPoint point);
    virtual void OnMButtonDown(UINT flags, CPoint point);
    virtual void OnMButtonUp(UINT flags, CPoint point);
    virtual void OnMButtonDblClk(UINT flags, CPoint point);
    virtual void OnMouseMove(UINT flags, CPoint point);
    virtual void OnMouseLeave();
    // point is in screen coordinates, as the system gives it.
    virtual BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    virtual void OnMouseHWheel(UINT flags, short delta, CPoint point);
    virtual BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    virtual void OnCaptureChanged(CWnd* window);
    virtual void OnKeyDown(UINT key, UINT repeatCount, UINT flags);
    virtual void OnKeyUp(UINT key, UINT repeatCount, UINT flags);
    virtual void OnSysKeyDown(UINT key, UINT repeatCount, UINT flags);
    virtual void OnSysKeyUp(UINT key, UINT repeatCount, UINT flags);
    virtual void OnChar(UINT character, UINT repeatCount, UINT flags);
    virtual void OnSysChar(UINT character, UINT repeatCount, UINT flags);
    virtual UINT OnGetDlgCode();
    virtual void OnSetFocus(CWnd* oldWindow);
    virtual void OnKillFocus(CWnd* newWindow);
    virtual void OnTimer(UINT_PTR id);
    virtual void OnContextMenu(CWnd* window, CPoint point);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual void OnHScroll(UINT code, UINT position, CWnd* scrollBar);
    virtual void OnVScroll(UINT code, UINT position, CWnd* scrollBar);
    virtual void OnDrawItem(int id, LPDRAWITEMSTRUCT drawItem);
    virtual void OnMeasureItem(int id, LPMEASUREITEMSTRUCT measureItem);
    virtual void OnActivateApp(BOOL active, DWORD threadId);
    virtual void OnEnable(BOOL enable);

private:
    friend class CWndWidget;
    friend class CMessageDispatcher;
    // The special insert-after windows.
    explicit CWnd(HWND specialHandle);
    friend void DispatchPendingPaints();
    friend BOOL TrackMouseEvent(LPTRACKMOUSEEVENT track);
    friend void EndHoldingWindowWork();

    void AttachWidget(QWidget* widget);
    void ResizeSurface(int width, int height);
    void DispatchPaint();
    void UpdateInset();
    // Geometry change from the layer or the toolkit: WM_SIZE and WM_MOVE when they changed.
    void NoteGeometry();
    bool TranslateMouseEvent(QEvent* event);
    bool TranslateKeyEvent(QEvent* event);
    LRESULT DeliverInput(UINT message, WPARAM wParam, LPARAM lParam);

    DWORD m_style = 0;
    DWORD m_exStyle = 0;
    UINT m_id = 0;
    UINT m_classStyle = 0;
    HCURSOR m_classCursor = nullptr;
    HBRUSH m_classBackground = nullptr;
    CString m_className;
    CString m_text;
    HFONT m_font = nullptr;
    CWnd* m_owner = nullptr;
    QWidget* m_widget = nullptr;
    bool m_ownWidget = false;
    int m_inset = 0;
    std::unique_ptr<QImage> m_surface;
    std::unique_ptr<class QRegion> m_updateRegion;
    bool m_erasePending = false;
    bool m_inPaint = false;
    int m_clientWidth = -1;
    int m_clientHeight = -1;
    int m_lastX = 0x7FFFFFFF;
    int m_lastY = 0x7FFFFFFF;
    int m_lastMouseX = 0;
    int m_lastMouseY = 0;
    bool m_lastMouseValid = false;
    std::map<UINT_PTR, QTimer*> m_timers;
    HICON m_icons[2] = {nullptr, nullptr};
    bool m_trackLeave = false;
    bool m_composing = false;
    bool m_special = false;
    bool m_flushNow = false;
    bool m_redrawOff = false;
    unsigned long long m_serial = 0;
};

inline HWND const HWND_TOP = nullptr;
inline HWND const HWND_BOTTOM = reinterpret_cast<HWND>(std::intptr_t{1});
inline HWND const HWND_TOPMOST = reinterpret_cast<HWND>(std::intptr_t{-1});
inline HWND const HWND_NOTOPMOST = reinterpret_cast<HWND>(std::intptr_t{-2});

// The free forms of the window calls.
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Thread-safe: queues the message for the user-interface thread. False when the window does not
// exist.
BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL IsWindow(HWND window);
HWND GetFocus();
HWND GetCapture();
BOOL ReleaseCapture();
BOOL TrackMouseEvent(LPTRACKMOUSEEVENT track);
// Takes (PM_REMOVE) or reads the first posted message for window (null: any window) whose
// identifier lies in [first, last] (both 0: any); only posted messages are queued here.
BOOL PeekMessage(LPMSG message, HWND window, UINT first, UINT last, UINT remove);
// Drops every posted message for window with an identifier in [first, last]; returns how many.
int RemovePostedMessages(HWND window, UINT first, UINT last);
// Dispatches the posted messages and the pending paints now (tests and modal loops).
void DispatchPostedMessages();
// An application-wide filter that sees every input and posted message after the windows'
// PreTranslateMessage; true consumes the message.
using PreTranslateHook = BOOL (*)(MSG* message);
void SetPreTranslateHook(PreTranslateHook hook);
