#pragma once

// The templates and control numbers of the edit-operation dialogs (dialogs/). Every dialog with
// an audition has the audition button and the button that takes the audition back; dialogs with
// presets have the preset row of ResourceIds.h.

#include "platform/core/Types.h"

// --- Audition ------------------------------------------------------------------------------------

constexpr int IDC_PREVIEW_AUDITION = 1023;
constexpr int IDC_PREVIEW_CANCEL = 1024;

// --- Quantize and the user-specified grid row ----------------------------------------------------

constexpr UINT IDD_QUANTIZE = 139;
constexpr int IDC_QUANTIZE_GRID = 1016;
constexpr int IDC_QUANTIZE_TICK = 1019;
constexpr int IDC_QUANTIZE_TICK_SPIN = 1020;
constexpr int IDC_QUANTIZE_GATE = 1021;
constexpr int IDC_QUANTIZE_GATE_SPIN = 1022;
constexpr int IDC_QUANTIZE_SWING = 1025;
constexpr int IDC_QUANTIZE_SWING_SPIN = 1026;
constexpr int IDC_QUANTIZE_SWING_LABEL = 1357;
constexpr int IDC_QUANTIZE_SWING_PERCENT = 1358;

constexpr UINT IDD_QUANTIZE_CUSTOMIZE = 290;
constexpr int IDC_QUANTIZE_CUSTOMIZE_KIND = 1359;
constexpr int IDC_QUANTIZE_CUSTOMIZE_BASE = 1360;
constexpr int IDC_QUANTIZE_CUSTOMIZE_BASE_SPIN = 1361;
constexpr int IDC_QUANTIZE_CUSTOMIZE_COUNT = 1362;
constexpr int IDC_QUANTIZE_CUSTOMIZE_COUNT_SPIN = 1363;
constexpr int IDC_QUANTIZE_CUSTOMIZE_MULTIPLIER = 1021;
constexpr int IDC_QUANTIZE_CUSTOMIZE_MULTIPLIER_SPIN = 1022;

// --- Batch change --------------------------------------------------------------------------------

constexpr UINT IDD_BATCH_CHANGE = 154;
constexpr int IDC_BATCH_VALUE = 1064;
constexpr int IDC_BATCH_STEP = 1084;
constexpr int IDC_BATCH_GATE = 1021;
constexpr int IDC_BATCH_NOTE = 1066;
constexpr int IDC_BATCH_TICK = 1019;

// --- Transpose -----------------------------------------------------------------------------------

constexpr UINT IDD_TRANSPOSE = 278;
constexpr int IDC_TRANSPOSE_LIST = 1016;
constexpr int IDC_TRANSPOSE_WHOLE_SONG = 1075;
constexpr int IDC_TRANSPOSE_SELECTION = 1054;

// --- Humanize ------------------------------------------------------------------------------------

constexpr UINT IDD_HUMANIZE = 284;
constexpr int IDC_HUMANIZE_TICK_MIN = 1306;
constexpr int IDC_HUMANIZE_TICK_MIN_SPIN = 1307;
constexpr int IDC_HUMANIZE_TICK_MAX = 1308;
constexpr int IDC_HUMANIZE_TICK_MAX_SPIN = 1309;
constexpr int IDC_HUMANIZE_GATE_MIN = 1202;
constexpr int IDC_HUMANIZE_GATE_MIN_SPIN = 1203;
constexpr int IDC_HUMANIZE_GATE_MAX = 1204;
constexpr int IDC_HUMANIZE_GATE_MAX_SPIN = 1205;
constexpr int IDC_HUMANIZE_VALUE_MIN = 1314;
constexpr int IDC_HUMANIZE_VALUE_MIN_SPIN = 1315;
constexpr int IDC_HUMANIZE_VALUE_MAX = 1316;
constexpr int IDC_HUMANIZE_VALUE_MAX_SPIN = 1317;

// --- Stroke --------------------------------------------------------------------------------------

constexpr UINT IDD_STROKE = 153;
constexpr int IDC_STROKE_UP = 1075; // the first direction radio button
constexpr int IDC_STROKE_DOWN = 1054;
constexpr int IDC_STROKE_UP_DOWN = 1055;
constexpr int IDC_STROKE_DOWN_UP = 1076;
constexpr int IDC_STROKE_CUSTOM = 1077;
constexpr int IDC_STROKE_CUSTOM_TEXT = 1078;
constexpr int IDC_STROKE_ADD_UP = 1079;
constexpr int IDC_STROKE_ADD_DOWN = 1080;
constexpr int IDC_STROKE_CLEAR = 1081;
constexpr int IDC_STROKE_FIXED = 1082; // the first step-mode radio button
constexpr int IDC_STROKE_FROM_VELOCITY = 1083;
constexpr int IDC_STROKE_FIXED_STEP = 1084;
constexpr int IDC_STROKE_FIXED_STEP_SPIN = 1085;
constexpr int IDC_STROKE_STEP1_LABEL = 1086;
constexpr int IDC_STROKE_STEP1 = 1087;
constexpr int IDC_STROKE_STEP1_SPIN = 1088;
constexpr int IDC_STROKE_STEP127_LABEL = 1089;
constexpr int IDC_STROKE_STEP127 = 1090;
constexpr int IDC_STROKE_STEP127_SPIN = 1091;
constexpr int IDC_STROKE_VELOCITY_STEP = 1092;
constexpr int IDC_STROKE_VELOCITY_STEP_SPIN = 1093;
constexpr int IDC_STROKE_KEEP_END = 1241;
constexpr int IDC_STROKE_VELOCITY_RAMP = 1308;
constexpr int IDC_STROKE_VELOCITY_STEP_LABEL = 1309;

// --- Velocity compressor -------------------------------------------------------------------------

constexpr UINT IDD_COMPRESSOR = 319;
constexpr int IDC_COMPRESSOR_THRESHOLD = 1488;
constexpr int IDC_COMPRESSOR_THRESHOLD_SPIN = 1489;
constexpr int IDC_COMPRESSOR_UPPER_RATIO = 1490;
constexpr int IDC_COMPRESSOR_LOWER_RATIO = 1491;
constexpr int IDC_COMPRESSOR_INPUT_GAIN = 1492;
constexpr int IDC_COMPRESSOR_OUTPUT_GAIN = 1494;
constexpr int IDC_COMPRESSOR_INPUT_MODE = 1537;
constexpr int IDC_COMPRESSOR_OUTPUT_MODE = 1538;

// --- Time stretch --------------------------------------------------------------------------------

constexpr UINT IDD_TIME_STRETCH = 327;
constexpr int IDC_TIME_STRETCH_CURRENT = 1536;
constexpr int IDC_TIME_STRETCH_LENGTH = 1537;
constexpr int IDC_TIME_STRETCH_FACTOR = 1538;
