// The velocity compressor dialog: the preset row, then the input gain, the threshold, both
// ratios and the output gain, one row each.

#include "platform/gui/Resource.h"
#include "resources/EditDialogIds.h"
#include "resources/ResourceIds.h"

namespace {

constexpr DWORD kSpin = UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_AUTOBUDDY | UDS_NOTHOUSANDS;

const SDialogItemTemplate kItems[] = {
    GroupBox("Configuration", -1, 7, 7, 266, 132),
    LText("preset(&S) :  ", -1, 14, 21, 44, 8),
    ComboBox(IDC_PRESET_COMBO, 60, 19, 156, 120, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL),
    PushButton("S", IDC_PRESET_SAVE, 220, 18, 22, 14),
    PushButton("D", IDC_PRESET_DELETE, 244, 18, 22, 14),
    LText("Input gain(&I) :  ", -1, 14, 44, 70, 8),
    EditText(IDC_COMPRESSOR_INPUT_GAIN, 86, 42, 56, 14),
    ComboBox(IDC_COMPRESSOR_INPUT_MODE, 146, 42, 56, 60),
    LText("Threshold value(&T) :  ", -1, 14, 63, 70, 8),
    EditText(IDC_COMPRESSOR_THRESHOLD, 86, 61, 46, 14),
    Control("", IDC_COMPRESSOR_THRESHOLD_SPIN, "msctls_updown32", kSpin, 132, 61, 10, 14),
    LText("(1～127)", -1, 146, 63, 60, 8),
    LText("Upper ratio(&U) :  ", -1, 14, 82, 70, 8),
    EditText(IDC_COMPRESSOR_UPPER_RATIO, 86, 80, 56, 14),
    LText("(0 to 1 to 127 Decimal possible)", -1, 146, 82, 122, 8),
    LText("Lower ratio(&L) :  ", -1, 14, 101, 70, 8),
    EditText(IDC_COMPRESSOR_LOWER_RATIO, 86, 99, 56, 14),
    LText("(0 to 1 to 127 Decimal possible)", -1, 146, 101, 122, 8),
    LText("Output gain(&O) :  ", -1, 14, 120, 70, 8),
    EditText(IDC_COMPRESSOR_OUTPUT_GAIN, 86, 118, 56, 14),
    ComboBox(IDC_COMPRESSOR_OUTPUT_MODE, 146, 118, 56, 60),
    PushButton("Audition(&P)", IDC_PREVIEW_AUDITION, 7, 146, 64, 14),
    PushButton("Cancellation", IDC_PREVIEW_CANCEL, 75, 146, 64, 14),
    DefPushButton("OK", IDOK, 169, 146, 50, 14),
    PushButton("Cancel", IDCANCEL, 223, 146, 50, 14),
};

} // namespace

extern const SDialogTemplate kDialogCompressor;
const SDialogTemplate kDialogCompressor =
    DialogResource(IDD_COMPRESSOR, "Velocity compressor", 0, 0, 280, 167,
                   WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, kItems, CountOf(kItems));
