// The about box: the program's name, its version with the build date and its copyright.

#include "platform/gui/Resource.h"
#include "resources/ResourceIds.h"

namespace {

const SDialogItemTemplate kItems[] = {
    LText("Cindel  MIDI sequencer", -1, 10, 10, 180, 9),
    LText("Version", IDC_ABOUT_VERSION, 10, 24, 180, 9, SS_NOPREFIX),
    LText("", IDC_ABOUT_COPYRIGHT, 10, 38, 180, 9, SS_NOPREFIX),
    DefPushButton("OK", IDOK, 196, 8, 50, 14, WS_GROUP),
};

} // namespace

extern const SDialogTemplate kDialogAbout;
const SDialogTemplate kDialogAbout =
    DialogResource(IDD_ABOUTBOX, "Version Information", 0, 0, 254, 56,
                   WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, kItems, CountOf(kItems));
