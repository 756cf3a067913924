#include "editing/CommandValue.h"

#include <climits>
#include <cmath>
#include <limits>

#include "editing/CommandEventSingle.h"
#include "editing/EditingServices.h"
#include "editing/Selection.h"
#include "platform/core/Progress.h"
#include "song/BatchChangeInfo.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"
#include "song/EventMisc.h"
#include "song/EventNote.h"
#include "song/EventTempo.h"
#include "song/Track.h"

namespace {

std::unique_ptr<CCommandList> CreateSubList() {
    auto list = std::make_unique<CCommandList>();
    list->SetNotify(false);
    return list;
}

// The last point at or before tick; points are ascending and the first lies at or before tick.
const CEventPenDraw* FindGoverningPoint(const CArray<const CEventPenDraw*>& points, int tick) {
    int low = 0;
    int high = points.GetSize(); // first point after tick
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (points[middle]->GetTick() <= tick)
            low = middle + 1;
        else
            high = middle;
    }
    return points[low > 0 ? low - 1 : 0];
}

} // namespace

int TruncatePenValue(float value) {
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0f)
        return std::numeric_limits<int>::max();
    if (value <= -2147483648.0f)
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

CArray<const CEventPenDraw*> GetPenPoints(int graph) {
    CArray<const CEventPenDraw*> points;
    const CTrack* track = GetEditingHost()->GetEventGraphPenPoints(graph);
    if (!track)
        return points;
    for (int i = 0; i < track->GetEventCount(); ++i) {
        const CEventBase* event = track->GetEvent(i);
        if (event->GetType() == kEventTypePenDraw)
            points.Add(static_cast<const CEventPenDraw*>(event));
    }
    return points;
}

CCommandEventPenUtility::CCommandEventPenUtility() = default;

CCommandEventPenUtility::~CCommandEventPenUtility() = default;

bool CCommandEventPenUtility::BeginPen(const CArray<const CEventPenDraw*>& points, int track, bool* deleted) {
    const int first = points[0]->GetTick();
    const int last = points[points.GetUpperBound()]->GetTick();
    if (last < 0)
        return false;
    CUIntArray tracks;
    tracks.Add(static_cast<UINT>(track));
    // A last point at the largest tick has no tick after it: 0 reaches to the track's end.
    *deleted = Build(&tracks, first, last < INT_MAX ? last + 1 : 0, false);
    m_insertList = CreateSubList();
    return true;
}

void CCommandEventPenUtility::AddPenInsert(int tick, std::unique_ptr<CEventBase> event, int track) {
    auto insert = std::make_unique<CCommandEventInsertSingle>(tick, std::move(event), track, kInsertPlaced);
    insert->SetNotify(false);
    m_insertList->AddTail(std::move(insert));
}

bool CCommandEventPenUtility::EndPen(bool deleted) {
    m_insertList->Execute();
    if (!deleted && m_insertList->IsEmpty())
        return false;
    Notify();
    return true;
}

void CCommandEventPenUtility::Undo() {
    if (m_insertList)
        m_insertList->Undo();
    UndoLists();
    Notify();
}

void CCommandEventPenUtility::Redo() {
    RedoLists();
    if (m_insertList)
        m_insertList->Redo();
    Notify();
}

int CCommandEventPenUtility::GetPenListsSize() const {
    return GetListsSize() + (m_insertList ? m_insertList->GetSize() : 0);
}

// Value adjustment.

CCommandEventValueAdjustment::CCommandEventValueAdjustment(BYTE stepKind) : m_stepKind(stepKind) {}

CCommandEventValueAdjustment::~CCommandEventValueAdjustment() = default;

bool CCommandEventValueAdjustment::Execute() {
    CSelection* selection = CCindelAccessor::GetSelection();
    const CCindelData* song = CCindelAccessor::GetData();
    if (!selection || !song || !selection->HasSelection())
        return false;
    CUIntArray tracks;
    int from = 0;
    int to = 0;
    if (!selection->GetTracksAndRange(&tracks, &from, &to) || tracks.IsEmpty())
        return false;
    m_list = CreateSubList();
    for (UINT trackIndex : tracks) {
        const int t = static_cast<int>(trackIndex);
        CTrack* track = song->GetTrack(t);
        if (!track)
            continue;
        for (int j = track->FindFirstEventAtTick(from); j < track->GetEventCount(); ++j) {
            ReportProgress(j, track->GetEventCount());
            CEventBase* event = track->GetEvent(j);
            if (event->GetTick() >= to)
                break;
            if (!event->IsSelected())
                continue;
            int amount = 0;
            bool relative = false;
            event->GetStepAmount(&amount, &relative, kColumnValue, t, m_stepKind);
            CCommand* out = nullptr;
            event->SetValueNumber(amount, relative, j, t, &out, true);
            if (out) {
                std::unique_ptr<CCommand> change(out);
                change->SetNotify(false);
                m_list->Add(std::move(change));
            }
        }
    }
    if (m_list->IsEmpty()) {
        m_list.reset();
        return false;
    }
    KeepListAsRecord();
    Notify();
    return true;
}

int CCommandEventValueAdjustment::GetSize() const {
    return static_cast<int>(sizeof(*this)) + GetListSize();
}

// Value-graph selection.

CCommandEventValueGraphSelection::CCommandEventValueGraphSelection(int valueDifference, int contentKind)
    : m_valueDifference(valueDifference), m_contentKind(contentKind) {}

bool CCommandEventValueGraphSelection::Execute() {
    if (!BuildFromSelection())
        return false;
    Notify();
    return true;
}

int CCommandEventValueGraphSelection::GetSize() const {
    return static_cast<int>(sizeof(*this)) + GetListSize();
}

std::unique_ptr<CEventBase> CCommandEventValueGraphSelection::CreateModified(CEventBase* event, int,
                                                                             int track) {
    std::unique_ptr<CEventBase> copy = event->Clone();
    if (copy)
        copy->BatchChangeValue(
            CBatchChangeInfo(CBatchChangeInfo::kAdd, static_cast<float>(m_valueDifference)), track);
    return copy;
}

void CCommandEventValueGraphSelection::OnBuilt() {
    // The graph selection moves with the values, so the swapped-in copies are marked by the
    // moved area.
    if (CSelection* selection = CCindelAccessor::GetSelection()) {
        selection->ClearMarks();
        SelectionOffset offset;
        offset.valueKind = m_contentKind;
        offset.values = m_valueDifference;
        selection->Offset(&offset);
    }
}

// Velocity pen.

CCommandEventVelocityPen::CCommandEventVelocityPen(BYTE graph)
    : m_track(ResolveTrackIndex(-1)), m_graph(graph) {}

bool CCommandEventVelocityPen::Execute() {
    const CArray<const CEventPenDraw*> points = GetPenPoints(m_graph);
    if (points.GetSize() < 2)
        return false;
    CTrack* track = GetSongTrack(static_cast<WORD>(m_track));
    if (!track)
        return false;
    const int first = points[0]->GetTick();
    const int last = points[points.GetUpperBound()]->GetTick();
    const CSelection* selection = CCindelAccessor::GetSelection();
    const bool everyNote = !selection || !selection->HasSelection();
    m_changes.RemoveAll();
    for (int i = track->FindFirstEventAtTick(first); i < track->GetEventCount(); ++i) {
        CEventBase* event = track->GetEvent(i);
        if (event->GetTick() > last)
            break;
        if (event->GetType() != kEventTypeNote || !(everyNote || event->IsSelected()))
            continue;
        auto* note = static_cast<CEventNote*>(event);
        // Clamped into the velocity range before it is stored in a byte, so that a value drawn
        // above 127 gives 127 rather than its low byte.
        int velocity = TruncatePenValue(FindGoverningPoint(points, note->GetTick())->GetValue());
        velocity = velocity < 1 ? 1 : (velocity > 127 ? 127 : velocity);
        m_changes.Add(INFO{i, note->GetVelocity()});
        note->SetVelocity(velocity);
    }
    if (m_changes.IsEmpty())
        return false;
    Notify();
    return true;
}

void CCommandEventVelocityPen::Swap() {
    if (const CTrack* track = GetSongTrack(static_cast<WORD>(m_track))) {
        for (int i = 0; i < m_changes.GetSize(); ++i) {
            INFO& entry = m_changes[i];
            CEventBase* event = track->GetEvent(entry.eventIndex);
            if (!event || event->GetType() != kEventTypeNote)
                continue;
            auto* note = static_cast<CEventNote*>(event);
            const BYTE velocity = note->GetVelocity();
            note->SetVelocity(entry.velocity);
            entry.velocity = velocity;
        }
    }
    Notify();
}

int CCommandEventVelocityPen::GetSize() const {
    return static_cast<int>(sizeof(*this)) + m_changes.GetSize() * static_cast<int>(sizeof(INFO));
}

// Tempo pen.

CCommandEventTempoPen::CCommandEventTempoPen(BYTE graph) : m_track(ResolveTrackIndex(-1)), m_graph(graph) {}

CCommandEventTempoPen::~CCommandEventTempoPen() = default;

bool CCommandEventTempoPen::Filter(const CEventBase* event, int) {
    return event->GetType() == kEventTypeTempo;
}

bool CCommandEventTempoPen::Execute() {
    const CArray<const CEventPenDraw*> points = GetPenPoints(m_graph);
    const CCindelData* song = CCindelAccessor::GetData();
    if (points.IsEmpty() || !song || !song->GetTrack(m_track))
        return false;
    bool deleted = false;
    if (!BeginPen(points, m_track, &deleted))
        return false;
    const CEventTempo* previous = song->FindTempoEvent(points[0]->GetTick());
    bool haveLast = false;
    float lastTempo = 0.0f;
    for (int i = 0; i < points.GetSize(); ++i) {
        auto tempo = std::make_unique<CEventTempo>();
        tempo->SetTempo(points[i]->GetValue());
        const float value = tempo->GetTempo(false);
        if (haveLast && value == lastTempo)
            continue;
        haveLast = true;
        lastTempo = value;
        tempo->CopyBeatLength(previous);
        AddPenInsert(points[i]->GetTick(), std::move(tempo), m_track);
    }
    // A stroke that neither removed nor placed a tempo (outside the conductor track) changed
    // nothing and leaves no undo step.
    return EndPen(deleted);
}

int CCommandEventTempoPen::GetSize() const {
    return static_cast<int>(sizeof(*this)) + GetPenListsSize();
}
