#include "editing/CommandControlChangeMacro.h"

#include "editing/CommandEventSingle.h"
#include "editing/CommandValue.h"
#include "editing/EditingServices.h"
#include "instruments/ControlChangeMacro.h"
#include "midi/EventControlChange.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"
#include "song/EventMisc.h"
#include "song/Track.h"

namespace {

std::unique_ptr<CCommandList> CreateSubList() {
    auto list = std::make_unique<CCommandList>();
    list->SetNotify(false);
    return list;
}

const CEventControlChange* AsControlChange(const CEventBase* event) {
    return event && event->GetType() == kEventTypeControlChange
               ? static_cast<const CEventControlChange*>(event)
               : nullptr;
}

// The pen value in force at tick: the last point at or before it (the first point when none).
int PenValueAt(const CArray<const CEventPenDraw*>& points, int tick) {
    int found = 0;
    for (int i = 0; i < points.GetSize() && points[i]->GetTick() <= tick; ++i)
        found = i;
    return TruncatePenValue(points[found]->GetValue());
}

// One parameter of a replaced control change. A formula stays; a plain number moves into the
// new macro's range when both macros define the parameter, else it becomes the new default.
int ReplacedParameter(int value, const CControlChangeMacro::SParam* oldParam,
                      const CControlChangeMacro::SParam& newParam, bool offset) {
    if (!oldParam || !oldParam->m_defined || !newParam.m_defined)
        return newParam.m_default;
    long long moved = value;
    if (offset)
        moved += static_cast<long long>(oldParam->m_offset) - newParam.m_offset;
    if (moved < newParam.m_min)
        return newParam.m_min;
    if (moved > newParam.m_max)
        return newParam.m_max;
    return static_cast<int>(moved);
}

} // namespace

std::unique_ptr<CEventBase> CreateReplacedControlChange(const CEventBase& event, int newId, int track,
                                                        bool offset) {
    const CEventControlChange* source = AsControlChange(&event);
    if (!source)
        return nullptr;
    auto copy = std::make_unique<CEventControlChange>(*source);
    const CControlChangeMacro* oldMacro = source->GetMacro(track);
    copy->SetId(newId);
    const CControlChangeMacro* newMacro = copy->GetMacro(track);
    if (!newMacro)
        return copy;
    if (!copy->GetValueField().HasFormula())
        copy->SetValue(ReplacedParameter(copy->GetValue(), oldMacro ? &oldMacro->m_value : nullptr,
                                         newMacro->m_value, offset));
    if (!copy->GetGateField().HasFormula())
        copy->SetGate(ReplacedParameter(copy->GetGate(), oldMacro ? &oldMacro->m_gate : nullptr,
                                        newMacro->m_gate, offset));
    return copy;
}

// Pen.

CCommandEventCCMacroPen::CCommandEventCCMacroPen(BYTE graph)
    : m_track(ResolveTrackIndex(-1)), m_graph(graph) {}

CCommandEventCCMacroPen::~CCommandEventCCMacroPen() = default;

bool CCommandEventCCMacroPen::Filter(const CEventBase* event, int) {
    const CEventControlChange* change = AsControlChange(event);
    return change && change->GetId() == m_macroId;
}

void CCommandEventCCMacroPen::AddInsert(int tick, int value) {
    auto change = std::make_unique<CEventControlChange>(m_macroId, 0, value);
    change->ApplyMacroDefaults(true, false);
    AddPenInsert(tick, std::move(change), m_track);
}

bool CCommandEventCCMacroPen::Execute() {
    const CArray<const CEventPenDraw*> points = GetPenPoints(m_graph);
    m_macroId = GetSelectionPanes()->GetEventGraphContent(m_graph);
    const CTrack* track = GetSongTrack(m_track);
    if (points.IsEmpty() || !track || m_macroId < 0 || m_macroId > CEventControlChange::kMaxId)
        return false;
    bool deleted = false;
    if (!BeginPen(points, m_track, &deleted))
        return false;
    const int first = points[0]->GetTick();
    const int last = points[points.GetUpperBound()]->GetTick();
    bool haveValue = false;
    int lastValue = 0;
    if (GetEditingHost()->IsEventGraphNotePositionsOnly()) {
        bool haveNote = false;
        int noteTick = 0;
        for (int i = track->FindFirstEventAtTick(first); i < track->GetEventCount(); ++i) {
            const CEventBase* event = track->GetEvent(i);
            if (event->GetTick() > last)
                break;
            if (event->GetType() != kEventTypeNote || (haveNote && event->GetTick() == noteTick))
                continue;
            haveNote = true;
            noteTick = event->GetTick();
            const int value = PenValueAt(points, noteTick);
            if (haveValue && value == lastValue)
                continue;
            haveValue = true;
            lastValue = value;
            AddInsert(noteTick, value);
        }
    } else {
        for (int i = 0; i < points.GetSize(); ++i) {
            // A point is skipped only when its value equals the last whole value used.
            if (haveValue && points[i]->GetValue() == static_cast<float>(lastValue))
                continue;
            haveValue = true;
            lastValue = TruncatePenValue(points[i]->GetValue());
            AddInsert(points[i]->GetTick(), lastValue);
        }
    }
    return EndPen(deleted);
}

int CCommandEventCCMacroPen::GetSize() const {
    return static_cast<int>(sizeof(*this)) + GetPenListsSize();
}

// Replace, one pair.

CCommandEventCCReplace::CCommandEventCCReplace(int searchId, int replacementId, bool offset)
    : m_searchId(searchId), m_replacementId(replacementId), m_offset(offset) {}

bool CCommandEventCCReplace::Execute() {
    if (m_searchId == m_replacementId || !BuildFromSelection())
        return false;
    Notify();
    return true;
}

int CCommandEventCCReplace::GetSize() const {
    return static_cast<int>(sizeof(*this)) + GetListSize();
}

bool CCommandEventCCReplace::Filter(const CEventBase* event, int) {
    const CEventControlChange* change = AsControlChange(event);
    return change && change->IsSelected() && change->GetId() == m_searchId;
}

std::unique_ptr<CEventBase> CCommandEventCCReplace::CreateModified(CEventBase* event, int, int track) {
    return CreateReplacedControlChange(*event, m_replacementId, track, m_offset);
}

// Replace, a list of pairs.

CCommandEventCCReplaceMulti::CCommandEventCCReplaceMulti(const CArray<SReplace>& pairs, bool offset)
    : m_offset(offset) {
    m_pairs.Copy(pairs);
}

bool CCommandEventCCReplaceMulti::Execute() {
    if (m_pairs.IsEmpty() || !BuildFromSelection())
        return false;
    Notify();
    return true;
}

int CCommandEventCCReplaceMulti::GetSize() const {
    return static_cast<int>(sizeof(*this)) + m_pairs.GetSize() * static_cast<int>(sizeof(SReplace)) +
           GetListSize();
}

const CCommandEventCCReplaceMulti::SReplace* CCommandEventCCReplaceMulti::FindPair(int id) const {
    for (int i = 0; i < m_pairs.GetSize(); ++i)
        if (m_pairs[i].searchId == id)
            return &m_pairs[i];
    return nullptr;
}

bool CCommandEventCCReplaceMulti::Filter(const CEventBase* event, int) {
    const CEventControlChange* change = AsControlChange(event);
    return change && change->IsSelected() && FindPair(change->GetId());
}

std::unique_ptr<CEventBase> CCommandEventCCReplaceMulti::CreateModified(CEventBase* event, int, int track) {
    const CEventControlChange* change = AsControlChange(event);
    const SReplace* pair = change ? FindPair(change->GetId()) : nullptr;
    return pair ? CreateReplacedControlChange(*event, pair->replacementId, track, m_offset) : nullptr;
}

// Insert from an event graph.

CCommandEventInsertSingleToEventGraph::CCommandEventInsertSingleToEventGraph(
    int tick, std::unique_ptr<CEventBase> event, int track)
    : m_tick(tick), m_track(ResolveTrackIndex(track)), m_type(event ? event->GetType() : kEventTypeNone),
      m_controllerId(-1) {
    if (const CEventControlChange* change = AsControlChange(event.get()))
        m_controllerId = change->GetId();
    m_insert = std::make_unique<CCommandEventInsertSingle>(tick, std::move(event), m_track, kInsertPlaced);
    m_insert->SetNotify(false);
}

CCommandEventInsertSingleToEventGraph::~CCommandEventInsertSingleToEventGraph() = default;

bool CCommandEventInsertSingleToEventGraph::Execute() {
    m_deletes = CreateSubList();
    if (const CTrack* track = GetSongTrack(m_track)) {
        const int first = track->FindFirstEventAtTick(m_tick);
        int end = first;
        while (end < track->GetEventCount() && track->GetEvent(end)->GetTick() == m_tick)
            ++end;
        for (int i = end - 1; i >= first; --i) {
            const CEventBase* event = track->GetEvent(i);
            if (event->GetType() != m_type)
                continue;
            if (m_type == kEventTypeControlChange && AsControlChange(event)->GetId() != m_controllerId)
                continue;
            auto remove = std::make_unique<CCommandEventDeleteSingle>(i, m_track);
            remove->SetNotify(false);
            m_deletes->Add(std::move(remove));
        }
    }
    if (m_insert->Execute()) {
        Notify();
        return true;
    }
    if (!m_deletes->IsEmpty()) {
        m_deletes->Undo();
        m_deletes = CreateSubList();
        Notify();
    }
    return false;
}

void CCommandEventInsertSingleToEventGraph::Undo() {
    m_insert->Undo();
    if (m_deletes)
        m_deletes->Undo();
    Notify();
}

void CCommandEventInsertSingleToEventGraph::Redo() {
    if (m_deletes)
        m_deletes->Redo();
    m_insert->Redo();
    Notify();
}

int CCommandEventInsertSingleToEventGraph::GetSize() const {
    return static_cast<int>(sizeof(*this)) + m_insert->GetSize() + (m_deletes ? m_deletes->GetSize() : 0);
}
