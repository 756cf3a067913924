#pragma once

// Ids of the preferences dialog and its pages.

#include "platform/core/Types.h"

constexpr UINT IDD_CONFIG = 133;
constexpr int IDC_CONFIG_TREE = 1007;
constexpr int IDC_CONFIG_TITLE = 1008;
constexpr int IDC_CONFIG_PAGE_AREA = 1009;

// The pages' templates, by page.
constexpr UINT IDD_CONFIG_GENERAL = 136;
constexpr UINT IDD_CONFIG_GENERAL02 = 299;
constexpr UINT IDD_CONFIG_GENERAL03 = 322;
constexpr UINT IDD_CONFIG_MIDI_IN = 134;
constexpr UINT IDD_CONFIG_MIDI_OUT = 135;
constexpr UINT IDD_CONFIG_SMF = 307;
constexpr UINT IDD_CONFIG_PIANO_ROLL = 279;
constexpr UINT IDD_CONFIG_PIANO_ROLL02 = 301;
constexpr UINT IDD_CONFIG_EVENT_LIST = 280;
constexpr UINT IDD_CONFIG_EVENT_LIST02 = 295;
constexpr UINT IDD_CONFIG_EVENT_LIST03 = 308;
constexpr UINT IDD_CONFIG_EVENT_GRAPH = 293;
constexpr UINT IDD_CONFIG_EVENT_GRAPH02 = 300;
constexpr UINT IDD_CONFIG_TRACK_LIST = 281;
constexpr UINT IDD_CONFIG_BACKUP = 170;
constexpr UINT IDD_CONFIG_ACCELERATOR = 172;
constexpr UINT IDD_CONFIG_FUNCTION_KEY = 297;
constexpr UINT IDD_CONFIG_MOUSE = 268;
constexpr UINT IDD_CONFIG_DEFAULT_GATE_VELOCITY = 277;
constexpr UINT IDD_CONFIG_POPUP_MENU = 285;
constexpr UINT IDD_CONFIG_SYNC = 303;

// The shortcut-key page.
constexpr int IDC_ACCEL_TREE = 1017;
constexpr int IDC_ACCEL_CLEAR = 1081;
constexpr int IDC_ACCEL_OPEN_ALL = 1180;
constexpr int IDC_ACCEL_CLOSE_ALL = 1181;
constexpr int IDC_ACCEL_RESET = 1182;
constexpr int IDC_ACCEL_DESCRIPTION = 1183;
constexpr int IDC_ACCEL_KEYS = 1184;

// The popup-menu page.
constexpr int IDC_POPUP_PAGE_EDIT = 1026;
constexpr int IDC_POPUP_PAGE_KINDS = 1045;
constexpr int IDC_POPUP_PAGE_PREVIEW = 1322;

// The mouse action page.
constexpr int IDC_MOUSE_PAGE_LIST = 1016;
constexpr int IDC_MOUSE_PAGE_ACTION = 1217;

// The MIDI-OUT page.
constexpr int IDC_MIDI_OUT_PAGE_LIST = 1014;

// The event colour page.
constexpr int IDC_EVENT_COLOR_CHANGE = 1402;
constexpr int IDC_EVENT_COLOR_USE_DEFINITION = 1403;
constexpr int IDC_EVENT_COLOR_LIST = 1404;

// The function-key page: the numeric-input switch, the modifier set shown, the gate switch, and
// the 36 fields (row 0 is F1; rows 1 to 11 are F2 to F12).
constexpr int IDC_FKEY_ENABLE = 1168;
constexpr int IDC_FKEY_MODIFIER = 1391;
constexpr int IDC_FKEY_GATE_AT_CURSOR = 1407;
constexpr int FunctionKeyFieldId(int row, int column) {
    return row == 0 ? (column == 0   ? 1279
                       : column == 1 ? 1300
                                     : 1312)
                    : (column == 0   ? 1288 + row
                       : column == 1 ? 1300 + row
                                     : 1312 + row);
}
