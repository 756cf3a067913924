// The parameter dialogs of harmony parts, pattern slice, lyrics pouring, several control
// changes, the overlapping-note correction and tap tempo.

#include "platform/gui/Resource.h"
#include "resources/EditDialogIds.h"
#include "resources/ResourceIds.h"

namespace {

constexpr DWORD kSpin = UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_AUTOBUDDY | UDS_NOTHOUSANDS;
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kDropList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD kImageDropList =
    CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL | WS_TABSTOP;

#define CHORUS_ROW(i, y)                                                                                     \
    LText("&" #i " : ", -1, 14, y + 2, 14, 8), EditText(IDC_CHORUS_SHIFT_FIRST + i - 1, 30, y, 30, 12),      \
        Control("", IDC_CHORUS_SHIFT_SPIN_FIRST + i - 1, "msctls_updown32", kSpin, 60, y, 10, 12),           \
        ComboBox(IDC_CHORUS_DIRECTION_FIRST + i - 1, 74, y, 34, 60, kDropList),                              \
        EditText(IDC_CHORUS_VELOCITY_FIRST + i - 1, 114, y, 34, 12),                                         \
        Control("", IDC_CHORUS_VELOCITY_SPIN_FIRST + i - 1, "msctls_updown32", kSpin, 148, y, 10, 12),       \
        ComboBox(IDC_CHORUS_TRACK_FIRST + i - 1, 156, y, 140, 120, kImageDropList)

const SDialogItemTemplate kChorusItems[] = {
    LText("Using the set scale information, create a harmonized part for the selected note of the current "
          "track.",
          -1, 7, 7, 296, 18),
    GroupBox("Configuration", -1, 7, 28, 296, 100),
    LText("Every time", -1, 30, 40, 42, 8),
    LText("direction", -1, 74, 40, 38, 8),
    LText("Velocity(%)", -1, 114, 40, 40, 8),
    LText("Destination", -1, 156, 40, 60, 8),
    CHORUS_ROW(1, 52),
    CHORUS_ROW(2, 68),
    CHORUS_ROW(3, 84),
    CHORUS_ROW(4, 100),
    LText("※ One setting is not processed", -1, 14, 116, 200, 8),
    AutoCheckBox("Erase the original note(&D)", IDC_CHORUS_DELETE, 7, 134, 150, 10),
    PushButton("Audition(&P)", IDC_PREVIEW_AUDITION, 7, 152, 60, 14),
    PushButton("Cancel Audition", IDC_PREVIEW_CANCEL, 69, 152, 60, 14),
    DefPushButton("OK", IDOK, 199, 152, 50, 14),
    PushButton("Cancel", IDCANCEL, 253, 152, 50, 14),
};

const SDialogItemTemplate kSliceItems[] = {
    GroupBox("pattern", -1, 7, 7, 300, 118),
    AutoRadioButton("Import and use patterns from existing data(&N)", IDC_SLICE_MODE_CAPTURE, 14, 19, 200, 10,
                    WS_GROUP | WS_TABSTOP),
    // The two radios follow each other: they are one group.
    AutoRadioButton("Use registered pattern(&U)", IDC_SLICE_MODE_REGISTERED, 14, 88, 200, 10),
    LText("Prepare a measure to capture the pattern in advance.\n(It captures the start position of the note "
          "as "
          "the slice position)",
          IDC_SLICE_HELP, 24, 31, 276, 18),
    LText("Measure to take pattern(&I) :  ", IDC_SLICE_LABEL_1, 24, 53, 100, 8),
    EditText(IDC_SLICE_PATTERN_MEASURE, 126, 51, 40, 12),
    Control("", IDC_SLICE_PATTERN_MEASURE_SPIN, "msctls_updown32", kSpin, 166, 51, 10, 12),
    LText("error(&E) :  ", IDC_SLICE_LABEL_2, 24, 69, 100, 8),
    EditText(IDC_SLICE_TOLERANCE, 126, 67, 40, 12),
    Control("", IDC_SLICE_TOLERANCE_SPIN, "msctls_updown32", kSpin, 166, 67, 10, 12),
    LText("Tick", IDC_SLICE_TOLERANCE_UNIT, 180, 69, 20, 8),
    PushButton("Register this pattern(&R)...", IDC_SLICE_REGISTER, 204, 66, 96, 14),
    ComboBox(IDC_SLICE_PATTERNS, 24, 102, 200, 120, kDropList),
    PushButton("Delete(&D)", IDC_SLICE_DELETE, 228, 101, 50, 14),
    GroupBox("Object", -1, 7, 130, 300, 44),
    LText("Measure to slice(&M) :  ", -1, 14, 144, 80, 8),
    EditText(IDC_SLICE_FIRST, 96, 142, 40, 12),
    Control("", IDC_SLICE_FIRST_SPIN, "msctls_updown32", kSpin, 136, 142, 10, 12),
    LText("～", -1, 150, 144, 10, 8),
    EditText(IDC_SLICE_LAST, 162, 142, 40, 12),
    Control("", IDC_SLICE_LAST_SPIN, "msctls_updown32", kSpin, 202, 142, 10, 12),
    AutoCheckBox("Reflect the velocity(&V)", IDC_SLICE_VELOCITY, 14, 159, 150, 10),
    PushButton("Audition(&P)", IDC_PREVIEW_AUDITION, 7, 182, 60, 14),
    PushButton("Cancel audition", IDC_PREVIEW_CANCEL, 69, 182, 60, 14),
    DefPushButton("OK", IDOK, 203, 182, 50, 14),
    PushButton("Cancel", IDCANCEL, 257, 182, 50, 14),
};

const SDialogItemTemplate kLyricsItems[] = {
    LText("lyrics(&L) :  ", -1, 7, 7, 60, 8),
    EditText(IDC_LYRICS_TEXT, 7, 18, 150, 160,
             ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
    LText("※ One row = 1 event.", -1, 7, 182, 150, 8),
    PushButton("Restore previous lyrics(&T)", IDC_LYRICS_RESTORE, 7, 194, 150, 14),
    PushButton("Recover lyrics from lyrics event(&E)", IDC_LYRICS_RECOVER, 7, 210, 150, 14),
    LText("Start position(&B)  :", -1, 166, 20, 70, 8),
    EditText(IDC_LYRICS_START, 238, 18, 80, 12),
    GroupBox("Insertion position(&I)", -1, 166, 38, 152, 82),
    AutoRadioButton("Evenly spaced(&F)", IDC_LYRICS_MODE_EVEN, 173, 50, 120, 10, WS_GROUP | WS_TABSTOP),
    AutoRadioButton("Just before the note event(&R)", IDC_LYRICS_MODE_BEFORE, 173, 82, 140, 10),
    AutoRadioButton("Immediately after the note event(&N)", IDC_LYRICS_MODE_AFTER, 173, 98, 140, 10),
    LText("interval(&S) :  ", IDC_LYRICS_STEP_LABEL, 183, 64, 50, 8),
    EditText(IDC_LYRICS_STEP, 235, 62, 40, 12),
    Control("", IDC_LYRICS_STEP_SPIN, "msctls_updown32", kSpin, 275, 62, 10, 12),
    LText("Tick", IDC_LYRICS_STEP_UNIT, 289, 64, 20, 8),
    AutoCheckBox("Delete all existing lyrics events after the start position of the current track(&D)",
                 IDC_LYRICS_DELETE, 7, 230, 311, 10),
    PushButton("Audition(&P)", IDC_PREVIEW_AUDITION, 166, 174, 74, 14),
    PushButton("Cancel Audition", IDC_PREVIEW_CANCEL, 244, 174, 74, 14),
    DefPushButton("OK", IDOK, 214, 246, 50, 14),
    PushButton("Cancel", IDCANCEL, 268, 246, 50, 14),
};

const SDialogItemTemplate kInsertCCItems[] = {
    GroupBox("Configuration", -1, 7, 7, 246, 214),
    LText("macro(&M) : ", -1, 14, 19, 60, 8),
    Control("", IDC_INSERTCC_TREE, "SysTreeView32",
            TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 14,
            30, 232, 120),
    EditText(IDC_INSERTCC_MEMO, 14, 154, 232, 40, ES_MULTILINE | ES_READONLY | WS_VSCROLL | WS_BORDER),
    LText("Step(&S) :  ", -1, 14, 202, 40, 8),
    EditText(IDC_INSERTCC_STEP, 56, 200, 40, 12),
    Control("", IDC_INSERTCC_STEP_SPIN, "msctls_updown32", kSpin, 96, 200, 10, 12),
    DefPushButton("OK", IDOK, 149, 227, 50, 14),
    PushButton("Cancel", IDCANCEL, 203, 227, 50, 14),
};

const SDialogItemTemplate kOverlapItems[] = {
    LText("Find duplicate notes and adjust Gate to avoid duplication.", -1, 7, 7, 246, 8),
    GroupBox("Configuration", -1, 7, 20, 246, 48),
    LText("If you are having trouble getting legato after correction, adjust the following values.", -1, 14,
          32, 232, 16),
    LText("Length to make it shorter after correction :  ", -1, 14, 52, 150, 8),
    EditText(IDC_OVERLAP_GAP, 166, 50, 40, 12),
    Control("", IDC_OVERLAP_GAP_SPIN, "msctls_updown32", kSpin, 206, 50, 10, 12),
    DefPushButton("OK", IDOK, 149, 74, 50, 14),
    PushButton("Cancel", IDCANCEL, 203, 74, 50, 14),
};

const SDialogItemTemplate kTapTempoItems[] = {
    GroupBox("Configuration", -1, 7, 7, 226, 64),
    LText("Beat track(&B) :  ", -1, 14, 21, 60, 8),
    ComboBox(IDC_TAPTEMPO_TRACK, 76, 19, 150, 120, kImageDropList),
    LText("Bar(&M) :  ", -1, 14, 39, 60, 8),
    EditText(IDC_TAPTEMPO_FIRST, 76, 37, 40, 12),
    Control("", IDC_TAPTEMPO_FIRST_SPIN, "msctls_updown32", kSpin, 116, 37, 10, 12),
    LText("～", -1, 130, 39, 10, 8),
    EditText(IDC_TAPTEMPO_LAST, 142, 37, 40, 12),
    Control("", IDC_TAPTEMPO_LAST_SPIN, "msctls_updown32", kSpin, 182, 37, 10, 12),
    LText("※ The selection range information is used as the initial value.", -1, 14, 56, 212, 8),
    DefPushButton("OK", IDOK, 129, 77, 50, 14),
    PushButton("Cancel", IDCANCEL, 183, 77, 50, 14),
};

} // namespace

extern const SDialogTemplate kDialogChorus;
const SDialogTemplate kDialogChorus = DialogResource(IDD_CHORUS, "ハモリパートの生成", 0, 0, 310, 173, kStyle,
                                                     kChorusItems, CountOf(kChorusItems));
extern const SDialogTemplate kDialogPatternSlice;
const SDialogTemplate kDialogPatternSlice = DialogResource(IDD_PATTERN_SLICE, "Pattern slice", 0, 0, 314, 203,
                                                           kStyle, kSliceItems, CountOf(kSliceItems));
extern const SDialogTemplate kDialogPourLyrics;
const SDialogTemplate kDialogPourLyrics = DialogResource(IDD_POUR_LYRICS, "Pour the lyrics", 0, 0, 325, 267,
                                                         kStyle, kLyricsItems, CountOf(kLyricsItems));
extern const SDialogTemplate kDialogInsertCCMulti;
const SDialogTemplate kDialogInsertCCMulti =
    DialogResource(IDD_INSERT_CC_MULTI, "Insert control change event (s)", 0, 0, 260, 248, kStyle,
                   kInsertCCItems, CountOf(kInsertCCItems));
extern const SDialogTemplate kDialogCorrectionOverlapNote;
const SDialogTemplate kDialogCorrectionOverlapNote =
    DialogResource(IDD_CORRECTION_OVERLAP_NOTE, "Collective correction of duplicate notes", 0, 0, 260, 95,
                   kStyle, kOverlapItems, CountOf(kOverlapItems));
extern const SDialogTemplate kDialogTapTempo;
const SDialogTemplate kDialogTapTempo = DialogResource(IDD_TAP_TEMPO, "Tap Tempo & Fit", 0, 0, 240, 98,
                                                       kStyle, kTapTempoItems, CountOf(kTapTempoItems));
