#pragma once

// What the windows below the application need of the main frame: the status bar, context and
// customisable popup menus, focus hand-back from toolbar controls, the command pictures, the
// shortcut table, the MIDI-input listeners and the recording and search windows it owns. The
// frame implements it and installs itself while it exists; without one the windows get null
// from GetFrameServices and leave these services out. User-interface thread only.

#include "platform/core/String.h"
#include "platform/core/Types.h"

class CAccelerator;
class CFrameWnd;
class CImageList;
class CListCtrl;
class CMidiInEventListenerEchoBack;
class CMidiInEventListenerManager;
class CPopupMenuData;
class CWnd;

class IFrameServices {
public:
    virtual ~IFrameServices() = default;

    // The frame's window: owner of dialogs, target of posted frame messages.
    virtual CFrameWnd* GetFrameWnd() = 0;
    virtual BOOL OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) = 0;

    // Status bar: the message pane, the position pane (1) and the value pane (2).
    virtual void SetMessageText(const char* text) = 0;
    virtual void SetPositionText(const CString& text) = 0;
    virtual void SetValueText(const CString& text) = 0;
    // Shows sub-menu subMenu of menu resource 130 at the cursor; commands come to the frame.
    virtual void ShowContextMenu(int subMenu) = 0;
    // Shows a customisable popup menu at the cursor; commands come to the frame.
    virtual void ShowCustomPopupMenu(CPopupMenuData* menu) = 0;
    virtual void TakeFocusFromToolBars(CWnd* window) = 0;
    virtual void AttachMainImageList(CListCtrl* list) = 0;
    virtual CImageList& GetImageList() = 0;
    virtual CAccelerator* GetAccelerator() const = 0;
    virtual CMidiInEventListenerManager* GetMidiInListeners() const = 0;
    virtual CMidiInEventListenerEchoBack* GetEchoBack() const = 0;
    // Lets an open recording dialog commit what it holds before an edit.
    virtual void BeforeEdit() = 0;
    // The one open recording dialog closes: its window is destroyed, the object deleted later.
    virtual void CloseRecordDialog() = 0;
    // Whether window is the frame's modeless chord search window, and its closing.
    virtual bool IsSearchDialog(const CWnd* window) const = 0;
    virtual void CloseSearchDialog() = 0;
    // The track bar shows the current track's onion-skin selection again; the function-key bar
    // redraws its keys.
    virtual void UpdateTrackBarSelection() = 0;
    virtual void RedrawFunctionKeys() = 0;

    // The per-resolution window ini file "Window<width>x<height>.ini" (per-user folder), which
    // also holds dialog positions.
    static CString GetWindowIniName();
};

// The installed frame; null while there is none.
IFrameServices* GetFrameServices();
void SetFrameServices(IFrameServices* frame);
// The installed frame's window (the owner of dialogs and bars); null while there is none.
CFrameWnd* GetFrameWindow();
