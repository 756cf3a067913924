#include "song/EventListFilter.h"

bool CEventListFilter::IsControlChangeShown(int id) const {
    if (m_flags & kAllControlChanges)
        return true;
    return m_controlChanges && id >= 0 && id < kControlChangeIdCount && m_controlChanges[id] != 0;
}

void CEventListFilter::SetControlChangeShown(int id, bool shown) {
    if (id < 0 || id >= kControlChangeIdCount)
        return;
    if (!m_controlChanges) {
        if (!shown)
            return;
        m_controlChanges = std::make_unique<BYTE[]>(kControlChangeIdCount);
    }
    m_controlChanges[id] = shown ? 1 : 0;
}
