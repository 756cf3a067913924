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
