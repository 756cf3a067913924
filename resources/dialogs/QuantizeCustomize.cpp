// The user quantize dialog: one phrase in a row (multiplier, kind, base note value, "Half
// notch"), then the split count below it.

#include "platform/gui/Resource.h"
#include "resources/EditDialogIds.h"
#include "resources/ResourceIds.h"

namespace {

constexpr DWORD kSpin = UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_AUTOBUDDY | UDS_NOTHOUSANDS;

const SDialogItemTemplate kItems[] = {
    GroupBox("Configuration(&T)", -1, 7, 7, 236, 62),
    EditText(IDC_QUANTIZE_CUSTOMIZE_MULTIPLIER, 14, 22, 34, 14),
    Control("", IDC_QUANTIZE_CUSTOMIZE_MULTIPLIER_SPIN, "msctls_updown32", kSpin, 48, 22, 10, 14),
    ComboBox(IDC_QUANTIZE_CUSTOMIZE_KIND, 62, 22, 50, 80),
    EditText(IDC_QUANTIZE_CUSTOMIZE_BASE, 116, 22, 34, 14),
    Control("", IDC_QUANTIZE_CUSTOMIZE_BASE_SPIN, "msctls_updown32", kSpin, 150, 22, 10, 14),
    LText("Half notch", -1, 164, 25, 72, 8),
    LText("    In addition", -1, 14, 47, 60, 8),
    EditText(IDC_QUANTIZE_CUSTOMIZE_COUNT, 76, 44, 34, 14),
    Control("", IDC_QUANTIZE_CUSTOMIZE_COUNT_SPIN, "msctls_updown32", kSpin, 110, 44, 10, 14),
    LText("To split", -1, 124, 47, 60, 8),
    DefPushButton("OK", IDOK, 139, 76, 50, 14),
    PushButton("Cancel", IDCANCEL, 193, 76, 50, 14),
};

} // namespace

extern const SDialogTemplate kDialogQuantizeCustomize;
const SDialogTemplate kDialogQuantizeCustomize =
    DialogResource(IDD_QUANTIZE_CUSTOMIZE, "Quantize - user-specified notes", 0, 0, 250, 97,
                   WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, kItems, CountOf(kItems));
