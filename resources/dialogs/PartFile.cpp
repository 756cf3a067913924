// The rows below the parts file dialogs: the favourite folders, the registered folders' tree with
// its register and unregister buttons, the initial-folder button and a separator; the open
// dialog adds the paste method and the audition with its cancel button at the bottom.

#include "platform/gui/Resource.h"
#include "resources/EditDialogIds.h"
#include "resources/ResourceIds.h"

namespace {

constexpr DWORD kTreeStyle =
    WS_BORDER | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS;

const SDialogItemTemplate kSaveItems[] = {
    LText("Favorite folder :", -1, 7, 6, 56, 8),
    ComboBox(IDC_PRESET_COMBO, 66, 4, 170, 120, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL),
    PushButton("Save", IDC_PRESET_SAVE, 240, 3, 36, 14),
    PushButton("Delete", IDC_PRESET_DELETE, 278, 3, 36, 14),
    Control("", IDC_PART_FILE_TREE, "SysTreeView32", kTreeStyle, 7, 22, 200, 90),
    PushButton("Register folder", IDC_PART_FILE_REGISTER, 7, 116, 98, 14),
    PushButton("Unregister", IDC_PART_FILE_UNREGISTER, 109, 116, 98, 14),
    Control("", IDC_PART_FILE_SEPARATOR, "STATIC", SS_ETCHEDVERT, 212, 22, 1, 108),
    PushButton("Make the current folder\nthe initial folder", IDC_PART_FILE_INITIAL_FOLDER, 218, 22, 96, 24,
               BS_MULTILINE),
};

const SDialogItemTemplate kOpenItems[] = {
    LText("Favorite folder :", -1, 7, 6, 56, 8),
    ComboBox(IDC_PRESET_COMBO, 66, 4, 170, 120, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL),
    PushButton("Save", IDC_PRESET_SAVE, 240, 3, 36, 14),
    PushButton("Delete", IDC_PRESET_DELETE, 278, 3, 36, 14),
    Control("", IDC_PART_FILE_TREE, "SysTreeView32", kTreeStyle, 7, 22, 200, 90),
    PushButton("Register folder", IDC_PART_FILE_REGISTER, 7, 116, 98, 14),
    PushButton("Unregister", IDC_PART_FILE_UNREGISTER, 109, 116, 98, 14),
    Control("", IDC_PART_FILE_SEPARATOR, "STATIC", SS_ETCHEDVERT, 212, 22, 1, 108),
    PushButton("Make the current folder\nthe initial folder", IDC_PART_FILE_INITIAL_FOLDER, 218, 22, 96, 24,
               BS_MULTILINE),
    LText("Paste method(&M) :", -1, 218, 54, 96, 8),
    ComboBox(IDC_PART_FILE_PASTE_MODE, 218, 64, 96, 60),
    PushButton("Audition(&P)", IDC_PREVIEW_AUDITION, 218, 134, 60, 14),
    PushButton("Cancel", IDC_PREVIEW_CANCEL, 282, 134, 32, 14),
};

} // namespace

extern const SDialogTemplate kDialogPartFileSave;
const SDialogTemplate kDialogPartFileSave =
    DialogResource(IDD_PART_FILE_SAVE, "", 0, 0, 320, 138, WS_CHILD | WS_CLIPSIBLINGS | DS_CONTROL,
                   kSaveItems, CountOf(kSaveItems));
extern const SDialogTemplate kDialogPartFileOpen;
const SDialogTemplate kDialogPartFileOpen =
    DialogResource(IDD_PART_FILE_OPEN, "", 0, 0, 320, 152, WS_CHILD | WS_CLIPSIBLINGS | DS_CONTROL,
                   kOpenItems, CountOf(kOpenItems));
