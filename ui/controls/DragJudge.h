#pragma once

// Decides when a pressed mouse button has moved far enough (6 pixels) to start a drag; it
// answers yes exactly once per press.

#include "platform/core/Geometry.h"

class CDragJudge {
public:
    static constexpr double kThreshold = 6.0;

    virtual ~CDragJudge() = default;

    // At the button press.
    void Start(CPoint point);
    // At each move while the button is held: TRUE once, when the drag starts.
    BOOL Judge(CPoint point);
    // The next Judge starts the drag without the threshold.
    void Force() { m_forced = 1; }
    BOOL IsStarted() const { return m_started; }

private:
    POINT m_start;
    BYTE m_started = 0;
    BYTE m_forced = 0;
};
