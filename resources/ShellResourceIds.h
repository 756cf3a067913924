#pragma once

// Resource numbers of the application shell's own dialogs and menus.

#include "platform/core/Types.h"

// The controller-macro restore's progress dialog.
constexpr UINT IDD_RESTORE_CONTROL_CHANGE_MACRO = 311;
constexpr int IDC_RESTORE_PERCENT = 1455;
constexpr int IDC_RESTORE_PROGRESS = 1456;
