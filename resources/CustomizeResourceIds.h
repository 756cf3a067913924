#pragma once

// Resource numbers of the customisation dialogs (toolbars and popup menus) and of the track
// reference dialog.

#include "platform/core/Types.h"

// The toolbar customisation: the category and its commands on the left, the toolbar and its
// entries on the right, the toolbar's name and reset buttons, the delete button, the description
// of the clicked entry and the button width correction with its up-down control.
constexpr UINT IDD_TOOLBAR_CUSTOMIZE = 266;
constexpr int IDC_TOOLBAR_CUSTOMIZE_CATEGORY = 1062;
constexpr int IDC_TOOLBAR_CUSTOMIZE_COMMANDS = 1045;
constexpr int IDC_TOOLBAR_CUSTOMIZE_TOOLBAR = 1063;
constexpr int IDC_TOOLBAR_CUSTOMIZE_ITEMS = 1046;
constexpr int IDC_TOOLBAR_CUSTOMIZE_RENAME = 1321;
constexpr int IDC_TOOLBAR_CUSTOMIZE_RESET = 1120;
constexpr int IDC_TOOLBAR_CUSTOMIZE_DELETE = 1027;
constexpr int IDC_TOOLBAR_CUSTOMIZE_DESCRIPTION = 1226;
constexpr int IDC_TOOLBAR_CUSTOMIZE_WIDTH = 1485;
constexpr int IDC_TOOLBAR_CUSTOMIZE_WIDTH_SPIN = 1487;

// The popup-menu customisation: the commands on offer and the menu being edited (two trees),
// the description, and the buttons for a new sub-menu, a new label, delete and reset.
constexpr UINT IDD_POPUP_MENU_CUSTOMIZE = 286;
constexpr int IDC_POPUP_CUSTOMIZE_COMMANDS = 1323;
constexpr int IDC_POPUP_CUSTOMIZE_MENU = 1324;
constexpr int IDC_POPUP_CUSTOMIZE_DESCRIPTION = 1226;
constexpr int IDC_POPUP_CUSTOMIZE_NEW_SUBMENU = 1326;
constexpr int IDC_POPUP_CUSTOMIZE_RENAME = 1325;
constexpr int IDC_POPUP_CUSTOMIZE_DELETE = 1196;
constexpr int IDC_POPUP_CUSTOMIZE_RESET = 1120;

// The track reference: one list of the song's tracks, several may be chosen.
constexpr UINT IDD_TRACK_REFERENCE_MULTI = 173;
constexpr int IDC_TRACK_REFERENCE_LIST = 1160;
