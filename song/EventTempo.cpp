#include "song/EventTempo.h"

#include <algorithm>
#include <cmath>

#include "foundation/Utility.h"
#include "song/BatchChangeInfo.h"
#include "song/EventListFilter.h"
#include "song/SelectionFilter.h"
#include "song/Track.h"

namespace {

// A number truncated toward zero, held to the int range; NaN gives 0.
int TruncateToInt(float value) {
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::clamp(static_cast<double>(value), -2147483648.0, 2147483647.0));
}

// The text of a field: its formula, or its number as format gives it.
CString FieldText(const CValueOrFormula& field, bool integer, float number) {
    if (const CCindelParamFormula* formula = field.GetFormula())
        return formula->GetText();
    return integer ? FormatText("%d", TruncateToInt(number)) : FormatText("%.3f", number);
}

} // namespace

CEventTempo::CEventTempo() : CEventTempo(120.0f) {}

CEventTempo::CEventTempo(float beatsPerMinute) : m_tempo(std::make_unique<CValueOrFormula>()) {
    m_tempo->SetValue(beatsPerMinute);
}

CEventTempo::CEventTempo(const CEventTempo& other)
    : CEventBase(other), m_tempo(std::make_unique<CValueOrFormula>(*other.m_tempo)) {
    if (other.m_beatLength)
        m_beatLength = std::make_unique<CValueOrFormula>(*other.m_beatLength);
}

float CEventTempo::GetTempo(bool evaluate) const {
    if (evaluate && m_tempo->HasFormula())
        m_tempo->Reevaluate(kMinimumTempo, kMaximumTempo);
    // The stored number of a formula may come from a file: it is bounded here as well.
    float tempo = m_tempo->GetValue();
    ClampFloat(&tempo, kMinimumTempo, kMaximumTempo);
    return tempo;
}

float CEventTempo::GetQuarterNoteTempo(int resolution, bool evaluate) const {
    const float tempo = GetTempo(evaluate);
    if (!m_beatLength)
        return tempo;
    if (m_beatLength->HasFormula())
        m_beatLength->Reevaluate(0.0f, kMaximumBeatLengthFormula);
    float beatLength = m_beatLength->GetValue();
    // A song whose resolution is not positive cannot scale a beat; the tempo then stands alone.
    if (!(beatLength >= 1.0f) || resolution < 1)
        return tempo;
    beatLength = std::min(beatLength, kMaximumBeatLengthFormula);
    const float quarterNoteTempo = tempo * (beatLength / static_cast<float>(resolution));
    return quarterNoteTempo < 1.0f ? 1.0f : quarterNoteTempo;
}

void CEventTempo::SetTempo(float beatsPerMinute) {
    ClampFloat(&beatsPerMinute, kMinimumTempo, kMaximumTempo);
    m_tempo->SetValue(beatsPerMinute);
}

void CEventTempo::SetBeatLength(int ticks) {
    if (!m_beatLength)
        m_beatLength = std::make_unique<CValueOrFormula>();
    m_beatLength->SetValue(static_cast<float>(ticks));
}

bool CEventTempo::SetBeatLengthText(CString text) {
    if (text.IsEmpty()) {
        m_beatLength.reset();
        return true;
    }
    const bool created = !m_beatLength;
    if (created)
        m_beatLength = std::make_unique<CValueOrFormula>();
    text.Replace("@", FormatText("%d", TruncateToInt(m_beatLength->GetValue())));
    if (m_beatLength->SetTextInRange(text, static_cast<float>(kMinimumBeatLength),
                                     static_cast<float>(kMaximumBeatLength), true))
        return true;
    // A failed text leaves an event without beat length as it was.
    if (created)
        m_beatLength.reset();
    return false;
}

void CEventTempo::CopyBeatLength(const CEventTempo* from) {
    if (from && from->m_beatLength)
        m_beatLength = std::make_unique<CValueOrFormula>(*from->m_beatLength);
    else
        m_beatLength.reset();
}

void CEventTempo::Write(CChunkFile& file) const {
    CEventBase::Write(file);
    file.WriteObjectChunk(kChunkTempo, m_tempo.get());
    if (m_beatLength)
        file.WriteObjectChunk(kChunkBeatLength, m_beatLength.get());
}

void CEventTempo::ReadChunk(CFileUtility& file, WORD id, DWORD size) {
    switch (id) {
    case kChunkTempo: {
        m_tempo->ReadChunks(file, size);
        if (!m_tempo->HasFormula()) {
            float tempo = m_tempo->GetValue();
            ClampFloat(&tempo, kMinimumTempo, kMaximumTempo);
            if (!(tempo == m_tempo->GetValue()))
                m_tempo->SetValue(tempo);
        }
        break;
    }
    case kChunkBeatLength:
        m_beatLength = std::make_unique<CValueOrFormula>();
        m_beatLength->ReadChunks(file, size);
        break;
    default:
        CEventBase::ReadChunk(file, id, size);
        break;
    }
}

std::unique_ptr<CEventBase> CEventTempo::Clone() const {
    return std::make_unique<CEventTempo>(*this);
}

bool CEventTempo::IsEqual(const CEventBase& other) const {
    if (!CEventBase::IsEqual(other) || other.GetType() != kEventTypeTempo)
        return false;
    const auto& tempo = static_cast<const CEventTempo&>(other);
    if (!m_tempo->IsEqual(*tempo.m_tempo))
        return false;
    if (!m_beatLength || !tempo.m_beatLength)
        return !m_beatLength && !tempo.m_beatLength;
    return m_beatLength->IsEqual(*tempo.m_beatLength);
}

void CEventTempo::ShowPropertyDialog(int eventIndex, int trackIndex) {
    if (ICindelHost* host = CCindelAccessor::GetHost())
        host->ShowEventPropertyDialog(this, eventIndex, trackIndex);
}

bool CEventTempo::MatchesSelectionFilter(const CSelectionFilter* filter, int eventIndex,
                                         CTrack* track) const {
    const int tempo = TruncateToInt(GetTempo(false));
    const int beatLength = m_beatLength ? TruncateToInt(m_beatLength->GetValue()) : 0;
    return MatchesSelectionFilterFor(filter, eventIndex, track, CSelectionFilter::kTempo, &tempo,
                                     m_beatLength ? &beatLength : nullptr);
}

bool CEventTempo::MatchesListFilter(const CEventListFilter* filter) const {
    return MatchesListFilterBit(filter, 7);
}

CString CEventTempo::GetDescription() const {
    return "テンポイベントです。";
}

CString CEventTempo::GetNameText() const {
    return "Tempo";
}

CString CEventTempo::GetGateText() const {
    if (!m_beatLength)
        return CString();
    return FieldText(*m_beatLength, true, m_beatLength->GetValue());
}

bool CEventTempo::GetGateEditText(bool fill, CString* text) const {
    if (fill)
        *text = GetGateText();
    return true;
}

void CEventTempo::SetGateNumber(int value, bool relative, int eventIndex, int trackIndex, CCommand** out) {
    if (relative && !m_beatLength)
        return;
    long long length = value;
    if (relative)
        length += TruncateToInt(m_beatLength->GetValue());
    auto tempo = std::make_unique<CEventTempo>(*this);
    tempo->SetBeatLength(
        static_cast<int>(std::clamp<long long>(length, kMinimumBeatLength, kMaximumBeatLength)));
    CCindelAccessor::ApplyPropertyCommand(std::move(tempo), eventIndex, trackIndex, out);
}

void CEventTempo::SetGateText(CString text, int eventIndex) {
    if (ICindelHost* host = CCindelAccessor::GetHost())
        host->ApplyTempoEdit(eventIndex, false, CString(), true, text);
}

void CEventTempo::BatchChangeGate(const CBatchChangeInfo& info, int) {
    if (m_beatLength)
        m_beatLength->BatchChange(info, static_cast<float>(kMinimumBeatLength), kMaximumBeatLengthFormula);
    else if (info.m_type == CBatchChangeInfo::kSet)
        SetBeatLength(TruncateToInt(info.m_value));
}

CString CEventTempo::GetValueText() const {
    return FieldText(*m_tempo, false, GetTempo(false));
}

bool CEventTempo::GetValueEditText(bool fill, CString* text) const {
    if (fill)
        *text = GetValueText();
    return true;
}

void CEventTempo::SetValueNumber(int value, bool relative, int eventIndex, int trackIndex, CCommand** out,
                                 bool) {
    float tempo = static_cast<float>(value);
    if (relative)
        tempo += GetTempo(false);
    auto event = std::make_unique<CEventTempo>(*this);
    event->SetTempo(tempo);
    CCindelAccessor::ApplyPropertyCommand(std::move(event), eventIndex, trackIndex, out);
}

void CEventTempo::SetValueText(CString text, int eventIndex) {
    if (ICindelHost* host = CCindelAccessor::GetHost())
        host->ApplyTempoEdit(eventIndex, true, text, false, CString());
}

void CEventTempo::BatchChangeValue(const CBatchChangeInfo& info, int) {
    m_tempo->BatchChange(info, kMinimumTempo, kMaximumTempo);
}

bool ApplyTempoEditText(int eventIndex, bool setTempo, CString tempoText, bool setBeat,
                        const CString& beatText) {
    const CEventBase* event = CCindelAccessor::GetCurrentTrackEvent(eventIndex);
    if (!event || event->GetType() != kEventTypeTempo)
        return false;
    auto tempo = std::make_unique<CEventTempo>(*static_cast<const CEventTempo*>(event));
    if (setTempo) {
        tempoText.Replace("@", FormatText("%.3f", tempo->GetTempo(false)));
        if (!tempo->GetTempoField().SetTextInRange(tempoText, CEventTempo::kMinimumTempo,
                                                   CEventTempo::kMaximumTempo, true))
            return false;
    }
    if (setBeat && !tempo->SetBeatLengthText(beatText))
        return false;
    return CCindelAccessor::ApplyAcceptedEdit(std::move(tempo), eventIndex);
}
