#pragma once

// The piano roll's answers to the selections' questions (editing/EditingServices.h): where the
// pointer is over the roll, which area it hits and which tick and key it stands for. The view
// installs it while the roll exists.

#include "editing/EditingServices.h"

class CPianoRollSelectionPanes : public ISelectionPanes {
public:
    CPoint GetCursorClientPos(BYTE pane) override;
    int HitTestPianoRoll(const CPoint& point) override;
    int PianoRollXToTick(int x) override;
    int PianoRollYToKey(int y, bool clamp) override;
};

// The process's instance.
CPianoRollSelectionPanes* GetPianoRollSelectionPanes();
