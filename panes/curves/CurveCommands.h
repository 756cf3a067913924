#pragma once

// The track edit sheet's commands that open the curve dialogs: 32843 curve input over the
// event-graph selection, 32863 the custom shapes, 32884 the point interval.

#include "platform/core/Types.h"

class CWnd;

constexpr UINT kCommandCurveInput = 32843;
constexpr UINT kCommandCurveCustom = 32863;
constexpr UINT kCommandCurveInterval = 32884;

// Runs the command's dialog modally; false when id is none of them.
bool RunCurveDialogCommand(UINT id, CWnd* parent);
// Curve input needs an event-graph selection shown in a visible pane; the others always run.
bool IsCurveDialogCommandEnabled(UINT id);
