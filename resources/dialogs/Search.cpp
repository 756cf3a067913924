// The chord search window: the key editor whose marks are the chord, Search and close.

#include "platform/gui/Resource.h"
#include "resources/ResourceIds.h"

namespace {

const SDialogItemTemplate kItems[] = {
    LText("", IDC_SEARCH_KEYS, 7, 7, 80, 90),
    DefPushButton("Search(&S)", IDOK, 94, 7, 56, 14),
    PushButton("close up(&C)", IDCANCEL, 94, 25, 56, 14),
};

} // namespace

extern const SDialogTemplate kDialogSearch;
const SDialogTemplate kDialogSearch =
    DialogResource(IDD_SEARCH, "Search", 0, 0, 157, 104, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                   kItems, CountOf(kItems));
