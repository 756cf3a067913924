#pragma once

// The conductor track's metre and key: a time signature starts a run of bars of one metre, a
// key signature sets the key (an index into the key table) from its tick on. The song rebuilds
// its bar and key-signature lists from them. Neither sends anything during playback.

#include "song/EventBase.h"

struct SKeyTableEntry;

// The allowed values as byte strings (zero-terminated): numerators 1 to 32, denominators 1, 2,
// 4, 8, 16, 32. The time-signature dialog offers exactly these, as decimal texts in this order.
extern const char kTimeSignatureNumerators[33];
extern const char kTimeSignatureDenominators[7];

// True when value equals one of the bytes of the zero-terminated list.
bool IsCharInSet(int value, const char* list);
// The decimal texts of the list's numbers in list order: what a combo box filled from it shows.
void FillNumberCombo(CStringArray* items, const char* list);
void FillNumeratorCombo(CStringArray* items);
void FillDenominatorCombo(CStringArray* items);
// The entry's name, followed by " (# x n)" or " (b x n)" when it has n sharps or flats.
CString FormatKeyTableName(const SKeyTableEntry& entry);

class CEventTimeSignature : public CEventBase {
public:
    static constexpr WORD kChunkNumerator = 2001;   // BYTE
    static constexpr WORD kChunkDenominator = 2002; // BYTE

    CEventTimeSignature() = default;
    CEventTimeSignature(int numerator, int denominator)
        : m_numerator(static_cast<BYTE>(numerator)), m_denominator(static_cast<BYTE>(denominator)) {}
    CEventTimeSignature(const CEventTimeSignature& other) = default;

    BYTE GetNumerator() const { return m_numerator; }
    BYTE GetDenominator() const { return m_denominator; }
    void SetNumerator(int numerator) { m_numerator = static_cast<BYTE>(numerator); }
    void SetDenominator(int denominator) { m_denominator = static_cast<BYTE>(denominator); }

    void Write(CChunkFile& file) const override;
    // A stored 0 reads as 1, so that measures and beats keep a length.
    void ReadChunk(CFileUtility& file, WORD id, DWORD size) override;

    int GetType() const override { return kEventTypeTimeSignature; }
    int GetMemorySize() const override { return static_cast<int>(sizeof(CEventTimeSignature)); }
    std::unique_ptr<CEventBase> Clone() const override;
    bool IsMovable() const override { return true; }
    bool IsEqual(const CEventBase& other) const override;
    void ShowPropertyDialog(int eventIndex, int trackIndex) override;
    bool IsAllowedInTrack(bool conductor) const override { return conductor; }
    bool MatchesSelectionFilter(const CSelectionFilter* filter, int eventIndex, CTrack* track) const override;
    bool MatchesListFilter(const CEventListFilter* filter) const override;
    CString GetDescription() const override;
    DWORD GetUpdateFlags() const override { return kUpdateMeasures; }
    CString GetNameText() const override;
    bool GetNameEditText(bool fill, CString* text) const override;
    // "6/8" (also typed in full width) with an allowed numerator and denominator replaces the
    // event; anything else does nothing.
    void SetNameText(CString text, int eventIndex) override;

private:
    BYTE m_numerator = 4;
    BYTE m_denominator = 4; // the note value of the beat
};

class CEventKeySignature : public CEventBase {
public:
    static constexpr WORD kChunkKey = 2001; // BYTE

    CEventKeySignature() = default;
    explicit CEventKeySignature(BYTE keyIndex) : m_key(keyIndex) {}
    CEventKeySignature(const CEventKeySignature& other) = default;

    // Index into the key table, 0..31.
    BYTE GetKeyIndex() const { return m_key; }
    void SetKeyIndex(BYTE keyIndex) { m_key = keyIndex; }

    void Write(CChunkFile& file) const override;
    // An index outside the table reads as 0 (C major).
    void ReadChunk(CFileUtility& file, WORD id, DWORD size) override;

    int GetType() const override { return kEventTypeKeySignature; }
    int GetMemorySize() const override { return static_cast<int>(sizeof(CEventKeySignature)); }
    std::unique_ptr<CEventBase> Clone() const override;
    bool IsMovable() const override { return true; }
    bool IsEqual(const CEventBase& other) const override;
    void ShowPropertyDialog(int eventIndex, int trackIndex) override;
    bool IsAllowedInTrack(bool conductor) const override { return conductor; }
    bool MatchesSelectionFilter(const CSelectionFilter* filter, int eventIndex, CTrack* track) const override;
    bool MatchesListFilter(const CEventListFilter* filter) const override;
    CString GetDescription() const override;
    DWORD GetUpdateFlags() const override { return kUpdateKeySignatures; }
    CString GetNameText() const override;

private:
    BYTE m_key = 0;
};
