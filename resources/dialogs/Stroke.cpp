// The stroke dialog: the preset row, the direction on the left with the custom text below it,
// the step value and the other options on the right.

#include "platform/gui/Resource.h"
#include "resources/EditDialogIds.h"
#include "resources/ResourceIds.h"

namespace {

constexpr DWORD kSpin = UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_AUTOBUDDY | UDS_NOTHOUSANDS;

const SDialogItemTemplate kItems[] = {
    LText("preset(&S) :  ", -1, 7, 9, 44, 8),
    ComboBox(IDC_PRESET_COMBO, 52, 7, 150, 120, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL),
    PushButton("S", IDC_PRESET_SAVE, 206, 6, 22, 14),
    PushButton("D", IDC_PRESET_DELETE, 230, 6, 22, 14),
    GroupBox("Stroke direction", -1, 7, 26, 160, 124),
    AutoRadioButton("↑・・・From bass to treble(&D)", IDC_STROKE_UP, 14, 39, 146, 10, WS_GROUP | WS_TABSTOP),
    AutoRadioButton("↓・・・From treble to bass(&U)", IDC_STROKE_DOWN, 14, 53, 146, 10),
    AutoRadioButton("↑↓↑↓・・・(&Q)", IDC_STROKE_UP_DOWN, 14, 67, 146, 10),
    AutoRadioButton("↓↑↓↑・・・(&A)", IDC_STROKE_DOWN_UP, 14, 81, 146, 10),
    AutoRadioButton("custom(&C)", IDC_STROKE_CUSTOM, 14, 95, 146, 10),
    EditText(IDC_STROKE_CUSTOM_TEXT, 24, 109, 136, 14, ES_AUTOHSCROLL | WS_GROUP),
    PushButton("↑", IDC_STROKE_ADD_UP, 24, 128, 30, 14),
    PushButton("↓", IDC_STROKE_ADD_DOWN, 58, 128, 30, 14),
    PushButton("clear", IDC_STROKE_CLEAR, 110, 128, 50, 14),
    GroupBox("Step value", -1, 174, 26, 210, 84),
    AutoRadioButton("Fixed value(&F)", IDC_STROKE_FIXED, 181, 40, 80, 10, WS_GROUP | WS_TABSTOP),
    EditText(IDC_STROKE_FIXED_STEP, 290, 38, 50, 14, ES_AUTOHSCROLL | WS_GROUP),
    Control("", IDC_STROKE_FIXED_STEP_SPIN, "msctls_updown32", kSpin, 340, 38, 10, 14),
    AutoRadioButton("Calculated from velocity", IDC_STROKE_FROM_VELOCITY, 181, 58, 120, 10),
    LText("Step value with Velocity = 1(&I)", IDC_STROKE_STEP1_LABEL, 191, 75, 97, 8, WS_GROUP),
    EditText(IDC_STROKE_STEP1, 290, 73, 50, 14),
    Control("", IDC_STROKE_STEP1_SPIN, "msctls_updown32", kSpin, 340, 73, 10, 14),
    LText("Step value of Velocity = 127(&L)", IDC_STROKE_STEP127_LABEL, 191, 93, 97, 8),
    EditText(IDC_STROKE_STEP127, 290, 91, 50, 14),
    Control("", IDC_STROKE_STEP127_SPIN, "msctls_updown32", kSpin, 340, 91, 10, 14),
    GroupBox("Other", -1, 174, 114, 210, 62),
    AutoCheckBox("Fix the muffling position(&G)", IDC_STROKE_KEEP_END, 181, 126, 176, 10),
    AutoCheckBox("Up or Down the velocity gradually in the stroke direction(&V)", IDC_STROKE_VELOCITY_RAMP,
                 181, 140, 200, 10),
    LText("Increase / decrease amount :  ", IDC_STROKE_VELOCITY_STEP_LABEL, 191, 158, 97, 8),
    EditText(IDC_STROKE_VELOCITY_STEP, 290, 156, 50, 14),
    Control("", IDC_STROKE_VELOCITY_STEP_SPIN, "msctls_updown32", kSpin, 340, 156, 10, 14),
    PushButton("Audition(&P)", IDC_PREVIEW_AUDITION, 7, 184, 64, 14, WS_GROUP),
    PushButton("Cancel Audition", IDC_PREVIEW_CANCEL, 75, 184, 64, 14),
    DefPushButton("OK", IDOK, 280, 184, 50, 14),
    PushButton("Cancel", IDCANCEL, 334, 184, 50, 14),
};

} // namespace

extern const SDialogTemplate kDialogStroke;
const SDialogTemplate kDialogStroke =
    DialogResource(IDD_STROKE, "stroke", 0, 0, 391, 205, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                   kItems, CountOf(kItems));
