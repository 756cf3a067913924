#include "editing/Command.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "editing/CommandEventSingle.h"
#include "editing/EditingServices.h"
#include "foundation/Utility.h"
#include "platform/core/Progress.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"
#include "song/Track.h"

CString CCommand::s_strLastError;

int CCommand::GetSize(bool recompute) {
    if (recompute)
        m_storedSize = GetSize();
    return m_storedSize;
}

bool CCommandList::Add(std::unique_ptr<CCommand> child) {
    if (!child || !child->Execute())
        return false;
    m_children.push_back(std::move(child));
    return true;
}

void CCommandList::AddTail(std::unique_ptr<CCommand> child) {
    if (child)
        m_children.push_back(std::move(child));
}

void CCommandList::AddHead(std::unique_ptr<CCommand> child) {
    if (child)
        m_children.push_front(std::move(child));
}

std::unique_ptr<CCommand> CCommandList::RemoveHead() {
    if (m_children.empty())
        return nullptr;
    std::unique_ptr<CCommand> child = std::move(m_children.front());
    m_children.pop_front();
    return child;
}

std::unique_ptr<CCommand> CCommandList::RemoveTail() {
    if (m_children.empty())
        return nullptr;
    std::unique_ptr<CCommand> child = std::move(m_children.back());
    m_children.pop_back();
    return child;
}

bool CCommandList::Execute() {
    std::deque<std::unique_ptr<CCommand>> kept;
    const long long total = static_cast<long long>(m_children.size());
    long long done = 0;
    for (auto& child : m_children) {
        ReportProgress(done++, total);
        if (child->Execute())
            kept.push_back(std::move(child));
        else
            child.reset();
    }
    m_children = std::move(kept);
    return !m_children.empty();
}

void CCommandList::Undo() {
    const long long total = static_cast<long long>(m_children.size());
    long long done = 0;
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it) {
        ReportProgress(done++, total);
        (*it)->Undo();
    }
}

void CCommandList::Redo() {
    const long long total = static_cast<long long>(m_children.size());
    long long done = 0;
    for (auto& child : m_children) {
        ReportProgress(done++, total);
        child->Redo();
    }
}

int CCommandList::GetSize() const {
    // The sum stops at the largest int: a list of many millions of events is far past any
    // history limit anyway.
    long long size = static_cast<long long>(sizeof(*this));
    for (const auto& child : m_children)
        size += child->GetSize();
    return static_cast<int>(std::min<long long>(size, std::numeric_limits<int>::max()));
}

void CCommandEvent::Notify() {
    if (!m_notify)
        return;
    CCindelData* song = CCindelAccessor::GetData();
    const DWORD flags = song ? song->RebuildDerivedLists() : 0;
    IEditingHost* host = GetEditingHost();
    if (flags & kUpdateMarks)
        host->UpdateMarks();
    if (flags & kUpdateProgramNames)
        host->UpdateTrackComboBoxes();
    host->OnSongChanged(flags);
}

CCommandEventListUtility::CCommandEventListUtility() = default;

CCommandEventListUtility::~CCommandEventListUtility() = default;

void CCommandEventListUtility::Undo() {
    if (m_list)
        m_list->Undo();
    if (m_record)
        m_record->Undo();
    Notify();
}

void CCommandEventListUtility::Redo() {
    if (m_list)
        m_list->Redo();
    if (m_record)
        m_record->Redo();
    Notify();
}

int CCommandEventListUtility::GetListSize() const {
    return (m_list ? m_list->GetSize() : 0) + (m_record ? m_record->GetSize() : 0);
}

void CCommandEventListUtility::KeepListAsRecord() {
    if (!m_list)
        return;
    std::vector<std::unique_ptr<CCommand>> commands;
    commands.reserve(static_cast<size_t>(m_list->GetCount()));
    while (std::unique_ptr<CCommand> command = m_list->RemoveHead())
        commands.push_back(std::move(command));
    m_list.reset();
    m_record = std::make_unique<CCommandEventRecord>(std::move(commands));
}

void CCommandTrack::Notify() {
    if (!m_notify)
        return;
    if (CCindelData* song = CCindelAccessor::GetData()) {
        int current = song->GetCurrentTrackIndex();
        const int before = current;
        ClampInt(&current, 0, song->GetTrackCount() - 1);
        if (current != before) {
            song->SetCurrentTrackIndex(current);
            song->GetTrackLabels().Clear();
        }
    }
    GetEditingHost()->OnTracksChanged();
}

CString FormatPosition(WORD track, int tick) {
    const CCindelData* song = CCindelAccessor::GetData();
    const CTrack* owner = song ? song->GetTrack(track) : nullptr;
    if (!owner)
        return CString();
    CString name = owner->GetDisplayName(false);
    name.TrimRight();
    CString text;
    int measure = 0;
    if (CCindelAccessor::UseBeat()) {
        int beat = 0;
        int tickInBeat = 0;
        song->TickToMeasureBeatTick(tick, &measure, &beat, &tickInBeat);
        text.Format(" (%s, %d : %d : %d)", name.GetString(), measure, beat, tickInBeat);
    } else {
        int tickInMeasure = 0;
        song->TickToMeasureTick(tick, &measure, &tickInMeasure);
        text.Format(" (%s, %d : %d)", name.GetString(), measure, tickInMeasure);
    }
    return text;
}
