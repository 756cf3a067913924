// The key picker: a caption and a client area that the keyboard control fills.

#include "platform/gui/Resource.h"
#include "resources/ResourceIds.h"

extern const SDialogTemplate kDialogKeyboardReference;
const SDialogTemplate kDialogKeyboardReference =
    DialogResource(IDD_KEYBOARD_REFERENCE, "Keyboard", 0, 0, 330, 62,
                   WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, nullptr, 0);
