#include "editing/CommandTapTempo.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "editing/CommandEventSingle.h"
#include "platform/core/MessageSink.h"
#include "song/CindelData.h"
#include "song/EventNote.h"
#include "song/EventTempo.h"
#include "song/Track.h"

namespace {

int ClampTick(double tick) {
    if (!(tick >= 0.0))
        return 0;
    return tick >= 2147483647.0 ? INT_MAX : static_cast<int>(tick);
}

// The start of the measure after lastMeasure.
int RangeEnd(const CCindelData& song, int lastMeasure) {
    return song.MeasureToTick(lastMeasure == INT_MAX ? lastMeasure : lastMeasure + 1);
}

} // namespace

CCommandEventTapTempoAndFit::CCommandEventTapTempoAndFit(int beatTrack, int firstMeasure, int lastMeasure)
    : m_firstMeasure(firstMeasure), m_lastMeasure(lastMeasure), m_beatTrack(beatTrack) {
    m_tempoList.SetNotify(false);
}

bool CCommandEventTapTempoAndFit::CheckNoTempoEvents(int firstMeasure, int lastMeasure) {
    const CCindelData* song = CCindelAccessor::GetData();
    const CTrack* conductor = song ? song->GetTrack(0) : nullptr;
    if (!conductor)
        return true;
    const int from = song->MeasureToTick(firstMeasure);
    const int to = RangeEnd(*song, lastMeasure);
    const int count = conductor->GetEventCount();
    for (int i = conductor->FindFirstEventAtTick(from); i < count; ++i) {
        const CEventBase* event = conductor->GetEvent(i);
        if (event->GetTick() >= to)
            break;
        if (event->GetType() == kEventTypeTempo) {
            AfxMessageBox(
                "指定範囲内にテンポイベントが存在します。\nあらかじめ削除した状態で実行してください。");
            return false;
        }
    }
    return true;
}

int CCommandEventTapTempoAndFit::Fit(int tick) const {
    const int count = static_cast<int>(m_beatTicks.size());
    if (count < 2)
        return tick;
    // The last beat at or before tick; 0 before the first beat.
    const auto after = std::upper_bound(m_beatTicks.begin(), m_beatTicks.end(), tick);
    int i = after == m_beatTicks.begin() ? 0 : static_cast<int>(after - m_beatTicks.begin()) - 1;
    if (i + 1 >= count)
        i = count - 2; // at or after the last beat: the last interval continues
    const double b0 = m_beatTicks[static_cast<size_t>(i)];
    const double b1 = m_beatTicks[static_cast<size_t>(i) + 1];
    const double fitted = (tick - b0) / (b1 - b0) * m_resolution + static_cast<double>(i) * m_resolution +
                          static_cast<double>(m_fitStart);
    return ClampTick(std::trunc(fitted));
}

bool CCommandEventTapTempoAndFit::Execute() {
    CCindelData* song = CCindelAccessor::GetData();
    const CTrack* beatTrack = song ? song->GetTrack(m_beatTrack) : nullptr;
    if (!beatTrack)
        return false;
    const int start = song->MeasureToTick(m_firstMeasure);
    const int end = RangeEnd(*song, m_lastMeasure);
    m_resolution = std::max(1, song->GetResolution());
    const double quarterTempo = song->GetTempoAt(start, true);
    const long long resolution = m_resolution;

    m_beatTicks.clear();
    m_tempoList.RemoveAll();
    const int count = beatTrack->GetEventCount();
    for (int i = beatTrack->FindFirstEventAtTick(start); i < count; ++i) {
        const CEventBase* event = beatTrack->GetEvent(i);
        if (event->GetTick() >= end)
            break;
        if (event->GetType() != kEventTypeNote)
            continue;
        const int tick = event->GetTick();
        if (!m_beatTicks.empty()) {
            const int previous = m_beatTicks.back();
            if (tick == previous)
                continue; // a chord is one beat
            // Interval n (from 1) as the song plays now, in milliseconds, and its tempo.
            const long long interval = static_cast<long long>(m_beatTicks.size());
            const double milliseconds =
                static_cast<double>(tick - previous) / m_resolution * (60000.0 / quarterTempo);
            const float tempo = milliseconds == 0.0 ? 120.0f : static_cast<float>(60000.0 / milliseconds);
            const long long tempoTick = start + (interval - 1) * resolution;
            if (tempoTick > INT_MAX) {
                m_tempoList.RemoveAll();
                return false;
            }
            auto tempoEvent = std::make_unique<CEventTempo>();
            tempoEvent->SetTempo(tempo);
            auto insert = std::make_unique<CCommandEventInsertSingle>(
                static_cast<int>(tempoTick), std::move(tempoEvent), 0, kInsertPlaced);
            insert->SetNotify(false);
            m_tempoList.AddTail(std::move(insert));
        }
        m_beatTicks.push_back(tick);
    }
    if (m_beatTicks.size() < 2) {
        m_tempoList.RemoveAll();
        s_strLastError = "拍ノートの数が足りません。";
        return false;
    }
    // The last beat must land inside the tick range.
    if (start + (static_cast<long long>(m_beatTicks.size()) - 1) * resolution > INT_MAX) {
        m_tempoList.RemoveAll();
        return false;
    }

    m_tempoList.Execute();
    m_fitStart = start;
    CUIntArray tracks;
    for (int t = 1; t < song->GetTrackCount(); ++t)
        tracks.Add(static_cast<UINT>(t));
    if (!Build(&tracks, start, end, false)) {
        // An event could not be placed and the build put everything back.
        m_tempoList.Undo();
        m_tempoList.RemoveAll();
        return false;
    }
    Notify();
    return true;
}

bool CCommandEventTapTempoAndFit::Filter(const CEventBase* event, int) {
    return event->IsMovable();
}

std::unique_ptr<CCommand> CCommandEventTapTempoAndFit::CreateCommand(CEventBase* event, int track) {
    std::unique_ptr<CEventBase> copy = event->Clone();
    if (!copy)
        return nullptr;
    const int tick = event->GetTick();
    const int fitted = Fit(tick);
    if (copy->GetType() == kEventTypeNote) {
        auto* note = static_cast<CEventNote*>(copy.get());
        const long long noteEnd = static_cast<long long>(tick) + note->GetGate();
        const long long gate = static_cast<long long>(Fit(ClampTick(static_cast<double>(noteEnd)))) - fitted;
        note->SetGate(static_cast<int>(std::clamp<long long>(gate, 1, CEventNote::kMaximumGate)));
    }
    return std::make_unique<CCommandEventInsertSingle>(fitted, std::move(copy), track, kInsertPlaced);
}

void CCommandEventTapTempoAndFit::Undo() {
    UndoLists();
    m_tempoList.Undo();
    Notify();
}

void CCommandEventTapTempoAndFit::Redo() {
    m_tempoList.Redo();
    RedoLists();
    Notify();
}

int CCommandEventTapTempoAndFit::GetSize() const {
    return static_cast<int>(sizeof(*this)) + m_tempoList.GetSize() +
           static_cast<int>(m_beatTicks.size() * sizeof(int)) + GetListsSize();
}
