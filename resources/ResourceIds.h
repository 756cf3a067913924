#pragma once

// The numbers of the program's resources and of the controls in its dialog templates. Dialogs,
// menus and strings are found by these numbers; the program's code reaches controls by them.

#include "platform/core/Types.h"

// --- Dialog templates ----------------------------------------------------------------------------

constexpr UINT IDD_INPUT_ONE_TEXT = 240;

// --- Icons -------------------------------------------------------------------------------------

// The application icon of the main window.
constexpr UINT IDR_MAINFRAME_ICON = 128;

// --- Controls ------------------------------------------------------------------------------------

// The one-line text dialog: its description, the label before the field, the field and the
// button that puts the default text back.
constexpr int IDC_INPUT_DESCRIPTION = 1226;
constexpr int IDC_INPUT_LABEL = 1227;
constexpr int IDC_INPUT_TEXT = 1157;
constexpr int IDC_INPUT_RESET = 1120;

// --- Strings -------------------------------------------------------------------------------------

// The status bar's panes, sized by these texts.
constexpr UINT ID_INDICATOR_POSITION = 1005;
constexpr UINT ID_INDICATOR_VALUE = 1006;
constexpr UINT ID_INDICATOR_SELECTION = 1007;

// --- Small dialogs of the controls and the shell -------------------------------------------------

// The about box: the version line and the copyright line.
constexpr UINT IDD_ABOUTBOX = 100;
constexpr int IDC_ABOUT_VERSION = 1000;
constexpr int IDC_ABOUT_COPYRIGHT = 1001;

// The preset row of every dialog that keeps named presets: the names, save and delete.
constexpr int IDC_PRESET_COMBO = 1033;
constexpr int IDC_PRESET_SAVE = 1035;
constexpr int IDC_PRESET_DELETE = 1036;

// The row of favourite folders below the song files' open and save dialogs.
constexpr UINT IDD_FILE_FAVORITES = 152;

// The Standard MIDI File save dialog's extra row (the favourites, the format, the loop's repeat
// count with its label and up-down control) and the port dialog of an import.
constexpr UINT IDD_SMF_FILE = 321;
constexpr int IDC_SMF_FORMAT = 1538;
constexpr int IDC_SMF_REPEAT = 1500;
constexpr int IDC_SMF_REPEAT_SPIN = 1501;
constexpr int IDC_SMF_REPEAT_LABEL = 1503;
constexpr UINT IDD_SMF_READ_PORT = 318;
constexpr int IDC_SMF_READ_PORT_LIST = 1014;

// --- Piano roll ------------------------------------------------------------------------------------

// The pen-chord dialog: the slot list (a drag list), the selected slot's name and offset text,
// the sample chords and the offset text of the chosen one, and the audition's base key with its
// up-down control and the audition button.
constexpr UINT IDD_PEN_CHORD = 292;
constexpr int IDC_PEN_CHORD_LIST = 1016;
constexpr int IDC_PEN_CHORD_NAME = 1120;
constexpr int IDC_PEN_CHORD_OFFSETS = 1367;
constexpr int IDC_PEN_CHORD_SAMPLES = 1365;
constexpr int IDC_PEN_CHORD_SAMPLE_OFFSETS = 1366;
constexpr int IDC_PEN_CHORD_BASE_KEY = 1368;
constexpr int IDC_PEN_CHORD_BASE_KEY_SPIN = 1369;
constexpr int IDC_PEN_CHORD_AUDITION = 1023;

// --- Drop-down pop-ups ---------------------------------------------------------------------------

// The borderless pop-ups with a one-column list and with a tree, each control filling it.
constexpr UINT IDD_POPUP_LIST = 137;
constexpr UINT IDD_POPUP_TREE = 138;
constexpr int IDC_POPUP_LIST = 1016;
constexpr int IDC_POPUP_TREE = 1017;
// --- Keyboard controls -----------------------------------------------------------------------------

// The key picker: its keyboard control fills the client area.
constexpr UINT IDD_KEYBOARD_REFERENCE = 155;

// The scale and chord guide: the show box, the five mode radios in their order, the root, scale
// and chord-type lists, the nine colour buttons (colours 5, 6, 11 to 17), the place of the
// key-colour editor, the sound-preview box and the preview button.
constexpr UINT IDD_PIANO_ROLL_CHORD = 272;
constexpr int IDC_GUIDE_SHOW = 1168;
constexpr int IDC_GUIDE_MODE_SCALE = 1054;
constexpr int IDC_GUIDE_MODE_CHORD = 1055;
constexpr int IDC_GUIDE_MODE_SONG_SCALES = 1057;
constexpr int IDC_GUIDE_MODE_SONG_CHORDS = 1058;
constexpr int IDC_GUIDE_MODE_CUSTOM = 1056;
constexpr int IDC_GUIDE_SCALE_ROOT = 1246;
constexpr int IDC_GUIDE_SCALE = 1243;
constexpr int IDC_GUIDE_CHORD_ROOT = 1244;
constexpr int IDC_GUIDE_CHORD_TYPE = 1245;
constexpr int IDC_GUIDE_COLOR_5 = 1531;
constexpr int IDC_GUIDE_COLOR_6 = 1525;
constexpr int IDC_GUIDE_COLOR_11 = 1526;
constexpr int IDC_GUIDE_COLOR_12 = 1527;
constexpr int IDC_GUIDE_COLOR_13 = 1528;
constexpr int IDC_GUIDE_COLOR_14 = 1529;
constexpr int IDC_GUIDE_COLOR_15 = 1530;
constexpr int IDC_GUIDE_COLOR_16 = 1532;
constexpr int IDC_GUIDE_COLOR_17 = 1533;
constexpr int IDC_GUIDE_KEY_COLORS = 1523;
constexpr int IDC_GUIDE_SOUND_PREVIEW = 1449;
constexpr int IDC_GUIDE_PREVIEW = 1023;
// --- Select range, chord search, templates, parts files ------------------------------------------

// The selection from a typed range: the two positions, what is selected (track list, event list,
// event graph 2 or 1), the tracks of a track-list selection, the two track lists and Apply.
constexpr UINT IDD_SELECT = 276;
constexpr int IDC_SELECT_FROM = 1266;
constexpr int IDC_SELECT_TO = 1268;
constexpr int IDC_SELECT_KIND_TRACK_LIST = 1445;
constexpr int IDC_SELECT_KIND_EVENT_LIST = 1076;
constexpr int IDC_SELECT_KIND_GRAPH2 = 1078;
constexpr int IDC_SELECT_KIND_GRAPH1 = 1079;
constexpr int IDC_SELECT_TRACK_GROUP = 1446;
constexpr int IDC_SELECT_TRACK_CURRENT = 1271;
constexpr int IDC_SELECT_TRACK_RANGE = 1054;
constexpr int IDC_SELECT_TRACK_ALL = 1055;
constexpr int IDC_SELECT_FIRST_TRACK = 1273;
constexpr int IDC_SELECT_LAST_TRACK = 1274;
constexpr int IDC_SELECT_FIRST_LABEL = 1275;
constexpr int IDC_SELECT_LAST_LABEL = 1276;
constexpr int IDC_SELECT_APPLY = 1206;

// The chord search window: the one-octave key editor whose marks are the searched chord.
constexpr UINT IDD_SEARCH = 219;
constexpr int IDC_SEARCH_KEYS = 1523;

// The template insert: the template tree, the step between items, the items, the comment and the
// clipboard choice.
constexpr UINT IDD_TEMPLATE = 171;
constexpr int IDC_TEMPLATE_TREE = 1173;
constexpr int IDC_TEMPLATE_STEP = 1084;
constexpr int IDC_TEMPLATE_STEP_SPIN = 1085;
constexpr int IDC_TEMPLATE_ITEMS = 1176;
constexpr int IDC_TEMPLATE_COMMENT = 1074;
constexpr int IDC_TEMPLATE_CLIPBOARD = 1443;

// The rows of the parts file dialogs: 316 below the save dialog, 317 below the open dialog with
// the paste method and the audition. Both have the registered folders' tree, the favourite row,
// the initial-folder button, a separator and the register and unregister buttons.
constexpr UINT IDD_PART_FILE_SAVE = 316;
constexpr UINT IDD_PART_FILE_OPEN = 317;
constexpr int IDC_PART_FILE_TREE = 1017;
constexpr int IDC_PART_FILE_INITIAL_FOLDER = 1468;
constexpr int IDC_PART_FILE_SEPARATOR = 1338;
constexpr int IDC_PART_FILE_REGISTER = 1479;
constexpr int IDC_PART_FILE_UNREGISTER = 1478;
constexpr int IDC_PART_FILE_PASTE_MODE = 1034;
