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
    m_deleteList.reset();
    m_insertList.reset();
    // Plain arrays while building: a list's blocks would lie between the copies on the heap and
    // leave holes there once the record is made.
    std::vector<std::unique_ptr<CCommand>> deletes;
    std::vector<std::unique_ptr<CCommand>> inserts;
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
                    inserts.push_back(std::move(command));
                }
            }
            if (!noDelete) {
                auto remove = std::make_unique<CCommandEventDeleteSingle>(j, t);
                remove->SetNotify(false);
                if (remove->Execute())
                    deletes.push_back(std::move(remove));
            }
        }
    }
    OnBuilt();

    // The inserts run in the reverse of the walk: each track first event first, the last track
    // first. Those that are refused leave the list.
    std::reverse(inserts.begin(), inserts.end());
    const bool putBackOnRefusal = !noDelete && !deletes.empty();
    SSameNote first;
    int sameNotes = 0;
    const long long insertTotal = static_cast<long long>(inserts.size());
    size_t kept = 0;
    for (size_t i = 0; i < inserts.size(); ++i) {
        ReportProgress(static_cast<long long>(i), insertTotal);
        std::unique_ptr<CCommand> insert = std::move(inserts[i]);
        if (insert->Execute()) {
            inserts[kept++] = std::move(insert);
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
        while (kept > 0)
            inserts[--kept]->Undo();
        for (auto it = deletes.rbegin(); it != deletes.rend(); ++it)
            (*it)->Undo();
        return false;
    }
    inserts.resize(kept);
    const bool changed = !inserts.empty() || !deletes.empty();
    if (sameNotes > 0)
        ReportSameNotes(first, sameNotes, noDelete, changed);
    m_deleteList = std::make_unique<CCommandEventRecord>(std::move(deletes));
    m_insertList = std::make_unique<CCommandEventRecord>(std::move(inserts));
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
    m_list.reset();
    std::vector<std::unique_ptr<CCommand>> swaps;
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
                swaps.push_back(std::move(swap));
            }
        }
    }
    OnBuilt();
    // Each swap runs in order; those that are refused (a copy equal to its event) leave.
    const long long total = static_cast<long long>(swaps.size());
    size_t kept = 0;
    for (size_t i = 0; i < swaps.size(); ++i) {
        ReportProgress(static_cast<long long>(i), total);
        if (swaps[i]->Execute())
            swaps[kept++] = std::move(swaps[i]);
    }
    swaps.resize(kept);
    m_list = std::make_unique<CCommandEventRecord>(std::move(swaps));
    return kept > 0;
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
