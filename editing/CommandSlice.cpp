#include "editing/CommandSlice.h"

#include <algorithm>
#include <climits>

#include "editing/CommandEventSingle.h"
#include "editing/Selection.h"
#include "song/CindelData.h"
#include "song/EventNote.h"
#include "song/Track.h"

int g_nSliceGateRatio = 100;

namespace {

std::unique_ptr<CCommandList> CreateSubList() {
    auto list = std::make_unique<CCommandList>();
    list->SetNotify(false);
    return list;
}

int ClampGate(long long gate) {
    return static_cast<int>(std::clamp<long long>(gate, 1, CEventNote::kMaximumGate));
}

} // namespace

// Slice.

CCommandEventSlice::CCommandEventSlice(bool truncate, int cutTick, bool selectedKeysOnly)
    : m_truncate(truncate ? 1 : 0), m_cutTick(cutTick), m_selectedKeysOnly(selectedKeysOnly ? 1 : 0) {}

bool CCommandEventSlice::Execute() {
    m_gateList = CreateSubList();
    if (!m_truncate)
        m_remainderList = CreateSubList();
    const CCindelData* song = CCindelAccessor::GetData();
    if (!song)
        return false;
    const int current = song->GetCurrentTrackIndex();
    const CTrack* track = song->GetTrack(current);
    if (!track)
        return false;
    const int count = track->GetEventCount();

    BYTE keys[128];
    std::fill(std::begin(keys), std::end(keys), BYTE{1});
    if (m_selectedKeysOnly) {
        BYTE mask[128] = {};
        CSelection* selection = CCindelAccessor::GetSelection();
        if (selection && selection->GetKeyMask(mask))
            std::copy(std::begin(mask), std::end(mask), keys);
    }

    bool tookPart = false;
    for (int i = 0; i < count; ++i) {
        const CEventBase* event = track->GetEvent(i);
        if (event->GetTick() >= m_cutTick)
            break;
        if (event->GetType() != kEventTypeNote)
            continue;
        const auto* note = static_cast<const CEventNote*>(event);
        const long long end = static_cast<long long>(note->GetTick()) + note->GetGate();
        if (!keys[note->GetKey() & 0x7F] || end <= m_cutTick)
            continue;
        tookPart = true;
        auto first = std::make_unique<CEventNote>(*note);
        first->SetGate(
            ClampGate((static_cast<long long>(m_cutTick) - note->GetTick()) * g_nSliceGateRatio / 100));
        auto swap = std::make_unique<CCommandEventPropertySingle>(std::move(first), i, current);
        swap->SetNotify(false);
        m_gateList->AddTail(std::move(swap));
        if (!m_truncate) {
            auto second = std::make_unique<CEventNote>(*note);
            second->SetGate(ClampGate(end - m_cutTick));
            auto insert = std::make_unique<CCommandEventInsertSingle>(m_cutTick, std::move(second), current,
                                                                      kInsertPlaced);
            insert->SetNotify(false);
            m_remainderList->AddTail(std::move(insert));
        }
    }
    if (!tookPart)
        return false;
    // Every change of a gate before any insert, so that the recorded indexes stay valid.
    const bool gates = m_gateList->Execute();
    const bool remainders = m_remainderList && m_remainderList->Execute();
    if (!gates && !remainders)
        return false;
    Notify();
    return true;
}

void CCommandEventSlice::Undo() {
    if (m_remainderList)
        m_remainderList->Undo();
    if (m_gateList)
        m_gateList->Undo();
    Notify();
}

void CCommandEventSlice::Redo() {
    if (m_gateList)
        m_gateList->Redo();
    if (m_remainderList)
        m_remainderList->Redo();
    Notify();
}

int CCommandEventSlice::GetSize() const {
    return static_cast<int>(sizeof(*this)) + (m_gateList ? m_gateList->GetSize() : 0) +
           (m_remainderList ? m_remainderList->GetSize() : 0);
}

// Pattern slice.

CCommandEventPatternSlice::CCommandEventPatternSlice(const CSlicePattern& pattern, bool setVelocity,
                                                     int skippedMeasure, int firstMeasure, int lastMeasure)
    : m_pattern(pattern), m_setVelocity(setVelocity ? 1 : 0), m_skippedMeasure(skippedMeasure),
      m_firstMeasure(firstMeasure), m_lastMeasure(lastMeasure) {}

bool CCommandEventPatternSlice::Execute() {
    if (m_lastMeasure < m_firstMeasure)
        std::swap(m_firstMeasure, m_lastMeasure);
    if (m_pattern.IsEmpty())
        return false;
    const CCindelData* song = CCindelAccessor::GetData();
    const CTrack* track = song ? song->GetCurrentTrack() : nullptr;
    if (!track)
        return false;
    // No note of the track sounds after this tick, so the measures after it need no visit.
    long long lastSounding = track->GetLastTick();
    for (int i = 0; i < track->GetEventCount(); ++i) {
        const CEventBase* event = track->GetEvent(i);
        if (event->GetType() == kEventTypeNote)
            lastSounding = std::max(lastSounding, static_cast<long long>(event->GetTick()) +
                                                      static_cast<const CEventNote*>(event)->GetGate());
    }

    m_list = CreateSubList();
    // Calls visit (tick) for every pattern position of the range, measure by measure.
    auto forEachPosition = [&](auto visit) {
        for (long long m = m_firstMeasure; m <= m_lastMeasure; ++m) {
            if (m == m_skippedMeasure)
                continue;
            const int measure = static_cast<int>(m);
            const long long measureStart = song->MeasureToTick(measure);
            if (measureStart > lastSounding)
                break;
            const long long measureEnd = measure == INT_MAX ? INT_MAX : song->MeasureToTick(measure + 1);
            for (int e = 0; e < m_pattern.GetCount(); ++e) {
                const long long tick = measureStart + m_pattern.GetAt(e).tick;
                if (tick < measureEnd && tick >= 0)
                    visit(static_cast<int>(tick), m_pattern.GetAt(e).velocity);
            }
        }
    };

    forEachPosition([&](int tick, BYTE) {
        auto slice = std::make_unique<CCommandEventSlice>(false, tick, false);
        slice->SetNotify(false);
        m_list->Add(std::move(slice));
    });
    if (m_setVelocity) {
        const int current = song->GetCurrentTrackIndex();
        forEachPosition([&](int tick, BYTE velocity) {
            for (int i = track->FindFirstEventAtTick(tick); i < track->GetEventCount(); ++i) {
                const CEventBase* event = track->GetEvent(i);
                if (event->GetTick() != tick)
                    break;
                if (event->GetType() != kEventTypeNote)
                    continue;
                auto copy = std::make_unique<CEventNote>(*static_cast<const CEventNote*>(event));
                copy->SetVelocity(velocity);
                auto swap = std::make_unique<CCommandEventPropertySingle>(std::move(copy), i, current);
                swap->SetNotify(false);
                m_list->Add(std::move(swap));
            }
        });
    }
    if (m_list->IsEmpty())
        return false;
    Notify();
    m_pattern.RemoveAll();
    return true;
}

int CCommandEventPatternSlice::GetSize() const {
    return static_cast<int>(sizeof(*this)) +
           m_pattern.GetCount() * static_cast<int>(sizeof(CSlicePattern::SData)) + GetListSize();
}
