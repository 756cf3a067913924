// The real-time recording dialog in its two layouts: the recording and the option groups one
// above the other (165) or side by side (306); right of the separator the PC-keyboard part
// with the octave, the velocity and the on-screen keyboard's place.

#include "platform/gui/Resource.h"
#include "resources/RecordDialogIds.h"

namespace {

constexpr DWORD kSpin = UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_AUTOBUDDY | UDS_NOTHOUSANDS;
constexpr DWORD kTickSpin = UDS_ALIGNRIGHT | UDS_ARROWKEYS;
constexpr DWORD kMarks = LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
constexpr DWORD kQuantizeCombo =
    CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL | WS_TABSTOP;

// The options group at (x, y); the PC-keyboard part at px.
#define RECORD_REALTIME_ITEMS(ox, oy, px)                                                                    \
    GroupBox("Recording", IDC_RECRT_GROUP_LEFT, 7, 7, 200, 150),                                             \
        PushButton("start(&R)", IDC_RECRT_START, 14, 20, 60, 16),                                            \
        PushButton("Playback(&P)", IDC_RECRT_PLAY, 78, 20, 60, 16),                                          \
        PushButton("Stop(&S)", IDC_RECRT_STOP, 142, 20, 58, 16), LText("Mode", -1, 14, 44, 34, 8),           \
        ComboBox(IDC_RECRT_MODE, 50, 42, 110, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),               \
        PushButton("Details...", IDC_RECRT_MODE_SETUP, 164, 42, 36, 14),                                     \
        AutoCheckBox("Immediately reflect(&F)", IDC_RECRT_IMMEDIATE, 14, 61, 94, 10),                        \
        AutoCheckBox("loop(&L)", IDC_RECRT_LOOP, 112, 61, 60, 10),                                           \
        AutoCheckBox("Start position(&B)", IDC_RECRT_START_CHECK, 14, 77, 82, 10),                           \
        EditText(IDC_RECRT_BEGIN, 14, 89, 70, 14),                                                           \
        Control("", IDC_RECRT_BEGIN_SPIN, "msctls_updown32", kTickSpin, 84, 89, 10, 14),                     \
        ListBox(IDC_RECRT_START_MARKS, 100, 77, 100, 30, kMarks),                                            \
        AutoCheckBox("End position(&E)", IDC_RECRT_END_CHECK, 14, 114, 82, 10),                              \
        EditText(IDC_RECRT_END, 14, 126, 70, 14),                                                            \
        Control("", IDC_RECRT_END_SPIN, "msctls_updown32", kTickSpin, 84, 126, 10, 14),                      \
        ListBox(IDC_RECRT_END_MARKS, 100, 114, 100, 30, kMarks),                                             \
        GroupBox("Options", IDC_RECRT_GROUP_RIGHT, ox, oy, 200, 118),                                        \
        LText("position correction(&G)", -1, ox + 7, oy + 15, 84, 8),                                        \
        EditText(IDC_RECRT_COUNT_IN, ox + 88, oy + 13, 28, 14),                                              \
        Control("", IDC_RECRT_COUNT_IN_SPIN, "msctls_updown32", kSpin, ox + 116, oy + 13, 10, 14),           \
        LText("before the measure", -1, ox + 128, oy + 15, 70, 8),                                           \
        LText("tempo(&T)", -1, ox + 7, oy + 33, 84, 8), EditText(IDC_RECRT_SPEED, ox + 93, oy + 31, 32, 14), \
        Control("", IDC_RECRT_SPEED_SPIN, "msctls_updown32", kSpin, ox + 125, oy + 31, 10, 14),              \
        LText("％", -1, ox + 139, oy + 33, 20, 8),                                                           \
        AutoCheckBox("metronome(&M)", IDC_RECRT_METRONOME, ox + 7, oy + 51, 80, 10),                         \
        PushButton("Configuration(&C)...", IDC_RECRT_METRONOME_SETUP, ox + 93, oy + 49, 100, 14),            \
        LText("Input quantize", -1, ox + 7, oy + 69, 84, 8),                                                 \
        ComboBox(IDC_RECRT_QUANTIZE, ox + 93, oy + 67, 100, 150, kQuantizeCombo),                            \
        AutoCheckBox("Record simultaneously with imput(&I)", IDC_RECRT_RECORD_ON_INPUT, ox + 7, oy + 86,     \
                     186, 10),                                                                               \
        AutoCheckBox("PC keyboard", IDC_RECRT_PC_KEYBOARD, ox + 7, oy + 101, 80, 10),                        \
        PushButton("Key setting...", IDC_RECRT_KEY_CONFIG, ox + 93, oy + 99, 100, 14),                       \
        Control("", IDC_RECRT_SEPARATOR, "Static", SS_ETCHEDVERT, px - 6, 7, 2, oy + 118 - 7),               \
        LText("Octave", -1, px, 10, 30, 8), EditText(IDC_RECRT_OCTAVE, px + 32, 8, 30, 14),                  \
        Control("", IDC_RECRT_OCTAVE_SPIN, "msctls_updown32", kSpin, px + 62, 8, 10, 14),                    \
        LText("Velocity", -1, px + 80, 10, 34, 8), EditText(IDC_RECRT_VELOCITY, px + 116, 8, 30, 14),        \
        Control("", IDC_RECRT_VELOCITY_SPIN, "msctls_updown32", kSpin, px + 146, 8, 10, 14),                 \
        Control("", IDC_RECRT_KEYBOARD_PLACE, "Static", 0, px, 28, 10, 10)

const SDialogItemTemplate kItems[] = {RECORD_REALTIME_ITEMS(7, 162, 220)};
const SDialogItemTemplate kHorizontalItems[] = {RECORD_REALTIME_ITEMS(212, 7, 425)};

#undef RECORD_REALTIME_ITEMS

constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

} // namespace

extern const SDialogTemplate kDialogRecordRealtime;
const SDialogTemplate kDialogRecordRealtime = DialogResource(IDD_RECORD_REALTIME, "Real Time Recording", 0, 0,
                                                             520, 287, kStyle, kItems, CountOf(kItems));
extern const SDialogTemplate kDialogRecordRealtimeHorizontal;
const SDialogTemplate kDialogRecordRealtimeHorizontal =
    DialogResource(IDD_RECORD_REALTIME_HORZ, "Real Time Recording", 0, 0, 720, 164, kStyle, kHorizontalItems,
                   CountOf(kHorizontalItems));
