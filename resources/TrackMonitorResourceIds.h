#pragma once

// Resource numbers of the track monitor bar and its customisation.

#include "platform/core/Types.h"

// The bar's empty template; the strip is placed over it.
constexpr UINT IDD_TRACK_MONITOR_BAR = 273;
constexpr UINT IDW_TRACK_MONITOR_BAR = 129;

constexpr UINT IDD_TRACK_MONITOR_BAR_CUSTOMIZE = 275;
constexpr int IDC_TMB_AVAILABLE = 1257;
constexpr int IDC_TMB_USED = 1017;
constexpr int IDC_TMB_DELETE = 1027;
constexpr int IDC_TMB_PROPERTIES = 1261;
constexpr int IDC_TMB_LABEL_CAPTION = 1158;
constexpr int IDC_TMB_LABEL = 1030;
constexpr int IDC_TMB_COLOR_CAPTION = 1259;
constexpr int IDC_TMB_COLOR = 1258;
constexpr int IDC_TMB_COLOR_CHOOSE = 1253;
constexpr int IDC_TMB_WIDTH_CAPTION = 1260;
constexpr int IDC_TMB_WIDTH = 1254;
constexpr int IDC_TMB_WIDTH_SPIN = 1255;
constexpr int IDC_TMB_MODE = 1413;
constexpr int IDC_TMB_ALL_TRACKS = 1414;
constexpr int IDC_TMB_MAP_NAME = 1444;
