#pragma once

// The part of the song's host that the editing engine provides: the song's event operations
// build their property and append commands here, and new commands go to the undo manager. The
// application's host derives from it (adding the view's guards around ExecuteCommand); tests
// derive their fakes from it.

#include "song/CindelAccessor.h"

class CCommandManager;

class CEditingCindelHost : public ICindelHost {
public:
    // A CCommandEventPropertySingle; ownership of the command passes to the caller.
    CCommand* CreatePropertyCommand(std::unique_ptr<CEventBase> newEvent, int eventIndex,
                                    int trackIndex) override;
    // A CCommandEventAddToLast.
    CCommand* CreateAddToLastCommand(int tick, std::unique_ptr<CEventBase> event, int step,
                                     int trackIndex) override;
    // Hands command to GetCommandManager, which keeps or deletes it; without a manager the
    // command is deleted and the answer is false.
    bool ExecuteCommand(CCommand* command, bool showMessage, bool execute) override;

    // The undo manager of the current song; null when there is none.
    virtual CCommandManager* GetCommandManager() { return nullptr; }
};
