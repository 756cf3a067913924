// The scale and chord guide: the show box and the five modes on the left, the scale and chord
// lists beside them, the key-colour editor with the nine colour buttons below, and the preview.

#include "platform/gui/Resource.h"
#include "resources/ResourceIds.h"

namespace {

constexpr DWORD kList = LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD kColorButton = BS_PUSHBUTTON | BS_OWNERDRAW | WS_TABSTOP;

const SDialogItemTemplate kItems[] = {
    AutoCheckBox("Display scale or code on piano roll(&V)  ", IDC_GUIDE_SHOW, 7, 7, 200, 10),
    AutoRadioButton("scale(&S)", IDC_GUIDE_MODE_SCALE, 14, 24, 80, 10, WS_GROUP | WS_TABSTOP),
    AutoRadioButton("code(&C)", IDC_GUIDE_MODE_CHORD, 14, 38, 80, 10),
    AutoRadioButton("Reference scale of performance data(&A)", IDC_GUIDE_MODE_SONG_SCALES, 14, 52, 160, 10),
    AutoRadioButton("Refer to the code of performance data(&H)", IDC_GUIDE_MODE_SONG_CHORDS, 14, 66, 160, 10),
    AutoRadioButton("Customize(&U)", IDC_GUIDE_MODE_CUSTOM, 14, 80, 80, 10),
    LText("Scale :", -1, 180, 22, 60, 8),
    ListBox(IDC_GUIDE_SCALE_ROOT, 180, 32, 30, 70, kList),
    ListBox(IDC_GUIDE_SCALE, 212, 32, 100, 70, kList),
    LText("Code :", -1, 318, 22, 60, 8),
    ListBox(IDC_GUIDE_CHORD_ROOT, 318, 32, 30, 70, kList),
    ListBox(IDC_GUIDE_CHORD_TYPE, 350, 32, 100, 70, kList),
    LText("", IDC_GUIDE_KEY_COLORS, 14, 108, 120, 90),
    Control("", IDC_GUIDE_COLOR_5, "BUTTON", kColorButton, 140, 108, 14, 14),
    Control("", IDC_GUIDE_COLOR_6, "BUTTON", kColorButton, 156, 108, 14, 14),
    Control("", IDC_GUIDE_COLOR_11, "BUTTON", kColorButton, 172, 108, 14, 14),
    Control("", IDC_GUIDE_COLOR_12, "BUTTON", kColorButton, 188, 108, 14, 14),
    Control("", IDC_GUIDE_COLOR_13, "BUTTON", kColorButton, 204, 108, 14, 14),
    Control("", IDC_GUIDE_COLOR_14, "BUTTON", kColorButton, 220, 108, 14, 14),
    Control("", IDC_GUIDE_COLOR_15, "BUTTON", kColorButton, 236, 108, 14, 14),
    Control("", IDC_GUIDE_COLOR_16, "BUTTON", kColorButton, 252, 108, 14, 14),
    Control("", IDC_GUIDE_COLOR_17, "BUTTON", kColorButton, 268, 108, 14, 14),
    AutoCheckBox("Pronunciation upon change(&R)", IDC_GUIDE_SOUND_PREVIEW, 7, 206, 160, 10),
    PushButton("preview(&P)", IDC_GUIDE_PREVIEW, 290, 204, 56, 14),
    DefPushButton("OK", IDOK, 350, 204, 50, 14),
    PushButton("Cancel", IDCANCEL, 404, 204, 50, 14),
};

} // namespace

extern const SDialogTemplate kDialogPianoRollChord;
const SDialogTemplate kDialogPianoRollChord =
    DialogResource(IDD_PIANO_ROLL_CHORD, "Display scale / code on piano roll", 0, 0, 461, 225,
                   WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, kItems, CountOf(kItems));
