#pragma once

// Every change to the open song is a command: created by a tool, dialog or menu handler,
// executed once by the undo manager, then undone and redone any number of times. Commands
// address tracks and events by index, so a command is valid only against the song state in
// which it was executed, undone or redone. They reach the song and the selection only through
// CCindelAccessor.
//
// Ownership: an event belongs to its track while it is in the track's array and to exactly one
// command while it is outside the song.

#include <deque>
#include <memory>

#include "platform/core/String.h"

class CCommandEventRecord;

class CCommand {
public:
    CCommand() = default;
    CCommand(const CCommand&) = delete;
    CCommand& operator=(const CCommand&) = delete;
    // Deletes everything the command owns in its current state.
    virtual ~CCommand() = default;

    // Performs the change the first time. false = refused: a command refuses only while it has
    // changed nothing in the song; it may leave a reason in s_strLastError.
    virtual bool Execute() { return false; }
    // Restores the song exactly to the state before Execute (or before the last Redo).
    virtual void Undo() {}
    // Repeats the change after an Undo, without the refusal tests of Execute.
    virtual void Redo() {}
    // Bytes the command holds: its own size, the events it owns now and its sub-commands.
    virtual int GetSize() const { return 0; }
    // The name shown in the Undo and Redo menu items and the status bar.
    virtual CString GetName() const { return "notitle"; }
    // Reports the change to the rest of the program; the last step of Execute, Undo and Redo.
    virtual void Notify() = 0;

    // With recompute the virtual GetSize is stored; answers the stored size. Used by the undo
    // manager only.
    int GetSize(bool recompute);

    // Only the outermost command notifies: a creator turns notify off for its sub-commands
    // right after constructing them.
    bool GetNotify() const { return m_notify; }
    void SetNotify(bool notify) { m_notify = notify; }

    // The reason of the last refusal, shown by the undo manager when asked to.
    static CString s_strLastError;

private:
    int m_storedSize = 0;

protected:
    // After the stored size, so that a leaf's small members fill the rest of the base's last
    // word: a whole-song edit holds millions of leaves.
    bool m_notify = true;
};

// A command made of sub-commands, undone in reverse order. Always part of another command,
// which notifies for it.
class CCommandList : public CCommand {
public:
    // Executes child; keeps it on success, deletes it on refusal.
    bool Add(std::unique_ptr<CCommand> child);
    // Appends or prepends a child without executing it (for a later Execute).
    void AddTail(std::unique_ptr<CCommand> child);
    void AddHead(std::unique_ptr<CCommand> child);
    // Take the first or last child out, unexecuted or not; null when empty.
    std::unique_ptr<CCommand> RemoveHead();
    std::unique_ptr<CCommand> RemoveTail();
    void RemoveAll() { m_children.clear(); }

    // Executes every child in order; refusing children are deleted at once. True when at least
    // one child remains.
    bool Execute() override;
    void Undo() override;
    void Redo() override;
    int GetSize() const override;
    void Notify() override {}
    using CCommand::GetSize;

    int GetCount() const { return static_cast<int>(m_children.size()); }
    bool IsEmpty() const { return m_children.empty(); }
    CCommand* GetAt(int index) const { return m_children[static_cast<size_t>(index)].get(); }

private:
    std::deque<std::unique_ptr<CCommand>> m_children;
};

// Base of every event command: its notification rebuilds the song's derived lists and redraws.
class CCommandEvent : public CCommand {
public:
    // Rebuilds the derived lists that the command made due, refreshes the mark bar (marks) and
    // the track combo boxes (program names) and tells the active sheet.
    void Notify() override;
};

// Base of the event commands whose change is one list of sub-commands, which Execute builds in
// m_list (it may leave none): Undo and Redo run the list (or the record kept in its place) and
// notify. A leaf's GetSize adds GetListSize to its own size.
class CCommandEventListUtility : public CCommandEvent {
public:
    CCommandEventListUtility();
    ~CCommandEventListUtility() override;
    void Undo() override;
    void Redo() override;

protected:
    int GetListSize() const;
    // Once m_list holds only executed commands, keeps them as a compact record instead: an edit
    // of the whole song makes them by the million.
    void KeepListAsRecord();

    std::unique_ptr<CCommandList> m_list;

private:
    std::unique_ptr<CCommandEventRecord> m_record;
};

// Base of the track-list commands.
class CCommandTrack : public CCommand {
public:
    // Keeps the current track index inside the track array (emptying the track-label selection
    // when it had to move) and tells the view that the tracks changed.
    void Notify() override;
};

// The position suffix of single-event command names: " (name, measure : beat : tick)" with
// "UseBeat" on, " (name, measure : tick)" with it off. Empty when there is no such track.
CString FormatPosition(WORD track, int tick);
