#include "ui/controls/DragJudge.h"

#include "foundation/Utility.h"

void CDragJudge::Start(CPoint point) {
    m_start = point;
    m_started = 0;
    m_forced = 0;
}

BOOL CDragJudge::Judge(CPoint point) {
    if (m_started)
        return FALSE;
    if (!m_forced && PointDistance(m_start, point) < kThreshold)
        return FALSE;
    m_forced = 0;
    m_started = 1;
    return TRUE;
}
