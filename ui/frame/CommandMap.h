#pragma once

// Command tables in place of message maps: each row names a range of command ids, the member
// that runs the command and the member that updates its menu item or button. A target's OnCmdMsg
// hands its table to DispatchCommandMap.

#include "platform/gui/CmdUI.h"

template <class T> struct SCommandEntry {
    UINT first = 0;
    UINT last = 0;
    // Either may be null: a row without a command member only updates, one without an update
    // member leaves the item enabled.
    void (T::*command)(UINT id) = nullptr;
    void (T::*update)(CCmdUI* cmdUI) = nullptr;
};

// True when a row of entries handles id with code: CN_COMMAND runs the command (or, with
// handlerInfo, only answers that it would), CN_UPDATE_COMMAND_UI runs the update member.
template <class T, int N>
BOOL DispatchCommandMap(T* target, const SCommandEntry<T> (&entries)[N], UINT id, int code, void* extra,
                        void* handlerInfo) {
    for (const SCommandEntry<T>& entry : entries) {
        if (id < entry.first || id > entry.last)
            continue;
        if (code == CN_UPDATE_COMMAND_UI) {
            if (!entry.update)
                continue;
            if (extra)
                (target->*entry.update)(static_cast<CCmdUI*>(extra));
            return TRUE;
        }
        if (code == CN_COMMAND) {
            if (!entry.command)
                continue;
            if (handlerInfo) {
                static_cast<AFX_CMDHANDLERINFO*>(handlerInfo)->pTarget = target;
                return TRUE;
            }
            (target->*entry.command)(id);
            return TRUE;
        }
    }
    return FALSE;
}
