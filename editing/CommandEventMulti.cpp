#include "editing/CommandEventMulti.h"

#include <vector>

#include "editing/CommandEventSingle.h"
#include "editing/EditingServices.h"
#include "editing/Selection.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"
#include "song/Track.h"

namespace {

bool IsMeasureStart(const CCindelData& song, int tick) {
    return song.MeasureToTick(song.GetMeasureAt(tick)) == tick;
}

std::unique_ptr<CCommandList> CreateSubList() {
    auto list = std::make_unique<CCommandList>();
    list->SetNotify(false);
    return list;
}

} // namespace

// Delete and re-insert.

CCommandEventMultiMoveUtility::CCommandEventMultiMoveUtility() = default;

CCommandEventMultiMoveUtility::~CCommandEventMultiMoveUtility() = default;

bool CCommandEventMultiMoveUtility::Filter(const CEventBase* event, int) {
    return event->IsSelected();
}

std::unique_ptr<CCommand> CCommandEventMultiMoveUtility::CreateCommand(CEventBase*, int) {
    return nullptr;
}

void CCommandEventMultiMoveUtility::OnBuilt() {}

bool CCommandEventMultiMoveUtility::Build(const CUIntArray* tracks, int from, int to, bool noDelete) {
    m_deleteList = CreateSubList();
    m_insertList = CreateSubList();
    const CCindelData* song = CCindelAccessor::GetData();
    if (!song)
        return false;
    const bool restAutoInsert = GetEditingHost()->IsRestAutoInsertOn();
    for (UINT trackIndex : *tracks) {
        const int t = static_cast<int>(trackIndex);
        CTrack* track = song->GetTrack(t);
        if (!track)
            continue;
        int j;
        int limit;
        if (to > 0) {
            j = track->FindFirstEventAtTick(to);
            limit = to;
        } else {
            if (track->GetEventCount() == 0)
                continue;
            j = track->GetEventCount() - 1;
            limit = track->GetEvent(j)->GetTick() + 1;
        }
        for (; j >= 0; --j) {
            if (j >= track->GetEventCount())
                continue;
            CEventBase* event = track->GetEvent(j);
            if (event->GetTick() < from)
                break;
            if (event->GetTick() >= limit || !Filter(event, t))
                continue;
            if (std::unique_ptr<CCommand> command = CreateCommand(event, t)) {
                // A rest that keeps a measure start is not carried away while rests are kept
                // automatically; the rest logic looks after the measure it leaves.
                bool drop = false;
                if (restAutoInsert && event->GetType() == kEventTypeRest) {
                    const auto* insert = dynamic_cast<const CCommandEventInsertSingle*>(command.get());
                    drop = insert && insert->GetTick() != event->GetTick() &&
                           IsMeasureStart(*song, event->GetTick());
                }
                if (!drop) {
                    command->SetNotify(false);
                    m_insertList->AddHead(std::move(command));
                }
            }
            if (!noDelete) {
                auto remove = std::make_unique<CCommandEventDeleteSingle>(j, t);
                remove->SetNotify(false);
                m_deleteList->Add(std::move(remove));
            }
        }
    }
    OnBuilt();

    if (noDelete || m_deleteList->IsEmpty()) {
        // Copies only: a refused copy loses nothing.
        m_insertList->Execute();
    } else {
        // Every insert puts back a deleted event: a refusal undoes the whole build.
        for (int i = 0; i < m_insertList->GetCount(); ++i) {
            if (m_insertList->GetAt(i)->Execute())
                continue;
            for (int done = i - 1; done >= 0; --done)
                m_insertList->GetAt(done)->Undo();
            m_deleteList->Undo();
            m_insertList = CreateSubList();
            m_deleteList = CreateSubList();
            return false;
        }
    }
    return !m_insertList->IsEmpty() || !m_deleteList->IsEmpty();
}

bool CCommandEventMultiMoveUtility::BuildFromSelection() {
    CSelection* selection = CCindelAccessor::GetSelection();
    if (!selection || !selection->HasSelection())
        return false;
    CUIntArray tracks;
    int from = 0;
    int to = 0;
    if (!selection->GetTracksAndRange(&tracks, &from, &to))
        return false;
    return Build(&tracks, from, to, false);
}

void CCommandEventMultiMoveUtility::Undo() {
    UndoLists();
    Notify();
}

void CCommandEventMultiMoveUtility::Redo() {
    RedoLists();
    Notify();
}

void CCommandEventMultiMoveUtility::UndoLists() {
    if (m_insertList)
        m_insertList->Undo();
    if (m_deleteList)
        m_deleteList->Undo();
}

void CCommandEventMultiMoveUtility::RedoLists() {
    if (m_deleteList)
        m_deleteList->Redo();
    if (m_insertList)
        m_insertList->Redo();
}

int CCommandEventMultiMoveUtility::GetListsSize() const {
    return (m_deleteList ? m_deleteList->GetSize() : 0) + (m_insertList ? m_insertList->GetSize() : 0);
}

// Swap in place.

CCommandEventMultiPropertyUtility::CCommandEventMultiPropertyUtility() = default;

CCommandEventMultiPropertyUtility::~CCommandEventMultiPropertyUtility() = default;

bool CCommandEventMultiPropertyUtility::Filter(const CEventBase* event, int) {
    return event->IsSelected();
}

std::unique_ptr<CEventBase> CCommandEventMultiPropertyUtility::CreateModified(CEventBase*, int, int) {
    return nullptr;
}

void CCommandEventMultiPropertyUtility::OnBuilt() {}

bool CCommandEventMultiPropertyUtility::BuildFromSelection() {
    CSelection* selection = CCindelAccessor::GetSelection();
    if (!selection || !selection->HasSelection())
        return false;
    CUIntArray tracks;
    int from = 0;
    int to = 0;
    if (!selection->GetTracksAndRange(&tracks, &from, &to))
        return false;
    const CCindelData* song = CCindelAccessor::GetData();
    if (!song)
        return false;
    m_list = CreateSubList();
    for (UINT trackIndex : tracks) {
        const int t = static_cast<int>(trackIndex);
        CTrack* track = song->GetTrack(t);
        if (!track)
            continue;
        const int count = track->GetEventCount();
        for (int i = track->FindFirstEventAtTick(from); i < count; ++i) {
            CEventBase* event = track->GetEvent(i);
            if (event->GetTick() >= to)
                break;
            if (!Filter(event, t))
                continue;
            if (std::unique_ptr<CEventBase> modified = CreateModified(event, i, t)) {
                auto swap = std::make_unique<CCommandEventPropertySingle>(std::move(modified), i, t);
                swap->SetNotify(false);
                m_list->AddTail(std::move(swap));
            }
        }
    }
    OnBuilt();
    return m_list->Execute();
}

void CCommandEventMultiPropertyUtility::Undo() {
    UndoList();
    Notify();
}

void CCommandEventMultiPropertyUtility::Redo() {
    RedoList();
    Notify();
}

void CCommandEventMultiPropertyUtility::UndoList() {
    if (m_list)
        m_list->Undo();
}

void CCommandEventMultiPropertyUtility::RedoList() {
    if (m_list)
        m_list->Redo();
}

int CCommandEventMultiPropertyUtility::GetListSize() const {
    return m_list ? m_list->GetSize() : 0;
}
