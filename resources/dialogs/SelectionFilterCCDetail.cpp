// The narrow-selection dialog's controller picker: the switch, the checkable macro tree and the
// button that clears every check.

#include "platform/gui/Resource.h"
#include "resources/ResourceIds.h"

namespace {

const SDialogItemTemplate kItems[] = {
    AutoCheckBox("Specify individually(&D)", IDC_SELFILTER_CC_INDIVIDUAL, 7, 7, 120, 10),
    Control("", IDC_SELFILTER_CC_TREE, "SysTreeView32",
            TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 7,
            20, 220, 200),
    PushButton("Unlock All(&R)", IDC_SELFILTER_CC_UNLOCK, 7, 226, 70, 14),
    DefPushButton("OK", IDOK, 123, 226, 50, 14),
    PushButton("Cancel", IDCANCEL, 177, 226, 50, 14),
};

} // namespace

extern const SDialogTemplate kDialogSelectionFilterCCDetail;
const SDialogTemplate kDialogSelectionFilterCCDetail =
    DialogResource(IDD_SELECTION_FILTER_CC_DETAIL, "Control range change detailed setting", 0, 0, 234, 247,
                   WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, kItems, CountOf(kItems));
