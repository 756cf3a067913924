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

// --- Event list --------------------------------------------------------------------------------------

// The display filter's dialog: the switch of the filter, the kind check boxes in their group, the
// controller tree with its label, the reset button and the preset row.
constexpr UINT IDD_EVENT_LIST_FILTER = 187;
constexpr int IDC_EVENT_FILTER_ENABLE = 1168;
constexpr int IDC_EVENT_FILTER_GROUP = 1304;
constexpr int IDC_EVENT_FILTER_NOTE = 1311;
constexpr int IDC_EVENT_FILTER_PROGRAM_CHANGE = 1312;
constexpr int IDC_EVENT_FILTER_ALL_CONTROL_CHANGES = 1313;
constexpr int IDC_EVENT_FILTER_TREE = 1314;
constexpr int IDC_EVENT_FILTER_EXCLUSIVE = 1315;
constexpr int IDC_EVENT_FILTER_COMMENT = 1316;
constexpr int IDC_EVENT_FILTER_FORMULA = 1317;
constexpr int IDC_EVENT_FILTER_TEMPO = 1318;
constexpr int IDC_EVENT_FILTER_LYRICS = 1319;
constexpr int IDC_EVENT_FILTER_CUE_POINT = 1320;
constexpr int IDC_EVENT_FILTER_MEASURE_LINK = 1321;
constexpr int IDC_EVENT_FILTER_TIME_SIGNATURE = 1322;
constexpr int IDC_EVENT_FILTER_MARK = 1323;
constexpr int IDC_EVENT_FILTER_KEY_SIGNATURE = 1324;
constexpr int IDC_EVENT_FILTER_SCALE = 1325;
constexpr int IDC_EVENT_FILTER_CHORD = 1326;
constexpr int IDC_EVENT_FILTER_TREE_LABEL = 1327;
constexpr int IDC_EVENT_FILTER_CONTROL_GROUP = 1328;
constexpr int IDC_EVENT_FILTER_RESET = 1120;

// --- Drop-down pop-ups ---------------------------------------------------------------------------

// The borderless pop-ups with a one-column list and with a tree, each control filling it.
constexpr UINT IDD_POPUP_LIST = 137;
constexpr UINT IDD_POPUP_TREE = 138;
constexpr int IDC_POPUP_LIST = 1016;
constexpr int IDC_POPUP_TREE = 1017;

// --- Event graph -----------------------------------------------------------------------------------

// The onion-skin dialog of an event-graph pane: the preset row, the macro tree to drag from, the
// list of lanes shown, the selected lane's properties and the two options.
constexpr UINT IDD_EVENT_GRAPH_ONIONSKIN = 294;
constexpr int IDC_ONIONSKIN_TREE = 1380;
constexpr int IDC_ONIONSKIN_LIST = 1017;
constexpr int IDC_ONIONSKIN_DELETE = 1027;
constexpr int IDC_ONIONSKIN_GROUP = 1261;
constexpr int IDC_ONIONSKIN_VISIBLE = 1382;
constexpr int IDC_ONIONSKIN_COLOR_LABEL = 1259;
constexpr int IDC_ONIONSKIN_COLOR = 1258;
constexpr int IDC_ONIONSKIN_CHOOSE_COLOR = 1253;
constexpr int IDC_ONIONSKIN_SHOW_ANCHORS = 1383;
constexpr int IDC_ONIONSKIN_BEHIND_GRID = 1384;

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
