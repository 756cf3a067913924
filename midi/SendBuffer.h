#pragma once

// Scratch memory for one system-exclusive block being assembled for a send. Blocks of the
// usual sizes live on the caller's stack; a longer one uses a buffer of the calling thread that
// is kept and reused, so that a send allocates nothing once the thread has met its longest
// block. Every thread has its own memory: the playback thread and an audition on the
// user-interface thread never share a buffer. One CSendBuffer per send; not re-entrant.

#include <cstddef>

#include "platform/core/Types.h"

class CSendBuffer {
public:
    static constexpr size_t kInlineSize = 512;

    CSendBuffer() = default;
    CSendBuffer(const CSendBuffer&) = delete;
    CSendBuffer& operator=(const CSendBuffer&) = delete;

    // At least size bytes, valid until the next Reserve or the end of this object.
    BYTE* Reserve(size_t size);

private:
    BYTE m_inline[kInlineSize];
};
