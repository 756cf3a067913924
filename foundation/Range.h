#pragma once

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
