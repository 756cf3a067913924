#pragma once

// Helpers over the windows, dialogs and controls that the dialogs, panes and toolbars share.

#include "platform/gui/ComboBox.h"
#include "platform/gui/Edit.h"
#include "platform/gui/FrameWnd.h"
#include "platform/gui/GdiObjects.h"
#include "platform/gui/ListBox.h"
#include "platform/gui/ListCtrl.h"
#include "platform/gui/ToolTipCtrl.h"
#include "platform/gui/TreeCtrl.h"
#include "platform/gui/Wnd.h"

// --- Windows and cursors -------------------------------------------------------------------------

// The class with double clicks, the arrow cursor, no background brush and no icon that every
// custom-drawn window of the program is created with.
LPCTSTR RegisterPlainWndClass();
// The mouse position in the window's client coordinates.
CPoint GetCursorClientPos(const CWnd* window);
CSize GetClientSize(const CWnd* window);
// Asks for WM_MOUSELEAVE once the pointer leaves window; true when the request was taken.
bool TrackMouseLeave(CWnd* window);
void SetHandCursor();
// Bits per pixel of the screen.
int GetScreenBitDepth();
// Shows the bar when it is hidden and hides it when it is visible, at once; nothing when the bar
// has no window.
void ToggleControlBar(CFrameWnd* frame, CControlBar* bar);
// Creates the tooltip control for owner, activated, with tips wrapping at 500 pixels.
void CreateToolTips(CToolTipCtrl& tips, CWnd* owner);
// Where a popup of cx x cy goes for an anchor (left, top, bottom) inside a work area: below the
// anchor, above it, then right-aligned to the work area (when left + cx overruns its right edge)
// or left-aligned, below and then above; the first that lies inside; below the anchor when none.
CRect ChoosePopupRect(const CRect& workArea, int left, int top, int bottom, int cx, int cy);
// Places the popup so inside the work area of the monitor under the mouse (the desktop's when
// there is none), at the top of the z-order, and shows it. The anchor's right edge is not used.
void ShowPopupInWorkArea(CWnd* window, int left, int top, int right, int bottom, int cx, int cy);
// The first top-level window, in the platform's order, that carries the property; null if none.
CWnd* FindTopWindowWithProp(LPCTSTR name);
// Brings a window to the front.
void ForceForegroundWindow(CWnd* window);
// Replaces the bitmap with a screen-compatible one of cx x cy: a black frame of 1 pixel around
// the colour.
void CreateColorSwatchBitmap(CBitmap& bitmap, int cx, int cy, COLORREF color);
// font becomes a copy of the base font's description with the face "ＭＳ ゴシック".
void CreateGothicFont(CFont& font, CFont* baseFont);

// --- Dialogs and controls ------------------------------------------------------------------------

struct SDlgItemEnable {
    WORD id;
    bool enable;
};

// Enables or disables each control of the table, which ends with id 0.
void EnableDlgItems(CWnd* dialog, const SDlgItemEnable* table);
// The control's rectangle in the dialog's client coordinates, hidden when asked; an empty
// rectangle when there is no such control.
CRect GetDlgItemRect(CWnd* dialog, int id, bool hide);
// The same, always hidden: the placeholder whose place a custom window takes.
CRect GetDlgItemRectAndHide(CWnd* dialog, int id);
void SetSpinRange32(CWnd* dialog, int id, int lower, int upper);
void LimitEditText(CEdit* edit, int count);
// False when the window has no input method context.
bool SetImeOpen(CWnd* window, bool open);
// A key-down of F1 to F4 moves the focus to the dialog control given for it (0: none) and is
// consumed (true).
bool HandleFunctionKeyFocus(const MSG* message, CWnd* dialog, int idF1, int idF2, int idF3, int idF4);
// The file's bytes become the control's text; a missing or unreadable file (or one over 16 MB)
// gives the output warning "ファイルの読み込みに失敗しました : %s" and false.
bool LoadTextFileToDlgItem(CWnd* dialog, int id, const CString& path);
// Whether a focused text field consumes the key, so that it must not be taken as a shortcut.
bool IsTextEditKey(UINT virtualKey);

// --- List, combo and tree controls ---------------------------------------------------------------

// The three columns of a MIDI-OUT port list ("ポート", "MIDI OUT デバイス" and
// "音源（音源定義ファイル）"): with W the list's client width less a vertical scroll bar and 3,
// W x 14 / 100 and twice W x 43 / 100 pixels.
void InsertMidiOutPortColumns(CListCtrl* list);

void SelectListCtrlItem(CListCtrl* list, int index);
int GetSelectedListCtrlItem(const CListCtrl* list);
int FindListCtrlItemByData(const CListCtrl* list, DWORD data);
void SelectListCtrlItemByData(CListCtrl* list, DWORD data, bool ensureVisible);
DWORD GetSelectedListCtrlItemData(const CListCtrl* list, DWORD defaultValue);
void SelectComboItemByData(CComboBox* combo, DWORD data);
bool SelectListBoxItemByData(CListBox* list, DWORD data);
DWORD GetSelectedListBoxItemData(const CListBox* list, DWORD defaultValue);
HTREEITEM FindTreeChildByText(const CTreeCtrl* tree, HTREEITEM parent, const CString& text);
int CountTreeChildren(const CTreeCtrl* tree, HTREEITEM parent);
