#include "editing/CommandTransform.h"

#include <algorithm>
#include <cmath>

#include "editing/CommandEventSingle.h"
#include "editing/Selection.h"
#include "editing/TickArithmetic.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"
#include "song/EventNote.h"
#include "song/Track.h"

namespace {

constexpr int kMaximumGate = 65535;

bool IsNote(const CEventBase* event) {
    return event->GetType() == kEventTypeNote;
}

bool IsRhythmTrack(int track) {
    const CCindelData* song = CCindelAccessor::GetData();
    const CTrack* owner = song ? song->GetTrack(track) : nullptr;
    return owner && owner->IsRhythm();
}

std::unique_ptr<CCommand> CreateCopyAt(std::unique_ptr<CEventBase> copy, long long tick, int track) {
    int checked = 0;
    if (!copy || !ToTick(tick, &checked))
        return CreateRefusedCommand();
    return std::make_unique<CCommandEventInsertSingle>(checked, std::move(copy), track, kInsertPlaced);
}

bool ReadSelection(CUIntArray* tracks, int* from, int* to) {
    CSelection* selection = CCindelAccessor::GetSelection();
    return selection && selection->HasSelection() && selection->GetTracksAndRange(tracks, from, to);
}

} // namespace

// Quantize.

CCommandEventQuantize::CCommandEventQuantize(const CQuantize& grid, BYTE tickPercent, BYTE gatePercent,
                                             BYTE swingPercent)
    : m_grid(grid), m_tickPercent(tickPercent), m_gatePercent(gatePercent), m_swingPercent(swingPercent) {}

bool CCommandEventQuantize::Execute() {
    CUIntArray tracks;
    int from = 0;
    int to = 0;
    if (!ReadSelection(&tracks, &from, &to))
        return false;
    const bool result = Build(&tracks, from, to, false);
    Notify();
    return result;
}

bool CCommandEventQuantize::Filter(const CEventBase* event, int) {
    return event->IsSelected() && IsNote(event);
}

bool CCommandEventQuantize::Mix(long long tick, int percent, int* result) const {
    int checked = 0;
    if (!ToTick(tick, &checked))
        return false;
    const long long snapped = m_grid.SnapTick(CCindelAccessor::GetData(), checked, m_swingPercent, false);
    // Integer division truncates toward zero, as the mix is defined.
    return ToTick((percent * snapped + (100LL - percent) * tick) / 100, result);
}

std::unique_ptr<CCommand> CCommandEventQuantize::CreateCommand(CEventBase* event, int track) {
    std::unique_ptr<CEventBase> copy = event->Clone();
    if (!copy || !IsNote(copy.get()))
        return CreateRefusedCommand();
    auto* note = static_cast<CEventNote*>(copy.get());
    int start = 0;
    if (!Mix(event->GetTick(), m_tickPercent, &start))
        return CreateRefusedCommand();
    if (m_gatePercent != 0) {
        int end = 0;
        if (!Mix(static_cast<long long>(start) + note->GetGate(), m_gatePercent, &end))
            return CreateRefusedCommand();
        const long long cell = std::max(1LL, static_cast<long long>(m_grid.GetCellEnd(
                                                 CCindelAccessor::GetData(), start, m_swingPercent)) -
                                                 start);
        const long long gate = std::max(static_cast<long long>(end) - start, cell);
        note->SetGate(static_cast<int>(std::clamp(gate, 1LL, static_cast<long long>(kMaximumGate))));
    }
    return CreateCopyAt(std::move(copy), start, track);
}

int CCommandEventQuantize::GetSize() const {
    return static_cast<int>(sizeof(*this)) + GetListsSize();
}

// Time stretch.

bool CCommandEventTimeStretch::Execute() {
    const bool result = BuildFromSelection();
    Notify();
    return result;
}

std::unique_ptr<CCommand> CCommandEventTimeStretch::CreateCommand(CEventBase* event, int track) {
    std::unique_ptr<CEventBase> copy = event->Clone();
    int offset = 0;
    if (!copy || !ToTick((static_cast<double>(event->GetTick()) - m_origin) * m_factor, &offset))
        return CreateRefusedCommand();
    if (IsNote(copy.get())) {
        auto* note = static_cast<CEventNote*>(copy.get());
        const double gate = std::trunc(note->GetGate() * m_factor);
        // NaN and values beyond the gate range end at the limits, never in an int conversion.
        note->SetGate(gate >= 1.0 ? static_cast<int>(std::min(gate, static_cast<double>(kMaximumGate))) : 1);
    }
    return CreateCopyAt(std::move(copy), static_cast<long long>(m_origin) + offset, track);
}

int CCommandEventTimeStretch::GetSize() const {
    return static_cast<int>(sizeof(*this)) + GetListsSize();
}

// Left-right reverse.

bool CCommandEventReverseHorz::Execute() {
    CUIntArray tracks;
    if (!ReadSelection(&tracks, &m_from, &m_to))
        return false;
    if (!BuildFromSelection())
        return false;
    Notify();
    return true;
}

bool CCommandEventReverseHorz::Filter(const CEventBase* event, int) {
    return event->IsSelected() && IsNote(event);
}

std::unique_ptr<CCommand> CCommandEventReverseHorz::CreateCommand(CEventBase* event, int track) {
    std::unique_ptr<CEventBase> copy = event->Clone();
    if (!copy || !IsNote(copy.get()))
        return CreateRefusedCommand();
    const long long mirror = static_cast<long long>(m_from) + m_to;
    long long tick = mirror - event->GetTick();
    if (!IsRhythmTrack(track))
        tick -= static_cast<const CEventNote*>(copy.get())->GetGate(); // the note's end mirrors
    return CreateCopyAt(std::move(copy), tick, track);
}

int CCommandEventReverseHorz::GetSize() const {
    return static_cast<int>(sizeof(*this)) + GetListsSize();
}

// Transpose.

bool CCommandEventTranspose::Execute() {
    if (m_keys == 0 && !m_audition)
        return false;
    bool result = false;
    if (m_selectionOnly) {
        result = BuildFromSelection();
    } else {
        const CCindelData* song = CCindelAccessor::GetData();
        if (!song)
            return false;
        CUIntArray tracks;
        for (int t = 0; t < song->GetTrackCount(); ++t)
            if (!song->GetTrack(t)->IsConductor() && !song->GetTrack(t)->IsRhythm())
                tracks.Add(static_cast<UINT>(t));
        result = Build(&tracks, 0, 0, false);
    }
    if (!result) {
        // Nothing moved: the selection goes back to where it was.
        CSelection* selection = CCindelAccessor::GetSelection();
        if (m_selectionMoved && selection) {
            const SelectionOffset back{0, -m_keys, 0, 0, 0};
            selection->ClearMarks();
            selection->Offset(&back);
            selection->ApplyMarks(true);
        }
        return false;
    }
    Notify();
    return true;
}

bool CCommandEventTranspose::Filter(const CEventBase* event, int track) {
    return IsNote(event) && !IsRhythmTrack(track) && (!m_selectionOnly || event->IsSelected());
}

std::unique_ptr<CCommand> CCommandEventTranspose::CreateCommand(CEventBase* event, int track) {
    std::unique_ptr<CEventBase> copy = event->Clone();
    if (!copy || !IsNote(copy.get()))
        return CreateRefusedCommand();
    auto* note = static_cast<CEventNote*>(copy.get());
    note->SetKey(static_cast<int>(std::clamp(static_cast<long long>(note->GetKey()) + m_keys, -1LL, 128LL)));
    return CreateCopyAt(std::move(copy), event->GetTick(), track);
}

void CCommandEventTranspose::OnBuilt() {
    if (m_audition)
        return;
    CSelection* selection = CCindelAccessor::GetSelection();
    // Only an area drawn over keys follows the notes. Any other area stays where it is, and so do
    // the marks of the events the transpose leaves (rhythm tracks, events that are not notes):
    // clearing them would drop those events from the next edit of the same selection.
    if (selection && (selection->GetKind() == kSelectionRoll || selection->GetKind() == kSelectionKey)) {
        m_selectionMoved = true;
        selection->ClearMarks();
        const SelectionOffset offset{0, m_keys, 0, 0, 0};
        selection->Offset(&offset);
    }
}

int CCommandEventTranspose::GetSize() const {
    return static_cast<int>(sizeof(*this)) + GetListsSize();
}
