#pragma once

// The event list's display filter as the events test it: a flag word (bit 0 = filter on, bit N
// = event kind N shown) and a table of the controller macros shown. The event list pane owns it.

#include <memory>

#include "platform/core/Types.h"

class CEventListFilter {
public:
    enum EFlag : int {
        kOn = 0x1,
        kAllControlChanges = 0x8, // bit 3
    };
    static constexpr int kControlChangeIdCount = 1301; // macro ids 0..1300

    virtual ~CEventListFilter() = default;

    bool IsOn() const { return (m_flags & kOn) != 0; }
    bool IsBitSet(int bit) const { return bit >= 0 && bit < 32 && (m_flags & (1 << bit)) != 0; }
    // True when all control changes are shown, else when the table marks the id.
    bool IsControlChangeShown(int id) const;
    // Marks or clears one id; the table is allocated (all hidden) when the first id is set.
    void SetControlChangeShown(int id, bool shown);

    int m_flags = 0;
    std::unique_ptr<BYTE[]> m_controlChanges; // null: no id shown
};
