// The note-modify recording mode's setting: which existing notes a played note replaces and
// which of their values it takes from the playing.

#include "platform/gui/Resource.h"
#include "resources/RecordDialogIds.h"

namespace {

#define RECNM_PAIR(label, keep, played, y)                                                                   \
    LText(label, -1, 14, y + 2, 60, 8),                                                                      \
        AutoRadioButton("As it is", keep, 80, y, 70, 10, WS_GROUP | WS_TABSTOP),                             \
        AutoRadioButton("To reflect", played, 156, y, 70, 10)

const SDialogItemTemplate kItems[] = {
    GroupBox("Target note", -1, 7, 7, 260, 82),
    AutoRadioButton(
        "Tick is the nearest one (& K) \n (For a part where a chord is placed, it will be subject to "
        "processing entirely by 1 input.)",
        IDC_RECNM_TARGET_TICK, 14, 19, 246, 20, BS_MULTILINE | WS_GROUP | WS_TABSTOP),
    AutoRadioButton("Tick is the nearest and further the scale is the closest(&O)", IDC_RECNM_TARGET_KEY, 14,
                    43, 246, 16, BS_MULTILINE),
    AutoRadioButton("In the order of the events(&E)", IDC_RECNM_TARGET_ORDER, 14, 63, 246, 16, BS_MULTILINE),
    GroupBox("Values", -1, 7, 94, 260, 76),
    RECNM_PAIR("Scale(&N) :  ", IDC_RECNM_NOTE_KEEP, IDC_RECNM_NOTE_PLAYED, 106),
    RECNM_PAIR("Tick(&T) :  ", IDC_RECNM_TICK_KEEP, IDC_RECNM_TICK_PLAYED, 121),
    RECNM_PAIR("Gate(&G) :  ", IDC_RECNM_GATE_KEEP, IDC_RECNM_GATE_PLAYED, 136),
    RECNM_PAIR("Velocity(&V) :  ", IDC_RECNM_VELOCITY_KEEP, IDC_RECNM_VELOCITY_PLAYED, 151),
    DefPushButton("OK", IDOK, 163, 176, 50, 14, WS_GROUP | WS_TABSTOP),
    PushButton("Cancel", IDCANCEL, 217, 176, 50, 14),
};

#undef RECNM_PAIR

} // namespace

extern const SDialogTemplate kDialogRecordNoteModify;
const SDialogTemplate kDialogRecordNoteModify =
    DialogResource(IDD_RECORD_NOTE_MODIFY, "Real time recording Advanced setting of correction mode", 0, 0,
                   274, 197, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, kItems, CountOf(kItems));
