#pragma once

// The stroke spreads the notes of each selected chord in time, as a strummed instrument does:
// the notes that start together are ordered by key, upward or downward as a pattern of stroke
// directions says, and each note after the first is delayed by a multiple of a step whose size
// follows the velocity of the chord's first note. Optionally the velocity rises or falls from
// note to note and the notes keep their old end tick.

#include <memory>
#include <vector>

#include "editing/CommandEventMulti.h"

class CCommandEventStroke : public CCommandEventMultiMoveUtility {
public:
    struct SEventInfo {
        CEventBase* event; // in its track while the table is in use
        int newTick;
        BYTE newVelocity;
    };
    struct STrackInfo {
        int track;
        CArray<SEventInfo, const SEventInfo&> events; // in track order
    };

    // pattern: one letter per chord, "u" an up-stroke (bass to treble), any other letter a
    // down-stroke, repeated for the chords of each track. The step in ticks goes linearly from
    // stepAtVelocity1 to stepAtVelocity127 (equal for a fixed step). velocityStep is added per
    // note position in the chord (0 = velocities unchanged).
    CCommandEventStroke(const CString& pattern, int stepAtVelocity1, int stepAtVelocity127, BYTE keepEnd,
                        int velocityStep);

    // Refuses without a selection, with an empty pattern, without tracks, and when a spread
    // note could not be placed (nothing changes then). A selection without chords succeeds.
    bool Execute() override;
    int GetSize() const override;
    CString GetName() const override { return "ストローク"; }

    bool Filter(const CEventBase* event, int track) override;
    std::unique_ptr<CCommand> CreateCommand(CEventBase* event, int track) override;

    // The table entry of event in the row of track; null when it takes no part.
    const SEventInfo* FindEventInfo(const CEventBase* event, int track) const;
    // The step for a chord whose first note has velocity.
    int GetStep(int velocity) const;

private:
    // Fills the table over [from, to) of tracks; answers whether any chord was found.
    bool BuildStrokeTable(const CUIntArray& tracks, int from, int to);

    int m_stepAtVelocity1;
    int m_stepAtVelocity127;
    CString m_pattern;
    int m_velocityStep;
    BYTE m_keepEnd;
    std::vector<std::unique_ptr<STrackInfo>> m_strokeTable;
};
