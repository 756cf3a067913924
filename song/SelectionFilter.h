#pragma once

// The criteria that a selection applies to the events inside its area: event kinds, value,
// gate, step and position ranges, controller macros and chord tones. While the flag word is 0
// the filter is inactive. The selection owns it; the narrow-selection dialog writes the fields.
// Each event kind applies the criteria to its own fields (CEventBase::MatchesSelectionFilter).

#include <memory>

#include "foundation/Range.h"
#include "platform/core/Types.h"

class CSelectionFilter {
public:
    // Flag word bits.
    enum EFlag : DWORD {
        kValue = 0x1,
        kGate = 0x2,
        kStep = 0x4,
        kNote = 0x8,
        kProgramChange = 0x10,
        kControlChange = 0x20,
        kExclusive = 0x40,
        kText = 0x80,
        kFormula = 0x100,
        kTempo = 0x200,
        kLyrics = 0x400,
        kCuePoint = 0x800,
        kControlChangeIds = 0x1000, // with kControlChange: only ids the id table accepts
        kMeasureLink = 0x2000,
        kChordTop = 0x4000,
        kChordBottom = 0x8000,
        kPosition = 0x10000,
        kTimeSignature = 0x20000,
        kKeySignature = 0x40000,
        kMark = 0x80000,
        kScale = 0x100000,
        kChord = 0x200000,
        kKindMask = 0x3E2FF8,
    };
    // Outside bits: a set bit inverts that range test.
    enum EOutside : BYTE {
        kOutsideValue = 0x1,
        kOutsideGate = 0x2,
        kOutsideStep = 0x4,
        kOutsidePosition = 0x8
    };
    static constexpr int kControlChangeIdCount = 1301; // macro ids 0..1300

    virtual ~CSelectionFilter() = default;

    bool IsActive() const { return m_flags != 0; }
    bool MatchValue(int value) const { return Match(m_valueRange, kOutsideValue, value); }
    bool MatchGate(int gate) const { return Match(m_gateRange, kOutsideGate, gate); }
    bool MatchStep(int step) const { return Match(m_stepRange, kOutsideStep, step); }
    bool MatchTick(int position) const { return Match(m_positionRange, kOutsidePosition, position); }
    // Whether the id table accepts macro id; true when there is no table.
    bool IsControlChangeIdAccepted(int id) const;
    // Flag word, outside bits, id table and note window cleared; ranges and mode kept.
    void Reset();

    DWORD m_flags = 0;
    BYTE m_outside = 0;
    // {begin = minimum, end = maximum}, both inclusive.
    CRange m_valueRange;
    CRange m_gateRange;
    CRange m_stepRange;
    CRange m_positionRange;
    std::unique_ptr<BYTE[]> m_controlChangeIds; // kControlChangeIdCount entries, non-zero = accepted
    // 1 tick within the measure, 2 tick within the beat, else by the "UseBeat" setting.
    BYTE m_positionMode = 0;
    int m_noteWindow = 0; // ticks, for the chord-tone bits

private:
    bool Match(const CRange& range, BYTE outsideBit, int value) const {
        const bool inside = range.begin <= value && value <= range.end;
        return (m_outside & outsideBit) ? !inside : inside;
    }
};
