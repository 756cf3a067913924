#pragma once

// The clipboard as the engine sees it. Data goes over in movable memory blocks: copying fills a
// new block and hands it to the clipboard, pasting borrows the clipboard's block and reads it.
// The clipboard itself belongs to the user interface, which installs an IClipboardHost at start;
// tests install a fake. Without a host the clipboard cannot be opened. User-interface thread
// only, except RegisterClipboardFormat and GetClipboardFormatName, which any thread may call.

#include <cstddef>

#include "platform/core/Memory.h"
#include "platform/core/String.h"

// Plain text in the program's code page.
constexpr UINT CF_TEXT = 1;
// Allocation flag of blocks meant for the clipboard (shareable between programs).
constexpr UINT kGlobalMemoryShare = 0x2000;

// One movable memory block, owned or borrowed. A borrowed block (the clipboard's) is never freed.
class CGlobalMemory {
public:
    CGlobalMemory() = default;
    // Wraps an existing block; owned says whether this object frees it.
    CGlobalMemory(HGLOBAL handle, bool owned) : m_handle(handle), m_owned(handle && owned) {}
    CGlobalMemory(const CGlobalMemory&) = delete;
    CGlobalMemory& operator=(const CGlobalMemory&) = delete;
    // Unlocks, then frees an owned block.
    virtual ~CGlobalMemory();

    // Frees a block this object owns and allocates a new one of bytes bytes, which it owns;
    // false when the allocation fails (the object then holds no block).
    bool Alloc(UINT flags, size_t bytes);
    // The block's bytes, locked until Unlock; null without a block or when locking fails. A
    // block of 0 bytes may answer null.
    void* Lock();
    // Unlocks when locked; answers whether it was.
    bool Unlock();
    // 0 without a block.
    size_t GetSize() const;
    // Only for an owned block: frees it and forgets the handle. A borrowed block stays (false).
    bool Free();
    // Only for an owned block: unlocks it and hands it over (to the clipboard, which owns it
    // from then on); null for a borrowed block, which stays wrapped.
    HGLOBAL Detach();

    HGLOBAL GetHandle() const { return m_handle; }
    bool IsLocked() const { return m_locked; }
    bool IsOwned() const { return m_owned; }

private:
    HGLOBAL m_handle = nullptr;
    bool m_locked = false;
    bool m_owned = false;
};

// The platform clipboard. Open and Close bracket every other call.
class IClipboardHost {
public:
    virtual ~IClipboardHost() = default;
    // False when another program holds it.
    virtual bool Open() = 0;
    virtual void Close() = 0;
    virtual bool IsFormatAvailable(UINT format) = 0;
    // Removes every format; the program then owns the clipboard's content.
    virtual bool Empty() = 0;
    // On success the clipboard owns block; on failure the caller still does.
    virtual bool SetData(UINT format, HGLOBAL block) = 0;
    // The clipboard's block of the format, which it keeps owning; null when there is none.
    virtual HGLOBAL GetData(UINT format) = 0;
};

// Installs the clipboard (null removes it); the caller keeps ownership.
void SetClipboardHost(IClipboardHost* host);
// Null when none is installed.
IClipboardHost* GetClipboardHost();

// The id of a registered format: the same name (compared without case) always answers the same
// id, from 0xC000 up; 0 for an empty name.
UINT RegisterClipboardFormat(const CString& name);
// The name a registered format was registered under; empty for other ids.
CString GetClipboardFormatName(UINT format);

// Places text on the clipboard as CF_TEXT (a zero-filled block of its length + 1 bytes). When
// the clipboard cannot be opened it says so in a message box; when no block can be had
// nothing is placed.
void CopyTextToClipboard(const CString& text);
