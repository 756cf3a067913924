// The MIDI-OUT page: one row per output port with its device and its instrument definition.

#include "platform/gui/Resource.h"
#include "resources/PreferencesPagesIds.h"

namespace {

const SDialogItemTemplate kItems[] = {
    LText("Select a sound source.", -1, 7, 7, 316, 10),
    Control("", IDC_MIDI_OUT_PAGE_LIST, "SysListView32",
            LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER | WS_BORDER | WS_TABSTOP, 7, 20,
            316, 232),
};

} // namespace

extern const SDialogTemplate kDialogConfigMidiOut;
const SDialogTemplate kDialogConfigMidiOut =
    DialogResource(IDD_CONFIG_MIDI_OUT, "", 0, 0, 330, 259, WS_CHILD | DS_CONTROL, kItems, CountOf(kItems));
