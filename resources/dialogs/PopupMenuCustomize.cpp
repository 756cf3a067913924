// The popup-menu customisation: the commands on offer on the left, the menu being edited on the
// right (items are dragged between and inside the trees), the description of the selected item
// and the buttons for sub-menus, labels, deleting and resetting.

#include "platform/gui/ControlStyles.h"
#include "platform/gui/Resource.h"
#include "resources/CustomizeResourceIds.h"

namespace {

constexpr DWORD kTreeStyle =
    WS_BORDER | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS;

const SDialogItemTemplate kItems[] = {
    LText("Available Commands(&C)", -1, 7, 7, 150, 8),
    Control("", IDC_POPUP_CUSTOMIZE_COMMANDS, "SysTreeView32", kTreeStyle, 7, 18, 150, 200),
    LText("Popup menu(&P)", -1, 166, 7, 150, 8),
    Control("", IDC_POPUP_CUSTOMIZE_MENU, "SysTreeView32", kTreeStyle | TVS_EDITLABELS, 166, 18, 150, 200),
    PushButton("Create submenu", IDC_POPUP_CUSTOMIZE_NEW_SUBMENU, 322, 18, 64, 14),
    PushButton("Label change", IDC_POPUP_CUSTOMIZE_RENAME, 322, 36, 64, 14),
    PushButton("Delete", IDC_POPUP_CUSTOMIZE_DELETE, 322, 54, 64, 14),
    PushButton("reset", IDC_POPUP_CUSTOMIZE_RESET, 322, 80, 64, 14),
    LText("You can insert and move commands with drag & drop.", IDC_POPUP_CUSTOMIZE_DESCRIPTION, 7, 224, 379,
          18, SS_NOPREFIX),
    DefPushButton("OK", IDOK, 282, 246, 50, 14),
    PushButton("Cancel", IDCANCEL, 336, 246, 50, 14),
};

} // namespace

extern const SDialogTemplate kDialogPopupMenuCustomize;
const SDialogTemplate kDialogPopupMenuCustomize =
    DialogResource(IDD_POPUP_MENU_CUSTOMIZE, "Popup menu customization", 0, 0, 393, 267,
                   WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, kItems, CountOf(kItems));
