#include "editing/CommandSelectionMove.h"

#include <algorithm>

#include "editing/CommandEventSingle.h"
#include "editing/TickArithmetic.h"
#include "song/BatchChangeInfo.h"
#include "song/CindelAccessor.h"
#include "song/EventNote.h"

namespace {

std::unique_ptr<CCommand> CreateMovedCopy(std::unique_ptr<CEventBase> copy, long long tick, int track) {
    int checked = 0;
    if (!copy || !ToTick(tick, &checked))
        return CreateRefusedCommand(); // the build puts everything back
    return std::make_unique<CCommandEventInsertSingle>(checked, std::move(copy), track, kInsertPlaced);
}

// Moves the selection by offset; a build that was put back moves it back again and marks anew.
void OffsetSelection(const SelectionOffset& offset) {
    if (CSelection* selection = CCindelAccessor::GetSelection()) {
        selection->ClearMarks();
        selection->Offset(&offset);
    }
}

void RestoreSelection(const SelectionOffset& offset) {
    CSelection* selection = CCindelAccessor::GetSelection();
    if (!selection)
        return;
    SelectionOffset back = offset;
    back.ticks = -offset.ticks;
    back.keys = -offset.keys;
    back.tracks = -offset.tracks;
    back.values = -offset.values;
    selection->ClearMarks();
    selection->Offset(&back);
    selection->ApplyMarks(true);
}

bool ReadSelection(CUIntArray* tracks, int* from, int* to) {
    CSelection* selection = CCindelAccessor::GetSelection();
    return selection && selection->HasSelection() && selection->GetTracksAndRange(tracks, from, to);
}

} // namespace

// Notes.

CCommandEventMoveNoteSelection::CCommandEventMoveNoteSelection(int ticks, int keys, bool copy)
    : m_ticks(ticks), m_keys(keys), m_copy(copy) {}

bool CCommandEventMoveNoteSelection::Execute() {
    CSelection* selection = CCindelAccessor::GetSelection();
    if (!selection || !selection->HasSelection() || (m_ticks == 0 && m_keys == 0))
        return false;
    CUIntArray tracks;
    int from = 0;
    int to = 0;
    if (!ReadSelection(&tracks, &from, &to))
        return false;
    // Nothing moved (or a copy could not be placed and everything went back): the selection
    // returns to the events.
    m_selectionMoved = false;
    if (!Build(&tracks, from, to, m_copy) && m_selectionMoved)
        RestoreSelection({m_ticks, m_keys, 0, 0, 0});
    Notify();
    return true;
}

bool CCommandEventMoveNoteSelection::Filter(const CEventBase* event, int) {
    return event->IsSelected() && event->GetType() == kEventTypeNote;
}

std::unique_ptr<CCommand> CCommandEventMoveNoteSelection::CreateCommand(CEventBase* event, int track) {
    std::unique_ptr<CEventBase> copy = event->Clone();
    if (copy && copy->GetType() == kEventTypeNote) {
        auto* note = static_cast<CEventNote*>(copy.get());
        // The setter holds the key to 0..127; the sum is bounded first so that it cannot wrap.
        note->SetKey(
            static_cast<int>(std::clamp(static_cast<long long>(note->GetKey()) + m_keys, -1LL, 128LL)));
    }
    return CreateMovedCopy(std::move(copy), static_cast<long long>(event->GetTick()) + m_ticks, track);
}

void CCommandEventMoveNoteSelection::OnBuilt() {
    m_selectionMoved = true;
    OffsetSelection({m_ticks, m_keys, 0, 0, 0});
}

int CCommandEventMoveNoteSelection::GetSize() const {
    return static_cast<int>(sizeof(*this)) + GetListsSize();
}

CString CCommandEventMoveNoteSelection::GetName() const {
    return m_copy ? "範囲ノートの複製を移動" : "範囲ノートの移動";
}

// Any events.

CCommandEventMoveTickSelection::CCommandEventMoveTickSelection(int ticks, int tracks, bool copy,
                                                               int valueKind, int values)
    : m_ticks(ticks), m_tracks(tracks), m_copy(copy), m_valueKind(valueKind), m_values(values) {}

bool CCommandEventMoveTickSelection::Execute() {
    CSelection* selection = CCindelAccessor::GetSelection();
    if (!selection || !selection->HasSelection() || (m_ticks == 0 && m_tracks == 0 && m_values == 0))
        return false;
    CUIntArray tracks;
    int from = 0;
    int to = 0;
    if (!ReadSelection(&tracks, &from, &to))
        return false;
    m_selectionMoved = false;
    const bool result = Build(&tracks, from, to, m_copy);
    if (!result && m_selectionMoved)
        RestoreSelection({m_ticks, 0, m_tracks, m_valueKind, m_values});
    Notify();
    return result;
}

std::unique_ptr<CCommand> CCommandEventMoveTickSelection::CreateCommand(CEventBase* event, int track) {
    const long long destination = static_cast<long long>(track) + m_tracks;
    if (destination < 0 || destination > 0xFFFF)
        return CreateRefusedCommand();
    std::unique_ptr<CEventBase> copy = event->Clone();
    if (copy && m_values != 0)
        copy->BatchChangeValue(CBatchChangeInfo(CBatchChangeInfo::kAdd, static_cast<float>(m_values)),
                               static_cast<int>(destination));
    return CreateMovedCopy(std::move(copy), static_cast<long long>(event->GetTick()) + m_ticks,
                           static_cast<int>(destination));
}

void CCommandEventMoveTickSelection::OnBuilt() {
    m_selectionMoved = true;
    OffsetSelection({m_ticks, 0, m_tracks, m_valueKind, m_values});
}

int CCommandEventMoveTickSelection::GetSize() const {
    return static_cast<int>(sizeof(*this)) + GetListsSize();
}

CString CCommandEventMoveTickSelection::GetName() const {
    return m_copy ? "イベントの複製を移動" : "イベントの移動";
}
