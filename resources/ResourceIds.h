#pragma once

// The numbers of the program's resources and of the controls in its dialog templates. Dialogs,
// menus and strings are found by these numbers; the program's code reaches controls by them.

#include "platform/core/Types.h"

// --- Dialog templates ----------------------------------------------------------------------------

constexpr UINT IDD_INPUT_ONE_TEXT = 240;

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
