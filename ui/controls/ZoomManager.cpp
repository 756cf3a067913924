#include "ui/controls/ZoomManager.h"

void CZoomManager::SetSteps(const int* steps, int count) {
    m_steps.RemoveAll();
    for (int i = 0; steps && i < count; ++i)
        m_steps.Add(steps[i]);
}

BOOL CZoomManager::HasSmaller(int current) const {
    return !m_steps.IsEmpty() && m_steps[0] < current;
}

int CZoomManager::GetSmaller(int current) const {
    for (int i = m_steps.GetSize() - 1; i >= 0; --i) {
        if (m_steps[i] < current)
            return m_steps[i];
    }
    return current;
}

BOOL CZoomManager::HasLarger(int current) const {
    return !m_steps.IsEmpty() && m_steps[m_steps.GetUpperBound()] > current;
}

int CZoomManager::GetLarger(int current) const {
    for (int i = 0; i < m_steps.GetSize(); ++i) {
        if (m_steps[i] > current)
            return m_steps[i];
    }
    return current;
}
