#include "editing/EditingCindelHost.h"

#include "editing/CommandEventSingle.h"
#include "editing/CommandManager.h"

CCommand* CEditingCindelHost::CreatePropertyCommand(std::unique_ptr<CEventBase> newEvent, int eventIndex,
                                                    int trackIndex) {
    return new CCommandEventPropertySingle(std::move(newEvent), eventIndex, trackIndex);
}

CCommand* CEditingCindelHost::CreateAddToLastCommand(int tick, std::unique_ptr<CEventBase> event, int step,
                                                     int trackIndex) {
    return new CCommandEventAddToLast(tick, std::move(event), step, trackIndex);
}

bool CEditingCindelHost::ExecuteCommand(CCommand* command, bool showMessage, bool execute) {
    std::unique_ptr<CCommand> owned(command);
    CCommandManager* manager = GetCommandManager();
    return manager && manager->Execute(std::move(owned), showMessage, execute);
}
