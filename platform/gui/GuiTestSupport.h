#pragma once

// Support for the tests of controls, dialogs, menus, frames and the common dialogs on the
// offscreen platform: running code from inside modal loops, reading what the toolkit shows, and
// answering the boxes and menus that would wait for a user. No toolkit header, so files with CP932
// literals can use it.

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Collections.h"
#include "platform/core/String.h"
#include "platform/gui/ControlStyles.h"
#include "platform/gui/Messages.h"

class CWnd;

// Runs action on the user-interface thread from the event loop after about milliseconds, also
// while a modal dialog or a box runs its own loop.
void RunLater(int milliseconds, std::function<void()> action);

// Menus. While a hook is set, TrackPopupMenu prepares the menu as for showing (WM_INITMENUPOPUP
// to its window, the toolkit's items updated) and takes the hook's answer (a command id, 0 for
// none) instead of waiting for a choice.
void SetMenuTrackHook(std::function<UINT(HMENU menu)> hook);
// What the toolkit shows for the command id in a popup menu (after it was prepared).
bool GetShownMenuItem(HMENU menu, UINT id, CString* text, bool* enabled, bool* checked);
int GetShownMenuItemCount(HMENU menu);
// Chooses an enabled shown item as the user would.
bool TriggerShownMenuItem(HMENU menu, UINT id);
// The popup of a frame's menu bar at index, prepared as when the user opens it; null when none.
HMENU OpenMenuBarPopup(CWnd* frame, int index);
// Prepares the sub-menu at position of a shown menu as opening it does; null when there is none.
HMENU OpenShownSubMenu(HMENU menu, int position);
// The number of top-level entries the frame's menu bar shows and the text of one.
int GetShownMenuBarCount(CWnd* frame);
CString GetShownMenuBarText(CWnd* frame, int index);

// Toolbars (CToolBar): the shown state of the button of a command; a click on it.
bool GetShownToolBarButton(CWnd* toolBar, UINT id, bool* enabled, bool* checked);
bool ClickToolBarButton(CWnd* toolBar, UINT id);
// A press and release of the left mouse button on the button of a command, delivered as the
// toolkit delivers the user's, so that its focus rules apply. False when there is no button.
bool PressToolBarButtonWithMouse(CWnd* toolBar, UINT id);
// The widgets the toolkit has made inside the menus of a toolbar (its overflow menu among
// them), and every widget of the application, to see that layout and idle passes make none.
int CountToolBarMenuWidgets(CWnd* toolBar);
int CountAllWidgets();
// The buttons inside the frame's toolbars and dialog bars (the toolkit's own included) that
// could take the keyboard focus, by click or by Tab.
int CountFocusableBarButtons(CWnd* frame);
// A file (its path) dropped on the window as the desktop drops it.
void SimulateFileDrop(CWnd* window, const CString& path);
// Whether the keyboard focus is on a button inside one of the frame's bars.
bool IsFocusOnBarButton();
// A key press and release where the keyboard sends it: to the focused widget, else to the
// active window.
void TypeKeyWhereFocused(UINT virtualKey);
// Whether the frame shows the bar (docked or floating).
bool IsBarShown(CWnd* bar);
// Where the frame docked a bar: 1 top, 2 bottom, 3 left, 4 right, 0 floating or not docked.
int GetBarDockSide(CWnd* bar);
// The text a status bar shows in a pane.
CString GetShownStatusPaneText(CWnd* statusBar, int pane);
// A window's title as the toolkit shows it, as UTF-8 (what cannot be shown is U+FFFD).
std::string GetShownWindowTitle(CWnd* window);
// Drops "text/uri-list" data (addresses as a file manager sends them, one per line) on a window,
// as the desktop does; true when the window took the drop.
bool SimulateUriDrop(CWnd* window, const std::string& uriList);

// Message boxes (the real ones, QtMessageBox.h): the text of the box that is open, and choosing
// one of its buttons (IDOK, IDYES...). False when no box is open.
bool IsMessageBoxOpen();
CString GetOpenMessageBoxText();
bool AnswerMessageBox(int button);
// The window the open box belongs to (it comes back when the box closes); null for none.
CWnd* GetOpenMessageBoxParent();
// Whether window is a tool window of owner's: kept above owner by the window manager.
bool IsToolWindowOf(CWnd* window, CWnd* owner);
// Whether window's top-level window is the active one.
bool IsActiveTopLevel(CWnd* window);

// The desktop: while a hook is set, OpenWithDesktop hands it the address it would open (a file
// as a file: address) instead of starting the desktop's handler; its answer is the result.
void SetDesktopOpenHook(std::function<bool(const CString& target)> hook);
// While a hook is set, StartProgram (and so RelaunchProgram) hands it the program and the
// arguments instead of starting anything; its answer is the result.
void SetProgramStartHook(std::function<bool(const CString& path, const CStringArray& arguments)> hook);

// The desktop's clipboard text as UTF-8, and text put there by another program (UTF-8).
std::string GetDesktopClipboardText();
void SetDesktopClipboardText(const std::string& utf8);

// The text the toolkit shows for a tree item (a CTreeCtrl's HTREEITEM); empty when none.
CString GetShownTreeItemText(CWnd* tree, HTREEITEM item);

// The toolkit's warnings are kept from Start on, and given out (and forgotten) by Take; the
// previous handler is back after Stop.
void StartRecordingToolkitWarnings();
std::vector<std::string> TakeToolkitWarnings();
void StopRecordingToolkitWarnings();
