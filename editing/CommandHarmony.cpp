#include "editing/CommandHarmony.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "editing/CommandEventSingle.h"
#include "editing/Selection.h"
#include "song/CindelData.h"
#include "song/EventNote.h"
#include "song/ScaleChord.h"
#include "song/Track.h"

namespace {

// The scale in force at the measure of tick; null when the song has none.
const CScale* FindScaleAt(const CCindelData& song, int tick) {
    return song.GetScale(song.FindScaleByMeasure(song.GetMeasureAt(tick)));
}

} // namespace

CCommandEventChorus::CCommandEventChorus(bool deleteSourceNotes)
    : m_deleteSourceNotes(deleteSourceNotes), m_list(std::make_unique<CCommandList>()) {
    m_list->SetNotify(false);
}

void CCommandEventChorus::AddVoice(int steps, int velocityPercent, int track) {
    if (steps == 0)
        return;
    for (int i = 0; i < m_voices.GetSize(); ++i)
        if (m_voices[i].steps == steps && m_voices[i].track == track)
            return;
    m_voices.Add(CParam{steps, velocityPercent, track});
}

bool CCommandEventChorus::Execute() {
    if (m_voices.IsEmpty())
        return false;
    CCindelData* song = CCindelAccessor::GetData();
    CSelection* selection = CCindelAccessor::GetSelection();
    if (!song || !selection)
        return false;
    CUIntArray tracks;
    int from = 0;
    int to = 0;
    if (!selection->GetTracksAndRange(&tracks, &from, &to))
        return false;
    // Only the range is used: the notes come from the current track.
    const int current = song->GetCurrentTrackIndex();
    const CTrack* track = song->GetTrack(current);
    if (!track)
        return false;

    // Backwards, so that deleting a source note leaves the lower indexes valid.
    std::vector<std::unique_ptr<CEventNote>> sources;
    int j = track->FindFirstEventAtTick(to);
    if (j >= track->GetEventCount())
        j = track->GetEventCount() - 1;
    for (; j >= 0; --j) {
        const CEventBase* event = track->GetEvent(j);
        if (event->GetTick() < from)
            break;
        if (event->GetTick() >= to || !event->IsSelected() || event->GetType() != kEventTypeNote)
            continue;
        const auto* note = static_cast<const CEventNote*>(event);
        const CScale* scale = FindScaleAt(*song, note->GetTick());
        if (!scale || !scale->IsInScale(note->GetKey()))
            continue;
        sources.push_back(std::make_unique<CEventNote>(*note));
        if (m_deleteSourceNotes) {
            auto remove = std::make_unique<CCommandEventDeleteSingle>(j, current);
            remove->SetNotify(false);
            m_list->Add(std::move(remove));
        }
    }
    std::reverse(sources.begin(), sources.end());

    for (const auto& source : sources) {
        const CScale* scale = FindScaleAt(*song, source->GetTick());
        if (!scale)
            continue;
        for (int v = 0; v < m_voices.GetSize(); ++v) {
            const CParam& voice = m_voices[v];
            if (voice.track < 0 || voice.track >= song->GetTrackCount())
                continue;
            auto copy = std::make_unique<CEventNote>(*source);
            copy->SetKey(scale->StepInScale(source->GetKey(), voice.steps));
            const long long velocity =
                static_cast<long long>(voice.velocityPercent) * source->GetVelocity() / 100;
            copy->SetVelocity(static_cast<int>(std::clamp<long long>(velocity, INT_MIN, INT_MAX)));
            auto insert = std::make_unique<CCommandEventInsertSingle>(source->GetTick(), std::move(copy),
                                                                      voice.track, kInsertPlaced);
            insert->SetNotify(false);
            m_list->Add(std::move(insert));
        }
    }
    if (m_list->IsEmpty())
        return false;
    Notify();
    return true;
}

void CCommandEventChorus::Undo() {
    m_list->Undo();
    Notify();
}

void CCommandEventChorus::Redo() {
    m_list->Redo();
    Notify();
}

int CCommandEventChorus::GetSize() const {
    return static_cast<int>(sizeof(*this)) + m_voices.GetSize() * static_cast<int>(sizeof(CParam)) +
           m_list->GetSize();
}
