#pragma once

// An ascending list of zoom steps: whether a smaller or larger step than the current value
// exists, and which one.

#include "platform/core/Collections.h"

class CZoomManager {
public:
    virtual ~CZoomManager() = default;

    void SetSteps(const int* steps, int count);
    BOOL HasSmaller(int current) const;
    // The largest step below current; current when there is none.
    int GetSmaller(int current) const;
    BOOL HasLarger(int current) const;
    // The smallest step above current; current when there is none.
    int GetLarger(int current) const;

private:
    CArray<int, int> m_steps;
};
