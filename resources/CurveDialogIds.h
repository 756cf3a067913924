#pragma once

// Templates and control ids of the line and curve dialogs: the interval, the custom shapes, the
// combo-box list and the curve input over a selection.

#include "platform/core/Types.h"

constexpr UINT IDD_CURVE_INTERVAL = 161;
constexpr UINT IDD_CURVE_CUSTOM = 162;
constexpr UINT IDD_CURVE_INPUT = 270;
constexpr UINT IDD_CURVE_COMBO_CUSTOMIZE = 296;

// The interval dialog.
constexpr int IDC_CURVE_INTERVAL = 1115;
constexpr int IDC_CURVE_INTERVAL_SPIN = 1116;

// The custom shapes dialog.
constexpr int IDC_CURVE_CUSTOM_LIST = 1016;
constexpr int IDC_CURVE_CUSTOM_ADD = 1025;
constexpr int IDC_CURVE_CUSTOM_DELETE = 1027;
constexpr int IDC_CURVE_HELP = 1041;
constexpr int IDC_CURVE_FORMULA = 1049;
constexpr int IDC_CURVE_CUSTOM_LABEL = 1120;
constexpr int IDC_CURVE_CUSTOM_PREVIEW = 1125;

// The combo-box list dialog.
constexpr int IDC_CURVE_COMBO_IN_USE = 1017;
constexpr int IDC_CURVE_COMBO_DELETE = 1027;
constexpr int IDC_CURVE_COMBO_AVAILABLE = 1257;
constexpr int IDC_CURVE_COMBO_DEFAULT = 1387;

// The curve input dialog.
constexpr int IDC_CURVE_INPUT_STEP = 1084;
constexpr int IDC_CURVE_INPUT_BEND_RANGE = 1085;
constexpr int IDC_CURVE_INPUT_START = 1221;
constexpr int IDC_CURVE_INPUT_START_SPIN = 1222;
constexpr int IDC_CURVE_INPUT_END = 1223;
constexpr int IDC_CURVE_INPUT_END_SPIN = 1224;
constexpr int IDC_CURVE_INPUT_START_KEY = 1225;
constexpr int IDC_CURVE_INPUT_STEP_SPIN = 1226;
constexpr int IDC_CURVE_INPUT_SHAPES = 1227;
constexpr int IDC_CURVE_INPUT_START_KEY_SPIN = 1228;
constexpr int IDC_CURVE_INPUT_BEND_RANGE_SPIN = 1229;
constexpr int IDC_CURVE_INPUT_BEND_RANGE_LABEL = 1230;
constexpr int IDC_CURVE_INPUT_GRAPH = 1231;
constexpr int IDC_CURVE_INPUT_END_KEY = 1232;
constexpr int IDC_CURVE_INPUT_END_KEY_SPIN = 1233;
constexpr int IDC_CURVE_INPUT_START_KEY_LABEL = 1234;
constexpr int IDC_CURVE_INPUT_END_KEY_LABEL = 1235;
constexpr int IDC_CURVE_INPUT_CLIPBOARD = 1443;
