#pragma once

// Commands that write or rewrite control-change events: drawing values with the event-graph
// pen, replacing one controller macro by another in the selection (one pair or a list of
// pairs), inserting several controller events at once, and inserting one event from an event
// graph in place of the events of its kind already at that tick.

#include <memory>

#include "editing/CommandEventMulti.h"
#include "editing/CommandTemplate.h"
#include "editing/CommandValue.h"
#include "platform/core/Collections.h"

class CCommandEventInsertSingle;

// Replaces the control changes of the macro that an event graph shows, between the first and
// the last pen point, by one control change per change of the drawn value (or, with the track
// sheet's note-position switch on, per note start).
class CCommandEventCCMacroPen : public CCommandEventPenUtility {
public:
    // The current track is the one changed.
    explicit CCommandEventCCMacroPen(BYTE graph);
    ~CCommandEventCCMacroPen() override;

    bool Execute() override;
    int GetSize() const override;
    CString GetName() const override { return "CC Valueの挿入"; }

    // The control changes of the graph's macro take part; none is re-inserted.
    bool Filter(const CEventBase* event, int track) override;

private:
    void AddInsert(int tick, int value);

    WORD m_track;
    BYTE m_graph;
    int m_macroId = -1;
};

// Gives the selected control changes of one macro another macro's id. The value and the gate
// follow the new macro's ranges (moved by the difference of the macros' offsets when offset is
// set) or become its defaults when either macro lacks the parameter; formulas stay.
class CCommandEventCCReplace : public CCommandEventMultiPropertyUtility {
public:
    CCommandEventCCReplace(int searchId, int replacementId, bool offset);

    // Refuses a search id equal to the replacement id.
    bool Execute() override;
    int GetSize() const override;
    CString GetName() const override { return "コントロールチェンジの置換"; }

    bool Filter(const CEventBase* event, int track) override;
    std::unique_ptr<CEventBase> CreateModified(CEventBase* event, int eventIndex, int track) override;

private:
    int m_searchId;
    int m_replacementId;
    bool m_offset;
};

// The same for a list of pairs; the first pair whose search id matches gives the replacement.
class CCommandEventCCReplaceMulti : public CCommandEventMultiPropertyUtility {
public:
    struct SReplace {
        int searchId;
        int replacementId;
    };

    // The pairs are copied.
    CCommandEventCCReplaceMulti(const CArray<SReplace>& pairs, bool offset);

    // Refuses an empty list.
    bool Execute() override;
    int GetSize() const override;
    CString GetName() const override { return "コントロールチェンジの置換（複数）"; }

    bool Filter(const CEventBase* event, int track) override;
    std::unique_ptr<CEventBase> CreateModified(CEventBase* event, int eventIndex, int track) override;

private:
    const SReplace* FindPair(int id) const;

    CArray<SReplace> m_pairs;
    bool m_offset;
};

// The control changes of the multiple controller insert dialog.
class CCommandEventInsertCCMulti : public CCommandEventTemplate {
public:
    CString GetName() const override { return "CCイベント挿入"; }
};

// Inserts one event from an event graph: the events of the same kind (for control changes, of
// the same id) already at the tick are deleted first. When the insert is refused the deleted
// events are put back and the command refuses.
class CCommandEventInsertSingleToEventGraph : public CCommandEvent {
public:
    // Ownership of event passes; track -1 is the current track.
    CCommandEventInsertSingleToEventGraph(int tick, std::unique_ptr<CEventBase> event, int track);
    ~CCommandEventInsertSingleToEventGraph() override;

    bool Execute() override;
    void Undo() override;
    void Redo() override;
    int GetSize() const override;
    CString GetName() const override { return "イベントの挿入"; }

private:
    std::unique_ptr<CCommandList> m_deletes;
    std::unique_ptr<CCommandEventInsertSingle> m_insert;
    int m_tick;
    WORD m_track;
    int m_type;
    int m_controllerId;
};

// The replacement of a control change's macro by newId on track: the copy's id, value and gate
// as the replace commands set them.
std::unique_ptr<CEventBase> CreateReplacedControlChange(const CEventBase& event, int newId, int track,
                                                        bool offset);
