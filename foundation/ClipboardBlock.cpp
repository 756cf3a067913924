#include "foundation/ClipboardBlock.h"

#include <cstring>
#include <mutex>
#include <vector>

#include "platform/core/MessageSink.h"

namespace {

IClipboardHost* g_clipboardHost = nullptr;

// Registered format names; the id of entry i is kFirstRegisteredFormat + i.
constexpr UINT kFirstRegisteredFormat = 0xC000;
constexpr size_t kMaximumRegisteredFormats = 0x4000;
std::mutex g_formatLock;
std::vector<CString> g_formatNames;

} // namespace

CGlobalMemory::~CGlobalMemory() {
    Unlock();
    Free();
}

bool CGlobalMemory::Alloc(UINT flags, size_t bytes) {
    Free();
    if (!m_owned && m_handle) {
        // A borrowed block is let go, never freed.
        Unlock();
        m_handle = nullptr;
    }
    m_handle = GlobalAlloc(flags, bytes);
    m_owned = m_handle != nullptr;
    m_locked = false;
    return m_handle != nullptr;
}

void* CGlobalMemory::Lock() {
    if (!m_handle)
        return nullptr;
    void* data = GlobalLock(m_handle);
    if (data)
        m_locked = true;
    return data;
}

bool CGlobalMemory::Unlock() {
    if (!m_locked)
        return false;
    GlobalUnlock(m_handle);
    m_locked = false;
    return true;
}

size_t CGlobalMemory::GetSize() const {
    return m_handle ? GlobalSize(m_handle) : 0;
}

bool CGlobalMemory::Free() {
    if (!m_owned || !m_handle)
        return false;
    Unlock();
    GlobalFree(m_handle);
    m_handle = nullptr;
    m_owned = false;
    return true;
}

HGLOBAL CGlobalMemory::Detach() {
    if (!m_owned || !m_handle)
        return nullptr;
    Unlock();
    HGLOBAL handle = m_handle;
    m_handle = nullptr;
    m_owned = false;
    return handle;
}

void SetClipboardHost(IClipboardHost* host) {
    g_clipboardHost = host;
}

IClipboardHost* GetClipboardHost() {
    return g_clipboardHost;
}

UINT RegisterClipboardFormat(const CString& name) {
    if (name.IsEmpty())
        return 0;
    std::lock_guard<std::mutex> lock(g_formatLock);
    for (size_t i = 0; i < g_formatNames.size(); ++i)
        if (g_formatNames[i].CompareNoCase(name) == 0)
            return kFirstRegisteredFormat + static_cast<UINT>(i);
    if (g_formatNames.size() >= kMaximumRegisteredFormats)
        return 0;
    g_formatNames.push_back(name);
    return kFirstRegisteredFormat + static_cast<UINT>(g_formatNames.size() - 1);
}

CString GetClipboardFormatName(UINT format) {
    std::lock_guard<std::mutex> lock(g_formatLock);
    if (format < kFirstRegisteredFormat || format - kFirstRegisteredFormat >= g_formatNames.size())
        return CString();
    return g_formatNames[format - kFirstRegisteredFormat];
}

void CopyTextToClipboard(const CString& text) {
    IClipboardHost* clipboard = GetClipboardHost();
    if (!clipboard || !clipboard->Open()) {
        AfxMessageBox("クリップボードのオープンに失敗しました。", MB_OK);
        return;
    }
    CGlobalMemory block;
    const size_t length = static_cast<size_t>(text.GetLength());
    if (block.Alloc(GMEM_MOVEABLE | GMEM_ZEROINIT, length + 1)) {
        if (void* data = block.Lock()) {
            std::memcpy(data, text.GetString(), length);
            block.Unlock();
            clipboard->Empty();
            HGLOBAL handle = block.Detach();
            if (!clipboard->SetData(CF_TEXT, handle))
                GlobalFree(handle); // the clipboard did not take it
        }
    }
    clipboard->Close();
}
