// The port that the tracks of an imported Standard MIDI File begin at: one line per output port.

#include "platform/gui/Resource.h"
#include "resources/ResourceIds.h"

namespace {

const SDialogItemTemplate kItems[] = {
    LText("Choose the output port for the first imported track :", -1, 7, 7, 226, 9),
    ListBox(IDC_SMF_READ_PORT_LIST, 7, 19, 226, 150),
    DefPushButton("OK", IDOK, 129, 174, 50, 14),
    PushButton("Cancel", IDCANCEL, 183, 174, 50, 14),
};

} // namespace

extern const SDialogTemplate kDialogSmfReadPort;
const SDialogTemplate kDialogSmfReadPort =
    DialogResource(IDD_SMF_READ_PORT, "MIDI file import port", 0, 0, 240, 195,
                   WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, kItems, CountOf(kItems));
