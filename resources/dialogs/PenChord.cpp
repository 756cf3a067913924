// The pen-chord dialog: the 120 slots on the left (a drag list), the selected slot's name and
// offsets on the right, the sample chords with their offset text below them, and the audition
// with its base key.

#include "platform/gui/Resource.h"
#include "resources/ResourceIds.h"

namespace {

const SDialogItemTemplate kItems[] = {
    LText("Code list :", -1, 7, 7, 130, 8),
    ListBox(IDC_PEN_CHORD_LIST, 7, 18, 130, 178, LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL),
    LText("Name :", -1, 146, 20, 40, 8),
    EditText(IDC_PEN_CHORD_NAME, 190, 18, 150, 14),
    LText("Code :", -1, 146, 40, 40, 8),
    EditText(IDC_PEN_CHORD_OFFSETS, 190, 38, 150, 14),
    GroupBox("Sample", -1, 146, 60, 194, 102),
    ListBox(IDC_PEN_CHORD_SAMPLES, 153, 72, 90, 84, LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL),
    EditText(IDC_PEN_CHORD_SAMPLE_OFFSETS, 249, 72, 84, 14, ES_AUTOHSCROLL | ES_READONLY),
    LText("Key :", -1, 146, 172, 40, 8),
    EditText(IDC_PEN_CHORD_BASE_KEY, 190, 170, 34, 14),
    Control("", IDC_PEN_CHORD_BASE_KEY_SPIN, "msctls_updown32",
            UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_AUTOBUDDY | UDS_NOTHOUSANDS, 224, 170, 10,
            14),
    PushButton("Audition(&P)", IDC_PEN_CHORD_AUDITION, 240, 170, 100, 14),
    DefPushButton("OK", IDOK, 236, 190, 50, 14),
    PushButton("Cancel", IDCANCEL, 290, 190, 50, 14),
};

} // namespace

extern const SDialogTemplate kDialogPenChord;
const SDialogTemplate kDialogPenChord =
    DialogResource(IDD_PEN_CHORD, "Code input support - setting", 0, 0, 347, 211,
                   WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, kItems, CountOf(kItems));
