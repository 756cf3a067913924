// The toolbar customisation: the commands of a category on the left, the chosen toolbar's entries
// on the right (both lists take rows by drag and drop), the toolbar's buttons below it, the
// description of the clicked row and the button width correction.

#include "platform/gui/ControlStyles.h"
#include "platform/gui/Resource.h"
#include "resources/CustomizeResourceIds.h"

namespace {

constexpr DWORD kListStyle = WS_BORDER | WS_TABSTOP | WS_VSCROLL | LVS_REPORT | LVS_NOCOLUMNHEADER |
                             LVS_SHOWSELALWAYS | LVS_SHAREIMAGELISTS;

const SDialogItemTemplate kItems[] = {
    LText("category(&C) :", -1, 7, 7, 140, 8),
    ComboBox(IDC_TOOLBAR_CUSTOMIZE_CATEGORY, 7, 18, 140, 200, CBS_DROPDOWNLIST | WS_VSCROLL),
    Control("", IDC_TOOLBAR_CUSTOMIZE_COMMANDS, "SysListView32", kListStyle, 7, 36, 140, 170),
    CText("⇒", -1, 150, 110, 14, 8),
    LText("Customize Toolbar(&T) :", -1, 167, 7, 140, 8),
    ComboBox(IDC_TOOLBAR_CUSTOMIZE_TOOLBAR, 167, 18, 140, 200, CBS_DROPDOWNLIST | WS_VSCROLL),
    Control("", IDC_TOOLBAR_CUSTOMIZE_ITEMS, "SysListView32", kListStyle, 167, 36, 140, 170),
    PushButton("Toolbar name", IDC_TOOLBAR_CUSTOMIZE_RENAME, 312, 18, 60, 14),
    PushButton("reset", IDC_TOOLBAR_CUSTOMIZE_RESET, 312, 36, 60, 14),
    PushButton("Delete", IDC_TOOLBAR_CUSTOMIZE_DELETE, 312, 54, 60, 14),
    LText("You can insert and move commands with drag & drop.", IDC_TOOLBAR_CUSTOMIZE_DESCRIPTION, 7, 212,
          365, 18, SS_NOPREFIX),
    GroupBox("option", -1, 7, 232, 365, 28),
    LText("Button width correction value(&W) :", -1, 14, 245, 130, 8),
    EditText(IDC_TOOLBAR_CUSTOMIZE_WIDTH, 146, 243, 34, 12, ES_AUTOHSCROLL),
    Control("", IDC_TOOLBAR_CUSTOMIZE_WIDTH_SPIN, "msctls_updown32",
            UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_AUTOBUDDY | UDS_NOTHOUSANDS, 180, 243, 10,
            12),
    DefPushButton("OK", IDOK, 268, 266, 50, 14),
    PushButton("Cancel", IDCANCEL, 322, 266, 50, 14),
};

} // namespace

extern const SDialogTemplate kDialogToolBarCustomize;
const SDialogTemplate kDialogToolBarCustomize =
    DialogResource(IDD_TOOLBAR_CUSTOMIZE, "Toolbar customization", 0, 0, 379, 287,
                   WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, kItems, CountOf(kItems));
