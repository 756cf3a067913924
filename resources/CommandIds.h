#pragma once

// The command ids of the program: the items of the main menu (resource 128) and of the popup
// menus (resource 130), the toolbar buttons and the shortcuts send them as WM_COMMAND. Where the
// framework has a standard id for a command (new, open, save, undo, about...) that id is used.
// Each id also names the string-table entry "status-bar prompt\ntooltip" of its command.
//
// Ranges are filled at run time by the numbered-menu update (recent files, tracks, marks, custom
// curves, pen chords) or stand for one item per step of a list (quantize rows, speeds...); their
// first and last ids are given. The View menu's status-bar toggle is the framework's
// ID_VIEW_STATUS_BAR (59393, platform/gui/ControlBar.h).

#include "platform/core/Types.h"

// --- Menu resources ------------------------------------------------------------------------------

// The main menu, which also gives the texts of commands wherever a command is listed by id (the
// customisable popup menus, the toolbar customisation); string 128 is the application name.
constexpr UINT IDR_MAIN_MENU = 128;
constexpr UINT IDS_APP_NAME = 128;
// The framework's exit command (File > Exit).
constexpr UINT ID_APP_EXIT = 57665;

// The popup menus: one resource whose sub-menus, by position, are the context menus.
constexpr UINT IDR_POPUP_MENUS = 130;
constexpr int kPopupOutput = 0;
constexpr int kPopupCurveShapes = 1;
constexpr int kPopupRecentFiles = 2;
constexpr int kPopupPianoRoll = 3;
constexpr int kPopupEventList = 4;
constexpr int kPopupTrackListRoll = 5;
constexpr int kPopupTrackListLabel = 6;
constexpr int kPopupOnionskin = 7;
constexpr int kPopupFrame = 8;
constexpr int kPopupCustomCurves = 9;
constexpr int kPopupChord = 10;
constexpr int kPopupTrackSelect = 11;
constexpr int kPopupMarkBar = 12;
constexpr int kPopupCount = 13;

// --- File ----------------------------------------------------------------------------------------

constexpr UINT ID_FILE_NEW = 57600;
constexpr UINT ID_FILE_OPEN = 57601;
constexpr UINT ID_FILE_SAVE = 57603;
constexpr UINT ID_FILE_SAVE_AS = 57604;
constexpr UINT ID_FILE_EXPORT_SMF = 32794;
constexpr UINT ID_FILE_REEXPORT_SMF = 33323;
constexpr UINT ID_FILE_EXPORT_PARTS = 33321;
constexpr UINT ID_FILE_READ_PARTS = 33322;
constexpr UINT ID_FILE_SONG_PROPERTIES = 32792;
// File > Recent Files...: one item per entry of the recent-file list, then Clear.
constexpr UINT ID_FILE_MRU_FIRST = 32771;
constexpr UINT ID_FILE_MRU_LAST = 32790;
constexpr UINT ID_FILE_MRU_CLEAR = 32791;
constexpr UINT ID_FILE_PREFERENCES = 32793;
constexpr UINT ID_FILE_EXPORT_PREFERENCES = 33311;
constexpr UINT ID_FILE_IMPORT_PREFERENCES = 33310;

// --- Edit ----------------------------------------------------------------------------------------

constexpr UINT ID_EDIT_UNDO = 57643;
constexpr UINT ID_EDIT_REDO = 57644;
constexpr UINT ID_EDIT_CUT = 57635;
constexpr UINT ID_EDIT_BATCH_CUT = 33290;
constexpr UINT ID_EDIT_COPY = 57634;
constexpr UINT ID_EDIT_PASTE = 57637;
constexpr UINT ID_EDIT_INSERT_PASTE = 32796;
constexpr UINT ID_EDIT_SUBSTITUTE_PASTE = 33318;
constexpr UINT ID_EDIT_DELETE = 32795;
constexpr UINT ID_EDIT_BATCH_DELETE = 33136;
constexpr UINT ID_EDIT_DELETE_PREVIOUS_EVENT = 33128;
constexpr UINT ID_EDIT_BATCH_DELETE_PREVIOUS_EVENT = 33129;
// Edit > Select Range...
constexpr UINT ID_EDIT_SELECT_ALL = 57642;
constexpr UINT ID_EDIT_SELECT_RANGE = 33087;
constexpr UINT ID_EDIT_NOTE_SELECTION = 33124;
constexpr UINT ID_EDIT_REFINE_RANGE = 33045;
constexpr UINT ID_EDIT_CANCEL_SELECTION = 32797;
constexpr UINT ID_EDIT_SELECT_TO_NEXT_BAR = 33291;
constexpr UINT ID_EDIT_SELECT_TO_BAR_START = 33292;
constexpr UINT ID_EDIT_INSERT_TIME = 32798;
constexpr UINT ID_EDIT_DELETE_TIME = 32799;
constexpr UINT ID_EDIT_STEP_LOCK = 32805;
constexpr UINT ID_EDIT_STEP_UNLOCK = 32806;
constexpr UINT ID_EDIT_VARIABLE_TABLE = 33019;
constexpr UINT ID_EDIT_SEARCH = 33358;
constexpr UINT ID_EDIT_REALTIME_RECORDING = 32800;
constexpr UINT ID_EDIT_STEP_RECORDING = 32801;
constexpr UINT ID_EDIT_EXCLUSIVE_RECEPTION = 32802;

// --- View ----------------------------------------------------------------------------------------

constexpr UINT ID_VIEW_TRACK_LIST = 32813;
constexpr UINT ID_VIEW_PERFORMANCE_MONITOR = 33125;
constexpr UINT ID_VIEW_EVENT_LIST_PANE = 32816;
constexpr UINT ID_VIEW_EVENT_GRAPH_PANE1 = 32817;
constexpr UINT ID_VIEW_EVENT_GRAPH_PANE2 = 32818;
constexpr UINT ID_VIEW_TRACK_SELECT_PANE = 33122;
constexpr UINT ID_VIEW_OUTPUT_PANE = 32814;
constexpr UINT ID_VIEW_RESET_PANE_SIZES = 33018;
constexpr UINT ID_VIEW_FOCUS_EVENT_LIST = 33043;
// View > Zoom
constexpr UINT ID_VIEW_ZOOM_X_IN = 32807;
constexpr UINT ID_VIEW_ZOOM_X_OUT = 32808;
constexpr UINT ID_VIEW_ZOOM_Y_IN = 32809;
constexpr UINT ID_VIEW_ZOOM_Y_OUT = 32810;
// View > Piano Roll Pane > Scroll
constexpr UINT ID_VIEW_SCROLL_UP = 33132;
constexpr UINT ID_VIEW_SCROLL_DOWN = 33133;
constexpr UINT ID_VIEW_SCROLL_LEFT = 33134;
constexpr UINT ID_VIEW_SCROLL_RIGHT = 33135;
constexpr UINT ID_VIEW_AUTO_PAGE_TURN = 33333;
constexpr UINT ID_VIEW_SCROLL_AMOUNT = 33137;
// View > Piano Roll Pane > Onion skin
constexpr UINT ID_VIEW_ONIONSKIN_USE = 32821;
constexpr UINT ID_VIEW_ONIONSKIN_PREVIOUS_TRACK = 32822;
constexpr UINT ID_VIEW_ONIONSKIN_NEXT_TRACK = 32823;
constexpr UINT ID_VIEW_ONIONSKIN_SAME_COLOR = 33296;
constexpr UINT ID_VIEW_ONIONSKIN_CHOSEN_TRACKS = 32824;
constexpr UINT ID_VIEW_ONIONSKIN_PER_TRACK = 33082;
// View > Piano Roll Pane
constexpr UINT ID_VIEW_SCALE_CHORD = 33049;
// View > Event List
constexpr UINT ID_EVENT_LIST_REEDIT = 32847;
constexpr UINT ID_EVENT_LIST_SEND_EVENT = 33047;
constexpr UINT ID_EVENT_LIST_PRONOUNCE_NOTE = 33265;
constexpr UINT ID_EVENT_LIST_PRONOUNCE_CHORD = 33266;
constexpr UINT ID_EVENT_LIST_ADD_SMALL = 33038;
constexpr UINT ID_EVENT_LIST_SUBTRACT_SMALL = 33039;
constexpr UINT ID_EVENT_LIST_ADD_MEDIUM = 33040;
constexpr UINT ID_EVENT_LIST_SUBTRACT_MEDIUM = 33041;
constexpr UINT ID_EVENT_LIST_ADD_LARGE = 33274;
constexpr UINT ID_EVENT_LIST_SUBTRACT_LARGE = 33275;
constexpr UINT ID_EVENT_LIST_DIGIT_UP = 33263;
constexpr UINT ID_EVENT_LIST_DIGIT_DOWN = 33264;
constexpr UINT ID_EVENT_LIST_SHOW_IN_GRAPH1 = 33308;
constexpr UINT ID_EVENT_LIST_SHOW_IN_GRAPH2 = 33309;
constexpr UINT ID_EVENT_LIST_SYNC_CURSOR = 33079;
constexpr UINT ID_EVENT_LIST_RESET_COLUMN_WIDTHS = 33086;
// View > Event List > Filter
constexpr UINT ID_FILTER_SETTINGS = 33098;
constexpr UINT ID_FILTER_ENABLE = 33099;
constexpr UINT ID_FILTER_RESET = 33100;
constexpr UINT ID_FILTER_NOTE = 33101;
constexpr UINT ID_FILTER_PROGRAM_CHANGE = 33102;
constexpr UINT ID_FILTER_CONTROL_CHANGE = 33121;
constexpr UINT ID_FILTER_EXCLUSIVE = 33114;
constexpr UINT ID_FILTER_COMMENT = 33115;
constexpr UINT ID_FILTER_VARIABLE = 33116;
constexpr UINT ID_FILTER_TEMPO = 33117;
constexpr UINT ID_FILTER_LYRICS = 33118;
constexpr UINT ID_FILTER_CUE_POINT = 33119;
constexpr UINT ID_FILTER_MEASURE_LINK = 33316;
constexpr UINT ID_FILTER_TIME_SIGNATURE = 33351;
constexpr UINT ID_FILTER_KEY_SIGNATURE = 33352;
constexpr UINT ID_FILTER_MARK = 33355;
constexpr UINT ID_FILTER_SCALE = 33353;
constexpr UINT ID_FILTER_CHORD = 33354;
constexpr UINT ID_FILTER_PITCH_BEND = 33105;
constexpr UINT ID_FILTER_MODULATION = 33106;
constexpr UINT ID_FILTER_EXPRESSION = 33107;
constexpr UINT ID_FILTER_VOLUME = 33108;
constexpr UINT ID_FILTER_PANPOT = 33109;
constexpr UINT ID_FILTER_HOLD = 33110;
constexpr UINT ID_FILTER_LPF_CUTOFF = 33111;
constexpr UINT ID_FILTER_LPF_RESONANCE = 33112;
constexpr UINT ID_FILTER_MASTER_VOLUME = 33113;
// View > Event Graph 1
constexpr UINT ID_GRAPH1_VELOCITY = 32819;
constexpr UINT ID_GRAPH1_PITCH_BEND = 32988;
constexpr UINT ID_GRAPH1_MODULATION = 32989;
constexpr UINT ID_GRAPH1_EXPRESSION = 32990;
constexpr UINT ID_GRAPH1_VOLUME = 32991;
constexpr UINT ID_GRAPH1_PANPOT = 32992;
constexpr UINT ID_GRAPH1_HOLD = 32993;
constexpr UINT ID_GRAPH1_LPF_CUTOFF = 32994;
constexpr UINT ID_GRAPH1_LPF_RESONANCE = 32995;
constexpr UINT ID_GRAPH1_MASTER_VOLUME = 32996;
constexpr UINT ID_GRAPH1_ANCHOR = 32973;
constexpr UINT ID_GRAPH1_ANCHOR_VERTICAL_ONLY = 33320;
constexpr UINT ID_GRAPH1_RECTANGLE_SELECTION = 33331;
constexpr UINT ID_GRAPH1_ONIONSKIN = 33260;
// View > Event Graph 2
constexpr UINT ID_GRAPH2_VELOCITY = 32820;
constexpr UINT ID_GRAPH2_PITCH_BEND = 32977;
constexpr UINT ID_GRAPH2_MODULATION = 32979;
constexpr UINT ID_GRAPH2_EXPRESSION = 32980;
constexpr UINT ID_GRAPH2_VOLUME = 32982;
constexpr UINT ID_GRAPH2_PANPOT = 32983;
constexpr UINT ID_GRAPH2_HOLD = 32984;
constexpr UINT ID_GRAPH2_LPF_CUTOFF = 32985;
constexpr UINT ID_GRAPH2_LPF_RESONANCE = 32986;
constexpr UINT ID_GRAPH2_MASTER_VOLUME = 32987;
constexpr UINT ID_GRAPH2_ANCHOR = 32974;
constexpr UINT ID_GRAPH2_ANCHOR_VERTICAL_ONLY = 33319;
constexpr UINT ID_GRAPH2_RECTANGLE_SELECTION = 33332;
constexpr UINT ID_GRAPH2_ONIONSKIN = 33261;
// View > Toolbar: toolbars 0 to 6 of the main frame, in their order, then Customize.
constexpr UINT ID_VIEW_TOOLBAR_MAIN = 32804;
constexpr UINT ID_VIEW_TOOLBAR_EDIT = 33017;
constexpr UINT ID_VIEW_TOOLBAR_DEFAULT_GATE_VELOCITY = 33076;
constexpr UINT ID_VIEW_TOOLBAR_EVENT_LIST_FILTER = 33120;
constexpr UINT ID_VIEW_TOOLBAR_EVENT_LIST_MIDI_IN = 33284;
constexpr UINT ID_VIEW_TOOLBAR_USER1 = 33042;
constexpr UINT ID_VIEW_TOOLBAR_USER2 = 33044;
constexpr UINT ID_VIEW_TOOLBAR_CUSTOMIZE = 33016;
// View: the dialog bars and their settings.
constexpr UINT ID_VIEW_MARK_BAR = 32811;
constexpr UINT ID_VIEW_TRACK_BAR = 32812;
constexpr UINT ID_VIEW_TRACK_MONITOR_BAR = 33050;
constexpr UINT ID_VIEW_FUNCTION_KEY_BAR = 33276;
constexpr UINT ID_VIEW_FIX_BAR_POSITION = 33078;
constexpr UINT ID_VIEW_CUSTOMIZE_TRACK_MONITOR_BAR = 33051;
// View > Reset: the output devices' state mirrors back to their reset values.
constexpr UINT ID_VIEW_RESET = 33293;

// --- Insert --------------------------------------------------------------------------------------

constexpr UINT ID_INSERT_NOTE = 32826;
constexpr UINT ID_INSERT_PROGRAM_CHANGE = 32827;
constexpr UINT ID_INSERT_CONTROL_CHANGE = 32828;
constexpr UINT ID_INSERT_CONTROL_CHANGES = 33046;
constexpr UINT ID_INSERT_EXCLUSIVE = 32829;
constexpr UINT ID_INSERT_COMMENT = 32830;
constexpr UINT ID_INSERT_LYRICS = 33036;
constexpr UINT ID_INSERT_CUE_POINT = 33037;
constexpr UINT ID_INSERT_VARIABLE = 32831;
constexpr UINT ID_INSERT_TEMPO = 32997;
constexpr UINT ID_INSERT_TIME_SIGNATURE = 32803;
constexpr UINT ID_INSERT_KEY_SIGNATURE = 33123;
constexpr UINT ID_INSERT_SCALE = 33335;
constexpr UINT ID_INSERT_CHORD = 33336;
constexpr UINT ID_INSERT_MEASURE_LINK = 33314;
constexpr UINT ID_INSERT_POUR_LYRICS = 33343;
constexpr UINT ID_INSERT_TEMPLATE = 32832;
constexpr UINT ID_INSERT_FROM_MIDI_IN = 33126;
constexpr UINT ID_INSERT_CURVE = 32843;
// Insert > CC / Tempo Value > Event Graph 1 and 2: quick-value buttons 4 down to 0 of each pane.
constexpr UINT ID_INSERT_GRAPH1_VALUE_FIRST = 33025;
constexpr UINT ID_INSERT_GRAPH1_VALUE_LAST = 33029;
constexpr UINT ID_INSERT_GRAPH2_VALUE_FIRST = 33030;
constexpr UINT ID_INSERT_GRAPH2_VALUE_LAST = 33034;
// Insert > Event List MIDI Input
constexpr UINT ID_EVENT_LIST_MIDI_IN = 33277;
constexpr UINT ID_EVENT_LIST_MIDI_IN_REPLACE = 33278;
constexpr UINT ID_EVENT_LIST_MIDI_IN_INSERT = 33279;
constexpr UINT ID_EVENT_LIST_MIDI_IN_ADD = 33280;
constexpr UINT ID_EVENT_LIST_MIDI_IN_REFLECT_NOTE = 33281;
constexpr UINT ID_EVENT_LIST_MIDI_IN_REFLECT_VELOCITY = 33282;
constexpr UINT ID_EVENT_LIST_MIDI_IN_REFLECT_NOTE_NUMBER = 33283;

// --- Events --------------------------------------------------------------------------------------

constexpr UINT ID_EVENTS_SLICE = 32838;
constexpr UINT ID_EVENTS_TRUNCATED_SLICE = 32839;
constexpr UINT ID_EVENTS_PROPERTY = 32848;
constexpr UINT ID_EVENTS_QUANTIZE = 32842;
constexpr UINT ID_EVENTS_BULK_CHANGES = 32840;
constexpr UINT ID_EVENTS_TRANSPOSE = 32841;
constexpr UINT ID_EVENTS_HUMANIZE = 33097;
constexpr UINT ID_EVENTS_STROKE = 32844;
constexpr UINT ID_EVENTS_OCTAVE_UP = 32845;
constexpr UINT ID_EVENTS_OCTAVE_DOWN = 32846;
// Events > Adjust Velocity Value: +1, -1, +10, -10, +100, -100 in this order.
constexpr UINT ID_EVENTS_VELOCITY_ADJUST_FIRST = 33345;
constexpr UINT ID_EVENTS_VELOCITY_ADJUST_LAST = 33350;
constexpr UINT ID_EVENTS_LEGATO = 33273;
constexpr UINT ID_EVENTS_BOND = 33329;
constexpr UINT ID_EVENTS_REVERSE = 33324;
constexpr UINT ID_EVENTS_VELOCITY_COMPRESSOR = 33325;
constexpr UINT ID_EVENTS_PATTERN_SLICE = 33328;
constexpr UINT ID_EVENTS_STRETCH_TIME = 33338;
constexpr UINT ID_EVENTS_HARMONY_PARTS = 33344;
constexpr UINT ID_EVENTS_TAP_TEMPO = 33289;
constexpr UINT ID_EVENTS_REPLACE_CONTROL_CHANGE = 33294;
constexpr UINT ID_EVENTS_REPLACE_CONTROL_CHANGES = 33317;
constexpr UINT ID_EVENTS_CORRECT_OVERLAPPING_NOTES = 33313;
constexpr UINT ID_EVENTS_END_OF_TRACK = 32849;
constexpr UINT ID_EVENTS_RESTORE_MEASURE_LINKS = 33315;
constexpr UINT ID_EVENTS_REPLICATE_ONIONSKIN = 33095;

// --- Tools ---------------------------------------------------------------------------------------

constexpr UINT ID_TOOLS_PEN = 32850;
constexpr UINT ID_TOOLS_SELECT = 32851;
constexpr UINT ID_TOOLS_ERASER = 32852;
constexpr UINT ID_TOOLS_PEN_SELECT_TOGGLE = 32853;
// Tools > Quantize: grid rows 0 (whole note) to 15 (32nd-note triplet), then the measure (row 17).
constexpr UINT ID_TOOLS_QUANTIZE_FIRST = 33000;
constexpr UINT ID_TOOLS_QUANTIZE_LAST = 33015;
constexpr UINT ID_TOOLS_QUANTIZE_MEASURE = 33359;
constexpr UINT ID_TOOLS_QUANTIZE_DEFAULT_GATE = 33295;
constexpr UINT ID_TOOLS_TICK_QUANTIZE = 32855;
constexpr UINT ID_TOOLS_GATE_QUANTIZE = 32856;
// Tools > Default Velocity: the eight dynamics ppp to fff, then Increase and Decrease.
constexpr UINT ID_TOOLS_DEFAULT_VELOCITY_FIRST = 33052;
constexpr UINT ID_TOOLS_DEFAULT_VELOCITY_LAST = 33059;
constexpr UINT ID_TOOLS_DEFAULT_VELOCITY_INCREASE = 33269;
constexpr UINT ID_TOOLS_DEFAULT_VELOCITY_DECREASE = 33270;
// Tools > Default Gate: grid rows 0 to 15, then Increase and Decrease.
constexpr UINT ID_TOOLS_DEFAULT_GATE_FIRST = 33060;
constexpr UINT ID_TOOLS_DEFAULT_GATE_LAST = 33075;
constexpr UINT ID_TOOLS_DEFAULT_GATE_INCREASE = 33267;
constexpr UINT ID_TOOLS_DEFAULT_GATE_DECREASE = 33268;
// The line and curve shapes of the event-graph pen; the ids are the shape ids.
constexpr UINT ID_TOOLS_FREEHAND = 32857;
constexpr UINT ID_TOOLS_STRAIGHT_LINE = 32858;
constexpr UINT ID_TOOLS_GENTLE_CURVE = 32859;
constexpr UINT ID_TOOLS_FAST_CURVE = 32861;
constexpr UINT ID_TOOLS_S_CURVE = 33337;
constexpr UINT ID_TOOLS_RANDOM = 32862;
// Tools > Custom: the custom shapes 0 to 19, then Edit...
constexpr UINT ID_TOOLS_CUSTOM_CURVE_FIRST = 32864;
constexpr UINT ID_TOOLS_CUSTOM_CURVE_LAST = 32883;
constexpr UINT ID_TOOLS_CUSTOM_CURVE_EDIT = 32863;
constexpr UINT ID_TOOLS_CURVE_INTERVAL = 32884;
constexpr UINT ID_TOOLS_PREVIOUS_NOTE = 32885;
// Tools > Code Input: the pen chords No.001 to No.120.
constexpr UINT ID_TOOLS_CHORD_SETTING = 33139;
constexpr UINT ID_TOOLS_CHORD_DEFAULT = 33138;
constexpr UINT ID_TOOLS_CHORD_LIST = 33262;
constexpr UINT ID_TOOLS_CHORD_FIRST = 33140;
constexpr UINT ID_TOOLS_CHORD_LAST = 33259;

// --- Performance ---------------------------------------------------------------------------------

constexpr UINT ID_PLAY_START_STOP = 32886;
constexpr UINT ID_PLAY_PAUSE = 33048;
constexpr UINT ID_PLAY_STOP = 33131;
constexpr UINT ID_PLAY_SOLO = 33130;
constexpr UINT ID_PLAY_BAR_SOLO = 33127;
constexpr UINT ID_PLAY_BAR_LOOP = 33285;
constexpr UINT ID_PLAY_LOW_LOAD = 32999;
// Performance > Loop
constexpr UINT ID_PLAY_LOOP = 32887;
constexpr UINT ID_PLAY_LOOP_MARKER_FROM_SELECTION = 33271;
constexpr UINT ID_PLAY_LOOP_MARKER_DELETE = 33272;
constexpr UINT ID_PLAY_LOOP_MARKER_START = 33286;
constexpr UINT ID_PLAY_LOOP_MARKER_END = 33288;
constexpr UINT ID_PLAY_LOOP_SELECTION_PRIORITY = 33339;
// Performance > Playback Speed
constexpr UINT ID_PLAY_SPEED_50 = 32889;
constexpr UINT ID_PLAY_SPEED_100 = 32890;
constexpr UINT ID_PLAY_SPEED_150 = 32891;
constexpr UINT ID_PLAY_SPEED_200 = 32892;
constexpr UINT ID_PLAY_SPEED_300 = 32893;
constexpr UINT ID_PLAY_SONG_START = 32894;
constexpr UINT ID_PLAY_PREVIOUS_TWO_BARS = 32998;
constexpr UINT ID_PLAY_PREVIOUS_BAR = 32895;
constexpr UINT ID_PLAY_NEXT_BAR = 32896;
constexpr UINT ID_PLAY_SONG_END = 32976;
constexpr UINT ID_PLAY_PREVIOUS_QUANTIZE_UNIT = 33326;
constexpr UINT ID_PLAY_NEXT_QUANTIZE_UNIT = 33327;
constexpr UINT ID_PLAY_POSITION = 33340;
constexpr UINT ID_PLAY_TRACK = 32897;
constexpr UINT ID_PLAY_SOLO_TRACK = 32898;
constexpr UINT ID_PLAY_ALL_TRACKS = 32899;
constexpr UINT ID_PLAY_MATCH_DEVICE_STATE = 32900;
constexpr UINT ID_PLAY_AUTO_MATCH_DEVICE_STATE = 33035;
constexpr UINT ID_PLAY_TRACK_SYNC_SETTINGS = 33096;
constexpr UINT ID_PLAY_GM_RESET = 33077;
constexpr UINT ID_PLAY_PANIC = 33330;
constexpr UINT ID_PLAY_CALCULATE_TIME = 32901;
constexpr UINT ID_PLAY_CHORD_AT_POSITION = 33090;

// --- Track ---------------------------------------------------------------------------------------

constexpr UINT ID_TRACK_ADD = 32902;
constexpr UINT ID_TRACK_ADD_DEFAULT = 33094;
constexpr UINT ID_TRACK_DELETE = 32903;
constexpr UINT ID_TRACK_PROPERTY = 32904;
// Track > Change Display Track
constexpr UINT ID_TRACK_PREVIOUS = 32905;
constexpr UINT ID_TRACK_NEXT = 32906;
constexpr UINT ID_TRACK_NEXT_SAME_COLOR = 33305;
constexpr UINT ID_TRACK_PREVIOUS_SAME_COLOR = 33306;
// Track > Onion Skin: automatic, then the colours red to peach (values 0 to 6).
constexpr UINT ID_TRACK_ONION_AUTOMATIC = 33297;
constexpr UINT ID_TRACK_ONION_RED = 33298;
constexpr UINT ID_TRACK_ONION_ORANGE = 33299;
constexpr UINT ID_TRACK_ONION_YELLOW = 33300;
constexpr UINT ID_TRACK_ONION_GREEN = 33301;
constexpr UINT ID_TRACK_ONION_WATER = 33302;
constexpr UINT ID_TRACK_ONION_VIOLET = 33303;
constexpr UINT ID_TRACK_ONION_PEACH = 33304;
// Track: one item per track of the song.
constexpr UINT ID_TRACK_FIRST = 32907;
constexpr UINT ID_TRACK_LAST = 32940;

// --- Mark ----------------------------------------------------------------------------------------

constexpr UINT ID_MARK_INSERT = 32941;
constexpr UINT ID_MARK_NEXT = 33341;
constexpr UINT ID_MARK_PREVIOUS = 33342;
// Mark: one item per mark of the song.
constexpr UINT ID_MARK_FIRST = 32943;
constexpr UINT ID_MARK_LAST = 32972;

// --- Help ----------------------------------------------------------------------------------------

constexpr UINT ID_HELP_MANUAL = 33020;
constexpr UINT ID_HELP_OFFICIAL_SITE = 33021;
constexpr UINT ID_HELP_BUG_REPORT = 33022;
constexpr UINT ID_HELP_SOUND_SOURCE_INFO = 33024;
constexpr UINT ID_APP_ABOUT = 57664;

// --- Popup menus only ----------------------------------------------------------------------------

// The output pane's menu.
constexpr UINT ID_OUTPUT_COPY = 32975;
constexpr UINT ID_OUTPUT_CLEAR = 33334;
// The mark bar's menu, for the right-clicked tab.
constexpr UINT ID_MARK_EDIT = 33356;
constexpr UINT ID_MARK_DELETE = 33357;

// --- Toolbars only -------------------------------------------------------------------------------

// The blank button, for spacing; it does nothing and has no string.
constexpr UINT ID_TOOLBAR_BLANK = 33312;
