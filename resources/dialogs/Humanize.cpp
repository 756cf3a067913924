// The humanize dialog: the preset row, then one row per property with its minimum and maximum.

#include "platform/gui/Resource.h"
#include "resources/EditDialogIds.h"
#include "resources/ResourceIds.h"

namespace {

constexpr DWORD kSpin = UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_AUTOBUDDY | UDS_NOTHOUSANDS;

const SDialogItemTemplate kItems[] = {
    GroupBox("Configuration", -1, 7, 7, 236, 98),
    LText("preset(&S) :  ", -1, 14, 21, 44, 8),
    ComboBox(IDC_PRESET_COMBO, 60, 19, 128, 120, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL),
    PushButton("S", IDC_PRESET_SAVE, 192, 18, 22, 14),
    PushButton("D", IDC_PRESET_DELETE, 216, 18, 22, 14),
    LText("Tick correction :  ", -1, 14, 44, 92, 8),
    EditText(IDC_HUMANIZE_TICK_MIN, 108, 42, 46, 14),
    Control("", IDC_HUMANIZE_TICK_MIN_SPIN, "msctls_updown32", kSpin, 154, 42, 10, 14),
    CText("～", -1, 166, 44, 10, 8),
    EditText(IDC_HUMANIZE_TICK_MAX, 178, 42, 46, 14),
    Control("", IDC_HUMANIZE_TICK_MAX_SPIN, "msctls_updown32", kSpin, 224, 42, 10, 14),
    LText("Gate correction :  ", -1, 14, 64, 92, 8),
    EditText(IDC_HUMANIZE_GATE_MIN, 108, 62, 46, 14),
    Control("", IDC_HUMANIZE_GATE_MIN_SPIN, "msctls_updown32", kSpin, 154, 62, 10, 14),
    CText("～", -1, 166, 64, 10, 8),
    EditText(IDC_HUMANIZE_GATE_MAX, 178, 62, 46, 14),
    Control("", IDC_HUMANIZE_GATE_MAX_SPIN, "msctls_updown32", kSpin, 224, 62, 10, 14),
    LText("Velocity/Value correction :  ", -1, 14, 84, 92, 8),
    EditText(IDC_HUMANIZE_VALUE_MIN, 108, 82, 46, 14),
    Control("", IDC_HUMANIZE_VALUE_MIN_SPIN, "msctls_updown32", kSpin, 154, 82, 10, 14),
    CText("～", -1, 166, 84, 10, 8),
    EditText(IDC_HUMANIZE_VALUE_MAX, 178, 82, 46, 14),
    Control("", IDC_HUMANIZE_VALUE_MAX_SPIN, "msctls_updown32", kSpin, 224, 82, 10, 14),
    PushButton("Audition(&P)", IDC_PREVIEW_AUDITION, 7, 112, 64, 14),
    PushButton("Cancel Audition", IDC_PREVIEW_CANCEL, 75, 112, 64, 14),
    DefPushButton("OK", IDOK, 139, 112, 50, 14),
    PushButton("Cancel", IDCANCEL, 193, 112, 50, 14),
};

} // namespace

extern const SDialogTemplate kDialogHumanize;
const SDialogTemplate kDialogHumanize =
    DialogResource(IDD_HUMANIZE, "Humanize", 0, 0, 250, 133,
                   WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, kItems, CountOf(kItems));
