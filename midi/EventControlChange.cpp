#include "midi/EventControlChange.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "foundation/IniFile.h"
#include "foundation/Utility.h"
#include "instruments/Module.h"
#include "song/EventListFilter.h"
#include "song/NoteName.h"
#include "song/SelectionFilter.h"
#include "song/Track.h"

namespace {

constexpr float kNotEvaluated = std::numeric_limits<float>::quiet_NaN();
constexpr int kValueColumn = kColumnValue;

// Pitch-bend stepping: 1/480 and 1/48 of the range, and the semitone grid.
constexpr int kPitchBendFineStep = 17;
constexpr int kPitchBendCoarseStep = 170;
constexpr int kPitchBendMinimum = -8192;
constexpr int kPitchBendMaximum = 8191;

// A number truncated toward zero, held to the int range; NaN gives 0.
int TruncateToInt(float value) {
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::clamp(static_cast<double>(value), -2147483648.0, 2147483647.0));
}

// The grid value of semitone step index (-12..12).
int PitchBendGridValue(int index) {
    const float step = 8192.0f / 12.0f;
    const int value = static_cast<int>(static_cast<float>(index) * step);
    return std::clamp(value, kPitchBendMinimum, kPitchBendMaximum);
}

const CModule* ModuleOfTrack(int track) {
    return track == -1 ? CCindelAccessor::GetCurrentModule() : CCindelAccessor::GetTrackModule(track);
}

// The definition of the port of a track given by pointer (null: the current track's).
const CModule* ModuleOfTrack(const CTrack* track) {
    if (!track)
        return CCindelAccessor::GetCurrentModule();
    ICindelHost* host = CCindelAccessor::GetHost();
    return host ? host->GetPortModule(track->GetPort()) : nullptr;
}

// A fresh field that holds a finite number: a file may store anything in its four bytes.
void SanitizeField(CValueOrFormula& field) {
    if (!field.HasFormula() && !std::isfinite(field.GetValue()))
        field.SetValue(0.0f);
}

} // namespace

SControlChangeSettings& GetControlChangeSettings() {
    static SControlChangeSettings settings;
    return settings;
}

void ExchangeControlChangeSettings(bool save, CIniFile* ini) {
    SControlChangeSettings& settings = GetControlChangeSettings();
    ini->ExchangeByte(save, nullptr, "VisibleCCMID", &settings.m_visibleMacroId);
    if (settings.m_visibleMacroId > 6)
        settings.m_visibleMacroId = 0;
    ini->ExchangeBool(save, nullptr, "UseXMLColor", &settings.m_useMacroColor);
    ini->ExchangeInt(save, nullptr, "TypeKeyFmt", &settings.m_keyNameFormat);
    if (settings.m_keyNameFormat < 0 || settings.m_keyNameFormat > 3)
        settings.m_keyNameFormat = 0;
}

CString FormatMacroName(int id, const CString& name, int form) {
    static const char* const kForms[] = {"%d %s", "%3d %s", "%03d %s", "[%d] %s", "[%3d] %s", "[%03d] %s"};
    if (form < 1 || form > 6)
        return name;
    return FormatText(kForms[form - 1], id, name.GetString());
}

CEventControlChange::CEventControlChange() : CEventControlChange(0, 0, 0) {}

CEventControlChange::CEventControlChange(int id, int gate, int value)
    : m_gate(std::make_unique<CValueOrFormula>()), m_value(std::make_unique<CValueOrFormula>()),
      m_evaluatedGate(kNotEvaluated), m_evaluatedValue(kNotEvaluated) {
    SetId(id);
    m_gate->SetValue(static_cast<float>(gate));
    m_value->SetValue(static_cast<float>(value));
}

CEventControlChange::CEventControlChange(const CEventControlChange& other)
    : CEventBase(other), m_id(other.m_id), m_gate(std::make_unique<CValueOrFormula>(*other.m_gate)),
      m_value(std::make_unique<CValueOrFormula>(*other.m_value)),
      m_evaluatedGate(other.m_evaluatedGate.load(std::memory_order_relaxed)),
      m_evaluatedValue(other.m_evaluatedValue.load(std::memory_order_relaxed)) {}

CEventControlChange::~CEventControlChange() = default;

void CEventControlChange::SetId(int id) {
    m_id = static_cast<WORD>(std::clamp(id, 0, kMaxId));
}

int CEventControlChange::CurrentNumber(const CValueOrFormula& field, const std::atomic<float>& evaluated) {
    if (field.HasFormula()) {
        const float number = evaluated.load(std::memory_order_relaxed);
        if (!std::isnan(number))
            return TruncateToInt(number);
    }
    return TruncateToInt(field.GetValue());
}

int CEventControlChange::GetValue() const {
    return CurrentNumber(*m_value, m_evaluatedValue);
}

int CEventControlChange::GetGate() const {
    return CurrentNumber(*m_gate, m_evaluatedGate);
}

void CEventControlChange::SetValue(int value) {
    m_value->SetValue(static_cast<float>(value));
    m_evaluatedValue.store(kNotEvaluated, std::memory_order_relaxed);
}

void CEventControlChange::SetGate(int gate) {
    m_gate->SetValue(static_cast<float>(gate));
    m_evaluatedGate.store(kNotEvaluated, std::memory_order_relaxed);
}

CValueOrFormula& CEventControlChange::GetValueField() {
    m_evaluatedValue.store(kNotEvaluated, std::memory_order_relaxed);
    return *m_value;
}

CValueOrFormula& CEventControlChange::GetGateField() {
    m_evaluatedGate.store(kNotEvaluated, std::memory_order_relaxed);
    return *m_gate;
}

CControlChangeMacro* CEventControlChange::GetMacro(int track) const {
    const CModule* module = ModuleOfTrack(track);
    return module ? module->GetMacro(m_id) : nullptr;
}

void CEventControlChange::ApplyMacroDefaults(bool gate, bool value) {
    const CControlChangeMacro* macro = GetMacro(-1);
    if (!macro)
        return;
    if (gate)
        SetGate(macro->m_gate.m_default);
    if (value)
        SetValue(macro->m_value.m_default);
}

CString CEventControlChange::FormatParameterText(const CValueOrFormula& field, int number,
                                                 const CControlChangeMacro::SParam* param,
                                                 bool useNames) const {
    if (field.HasFormula())
        return field.GetFormulaText();
    if (param) {
        CString label;
        if (useNames && param->LookupLabel(number, &label))
            return label;
        if (param->m_keyTyped)
            return FormatNoteNameStyled(number, m_tick, GetControlChangeSettings().m_keyNameFormat);
    }
    return FormatText("%d", number);
}

CString CEventControlChange::FormatValueText(bool useNames) const {
    const CControlChangeMacro* macro = GetMacro(-1);
    return FormatParameterText(*m_value, GetValue(), macro ? &macro->m_value : nullptr, useNames);
}

CString CEventControlChange::FormatGateText(bool useNames) const {
    const CControlChangeMacro* macro = GetMacro(-1);
    return FormatParameterText(*m_gate, GetGate(), macro ? &macro->m_gate : nullptr, useNames);
}

void CEventControlChange::Write(CChunkFile& file) const {
    CEventBase::Write(file);
    file.WriteWordChunk(kChunkId, m_id);
    file.WriteObjectChunk(kChunkGate, m_gate.get());
    file.WriteObjectChunk(kChunkValue, m_value.get());
}

void CEventControlChange::ReadChunk(CFileUtility& file, WORD id, DWORD size) {
    switch (id) {
    case kChunkId:
        if (size >= 2)
            SetId(file.ReadWord());
        break;
    case kChunkGate:
        GetGateField().ReadChunks(file, size);
        SanitizeField(*m_gate);
        break;
    case kChunkValue:
        GetValueField().ReadChunks(file, size);
        SanitizeField(*m_value);
        break;
    default:
        CEventBase::ReadChunk(file, id, size);
        break;
    }
}

COLORREF CEventControlChange::GetColor() const {
    if (GetControlChangeSettings().m_useMacroColor)
        if (const CControlChangeMacro* macro = GetMacro(-1))
            return macro->m_color;
    return EventListColorTable[kEventTypeControlChange];
}

int CEventControlChange::GetMemorySize() const {
    return static_cast<int>(sizeof(CEventControlChange)) + m_gate->GetSize() + m_value->GetSize();
}

std::unique_ptr<CEventBase> CEventControlChange::Clone() const {
    return std::make_unique<CEventControlChange>(*this);
}

bool CEventControlChange::IsEqual(const CEventBase& other) const {
    if (!CEventBase::IsEqual(other) || other.GetType() != kEventTypeControlChange)
        return false;
    const auto& change = static_cast<const CEventControlChange&>(other);
    return m_id == change.m_id && m_gate->IsEqual(*change.m_gate) && m_value->IsEqual(*change.m_value);
}

void CEventControlChange::ShowPropertyDialog(int eventIndex, int trackIndex) {
    if (ICindelHost* host = CCindelAccessor::GetHost())
        host->ShowEventPropertyDialog(this, eventIndex, trackIndex);
}

bool CEventControlChange::MatchesSelectionFilter(const CSelectionFilter* filter, int eventIndex,
                                                 CTrack* track) const {
    if (!filter || filter->m_flags == 0)
        return true;
    const DWORD flags = filter->m_flags;
    if ((flags & CSelectionFilter::kControlChange) && (flags & CSelectionFilter::kControlChangeIds) &&
        !filter->IsControlChangeIdAccepted(m_id))
        return false;
    const CModule* module = ModuleOfTrack(track);
    const CControlChangeMacro* macro = module ? module->GetMacro(m_id) : nullptr;
    // A plain controller has a value (as its value column shows); a macro has what it defines.
    const bool hasValue = macro ? macro->m_value.m_defined : m_id <= kMaxPlainId;
    const bool hasGate = macro && macro->m_gate.m_defined;
    const int value = GetValue();
    const int gate = GetGate();
    return MatchesSelectionFilterFor(filter, eventIndex, track, CSelectionFilter::kControlChange,
                                     hasValue ? &value : nullptr, hasGate ? &gate : nullptr);
}

bool CEventControlChange::MatchesListFilter(const CEventListFilter* filter) const {
    if (!filter || !filter->IsOn())
        return true;
    return filter->IsControlChangeShown(m_id);
}

CString CEventControlChange::GetDescription() const {
    const CControlChangeMacro* macro = GetMacro(-1);
    if (!macro)
        return CString();
    CString memo = macro->m_memo;
    memo.Replace("\r\n", " ");
    memo.Replace("\n", " ");
    memo.Replace("\\n", " ");
    return memo;
}

void CEventControlChange::GetStepAmount(int* amount, bool* relative, int column, int trackIndex,
                                        int stepKind) const {
    CModule* module = const_cast<CModule*>(ModuleOfTrack(trackIndex));
    if (column != kValueColumn || !module || stepKind < 0 || stepKind > 5 ||
        module->GetPitchBendMacroId() != static_cast<int>(m_id)) {
        CEventBase::GetStepAmount(amount, relative, column, trackIndex, stepKind);
        return;
    }
    static const int kSteps[] = {kPitchBendFineStep, -kPitchBendFineStep, kPitchBendCoarseStep,
                                 -kPitchBendCoarseStep};
    if (stepKind < 4) {
        *amount = kSteps[stepKind];
        *relative = true;
        return;
    }
    const int current = GetValue();
    *relative = false;
    if (stepKind == 4) {
        *amount = kPitchBendMaximum;
        for (int index = -12; index <= 12; ++index) {
            if (PitchBendGridValue(index) > current) {
                *amount = PitchBendGridValue(index);
                break;
            }
        }
    } else {
        *amount = kPitchBendMinimum;
        for (int index = 12; index >= -12; --index) {
            if (PitchBendGridValue(index) < current) {
                *amount = PitchBendGridValue(index);
                break;
            }
        }
    }
}

CString CEventControlChange::GetNameText() const {
    if (const CControlChangeMacro* macro = GetMacro(-1))
        return FormatMacroName(m_id, macro->m_name, GetControlChangeSettings().m_visibleMacroId);
    return FormatText("CC:%d", m_id);
}

bool CEventControlChange::GetNameEditText(bool fill, CString* text) const {
    if (fill)
        if (const CControlChangeMacro* macro = GetMacro(-1))
            *text = macro->m_name;
    return true;
}

std::unique_ptr<CEventControlChange> CEventControlChange::MakeRenamed(int id) const {
    auto renamed = std::make_unique<CEventControlChange>(id, 0, 0);
    renamed->ApplyMacroDefaults(true, true);
    renamed->SetTick(m_tick);
    CCindelAccessor::SendEvent(renamed.get());
    return renamed;
}

void CEventControlChange::SetNameText(CString text, int eventIndex) {
    const int id = ParseControlChangeId(text);
    if (id < 0 || id == m_id)
        return;
    CCindelAccessor::ApplyPropertyCommand(MakeRenamed(id), eventIndex, -1, nullptr);
}

void CEventControlChange::SetNameNumber(int value, bool relative, int eventIndex, int trackIndex,
                                        CCommand** out) {
    int id = m_id;
    if (!relative) {
        if (value >= 0 && value <= kMaxId)
            id = value;
    } else {
        // Walk over the ids that have a macro; past the last one the plain sum counts.
        const CModule* module = CCindelAccessor::GetCurrentModule();
        const int direction = value > 0 ? 1 : -1;
        const long long steps = value > 0 ? value : -static_cast<long long>(value);
        for (long long step = 0; step < steps; ++step) {
            int next = id + direction;
            while (next >= 0 && next <= kMaxId && !(module && module->GetMacro(next)))
                next += direction;
            if (next < 0 || next > kMaxId) {
                id = static_cast<int>(std::clamp<long long>(static_cast<long long>(m_id) + value, 0, kMaxId));
                break;
            }
            id = next;
        }
    }
    if (id == m_id)
        return;
    CCindelAccessor::ApplyPropertyCommand(MakeRenamed(id), eventIndex, trackIndex, out);
}

bool CEventControlChange::HasGate() const {
    const CControlChangeMacro* macro = GetMacro(-1);
    return macro && macro->m_gate.m_defined;
}

bool CEventControlChange::HasValue() const {
    const CControlChangeMacro* macro = GetMacro(-1);
    return macro ? macro->m_value.m_defined : m_id <= kMaxPlainId;
}

bool CEventControlChange::GetGateEditText(bool fill, CString* text) const {
    if (!HasGate())
        return false;
    if (fill)
        *text = m_gate->HasFormula() ? m_gate->GetFormulaText() : FormatText("%d", GetGate());
    return true;
}

bool CEventControlChange::GetValueEditText(bool fill, CString* text) const {
    if (!HasValue())
        return false;
    if (fill)
        *text = m_value->HasFormula() ? m_value->GetFormulaText() : FormatText("%d", GetValue());
    return true;
}

void CEventControlChange::SetGateNumber(int value, bool relative, int eventIndex, int trackIndex,
                                        CCommand** out) {
    const CControlChangeMacro* macro = GetMacro(-1);
    if (!macro)
        return;
    int gate = GetGate();
    if (!StepParameterValue(macro->m_gate, value, relative, gate))
        return;
    if (ICindelHost* host = CCindelAccessor::GetHost())
        host->ApplyControlChangeEdit(eventIndex, m_id, false, CString(), true, FormatText("%d", gate),
                                     trackIndex, out, true);
}

void CEventControlChange::SetGateText(CString text, int eventIndex) {
    if (ICindelHost* host = CCindelAccessor::GetHost())
        host->ApplyControlChangeEdit(eventIndex, m_id, false, CString(), true, text, -1, nullptr, true);
}

void CEventControlChange::SetValueNumber(int value, bool relative, int eventIndex, int trackIndex,
                                         CCommand** out, bool keepDefaults) {
    ICindelHost* host = CCindelAccessor::GetHost();
    if (!host)
        return;
    const CControlChangeMacro* macro = GetMacro(-1);
    int number = GetValue();
    if (macro) {
        if (!StepParameterValue(macro->m_value, value, relative, number))
            return;
    } else if (m_id <= kMaxPlainId) {
        number = relative ? static_cast<int>(std::clamp<long long>(static_cast<long long>(number) + value,
                                                                   INT32_MIN, INT32_MAX))
                          : value;
    } else {
        return;
    }
    host->ApplyControlChangeEdit(eventIndex, m_id, true, FormatText("%d", number), false, CString(),
                                 trackIndex, out, !keepDefaults);
}

void CEventControlChange::SetValueText(CString text, int eventIndex) {
    if (ICindelHost* host = CCindelAccessor::GetHost())
        host->ApplyControlChangeEdit(eventIndex, m_id, true, text, false, CString(), -1, nullptr, true);
}

void CEventControlChange::BatchChangeGate(const CBatchChangeInfo& info, int trackIndex) {
    const CControlChangeMacro* macro = GetMacro(trackIndex);
    if (!macro || !macro->m_gate.m_defined)
        return;
    m_gate->BatchChange(info, static_cast<float>(macro->m_gate.m_min),
                        static_cast<float>(macro->m_gate.m_max));
}

void CEventControlChange::BatchChangeValue(const CBatchChangeInfo& info, int trackIndex) {
    const CControlChangeMacro* macro = GetMacro(trackIndex);
    if (!macro) {
        m_value->BatchChange(info, 0.0f, static_cast<float>(kMaxPlainId));
        return;
    }
    if (macro->m_value.m_defined)
        m_value->BatchChange(info, static_cast<float>(macro->m_value.m_min),
                             static_cast<float>(macro->m_value.m_max));
}

int ParseControlChangeId(CString text) {
    int number = 0;
    if (ParseIntStrict(text, &number))
        return number >= 0 && number <= CEventControlChange::kMaxId ? number : -1;
    const CModule* module = CCindelAccessor::GetCurrentModule();
    if (!module)
        return -1;
    const CControlChangeMacro* macro = module->FindMacroByName(text);
    if (!macro)
        macro = module->FindMacroByPartialName(text);
    return macro ? macro->m_id : -1;
}

bool StepParameterValue(const CControlChangeMacro::SParam& param, int amount, bool relative, int& current) {
    if (!param.m_defined)
        return false;
    const int before = current;
    if (!relative) {
        current = amount;
        return current != before;
    }
    if (const CControlChangeMacro::CTableDataList* entries = param.GetEntries()) {
        const int count = entries->GetSize();
        for (int index = 0; index < count; ++index) {
            if ((*entries)[index].m_value != current)
                continue;
            const long long moved = static_cast<long long>(index) + amount;
            current = (*entries)[static_cast<int>(std::clamp<long long>(moved, 0, count - 1))].m_value;
            return current != before;
        }
    }
    current = static_cast<int>(
        std::clamp<long long>(static_cast<long long>(current) + amount, INT32_MIN, INT32_MAX));
    return current != before;
}

std::unique_ptr<CEventControlChange> BuildControlChangeEditedEvent(int eventIndex, int macroId, bool setValue,
                                                                   CString valueText, bool setGate,
                                                                   CString gateText, bool showError,
                                                                   int track) {
    const CEventBase* event = CCindelAccessor::GetTrackEvent(track, eventIndex);
    if (!event || event->GetType() != kEventTypeControlChange)
        return nullptr;
    const auto& original = static_cast<const CEventControlChange&>(*event);
    auto clone = std::make_unique<CEventControlChange>(original);
    clone->SetId(macroId);
    const CModule* module = ModuleOfTrack(track);
    const CControlChangeMacro* macro = module ? module->GetMacro(clone->GetId()) : nullptr;

    if (macro && macro->m_value.m_defined) {
        if (setValue) {
            valueText.Replace("@", FormatText("%d", original.GetValue()));
            if (!clone->GetValueField().SetTextInRange(valueText, static_cast<float>(macro->m_value.m_min),
                                                       static_cast<float>(macro->m_value.m_max), showError))
                return nullptr;
        }
    } else if (macroId < 0 || macroId > CEventControlChange::kMaxPlainId) {
        clone->SetValue(0);
    } else if (setValue) {
        valueText.Replace("@", FormatText("%d", original.GetValue()));
        if (!clone->GetValueField().SetTextInRange(
                valueText, 0.0f, static_cast<float>(CEventControlChange::kMaxPlainId), showError))
            return nullptr;
    }

    if (!macro || !macro->m_gate.m_defined) {
        clone->SetGate(0);
    } else if (setGate) {
        gateText.Replace("@", FormatText("%d", original.GetGate()));
        if (!clone->GetGateField().SetTextInRange(gateText, static_cast<float>(macro->m_gate.m_min),
                                                  static_cast<float>(macro->m_gate.m_max), showError))
            return nullptr;
    }
    return clone;
}

bool ApplyControlChangeEditText(int eventIndex, int macroId, bool setValue, CString valueText, bool setGate,
                                CString gateText, int track, CCommand** out, bool audition) {
    std::unique_ptr<CEventControlChange> clone = BuildControlChangeEditedEvent(
        eventIndex, macroId, setValue, valueText, setGate, gateText, true, track);
    if (!clone)
        return false;
    if (audition)
        CCindelAccessor::SendEvent(clone.get());
    return CCindelAccessor::ApplyPropertyCommand(std::move(clone), eventIndex, track, out);
}
