#include "editing/CommandStroke.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "editing/CommandEventSingle.h"
#include "editing/Selection.h"
#include "song/CindelData.h"
#include "song/EventNote.h"
#include "song/Track.h"

namespace {

int ClampTick(long long tick) {
    return tick < 0 ? 0 : tick > INT_MAX ? INT_MAX : static_cast<int>(tick);
}

BYTE KeyOf(const CCommandEventStroke::SEventInfo& info) {
    return static_cast<const CEventNote*>(info.event)->GetKey();
}

} // namespace

CCommandEventStroke::CCommandEventStroke(const CString& pattern, int stepAtVelocity1, int stepAtVelocity127,
                                         BYTE keepEnd, int velocityStep)
    : m_stepAtVelocity1(stepAtVelocity1), m_stepAtVelocity127(stepAtVelocity127), m_pattern(pattern),
      m_velocityStep(velocityStep), m_keepEnd(keepEnd) {}

int CCommandEventStroke::GetStep(int velocity) const {
    const double x = (velocity - 1) / 126.0;
    const double step = (1.0 - x) * m_stepAtVelocity1 + x * m_stepAtVelocity127;
    return static_cast<int>(std::clamp(std::trunc(step), -2147483648.0, 2147483647.0));
}

bool CCommandEventStroke::BuildStrokeTable(const CUIntArray& tracks, int from, int to) {
    const CCindelData* song = CCindelAccessor::GetData();
    m_strokeTable.clear();
    bool anyChord = false;
    for (int r = 0; r < tracks.GetSize(); ++r) {
        const int trackIndex = static_cast<int>(tracks[r]);
        auto row = std::make_unique<STrackInfo>();
        row->track = trackIndex;
        const CTrack* track = song ? song->GetTrack(trackIndex) : nullptr;
        std::vector<SEventInfo> entries;
        if (track) {
            const int count = track->GetEventCount();
            for (int i = track->FindFirstEventAtTick(from); i < count; ++i) {
                CEventBase* event = track->GetEvent(i);
                if (event->GetTick() >= to)
                    break;
                if (event->IsSelected() && event->GetType() == kEventTypeNote)
                    entries.push_back(SEventInfo{event, event->GetTick(),
                                                 static_cast<const CEventNote*>(event)->GetVelocity()});
            }
        }
        int chord = 0;
        for (size_t m = 0; m < entries.size();) {
            size_t end = m + 1;
            while (end < entries.size() && entries[end].newTick == entries[m].newTick)
                ++end;
            if (end - m >= 2) {
                anyChord = true;
                const bool up = m_pattern[chord % m_pattern.GetLength()] == 'u';
                ++chord;
                std::stable_sort(entries.begin() + static_cast<long>(m),
                                 entries.begin() + static_cast<long>(end),
                                 [up](const SEventInfo& a, const SEventInfo& b) {
                                     return up ? KeyOf(a) < KeyOf(b) : KeyOf(a) > KeyOf(b);
                                 });
                const int step = GetStep(entries[m].newVelocity);
                const long long chordTick = entries[m].newTick;
                for (size_t j = 1; j < end - m; ++j) {
                    SEventInfo& info = entries[m + j];
                    const long long position = static_cast<long long>(j);
                    info.newTick = ClampTick(chordTick + position * step);
                    const long long velocity = info.newVelocity + position * m_velocityStep;
                    info.newVelocity = static_cast<BYTE>(std::clamp<long long>(velocity, 1, 127));
                }
                for (size_t j = m; j < end; ++j)
                    row->events.Add(entries[j]);
            }
            // A lone note takes no part.
            m = end;
        }
        m_strokeTable.push_back(std::move(row));
    }
    return anyChord;
}

const CCommandEventStroke::SEventInfo* CCommandEventStroke::FindEventInfo(const CEventBase* event,
                                                                          int track) const {
    for (const auto& row : m_strokeTable) {
        if (row->track != track)
            continue;
        // The entries are in track order, so by the events' own ticks.
        const SEventInfo* first = row->events.GetData();
        const SEventInfo* last = first + row->events.GetSize();
        const int tick = event->GetTick();
        const SEventInfo* found = std::lower_bound(first, last, tick, [](const SEventInfo& info, int value) {
            return info.event->GetTick() < value;
        });
        for (; found != last && found->event->GetTick() == tick; ++found)
            if (found->event == event)
                return found;
        return nullptr;
    }
    return nullptr;
}

bool CCommandEventStroke::Filter(const CEventBase* event, int track) {
    return FindEventInfo(event, track) != nullptr;
}

std::unique_ptr<CCommand> CCommandEventStroke::CreateCommand(CEventBase* event, int track) {
    const SEventInfo* info = FindEventInfo(event, track);
    if (!info)
        return nullptr;
    auto copy = std::make_unique<CEventNote>(*static_cast<const CEventNote*>(event));
    if (m_keepEnd) {
        const long long gate = static_cast<long long>(event->GetTick()) + copy->GetGate() - info->newTick;
        copy->SetGate(static_cast<int>(std::clamp<long long>(gate, 1, CEventNote::kMaximumGate)));
    }
    copy->SetVelocity(info->newVelocity);
    return std::make_unique<CCommandEventInsertSingle>(info->newTick, std::move(copy), track, kInsertPlaced);
}

bool CCommandEventStroke::Execute() {
    CSelection* selection = CCindelAccessor::GetSelection();
    if (!selection || !selection->HasSelection() || m_pattern.IsEmpty())
        return false;
    CUIntArray tracks;
    int from = 0;
    int to = 0;
    if (!selection->GetTracksAndRange(&tracks, &from, &to) || tracks.IsEmpty())
        return false;
    const bool anyChord = BuildStrokeTable(tracks, from, to);
    const bool built = Build(&tracks, from, to, false);
    // The table points into the tracks; it is not needed after the build.
    m_strokeTable.clear();
    if (anyChord && !built)
        return false;
    Notify();
    return true;
}

int CCommandEventStroke::GetSize() const {
    return static_cast<int>(sizeof(*this)) + m_pattern.GetLength() + GetListsSize();
}
