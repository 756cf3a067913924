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

// --- Selection filter and its controller list ------------------------------------------------------

// The narrow-selection dialog: the four range checks with their edits, spins, outside checks and
// range windows (placeholders), the kind checks, the chord checks and window, the tick kind, the
// controller list with its button, Apply and Batch change.
constexpr UINT IDD_SELECTION_FILTER = 174;
constexpr int IDC_SELFILTER_VALUE = 1191;
constexpr int IDC_SELFILTER_GATE = 1198;
constexpr int IDC_SELFILTER_STEP = 1207;
constexpr int IDC_SELFILTER_TICK = 1212;
constexpr int IDC_SELFILTER_VALUE_MIN = 1192;
constexpr int IDC_SELFILTER_VALUE_MIN_SPIN = 1199;
constexpr int IDC_SELFILTER_VALUE_MAX = 1200;
constexpr int IDC_SELFILTER_VALUE_MAX_SPIN = 1201;
constexpr int IDC_SELFILTER_GATE_MIN = 1202;
constexpr int IDC_SELFILTER_GATE_MIN_SPIN = 1203;
constexpr int IDC_SELFILTER_GATE_MAX = 1204;
constexpr int IDC_SELFILTER_GATE_MAX_SPIN = 1205;
constexpr int IDC_SELFILTER_STEP_MIN = 1208;
constexpr int IDC_SELFILTER_STEP_MIN_SPIN = 1209;
constexpr int IDC_SELFILTER_STEP_MAX = 1210;
constexpr int IDC_SELFILTER_STEP_MAX_SPIN = 1211;
constexpr int IDC_SELFILTER_TICK_MIN = 1306;
constexpr int IDC_SELFILTER_TICK_MIN_SPIN = 1307;
constexpr int IDC_SELFILTER_TICK_MAX = 1308;
constexpr int IDC_SELFILTER_TICK_MAX_SPIN = 1309;
constexpr int IDC_SELFILTER_NOTE_ERROR = 1500;
constexpr int IDC_SELFILTER_NOTE_ERROR_SPIN = 1501;
constexpr int IDC_SELFILTER_VALUE_RANGE = 1068;
constexpr int IDC_SELFILTER_GATE_RANGE = 1071;
constexpr int IDC_SELFILTER_STEP_RANGE = 1070;
constexpr int IDC_SELFILTER_TICK_RANGE = 1072;
constexpr int IDC_SELFILTER_VALUE_OUTSIDE = 1397;
constexpr int IDC_SELFILTER_GATE_OUTSIDE = 1398;
constexpr int IDC_SELFILTER_STEP_OUTSIDE = 1400;
constexpr int IDC_SELFILTER_TICK_OUTSIDE = 1401;
constexpr int IDC_SELFILTER_NOTE = 1352;
constexpr int IDC_SELFILTER_PROGRAM_CHANGE = 1312;
constexpr int IDC_SELFILTER_CONTROL_CHANGE = 1313;
constexpr int IDC_SELFILTER_EXCLUSIVE = 1315;
constexpr int IDC_SELFILTER_COMMENT = 1316;
constexpr int IDC_SELFILTER_FORMULA = 1317;
constexpr int IDC_SELFILTER_TEMPO = 1318;
constexpr int IDC_SELFILTER_LYRICS = 1319;
constexpr int IDC_SELFILTER_CUE_POINT = 1320;
constexpr int IDC_SELFILTER_MEASURE_LINK = 1321;
constexpr int IDC_SELFILTER_TIME_SIGNATURE = 1322;
constexpr int IDC_SELFILTER_MARK = 1323;
constexpr int IDC_SELFILTER_KEY_SIGNATURE = 1324;
constexpr int IDC_SELFILTER_SCALE = 1325;
constexpr int IDC_SELFILTER_CHORD = 1326;
constexpr int IDC_SELFILTER_CHORD_TOP = 1467;
constexpr int IDC_SELFILTER_CHORD_BOTTOM = 1468;
constexpr int IDC_SELFILTER_TICK_KIND = 1511;
constexpr int IDC_SELFILTER_TICK_KIND_LABEL = 1512;
constexpr int IDC_SELFILTER_CC_DETAIL = 1450;
constexpr int IDC_SELFILTER_CC_LIST = 1451;
constexpr int IDC_SELFILTER_APPLY = 1206;
constexpr int IDC_SELFILTER_BATCH = 1399;
// Its controller picker: the checkable macro tree, "Specify individually" and "Unlock All".
constexpr UINT IDD_SELECTION_FILTER_CC_DETAIL = 310;
constexpr int IDC_SELFILTER_CC_TREE = 1314;
constexpr int IDC_SELFILTER_CC_INDIVIDUAL = 1453;
constexpr int IDC_SELFILTER_CC_UNLOCK = 1120;

// --- Control-change replace dialogs ------------------------------------------------------------------

// The single replace dialog and the pair editor: both id fields with their spins and trees.
constexpr UINT IDD_CC_REPLACE = 305;
constexpr UINT IDD_CC_REPLACE_MULTI = 313;
constexpr UINT IDD_CC_REPLACE_MULTI_EDIT = 314;
constexpr UINT IDD_CC_REPLACE_MULTI_TOOL = 315;
constexpr int IDC_CCREPLACE_SEARCH = 1437;
constexpr int IDC_CCREPLACE_SEARCH_SPIN = 1438;
constexpr int IDC_CCREPLACE_AFTER = 1439;
constexpr int IDC_CCREPLACE_AFTER_SPIN = 1440;
constexpr int IDC_CCREPLACE_SEARCH_TREE = 1441;
constexpr int IDC_CCREPLACE_AFTER_TREE = 1064;
constexpr int IDC_CCREPLACE_OFFSET = 1459;
constexpr int IDC_CCREPLACE_APPLY = 1206;
// The multiple replace dialog: the pair list and its buttons; the bulk text and its instructions.
constexpr int IDC_CCREPLACE_LIST = 1016;
constexpr int IDC_CCREPLACE_ADD = 1025;
constexpr int IDC_CCREPLACE_EDIT = 1026;
constexpr int IDC_CCREPLACE_DELETE = 1027;
constexpr int IDC_CCREPLACE_BULK = 1464;
constexpr int IDC_CCREPLACE_BULK_TEXT = 1107;
constexpr int IDC_CCREPLACE_BULK_HELP = 1108;

// --- Harmony, pattern slice, lyrics, several controllers, overlaps, tap tempo -------------------------

// Harmony parts: per voice row the degree edit and spin, direction, velocity edit and spin and the
// destination track, then the erase check.
constexpr UINT IDD_CHORUS = 217;
constexpr int IDC_CHORUS_SHIFT_FIRST = 1556;         // .. 1559
constexpr int IDC_CHORUS_SHIFT_SPIN_FIRST = 1560;    // .. 1563
constexpr int IDC_CHORUS_VELOCITY_FIRST = 1564;      // .. 1567
constexpr int IDC_CHORUS_VELOCITY_SPIN_FIRST = 1568; // .. 1571
constexpr int IDC_CHORUS_DIRECTION_FIRST = 1574;     // .. 1577
constexpr int IDC_CHORUS_TRACK_FIRST = 1551;         // .. 1554
constexpr int IDC_CHORUS_DELETE = 1550;
// Pattern slice.
constexpr UINT IDD_PATTERN_SLICE = 320;
constexpr int IDC_SLICE_PATTERNS = 1033;
constexpr int IDC_SLICE_TOLERANCE = 1500;
constexpr int IDC_SLICE_TOLERANCE_SPIN = 1501;
constexpr int IDC_SLICE_TOLERANCE_UNIT = 1512;
constexpr int IDC_SLICE_LAST = 1496;
constexpr int IDC_SLICE_LAST_SPIN = 1497;
constexpr int IDC_SLICE_FIRST = 1494;
constexpr int IDC_SLICE_FIRST_SPIN = 1495;
constexpr int IDC_SLICE_PATTERN_MEASURE = 1498;
constexpr int IDC_SLICE_PATTERN_MEASURE_SPIN = 1499;
constexpr int IDC_SLICE_MODE_CAPTURE = 1075;
constexpr int IDC_SLICE_MODE_REGISTERED = 1054;
constexpr int IDC_SLICE_VELOCITY = 1542;
constexpr int IDC_SLICE_HELP = 1543;
constexpr int IDC_SLICE_LABEL_1 = 1544;
constexpr int IDC_SLICE_LABEL_2 = 1545;
constexpr int IDC_SLICE_REGISTER = 1540;
constexpr int IDC_SLICE_DELETE = 1027;
// Pour lyrics.
constexpr UINT IDD_POUR_LYRICS = 216;
constexpr int IDC_LYRICS_STEP = 1084;
constexpr int IDC_LYRICS_STEP_SPIN = 1085;
constexpr int IDC_LYRICS_STEP_LABEL = 1548;
constexpr int IDC_LYRICS_STEP_UNIT = 1512;
constexpr int IDC_LYRICS_START = 1134;
constexpr int IDC_LYRICS_MODE_EVEN = 1075;
constexpr int IDC_LYRICS_MODE_BEFORE = 1055;
constexpr int IDC_LYRICS_MODE_AFTER = 1054;
constexpr int IDC_LYRICS_DELETE = 1550;
constexpr int IDC_LYRICS_TEXT = 1547;
constexpr int IDC_LYRICS_RESTORE = 1572;
constexpr int IDC_LYRICS_RECOVER = 1573;
// Several control changes.
constexpr UINT IDD_INSERT_CC_MULTI = 269;
constexpr int IDC_INSERTCC_STEP = 1084;
constexpr int IDC_INSERTCC_STEP_SPIN = 1085;
constexpr int IDC_INSERTCC_TREE = 1063;
constexpr int IDC_INSERTCC_MEMO = 1074;
// Overlapping-note correction.
constexpr UINT IDD_CORRECTION_OVERLAP_NOTE = 309;
constexpr int IDC_OVERLAP_GAP = 1264;
constexpr int IDC_OVERLAP_GAP_SPIN = 1265;
// Tap tempo and fit.
constexpr UINT IDD_TAP_TEMPO = 302;
constexpr int IDC_TAPTEMPO_LAST = 1268;
constexpr int IDC_TAPTEMPO_LAST_SPIN = 1410;
constexpr int IDC_TAPTEMPO_FIRST = 1266;
constexpr int IDC_TAPTEMPO_FIRST_SPIN = 1409;
constexpr int IDC_TAPTEMPO_TRACK = 1101;
// --- Event property dialogs --------------------------------------------------------------------

// Text events: the label and the text.
constexpr UINT IDD_EVENT_TEXT_PROPERTY = 167;
constexpr int IDC_EVENT_TEXT_LABEL = 1158;
constexpr int IDC_EVENT_TEXT = 1157;
// Key signature: the key list.
constexpr UINT IDD_EVENT_KEY_SIGNATURE_PROPERTY = 288;
constexpr int IDC_KEY_SIGNATURE_LIST = 1334;
// Time signature: numerator and denominator.
constexpr UINT IDD_EVENT_TIME_SIGNATURE_PROPERTY = 144;
constexpr int IDC_TIME_SIGNATURE_NUMERATOR = 1031;
constexpr int IDC_TIME_SIGNATURE_DENOMINATOR = 1032;
// Measure link: the linked measure and the key correction with their up-down controls.
constexpr UINT IDD_EVENT_MEASURE_LINK_PROPERTY = 312;
constexpr int IDC_MEASURE_LINK_MEASURE = 1028;
constexpr int IDC_MEASURE_LINK_MEASURE_SPIN = 1029;
constexpr int IDC_MEASURE_LINK_KEY = 1015;
constexpr int IDC_MEASURE_LINK_KEY_SPIN = 1016;
// Tempo: the tempo, the reference note and the quantize grid list.
constexpr UINT IDD_EVENT_TEMPO_PROPERTY = 149;
constexpr int IDC_TEMPO_VALUE = 1049;
constexpr int IDC_TEMPO_BEAT = 1021;
constexpr int IDC_TEMPO_GRID = 1016;
// Note: gate and velocity with up-downs, their histories, delete and clear.
constexpr UINT IDD_EVENT_NOTE_PROPERTY = 146;
constexpr int IDC_NOTE_GATE = 1021;
constexpr int IDC_NOTE_GATE_SPIN = 1022;
constexpr int IDC_NOTE_VELOCITY = 1043;
constexpr int IDC_NOTE_VELOCITY_SPIN = 1023;
constexpr int IDC_NOTE_GATE_HISTORY = 1044;
constexpr int IDC_NOTE_VELOCITY_HISTORY = 1045;
constexpr int IDC_NOTE_DELETE = 1027;
constexpr int IDC_NOTE_CLEAR = 1047;
// Variable assignment: the assignment and the help text.
constexpr UINT IDD_EVENT_FORMULA_PROPERTY = 148;
constexpr int IDC_FORMULA_TEXT = 1049;
constexpr int IDC_FORMULA_HELP = 1041;
// Chord and scale: root and type lists, the mode radios, the name, the key-colour editor's
// place, the colour buttons and (chord) the preview box.
constexpr UINT IDD_EVENT_CHORD_PROPERTY = 326;
constexpr UINT IDD_EVENT_SCALE_PROPERTY = 213;
constexpr int IDC_SCALE_CHORD_ROOT = 1522;
constexpr int IDC_CHORD_TYPE = 1532;
constexpr int IDC_SCALE_TYPE = 1243;
constexpr int IDC_SCALE_CHORD_MODE_LIST = 1075;
constexpr int IDC_SCALE_CHORD_MODE_CUSTOM = 1054;
constexpr int IDC_SCALE_CHORD_NAME_LABEL = 1216;
constexpr int IDC_SCALE_CHORD_NAME = 1120;
constexpr int IDC_SCALE_CHORD_KEY_COLORS = 1523;
constexpr int IDC_SCALE_CHORD_PREVIEW = 1050;
constexpr int IDC_CHORD_COLOR_5 = 1531;
constexpr int IDC_CHORD_COLOR_12 = 1525;
constexpr int IDC_CHORD_COLOR_13 = 1526;
constexpr int IDC_CHORD_COLOR_14 = 1527;
constexpr int IDC_CHORD_COLOR_15 = 1528;
constexpr int IDC_CHORD_COLOR_16 = 1529;
constexpr int IDC_CHORD_COLOR_17 = 1530;
constexpr int IDC_SCALE_COLOR_5 = 1524;
constexpr int IDC_SCALE_COLOR_6 = 1525;
constexpr int IDC_SCALE_COLOR_11 = 1526;
// Exclusive: data, help, label, test and calculator (the preset row has the common ids).
constexpr UINT IDD_EVENT_EXCLUSIVE_PROPERTY = 145;
constexpr int IDC_EXCLUSIVE_DATA = 1037;
constexpr int IDC_EXCLUSIVE_HELP = 1041;
constexpr int IDC_EXCLUSIVE_LABEL = 1030;
constexpr int IDC_EXCLUSIVE_TEST = 1039;
constexpr int IDC_EXCLUSIVE_CALCULATE = 1040;
// Control change: the macro tree, value and gate panels, test send, the three boxes, the
// comment and the monitor.
constexpr UINT IDD_EVENT_CONTROL_CHANGE_PROPERTY = 151;
constexpr int IDC_CC_TREE = 1063;
constexpr int IDC_CC_VALUE = 1064;
constexpr int IDC_CC_VALUE_SPIN = 1218;
constexpr int IDC_CC_VALUE_RANGE = 1068;
constexpr int IDC_CC_VALUE_LIST = 1065;
constexpr int IDC_CC_VALUE_KEY = 1072;
constexpr int IDC_CC_GATE = 1021;
constexpr int IDC_CC_GATE_SPIN = 1022;
constexpr int IDC_CC_GATE_RANGE = 1071;
constexpr int IDC_CC_GATE_LIST = 1044;
constexpr int IDC_CC_GATE_KEY = 1073;
constexpr int IDC_CC_TEST = 1039;
constexpr int IDC_CC_TEST_AUTO = 1281;
constexpr int IDC_CC_MONITOR_SHOW = 1282;
constexpr int IDC_CC_INIT_VALUE_GATE = 1290;
constexpr int IDC_CC_COMMENT = 1074;
constexpr int IDC_CC_MONITOR_LABEL = 1285;
constexpr int IDC_CC_MONITOR = 1283;
constexpr int IDC_CC_GROUP = 1284;
// Program change: the keyboard's place, search, preview length and velocity, the three lists,
// the boxes and radios.
constexpr UINT IDD_EVENT_PROGRAM_CHANGE_PROPERTY = 150;
constexpr int IDC_PC_KEYBOARD = 1062;
constexpr int IDC_PC_SEARCH_NEXT = 1059;
constexpr int IDC_PC_SEARCH_PREVIOUS = 1061;
constexpr int IDC_PC_SEARCH = 1060;
constexpr int IDC_PC_LENGTH = 1021;
constexpr int IDC_PC_LENGTH_SPIN = 1022;
constexpr int IDC_PC_VELOCITY = 1043;
constexpr int IDC_PC_VELOCITY_SPIN = 1023;
constexpr int IDC_PC_MAPS = 1056;
constexpr int IDC_PC_PROGRAMS = 1057;
constexpr int IDC_PC_BANKS = 1058;
constexpr int IDC_PC_AUTO_PREVIEW = 1050;
constexpr int IDC_PC_MODE_TONES = 1054;
constexpr int IDC_PC_MODE_DRUMS = 1055;
constexpr int IDC_PC_UPDATE_TRACK = 1105;
constexpr int IDC_PC_SHOW_BANK_NUMBERS = 1289;
constexpr int IDC_PC_DEFAULT_LENGTH = 1331;
constexpr int IDC_PC_NOTE_NAME = 1051;
constexpr int IDC_PC_LENGTH_LABEL = 1070;
constexpr int IDC_PC_LENGTH_UNIT = 1249;
constexpr int IDC_PC_VELOCITY_LABEL = 1332;

// --- Song and track property dialogs -------------------------------------------------------------

constexpr UINT IDD_TRACK_PROPERTY = 157;
constexpr int IDC_TRACK_PROPERTY_NAME = 1097;
constexpr int IDC_TRACK_PROPERTY_PORT = 1092;
constexpr int IDC_TRACK_PROPERTY_CHANNEL = 1011;
constexpr int IDC_TRACK_PROPERTY_CHANNEL_SPIN = 1012;
constexpr int IDC_TRACK_PROPERTY_MELODY = 1075;
constexpr int IDC_TRACK_PROPERTY_RHYTHM = 1054;
constexpr int IDC_TRACK_PROPERTY_DRUM_SET = 1095;
constexpr int IDC_TRACK_PROPERTY_DRUM_NOTE = 1104;
constexpr int IDC_TRACK_PROPERTY_TICK = 1013;
constexpr int IDC_TRACK_PROPERTY_TICK_SPIN = 1014;
constexpr int IDC_TRACK_PROPERTY_FROM = 1019;
constexpr int IDC_TRACK_PROPERTY_FROM_SPIN = 1020;
constexpr int IDC_TRACK_PROPERTY_FROM_LABEL = 1396;
constexpr int IDC_TRACK_PROPERTY_KEY = 1015;
constexpr int IDC_TRACK_PROPERTY_KEY_SPIN = 1016;
constexpr int IDC_TRACK_PROPERTY_GATE = 1017;
constexpr int IDC_TRACK_PROPERTY_GATE_SPIN = 1018;
constexpr int IDC_TRACK_PROPERTY_GATE_LABEL = 1395;
constexpr int IDC_TRACK_PROPERTY_ONION = 1093;
constexpr int IDC_TRACK_PROPERTY_LOW = 1021;
constexpr int IDC_TRACK_PROPERTY_LOW_SPIN = 1022;
constexpr int IDC_TRACK_PROPERTY_RANGE_MARK = 1481;
constexpr int IDC_TRACK_PROPERTY_HIGH = 1025;
constexpr int IDC_TRACK_PROPERTY_HIGH_SPIN = 1026;
constexpr int IDC_TRACK_PROPERTY_TARGET = 1101;
constexpr int IDC_TRACK_PROPERTY_PREVIOUS = 1102;
constexpr int IDC_TRACK_PROPERTY_NEXT = 1103;
// The labels of the property fields (disabled with them for the conductor track).
constexpr int IDC_TRACK_PROPERTY_PORT_LABEL = 1098;
constexpr int IDC_TRACK_PROPERTY_CHANNEL_LABEL = 1099;
constexpr int IDC_TRACK_PROPERTY_TYPE_LABEL = 1100;
constexpr int IDC_TRACK_PROPERTY_TICK_LABEL = 1106;
constexpr int IDC_TRACK_PROPERTY_KEY_LABEL = 1107;
constexpr int IDC_TRACK_PROPERTY_GATE_NAME = 1108;
constexpr int IDC_TRACK_PROPERTY_ONION_LABEL = 1109;
constexpr int IDC_TRACK_PROPERTY_RANGE_LABEL = 1105;

constexpr UINT IDD_FILE_PROPERTY = 156;
constexpr int IDC_FILE_PROPERTY_TITLE = 1089;
constexpr int IDC_FILE_PROPERTY_COPYRIGHT = 1090;
constexpr int IDC_FILE_PROPERTY_DEFAULT_TITLE = 1575;
constexpr int IDC_FILE_PROPERTY_DEFAULT_COPYRIGHT = 1576;
constexpr int IDC_FILE_PROPERTY_RESOLUTION = 1091;
constexpr int IDC_FILE_PROPERTY_SMF_PATH = 1092;
constexpr int IDC_FILE_PROPERTY_SMF_CLEAR = 1422;
constexpr int IDC_FILE_PROPERTY_WORK_TIME = 1093;
constexpr int IDC_FILE_PROPERTY_WORK_RESET = 1454;
constexpr int IDC_FILE_PROPERTY_PORTS = 1014;
constexpr int IDC_FILE_PROPERTY_PORTS_SAVE = 1534;
constexpr int IDC_FILE_PROPERTY_PORTS_CLEAR = 1535;
constexpr int IDC_FILE_PROPERTY_NOTES = 1074;

constexpr UINT IDD_INSERT_DEFAULT_TRACK = 282;
constexpr int IDC_DEFAULT_TRACK_PORTS = 1014;
constexpr int IDC_DEFAULT_TRACK_TRACKS = 1160;
constexpr int IDC_DEFAULT_TRACK_ALL = 1405;
constexpr int IDC_DEFAULT_TRACK_NONE = 1406;

constexpr UINT IDD_PARAMETER = 169;
constexpr int IDC_PARAMETER_TEXT = 1107;
constexpr int IDC_PARAMETER_HELP = 1041;

constexpr UINT IDD_TRACK_SYNC_MIDI_STATE = 283;
constexpr int IDC_TRACK_SYNC_LIST = 1160;
constexpr int IDC_TRACK_SYNC_GROUP = 1304;
constexpr int IDC_TRACK_SYNC_OFF = 1075;
constexpr int IDC_TRACK_SYNC_ON = 1077;
constexpr int IDC_TRACK_SYNC_FROM = 1076;
constexpr int IDC_TRACK_SYNC_MEASURE = 1028;
constexpr int IDC_TRACK_SYNC_MEASURE_SPIN = 1029;
constexpr int IDC_TRACK_SYNC_MEASURE_LABEL = 1305;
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
