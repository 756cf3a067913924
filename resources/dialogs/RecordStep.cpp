// The step recording: the step lengths, the gate in percent of the step and the two step buttons.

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
};

} // namespace

extern const SDialogTemplate kDialogRecordStep;
const SDialogTemplate kDialogRecordStep =
    DialogResource(IDD_RECORD_STEP, "Step recording", 0, 0, 164, 203, WS_POPUP | WS_CAPTION | WS_SYSMENU,
                   kItems, CountOf(kItems));
