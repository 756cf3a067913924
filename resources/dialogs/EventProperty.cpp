// The property dialogs of the event kinds.

#include "platform/gui/Resource.h"
#include "resources/ResourceIds.h"

namespace {

constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
constexpr DWORD kSpin = UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_AUTOBUDDY | UDS_NOTHOUSANDS;
constexpr DWORD kList = LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD kMultiLine = ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL;
constexpr DWORD kReadOnlyText = ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY | WS_VSCROLL;
constexpr DWORD kColorButton = BS_PUSHBUTTON | BS_OWNERDRAW | WS_TABSTOP;

constexpr SDialogItemTemplate Spin(int id, short x, short y) {
    return Control("", id, "msctls_updown32", kSpin, x, y, 10, 14);
}

const SDialogItemTemplate kTextItems[] = {
    LText("", IDC_EVENT_TEXT_LABEL, 7, 9, 60, 8),
    EditText(IDC_EVENT_TEXT, 70, 7, 200, 14),
    DefPushButton("OK", IDOK, 166, 28, 50, 14),
    PushButton("Cancel", IDCANCEL, 220, 28, 50, 14),
};

const SDialogItemTemplate kKeySignatureItems[] = {
    LText("Key(&K) :", -1, 7, 7, 100, 8),
    ListBox(IDC_KEY_SIGNATURE_LIST, 7, 18, 150, 160, kList),
    DefPushButton("OK", IDOK, 164, 18, 50, 14),
    PushButton("Cancel", IDCANCEL, 164, 36, 50, 14),
};

const SDialogItemTemplate kTimeSignatureItems[] = {
    LText("Beat(&B) :", -1, 7, 9, 40, 8),
    ComboBox(IDC_TIME_SIGNATURE_NUMERATOR, 50, 7, 40, 150),
    CText("/", -1, 92, 9, 8, 8),
    ComboBox(IDC_TIME_SIGNATURE_DENOMINATOR, 102, 7, 40, 150),
    DefPushButton("OK", IDOK, 38, 30, 50, 14),
    PushButton("Cancel", IDCANCEL, 92, 30, 50, 14),
};

const SDialogItemTemplate kMeasureLinkItems[] = {
    LText("Link measure(&M) :", -1, 7, 9, 80, 8),   EditText(IDC_MEASURE_LINK_MEASURE, 90, 7, 40, 14),
    Spin(IDC_MEASURE_LINK_MEASURE_SPIN, 130, 7),    LText("Key correction(&K) :", -1, 7, 27, 80, 8),
    EditText(IDC_MEASURE_LINK_KEY, 90, 25, 40, 14), Spin(IDC_MEASURE_LINK_KEY_SPIN, 130, 25),
    DefPushButton("OK", IDOK, 36, 48, 50, 14),      PushButton("Cancel", IDCANCEL, 90, 48, 50, 14),
};

const SDialogItemTemplate kTempoItems[] = {
    LText("Tempo(&T) :", -1, 7, 9, 70, 8),
    EditText(IDC_TEMPO_VALUE, 80, 7, 90, 14),
    LText("Reference note(&R) :", -1, 7, 27, 70, 8),
    EditText(IDC_TEMPO_BEAT, 80, 25, 90, 14),
    Control("", IDC_TEMPO_GRID, "SysListView32",
            LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOCOLUMNHEADER | WS_BORDER | WS_TABSTOP, 7,
            44, 163, 120),
    DefPushButton("OK", IDOK, 66, 170, 50, 14),
    PushButton("Cancel", IDCANCEL, 120, 170, 50, 14),
};

const SDialogItemTemplate kNoteItems[] = {
    LText("Gate(&G) :", -1, 7, 9, 44, 8),
    EditText(IDC_NOTE_GATE, 52, 7, 44, 14),
    Spin(IDC_NOTE_GATE_SPIN, 96, 7),
    ListBox(IDC_NOTE_GATE_HISTORY, 52, 24, 54, 80, kList),
    LText("Velocity(&V) :", -1, 114, 9, 44, 8),
    EditText(IDC_NOTE_VELOCITY, 160, 7, 34, 14),
    Spin(IDC_NOTE_VELOCITY_SPIN, 194, 7),
    ListBox(IDC_NOTE_VELOCITY_HISTORY, 160, 24, 44, 80, kList),
    PushButton("Clear", IDC_NOTE_CLEAR, 7, 110, 50, 14),
    PushButton("Delete", IDC_NOTE_DELETE, 62, 110, 40, 14),
    DefPushButton("OK", IDOK, 108, 110, 48, 14),
    PushButton("Cancel", IDCANCEL, 160, 110, 48, 14),
};

const SDialogItemTemplate kFormulaItems[] = {
    LText("Assignment (variable = number or formula)(&F) :", -1, 7, 7, 250, 8),
    EditText(IDC_FORMULA_TEXT, 7, 18, 250, 14),
    EditText(IDC_FORMULA_HELP, 7, 38, 250, 110, kReadOnlyText),
    DefPushButton("OK", IDOK, 153, 154, 50, 14),
    PushButton("Cancel", IDCANCEL, 207, 154, 50, 14),
};

const SDialogItemTemplate kChordItems[] = {
    AutoRadioButton("一Choose from list(&L)", IDC_SCALE_CHORD_MODE_LIST, 7, 7, 100, 10,
                    WS_GROUP | WS_TABSTOP),
    ListBox(IDC_SCALE_CHORD_ROOT, 14, 20, 30, 100, kList),
    ListBox(IDC_CHORD_TYPE, 46, 20, 90, 100, kList),
    AutoRadioButton("Customize(&C)", IDC_SCALE_CHORD_MODE_CUSTOM, 146, 7, 100, 10),
    LText("", IDC_SCALE_CHORD_KEY_COLORS, 150, 20, 40, 100),
    Control("", IDC_CHORD_COLOR_5, "BUTTON", kColorButton, 200, 20, 14, 14),
    Control("", IDC_CHORD_COLOR_12, "BUTTON", kColorButton, 200, 36, 14, 14),
    Control("", IDC_CHORD_COLOR_13, "BUTTON", kColorButton, 200, 52, 14, 14),
    Control("", IDC_CHORD_COLOR_14, "BUTTON", kColorButton, 200, 68, 14, 14),
    Control("", IDC_CHORD_COLOR_15, "BUTTON", kColorButton, 216, 20, 14, 14),
    Control("", IDC_CHORD_COLOR_16, "BUTTON", kColorButton, 216, 36, 14, 14),
    Control("", IDC_CHORD_COLOR_17, "BUTTON", kColorButton, 216, 52, 14, 14),
    LText("Name(&N) :", IDC_SCALE_CHORD_NAME_LABEL, 7, 128, 40, 8),
    EditText(IDC_SCALE_CHORD_NAME, 50, 126, 186, 14),
    AutoCheckBox("Pronunciation upon change(&A)", IDC_SCALE_CHORD_PREVIEW, 7, 148, 120, 10),
    DefPushButton("OK", IDOK, 132, 146, 50, 14),
    PushButton("Cancel", IDCANCEL, 186, 146, 50, 14),
};

const SDialogItemTemplate kScaleItems[] = {
    AutoRadioButton("Select from the list(&L)", IDC_SCALE_CHORD_MODE_LIST, 7, 7, 100, 10,
                    WS_GROUP | WS_TABSTOP),
    ListBox(IDC_SCALE_CHORD_ROOT, 14, 20, 30, 100, kList),
    ListBox(IDC_SCALE_TYPE, 46, 20, 90, 100, kList),
    AutoRadioButton("Customize(&C)", IDC_SCALE_CHORD_MODE_CUSTOM, 146, 7, 100, 10),
    LText("", IDC_SCALE_CHORD_KEY_COLORS, 150, 20, 40, 100),
    Control("", IDC_SCALE_COLOR_5, "BUTTON", kColorButton, 200, 20, 14, 14),
    Control("", IDC_SCALE_COLOR_6, "BUTTON", kColorButton, 200, 36, 14, 14),
    Control("", IDC_SCALE_COLOR_11, "BUTTON", kColorButton, 200, 52, 14, 14),
    LText("Name(&N) :", IDC_SCALE_CHORD_NAME_LABEL, 7, 128, 40, 8),
    EditText(IDC_SCALE_CHORD_NAME, 50, 126, 186, 14),
    DefPushButton("OK", IDOK, 132, 146, 50, 14),
    PushButton("Cancel", IDCANCEL, 186, 146, 50, 14),
};

const SDialogItemTemplate kExclusiveItems[] = {
    LText("Preset(&P) :", -1, 7, 9, 40, 8),
    ComboBox(IDC_PRESET_COMBO, 50, 7, 150, 150, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL),
    PushButton("Save", IDC_PRESET_SAVE, 204, 7, 36, 14),
    PushButton("Delete", IDC_PRESET_DELETE, 244, 7, 36, 14),
    LText("Data(&D) :", -1, 7, 28, 60, 8),
    EditText(IDC_EXCLUSIVE_DATA, 7, 38, 273, 70, kMultiLine),
    LText("Label(&L) :", -1, 7, 116, 40, 8),
    EditText(IDC_EXCLUSIVE_LABEL, 50, 114, 230, 14),
    EditText(IDC_EXCLUSIVE_HELP, 7, 134, 273, 90, kReadOnlyText),
    PushButton("Test", IDC_EXCLUSIVE_TEST, 7, 230, 50, 14),
    PushButton("Calculate", IDC_EXCLUSIVE_CALCULATE, 61, 230, 50, 14),
    DefPushButton("OK", IDOK, 176, 230, 50, 14),
    PushButton("Cancel", IDCANCEL, 230, 230, 50, 14),
};

const SDialogItemTemplate kControlChangeItems[] = {
    Control("", IDC_CC_TREE, "SysTreeView32",
            TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 7,
            7, 140, 190),
    GroupBox("", IDC_CC_GROUP, 152, 3, 248, 194),
    LText("Value(&V) :", -1, 158, 14, 40, 8),
    EditText(IDC_CC_VALUE, 200, 12, 60, 14),
    Spin(IDC_CC_VALUE_SPIN, 260, 12),
    PushButton("♪", IDC_CC_VALUE_KEY, 272, 12, 14, 14),
    LText("", IDC_CC_VALUE_RANGE, 290, 14, 106, 8),
    ListBox(IDC_CC_VALUE_LIST, 158, 30, 116, 80, kList),
    LText("Gate(&G) :", -1, 280, 30, 40, 8),
    EditText(IDC_CC_GATE, 280, 40, 60, 14),
    Spin(IDC_CC_GATE_SPIN, 340, 40),
    PushButton("♪", IDC_CC_GATE_KEY, 352, 40, 14, 14),
    LText("", IDC_CC_GATE_RANGE, 280, 56, 116, 8),
    ListBox(IDC_CC_GATE_LIST, 280, 66, 116, 44, kList),
    EditText(IDC_CC_COMMENT, 158, 116, 238, 50, kReadOnlyText),
    AutoCheckBox("Initialize Value / Gate value when macro is changed(&I)", IDC_CC_INIT_VALUE_GATE, 158, 172,
                 238, 10),
    LText("Monitor :", IDC_CC_MONITOR_LABEL, 7, 202, 60, 8),
    EditText(IDC_CC_MONITOR, 7, 212, 393, 50, kReadOnlyText),
    PushButton("Test transmission", IDC_CC_TEST, 7, 268, 70, 14),
    AutoCheckBox("Automatic transmission", IDC_CC_TEST_AUTO, 82, 270, 90, 10),
    AutoCheckBox("Monitor display(&N)", IDC_CC_MONITOR_SHOW, 176, 270, 90, 10),
    DefPushButton("OK", IDOK, 296, 268, 50, 14),
    PushButton("Cancel", IDCANCEL, 350, 268, 50, 14),
};

const SDialogItemTemplate kProgramChangeItems[] = {
    AutoRadioButton("Tone list(&I)", IDC_PC_MODE_TONES, 7, 7, 70, 10, WS_GROUP | WS_TABSTOP),
    AutoRadioButton("Drum set list(&D)", IDC_PC_MODE_DRUMS, 80, 7, 80, 10),
    AutoCheckBox("Update track information(&N)", IDC_PC_UPDATE_TRACK, 164, 7, 120, 10),
    AutoCheckBox("MSB LSB Display of(&L)", IDC_PC_SHOW_BANK_NUMBERS, 290, 7, 110, 10),
    LText("Track map(&M)", -1, 7, 22, 100, 8),
    ListBox(IDC_PC_MAPS, 7, 32, 120, 120, kList),
    LText("PC#(&P)", -1, 132, 22, 100, 8),
    ListBox(IDC_PC_PROGRAMS, 132, 32, 130, 120, kList),
    LText("bank(&B)", -1, 267, 22, 100, 8),
    ListBox(IDC_PC_BANKS, 267, 32, 133, 120, kList),
    LText("Search :", -1, 7, 160, 30, 8),
    EditText(IDC_PC_SEARCH, 40, 158, 120, 14),
    PushButton("↓", IDC_PC_SEARCH_NEXT, 162, 158, 16, 14),
    PushButton("↑", IDC_PC_SEARCH_PREVIOUS, 180, 158, 16, 14),
    LText("", IDC_PC_NOTE_NAME, 210, 160, 60, 8),
    LText("", IDC_PC_KEYBOARD, 7, 178, 393, 40),
    AutoCheckBox("Pronunciation when tone is changed(&R)", IDC_PC_AUTO_PREVIEW, 7, 226, 140, 10),
    LText("Length :", IDC_PC_LENGTH_LABEL, 150, 227, 30, 8),
    EditText(IDC_PC_LENGTH, 182, 225, 36, 14),
    Spin(IDC_PC_LENGTH_SPIN, 218, 225),
    LText("ms", IDC_PC_LENGTH_UNIT, 230, 227, 12, 8),
    PushButton("Default Value", IDC_PC_DEFAULT_LENGTH, 244, 225, 56, 14),
    LText("Velocity :", IDC_PC_VELOCITY_LABEL, 304, 227, 34, 8),
    EditText(IDC_PC_VELOCITY, 340, 225, 30, 14),
    Spin(IDC_PC_VELOCITY_SPIN, 370, 225),
    DefPushButton("OK", IDOK, 296, 246, 50, 14),
    PushButton("Cancel", IDCANCEL, 350, 246, 50, 14),
};

} // namespace

extern const SDialogTemplate kDialogEventTextProperty;
const SDialogTemplate kDialogEventTextProperty =
    DialogResource(IDD_EVENT_TEXT_PROPERTY, "Text event properties", 0, 0, 277, 49, kDialogStyle, kTextItems,
                   CountOf(kTextItems));
extern const SDialogTemplate kDialogEventKeySignatureProperty;
const SDialogTemplate kDialogEventKeySignatureProperty =
    DialogResource(IDD_EVENT_KEY_SIGNATURE_PROPERTY, "Key signature event properties", 0, 0, 221, 185,
                   kDialogStyle, kKeySignatureItems, CountOf(kKeySignatureItems));
extern const SDialogTemplate kDialogEventTimeSignatureProperty;
const SDialogTemplate kDialogEventTimeSignatureProperty =
    DialogResource(IDD_EVENT_TIME_SIGNATURE_PROPERTY, "Time signature event properties", 0, 0, 149, 51,
                   kDialogStyle, kTimeSignatureItems, CountOf(kTimeSignatureItems));
extern const SDialogTemplate kDialogEventMeasureLinkProperty;
const SDialogTemplate kDialogEventMeasureLinkProperty =
    DialogResource(IDD_EVENT_MEASURE_LINK_PROPERTY, "Measure link event properties", 0, 0, 147, 69,
                   kDialogStyle, kMeasureLinkItems, CountOf(kMeasureLinkItems));
extern const SDialogTemplate kDialogEventTempoProperty;
const SDialogTemplate kDialogEventTempoProperty =
    DialogResource(IDD_EVENT_TEMPO_PROPERTY, "Tempo event properties", 0, 0, 177, 191, kDialogStyle,
                   kTempoItems, CountOf(kTempoItems));
extern const SDialogTemplate kDialogEventNoteProperty;
const SDialogTemplate kDialogEventNoteProperty =
    DialogResource(IDD_EVENT_NOTE_PROPERTY, "Note Event Properties", 0, 0, 215, 131, kDialogStyle, kNoteItems,
                   CountOf(kNoteItems));
extern const SDialogTemplate kDialogEventFormulaProperty;
const SDialogTemplate kDialogEventFormulaProperty =
    DialogResource(IDD_EVENT_FORMULA_PROPERTY, "Properties of Variable Assignment Expression", 0, 0, 264, 175,
                   kDialogStyle, kFormulaItems, CountOf(kFormulaItems));
extern const SDialogTemplate kDialogEventChordProperty;
const SDialogTemplate kDialogEventChordProperty =
    DialogResource(IDD_EVENT_CHORD_PROPERTY, "コードイベントのプロパティ", 0, 0, 243, 167, kDialogStyle,
                   kChordItems, CountOf(kChordItems));
extern const SDialogTemplate kDialogEventScaleProperty;
const SDialogTemplate kDialogEventScaleProperty =
    DialogResource(IDD_EVENT_SCALE_PROPERTY, "Scale event properties", 0, 0, 243, 167, kDialogStyle,
                   kScaleItems, CountOf(kScaleItems));
extern const SDialogTemplate kDialogEventExclusiveProperty;
const SDialogTemplate kDialogEventExclusiveProperty =
    DialogResource(IDD_EVENT_EXCLUSIVE_PROPERTY, "Exclusive Event Properties", 0, 0, 287, 251, kDialogStyle,
                   kExclusiveItems, CountOf(kExclusiveItems));
extern const SDialogTemplate kDialogEventControlChangeProperty;
const SDialogTemplate kDialogEventControlChangeProperty =
    DialogResource(IDD_EVENT_CONTROL_CHANGE_PROPERTY, "Control change event properties", 0, 0, 407, 289,
                   kDialogStyle, kControlChangeItems, CountOf(kControlChangeItems));
extern const SDialogTemplate kDialogEventProgramChangeProperty;
const SDialogTemplate kDialogEventProgramChangeProperty =
    DialogResource(IDD_EVENT_PROGRAM_CHANGE_PROPERTY, "Program change event properties", 0, 0, 407, 267,
                   kDialogStyle, kProgramChangeItems, CountOf(kProgramChangeItems));
