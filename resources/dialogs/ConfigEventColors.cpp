// The event colour page: the display colour of each kind of event in the event list.

#include "platform/gui/Resource.h"
#include "resources/PreferencesPagesIds.h"

namespace {

const SDialogItemTemplate kItems[] = {
    AutoCheckBox("Control change event uses the color specified in the sound source definition file(&X)",
                 IDC_EVENT_COLOR_USE_DEFINITION, 7, 7, 316, 10),
    GroupBox("Display color of each event(&E)", -1, 7, 22, 316, 230),
    ListBox(IDC_EVENT_COLOR_LIST, 14, 34, 220, 212, LBS_NOTIFY | LBS_OWNERDRAWFIXED | WS_VSCROLL),
    PushButton("Change color(&C)...", IDC_EVENT_COLOR_CHANGE, 240, 34, 76, 14),
};

} // namespace

extern const SDialogTemplate kDialogConfigEventColors;
const SDialogTemplate kDialogConfigEventColors = DialogResource(
    IDD_CONFIG_EVENT_LIST03, "", 0, 0, 330, 259, WS_CHILD | DS_CONTROL, kItems, CountOf(kItems));
