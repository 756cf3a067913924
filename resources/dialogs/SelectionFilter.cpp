// The narrow-selection dialog: four range rows (check, min and max with spins, outside check and
// the range window's place), the kinds that stay selected, the chord-tone checks with their
// window, and the controller list; Apply, Batch change, OK and Cancel below.

#include "platform/gui/Resource.h"
#include "resources/ResourceIds.h"

namespace {

constexpr DWORD kSpin = UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_AUTOBUDDY | UDS_NOTHOUSANDS;

const SDialogItemTemplate kItems[] = {
    AutoCheckBox("Value/Velocity Filter by value range(&V)", IDC_SELFILTER_VALUE, 7, 7, 170, 10),
    EditText(IDC_SELFILTER_VALUE_MIN, 14, 20, 40, 12),
    Control("", IDC_SELFILTER_VALUE_MIN_SPIN, "msctls_updown32", kSpin, 54, 20, 10, 12),
    LText("～", -1, 58, 22, 10, 8),
    EditText(IDC_SELFILTER_VALUE_MAX, 68, 20, 40, 12),
    Control("", IDC_SELFILTER_VALUE_MAX_SPIN, "msctls_updown32", kSpin, 108, 20, 10, 12),
    AutoCheckBox("Out of range(&O)", IDC_SELFILTER_VALUE_OUTSIDE, 122, 21, 70, 10),
    LText("", IDC_SELFILTER_VALUE_RANGE, 196, 5, 200, 28),
    AutoCheckBox("Gate Filter by value range(&G)", IDC_SELFILTER_GATE, 7, 39, 170, 10),
    EditText(IDC_SELFILTER_GATE_MIN, 14, 52, 40, 12),
    Control("", IDC_SELFILTER_GATE_MIN_SPIN, "msctls_updown32", kSpin, 54, 52, 10, 12),
    LText("～", -1, 58, 54, 10, 8),
    EditText(IDC_SELFILTER_GATE_MAX, 68, 52, 40, 12),
    Control("", IDC_SELFILTER_GATE_MAX_SPIN, "msctls_updown32", kSpin, 108, 52, 10, 12),
    AutoCheckBox("Out of range", IDC_SELFILTER_GATE_OUTSIDE, 122, 53, 70, 10),
    LText("", IDC_SELFILTER_GATE_RANGE, 196, 37, 200, 28),
    AutoCheckBox("Step limit by the range of the value(&S)", IDC_SELFILTER_STEP, 7, 71, 170, 10),
    EditText(IDC_SELFILTER_STEP_MIN, 14, 84, 40, 12),
    Control("", IDC_SELFILTER_STEP_MIN_SPIN, "msctls_updown32", kSpin, 54, 84, 10, 12),
    LText("～", -1, 58, 86, 10, 8),
    EditText(IDC_SELFILTER_STEP_MAX, 68, 84, 40, 12),
    Control("", IDC_SELFILTER_STEP_MAX_SPIN, "msctls_updown32", kSpin, 108, 84, 10, 12),
    AutoCheckBox("Out of range", IDC_SELFILTER_STEP_OUTSIDE, 122, 85, 70, 10),
    LText("", IDC_SELFILTER_STEP_RANGE, 196, 69, 200, 28),
    AutoCheckBox("Filter by the range of the tick value(&T)", IDC_SELFILTER_TICK, 7, 103, 170, 10),
    EditText(IDC_SELFILTER_TICK_MIN, 14, 116, 40, 12),
    Control("", IDC_SELFILTER_TICK_MIN_SPIN, "msctls_updown32", kSpin, 54, 116, 10, 12),
    LText("～", -1, 58, 118, 10, 8),
    EditText(IDC_SELFILTER_TICK_MAX, 68, 116, 40, 12),
    Control("", IDC_SELFILTER_TICK_MAX_SPIN, "msctls_updown32", kSpin, 108, 116, 10, 12),
    AutoCheckBox("Out of range", IDC_SELFILTER_TICK_OUTSIDE, 122, 117, 70, 10),
    LText("Tick type", IDC_SELFILTER_TICK_KIND_LABEL, 14, 134, 40, 8),
    ComboBox(IDC_SELFILTER_TICK_KIND, 56, 132, 60, 60),
    LText("", IDC_SELFILTER_TICK_RANGE, 196, 101, 200, 28),
    GroupBox("Event kind", -1, 7, 150, 389, 84),
    AutoCheckBox("Note event only(&N)", IDC_SELFILTER_NOTE, 14, 162, 90, 10),
    AutoCheckBox("Program change", IDC_SELFILTER_PROGRAM_CHANGE, 14, 174, 90, 10),
    AutoCheckBox("Control change", IDC_SELFILTER_CONTROL_CHANGE, 14, 186, 90, 10),
    AutoCheckBox("Exclusive", IDC_SELFILTER_EXCLUSIVE, 14, 198, 90, 10),
    AutoCheckBox("Comment", IDC_SELFILTER_COMMENT, 14, 210, 90, 10),
    AutoCheckBox("Variable", IDC_SELFILTER_FORMULA, 108, 162, 80, 10),
    AutoCheckBox("Tempo", IDC_SELFILTER_TEMPO, 108, 174, 80, 10),
    AutoCheckBox("Lyrics", IDC_SELFILTER_LYRICS, 108, 186, 80, 10),
    AutoCheckBox("Cue point", IDC_SELFILTER_CUE_POINT, 108, 198, 80, 10),
    AutoCheckBox("Measure link", IDC_SELFILTER_MEASURE_LINK, 108, 210, 80, 10),
    AutoCheckBox("Time signature", IDC_SELFILTER_TIME_SIGNATURE, 192, 162, 80, 10),
    AutoCheckBox("Key signature", IDC_SELFILTER_KEY_SIGNATURE, 192, 174, 80, 10),
    AutoCheckBox("Mark", IDC_SELFILTER_MARK, 192, 186, 80, 10),
    AutoCheckBox("Scale", IDC_SELFILTER_SCALE, 192, 198, 80, 10),
    AutoCheckBox("Chord", IDC_SELFILTER_CHORD, 192, 210, 80, 10),
    PushButton("Individual setting(&D)...", IDC_SELFILTER_CC_DETAIL, 280, 160, 108, 14),
    ListBox(IDC_SELFILTER_CC_LIST, 280, 176, 108, 52, LBS_NOINTEGRALHEIGHT | WS_VSCROLL),
    AutoCheckBox("Only the tone with the highest chord(&1)", IDC_SELFILTER_CHORD_TOP, 7, 240, 170, 10),
    AutoCheckBox("Only the tone with the lowest chord(&2)", IDC_SELFILTER_CHORD_BOTTOM, 7, 252, 170, 10),
    LText("error", -1, 184, 246, 24, 8),
    EditText(IDC_SELFILTER_NOTE_ERROR, 210, 244, 40, 12),
    Control("", IDC_SELFILTER_NOTE_ERROR_SPIN, "msctls_updown32", kSpin, 250, 244, 10, 12),
    LText("Tick", -1, 264, 246, 20, 8),
    PushButton("Batch change", IDC_SELFILTER_BATCH, 7, 270, 70, 14),
    PushButton("Application(&A)", IDC_SELFILTER_APPLY, 236, 270, 56, 14),
    DefPushButton("OK", IDOK, 294, 270, 50, 14),
    PushButton("Cancel", IDCANCEL, 346, 270, 50, 14),
};

} // namespace

extern const SDialogTemplate kDialogSelectionFilter;
const SDialogTemplate kDialogSelectionFilter =
    DialogResource(IDD_SELECTION_FILTER, "Narrow selection", 0, 0, 403, 291,
                   WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, kItems, CountOf(kItems));
