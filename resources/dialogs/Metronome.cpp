// The metronome dialog: port, channel and the keys of the first and the other beats.

#include "platform/gui/Resource.h"
#include "resources/RecordDialogIds.h"

namespace {

constexpr DWORD kSpin = UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_AUTOBUDDY | UDS_NOTHOUSANDS;

const SDialogItemTemplate kItems[] = {
    LText("Port(&P)", -1, 7, 9, 60, 8),
    ComboBox(IDC_METRONOME_PORT, 70, 7, 120, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
    LText("Channel(&C)", -1, 7, 28, 60, 8),
    EditText(IDC_METRONOME_CHANNEL, 70, 26, 40, 14),
    Control("", IDC_METRONOME_CHANNEL_SPIN, "msctls_updown32", kSpin, 110, 26, 10, 14),
    LText("First beat(&F)", -1, 7, 47, 60, 8),
    EditText(IDC_METRONOME_FIRST, 70, 45, 40, 14),
    Control("", IDC_METRONOME_FIRST_SPIN, "msctls_updown32", kSpin, 110, 45, 10, 14),
    PushButton("", IDC_METRONOME_FIRST_PICK, 124, 45, 16, 14),
    LText("Other beats(&O)", -1, 7, 66, 60, 8),
    EditText(IDC_METRONOME_OTHER, 70, 64, 40, 14),
    Control("", IDC_METRONOME_OTHER_SPIN, "msctls_updown32", kSpin, 110, 64, 10, 14),
    PushButton("", IDC_METRONOME_OTHER_PICK, 124, 64, 16, 14),
    DefPushButton("OK", IDOK, 86, 88, 50, 14),
    PushButton("Cancel", IDCANCEL, 140, 88, 50, 14),
};

} // namespace

extern const SDialogTemplate kDialogMetronome;
const SDialogTemplate kDialogMetronome =
    DialogResource(IDD_METRONOME, "Metronome setting", 0, 0, 197, 109,
                   WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, kItems, CountOf(kItems));
