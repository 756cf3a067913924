#include "song/EventMisc.h"

#include <algorithm>

#include "song/BatchChangeInfo.h"
#include "song/CindelData.h"
#include "song/EventListFilter.h"
#include "song/EventNote.h"
#include "song/NoteName.h"
#include "song/SelectionFilter.h"
#include "song/SongVariables.h"
#include "song/Track.h"

namespace {

constexpr int kMeasureLinkListBit = 10;

CString FormatNumber(int value) {
    CString text;
    text.Format("%d", value);
    return text;
}

// Every "@" of a typed text stands for the old value.
CString ReplaceOldValue(CString text, int oldValue) {
    text.Replace("@", FormatNumber(oldValue));
    return text;
}

int TruncateRuleResult(float value) {
    if (!(value == value))
        return 0;
    return static_cast<int>(std::clamp(value, -2147483520.0f, 2147483520.0f));
}

} // namespace

// Measure link.

void CEventMeasureLink::SetKeyCorrection(int semitones) {
    m_keyCorrection = std::clamp(semitones, kMinimumCorrection, kMaximumCorrection);
}

void CEventMeasureLink::Write(CChunkFile& file) const {
    CEventBase::Write(file);
    file.WriteDwordChunk(kChunkLinkedBar, static_cast<DWORD>(m_linkedBar));
    file.WriteDwordChunk(kChunkKeyCorrection, static_cast<DWORD>(m_keyCorrection));
}

void CEventMeasureLink::ReadChunk(CFileUtility& file, WORD id, DWORD size) {
    if (id == kChunkLinkedBar && size >= 4)
        SetLinkedBar(static_cast<int>(file.ReadDword()));
    else if (id == kChunkKeyCorrection && size >= 4)
        SetKeyCorrection(static_cast<int>(file.ReadDword()));
    else
        CEventBase::ReadChunk(file, id, size);
}

std::unique_ptr<CEventBase> CEventMeasureLink::Clone() const {
    return std::make_unique<CEventMeasureLink>(*this);
}

bool CEventMeasureLink::IsEqual(const CEventBase& other) const {
    if (other.GetType() != kEventTypeMeasureLink || !CEventBase::IsEqual(other))
        return false;
    const auto& link = static_cast<const CEventMeasureLink&>(other);
    return m_linkedBar == link.m_linkedBar && m_keyCorrection == link.m_keyCorrection;
}

void CEventMeasureLink::ShowPropertyDialog(int eventIndex, int trackIndex) {
    if (ICindelHost* host = GetHost())
        host->ShowEventPropertyDialog(this, eventIndex, trackIndex);
}

bool CEventMeasureLink::IsAllowedInTrack(bool) const {
    return true;
}

bool CEventMeasureLink::MatchesSelectionFilter(const CSelectionFilter* filter, int eventIndex,
                                               CTrack* track) const {
    return MatchesSelectionFilterFor(filter, eventIndex, track, CSelectionFilter::kMeasureLink,
                                     &m_keyCorrection, &m_linkedBar);
}

bool CEventMeasureLink::MatchesListFilter(const CEventListFilter* filter) const {
    return MatchesListFilterBit(filter, kMeasureLinkListBit);
}

CString CEventMeasureLink::GetDescription() const {
    return "Gate値として指定した小節と同じ演奏を行います。Value値でKey補正ができます。";
}

bool CEventMeasureLink::IsZeroPaddedColumn(int column) const {
    return column != kColumnGate && CEventBase::IsZeroPaddedColumn(column);
}

CString CEventMeasureLink::GetNameText() const {
    return "MeasureLink";
}

CString CEventMeasureLink::GetGateText() const {
    return FormatNumber(m_linkedBar);
}

bool CEventMeasureLink::GetGateEditText(bool fill, CString* text) const {
    if (fill && text)
        *text = GetGateText();
    return true;
}

void CEventMeasureLink::SetGateNumber(int value, bool relative, int eventIndex, int trackIndex,
                                      CCommand** out) {
    auto copy = std::make_unique<CEventMeasureLink>(*this);
    copy->SetLinkedBar(relative ? static_cast<int>(std::clamp<long long>(
                                      static_cast<long long>(m_linkedBar) + value, 1, 0x7FFFFFFF))
                                : value);
    ApplyPropertyCommand(std::move(copy), eventIndex, trackIndex, out);
}

void CEventMeasureLink::SetGateText(CString text, int eventIndex) {
    int bar = 0;
    if (EvaluateValueOrFormula(ReplaceOldValue(text, m_linkedBar), &bar, 1, 0))
        SetGateNumber(bar, false, eventIndex, -1, nullptr);
}

void CEventMeasureLink::BatchChangeGate(const CBatchChangeInfo& info, int) {
    SetLinkedBar(TruncateRuleResult(info.Apply(static_cast<float>(m_linkedBar))));
}

CString CEventMeasureLink::GetValueText() const {
    return FormatNumber(m_keyCorrection);
}

bool CEventMeasureLink::GetValueEditText(bool fill, CString* text) const {
    if (fill && text)
        *text = GetValueText();
    return true;
}

void CEventMeasureLink::SetValueNumber(int value, bool relative, int eventIndex, int trackIndex,
                                       CCommand** out, bool) {
    auto copy = std::make_unique<CEventMeasureLink>(*this);
    // Relative steps stay far from overflow: the correction is within -60..60.
    copy->SetKeyCorrection(relative ? static_cast<int>(std::clamp<long long>(
                                          static_cast<long long>(m_keyCorrection) + value, -1000, 1000))
                                    : value);
    ApplyPropertyCommand(std::move(copy), eventIndex, trackIndex, out);
}

void CEventMeasureLink::SetValueText(CString text, int eventIndex) {
    int correction = 0;
    if (EvaluateValueOrFormula(ReplaceOldValue(text, m_keyCorrection), &correction, kMinimumCorrection,
                               kMaximumCorrection))
        SetValueNumber(correction, false, eventIndex, -1, nullptr, false);
}

void CEventMeasureLink::BatchChangeValue(const CBatchChangeInfo& info, int) {
    SetKeyCorrection(TruncateRuleResult(info.Apply(static_cast<float>(m_keyCorrection))));
}

// Rest.

CEventRest::CEventRest(int key, int velocity, int gate)
    : m_key(static_cast<BYTE>(std::clamp(key, 0, 127))),
      m_velocity(static_cast<BYTE>(std::clamp(velocity, 0, 127))), m_gate(std::max(0, gate)) {}

void CEventRest::Write(CChunkFile& file) const {
    CEventBase::Write(file);
    file.WriteByteChunk(kChunkKey, m_key);
    file.WriteByteChunk(kChunkVelocity, m_velocity);
    file.WriteDwordChunk(kChunkGate, static_cast<DWORD>(m_gate));
}

void CEventRest::ReadChunk(CFileUtility& file, WORD id, DWORD size) {
    if (id == kChunkKey && size >= 1)
        m_key = std::min<BYTE>(file.ReadByte(), 127);
    else if (id == kChunkVelocity && size >= 1)
        m_velocity = std::min<BYTE>(file.ReadByte(), 127);
    else if (id == kChunkGate && size >= 4)
        m_gate = std::max(0, static_cast<int>(file.ReadDword()));
    else
        CEventBase::ReadChunk(file, id, size);
}

std::unique_ptr<CEventBase> CEventRest::Clone() const {
    return std::make_unique<CEventRest>(*this);
}

bool CEventRest::IsEqual(const CEventBase& other) const {
    if (other.GetType() != kEventTypeRest || !CEventBase::IsEqual(other))
        return false;
    const auto& rest = static_cast<const CEventRest&>(other);
    return m_key == rest.m_key && m_velocity == rest.m_velocity && m_gate == rest.m_gate;
}

bool CEventRest::MatchesSelectionFilter(const CSelectionFilter* filter, int eventIndex, CTrack* track) const {
    const int velocity = m_velocity;
    return MatchesSelectionFilterFor(filter, eventIndex, track, 0, &velocity, &m_gate);
}

bool CEventRest::MatchesListFilter(const CEventListFilter* filter) const {
    return !filter || !filter->IsOn();
}

CString CEventRest::GetDescription() const {
    return "休符イベントです。";
}

CString CEventRest::GetNameText() const {
    return "Rest";
}

CString CEventRest::GetGateText() const {
    return FormatNumber(m_gate);
}

bool CEventRest::GetGateEditText(bool fill, CString* text) const {
    if (fill && text)
        *text = GetGateText();
    return true;
}

std::unique_ptr<CEventBase> CEventRest::MakeReplacement(int velocity, int gate) const {
    std::unique_ptr<CEventBase> replacement;
    if (gate != 0 && velocity != 0)
        replacement = std::make_unique<CEventNote>(m_key, velocity, gate);
    else
        replacement = std::make_unique<CEventRest>(m_key, velocity, gate);
    replacement->SetTick(m_tick);
    return replacement;
}

void CEventRest::SetGateText(CString text, int eventIndex) {
    int gate = 0;
    if (EvaluateValueOrFormula(ReplaceOldValue(text, m_gate), &gate, 0, 0))
        ApplyPropertyCommand(MakeReplacement(m_velocity, gate), eventIndex, -1, nullptr);
}

CString CEventRest::GetValueText() const {
    return FormatNumber(m_velocity);
}

bool CEventRest::GetValueEditText(bool fill, CString* text) const {
    if (fill && text)
        *text = GetValueText();
    return true;
}

void CEventRest::SetValueText(CString text, int eventIndex) {
    int velocity = 0;
    if (EvaluateValueOrFormula(ReplaceOldValue(text, m_velocity), &velocity, 0, 127))
        ApplyPropertyCommand(MakeReplacement(velocity, m_gate), eventIndex, -1, nullptr);
}

// End of Track.

CString CEventEndOfTrack::GetDescription() const {
    return "トラックの終端です。";
}

CString CEventEndOfTrack::GetNameText() const {
    return "End of Track";
}

bool CEventEndOfTrack::GetNameEditText(bool, CString*) const {
    return true;
}

void CEventEndOfTrack::SetNameText(CString text, int) {
    CTrack* track = GetCurrentTrack();
    const CCindelData* song = GetData();
    ICindelHost* host = GetHost();
    if (!track || !song || !host)
        return;
    int key = 60;
    int gate = 0;
    int velocity = 0;
    int step = 0;
    track->GetLastNoteParams(&key, &gate, &velocity, &step, -1);
    std::unique_ptr<CEventBase> event;
    if (text == "0") {
        event = std::make_unique<CEventRest>(40, 0, 0);
    } else {
        int parsed = 0;
        if (!ParseNoteName(&parsed, text, key, m_tick))
            return;
        event = std::make_unique<CEventNote>(parsed, velocity, gate);
    }
    CCommand* command =
        host->CreateAddToLastCommand(m_tick, std::move(event), step, song->GetCurrentTrackIndex());
    if (command)
        ExecuteCommand(command, true, true);
}
