#pragma once

// The commands that may stand on a toolbar and the toolbars of the main frame. The button table
// gives each command its picture in the command image list (the 16 x 16 cells of "Icon.png") and
// tells drop-down buttons and the slots of child controls apart; the toolbar manager and the
// customisation dialog read it, and the frame's menus take their pictures from it.

#include "platform/core/String.h"

// One row of the button table (8 bytes). The table ends with a row whose command is 0.
struct SToolBarButton {
    WORD command;    // a menu command, or a child control kind (1000 and up)
    WORD image;      // index in the command image list
    WORD dialogMask; // the customisation dialogs that offer a child control row as a part
    WORD flags;      // kToolBarButtonDropDown, kToolBarButtonChild
};
static_assert(sizeof(SToolBarButton) == 8);

// The button gets a drop-down arrow whose menu the frame shows.
constexpr WORD kToolBarButtonDropDown = 0x01;
// The slot holds a child control instead of a button.
constexpr WORD kToolBarButtonChild = 0x02;

constexpr int kToolBarButtonCount = 246;
// The rows in table order, then the terminating row.
extern const SToolBarButton kToolBarButtons[kToolBarButtonCount + 1];

// The kinds of child control.
constexpr UINT kToolBarChildCurrentTime = 1000;
constexpr UINT kToolBarChildTrack = 1001;
constexpr UINT kToolBarChildVelocity = 1002;
constexpr UINT kToolBarChildGate = 1003;
constexpr UINT kToolBarChildQuantize = 1004;
constexpr UINT kToolBarChildGraphController1 = 1010;
constexpr UINT kToolBarChildGraphController2 = 1011;
constexpr UINT kToolBarChildCurveInterval = 1019;
constexpr UINT kToolBarChildCurveShape = 1020;

// The blank button: a command that does nothing, offered for spacing.
constexpr UINT kToolBarBlankCommand = 33312;

// Lists of toolbar entries hold command ids (0 = separator) and end with this value.
constexpr UINT kToolBarListEnd = 0xFFFFFFFF;

// One toolbar of the main frame.
struct SToolBarDefinition {
    const char* name;  // the layout file is "CustomToolBar\" + name + ".dat" in the per-user folder
    const char* title; // the default title
    char menuLetter;   // the mnemonic of its show/hide menu item
    UINT barId;
    UINT showHideCommand;
    const UINT* defaultButtons; // ends with kToolBarListEnd
    bool shownAtCreation;       // the others are hidden right after their creation
};

constexpr int kMainFrameToolBarCount = 7;
// In the order the frame creates them.
extern const SToolBarDefinition kMainFrameToolBars[kMainFrameToolBarCount];
// WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | CBRS_GRIPPER | CBRS_TOP | CBRS_FLYBY | CBRS_TOOLTIPS |
// CBRS_SIZE_DYNAMIC.
constexpr DWORD kMainFrameToolBarStyle = 0x52402834;

// "CustomToolBar\" + name + ".dat".
CString GetToolBarLayoutPath(const char* name);
