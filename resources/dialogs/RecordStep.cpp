// The step recording: the step lengths, the gate in percent of the step, the two step buttons, the
// PC-keyboard switch and, right of the separator, the PC keys' velocity and octave and the place of
// the on-screen keyboard.

#include "platform/gui/Resource.h"
#include "resources/RecordDialogIds.h"

namespace {

constexpr DWORD kSpin = UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_AUTOBUDDY | UDS_NOTHOUSANDS;

const SDialogItemTemplate kItems[] = {
    Control("", IDC_RECSTEP_LIST, "SysListView32",
            LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 7, 7, 150, 150),
    LText("Gate(&G) :", -1, 7, 164, 40, 8),
    EditText(IDC_RECSTEP_GATE, 50, 162, 32, 14),
    Control("", IDC_RECSTEP_GATE_SPIN, "msctls_updown32", kSpin, 82, 162, 10, 14),
    LText("％", -1, 96, 164, 12, 8),
    PushButton("Forward", IDC_RECSTEP_BACK, 7, 182, 72, 14),
    PushButton("Next", IDC_RECSTEP_NEXT, 85, 182, 72, 14),
    AutoCheckBox("PC keyboard", IDC_RECSTEP_PC_KEYBOARD, 7, 202, 70, 10),
    PushButton("Configuration(&C)...", IDC_RECSTEP_KEY_CONFIG, 80, 200, 77, 14),
    Control("", IDC_RECSTEP_SEPARATOR, "Static", SS_ETCHEDVERT, 164, 7, 2, 207),
    LText("Octave", -1, 172, 10, 30, 8),
    EditText(IDC_RECSTEP_OCTAVE, 204, 8, 30, 14),
    Control("", IDC_RECSTEP_OCTAVE_SPIN, "msctls_updown32", kSpin, 234, 8, 10, 14),
    LText("Velocity", -1, 252, 10, 34, 8),
    EditText(IDC_RECSTEP_VELOCITY, 288, 8, 30, 14),
    Control("", IDC_RECSTEP_VELOCITY_SPIN, "msctls_updown32", kSpin, 318, 8, 10, 14),
    Control("", IDC_RECSTEP_KEYBOARD_PLACE, "Static", 0, 172, 28, 10, 10),
};

} // namespace

extern const SDialogTemplate kDialogRecordStep;
const SDialogTemplate kDialogRecordStep =
    DialogResource(IDD_RECORD_STEP, "Step recording", 0, 0, 164, 221, WS_POPUP | WS_CAPTION | WS_SYSMENU,
                   kItems, CountOf(kItems));
