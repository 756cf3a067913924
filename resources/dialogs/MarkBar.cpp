// The mark bar: the insert-mark button at the left, the tabs of the marks beside it (the bar
// places them over its whole width).

#include "platform/gui/Resource.h"
#include "resources/CommandIds.h"
#include "resources/ShellResourceIds.h"

namespace {

const SDialogItemTemplate kItems[] = {
    PushButton("+", ID_MARK_INSERT, 5, 1, 14, 14),
    Control("", IDC_MARK_BAR_TABS, "SysTabControl32", WS_TABSTOP, 21, 1, 300, 14),
};

} // namespace

extern const SDialogTemplate kDialogMarkBar;
const SDialogTemplate kDialogMarkBar =
    DialogResource(IDD_MARK_BAR, "", 0, 0, 330, 16, WS_CHILD | DS_CONTROL, kItems, CountOf(kItems));
