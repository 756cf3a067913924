// The function-key bar: no controls; the bar puts its picture of the key labels in.

#include "platform/gui/Resource.h"
#include "resources/ShellResourceIds.h"

extern const SDialogTemplate kDialogFunctionKeyBar;
const SDialogTemplate kDialogFunctionKeyBar = DialogResource(
    IDD_FUNCTION_KEY_BAR, "ファンクションキーバー", 0, 0, 330, 16, WS_CHILD | DS_CONTROL, nullptr, 0);
