#include "editing/CommandBatchChange.h"

#include <algorithm>
#include <cmath>

#include "editing/CommandEventSingle.h"
#include "editing/TickArithmetic.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"
#include "song/EventNote.h"
#include "song/Track.h"

namespace {

bool IsSet(const CBatchChangeInfo& rule) {
    return rule.m_type != CBatchChangeInfo::kNone;
}

// Steps and ticks far beyond any song; a larger result is out of range.
constexpr double kLimit = 1e15;

// The rule applied to value, truncated toward zero; false for a result that is no number or
// beyond kLimit.
bool ApplyRule(const CBatchChangeInfo& rule, long long value, long long* result) {
    const double applied = std::trunc(static_cast<double>(rule.Apply(static_cast<float>(value))));
    if (!(applied > -kLimit && applied < kLimit))
        return false;
    *result = static_cast<long long>(applied);
    return true;
}

} // namespace

CCommandEventBatchChange::CCommandEventBatchChange(const CBatchChangeInfo& value,
                                                   const CBatchChangeInfo& step, const CBatchChangeInfo& gate,
                                                   const CBatchChangeInfo& note, const CBatchChangeInfo& tick)
    : m_value(value), m_step(step), m_gate(gate), m_note(note), m_tick(tick) {}

bool CCommandEventBatchChange::Execute() {
    CSelection* selection = CCindelAccessor::GetSelection();
    if (!selection || !selection->HasSelection())
        return false;
    selection->GetPosition(&m_position);
    if (!IsSet(m_value) && !IsSet(m_step) && !IsSet(m_gate) && !IsSet(m_note) && !IsSet(m_tick))
        return false;
    CUIntArray tracks;
    int from = 0;
    int to = 0;
    if (!selection->GetTracksAndRange(&tracks, &from, &to))
        return false;
    m_outOfRange = false;
    if (IsSet(m_step)) {
        BuildStepTable(tracks, from);
        to = -1; // every event from the range start to the end of each track
    }
    if (!m_outOfRange)
        Build(&tracks, from, to, false);
    m_stepTable.clear();
    m_newTicks.clear();
    // An event that could not be placed put the whole build back: nothing changed.
    if (m_outOfRange)
        return false;
    Notify();
    return true;
}

void CCommandEventBatchChange::BuildStepTable(const CUIntArray& tracks, int from) {
    const CCindelData* song = CCindelAccessor::GetData();
    if (!song)
        return;
    const int lock = song->GetStepLock();
    for (UINT index : tracks) {
        const CTrack* track = song->GetTrack(static_cast<int>(index));
        if (!track)
            continue;
        STrackInfo info{static_cast<int>(index), {}};
        for (int i = track->FindFirstEventAtTick(from); i < track->GetEventCount(); ++i) {
            CEventBase* event = track->GetEvent(i);
            long long step = track->GetStep(i);
            if (event->IsSelected() && event->IsMovable() && !ApplyRule(m_step, step, &step))
                m_outOfRange = true;
            info.events.push_back({event, event->GetTick(), step});
        }
        long long tick = info.events.empty() ? 0 : info.events.front().newTick;
        for (size_t k = 0; k < info.events.size(); ++k) {
            SEventInfo& entry = info.events[k];
            if (tick < 0)
                tick = 0;
            // The first event at or after the lock keeps its place.
            if (k > 0 && lock != 0 && info.events[k - 1].event->GetTick() < lock &&
                entry.event->GetTick() >= lock)
                tick = entry.event->GetTick();
            entry.newTick = tick;
            m_newTicks[entry.event] = tick;
            tick += entry.step;
        }
        m_stepTable.push_back(std::move(info));
    }
}

bool CCommandEventBatchChange::Filter(const CEventBase* event, int) {
    if (IsSet(m_step) && event->IsMovable())
        return true;
    if (!event->IsSelected())
        return false;
    return (IsSet(m_gate) && event->HasGate()) || (IsSet(m_note) && event->GetType() == kEventTypeNote) ||
           (IsSet(m_value) && event->HasValue()) || (IsSet(m_tick) && event->IsMovable());
}

std::unique_ptr<CCommand> CCommandEventBatchChange::CreateCommand(CEventBase* event, int track) {
    std::unique_ptr<CEventBase> copy = event->Clone();
    if (!copy)
        return CreateRefusedCommand();
    long long tick = event->GetTick();
    const bool selected = event->IsSelected();
    if (selected && IsSet(m_note) && copy->GetType() == kEventTypeNote) {
        auto* note = static_cast<CEventNote*>(copy.get());
        long long key = note->GetKey();
        if (ApplyRule(m_note, key, &key))
            note->SetKey(static_cast<int>(std::clamp(key, -1LL, 128LL)));
    }
    if (IsSet(m_step)) {
        const auto found = m_newTicks.find(event);
        if (found != m_newTicks.end())
            tick = found->second;
    }
    if (selected) {
        if (IsSet(m_value))
            copy->BatchChangeValue(m_value, track);
        if (IsSet(m_gate))
            copy->BatchChangeGate(m_gate, track);
        if (IsSet(m_tick)) {
            if (!ApplyRule(m_tick, tick, &tick))
                m_outOfRange = true;
            tick = std::max(tick, 0LL);
        }
    }
    int checked = 0;
    if (m_outOfRange || !ToTick(tick, &checked)) {
        m_outOfRange = true;
        return CreateRefusedCommand();
    }
    return std::make_unique<CCommandEventInsertSingle>(checked, std::move(copy), track, kInsertPlaced);
}

int CCommandEventBatchChange::GetSize() const {
    return static_cast<int>(sizeof(*this)) + GetListsSize();
}

CString CCommandEventBatchChange::GetName() const {
    return CString("一括変更") + m_position.GetDescription();
}

// In place.

bool CCommandEventBatchChange_Property::Execute() {
    if (!IsSet(m_value) && !IsSet(m_gate))
        return false;
    BuildFromSelection();
    if (CSelection* selection = CCindelAccessor::GetSelection())
        selection->GetPosition(&m_position);
    Notify();
    return true;
}

bool CCommandEventBatchChange_Property::Filter(const CEventBase* event, int) {
    return event->IsSelected() &&
           ((IsSet(m_gate) && event->HasGate()) || (IsSet(m_value) && event->HasValue()));
}

std::unique_ptr<CEventBase> CCommandEventBatchChange_Property::CreateModified(CEventBase* event, int,
                                                                              int track) {
    std::unique_ptr<CEventBase> copy = event->Clone();
    if (!copy)
        return nullptr;
    if (IsSet(m_value))
        copy->BatchChangeValue(m_value, track);
    if (IsSet(m_gate))
        copy->BatchChangeGate(m_gate, track);
    return copy;
}

int CCommandEventBatchChange_Property::GetSize() const {
    return static_cast<int>(sizeof(*this)) + GetListSize();
}

CString CCommandEventBatchChange_Property::GetName() const {
    return CString("一括変更") + m_position.GetDescription();
}
