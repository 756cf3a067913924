#pragma once

// The undo manager: runs new commands, keeps the executed ones for undo and the undone ones for
// redo, bounds the memory they hold to 10 MB (never dropping the newest command), and counts
// the changes since the last save and since the last automatic backup. One per song, owned by
// the view and replaced together with the song. User-interface thread only; callers stop
// playback around every call.

#include <deque>
#include <memory>

#include "editing/Command.h"

// What an update handler sets on a menu item; the view adapts its command-UI object to it.
class ICommandUI {
public:
    virtual ~ICommandUI() = default;
    virtual void Enable(bool enable) = 0;
    virtual void SetText(const CString& text) = 0;
};

// The history limit in megabytes; the limit in bytes is this shifted left by 20.
extern const int g_commandHistoryLimitMegabytes;

class CCommandManager {
public:
    CCommandManager() = default;
    CCommandManager(const CCommandManager&) = delete;
    CCommandManager& operator=(const CCommandManager&) = delete;
    // Deletes the redo list's commands first, then the undo list's, each from first to last.
    ~CCommandManager();

    // Takes ownership of command in every case. With execute the command runs first; a refusal
    // (its reason shown when showMessage is set and there is one) or an exception discards it.
    // With execute false it is recorded as already executed. A kept command clears the redo
    // list and counts as a change.
    bool Execute(std::unique_ptr<CCommand> command, bool showMessage, bool execute);
    // nameOut (may be null) receives the command's name, taken before it runs. False when there
    // is nothing to undo or redo, or when the command failed: a command that throws is
    // reported, both histories are cleared and the song stays modified until the next save.
    bool Undo(CString* nameOut);
    bool Redo(CString* nameOut);
    // A command run outside the history (an audition) threw from its Execute (undo false) or
    // Undo (undo true): the exception is reported with the texts of the history's own commands
    // and the history is discarded, since the song may hold part of the change.
    void OnDirectCommandException(const CCommand& command, bool undo);

    // "元に戻す(&U)" / "やり直す(&R)", enabled with " - " and the command's name when there
    // is a command to undo or redo.
    void OnUpdateUndo(ICommandUI* cmdUI) const;
    void OnUpdateRedo(ICommandUI* cmdUI) const;

    // The song differs from its saved state.
    bool IsModified() const { return m_saveCounter != 0 || m_saveLost; }
    void OnSaved();
    // A change that is saved with the song but kept by no command (not undoable): the song
    // stays modified, and due for a backup, until the next save.
    void MarkModified() {
        m_saveLost = true;
        m_backupLost = true;
    }
    bool IsChangedSinceBackup() const { return m_backupCounter != 0 || m_backupLost; }
    void OnBackedUp();

    int GetUndoCount() const { return static_cast<int>(m_undoList.size()); }
    int GetRedoCount() const { return static_cast<int>(m_redoList.size()); }
    // The sum of the stored sizes of all kept commands.
    long long GetTotalSize() const { return m_totalSize; }
    // The newest command of each list; null when empty.
    CCommand* GetUndoCommand() const { return m_undoList.empty() ? nullptr : m_undoList.back().get(); }
    CCommand* GetRedoCommand() const { return m_redoList.empty() ? nullptr : m_redoList.back().get(); }

private:
    static long long GetLimitBytes() { return static_cast<long long>(g_commandHistoryLimitMegabytes) << 20; }
    // After a command threw: its song state is unknown, so no history may point into it.
    void DiscardHistory();
    void CountChange(int delta);

    std::deque<std::unique_ptr<CCommand>> m_undoList; // oldest first
    std::deque<std::unique_ptr<CCommand>> m_redoList; // undone longest ago first
    long long m_totalSize = 0;
    int m_saveCounter = 0;
    bool m_saveLost = false;
    int m_backupCounter = 0;
    bool m_backupLost = false;
};
