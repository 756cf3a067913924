#include "midi/EventProgramChange.h"

#include <algorithm>

#include "foundation/Utility.h"
#include "instruments/Module.h"
#include "midi/MidiOutDevice.h"
#include "platform/core/Collections.h"
#include "song/SelectionFilter.h"
#include "song/SongVariables.h"

namespace {

BYTE BoundBankByte(BYTE value) {
    return value == CEventProgramChange::kNoBank || value <= 127 ? value : 127;
}

} // namespace

bool IsProgramFrom0() {
    return CCindelAccessor::PCFrom0();
}

int ProgramToDisplayNumber(int program) {
    return IsProgramFrom0() ? program - 1 : program;
}

int DisplayNumberToProgram(int number) {
    return IsProgramFrom0() ? number + 1 : number;
}

int GetMinDisplayProgram() {
    return IsProgramFrom0() ? 0 : 1;
}

int GetMaxDisplayProgram() {
    return IsProgramFrom0() ? 127 : 128;
}

CEventProgramChange::CEventProgramChange() = default;

CEventProgramChange::CEventProgramChange(BYTE program) : m_lsb(kNoBank), m_msb(kNoBank) {
    SetProgram(program);
}

void CEventProgramChange::SetBank(BYTE msb, BYTE lsb) {
    m_msb = BoundBankByte(msb);
    m_lsb = BoundBankByte(lsb);
}

void CEventProgramChange::SetProgram(BYTE program) {
    m_program = std::min<BYTE>(program, 128);
}

void CEventProgramChange::UpdateVoiceName(const CModule* definition) {
    m_voiceName.Empty();
    if (!definition || m_lsb == kNoBank || m_msb == kNoBank)
        return;
    const CModule::CInstMapPtrList& maps = m_drum ? definition->m_drumSetList : definition->m_instrumentList;
    m_voiceName = maps.FindVoiceName(m_program, m_lsb, m_msb, false);
}

void CEventProgramChange::Write(CChunkFile& file) const {
    CEventBase::Write(file);
    file.WriteByteChunk(kChunkProgram, m_program);
    file.WriteStringChunk(kChunkVoiceName, m_voiceName);
    file.WriteByteChunk(kChunkDrum, m_drum ? 1 : 0);
    file.WriteByteChunk(kChunkLsb, m_lsb);
    file.WriteByteChunk(kChunkMsb, m_msb);
    file.WriteWordChunk(kChunkMapIndex, static_cast<WORD>(m_mapIndex));
}

void CEventProgramChange::ReadChunk(CFileUtility& file, WORD id, DWORD size) {
    switch (id) {
    case kChunkProgram:
        if (size >= 1)
            SetProgram(file.ReadByte());
        break;
    case kChunkVoiceName:
        if (size <= 0x7FFFFFFF)
            m_voiceName = file.ReadString(static_cast<int>(size));
        break;
    case kChunkDrum:
        if (size >= 1)
            m_drum = file.ReadByte() != 0;
        break;
    case kChunkLsb:
        if (size >= 1)
            m_lsb = BoundBankByte(file.ReadByte());
        break;
    case kChunkMsb:
        if (size >= 1)
            m_msb = BoundBankByte(file.ReadByte());
        break;
    case kChunkMapIndex:
        if (size >= 2)
            m_mapIndex = static_cast<short>(file.ReadWord());
        break;
    default:
        CEventBase::ReadChunk(file, id, size);
        break;
    }
}

std::unique_ptr<CEventBase> CEventProgramChange::Clone() const {
    return std::make_unique<CEventProgramChange>(*this);
}

bool CEventProgramChange::IsEqual(const CEventBase& other) const {
    if (!CEventBase::IsEqual(other) || other.GetType() != kEventTypeProgramChange)
        return false;
    const auto& program = static_cast<const CEventProgramChange&>(other);
    return m_lsb == program.m_lsb && m_msb == program.m_msb && m_program == program.m_program &&
           m_voiceName == program.m_voiceName && m_drum == program.m_drum && m_mapIndex == program.m_mapIndex;
}

void CEventProgramChange::Perform(const SPerformContext& context) {
    CMidiOutDevice* device = context.device;
    if (!device)
        return;
    const DWORD channel = context.channel & 0x0F;
    if (m_msb != kNoBank)
        device->SendShortAt(0xB0 | channel | (0x00 << 8) | (static_cast<DWORD>(m_msb & 0x7F) << 16),
                            context.due);
    if (m_lsb != kNoBank)
        device->SendShortAt(0xB0 | channel | (0x20 << 8) | (static_cast<DWORD>(m_lsb & 0x7F) << 16),
                            context.due);
    if (m_program >= 1 && m_program <= 128)
        device->SendShortAt(0xC0 | channel | (static_cast<DWORD>(m_program - 1) << 8), context.due);
}

void CEventProgramChange::ShowPropertyDialog(int eventIndex, int trackIndex) {
    if (ICindelHost* host = CCindelAccessor::GetHost())
        host->ShowEventPropertyDialog(this, eventIndex, trackIndex);
}

bool CEventProgramChange::MatchesSelectionFilter(const CSelectionFilter* filter, int eventIndex,
                                                 CTrack* track) const {
    const int program = m_program;
    return MatchesSelectionFilterFor(filter, eventIndex, track, CSelectionFilter::kProgramChange, &program,
                                     nullptr);
}

bool CEventProgramChange::MatchesListFilter(const CEventListFilter* filter) const {
    return MatchesListFilterBit(filter, 2);
}

CString CEventProgramChange::GetDescription() const {
    return "音色を変更します。";
}

bool CEventProgramChange::IsZeroPaddedColumn(int column) const {
    return column != kColumnGate && CEventBase::IsZeroPaddedColumn(column);
}

CString CEventProgramChange::GetNameText() const {
    return m_voiceName.IsEmpty() ? CString("Program Change") : "PC:" + m_voiceName;
}

CString CEventProgramChange::GetGateText() const {
    if (m_msb == kNoBank || m_lsb == kNoBank)
        return CString();
    return FormatText("%d/%d", m_msb, m_lsb);
}

bool CEventProgramChange::GetGateEditText(bool fill, CString* text) const {
    if (fill)
        *text = GetGateText();
    return true;
}

void CEventProgramChange::SetGateText(CString text, int eventIndex) {
    text.Replace('/', ' ');
    CStringArray parts;
    SplitString(&parts, text, " ");
    int msb = 0;
    int lsb = 0;
    const bool bank = parts.GetSize() == 2 && ParseIntStrict(parts[0], &msb) &&
                      ParseIntStrict(parts[1], &lsb) && !parts[0].IsEmpty() && !parts[1].IsEmpty() &&
                      msb >= 0 && msb <= 127 && lsb >= 0 && lsb <= 127;
    auto changed = std::make_unique<CEventProgramChange>(*this);
    if (bank)
        changed->SetBank(static_cast<BYTE>(msb), static_cast<BYTE>(lsb));
    else
        changed->SetBank(kNoBank, kNoBank);
    changed->m_mapIndex = -1;
    changed->UpdateVoiceName(CCindelAccessor::GetCurrentModule());
    CCindelAccessor::SendEvent(changed.get());
    CCindelAccessor::ApplyPropertyCommand(std::move(changed), eventIndex, -1, nullptr);
}

CString CEventProgramChange::GetValueText() const {
    return FormatText("%d", ProgramToDisplayNumber(m_program));
}

bool CEventProgramChange::GetValueEditText(bool fill, CString* text) const {
    if (fill)
        *text = GetValueText();
    return true;
}

void CEventProgramChange::SetValueText(CString text, int eventIndex) {
    text.Replace("@", FormatText("%d", ProgramToDisplayNumber(m_program)));
    int number = 0;
    if (EvaluateValueOrFormula(text, &number, GetMinDisplayProgram(), GetMaxDisplayProgram()))
        SetValueNumber(number, false, eventIndex, -1, nullptr, false);
}

void CEventProgramChange::SetValueNumber(int value, bool relative, int eventIndex, int trackIndex,
                                         CCommand** out, bool) {
    const long long program = relative ? static_cast<long long>(m_program) + value
                                       : static_cast<long long>(DisplayNumberToProgram(value));
    auto changed = std::make_unique<CEventProgramChange>(*this);
    changed->m_program = static_cast<BYTE>(std::clamp<long long>(program, 1, 128));
    changed->m_mapIndex = -1;
    changed->UpdateVoiceName(CCindelAccessor::GetTrackModule(trackIndex));
    CCindelAccessor::SendEvent(changed.get());
    CCindelAccessor::ApplyPropertyCommand(std::move(changed), eventIndex, trackIndex, out);
}
