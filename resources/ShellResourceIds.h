#pragma once

// Resource numbers of the application shell's own dialogs and menus.

#include "platform/core/Types.h"

// The controller-macro restore's progress dialog.
constexpr UINT IDD_RESTORE_CONTROL_CHANGE_MACRO = 311;
constexpr int IDC_RESTORE_PERCENT = 1455;
constexpr int IDC_RESTORE_PROGRESS = 1456;

// The mark bar: the insert button (the command "Mark > Insert Mark...") and the tabs.
constexpr UINT IDD_MARK_BAR = 131;
constexpr UINT IDW_MARK_BAR = 125;
constexpr int IDC_MARK_BAR_TABS = 1008;

// The track bar: only its tabs.
constexpr UINT IDD_TRACK_BAR = 132;
constexpr UINT IDW_TRACK_BAR = 126;
constexpr int IDC_TRACK_BAR_TABS = 1018;

// The function-key bar: a picture only, made by the bar.
constexpr UINT IDD_FUNCTION_KEY_BAR = 298;
constexpr UINT IDW_FUNCTION_KEY_BAR = 135;
