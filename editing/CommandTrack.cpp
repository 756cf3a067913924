#include "editing/CommandTrack.h"

#include <algorithm>

#include "editing/EditingServices.h"
#include "song/CindelAccessor.h"
#include "song/EventMisc.h"
#include "song/Track.h"

namespace {

// The sorted, duplicate-free indices of the current track and the labels that name tracks.
std::vector<int> GetTracksConcerned(const CCindelData& song, int current,
                                    const CTrackLabelSelection& labels) {
    CUIntArray list;
    song.GetTrackIndexList(&list, current, &labels);
    std::vector<int> tracks;
    for (UINT index : list)
        if (index < static_cast<UINT>(song.GetTrackCount()))
            tracks.push_back(static_cast<int>(index));
    tracks.erase(std::unique(tracks.begin(), tracks.end()), tracks.end());
    return tracks;
}

// A new track's editing defaults and onion skin, from the current track where the track sheet
// does not keep them per track.
void ApplyNewTrackDefaults(const CCindelData& song, CTrack* track, const CTrack* current,
                           CSyncOnionskinTrackIndexes* sync) {
    IEditingHost* host = GetEditingHost();
    if (host->IsSaveDefaultGateVelocityPerTrack()) {
        track->SetDefaultGate(song.GetResolution());
    } else if (current) {
        track->SetDefaultVelocity(current->GetDefaultVelocity());
        track->SetDefaultGate(current->GetDefaultGate());
    }
    if (!host->IsSaveOnionskinPerTrack() && current) {
        *track->GetOnionskin() = *current->GetOnionskin();
        if (sync)
            sync->AddCopy(track, current);
    }
}

std::unique_ptr<CCommandList> CreateSubList() {
    auto list = std::make_unique<CCommandList>();
    list->SetNotify(false);
    return list;
}

std::unique_ptr<CCommand> CreateDeleteSingle(int track) {
    auto remove = std::make_unique<CCommandTrackDeleteSingle>(static_cast<WORD>(track));
    remove->SetNotify(false);
    return remove;
}

} // namespace

void CopyTrackProperties(CTrack* destination, const CTrack* source) {
    if (!destination || !source || destination == source)
        return;
    destination->SetConductor(source->IsConductor());
    destination->SetName(source->GetName());
    destination->SetPort(source->GetPort());
    destination->SetChannel(source->GetChannel());
    destination->SetRhythm(source->IsRhythm());
    destination->SetPlayOffset(source->GetPlayOffset());
    destination->SetPlayOffsetStart(source->GetPlayOffsetStart());
    destination->SetDrumMapName(source->GetDrumMapName());
    destination->SetKeyShift(source->GetKeyShift());
    destination->SetGatePercentage(source->GetGatePercentage());
    destination->SetOnionSkinColor(source->GetOnionSkinColor());
    destination->SetKeyRangeLow(source->GetKeyRangeLow());
    destination->SetKeyRangeHigh(source->GetKeyRangeHigh());
}

// Onion-skin settings.

CSyncOnionskinTrackIndexes::CSyncOnionskinTrackIndexes(const CCindelData* song) {
    if (!song)
        return;
    for (int t = 0; t < song->GetTrackCount(); ++t) {
        const CTrack* track = song->GetTrack(t);
        const CPianoRollOnionskin* setting = track->GetOnionskin();
        if (setting->m_nMode != CPianoRollOnionskin::kModeListed)
            continue;
        std::set<const CTrack*>& referred = m_references[track];
        for (WORD index : setting->m_tracks)
            if (const CTrack* other = song->GetTrack(index))
                referred.insert(other);
    }
}

void CSyncOnionskinTrackIndexes::AddCopy(const CTrack* copy, const CTrack* original) {
    const auto found = m_references.find(original);
    if (found != m_references.end())
        m_references[copy] = found->second;
}

void CSyncOnionskinTrackIndexes::Apply(CCindelData* song) const {
    if (!song)
        return;
    for (int t = 0; t < song->GetTrackCount(); ++t) {
        CTrack* track = song->GetTrack(t);
        const auto found = m_references.find(track);
        if (found == m_references.end() || found->second.empty())
            continue;
        CPianoRollOnionskin* setting = track->GetOnionskin();
        if (setting->m_nMode != CPianoRollOnionskin::kModeListed)
            continue;
        setting->m_tracks.RemoveAll();
        for (int j = 0; j < song->GetTrackCount(); ++j)
            if (found->second.count(song->GetTrack(j)))
                setting->m_tracks.Add(static_cast<WORD>(j));
        // An empty list turns the skin off: nothing is left to show.
        setting->SortTracks();
    }
}

void COnionskinBackup::Take(const CCindelData* song) {
    m_settings.clear();
    if (!song)
        return;
    for (int t = 0; t < song->GetTrackCount(); ++t) {
        CTrack* track = song->GetTrack(t);
        m_settings.emplace_back(track, *track->GetOnionskin());
    }
}

void COnionskinBackup::Restore(CCindelData* song) const {
    if (!song)
        return;
    for (const auto& [track, setting] : m_settings)
        for (int t = 0; t < song->GetTrackCount(); ++t)
            if (song->GetTrack(t) == track) {
                *track->GetOnionskin() = setting;
                break;
            }
}

// Delete one track.

CCommandTrackDeleteSingle::~CCommandTrackDeleteSingle() = default;

bool CCommandTrackDeleteSingle::Execute() {
    GetEditingHost()->ClearSelection(true);
    const CCindelData* song = CCindelAccessor::GetData();
    const CTrack* track = song ? song->GetTrack(m_trackIndex) : nullptr;
    if (!track || track->IsConductor())
        return false;
    Redo();
    return true;
}

void CCommandTrackDeleteSingle::Redo() {
    if (CCindelData* song = CCindelAccessor::GetData())
        m_removed = song->RemoveTrack(m_trackIndex);
    Notify();
}

void CCommandTrackDeleteSingle::Undo() {
    CCindelData* song = CCindelAccessor::GetData();
    if (song && m_removed)
        song->InsertTrack(m_trackIndex, std::move(m_removed));
    Notify();
}

int CCommandTrackDeleteSingle::GetSize() const {
    return static_cast<int>(sizeof(*this)) + (m_removed ? m_removed->GetMemorySize() : 0);
}

// Delete the tracks concerned.

CCommandTrackDelete::CCommandTrackDelete() = default;

CCommandTrackDelete::~CCommandTrackDelete() = default;

bool CCommandTrackDelete::Execute() {
    GetEditingHost()->ClearSelection(true);
    const CCindelData* song = CCindelAccessor::GetData();
    if (!song)
        return false;
    m_currentTrack = song->GetCurrentTrackIndex();
    m_labels = song->GetTrackLabels();
    return Delete();
}

bool CCommandTrackDelete::Delete() {
    CCindelData* song = CCindelAccessor::GetData();
    if (!song)
        return false;
    std::vector<int> tracks = GetTracksConcerned(*song, m_currentTrack, m_labels);
    if (tracks.empty() || tracks.front() == 0)
        return false;
    m_onionskins.Take(song);
    CSyncOnionskinTrackIndexes sync(song);
    m_list = CreateSubList();
    for (auto it = tracks.rbegin(); it != tracks.rend(); ++it)
        m_list->Add(CreateDeleteSingle(*it));
    song->GetTrackLabels().Clear();
    sync.Apply(song);
    Notify();
    return true;
}

void CCommandTrackDelete::Undo() {
    CCindelData* song = CCindelAccessor::GetData();
    if (m_list)
        m_list->Undo();
    m_list.reset();
    if (song) {
        song->SetCurrentTrackIndex(m_currentTrack);
        song->GetTrackLabels() = m_labels;
        m_onionskins.Restore(song);
    }
    Notify();
}

void CCommandTrackDelete::Redo() {
    Delete();
}

int CCommandTrackDelete::GetSize() const {
    return static_cast<int>(sizeof(*this)) + (m_list ? m_list->GetSize() : 0);
}

// Insert empty tracks.

CCommandTrackInsert::CCommandTrackInsert() = default;

CCommandTrackInsert::~CCommandTrackInsert() = default;

bool CCommandTrackInsert::Execute() {
    GetEditingHost()->ClearSelection(true);
    CCindelData* song = CCindelAccessor::GetData();
    if (!song)
        return false;
    const std::vector<int> tracks =
        GetTracksConcerned(*song, song->GetCurrentTrackIndex(), song->GetTrackLabels());
    if (tracks.empty())
        return false;
    const int first = tracks.back() + 1;
    const int count = static_cast<int>(tracks.size());
    if (song->GetTrackCount() + count > CCindelData::kMaximumTracks)
        return false;
    m_first = static_cast<WORD>(first);
    m_count = count;
    m_onionskins.Take(song);
    CSyncOnionskinTrackIndexes sync(song);
    const CTrack* current = song->GetCurrentTrack();

    // Port and channel pairs in use; a new track takes the first free one.
    bool used[CTrack::kPortCount][CTrack::kChannelCount] = {};
    auto markUsed = [&used](const CTrack* track) {
        if (track->GetPort() >= 0 && track->GetPort() < CTrack::kPortCount && track->GetChannel() >= 0 &&
            track->GetChannel() < CTrack::kChannelCount)
            used[track->GetPort()][track->GetChannel()] = true;
    };
    for (int t = 0; t < song->GetTrackCount(); ++t)
        markUsed(song->GetTrack(t));

    for (int i = 0; i < count; ++i) {
        CTrack* track = song->InsertTrack(first + i);
        track->InsertEvent(0, std::make_unique<CEventEndOfTrack>());
        bool found = false;
        for (int port = 0; port < CTrack::kPortCount && !found; ++port)
            for (int channel = 0; channel < CTrack::kChannelCount && !found; ++channel)
                if (!used[port][channel]) {
                    track->SetPort(port);
                    track->SetChannel(channel);
                    track->SetRhythm(channel == 9);
                    found = true;
                }
        markUsed(track);
        ApplyNewTrackDefaults(*song, track, current, &sync);
    }
    sync.Apply(song);
    Notify();
    return true;
}

void CCommandTrackInsert::Undo() {
    CCindelData* song = CCindelAccessor::GetData();
    m_list = CreateSubList();
    for (int n = m_count - 1; n >= 0; --n)
        m_list->Add(CreateDeleteSingle(m_first + n));
    m_onionskins.Restore(song);
    Notify();
}

void CCommandTrackInsert::Redo() {
    CCindelData* song = CCindelAccessor::GetData();
    CSyncOnionskinTrackIndexes sync(song);
    if (m_list)
        m_list->Undo();
    m_list.reset();
    sync.Apply(song);
    Notify();
}

int CCommandTrackInsert::GetSize() const {
    return static_cast<int>(sizeof(*this)) + (m_list ? m_list->GetSize() : 0);
}

// Append the prepared default tracks.

CCommandTrackInsertDefault::~CCommandTrackInsertDefault() = default;

bool CCommandTrackInsertDefault::Execute() {
    CCindelData* song = CCindelAccessor::GetData();
    if (!song || !m_source || m_source->GetPreparedTrackCount() <= 0)
        return false;
    GetEditingHost()->ClearSelection(true);
    m_onionskins.Take(song);
    m_first = static_cast<WORD>(song->GetTrackCount());
    const CTrack* current = song->GetCurrentTrack();
    while (song->GetTrackCount() < CCindelData::kMaximumTracks) {
        std::unique_ptr<CTrack> prepared = m_source->RemoveHeadTrack();
        if (!prepared)
            break;
        // The dialog's tracks keep the invariants of every track: sorted, one End of Track last.
        prepared->NormalizeEvents();
        CTrack* track = song->InsertTrack(song->GetTrackCount(), std::move(prepared));
        ApplyNewTrackDefaults(*song, track, current, nullptr);
    }
    Notify();
    return true;
}

void CCommandTrackInsertDefault::Undo() {
    CCindelData* song = CCindelAccessor::GetData();
    m_list = CreateSubList();
    if (song)
        for (int t = song->GetTrackCount() - 1; t >= m_first; --t)
            m_list->AddTail(CreateDeleteSingle(t));
    m_list->Execute();
    m_onionskins.Restore(song);
    Notify();
}

void CCommandTrackInsertDefault::Redo() {
    // Appending moves no track, so no onion-skin reference changes (as in Execute).
    if (m_list)
        m_list->Undo();
    m_list.reset();
    Notify();
}

int CCommandTrackInsertDefault::GetSize() const {
    return static_cast<int>(sizeof(*this)) + (m_list ? m_list->GetSize() : 0);
}

// Move tracks.

std::vector<int> CCommandTrackMove::GetMovedTracks() const {
    const CCindelData* song = CCindelAccessor::GetData();
    return song ? GetTracksConcerned(*song, m_currentTrack, m_labels) : std::vector<int>();
}

bool CCommandTrackMove::IsAllowed(const std::vector<int>& tracks) const {
    const CCindelData* song = CCindelAccessor::GetData();
    if (!song || tracks.empty() || m_target == -1 || m_currentTrack == 0 || m_labels.Contains(0) ||
        m_target == 0)
        return false;
    if (m_target < 0 || m_target > song->GetTrackCount())
        return false;
    const int first = tracks.front();
    const int last = tracks.back();
    const int count = static_cast<int>(tracks.size());
    if (count + first != last + 1)
        return true; // not contiguous
    // A contiguous block dropped on itself or directly behind itself does not move.
    return m_target < first || m_target > last + 1;
}

int CCommandTrackMove::GetAdjustedTarget(const std::vector<int>& tracks) const {
    int target = m_target;
    for (int index : tracks)
        if (index < m_target)
            --target;
    return target;
}

bool CCommandTrackMove::Execute() {
    GetEditingHost()->ClearSelection(true);
    const CCindelData* song = CCindelAccessor::GetData();
    if (!song)
        return false;
    m_currentTrack = song->GetCurrentTrackIndex();
    m_labels = song->GetTrackLabels();
    return Move();
}

bool CCommandTrackMove::Move() {
    CCindelData* song = CCindelAccessor::GetData();
    const std::vector<int> tracks = GetMovedTracks();
    if (!IsAllowed(tracks))
        return false;
    m_onionskins.Take(song);
    CSyncOnionskinTrackIndexes sync(song);
    const CTrack* current = song->GetTrack(m_currentTrack);
    std::vector<std::unique_ptr<CTrack>> removed(tracks.size());
    for (size_t k = tracks.size(); k-- > 0;)
        removed[k] = song->RemoveTrack(tracks[k]);
    const int target = GetAdjustedTarget(tracks);
    CTrackLabelSelection labels;
    for (size_t k = 0; k < removed.size(); ++k) {
        const int index = target + static_cast<int>(k);
        const CTrack* track = song->InsertTrack(index, std::move(removed[k]));
        if (track == current)
            song->SetCurrentTrackIndex(index);
        else
            labels.Add(static_cast<WORD>(index));
    }
    song->GetTrackLabels() = labels;
    sync.Apply(song);
    Notify();
    return true;
}

void CCommandTrackMove::Undo() {
    CCindelData* song = CCindelAccessor::GetData();
    if (!song)
        return;
    const std::vector<int> tracks = GetMovedTracks();
    const int target = GetAdjustedTarget(tracks);
    std::vector<std::unique_ptr<CTrack>> removed;
    for (size_t k = 0; k < tracks.size(); ++k)
        removed.push_back(song->RemoveTrack(target));
    for (size_t k = 0; k < tracks.size(); ++k)
        if (removed[k])
            song->InsertTrack(tracks[k], std::move(removed[k]));
    song->SetCurrentTrackIndex(m_currentTrack);
    song->GetTrackLabels() = m_labels;
    m_onionskins.Restore(song);
    Notify();
}

void CCommandTrackMove::Redo() {
    Move();
}

// Track properties.

void CCommandTrackProperty::AddProperty(int track, const CTrack& source) {
    auto entry = std::make_unique<CProperty>();
    entry->track = track;
    CopyTrackProperties(&entry->carrier, &source);
    m_entries.push_back(std::move(entry));
}

bool CCommandTrackProperty::Execute() {
    if (m_entries.empty() && !m_force)
        return false;
    Swap(false);
    return true;
}

void CCommandTrackProperty::Swap(bool reverse) {
    const CCindelData* song = CCindelAccessor::GetData();
    CTrack scratch;
    const size_t count = m_entries.size();
    for (size_t k = 0; k < count; ++k) {
        const auto& entry = m_entries[reverse ? count - 1 - k : k];
        CTrack* track = song ? song->GetTrack(entry->track) : nullptr;
        if (!track)
            continue;
        CopyTrackProperties(&scratch, &entry->carrier);
        CopyTrackProperties(&entry->carrier, track);
        CopyTrackProperties(track, &scratch);
    }
    Notify();
}

int CCommandTrackProperty::GetSize() const {
    return static_cast<int>(sizeof(*this)) + static_cast<int>(m_entries.size() * sizeof(CProperty));
}
