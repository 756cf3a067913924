// The quantize dialog: the preset row on top, the grid list on the left, the impacts and the
// swing on the right, the audition and the dialog's buttons below.

#include "platform/gui/Resource.h"
#include "resources/EditDialogIds.h"
#include "resources/ResourceIds.h"

namespace {

constexpr DWORD kSpin = UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_AUTOBUDDY | UDS_NOTHOUSANDS;

const SDialogItemTemplate kItems[] = {
    GroupBox("Configuration", -1, 7, 7, 236, 186),
    LText("Preset:", -1, 14, 21, 30, 8),
    ComboBox(IDC_PRESET_COMBO, 46, 19, 140, 120, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL),
    PushButton("S", IDC_PRESET_SAVE, 190, 18, 22, 14),
    PushButton("D", IDC_PRESET_DELETE, 214, 18, 22, 14),
    LText("Timing", -1, 14, 40, 60, 8),
    Control("", IDC_QUANTIZE_GRID, "SysListView32",
            LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOCOLUMNHEADER | WS_BORDER | WS_TABSTOP, 14,
            51, 110, 134),
    LText("Tick Impact", -1, 132, 53, 60, 8),
    EditText(IDC_QUANTIZE_TICK, 132, 64, 50, 14),
    Control("", IDC_QUANTIZE_TICK_SPIN, "msctls_updown32", kSpin, 182, 64, 10, 14),
    LText("%", -1, 196, 67, 12, 8),
    LText("Gate Impact", -1, 132, 88, 60, 8),
    EditText(IDC_QUANTIZE_GATE, 132, 99, 50, 14),
    Control("", IDC_QUANTIZE_GATE_SPIN, "msctls_updown32", kSpin, 182, 99, 10, 14),
    LText("%", -1, 196, 102, 12, 8),
    LText("Swing", IDC_QUANTIZE_SWING_LABEL, 132, 123, 60, 8),
    EditText(IDC_QUANTIZE_SWING, 132, 134, 50, 14),
    Control("", IDC_QUANTIZE_SWING_SPIN, "msctls_updown32", kSpin, 182, 134, 10, 14),
    LText("%", IDC_QUANTIZE_SWING_PERCENT, 196, 137, 12, 8),
    PushButton("Listen", IDC_PREVIEW_AUDITION, 7, 200, 60, 14),
    PushButton("Cancel", IDC_PREVIEW_CANCEL, 71, 200, 44, 14),
    DefPushButton("OK", IDOK, 139, 200, 50, 14),
    PushButton("Cancel", IDCANCEL, 193, 200, 50, 14),
};

} // namespace

extern const SDialogTemplate kDialogQuantize;
const SDialogTemplate kDialogQuantize =
    DialogResource(IDD_QUANTIZE, "Quantize", 0, 0, 250, 221,
                   WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, kItems, CountOf(kItems));
