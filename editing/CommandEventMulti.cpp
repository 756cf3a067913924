#include "editing/CommandEventMulti.h"

#include <algorithm>
#include <vector>

#include "editing/CommandEventSingle.h"
#include "editing/EditingServices.h"
#include "editing/Selection.h"
#include "platform/core/MessageSink.h"
#include "platform/core/Progress.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"
#include "song/EventNote.h"
#include "song/NoteName.h"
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

// A copied note that found a note of its key at its tick in its track.
struct SSameNote {
    WORD track = 0;
    int tick = 0;
    int key = 0;
};

CString DescribeUnplacedEvent(const CCommandEventInsertSingle* insert) {
    if (!insert)
        return "移動先に置けないイベントがあるため、移動しませんでした。";
    CString text;
    text.Format("移動先に置けないイベントがあるため、移動しませんでした。%s",
                FormatPosition(insert->GetTrack(), insert->GetTick()).GetString());
    return text;
}

// Tells the user which note took the place of the copies that were left out; with nothing
// changed the text is also the command's error, so that the refusal is not silent.
void ReportSameNotes(const SSameNote& first, int count, bool copies, bool changed) {
    CString text;
    text.Format(copies ? "移動先に同じ音のノートがあるため、%d 個のノートを複製しませんでした: %s%s"
                       : "移動先に同じ音のノートがあるため、%d 個のノートをそのノートにまとめました: %s%s",
                count, FormatNoteName(first.key, first.tick).GetString(),
                FormatPosition(first.track, first.tick).GetString());
    int index = -1;
    const CCindelData* song = CCindelAccessor::GetData();
    if (const CTrack* track = song ? song->GetTrack(first.track) : nullptr) {
        for (int i = std::max(track->FindFirstEventAtTick(first.tick), 0); i < track->GetEventCount(); ++i) {
            const CEventBase* event = track->GetEvent(i);
            if (event->GetTick() != first.tick)
                break;
            if (event->GetType() == kEventTypeNote &&
                static_cast<const CEventNote*>(event)->GetKey() == first.key) {
                index = i;
                break;
            }
        }
    }
    if (index >= 0)
        CCindelAccessor::OutputEventJumpLine(MB_ICONWARNING, text, first.track, index);
    else
        OutputLine(MB_ICONWARNING, text);
    if (!changed)
        CCommand::s_strLastError = text;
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
    long long walkTotal = 0;
    for (UINT trackIndex : *tracks)
        if (const CTrack* track = song->GetTrack(static_cast<int>(trackIndex)))
            walkTotal += track->GetEventCount();
    long long walked = 0;
    for (UINT trackIndex : *tracks) {
        const int t = static_cast<int>(trackIndex);
        CTrack* track = song->GetTrack(t);
        if (!track)
            continue;
        int j;
        // 64 bits: one past an event at the largest tick.
        long long limit;
        if (to > 0) {
            j = track->FindFirstEventAtTick(to);
            limit = to;
        } else {
            if (track->GetEventCount() == 0)
                continue;
            j = track->GetEventCount() - 1;
            limit = static_cast<long long>(track->GetEvent(j)->GetTick()) + 1;
        }
        for (; j >= 0; --j) {
            ReportProgress(walked++, walkTotal);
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

    // The inserts run in order; those that are refused leave the list.
    const bool putBackOnRefusal = !noDelete && !m_deleteList->IsEmpty();
    auto pending = std::move(m_insertList);
    m_insertList = CreateSubList();
    SSameNote first;
    int sameNotes = 0;
    const long long insertTotal = pending->GetCount();
    long long inserted = 0;
    while (std::unique_ptr<CCommand> insert = pending->RemoveHead()) {
        ReportProgress(inserted++, insertTotal);
        if (insert->Execute()) {
            m_insertList->AddTail(std::move(insert));
            continue;
        }
        const auto* single = dynamic_cast<const CCommandEventInsertSingle*>(insert.get());
        int key = 0;
        if (single && single->IsRefusedAsSameNote(&key)) {
            if (sameNotes++ == 0)
                first = {single->GetTrack(), single->GetTick(), key};
            continue;
        }
        if (!putBackOnRefusal)
            continue; // a copy that cannot be placed loses nothing
        // Every other insert puts back a deleted event: a refusal undoes the whole build.
        CCommand::s_strLastError = DescribeUnplacedEvent(single);
        while (std::unique_ptr<CCommand> done = m_insertList->RemoveTail())
            done->Undo();
        m_deleteList->Undo();
        m_insertList = CreateSubList();
        m_deleteList = CreateSubList();
        return false;
    }
    const bool changed = !m_insertList->IsEmpty() || !m_deleteList->IsEmpty();
    if (sameNotes > 0)
        ReportSameNotes(first, sameNotes, noDelete, changed);
    return changed;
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
            ReportProgress(i, count);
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
