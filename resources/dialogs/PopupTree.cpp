// The drop-down pop-up with a tree that fills it.

#include "platform/gui/Resource.h"
#include "resources/ResourceIds.h"

namespace {

const SDialogItemTemplate kItems[] = {
    Control("", IDC_POPUP_TREE, "SysTreeView32",
            TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 0,
            0, 120, 120),
};

} // namespace

extern const SDialogTemplate kDialogPopupTree;
const SDialogTemplate kDialogPopupTree =
    DialogResource(IDD_POPUP_TREE, "", 0, 0, 120, 120, WS_POPUP, kItems, CountOf(kItems));
