#pragma once

// Movable memory blocks, the currency of the clipboard. A handle owns its bytes until
// GlobalFree; GlobalLock returns their address (stable until the block is reallocated).

#include "platform/core/Types.h"

struct SGlobalBlock;
using HGLOBAL = SGlobalBlock*;

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;

// Null when the size cannot be allocated.
HGLOBAL GlobalAlloc(UINT flags, size_t size);
HGLOBAL GlobalReAlloc(HGLOBAL block, size_t size, UINT flags);
void* GlobalLock(HGLOBAL block);
BOOL GlobalUnlock(HGLOBAL block);
size_t GlobalSize(HGLOBAL block);
// Returns null on success, as the system call it stands for.
HGLOBAL GlobalFree(HGLOBAL block);

// Gives the pages that the heap holds free back to the system. The allocator keeps what a
// large free returns for later use; after millions of small objects (a song's events, an edit's
// history) were deleted, that can be hundreds of megabytes that nothing uses. Costs a walk of the
// heap: call it after large frees only.
void ReleaseFreedMemory();
