// The performance dialogs: low-load performance, play position, playing time and scroll amount.

#include "platform/gui/Resource.h"
#include "resources/PerformDialogIds.h"

namespace {

constexpr DWORD kSpin = UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_AUTOBUDDY | UDS_NOTHOUSANDS;
constexpr DWORD kFrame = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

const SDialogItemTemplate kPerformOnlyItems[] = {
    PushButton("Play", IDC_PERFORM_ONLY_PLAY, 7, 7, 50, 14),
    PushButton("Stop", IDC_PERFORM_ONLY_STOP, 61, 7, 50, 14),
    DefPushButton("close up", IDOK, 115, 7, 50, 14),
};

const SDialogItemTemplate kPerformTickItems[] = {
    LText("Position(&T)", -1, 7, 9, 50, 8),
    EditText(IDC_PERFORM_TICK_POSITION, 60, 7, 100, 14),
    LText("Track(&R)", -1, 7, 28, 50, 8),
    ComboBox(IDC_PERFORM_TICK_TRACK, 60, 26, 140, 160,
             CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL | WS_TABSTOP),
    PushButton("Application(&P)", IDC_PERFORM_TICK_APPLY, 7, 50, 60, 14),
    DefPushButton("OK", IDOK, 96, 50, 50, 14),
    PushButton("Cancel", IDCANCEL, 150, 50, 50, 14),
};

const SDialogItemTemplate kPerformTimeItems[] = {
    LText("Overall time :  ", -1, 7, 9, 110, 8),
    LText("", IDC_PERFORM_TIME_OVERALL, 120, 9, 80, 8),
    LText("Time to performance position :  ", -1, 7, 23, 110, 8),
    LText("", IDC_PERFORM_TIME_PLAY_POSITION, 120, 23, 80, 8),
    LText("Time in the selected range :  ", -1, 7, 37, 110, 8),
    LText("", IDC_PERFORM_TIME_RANGE, 120, 37, 80, 8),
    LText("Convert from time to measure(&C) :  ", -1, 7, 55, 130, 8),
    EditText(IDC_PERFORM_TIME_MINUTES, 7, 67, 34, 14),
    Control("", IDC_PERFORM_TIME_MINUTES_SPIN, "msctls_updown32", kSpin, 41, 67, 10, 14),
    LText("分", -1, 53, 70, 10, 8),
    EditText(IDC_PERFORM_TIME_SECONDS, 65, 67, 30, 14),
    Control("", IDC_PERFORM_TIME_SECONDS_SPIN, "msctls_updown32", kSpin, 95, 67, 10, 14),
    LText("秒", -1, 107, 70, 10, 8),
    LText("Measure", -1, 125, 70, 30, 8),
    EditText(IDC_PERFORM_TIME_MEASURE, 157, 67, 43, 14, ES_READONLY | WS_TABSTOP),
    DefPushButton("OK", IDOK, 150, 90, 50, 14),
};

const SDialogItemTemplate kScrollConfigItems[] = {
    LText("Vertical(&V)", -1, 7, 9, 60, 8),
    EditText(IDC_SCROLL_CONFIG_VERTICAL, 70, 7, 34, 14),
    Control("", IDC_SCROLL_CONFIG_VERTICAL_SPIN, "msctls_updown32", kSpin, 104, 7, 10, 14),
    LText("%", -1, 117, 9, 10, 8),
    LText("Horizontal(&H)", -1, 7, 28, 60, 8),
    EditText(IDC_SCROLL_CONFIG_HORIZONTAL, 70, 26, 34, 14),
    Control("", IDC_SCROLL_CONFIG_HORIZONTAL_SPIN, "msctls_updown32", kSpin, 104, 26, 10, 14),
    LText("%", -1, 117, 28, 10, 8),
    DefPushButton("OK", IDOK, 26, 48, 50, 14),
    PushButton("Cancel", IDCANCEL, 80, 48, 50, 14),
};

} // namespace

extern const SDialogTemplate kDialogPerformOnly;
const SDialogTemplate kDialogPerformOnly =
    DialogResource(IDD_PERFORM_ONLY, "Low load performance", 0, 0, 172, 28, kFrame, kPerformOnlyItems,
                   CountOf(kPerformOnlyItems));
extern const SDialogTemplate kDialogPerformTick;
const SDialogTemplate kDialogPerformTick =
    DialogResource(IDD_PERFORM_TICK, "Designation of performance position", 0, 0, 207, 71, kFrame,
                   kPerformTickItems, CountOf(kPerformTickItems));
extern const SDialogTemplate kDialogPerformTime;
const SDialogTemplate kDialogPerformTime = DialogResource(
    IDD_PERFORM_TIME, "Playing time", 0, 0, 207, 111, kFrame, kPerformTimeItems, CountOf(kPerformTimeItems));
extern const SDialogTemplate kDialogScrollConfig;
const SDialogTemplate kDialogScrollConfig =
    DialogResource(IDD_SCROLL_CONFIG, "Setting scroll amount", 0, 0, 137, 69, kFrame, kScrollConfigItems,
                   CountOf(kScrollConfigItems));
