// The line and curve dialogs: the point interval, the custom shapes with their preview, the list
// of the toolbar's shape combo boxes and the curve input over an event-graph selection.

#include "platform/gui/ControlStyles.h"
#include "platform/gui/Resource.h"
#include "resources/CurveDialogIds.h"
#include "resources/EditDialogIds.h"
#include "resources/ResourceIds.h"

namespace {

constexpr DWORD kSpin = UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_AUTOBUDDY | UDS_NOTHOUSANDS;
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kHelp = ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL;

const SDialogItemTemplate kIntervalItems[] = {
    LText("interval(&I) :", -1, 7, 9, 50, 8),
    EditText(IDC_CURVE_INTERVAL, 60, 7, 50, 14),
    Control("", IDC_CURVE_INTERVAL_SPIN, "msctls_updown32", kSpin, 110, 7, 10, 14),
    LText("Tick", -1, 124, 9, 20, 8),
    DefPushButton("OK", IDOK, 40, 28, 50, 14),
    PushButton("Cancel", IDCANCEL, 94, 28, 50, 14),
};

const SDialogItemTemplate kCustomItems[] = {
    ListBox(IDC_CURVE_CUSTOM_LIST, 7, 7, 110, 150),
    PushButton("add to(&A)", IDC_CURVE_CUSTOM_ADD, 7, 160, 54, 14),
    PushButton("Delete(&D)", IDC_CURVE_CUSTOM_DELETE, 63, 160, 54, 14),
    LText("name(&N) :", -1, 124, 9, 40, 8),
    EditText(IDC_CURVE_CUSTOM_LABEL, 166, 7, 200, 14),
    LText("formula(&F) :", -1, 124, 27, 40, 8),
    EditText(IDC_CURVE_FORMULA, 166, 25, 200, 14),
    LText("", IDC_CURVE_CUSTOM_PREVIEW, 124, 44, 242, 113, WS_BORDER),
    EditText(IDC_CURVE_HELP, 7, 180, 359, 70, kHelp),
    DefPushButton("OK", IDOK, 262, 256, 50, 14),
    PushButton("Cancel", IDCANCEL, 316, 256, 50, 14),
};

const SDialogItemTemplate kComboItems[] = {
    AutoCheckBox("Make default list(&F)", IDC_CURVE_COMBO_DEFAULT, 7, 7, 150, 10),
    LText("Data that can be added(&A) :", -1, 7, 22, 120, 8),
    Control("", IDC_CURVE_COMBO_AVAILABLE, "SysListView32",
            LVS_REPORT | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER | LVS_NOCOLUMNHEADER | WS_BORDER | WS_TABSTOP,
            7, 33, 120, 150),
    LText("Data list in use(&U) :", -1, 135, 22, 120, 8),
    Control("", IDC_CURVE_COMBO_IN_USE, "SysListView32",
            LVS_REPORT | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER | LVS_NOCOLUMNHEADER | WS_BORDER | WS_TABSTOP,
            135, 33, 120, 150),
    PushButton("Delete(&D)", IDC_CURVE_COMBO_DELETE, 205, 186, 50, 14),
    DefPushButton("OK", IDOK, 151, 206, 50, 14),
    PushButton("Cancel", IDCANCEL, 205, 206, 50, 14),
};

const SDialogItemTemplate kInputItems[] = {
    LText("preset(&S) :  ", -1, 7, 9, 44, 8),
    ComboBox(IDC_PRESET_COMBO, 52, 7, 180, 120, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL),
    PushButton("S", IDC_PRESET_SAVE, 236, 6, 22, 14),
    PushButton("D", IDC_PRESET_DELETE, 260, 6, 22, 14),
    LText("", IDC_CURVE_INPUT_GRAPH, 7, 26, 275, 120, WS_BORDER),
    LText("Start value(&1) :", -1, 7, 154, 60, 8),
    EditText(IDC_CURVE_INPUT_START, 70, 152, 44, 14),
    Control("", IDC_CURVE_INPUT_START_SPIN, "msctls_updown32", kSpin, 114, 152, 10, 14),
    LText("End value(&2) :", -1, 140, 154, 60, 8),
    EditText(IDC_CURVE_INPUT_END, 204, 152, 44, 14),
    Control("", IDC_CURVE_INPUT_END_SPIN, "msctls_updown32", kSpin, 248, 152, 10, 14),
    LText("Start key :", IDC_CURVE_INPUT_START_KEY_LABEL, 7, 172, 60, 8),
    EditText(IDC_CURVE_INPUT_START_KEY, 70, 170, 44, 14),
    Control("", IDC_CURVE_INPUT_START_KEY_SPIN, "msctls_updown32", kSpin, 114, 170, 10, 14),
    LText("End key :", IDC_CURVE_INPUT_END_KEY_LABEL, 140, 172, 60, 8),
    EditText(IDC_CURVE_INPUT_END_KEY, 204, 170, 44, 14),
    Control("", IDC_CURVE_INPUT_END_KEY_SPIN, "msctls_updown32", kSpin, 248, 170, 10, 14),
    LText("Bend range :", IDC_CURVE_INPUT_BEND_RANGE_LABEL, 7, 190, 60, 8),
    EditText(IDC_CURVE_INPUT_BEND_RANGE, 70, 188, 44, 14),
    Control("", IDC_CURVE_INPUT_BEND_RANGE_SPIN, "msctls_updown32", kSpin, 114, 188, 10, 14),
    LText("Step(&T) :", -1, 140, 190, 60, 8),
    EditText(IDC_CURVE_INPUT_STEP, 204, 188, 44, 14),
    Control("", IDC_CURVE_INPUT_STEP_SPIN, "msctls_updown32", kSpin, 248, 188, 10, 14),
    LText("Shape(&K) :", -1, 290, 9, 60, 8),
    ListBox(IDC_CURVE_INPUT_SHAPES, 290, 20, 130, 80),
    LText("formula(&F) :", -1, 290, 104, 60, 8),
    EditText(IDC_CURVE_FORMULA, 290, 115, 130, 14),
    EditText(IDC_CURVE_HELP, 290, 134, 130, 68, kHelp),
    AutoCheckBox("Save to clipboard(&C)", IDC_CURVE_INPUT_CLIPBOARD, 7, 210, 120, 10),
    PushButton("Audition(&P)", IDC_PREVIEW_AUDITION, 7, 226, 64, 14),
    PushButton("Cancel Audition", IDC_PREVIEW_CANCEL, 75, 226, 64, 14),
    DefPushButton("OK", IDOK, 316, 226, 50, 14),
    PushButton("Cancel", IDCANCEL, 370, 226, 50, 14),
};

} // namespace

extern const SDialogTemplate kDialogCurveInterval;
const SDialogTemplate kDialogCurveInterval = DialogResource(
    IDD_CURVE_INTERVAL, "Spacing setting", 0, 0, 184, 49, kStyle, kIntervalItems, CountOf(kIntervalItems));
extern const SDialogTemplate kDialogCurveCustom;
const SDialogTemplate kDialogCurveCustom = DialogResource(IDD_CURVE_CUSTOM, "Curve customization", 0, 0, 373,
                                                          277, kStyle, kCustomItems, CountOf(kCustomItems));
extern const SDialogTemplate kDialogCurveComboCustomize;
const SDialogTemplate kDialogCurveComboCustomize =
    DialogResource(IDD_CURVE_COMBO_CUSTOMIZE, "Customize straight / curved combo box", 0, 0, 262, 227, kStyle,
                   kComboItems, CountOf(kComboItems));
extern const SDialogTemplate kDialogCurveInput;
const SDialogTemplate kDialogCurveInput =
    DialogResource(IDD_CURVE_INPUT, "Enter straight / curved line into selected range", 0, 0, 427, 247,
                   kStyle, kInputItems, CountOf(kInputItems));
