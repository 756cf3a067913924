// The row of favourite folders below the song files' open and save dialogs: the names of the
// favourites, and the buttons that store the folder shown under the typed name and delete one.

#include "platform/gui/Resource.h"
#include "resources/ResourceIds.h"

namespace {

const SDialogItemTemplate kItems[] = {
    LText("Favorite folder :", -1, 7, 6, 56, 8),
    ComboBox(IDC_PRESET_COMBO, 66, 4, 170, 120, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL),
    PushButton("Save", IDC_PRESET_SAVE, 240, 3, 36, 14),
    PushButton("Delete", IDC_PRESET_DELETE, 278, 3, 36, 14),
};

} // namespace

extern const SDialogTemplate kDialogFileFavorites;
const SDialogTemplate kDialogFileFavorites = DialogResource(
    IDD_FILE_FAVORITES, "", 0, 0, 320, 22, WS_CHILD | WS_CLIPSIBLINGS | DS_CONTROL, kItems, CountOf(kItems));
