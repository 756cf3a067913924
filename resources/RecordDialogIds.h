#pragma once

// The templates and control numbers of the recording dialogs and the metronome dialog.

#include "platform/core/Types.h"

// --- Real-time recording (165; 306 laid out horizontally) ------------------------------------------

constexpr UINT IDD_RECORD_REALTIME = 165;
constexpr UINT IDD_RECORD_REALTIME_HORZ = 306;
constexpr int IDC_RECRT_START = 1141;
constexpr int IDC_RECRT_PLAY = 1113;
constexpr int IDC_RECRT_STOP = 1114;
constexpr int IDC_RECRT_METRONOME_SETUP = 1145;
constexpr int IDC_RECRT_QUANTIZE = 1347;
constexpr int IDC_RECRT_OCTAVE = 1044;
constexpr int IDC_RECRT_OCTAVE_SPIN = 1024;
constexpr int IDC_RECRT_VELOCITY = 1043;
constexpr int IDC_RECRT_VELOCITY_SPIN = 1023;
constexpr int IDC_RECRT_IMMEDIATE = 1430;
constexpr int IDC_RECRT_LOOP = 1339;
constexpr int IDC_RECRT_MODE = 1345;
constexpr int IDC_RECRT_MODE_SETUP = 1346;
constexpr int IDC_RECRT_COUNT_IN = 1142;
constexpr int IDC_RECRT_COUNT_IN_SPIN = 1143;
constexpr int IDC_RECRT_METRONOME = 1144;
constexpr int IDC_RECRT_END_CHECK = 1137;
constexpr int IDC_RECRT_START_CHECK = 1133;
constexpr int IDC_RECRT_END_MARKS = 1140;
constexpr int IDC_RECRT_START_MARKS = 1136;
constexpr int IDC_RECRT_SPEED = 1146;
constexpr int IDC_RECRT_SPEED_SPIN = 1147;
constexpr int IDC_RECRT_END = 1138;
constexpr int IDC_RECRT_END_SPIN = 1139;
constexpr int IDC_RECRT_BEGIN = 1134;
constexpr int IDC_RECRT_BEGIN_SPIN = 1135;
constexpr int IDC_RECRT_RECORD_ON_INPUT = 1148;
constexpr int IDC_RECRT_PC_KEYBOARD = 1337;
constexpr int IDC_RECRT_KEYBOARD_PLACE = 1184;
constexpr int IDC_RECRT_SEPARATOR = 1338;
constexpr int IDC_RECRT_GROUP_LEFT = 1433;
constexpr int IDC_RECRT_GROUP_RIGHT = 1442;
constexpr int IDC_RECRT_KEY_CONFIG = 1336;

// --- Real-time recording detailed setting (304); the key list serves the step setting as well ---------

constexpr UINT IDD_RECORD_REALTIME_CONFIG = 304;
constexpr int IDC_RECCFG_LIST = 1334;
constexpr int IDC_RECCFG_CLEAR = 1340;
constexpr int IDC_RECCFG_LAYOUT_STANDARD = 1075;
constexpr int IDC_RECCFG_LAYOUT_HORIZONTAL = 1054;
constexpr int IDC_RECCFG_AUTO_RECORD = 1447;
constexpr int IDC_RECCFG_AUTO_CLOSE = 1448;

// --- Metronome setting ---------------------------------------------------------------------------------

constexpr UINT IDD_METRONOME = 166;
constexpr int IDC_METRONOME_FIRST_PICK = 1156;
constexpr int IDC_METRONOME_OTHER_PICK = 1157;
constexpr int IDC_METRONOME_OTHER = 1113;
constexpr int IDC_METRONOME_OTHER_SPIN = 1114;
constexpr int IDC_METRONOME_FIRST = 1152;
constexpr int IDC_METRONOME_FIRST_SPIN = 1153;
constexpr int IDC_METRONOME_CHANNEL = 1011;
constexpr int IDC_METRONOME_CHANNEL_SPIN = 1012;
constexpr int IDC_METRONOME_PORT = 1092;

// --- System-exclusive reception ------------------------------------------------------------------------

constexpr UINT IDD_RECORD_EXCLUSIVE = 163;
constexpr int IDC_RECEXC_STEP = 1084;
constexpr int IDC_RECEXC_STEP_SPIN = 1085;
constexpr int IDC_RECEXC_DEVICE = 1126;

// --- Real-time recording, the note-modify mode's setting ------------------------------------------------

constexpr UINT IDD_RECORD_NOTE_MODIFY = 289;
constexpr int IDC_RECNM_TARGET_TICK = 1351;
constexpr int IDC_RECNM_TARGET_KEY = 1055;
constexpr int IDC_RECNM_TARGET_ORDER = 1075;
constexpr int IDC_RECNM_NOTE_KEEP = 1349;
constexpr int IDC_RECNM_NOTE_PLAYED = 1076;
constexpr int IDC_RECNM_TICK_KEEP = 1350;
constexpr int IDC_RECNM_TICK_PLAYED = 1078;
constexpr int IDC_RECNM_GATE_KEEP = 1079;
constexpr int IDC_RECNM_GATE_PLAYED = 1080;
constexpr int IDC_RECNM_VELOCITY_KEEP = 1081;
constexpr int IDC_RECNM_VELOCITY_PLAYED = 1082;

// --- Step recording (164) -------------------------------------------------------------------------------

constexpr UINT IDD_RECORD_STEP = 164;
constexpr int IDC_RECSTEP_LIST = 1016;
constexpr int IDC_RECSTEP_GATE = 1021;
constexpr int IDC_RECSTEP_GATE_SPIN = 1022;
constexpr int IDC_RECSTEP_BACK = 1131;
constexpr int IDC_RECSTEP_NEXT = 1132;
constexpr int IDC_RECSTEP_VELOCITY = 1043;
constexpr int IDC_RECSTEP_VELOCITY_SPIN = 1023;
constexpr int IDC_RECSTEP_OCTAVE = 1044;
constexpr int IDC_RECSTEP_OCTAVE_SPIN = 1024;
constexpr int IDC_RECSTEP_PC_KEYBOARD = 1337;
constexpr int IDC_RECSTEP_SEPARATOR = 1338;
constexpr int IDC_RECSTEP_KEYBOARD_PLACE = 1184;
constexpr int IDC_RECSTEP_KEY_CONFIG = 1336;

// --- Step recording detailed setting (188) ---------------------------------------------------------------

// The key list and its clear button are those of the real-time setting.
constexpr UINT IDD_RECORD_STEP_CONFIG = 188;

// --- Real-time recording, the multi-channel routes' setting ---------------------------------------------

constexpr UINT IDD_RECORD_REALTIME_MULTI = 323;
constexpr int IDC_RECMULTI_LIST = 1056;
constexpr int IDC_RECMULTI_ADD = 1025;
constexpr int IDC_RECMULTI_DELETE = 1027;
constexpr int IDC_RECMULTI_CLEAR = 1081;
