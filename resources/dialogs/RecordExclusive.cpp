// The system-exclusive reception: the input device and the ticks between received messages.

#include "platform/gui/Resource.h"
#include "resources/RecordDialogIds.h"

namespace {

constexpr DWORD kSpin = UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_AUTOBUDDY | UDS_NOTHOUSANDS;

const SDialogItemTemplate kItems[] = {
    LText("MIDI-IN(&I) :  ", -1, 7, 9, 50, 8),
    ComboBox(IDC_RECEXC_DEVICE, 60, 7, 150, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
    LText("Step(&S) :", -1, 7, 29, 50, 8),
    EditText(IDC_RECEXC_STEP, 60, 27, 40, 14),
    Control("", IDC_RECEXC_STEP_SPIN, "msctls_updown32", kSpin, 100, 27, 10, 14),
    LText("ticks", -1, 114, 29, 40, 8),
    LText("Received messages are inserted into the current track at the play position.", -1, 7, 47, 203, 16),
    PushButton("Close", IDCANCEL, 160, 68, 50, 14),
};

} // namespace

extern const SDialogTemplate kDialogRecordExclusive;
const SDialogTemplate kDialogRecordExclusive =
    DialogResource(IDD_RECORD_EXCLUSIVE, "Exclusive reception", 0, 0, 217, 89,
                   WS_POPUP | WS_CAPTION | WS_SYSMENU, kItems, CountOf(kItems));
