#include "editing/CommandNoteShaping.h"

#include <climits>
#include <cmath>

#include "editing/CommandEventSingle.h"
#include "editing/EditingServices.h"
#include "editing/Quantize.h"
#include "editing/Selection.h"
#include "platform/core/Thread.h"
#include "song/BatchChangeInfo.h"
#include "song/CindelData.h"
#include "song/EventNote.h"
#include "song/Track.h"

namespace {

bool IsSelectedNote(const CEventBase* event) {
    return event->IsSelected() && event->GetType() == kEventTypeNote;
}

int ClampToInt(long long value) {
    return value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

// min + r mod (max - min + 1) with r from the runtime's generator; the span in 64 bits, as
// max - min + 1 may not fit an int.
int DrawInRange(const CRange& range) {
    const long long span = static_cast<long long>(range.end) - range.begin + 1;
    return ClampToInt(range.begin + CrtRand() % span);
}

// An add rule for x (a subtract rule for a negative x).
CBatchChangeInfo OffsetRule(int x) {
    return x < 0 ? CBatchChangeInfo(CBatchChangeInfo::kSubtract, -static_cast<float>(x))
                 : CBatchChangeInfo(CBatchChangeInfo::kAdd, static_cast<float>(x));
}

} // namespace

// Compressor.

CCommandEventCompressor::CCommandEventCompressor(float inputGain, int inputGainMode, float outputGain,
                                                 int outputGainMode, int threshold, float upperRatio,
                                                 float lowerRatio)
    : m_inputGain(inputGain), m_inputGainMode(inputGainMode), m_outputGain(outputGain),
      m_outputGainMode(outputGainMode), m_threshold(threshold), m_upperRatio(upperRatio),
      m_lowerRatio(lowerRatio) {}

int CCommandEventCompressor::Compress(int velocity) const {
    const float v = static_cast<float>(velocity);
    const float a = m_inputGainMode == 0 ? v + m_inputGain : v * m_inputGain;
    const float threshold = static_cast<float>(m_threshold);
    const float d = a - threshold;
    const float c = a >= threshold ? d * m_upperRatio : d * m_lowerRatio;
    const float out = m_outputGainMode == 0 ? threshold + c + m_outputGain : (threshold + c) * m_outputGain;
    if (std::isnan(out))
        return velocity;
    // Truncated toward zero; held to the int range first so that no gain can overflow it.
    const double held = std::fmax(-2147483648.0, std::fmin(2147483647.0, static_cast<double>(out)));
    return static_cast<int>(held);
}

bool CCommandEventCompressor::Filter(const CEventBase* event, int) {
    return IsSelectedNote(event);
}

std::unique_ptr<CEventBase> CCommandEventCompressor::CreateModified(CEventBase* event, int, int) {
    auto copy = std::make_unique<CEventNote>(*static_cast<const CEventNote*>(event));
    copy->SetVelocity(Compress(copy->GetVelocity()));
    return copy;
}

bool CCommandEventCompressor::Execute() {
    if (!BuildFromSelection())
        return false;
    Notify();
    return true;
}

int CCommandEventCompressor::GetSize() const {
    return static_cast<int>(sizeof(*this)) + GetListSize();
}

// Overlap correction.

CCommandEventCorrectionOverlapNote::CCommandEventCorrectionOverlapNote(int gateOffset)
    : m_gateOffset(gateOffset) {
    m_list.SetNotify(false);
}

bool CCommandEventCorrectionOverlapNote::Execute() {
    const CCindelData* song = CCindelAccessor::GetData();
    if (!song)
        return false;
    m_list.RemoveAll();
    for (int t = 0; t < song->GetTrackCount(); ++t) {
        const CTrack* track = song->GetTrack(t);
        const int count = track->GetEventCount();
        for (int i = 0; i < count; ++i) {
            const CEventBase* event = track->GetEvent(i);
            if (event->GetType() != kEventTypeNote)
                continue;
            const auto* note = static_cast<const CEventNote*>(event);
            long long gate = note->GetGate();
            const long long end = static_cast<long long>(note->GetTick()) + note->GetGate();
            for (int j = i + 1; j < count; ++j) {
                const CEventBase* later = track->GetEvent(j);
                if (later->GetTick() >= end)
                    break;
                if (later->GetType() == kEventTypeNote &&
                    static_cast<const CEventNote*>(later)->GetKey() == note->GetKey()) {
                    gate = static_cast<long long>(m_gateOffset) + later->GetTick() - note->GetTick();
                    if (gate < 1)
                        gate = 1;
                    break;
                }
            }
            if (gate == note->GetGate())
                continue;
            auto copy = std::make_unique<CEventNote>(*note);
            copy->SetGate(ClampToInt(gate));
            if (copy->GetGate() == note->GetGate())
                continue;
            auto swap = std::make_unique<CCommandEventPropertySingle>(std::move(copy), i, t);
            swap->SetNotify(false);
            m_list.AddTail(std::move(swap));
        }
    }
    if (m_list.IsEmpty()) {
        s_strLastError = "重複ノートはありません。";
        return false;
    }
    if (!m_list.Execute())
        return false;
    Notify();
    return true;
}

void CCommandEventCorrectionOverlapNote::Undo() {
    m_list.Undo();
    Notify();
}

void CCommandEventCorrectionOverlapNote::Redo() {
    m_list.Redo();
    Notify();
}

int CCommandEventCorrectionOverlapNote::GetSize() const {
    return static_cast<int>(sizeof(*this)) + m_list.GetSize();
}

// Gate drag of piano-roll notes.

CCommandEventGateNoteSelection::CCommandEventGateNoteSelection(int gateDelta) : m_gateDelta(gateDelta) {}

bool CCommandEventGateNoteSelection::Execute() {
    const CSelection* selection = CCindelAccessor::GetSelection();
    if (!selection || selection->GetKind() != kSelectionRoll || m_gateDelta == 0)
        return false;
    m_largestGate = 1;
    m_gateQuantize = GetEditingHost()->IsGateQuantizeOn(true);
    m_quantizeRow = GetEditingHost()->GetToolQuantizeRow();
    if (!BuildFromSelection())
        return false;
    Notify();
    if (ICindelHost* host = CCindelAccessor::GetHost())
        host->SetDefaultVelocityGate(-1, m_largestGate, true);
    return true;
}

bool CCommandEventGateNoteSelection::Filter(const CEventBase* event, int) {
    return IsSelectedNote(event);
}

std::unique_ptr<CEventBase> CCommandEventGateNoteSelection::CreateModified(CEventBase* event, int, int) {
    auto copy = std::make_unique<CEventNote>(*static_cast<const CEventNote*>(event));
    long long gate = static_cast<long long>(copy->GetGate()) + m_gateDelta;
    if (m_gateQuantize) {
        const CQuantize quantize(m_quantizeRow);
        const int tick = copy->GetTick();
        long long toCellEnd =
            static_cast<long long>(quantize.GetCellEnd(CCindelAccessor::GetData(), tick, 50)) - tick;
        if (toCellEnd < 1)
            toCellEnd = 1;
        if (gate < toCellEnd)
            gate = toCellEnd;
    }
    copy->SetGate(ClampToInt(gate));
    if (copy->GetGate() > m_largestGate)
        m_largestGate = copy->GetGate();
    return copy;
}

int CCommandEventGateNoteSelection::GetSize() const {
    return static_cast<int>(sizeof(*this)) + GetListSize();
}

// Legato.

bool CCommandEventLegato::Filter(const CEventBase* event, int) {
    return IsSelectedNote(event);
}

std::unique_ptr<CEventBase> CCommandEventLegato::CreateModified(CEventBase* event, int eventIndex,
                                                                int trackIndex) {
    const CCindelData* song = CCindelAccessor::GetData();
    const CTrack* track = song ? song->GetTrack(trackIndex) : nullptr;
    int distance = 0;
    if (!track || !track->GetDistanceToNextNote(eventIndex, &distance))
        return nullptr;
    auto copy = std::make_unique<CEventNote>(*static_cast<const CEventNote*>(event));
    copy->SetGate(distance);
    return copy;
}

bool CCommandEventLegato::Execute() {
    if (!BuildFromSelection())
        return false;
    Notify();
    return true;
}

int CCommandEventLegato::GetSize() const {
    return static_cast<int>(sizeof(*this)) + GetListSize();
}

// Humanize.

CCommandEventHumanize::CCommandEventHumanize(const CRange& tickRange, const CRange& gateRange,
                                             const CRange& valueRange)
    : m_tickRange(tickRange), m_gateRange(gateRange), m_valueRange(valueRange) {}

bool CCommandEventHumanize::operator==(const CCommandEventHumanize& other) const {
    return m_tickRange == other.m_tickRange && m_gateRange == other.m_gateRange &&
           m_valueRange == other.m_valueRange;
}

bool CCommandEventHumanize::Filter(const CEventBase* event, int) {
    if (!event->IsSelected())
        return false;
    return (!m_tickRange.IsEmpty() && event->IsMovable()) || (!m_gateRange.IsEmpty() && event->HasGate()) ||
           (!m_valueRange.IsEmpty() && event->HasValue());
}

std::unique_ptr<CCommand> CCommandEventHumanize::CreateCommand(CEventBase* event, int track) {
    std::unique_ptr<CEventBase> copy = event->Clone();
    if (!copy)
        return nullptr;
    long long tick = event->GetTick();
    if (!m_tickRange.IsEmpty() && event->IsMovable()) {
        tick += DrawInRange(m_tickRange);
        if (tick < 0)
            tick = 0;
        if (tick > INT_MAX)
            tick = INT_MAX;
    }
    if (!m_gateRange.IsEmpty())
        copy->BatchChangeGate(OffsetRule(DrawInRange(m_gateRange)), track);
    if (!m_valueRange.IsEmpty())
        copy->BatchChangeValue(OffsetRule(DrawInRange(m_valueRange)), track);
    return std::make_unique<CCommandEventInsertSingle>(static_cast<int>(tick), std::move(copy), track,
                                                       kInsertPlaced);
}

bool CCommandEventHumanize::Execute() {
    if (m_tickRange.IsEmpty() && m_gateRange.IsEmpty() && m_valueRange.IsEmpty())
        return false;
    if (!BuildFromSelection())
        return false;
    Notify();
    return true;
}

int CCommandEventHumanize::GetSize() const {
    return static_cast<int>(sizeof(*this)) + GetListsSize();
}
