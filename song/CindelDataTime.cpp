// The song's time model: the measures list, tick and measure conversions, tempo and seconds,
// the mark list and the rebuild driver of the derived lists.

#include <algorithm>
#include <climits>
#include <cmath>

#include "song/CindelData.h"
#include "song/EventSignature.h"
#include "song/EventTempo.h"
#include "song/EventText.h"

namespace {

constexpr float kDefaultTempo = 120.0f;

int SaturateToInt(long long value) {
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// Truncates toward zero, holding values outside the int range (and NaN) to it.
int TruncateToInt(double value) {
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0)
        return INT_MAX;
    if (value <= -2147483648.0)
        return INT_MIN;
    return static_cast<int>(value);
}

// A tempo that timing can divide by.
double UsableTempo(float tempo) {
    return std::isfinite(tempo) && tempo >= 1.0f ? static_cast<double>(tempo) : 1.0;
}

} // namespace

CMeasure* CCindelData::GetMeasure(int index) const {
    return index >= 0 && index < GetMeasureCount() ? m_measures[index].get() : nullptr;
}

int CCindelData::FindMeasureByTick(int tick) const {
    return FindSortedIndex(m_measures, tick, [](const CMeasure& measure) { return measure.m_start; });
}

int CCindelData::FindMeasureByNumber(int measure) const {
    return FindSortedIndex(m_measures, measure, [](const CMeasure& entry) { return entry.m_measure; });
}

int CCindelData::GetMeasureAt(int tick) const {
    const CMeasure* entry = GetMeasure(FindMeasureByTick(tick));
    if (!entry)
        return 1;
    return SaturateToInt(entry->m_measure +
                         (static_cast<long long>(tick) - entry->m_start) / entry->GetMeasureLength());
}

int CCindelData::MeasureToTick(int measure, CMeasure** entry) const {
    CMeasure* governing = GetMeasure(FindMeasureByNumber(measure));
    if (entry)
        *entry = governing;
    if (!governing)
        return 0;
    if (measure <= governing->m_measure)
        return governing->m_start;
    return SaturateToInt(governing->m_start + static_cast<long long>(governing->GetMeasureLength()) *
                                                  (static_cast<long long>(measure) - governing->m_measure));
}

int CCindelData::GetMeasureLengthAt(int measure) const {
    const CMeasure* entry = GetMeasure(FindMeasureByNumber(measure));
    return entry ? entry->GetMeasureLength() : 0;
}

int CCindelData::TickToMeasureTick(int tick, int* measure, int* tickInMeasure, int* measureStart) const {
    const int number = GetMeasureAt(tick);
    const int start = MeasureToTick(number);
    if (measure)
        *measure = number;
    if (tickInMeasure)
        *tickInMeasure = SaturateToInt(static_cast<long long>(tick) - start);
    if (measureStart)
        *measureStart = start;
    return start;
}

void CCindelData::TickToMeasureBeatTick(int tick, int* measure, int* beat, int* tickInBeat,
                                        int* measureStart) const {
    const int number = GetMeasureAt(tick);
    CMeasure* entry = nullptr;
    const int start = MeasureToTick(number, &entry);
    const long long rest = static_cast<long long>(tick) - start;
    const int beatLength = entry ? entry->GetBeatLength() : CCindelData::kDefaultResolution;
    if (measure)
        *measure = number;
    if (beat)
        *beat = SaturateToInt(rest / beatLength + 1);
    if (tickInBeat)
        *tickInBeat = static_cast<int>(rest % beatLength);
    if (measureStart)
        *measureStart = start;
}

void CCindelData::SplitLengthMeasureTick(int position, int length, int* measures, int* ticks) const {
    const CMeasure* entry = GetMeasure(FindMeasureByNumber(GetMeasureAt(position)));
    if (!entry)
        return;
    const int measureLength = entry->GetMeasureLength();
    *measures = length / measureLength;
    *ticks = length % measureLength;
}

void CCindelData::SplitLengthMeasureBeatTick(int position, int length, int* measures, int* beat,
                                             int* ticks) const {
    const CMeasure* entry = GetMeasure(FindMeasureByNumber(GetMeasureAt(position)));
    if (!entry)
        return;
    const int measureLength = entry->GetMeasureLength();
    const int beatLength = entry->GetBeatLength();
    *measures = length / measureLength;
    const int remainder = length % measureLength;
    *beat = remainder / beatLength + 1;
    *ticks = remainder % beatLength;
}

void CCindelData::RebuildMeasures() {
    m_measures.clear();
    m_measures.push_back(std::make_unique<CMeasure>(this));
    const CTrack* conductor = GetTrack(0);
    if (!conductor)
        return;
    for (int i = 0; i < conductor->GetEventCount(); ++i) {
        const CEventBase* event = conductor->GetEvent(i);
        if (event->GetType() != kEventTypeTimeSignature)
            continue;
        const auto* signature = static_cast<const CEventTimeSignature*>(event);
        const int measure = GetMeasureAt(event->GetTick());
        const int index = SetMeasure(measure, signature->GetNumerator(), signature->GetDenominator());
        if (index > 0) {
            CMeasure* entry = m_measures[index].get();
            const CMeasure* previous = m_measures[index - 1].get();
            entry->m_start =
                SaturateToInt(static_cast<long long>(previous->GetMeasureLength()) *
                                  (static_cast<long long>(entry->m_measure) - previous->m_measure) +
                              previous->m_start);
        }
    }
}

int CCindelData::SetMeasure(int measure, int numerator, BYTE denominator) {
    // A signature of 0 beats or a beat of no length cannot be counted; they read as 1.
    const BYTE safeNumerator = static_cast<BYTE>(std::clamp(numerator, 1, 255));
    const BYTE safeDenominator = std::max<BYTE>(1, denominator);
    const auto position =
        std::lower_bound(m_measures.begin(), m_measures.end(), measure,
                         [](const auto& entry, int value) { return entry->m_measure < value; });
    if (position != m_measures.end() && (*position)->m_measure == measure) {
        (*position)->m_numerator = safeNumerator;
        (*position)->m_denominator = safeDenominator;
        return static_cast<int>(position - m_measures.begin());
    }
    const auto inserted = m_measures.insert(
        position, std::make_unique<CMeasure>(this, measure, safeNumerator, safeDenominator, 0));
    return static_cast<int>(inserted - m_measures.begin());
}

void CCindelData::RecomputeMeasureStarts() {
    if (m_measures.empty()) {
        m_measures.push_back(std::make_unique<CMeasure>(this));
        return;
    }
    for (size_t i = 1; i < m_measures.size(); ++i) {
        const CMeasure* previous = m_measures[i - 1].get();
        CMeasure* entry = m_measures[i].get();
        entry->m_start = SaturateToInt((static_cast<long long>(entry->m_measure) - previous->m_measure) *
                                           previous->GetMeasureLength() +
                                       previous->m_start);
    }
}

int CCindelData::FindTempoEventIndex(int tick) const {
    const CTrack* conductor = GetTrack(0);
    if (!conductor || !conductor->IsConductor())
        return -1;
    const int first = conductor->FindFirstEventAtTick(tick);
    const int count = conductor->GetEventCount();
    int found = -1;
    for (int i = first; i < count && conductor->GetEvent(i)->GetTick() == tick; ++i)
        if (conductor->GetEvent(i)->GetType() == kEventTypeTempo)
            found = i;
    if (found >= 0)
        return found;
    for (int i = std::min(first, count) - 1; i >= 0; --i)
        if (conductor->GetEvent(i)->GetType() == kEventTypeTempo)
            return i;
    return -1;
}

CEventTempo* CCindelData::FindTempoEvent(int tick) const {
    const int index = FindTempoEventIndex(tick);
    return index < 0 ? nullptr : static_cast<CEventTempo*>(GetTrack(0)->GetEvent(index));
}

float CCindelData::GetTempoAt(int tick, bool quarterNote) const {
    const CEventTempo* tempo = FindTempoEvent(tick);
    if (!tempo)
        return kDefaultTempo;
    return quarterNote ? tempo->GetQuarterNoteTempo(m_resolution, false) : tempo->GetTempo(false);
}

double CCindelData::TickToSeconds(double fromTick, double toTick) const {
    const CTrack* conductor = GetTrack(0);
    if (!conductor || !conductor->IsConductor())
        return 0.0;
    const int from = TruncateToInt(fromTick);
    const int to = TruncateToInt(toTick);
    const double resolution = m_resolution;
    double tempo = UsableTempo(GetTempoAt(from, true));
    double previous = fromTick;
    double seconds = 0.0;
    const int count = conductor->GetEventCount();
    const int first = from == INT_MAX ? count : conductor->FindFirstEventAtTick(from + 1);
    for (int i = first; i < count; ++i) {
        const CEventBase* event = conductor->GetEvent(i);
        if (event->GetTick() >= to)
            break;
        if (event->GetType() != kEventTypeTempo)
            continue;
        seconds += (event->GetTick() - previous) / resolution * 60.0 / tempo;
        tempo = UsableTempo(static_cast<const CEventTempo*>(event)->GetQuarterNoteTempo(m_resolution, false));
        previous = event->GetTick();
    }
    if (toTick > previous)
        seconds += (toTick - previous) / resolution * 60.0 / tempo;
    return seconds;
}

int CCindelData::SecondsToTick(double seconds) const {
    const CTrack* conductor = GetTrack(0);
    if (!conductor || !conductor->IsConductor())
        return 0;
    const double resolution = m_resolution;
    double tempo = UsableTempo(GetTempoAt(0, true));
    int previous = 0;
    double elapsed = 0.0;
    for (int i = 0; i < conductor->GetEventCount(); ++i) {
        const CEventBase* event = conductor->GetEvent(i);
        if (event->GetType() != kEventTypeTempo)
            continue;
        const double reached = elapsed + (event->GetTick() - previous) / resolution * 60.0 / tempo;
        if (reached > seconds)
            break;
        elapsed = reached;
        tempo = UsableTempo(static_cast<const CEventTempo*>(event)->GetQuarterNoteTempo(m_resolution, false));
        previous = event->GetTick();
    }
    return TruncateToInt(previous + (seconds - elapsed) * resolution * tempo / 60.0);
}

DWORD CCindelData::RebuildDerivedLists() {
    DWORD flags = m_pendingUpdates & 0xFF;
    m_pendingUpdates = 0;
    DWORD result = 0;
    if (flags & kUpdateMeasures) {
        RebuildMeasures();
        result = kUpdateMeasures;
        flags = 0xFF;
    }
    if (flags & kUpdateKeySignatures) {
        RebuildKeySignatures();
        result |= kUpdateKeySignatures;
    }
    if ((flags & kUpdateMarks) && RebuildMarks())
        result |= kUpdateMarks;
    if (flags & kUpdateScales) {
        RebuildScales();
        result |= kUpdateScales;
    }
    if (flags & kUpdateChords) {
        RebuildChords();
        result |= kUpdateChords;
    }
    if ((flags & kUpdateProgramNames) && RefreshTrackProgramNames())
        result |= kUpdateProgramNames;
    return result;
}

bool CCindelData::RefreshTrackProgramNames() {
    bool changed = false;
    for (const auto& track : m_tracks)
        changed = track->RefreshProgramName() || changed;
    return changed;
}

CMark* CCindelData::GetMark(int index) const {
    return index >= 0 && index < GetMarkCount() ? m_marks[index].get() : nullptr;
}

bool CCindelData::RebuildMarks() {
    std::vector<std::unique_ptr<CMark>> previous = std::move(m_marks);
    m_marks.clear();
    if (const CTrack* conductor = GetTrack(0)) {
        for (int k = 0; k < conductor->GetEventCount(); ++k) {
            const CEventBase* event = conductor->GetEvent(k);
            if (event->GetType() == kEventTypeMark)
                AddMark(event->GetTick(), static_cast<const CEventMark*>(event)->GetText(), k);
        }
    }
    if (previous.size() != m_marks.size())
        return true;
    for (size_t i = 0; i < m_marks.size(); ++i)
        if (*previous[i] != *m_marks[i])
            return true;
    return false;
}

int CCindelData::AddMark(int tick, const CString& name, int eventIndex) {
    int measure = 1;
    int tickInMeasure = 0;
    TickToMeasureTick(tick, &measure, &tickInMeasure);
    CString label = name;
    if (label.IsEmpty())
        label.Format("M%d", measure);
    const auto position = std::lower_bound(m_marks.begin(), m_marks.end(), tick,
                                           [](const auto& mark, int value) { return mark->m_tick < value; });
    if (position != m_marks.end() && (*position)->m_tick == tick) {
        (*position)->m_name = label;
        return static_cast<int>(position - m_marks.begin());
    }
    const auto inserted = m_marks.insert(
        position, std::make_unique<CMark>(measure, label, eventIndex, tick, tickInMeasure == 0));
    return static_cast<int>(inserted - m_marks.begin());
}

int CCindelData::FindMarkByTick(int tick) const {
    return FindSortedIndex(m_marks, tick, [](const CMark& mark) { return mark.m_tick; });
}

int CCindelData::GetMarkTick(int index) const {
    const CMark* mark = GetMark(index);
    return mark ? std::max(0, mark->m_tick) : 0;
}
