// The track bar: only the tabs of the tracks (the bar places them over its whole width).

#include "platform/gui/ControlStyles.h"
#include "platform/gui/Resource.h"
#include "resources/ShellResourceIds.h"

namespace {

const SDialogItemTemplate kItems[] = {
    Control("", IDC_TRACK_BAR_TABS, "SysTabControl32", WS_TABSTOP | TCS_OWNERDRAWFIXED, 5, 1, 320, 14),
};

} // namespace

extern const SDialogTemplate kDialogTrackBar;
const SDialogTemplate kDialogTrackBar =
    DialogResource(IDD_TRACK_BAR, "", 0, 0, 330, 16, WS_CHILD | DS_CONTROL, kItems, CountOf(kItems));
