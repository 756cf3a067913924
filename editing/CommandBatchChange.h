#pragma once

// Batch change of the selected events by value-change rules for the value (the velocity of
// notes), the step, the gate, the note number and the tick. With a step, note-number or tick
// rule the events are deleted and re-inserted (their position or order may change); with only
// value and gate rules each is swapped for a changed copy in place.

#include <memory>
#include <unordered_map>
#include <vector>

#include "editing/CommandEventMulti.h"
#include "editing/Selection.h"
#include "song/BatchChangeInfo.h"

class CCommandEventBatchChange : public CCommandEventMultiMoveUtility {
public:
    // The step table of one track: every event from the range start on, with its new tick.
    struct SEventInfo {
        CEventBase* event;
        long long newTick;
        long long step;
    };
    struct STrackInfo {
        int track;
        std::vector<SEventInfo> events;
    };

    CCommandEventBatchChange(const CBatchChangeInfo& value, const CBatchChangeInfo& step,
                             const CBatchChangeInfo& gate, const CBatchChangeInfo& note,
                             const CBatchChangeInfo& tick);

    // Refuses without a selection, with every rule empty, and when a new tick would lie beyond
    // the int range; otherwise succeeds, also when nothing changed.
    bool Execute() override;
    int GetSize() const override;
    // "一括変更" and the selection's position.
    CString GetName() const override;

    bool Filter(const CEventBase* event, int track) override;
    std::unique_ptr<CCommand> CreateCommand(CEventBase* event, int track) override;

private:
    // Re-times every event from from on by the step rule, keeping the first event at or after
    // the step lock in place.
    void BuildStepTable(const CUIntArray& tracks, int from);

    CBatchChangeInfo m_value;
    CBatchChangeInfo m_step;
    CBatchChangeInfo m_gate;
    CBatchChangeInfo m_note;
    CBatchChangeInfo m_tick;
    SSelectionPosition m_position;
    // Only while Execute runs.
    std::vector<STrackInfo> m_stepTable;
    std::unordered_map<const CEventBase*, long long> m_newTicks;
    bool m_outOfRange = false;
};

// The in-place variant for value and gate rules.
class CCommandEventBatchChange_Property : public CCommandEventMultiPropertyUtility {
public:
    CCommandEventBatchChange_Property(const CBatchChangeInfo& value, const CBatchChangeInfo& gate)
        : m_value(value), m_gate(gate) {}

    // Refuses when neither rule is set; otherwise succeeds, also when nothing is selected.
    bool Execute() override;
    int GetSize() const override;
    CString GetName() const override;

    bool Filter(const CEventBase* event, int track) override;
    std::unique_ptr<CEventBase> CreateModified(CEventBase* event, int eventIndex, int track) override;

private:
    CBatchChangeInfo m_value;
    CBatchChangeInfo m_gate;
    SSelectionPosition m_position;
};
