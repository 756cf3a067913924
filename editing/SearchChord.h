#pragma once

// The chord search finds every stretch of time in which a given set of pitch classes sounds at
// once, across all ordinary tracks of the song (not the conductor track, not rhythm tracks), and
// lists the stretches in the output pane, where a double click selects the stretch on all tracks
// and moves the play position to it. It changes nothing in the song. Measure-link repeats are
// searched as if the linked measures were written out.

#include <memory>

#include "platform/core/Collections.h"
#include "platform/core/String.h"

class CCindelData;

class CSearchChord {
public:
    struct CTickRange {
        int tick = 0;
        int length = 0;
    };

    // Bit n stands for pitch class n (key modulo 12, so bit 0 is C).
    explicit CSearchChord(WORD pitchClassMask);
    CSearchChord(const CSearchChord&) = delete;
    CSearchChord& operator=(const CSearchChord&) = delete;
    virtual ~CSearchChord();

    // Runs the search and reports it: a mask of fewer than two pitch classes is refused with
    // "音階を2つ以上指定してください。"; every stretch found is one output line, and a search
    // without result says "対象の和音は見つかりませんでした。".
    void Search();

    // The stretches of the last search, sorted and merged.
    const CArray<CTickRange, const CTickRange&>& GetFound() const { return m_found; }

private:
    using CRangeList = CArray<CTickRange, const CTickRange&>;

    void Analyse();
    void Report();
    // "%d:%d:%d" (measure, beat, tick) with "UseBeat" on, else "%d:%d" (measure, tick).
    CString FormatTick(int tick) const;
    // Inserts [tick, end) after the ranges that start at or before tick and merges it with every
    // neighbour it overlaps or touches.
    static void InsertRange(CRangeList* list, int tick, int end);

    WORD m_pitchClassMask;
    std::unique_ptr<CCindelData> m_expandedCopy; // only when the song holds measure links
    CCindelData* m_song = nullptr;               // the view's song or the expanded copy
    CRangeList m_covered;
    CRangeList m_found;
};
