// The dialogs of the song and its tracks: track and song properties, default tracks, the
// variable table and the tracks' part in the device-state adjust function.

#include "platform/gui/Resource.h"
#include "resources/EditDialogIds.h"
#include "resources/ResourceIds.h"

namespace {

constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
constexpr DWORD kSpin = UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_AUTOBUDDY | UDS_NOTHOUSANDS;
constexpr DWORD kReport = LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP;

constexpr SDialogItemTemplate Spin(int id, short x, short y) {
    return Control("", id, "msctls_updown32", kSpin, x, y, 10, 14);
}

const SDialogItemTemplate kTrackItems[] = {
    LText("Edit target(&A) :  ", -1, 7, 9, 70, 8),
    ComboBox(IDC_TRACK_PROPERTY_TARGET, 80, 7, 150, 200),
    PushButton("↑", IDC_TRACK_PROPERTY_PREVIOUS, 234, 7, 16, 14),
    PushButton("↓", IDC_TRACK_PROPERTY_NEXT, 252, 7, 16, 14),
    LText("Track name(&N) :  ", -1, 7, 31, 70, 8),
    EditText(IDC_TRACK_PROPERTY_NAME, 80, 29, 188, 14),
    LText("port(&R) :  ", IDC_TRACK_PROPERTY_PORT_LABEL, 7, 49, 70, 8),
    ComboBox(IDC_TRACK_PROPERTY_PORT, 80, 47, 188, 200),
    LText("Channel(&C) :  ", IDC_TRACK_PROPERTY_CHANNEL_LABEL, 7, 67, 70, 8),
    EditText(IDC_TRACK_PROPERTY_CHANNEL, 80, 65, 36, 14),
    Spin(IDC_TRACK_PROPERTY_CHANNEL_SPIN, 116, 65),
    LText("Type :  ", IDC_TRACK_PROPERTY_TYPE_LABEL, 7, 85, 70, 8),
    AutoRadioButton("Melody", IDC_TRACK_PROPERTY_MELODY, 80, 84, 44, 10, WS_GROUP | WS_TABSTOP),
    AutoRadioButton("rhythm : ", IDC_TRACK_PROPERTY_RHYTHM, 126, 84, 44, 10),
    LText("", IDC_TRACK_PROPERTY_DRUM_SET, 172, 82, 96, 14),
    LText("(Used to display each instrument name)", IDC_TRACK_PROPERTY_DRUM_NOTE, 126, 98, 142, 8),
    LText("Tick correction(&T) :  ", IDC_TRACK_PROPERTY_TICK_LABEL, 7, 115, 70, 8),
    EditText(IDC_TRACK_PROPERTY_TICK, 80, 113, 40, 14),
    Spin(IDC_TRACK_PROPERTY_TICK_SPIN, 120, 113),
    EditText(IDC_TRACK_PROPERTY_FROM, 136, 113, 40, 14),
    Spin(IDC_TRACK_PROPERTY_FROM_SPIN, 176, 113),
    LText("After measures", IDC_TRACK_PROPERTY_FROM_LABEL, 190, 115, 78, 8),
    LText("Key correction(&E) :  ", IDC_TRACK_PROPERTY_KEY_LABEL, 7, 133, 70, 8),
    EditText(IDC_TRACK_PROPERTY_KEY, 80, 131, 40, 14),
    Spin(IDC_TRACK_PROPERTY_KEY_SPIN, 120, 131),
    LText("Gate correction(&G) :  ", IDC_TRACK_PROPERTY_GATE_NAME, 7, 151, 70, 8),
    EditText(IDC_TRACK_PROPERTY_GATE, 80, 149, 40, 14),
    Spin(IDC_TRACK_PROPERTY_GATE_SPIN, 120, 149),
    LText("% (Note events only)", IDC_TRACK_PROPERTY_GATE_LABEL, 134, 151, 134, 8),
    LText("Onion color(&O) :  ", IDC_TRACK_PROPERTY_ONION_LABEL, 7, 169, 70, 8),
    ComboBox(IDC_TRACK_PROPERTY_ONION, 80, 167, 60, 120, CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | WS_VSCROLL),
    LText("Key range(&B) :  ", -1, 7, 187, 70, 8),
    EditText(IDC_TRACK_PROPERTY_LOW, 80, 185, 40, 14),
    Spin(IDC_TRACK_PROPERTY_LOW_SPIN, 120, 185),
    CText("～", IDC_TRACK_PROPERTY_RANGE_MARK, 132, 187, 12, 8),
    EditText(IDC_TRACK_PROPERTY_HIGH, 146, 185, 40, 14),
    Spin(IDC_TRACK_PROPERTY_HIGH_SPIN, 186, 185),
    PushButton("Audition(&P)", IDC_PREVIEW_AUDITION, 7, 208, 60, 14),
    PushButton("Cancel Audition", IDC_PREVIEW_CANCEL, 70, 208, 60, 14),
    DefPushButton("OK", IDOK, 164, 208, 50, 14),
    PushButton("Cancel", IDCANCEL, 218, 208, 50, 14),
};

const SDialogItemTemplate kFileItems[] = {
    LText("Song name(&T) :  ", -1, 7, 9, 80, 8),
    EditText(IDC_FILE_PROPERTY_TITLE, 90, 7, 200, 14),
    PushButton("Reset...", IDC_FILE_PROPERTY_DEFAULT_TITLE, 294, 7, 44, 14),
    LText("Copyright(&C) :  ", -1, 7, 27, 80, 8),
    EditText(IDC_FILE_PROPERTY_COPYRIGHT, 90, 25, 200, 14),
    PushButton("Reset...", IDC_FILE_PROPERTY_DEFAULT_COPYRIGHT, 294, 25, 44, 14),
    LText("resolution(&R) :  ", -1, 7, 45, 80, 8),
    ComboBox(IDC_FILE_PROPERTY_RESOLUTION, 90, 43, 60, 150),
    LText("SMF save destination(&S) :  ", -1, 7, 63, 80, 8),
    EditText(IDC_FILE_PROPERTY_SMF_PATH, 90, 61, 200, 14, ES_AUTOHSCROLL | ES_READONLY),
    PushButton("clear(&L)", IDC_FILE_PROPERTY_SMF_CLEAR, 294, 61, 44, 14),
    LText("Working hours(&W) :  ", -1, 7, 81, 80, 8),
    EditText(IDC_FILE_PROPERTY_WORK_TIME, 90, 79, 100, 14, ES_AUTOHSCROLL | ES_READONLY),
    PushButton("Reset(&I)", IDC_FILE_PROPERTY_WORK_RESET, 194, 79, 44, 14),
    LText("MIDI-OUT(&O) :  ", -1, 7, 99, 80, 8),
    Control("", IDC_FILE_PROPERTY_PORTS, "SysListView32", kReport, 7, 109, 331, 90),
    PushButton("Save the current MIDI-OUT setting to a file(&F)", IDC_FILE_PROPERTY_PORTS_SAVE, 7, 202, 200,
               14),
    PushButton("clear(&E)", IDC_FILE_PROPERTY_PORTS_CLEAR, 210, 202, 44, 14),
    LText("Notes(&M) :  ", -1, 7, 222, 80, 8),
    EditText(IDC_FILE_PROPERTY_NOTES, 7, 232, 331, 50,
             ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL),
    DefPushButton("OK", IDOK, 234, 288, 50, 14),
    PushButton("Cancel", IDCANCEL, 288, 288, 50, 14),
};

const SDialogItemTemplate kDefaultTrackItems[] = {
    LText("port(&P) : ", -1, 7, 7, 100, 8),
    Control("", IDC_DEFAULT_TRACK_PORTS, "SysListView32", kReport | LVS_NOCOLUMNHEADER, 7, 18, 120, 150),
    LText("truck(&T) : ", -1, 134, 7, 100, 8),
    ListBox(IDC_DEFAULT_TRACK_TRACKS, 134, 18, 150, 150,
            LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT | WS_VSCROLL),
    PushButton("Select all(&A)", IDC_DEFAULT_TRACK_ALL, 134, 172, 60, 14),
    PushButton("Unselect All(&C)", IDC_DEFAULT_TRACK_NONE, 198, 172, 60, 14),
    DefPushButton("OK", IDOK, 180, 192, 50, 14),
    PushButton("Cancel", IDCANCEL, 234, 192, 50, 14),
};

const SDialogItemTemplate kParameterItems[] = {
    EditText(IDC_PARAMETER_TEXT, 7, 7, 200, 160, ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL),
    EditText(IDC_PARAMETER_HELP, 212, 7, 150, 160, ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY | WS_VSCROLL),
    DefPushButton("OK", IDOK, 258, 172, 50, 14),
    PushButton("Cancel", IDCANCEL, 312, 172, 50, 14),
};

const SDialogItemTemplate kTrackSyncItems[] = {
    Control("", IDC_TRACK_SYNC_LIST, "SysListView32", kReport, 7, 7, 220, 150),
    GroupBox("Setting", IDC_TRACK_SYNC_GROUP, 232, 7, 150, 86),
    AutoRadioButton("Do not process(&F)", IDC_TRACK_SYNC_OFF, 240, 20, 130, 10, WS_GROUP | WS_TABSTOP),
    AutoRadioButton("To process(&O)", IDC_TRACK_SYNC_ON, 240, 34, 130, 10),
    AutoRadioButton("Process events after specified bars(&A)", IDC_TRACK_SYNC_FROM, 240, 48, 138, 10),
    EditText(IDC_TRACK_SYNC_MEASURE, 252, 64, 40, 14),
    Spin(IDC_TRACK_SYNC_MEASURE_SPIN, 292, 64),
    LText("After measures", IDC_TRACK_SYNC_MEASURE_LABEL, 306, 66, 70, 8),
    DefPushButton("OK", IDOK, 278, 143, 50, 14),
    PushButton("Cancel", IDCANCEL, 332, 143, 50, 14),
};

} // namespace

extern const SDialogTemplate kDialogTrackProperty;
const SDialogTemplate kDialogTrackProperty = DialogResource(
    IDD_TRACK_PROPERTY, "Track properties", 0, 0, 275, 229, kDialogStyle, kTrackItems, CountOf(kTrackItems));
extern const SDialogTemplate kDialogFileProperty;
const SDialogTemplate kDialogFileProperty = DialogResource(IDD_FILE_PROPERTY, "Song property", 0, 0, 345, 309,
                                                           kDialogStyle, kFileItems, CountOf(kFileItems));
extern const SDialogTemplate kDialogInsertDefaultTrack;
const SDialogTemplate kDialogInsertDefaultTrack =
    DialogResource(IDD_INSERT_DEFAULT_TRACK, "Add default track", 0, 0, 291, 213, kDialogStyle,
                   kDefaultTrackItems, CountOf(kDefaultTrackItems));
extern const SDialogTemplate kDialogParameter;
const SDialogTemplate kDialogParameter = DialogResource(
    IDD_PARAMETER, "Variable table", 0, 0, 369, 193, kDialogStyle, kParameterItems, CountOf(kParameterItems));
extern const SDialogTemplate kDialogTrackSyncMidiState;
const SDialogTemplate kDialogTrackSyncMidiState = DialogResource(
    IDD_TRACK_SYNC_MIDI_STATE, "[MID track setting of function to adjust device status] function", 0, 0, 389,
    164, kDialogStyle, kTrackSyncItems, CountOf(kTrackSyncItems));
