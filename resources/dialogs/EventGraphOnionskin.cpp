// The onion-skin dialog of an event-graph pane: the preset row on top, the controller macro tree
// on the left (dragged into the list), the list of lanes on the right with the selected lane's
// properties below it, the two options and OK / Cancel.

#include "platform/gui/Resource.h"
#include "resources/ResourceIds.h"

namespace {

const SDialogItemTemplate kItems[] = {
    LText("Preset :", -1, 7, 6, 40, 8),
    ComboBox(IDC_PRESET_COMBO, 50, 4, 180, 120, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL),
    PushButton("Save", IDC_PRESET_SAVE, 234, 3, 36, 14),
    PushButton("Delete", IDC_PRESET_DELETE, 272, 3, 36, 14),
    LText("Original data that can be added(&S) :", -1, 7, 24, 150, 8),
    Control("", IDC_ONIONSKIN_TREE, "SysTreeView32",
            TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 7,
            35, 150, 170),
    LText("List of data to be displayed(&U) :", -1, 165, 24, 150, 8),
    Control("", IDC_ONIONSKIN_LIST, "SysListView32",
            LVS_REPORT | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER | WS_BORDER | WS_TABSTOP, 165, 35, 150, 100),
    PushButton("Delete(&D)", IDC_ONIONSKIN_DELETE, 265, 138, 50, 14),
    GroupBox("Selected data properties", IDC_ONIONSKIN_GROUP, 165, 155, 150, 50),
    AutoCheckBox("indicate(&V)", IDC_ONIONSKIN_VISIBLE, 172, 168, 80, 10),
    LText("Color :", IDC_ONIONSKIN_COLOR_LABEL, 172, 186, 30, 8),
    LText("", IDC_ONIONSKIN_COLOR, 205, 184, 40, 12),
    PushButton("...", IDC_ONIONSKIN_CHOOSE_COLOR, 250, 183, 20, 14),
    AutoCheckBox("Show anchors on the onion skin", IDC_ONIONSKIN_SHOW_ANCHORS, 7, 212, 200, 10),
    AutoCheckBox("Draw the onion skin behind the grid", IDC_ONIONSKIN_BEHIND_GRID, 7, 225, 200, 10),
    DefPushButton("OK", IDOK, 211, 240, 50, 14),
    PushButton("Cancel", IDCANCEL, 265, 240, 50, 14),
};

} // namespace

extern const SDialogTemplate kDialogEventGraphOnionskin;
const SDialogTemplate kDialogEventGraphOnionskin =
    DialogResource(IDD_EVENT_GRAPH_ONIONSKIN, "Event Graph Onion skin Advanced setting", 0, 0, 322, 261,
                   WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, kItems, CountOf(kItems));
