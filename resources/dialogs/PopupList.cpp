// The drop-down pop-up with a one-column list that fills it.

#include "platform/gui/Resource.h"
#include "resources/ResourceIds.h"

namespace {

const SDialogItemTemplate kItems[] = {
    Control("", IDC_POPUP_LIST, "SysListView32",
            LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOCOLUMNHEADER | WS_BORDER | WS_TABSTOP, 0,
            0, 120, 120),
};

} // namespace

extern const SDialogTemplate kDialogPopupList;
const SDialogTemplate kDialogPopupList =
    DialogResource(IDD_POPUP_LIST, "", 0, 0, 120, 120, WS_POPUP, kItems, CountOf(kItems));
