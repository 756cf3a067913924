#include "platform/core/Memory.h"

#include <new>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

struct SGlobalBlock {
    std::vector<BYTE> bytes;
    int locks = 0;
};

HGLOBAL GlobalAlloc(UINT, size_t size) {
    try {
        auto* block = new SGlobalBlock;
        block->bytes.resize(size); // always zeroed
        return block;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

HGLOBAL GlobalReAlloc(HGLOBAL block, size_t size, UINT) {
    if (!block)
        return nullptr;
    try {
        block->bytes.resize(size);
        return block;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void* GlobalLock(HGLOBAL block) {
    if (!block)
        return nullptr;
    ++block->locks;
    return block->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL block) {
    if (!block || block->locks == 0)
        return FALSE;
    return --block->locks > 0;
}

size_t GlobalSize(HGLOBAL block) {
    return block ? block->bytes.size() : 0;
}

HGLOBAL GlobalFree(HGLOBAL block) {
    delete block;
    return nullptr;
}

void ReleaseFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
