#pragma once

// A value-change rule of the batch-change dialog and the commands that change many events at
// once: set, percent, multiply, divide, add or subtract a number.

#include "platform/core/String.h"

class CBatchChangeInfo {
public:
    enum EType : int {
        kNone = 0,
        kSet = 1,
        kPercent = 2,
        kMultiply = 3,
        kDivide = 4,
        kAdd = 5,
        kSubtract = 6,
    };

    CBatchChangeInfo() = default;
    CBatchChangeInfo(int type, float value) : m_value(value), m_type(type) {}
    CBatchChangeInfo(const CBatchChangeInfo& other) = default;
    CBatchChangeInfo& operator=(const CBatchChangeInfo& other) = default;
    virtual ~CBatchChangeInfo() = default;

    // A leading "*", "/", "+" or "-", a trailing "%", or a plain number to set; an empty text
    // leaves the rule as it is.
    void Parse(const CString& text);
    float Apply(float value) const;
    // An add or subtract rule by a random amount in [low, high]; low <= high.
    void SetRandomOffset(int low, int high);

    float m_value = 0.0f;
    int m_type = kNone;
};
