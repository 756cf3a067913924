// The track monitor bar (an empty template: the strip is placed over it) and the dialog that
// customises its parts.

#include "platform/gui/ControlStyles.h"
#include "platform/gui/Resource.h"
#include "resources/ResourceIds.h"
#include "resources/TrackMonitorResourceIds.h"

namespace {

constexpr DWORD kListStyle = WS_BORDER | WS_TABSTOP | WS_VSCROLL | LVS_REPORT | LVS_NOCOLUMNHEADER |
                             LVS_SHOWSELALWAYS | LVS_SHAREIMAGELISTS;
constexpr DWORD kSpin = UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_AUTOBUDDY | UDS_NOTHOUSANDS;

const SDialogItemTemplate kBarItems[] = {
    LText("", -1, 0, 0, 1, 1),
};

const SDialogItemTemplate kCustomizeItems[] = {
    LText("preset(&S) :  ", -1, 7, 9, 40, 8),
    ComboBox(IDC_PRESET_COMBO, 50, 7, 170, 120, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL),
    PushButton("S", IDC_PRESET_SAVE, 224, 6, 16, 14),
    PushButton("D", IDC_PRESET_DELETE, 242, 6, 16, 14),
    LText("Parts in use(&U) :  ", -1, 7, 28, 120, 8),
    Control("", IDC_TMB_USED, "SysListView32", kListStyle, 7, 39, 130, 170),
    PushButton("Delete(&D)", IDC_TMB_DELETE, 7, 212, 50, 14),
    LText("Parts that can be added(&A) :  ", -1, 145, 28, 120, 8),
    Control("", IDC_TMB_AVAILABLE, "SysListView32", kListStyle | LVS_SINGLESEL, 145, 39, 130, 170),
    GroupBox("Selected Part Properties", IDC_TMB_PROPERTIES, 283, 28, 130, 82),
    LText("label(&L) :  ", IDC_TMB_LABEL_CAPTION, 290, 44, 40, 8),
    EditText(IDC_TMB_LABEL, 332, 42, 74, 12, ES_AUTOHSCROLL),
    LText("color(&C) :  ", IDC_TMB_COLOR_CAPTION, 290, 64, 40, 8),
    LText("", IDC_TMB_COLOR, 332, 62, 50, 12),
    PushButton("...", IDC_TMB_COLOR_CHOOSE, 386, 61, 20, 14),
    LText("Width(&W) :  ", IDC_TMB_WIDTH_CAPTION, 290, 86, 40, 8),
    EditText(IDC_TMB_WIDTH, 332, 84, 40, 12, ES_AUTOHSCROLL | ES_NUMBER),
    Control("", IDC_TMB_WIDTH_SPIN, "msctls_updown32", kSpin, 372, 84, 10, 12),
    LText("How to adjust the value(&V) :  ", -1, 7, 236, 110, 8),
    ComboBox(IDC_TMB_MODE, 118, 234, 295, 80, CBS_DROPDOWNLIST | WS_VSCROLL),
    AutoCheckBox("When the performance monitor is displayed, information on all tracks is displayed on the "
                 "track monitor bar (& key only) (& Y)",
                 IDC_TMB_ALL_TRACKS, 7, 252, 406, 10),
    AutoCheckBox("Display the map name along with the tone color name(&M)", IDC_TMB_MAP_NAME, 7, 266, 406,
                 10),
    DefPushButton("OK", IDOK, 309, 284, 50, 14),
    PushButton("Cancel", IDCANCEL, 363, 284, 50, 14),
};

} // namespace

extern const SDialogTemplate kDialogTrackMonitorBar;
const SDialogTemplate kDialogTrackMonitorBar = DialogResource(
    IDD_TRACK_MONITOR_BAR, "", 0, 0, 330, 16, WS_CHILD | DS_CONTROL, kBarItems, CountOf(kBarItems));

extern const SDialogTemplate kDialogTrackMonitorBarCustomize;
const SDialogTemplate kDialogTrackMonitorBarCustomize =
    DialogResource(IDD_TRACK_MONITOR_BAR_CUSTOMIZE, "Track monitor bar customization", 0, 0, 420, 305,
                   WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, kCustomizeItems,
                   CountOf(kCustomizeItems));
