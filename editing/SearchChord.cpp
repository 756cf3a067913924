#include "editing/SearchChord.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <vector>

#include "editing/EditingServices.h"
#include "platform/core/MessageSink.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"
#include "song/EventNote.h"
#include "song/Track.h"

namespace {

constexpr WORD kAllPitchClasses = 0x0FFF;

// A note of one analysis step: its span and pitch-class bit.
struct SNoteEntry {
    long long tick;
    long long end;
    WORD bit;
};

bool IsSearchedTrack(const CTrack* track, int index) {
    return index != 0 && !track->IsConductor() && !track->IsRhythm();
}

WORD PitchClassBit(const CEventNote* note, const CTrack* track) {
    const int key = std::clamp(note->GetKey() + track->GetKeyShift(), 0, 127);
    return static_cast<WORD>(1u << (key % 12));
}

const CEventNote* AsNote(const CEventBase* event) {
    return event->GetType() == kEventTypeNote ? static_cast<const CEventNote*>(event) : nullptr;
}

long long RangeEnd(const CSearchChord::CTickRange& range) {
    return static_cast<long long>(range.tick) + range.length;
}

} // namespace

CSearchChord::CSearchChord(WORD pitchClassMask) : m_pitchClassMask(pitchClassMask) {}

CSearchChord::~CSearchChord() = default;

void CSearchChord::InsertRange(CRangeList* list, int tick, int end) {
    int position = 0;
    while (position < list->GetSize() && (*list)[position].tick <= tick)
        ++position;
    list->InsertAt(position, CTickRange{tick, end - tick});
    // Every later range that the new one reaches...
    while (position + 1 < list->GetSize() && (*list)[position + 1].tick <= RangeEnd((*list)[position])) {
        const long long merged = std::max(RangeEnd((*list)[position]), RangeEnd((*list)[position + 1]));
        (*list)[position].length = static_cast<int>(merged - (*list)[position].tick);
        list->RemoveAt(position + 1);
    }
    // ...and the earlier one that reaches it (the list was disjoint before, so one at most).
    while (position > 0 && RangeEnd((*list)[position - 1]) >= (*list)[position].tick) {
        const long long merged = std::max(RangeEnd((*list)[position - 1]), RangeEnd((*list)[position]));
        (*list)[position - 1].length = static_cast<int>(merged - (*list)[position - 1].tick);
        list->RemoveAt(position);
        --position;
    }
}

void CSearchChord::Search() {
    if (std::popcount(static_cast<unsigned>(m_pitchClassMask & kAllPitchClasses)) < 2) {
        AfxMessageBox("音階を2つ以上指定してください。");
        return;
    }
    m_expandedCopy.reset();
    m_song = CCindelAccessor::GetData();
    if (!m_song)
        return;
    if (m_song->HasMeasureLinkEvents()) {
        m_expandedCopy = m_song->CloneData();
        if (m_expandedCopy) {
            GetEditingHost()->ExpandMeasureLinks(m_expandedCopy.get());
            m_song = m_expandedCopy.get();
        } else {
            AfxMessageBox("メジャーリンクイベントの復元に失敗しました。");
        }
    }
    Analyse();
    Report();
}

void CSearchChord::Analyse() {
    const WORD mask = m_pitchClassMask & kAllPitchClasses;
    m_covered.RemoveAll();
    m_found.RemoveAll();
    const int trackCount = m_song->GetTrackCount();
    std::vector<SNoteEntry> listed;
    std::vector<long long> boundaries;
    for (int t = 0; t < trackCount; ++t) {
        const CTrack* track = m_song->GetTrack(t);
        if (!IsSearchedTrack(track, t))
            continue;
        for (int i = 0; i < track->GetEventCount(); ++i) {
            const CEventNote* anchor = AsNote(track->GetEvent(i));
            if (!anchor)
                continue;
            const WORD anchorBit = PitchClassBit(anchor, track);
            if (!(anchorBit & mask))
                continue;
            const int s = anchor->GetTick();
            const int e =
                static_cast<int>(std::min<long long>(static_cast<long long>(s) + anchor->GetGate(), INT_MAX));
            // Time already analysed.
            int last = -1;
            for (int r = 0; r < m_covered.GetSize() && m_covered[r].tick <= s; ++r)
                last = r;
            if (last >= 0 && RangeEnd(m_covered[last]) >= e)
                continue;
            InsertRange(&m_covered, s, e);

            // The anchor and every note that can sound with it: the later notes of its own track
            // and the notes of the later tracks.
            listed.clear();
            listed.push_back(SNoteEntry{s, e, anchorBit});
            auto listTrack = [&](const CTrack* other, int first) {
                const int count = other->GetEventCount();
                for (int k = first; k < count; ++k) {
                    const CEventBase* event = other->GetEvent(k);
                    if (event->GetTick() >= e)
                        break;
                    const CEventNote* note = AsNote(event);
                    if (!note)
                        continue;
                    const WORD bit = PitchClassBit(note, other);
                    const long long end = static_cast<long long>(note->GetTick()) + note->GetGate();
                    if ((bit & mask) && end > s)
                        listed.push_back(SNoteEntry{note->GetTick(), end, bit});
                }
            };
            listTrack(track, i + 1);
            for (int u = t + 1; u < trackCount; ++u) {
                const CTrack* other = m_song->GetTrack(u);
                if (!IsSearchedTrack(other, u))
                    continue;
                // No note is longer than the longest gate, so none that starts earlier reaches s.
                listTrack(other, other->FindFirstEventAtTick(s - CEventNote::kMaximumGate));
            }
            WORD heard = 0;
            for (const SNoteEntry& entry : listed)
                heard |= entry.bit;
            if ((heard & mask) != mask)
                continue;

            boundaries.clear();
            for (const SNoteEntry& entry : listed) {
                if (entry.tick >= s)
                    boundaries.push_back(entry.tick);
                if (entry.end <= e)
                    boundaries.push_back(entry.end);
            }
            std::sort(boundaries.begin(), boundaries.end());
            boundaries.erase(std::unique(boundaries.begin(), boundaries.end()), boundaries.end());
            for (size_t b = 0; b + 1 < boundaries.size(); ++b) {
                const long long x = boundaries[b];
                const long long y = boundaries[b + 1];
                WORD sounding = 0;
                for (const SNoteEntry& entry : listed)
                    if (entry.tick < y && entry.end > x)
                        sounding |= entry.bit;
                if ((sounding & mask) == mask)
                    InsertRange(&m_found, static_cast<int>(x), static_cast<int>(y));
            }
        }
    }
}

CString CSearchChord::FormatTick(int tick) const {
    CString text;
    if (CCindelAccessor::UseBeat()) {
        int measure = 0;
        int beat = 0;
        int tickInBeat = 0;
        m_song->TickToMeasureBeatTick(tick, &measure, &beat, &tickInBeat);
        text.Format("%d:%d:%d", measure, beat, tickInBeat);
    } else {
        int measure = 0;
        int tickInMeasure = 0;
        m_song->TickToMeasureTick(tick, &measure, &tickInMeasure);
        text.Format("%d:%d", measure, tickInMeasure);
    }
    return text;
}

void CSearchChord::Report() {
    if (m_found.IsEmpty()) {
        AfxMessageBox("対象の和音は見つかりませんでした。", MB_ICONINFORMATION);
        return;
    }
    IEditingHost* host = GetEditingHost();
    host->ClearOutputPane();
    host->ShowOutputPane();
    for (int r = 0; r < m_found.GetSize(); ++r) {
        const int start = m_found[r].tick;
        const int end = static_cast<int>(RangeEnd(m_found[r]));
        CString text;
        text.Format("和音を検出しました: 範囲(%s)-(%s) （ここをダブルクリックすると該当範囲へ移動します）",
                    FormatTick(start).GetString(), FormatTick(end).GetString());
        host->OutputLineWithTickRange(MB_ICONINFORMATION, text, start, end);
    }
}
