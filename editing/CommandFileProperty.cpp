#include "editing/CommandFileProperty.h"

#include <cmath>
#include <limits>

#include "editing/EditingServices.h"
#include "foundation/ChunkFile.h"
#include "platform/core/File.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"
#include "song/EventNote.h"
#include "song/EventTempo.h"
#include "song/Track.h"

namespace {

// a x value / b, truncated toward zero, in 64 bits.
long long Rescale(long long value, int a, int b) {
    return value * a / b;
}

int RescaleAtLeastOne(long long value, int a, int b) {
    const long long result = Rescale(value, a, b);
    return result < 1 ? 1 : static_cast<int>(result);
}

bool FitsInt(long long value) {
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

// A tempo event's beat length when it is a plain number.
const CValueOrFormula* PlainBeatLength(const CEventBase* event) {
    if (event->GetType() != kEventTypeTempo)
        return nullptr;
    const CValueOrFormula* length = static_cast<const CEventTempo*>(event)->GetBeatLength();
    return length && !length->HasFormula() ? length : nullptr;
}

// A plain beat length as a whole number of ticks; NaN gives 0, values beyond the int range are
// held to it.
long long BeatLengthTicks(const CValueOrFormula& length) {
    const float value = length.GetValue();
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0f)
        return std::numeric_limits<int>::max();
    if (value <= -2147483648.0f)
        return std::numeric_limits<int>::min();
    return static_cast<long long>(value);
}

std::vector<BYTE> StorePorts(const CMidiOutPorts& ports) {
    CMemFile memory;
    CChunkFile chunks;
    chunks.Attach(&memory, false);
    ports.Write(chunks);
    return memory.Detach();
}

int TotalEventCount(const CCindelData& song) {
    int count = 0;
    for (int t = 0; t < song.GetTrackCount(); ++t)
        count += song.GetTrack(t)->GetEventCount();
    return count;
}

} // namespace

CCommandFileProperty::CCommandFileProperty(const CString& title, const CString& copyright, int resolution,
                                           const CMidiOutPorts* ports, const CString& notes)
    : m_title(title), m_copyright(copyright), m_resolution(resolution), m_notes(notes), m_keepPorts(!ports) {
    if (ports) {
        m_ports.Copy(*ports);
        m_portBytes = StorePorts(m_ports);
    }
}

CCommandFileProperty::~CCommandFileProperty() = default;

bool CCommandFileProperty::Execute() {
    CCindelData* song = CCindelAccessor::GetData();
    if (!song)
        return false;
    if (m_resolution < CCindelData::kMinimumResolution || m_resolution > CCindelData::kMaximumResolution)
        return false;
    if (m_keepPorts) {
        m_ports.ReadFromSong(*song);
        m_portBytes = song->GetMidiOutPortsData()->GetBytes();
    }
    CMidiOutPorts songPorts;
    songPorts.ReadFromSong(*song);
    if (m_title == song->GetTitle() && m_copyright == song->GetCopyright() &&
        m_resolution == song->GetResolution() && m_ports.IsEqual(songPorts, false) &&
        m_notes == song->GetNotes())
        return false;
    m_resolutionChanged = m_resolution != song->GetResolution();
    if (m_resolutionChanged && !CanRescale()) {
        CCommand::s_strLastError = "分解能を変更すると範囲を超える時刻が生じるため、変更できません。";
        return false;
    }
    SwapProperties();
    if (m_resolutionChanged)
        RescaleTimes();
    Notify();
    return true;
}

void CCommandFileProperty::Undo() {
    SwapProperties();
    if (m_resolutionChanged)
        RestoreTimes();
    Notify();
}

void CCommandFileProperty::Redo() {
    SwapProperties();
    if (m_resolutionChanged)
        RescaleTimes();
    Notify();
}

int CCommandFileProperty::GetSize() const {
    return static_cast<int>(sizeof(*this)) + m_title.GetLength() + m_copyright.GetLength() +
           m_notes.GetLength() + m_ports.GetMemorySize(false) + static_cast<int>(m_portBytes.size()) +
           m_savedTicks.GetSize() * static_cast<int>(sizeof(UINT)) +
           m_savedLengths.GetSize() * static_cast<int>(sizeof(UINT)) +
           m_savedDefaultGates.GetSize() * static_cast<int>(sizeof(int)) + SavedBeatLengthsSize();
}

void CCommandFileProperty::Notify() {
    if (!m_notify)
        return;
    IEditingHost* host = GetEditingHost();
    if (m_resolutionChanged) {
        if (CCindelData* song = CCindelAccessor::GetData()) {
            song->SetPendingUpdates(kUpdateAll);
            song->RebuildDerivedLists();
        }
        host->OnTracksChanged();
        host->UpdateCurrentTimeWnds(false);
    }
    host->UpdateTitle();
}

void CCommandFileProperty::SwapProperties() {
    CCindelData* song = CCindelAccessor::GetData();
    if (!song)
        return;
    const CString title = song->GetTitle();
    song->SetTitle(m_title);
    m_title = title;
    const CString copyright = song->GetCopyright();
    song->SetCopyright(m_copyright);
    m_copyright = copyright;
    const CString notes = song->GetNotes();
    song->SetNotes(m_notes);
    m_notes = notes;

    CMidiOutPorts songPorts;
    songPorts.ReadFromSong(*song);
    std::vector<BYTE> songBytes = song->GetMidiOutPortsData()->GetBytes();
    song->GetMidiOutPortsData()->SetBytes(std::move(m_portBytes));
    m_portBytes = std::move(songBytes);
    m_ports.Copy(songPorts);
}

bool CCommandFileProperty::CanRescale() const {
    const CCindelData* song = CCindelAccessor::GetData();
    const int a = m_resolution;
    const int b = song->GetResolution();
    for (int t = 0; t < song->GetTrackCount(); ++t) {
        const CTrack* track = song->GetTrack(t);
        if (!track->IsRhythm() && !FitsInt(Rescale(track->GetDefaultGate(), a, b)))
            return false;
        for (int i = 0; i < track->GetEventCount(); ++i) {
            const CEventBase* event = track->GetEvent(i);
            if (!FitsInt(Rescale(event->GetTick(), a, b)))
                return false;
            if (const CValueOrFormula* length = PlainBeatLength(event))
                if (!FitsInt(Rescale(BeatLengthTicks(*length), a, b)))
                    return false;
        }
    }
    return true;
}

int CCommandFileProperty::SavedBeatLengthsSize() const {
    int size = 0;
    for (const auto& entry : m_savedBeatLengths)
        size += static_cast<int>(sizeof(entry)) + entry.second->GetMemorySize();
    return size;
}

void CCommandFileProperty::ClearSavedTimes() {
    m_savedTicks.RemoveAll();
    m_savedLengths.RemoveAll();
    m_savedDefaultGates.RemoveAll();
    m_savedBeatLengths.clear();
}

void CCommandFileProperty::RescaleTimes() {
    ClearSavedTimes();
    CCindelData* song = CCindelAccessor::GetData();
    if (!song)
        return;
    const int a = m_resolution;
    const int b = song->GetResolution();
    if (a == b)
        return;
    IEditingHost* host = GetEditingHost();
    const long long position = Rescale(host->GetPlayPosition(), a, b);
    host->StorePlayPosition(FitsInt(position) ? static_cast<int>(position) : std::numeric_limits<int>::max());
    song->SetResolution(a);
    m_resolution = b;

    const int total = TotalEventCount(*song);
    m_savedTicks.SetSize(total);
    m_savedLengths.SetSize(total);
    m_savedDefaultGates.SetSize(song->GetTrackCount());
    int k = 0;
    for (int t = 0; t < song->GetTrackCount(); ++t) {
        CTrack* track = song->GetTrack(t);
        m_savedDefaultGates[t] = track->GetDefaultGate();
        if (!track->IsRhythm())
            track->SetDefaultGate(RescaleAtLeastOne(track->GetDefaultGate(), a, b));
        for (int i = 0; i < track->GetEventCount(); ++i, ++k) {
            CEventBase* event = track->GetEvent(i);
            m_savedTicks[k] = static_cast<UINT>(event->GetTick());
            m_savedLengths[k] = 0;
            event->SetTick(static_cast<int>(Rescale(event->GetTick(), a, b)));
            if (event->GetType() == kEventTypeNote) {
                auto* note = static_cast<CEventNote*>(event);
                m_savedLengths[k] = static_cast<UINT>(note->GetGate());
                note->SetGate(RescaleAtLeastOne(note->GetGate(), a, b));
            } else if (const CValueOrFormula* length = PlainBeatLength(event)) {
                auto* tempo = static_cast<CEventTempo*>(event);
                m_savedBeatLengths.emplace_back(k, std::make_unique<CEventTempo>(*tempo));
                tempo->SetBeatLength(RescaleAtLeastOne(BeatLengthTicks(*length), a, b));
            }
        }
    }
}

void CCommandFileProperty::RestoreTimes() {
    CCindelData* song = CCindelAccessor::GetData();
    if (!song)
        return;
    const int a = m_resolution;
    const int b = song->GetResolution();
    IEditingHost* host = GetEditingHost();
    const long long position = Rescale(host->GetPlayPosition(), a, b);
    host->StorePlayPosition(FitsInt(position) ? static_cast<int>(position) : std::numeric_limits<int>::max());
    song->SetResolution(a);
    m_resolution = b;

    int k = 0;
    size_t nextBeatLength = 0;
    for (int t = 0; t < song->GetTrackCount(); ++t) {
        CTrack* track = song->GetTrack(t);
        if (t < m_savedDefaultGates.GetSize())
            track->SetDefaultGate(m_savedDefaultGates[t]);
        for (int i = 0; i < track->GetEventCount() && k < m_savedTicks.GetSize(); ++i, ++k) {
            CEventBase* event = track->GetEvent(i);
            event->SetTick(static_cast<int>(m_savedTicks[k]));
            if (event->GetType() == kEventTypeNote) {
                static_cast<CEventNote*>(event)->SetGate(static_cast<int>(m_savedLengths[k]));
            } else if (nextBeatLength < m_savedBeatLengths.size() &&
                       m_savedBeatLengths[nextBeatLength].first == k) {
                if (event->GetType() == kEventTypeTempo)
                    static_cast<CEventTempo*>(event)->CopyBeatLength(
                        m_savedBeatLengths[nextBeatLength].second.get());
                ++nextBeatLength;
            }
        }
    }
    ClearSavedTimes();
}
