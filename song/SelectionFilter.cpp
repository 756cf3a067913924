#include "song/SelectionFilter.h"

bool CSelectionFilter::IsControlChangeIdAccepted(int id) const {
    if (!m_controlChangeIds)
        return true;
    return id >= 0 && id < kControlChangeIdCount && m_controlChangeIds[id] != 0;
}

void CSelectionFilter::Reset() {
    m_flags = 0;
    m_outside = 0;
    m_controlChangeIds.reset();
    m_noteWindow = 0;
}
