#include "midi/SendBuffer.h"

#include <vector>

BYTE* CSendBuffer::Reserve(size_t size) {
    if (size <= kInlineSize)
        return m_inline;
    thread_local std::vector<BYTE> large;
    if (large.size() < size)
        large.resize(size);
    return large.data();
}
