// Older song files stored the bar, mark, key-signature, scale and chord lists themselves; they
// are turned into conductor-track events when such a file is read.

#include <algorithm>

#include "song/CindelData.h"
#include "song/EventScaleChord.h"
#include "song/EventSignature.h"
#include "song/EventText.h"
#include "song/KeyTable.h"
#include "song/ScaleChord.h"

void CCindelData::ConvertLegacyLists() {
    if (m_tracks.empty())
        return;
    if (m_measures.empty() && m_marks.empty() && m_keySignatures.empty() && m_scales.empty() &&
        m_chords.empty())
        return;
    CTrack* conductor = m_tracks.front().get();
    for (int i = 0; i < conductor->GetEventCount(); ++i) {
        const int type = conductor->GetEvent(i)->GetType();
        if (type >= kEventTypeTimeSignature && type <= kEventTypeChord)
            return;
    }
    // The lists were stored in measure order; a damaged file is put in order so that the
    // searches below stay meaningful.
    std::stable_sort(m_measures.begin(), m_measures.end(),
                     [](const auto& a, const auto& b) { return a->m_measure < b->m_measure; });
    RecomputeMeasureStarts();

    std::vector<std::pair<int, std::unique_ptr<CEventBase>>> events;
    for (const auto& measure : m_measures) {
        if (measure->m_measure == 1 && measure->m_numerator == 4 && measure->m_denominator == 4)
            continue;
        events.emplace_back(
            MeasureToTick(measure->m_measure),
            std::make_unique<CEventTimeSignature>(measure->m_numerator, measure->m_denominator));
    }
    for (const auto& mark : m_marks) {
        const long long tick = static_cast<long long>(MeasureToTick(mark->m_measure)) + mark->m_offset;
        events.emplace_back(tick > 0 ? static_cast<int>(std::min<long long>(tick, 0x7FFFFFFF)) : 0,
                            std::make_unique<CEventMark>(mark->m_name));
    }
    for (const auto& keySignature : m_keySignatures)
        events.emplace_back(MeasureToTick(keySignature->m_measure),
                            std::make_unique<CEventKeySignature>(keySignature->m_key));
    for (const auto& scale : m_scales)
        events.emplace_back(MeasureToTick(scale->m_measure), std::make_unique<CEventScale>(*scale));
    for (const auto& chord : m_chords)
        events.emplace_back(MeasureToTick(chord->m_measure), std::make_unique<CEventChord>(*chord));
    // Appended at once and put in order by one stable sort: at a shared tick the conductor's own
    // events stay first and the converted ones follow in list order, the End of Track last, as
    // inserting them one by one would place them, but in linear-logarithmic time whatever the
    // order of the stored records.
    for (auto& [tick, event] : events) {
        event->SetTick(std::max(0, tick));
        conductor->AppendEvent(std::move(event));
    }
    conductor->NormalizeEvents();
}
