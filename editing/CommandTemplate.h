#pragma once

// Inserts the events of a template (or of the multiple controller insert dialog) into the
// current track as one undo step. The dialog adds the events one by one before it executes the
// command.

#include <memory>

#include "editing/Command.h"

class CEventBase;

class CCommandEventTemplate : public CCommandEvent {
public:
    CCommandEventTemplate();
    ~CCommandEventTemplate() override;

    // Queues an insert of event (ownership passes) into the current track; not executed yet.
    // index -2 inserts by tick after the events at tick, -1 by tick with the note placement,
    // n >= 0 before event n with its tick.
    void AddEvent(int tick, std::unique_ptr<CEventBase> event, int index);

    // Runs the queued inserts; refused ones are dropped. Refuses when none is left.
    bool Execute() override;
    void Undo() override;
    void Redo() override;
    int GetSize() const override;
    CString GetName() const override { return "テンプレート挿入"; }

    int GetCount() const { return m_list.GetCount(); }

private:
    CCommandList m_list;
};
