#include "song/EventScaleChord.h"

#include <algorithm>

#include "foundation/Utility.h"
#include "song/EventListFilter.h"
#include "song/ScaleChord.h"
#include "song/SelectionFilter.h"

CEventScaleChordBase::CEventScaleChordBase(const CEventScaleChordBase& other)
    : CEventBase(other), m_root(other.m_root), m_typeId(other.m_typeId), m_customName(other.m_customName) {
    if (other.m_customKeySet)
        m_customKeySet = std::make_unique<std::array<BYTE, 12>>(*other.m_customKeySet);
}

CEventScaleChordBase::CEventScaleChordBase(const CScaleChordRecord& record)
    : m_root(static_cast<BYTE>(record.m_root % 12)), m_typeId(record.m_typeId), m_customName(record.m_name) {
    if (const BYTE* keySet = record.GetCustomKeySet())
        CopyCustomKeySet(keySet);
}

void CEventScaleChordBase::CopyCustomKeySet(const BYTE keySet[12]) {
    auto copy = std::make_unique<std::array<BYTE, 12>>();
    std::copy(keySet, keySet + 12, copy->begin());
    m_customKeySet = std::move(copy);
}

void CEventScaleChordBase::FillRecord(CScaleChordRecord* record) const {
    record->m_root = m_root;
    record->m_typeId = m_typeId;
    if (m_customKeySet) {
        record->SetCustomKeySet(m_customKeySet->data());
        record->m_name = m_customName;
    }
}

void CEventScaleChordBase::Write(CChunkFile& file) const {
    CEventBase::Write(file);
    file.WriteByteChunk(kChunkRoot, m_root);
    file.WriteDwordChunk(kChunkTypeId, static_cast<DWORD>(m_typeId));
    if (m_customKeySet) {
        file.WriteChunk(kChunkKeySet, m_customKeySet->data(), 12);
        file.WriteStringChunk(kChunkName, m_customName);
    }
}

void CEventScaleChordBase::ReadChunk(CFileUtility& file, WORD id, DWORD size) {
    switch (id) {
    case kChunkRoot:
        if (size >= 1) {
            const BYTE root = file.ReadByte();
            m_root = root < 12 ? root : 0;
        }
        break;
    case kChunkTypeId:
        if (size >= 4)
            m_typeId = static_cast<int>(file.ReadDword());
        break;
    case kChunkKeySet:
        if (size >= 12) {
            BYTE keySet[12];
            file.Read(keySet, sizeof keySet, true);
            CopyCustomKeySet(keySet);
        }
        break;
    case kChunkName:
        m_customName = file.ReadString(static_cast<int>(std::min<DWORD>(size, 0x7FFFFFFF)));
        break;
    default:
        CEventBase::ReadChunk(file, id, size);
        break;
    }
}

int CEventScaleChordBase::GetMemorySize() const {
    // The size of the object itself, as the kinds add no fields.
    return static_cast<int>(sizeof(CEventScaleChordBase)) + (m_customKeySet ? 12 : 0);
}

bool CEventScaleChordBase::IsEqual(const CEventBase& other) const {
    if (!CEventBase::IsEqual(other) || other.GetType() != GetType())
        return false;
    const auto& event = static_cast<const CEventScaleChordBase&>(other);
    if (m_root != event.m_root || m_typeId != event.m_typeId || m_customName != event.m_customName)
        return false;
    if (!m_customKeySet || !event.m_customKeySet)
        return !m_customKeySet && !event.m_customKeySet;
    return *m_customKeySet == *event.m_customKeySet;
}

void CEventScaleChordBase::EditInDialog(int eventIndex, bool chord) {
    ICindelHost* host = CCindelAccessor::GetHost();
    if (!host)
        return;
    std::unique_ptr<CEventBase> clone = Clone();
    if (!(chord ? host->ShowChordDialog(clone.get(), false) : host->ShowScaleDialog(clone.get(), false)))
        return;
    CCindelAccessor::ApplyPropertyCommand(std::move(clone), eventIndex, -1, nullptr);
}

// Scale.

CEventScale::CEventScale(const CScale& scale) : CEventScaleChordBase(scale) {}

std::unique_ptr<CScale> CEventScale::ToScale() const {
    auto scale = std::make_unique<CScale>();
    FillRecord(scale.get());
    return scale;
}

std::unique_ptr<CEventBase> CEventScale::Clone() const {
    return std::make_unique<CEventScale>(*this);
}

void CEventScale::ShowPropertyDialog(int eventIndex, int) {
    EditInDialog(eventIndex, false);
}

bool CEventScale::MatchesSelectionFilter(const CSelectionFilter* filter, int eventIndex,
                                         CTrack* track) const {
    return MatchesSelectionFilterFor(filter, eventIndex, track, CSelectionFilter::kScale, nullptr, nullptr);
}

bool CEventScale::MatchesListFilter(const CEventListFilter* filter) const {
    return MatchesListFilterBit(filter, 14);
}

CString CEventScale::GetDescription() const {
    return "スケールイベントです。";
}

CString CEventScale::GetNameText() const {
    if (GetCustomKeySet())
        return "Scale: " + GetCustomName();
    if (const CScaleManager::SScale* scale = CScaleManager::FindScale(static_cast<DWORD>(GetTypeId())))
        return FormatText("Scale: %s %s", GetPitchClassName(GetRoot()), scale->m_name);
    return "Scale: ";
}

// Chord.

CEventChord::CEventChord(const CChord& chord) : CEventScaleChordBase(chord) {}

std::unique_ptr<CChord> CEventChord::ToChord() const {
    auto chord = std::make_unique<CChord>();
    FillRecord(chord.get());
    return chord;
}

std::unique_ptr<CEventBase> CEventChord::Clone() const {
    return std::make_unique<CEventChord>(*this);
}

void CEventChord::ShowPropertyDialog(int eventIndex, int) {
    EditInDialog(eventIndex, true);
}

bool CEventChord::MatchesSelectionFilter(const CSelectionFilter* filter, int eventIndex,
                                         CTrack* track) const {
    return MatchesSelectionFilterFor(filter, eventIndex, track, CSelectionFilter::kChord, nullptr, nullptr);
}

bool CEventChord::MatchesListFilter(const CEventListFilter* filter) const {
    return MatchesListFilterBit(filter, 15);
}

CString CEventChord::GetDescription() const {
    return "コードイベントです。";
}

CString CEventChord::GetNameText() const {
    if (GetCustomKeySet())
        return "Chord: " + GetCustomName();
    if (const CChordManager::SChord* chord =
            CChordManager::GetInstance()->FindChordType(static_cast<DWORD>(GetTypeId())))
        return FormatText("Chord: %s %s", GetPitchClassName(GetRoot()), chord->m_name);
    return "Chord: ";
}
