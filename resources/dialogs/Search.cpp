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
// A tool window: it stays above the main window, also after its message boxes.
const SDialogTemplate kDialogSearch = {IDD_SEARCH,
                                       "Search",
                                       WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                                       WS_EX_TOOLWINDOW,
                                       0,
                                       0,
                                       157,
                                       104,
                                       "MS UI Gothic",
                                       9,
                                       kItems,
                                       CountOf(kItems)};
