#include "song/EventNote.h"

#include <algorithm>
#include <cmath>

#include "foundation/Utility.h"
#include "song/BatchChangeInfo.h"
#include "song/EventListFilter.h"
#include "song/EventMisc.h"
#include "song/NoteName.h"
#include "song/SelectionFilter.h"
#include "song/SongVariables.h"
#include "song/Track.h"

namespace {

// A rule's result truncated toward zero; values beyond the int range are held to it and NaN
// gives 0, so that no rule can make the conversion undefined.
int TruncateRuleResult(float value) {
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::clamp(static_cast<double>(value), -2147483648.0, 2147483647.0));
}

// Replaces the note at eventIndex of the current track by a rest at the note's tick.
void ReplaceByRest(int tick, int key, int velocity, int gate, int eventIndex) {
    auto rest = std::make_unique<CEventRest>(key, velocity, gate);
    rest->SetTick(tick);
    CCindelAccessor::ApplyPropertyCommand(std::move(rest), eventIndex, -1, nullptr);
}

} // namespace

CEventNote::CEventNote(int key, int velocity, int gate) {
    SetKey(key);
    SetVelocity(velocity);
    SetGate(gate);
}

void CEventNote::SetKey(int key) {
    m_key = static_cast<BYTE>(std::clamp(key, 0, 127));
}

void CEventNote::SetVelocity(int velocity) {
    m_velocity = static_cast<BYTE>(std::clamp(velocity, 1, 127));
}

void CEventNote::SetGate(int gate) {
    m_gate = std::clamp(gate, 1, kMaximumGate);
}

void CEventNote::Write(CChunkFile& file) const {
    CEventBase::Write(file);
    file.WriteByteChunk(kChunkKey, m_key);
    file.WriteByteChunk(kChunkVelocity, m_velocity);
    file.WriteDwordChunk(kChunkGate, static_cast<DWORD>(m_gate));
}

void CEventNote::ReadChunk(CFileUtility& file, WORD id, DWORD size) {
    switch (id) {
    case kChunkKey:
        if (size >= 1)
            SetKey(file.ReadByte());
        break;
    case kChunkVelocity:
        if (size >= 1)
            SetVelocity(file.ReadByte());
        break;
    case kChunkGate:
        if (size >= 4)
            SetGate(static_cast<int>(file.ReadDword()));
        break;
    default:
        CEventBase::ReadChunk(file, id, size);
        break;
    }
}

std::unique_ptr<CEventBase> CEventNote::Clone() const {
    return std::make_unique<CEventNote>(*this);
}

bool CEventNote::IsEqual(const CEventBase& other) const {
    if (!CEventBase::IsEqual(other) || other.GetType() != kEventTypeNote)
        return false;
    const auto& note = static_cast<const CEventNote&>(other);
    return m_key == note.m_key && m_velocity == note.m_velocity && m_gate == note.m_gate &&
           m_visible == note.m_visible;
}

void CEventNote::ShowPropertyDialog(int eventIndex, int trackIndex) {
    if (ICindelHost* host = CCindelAccessor::GetHost())
        host->ShowEventPropertyDialog(this, eventIndex, trackIndex);
}

bool CEventNote::MatchesSelectionFilter(const CSelectionFilter* filter, int eventIndex, CTrack* track) const {
    const int velocity = m_velocity;
    const int gate = m_gate;
    if (!MatchesSelectionFilterFor(filter, eventIndex, track, CSelectionFilter::kNote, &velocity, &gate))
        return false;
    if (!filter || !(filter->m_flags & (CSelectionFilter::kChordTop | CSelectionFilter::kChordBottom)))
        return true;
    if (!track)
        return false;

    // The keys of the selected notes around this one: each scan goes on while the next event
    // lies within the note window of the last note it passed.
    const int window = filter->m_noteWindow;
    int low = m_key;
    int high = m_key;
    const int first = track->FindFirstEventAtTick(m_tick);
    for (int direction : {-1, 1}) {
        long long reference = m_tick;
        for (int index = direction < 0 ? first - 1 : first; track->IsValidIndex(index); index += direction) {
            const CEventBase* event = track->GetEvent(index);
            const long long distance = reference - event->GetTick();
            if ((distance < 0 ? -distance : distance) > window)
                break;
            if (event->GetType() != kEventTypeNote)
                continue;
            reference = event->GetTick();
            const BYTE state = event->GetSelectionState();
            if (state == kSelected || state == kSelectedButFiltered) {
                const int key = static_cast<const CEventNote*>(event)->m_key;
                low = std::min(low, key);
                high = std::max(high, key);
            }
        }
    }
    if (low >= high)
        return false;
    return ((filter->m_flags & CSelectionFilter::kChordTop) && m_key == high) ||
           ((filter->m_flags & CSelectionFilter::kChordBottom) && m_key == low);
}

bool CEventNote::MatchesListFilter(const CEventListFilter* filter) const {
    return MatchesListFilterBit(filter, 1);
}

CString CEventNote::GetDescription() const {
    return "ノートイベントです。";
}

void CEventNote::GetStepAmount(int* amount, bool* relative, int column, int trackIndex, int stepKind) const {
    static const int kOctaveSteps[] = {12, -12, 24, -24};
    if (column == kColumnEvent && stepKind >= 2 && stepKind <= 5) {
        *amount = kOctaveSteps[stepKind - 2];
        *relative = true;
        return;
    }
    CEventBase::GetStepAmount(amount, relative, column, trackIndex, stepKind);
}

CString CEventNote::GetNameText() const {
    const CTrack* track = CCindelAccessor::GetCurrentTrack();
    if (track && track->IsRhythm()) {
        const CString drumName = track->GetDrumKeyName(m_key);
        if (!drumName.IsEmpty()) {
            if (GetNoteNameSettings().m_visibleRhythmNoteNumber)
                return FormatText("[%3d] ", m_key) + drumName;
            return drumName;
        }
    }
    return FormatNoteName(m_key, m_tick);
}

bool CEventNote::GetNameEditText(bool fill, CString* text) const {
    if (fill)
        *text = FormatText("%d", m_key);
    return true;
}

void CEventNote::SetNameNumber(int value, bool relative, int eventIndex, int trackIndex, CCommand** out) {
    const long long key = static_cast<long long>(value) + (relative ? m_key : 0);
    auto note = std::make_unique<CEventNote>(*this);
    note->SetKey(static_cast<int>(std::clamp<long long>(key, 0, 127)));
    CCindelAccessor::ApplyPropertyCommand(std::move(note), eventIndex, trackIndex, out);
}

void CEventNote::SetNameText(CString text, int eventIndex) {
    if (text == "0") {
        ReplaceByRest(m_tick, 40, 0, 0, eventIndex);
        return;
    }
    int key = 0;
    if (ParseNoteName(&key, text, -1, m_tick))
        SetNameNumber(key, false, eventIndex, -1, nullptr);
}

CString CEventNote::GetGateText() const {
    return FormatText("%d", m_gate);
}

bool CEventNote::GetGateEditText(bool fill, CString* text) const {
    if (fill)
        *text = GetGateText();
    return true;
}

void CEventNote::SetGateNumber(int value, bool relative, int eventIndex, int trackIndex, CCommand** out) {
    const long long gate = static_cast<long long>(value) + (relative ? m_gate : 0);
    auto note = std::make_unique<CEventNote>(*this);
    note->SetGate(static_cast<int>(std::clamp<long long>(gate, 1, kMaximumGate)));
    if (ICindelHost* host = CCindelAccessor::GetHost())
        host->SetDefaultVelocityGate(-1, note->GetGate(), true);
    CCindelAccessor::ApplyPropertyCommand(std::move(note), eventIndex, trackIndex, out);
}

void CEventNote::SetGateText(CString text, int eventIndex) {
    text.Replace("@", FormatText("%d", m_gate));
    int gate = 0;
    if (!EvaluateValueOrFormula(text, &gate, 0, 0))
        return;
    if (gate == 0)
        ReplaceByRest(m_tick, m_key, m_velocity, 0, eventIndex);
    else
        SetGateNumber(gate, false, eventIndex, -1, nullptr);
}

void CEventNote::BatchChangeGate(const CBatchChangeInfo& info, int) {
    SetGate(TruncateRuleResult(info.Apply(static_cast<float>(m_gate))));
}

CString CEventNote::GetValueText() const {
    return FormatText("%d", m_velocity);
}

bool CEventNote::GetValueEditText(bool fill, CString* text) const {
    if (fill)
        *text = GetValueText();
    return true;
}

void CEventNote::SetValueNumber(int value, bool relative, int eventIndex, int trackIndex, CCommand** out,
                                bool keepDefaults) {
    const long long velocity = static_cast<long long>(value) + (relative ? m_velocity : 0);
    auto note = std::make_unique<CEventNote>(*this);
    note->SetVelocity(static_cast<int>(std::clamp<long long>(velocity, 1, 127)));
    if (!keepDefaults)
        if (ICindelHost* host = CCindelAccessor::GetHost())
            host->SetDefaultVelocityGate(note->GetVelocity(), -1, true);
    CCindelAccessor::ApplyPropertyCommand(std::move(note), eventIndex, trackIndex, out);
}

void CEventNote::SetValueText(CString text, int eventIndex) {
    text.Replace("@", FormatText("%d", m_velocity));
    int velocity = 0;
    if (!EvaluateValueOrFormula(text, &velocity, 0, 127))
        return;
    if (velocity == 0)
        ReplaceByRest(m_tick, m_key, 0, m_gate, eventIndex);
    else
        SetValueNumber(velocity, false, eventIndex, -1, nullptr, false);
}

void CEventNote::BatchChangeValue(const CBatchChangeInfo& info, int) {
    SetVelocity(TruncateRuleResult(info.Apply(static_cast<float>(m_velocity))));
}
