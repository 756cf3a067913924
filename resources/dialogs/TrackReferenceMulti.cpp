// The track reference: the song's tracks with their pictures; several may be chosen.

#include "platform/gui/ControlStyles.h"
#include "platform/gui/Resource.h"
#include "resources/CustomizeResourceIds.h"

namespace {

const SDialogItemTemplate kItems[] = {
    Control("", IDC_TRACK_REFERENCE_LIST, "SysListView32",
            WS_BORDER | WS_TABSTOP | WS_VSCROLL | LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SHOWSELALWAYS |
                LVS_SHAREIMAGELISTS,
            7, 7, 173, 240),
    DefPushButton("OK", IDOK, 76, 254, 50, 14),
    PushButton("Cancel", IDCANCEL, 130, 254, 50, 14),
};

} // namespace

extern const SDialogTemplate kDialogTrackReferenceMulti;
const SDialogTemplate kDialogTrackReferenceMulti = DialogResource(
    IDD_TRACK_REFERENCE_MULTI, "Track reference (multiple designation possible)", 0, 0, 187, 275,
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, kItems, CountOf(kItems));
