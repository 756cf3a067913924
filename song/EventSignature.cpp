#include "song/EventSignature.h"

#include "foundation/Utility.h"
#include "song/EventListFilter.h"
#include "song/KeyTable.h"
#include "song/SelectionFilter.h"

const char kTimeSignatureNumerators[33] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17,
                                           18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 0};
const char kTimeSignatureDenominators[7] = {1, 2, 4, 8, 16, 32, 0};

bool IsCharInSet(int value, const char* list) {
    for (; *list; ++list)
        if (value == static_cast<BYTE>(*list))
            return true;
    return false;
}

void FillNumberCombo(CStringArray* items, const char* list) {
    items->RemoveAll();
    for (; *list; ++list)
        items->Add(FormatText("%d", static_cast<BYTE>(*list)));
}

void FillNumeratorCombo(CStringArray* items) {
    FillNumberCombo(items, kTimeSignatureNumerators);
}

void FillDenominatorCombo(CStringArray* items) {
    FillNumberCombo(items, kTimeSignatureDenominators);
}

CString FormatKeyTableName(const SKeyTableEntry& entry) {
    const int count = entry.m_sharpsFlats;
    if (count == 0)
        return entry.m_name;
    return FormatText("%s (%c x %d)", entry.m_name, count > 0 ? '#' : 'b', count > 0 ? count : -count);
}

// Time signature.

void CEventTimeSignature::Write(CChunkFile& file) const {
    CEventBase::Write(file);
    file.WriteByteChunk(kChunkNumerator, m_numerator);
    file.WriteByteChunk(kChunkDenominator, m_denominator);
}

void CEventTimeSignature::ReadChunk(CFileUtility& file, WORD id, DWORD size) {
    switch (id) {
    case kChunkNumerator:
        if (size >= 1) {
            const BYTE numerator = file.ReadByte();
            m_numerator = numerator ? numerator : 1;
        }
        break;
    case kChunkDenominator:
        if (size >= 1) {
            const BYTE denominator = file.ReadByte();
            m_denominator = denominator ? denominator : 1;
        }
        break;
    default:
        CEventBase::ReadChunk(file, id, size);
        break;
    }
}

std::unique_ptr<CEventBase> CEventTimeSignature::Clone() const {
    return std::make_unique<CEventTimeSignature>(*this);
}

bool CEventTimeSignature::IsEqual(const CEventBase& other) const {
    if (!CEventBase::IsEqual(other) || other.GetType() != kEventTypeTimeSignature)
        return false;
    const auto& signature = static_cast<const CEventTimeSignature&>(other);
    return m_numerator == signature.m_numerator && m_denominator == signature.m_denominator;
}

void CEventTimeSignature::ShowPropertyDialog(int eventIndex, int) {
    ICindelHost* host = CCindelAccessor::GetHost();
    int numerator = m_numerator;
    int denominator = m_denominator;
    if (!host || !host->ShowTimeSignatureDialog(&numerator, &denominator, false))
        return;
    auto signature = std::make_unique<CEventTimeSignature>(*this);
    signature->SetNumerator(numerator);
    signature->SetDenominator(denominator);
    CCindelAccessor::ApplyPropertyCommand(std::move(signature), eventIndex, -1, nullptr);
}

bool CEventTimeSignature::MatchesSelectionFilter(const CSelectionFilter* filter, int eventIndex,
                                                 CTrack* track) const {
    return MatchesSelectionFilterFor(filter, eventIndex, track, CSelectionFilter::kTimeSignature, nullptr,
                                     nullptr);
}

bool CEventTimeSignature::MatchesListFilter(const CEventListFilter* filter) const {
    return MatchesListFilterBit(filter, 11);
}

CString CEventTimeSignature::GetDescription() const {
    return "拍子イベントです。Event列で\"4/4\"などと入力できます。";
}

CString CEventTimeSignature::GetNameText() const {
    return FormatText("拍子: %d/%d", m_numerator, m_denominator);
}

bool CEventTimeSignature::GetNameEditText(bool fill, CString* text) const {
    if (fill)
        *text = FormatText("%d/%d", m_numerator, m_denominator);
    return true;
}

void CEventTimeSignature::SetNameText(CString text, int eventIndex) {
    text = ToHalfWidth(text);
    const int slash = text.Find('/');
    if (slash < 0)
        return;
    const int numerator = LeadingInteger(text.Left(slash));
    const int denominator = LeadingInteger(text.Mid(slash + 1));
    if (!IsCharInSet(numerator, kTimeSignatureNumerators) ||
        !IsCharInSet(denominator, kTimeSignatureDenominators))
        return;
    auto signature = std::make_unique<CEventTimeSignature>(*this);
    signature->SetNumerator(numerator);
    signature->SetDenominator(denominator);
    CCindelAccessor::ApplyPropertyCommand(std::move(signature), eventIndex, -1, nullptr);
}

// Key signature.

void CEventKeySignature::Write(CChunkFile& file) const {
    CEventBase::Write(file);
    file.WriteByteChunk(kChunkKey, m_key);
}

void CEventKeySignature::ReadChunk(CFileUtility& file, WORD id, DWORD size) {
    if (id == kChunkKey) {
        if (size >= 1) {
            const BYTE key = file.ReadByte();
            m_key = key < kKeyTableSize ? key : 0;
        }
    } else {
        CEventBase::ReadChunk(file, id, size);
    }
}

std::unique_ptr<CEventBase> CEventKeySignature::Clone() const {
    return std::make_unique<CEventKeySignature>(*this);
}

bool CEventKeySignature::IsEqual(const CEventBase& other) const {
    return CEventBase::IsEqual(other) && other.GetType() == kEventTypeKeySignature &&
           m_key == static_cast<const CEventKeySignature&>(other).m_key;
}

void CEventKeySignature::ShowPropertyDialog(int eventIndex, int) {
    ICindelHost* host = CCindelAccessor::GetHost();
    BYTE key = m_key;
    if (!host || !host->ShowKeySignatureDialog(&key, false))
        return;
    auto signature = std::make_unique<CEventKeySignature>(*this);
    signature->SetKeyIndex(key < kKeyTableSize ? key : 0);
    CCindelAccessor::ApplyPropertyCommand(std::move(signature), eventIndex, -1, nullptr);
}

bool CEventKeySignature::MatchesSelectionFilter(const CSelectionFilter* filter, int eventIndex,
                                                CTrack* track) const {
    return MatchesSelectionFilterFor(filter, eventIndex, track, CSelectionFilter::kKeySignature, nullptr,
                                     nullptr);
}

bool CEventKeySignature::MatchesListFilter(const CEventListFilter* filter) const {
    return MatchesListFilterBit(filter, 12);
}

CString CEventKeySignature::GetDescription() const {
    return "調号イベントです。";
}

CString CEventKeySignature::GetNameText() const {
    return "調号: " + FormatKeyTableName(GetKeyTableEntry(m_key));
}
