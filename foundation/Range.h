#pragma once

#include <algorithm>
#include <climits>

// The end of a span of ticks (or a tick moved by a step), added in 64 bits and held to the int
// range: what would end past the largest tick (INT_MAX) ends there instead of wrapping around,
// so that drawing, hit testing and grids near the end of a song see a span that still ends after
// it starts.
inline int AddTicks(long long tick, long long length) {
    return static_cast<int>(
        std::clamp(tick + length, static_cast<long long>(INT_MIN), static_cast<long long>(INT_MAX)));
}

// A pair of ints for tick intervals and value ranges. Extend treats it as half-open (end is
// the first value after it); nothing enforces begin <= end until Normalize.
class CRange {
public:
    CRange() = default;
    CRange(int first, int last) : begin(first), end(last) {}

    void Normalize() {
        if (end < begin) {
            const int swap = begin;
            begin = end;
            end = swap;
        }
    }
    // Grows the range so that value lies inside; an empty range becomes [value, value + 1).
    void Extend(int value) {
        if (begin >= end) {
            begin = value;
            end = value + 1;
        } else if (value < begin) {
            begin = value;
        } else if (end < value + 1) {
            end = value + 1;
        }
    }
    bool IsEmpty() const { return begin >= end; }
    bool operator==(const CRange& other) const { return begin == other.begin && end == other.end; }
    bool operator!=(const CRange& other) const { return !(*this == other); }

    int begin = 0;
    int end = 0;
};
