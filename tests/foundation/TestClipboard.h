#pragma once

// A clipboard in memory for tests: it owns the blocks placed on it and is installed while it
// lives. m_openable and m_accepts make opening and placing fail.

#include <map>
#include <utility>
#include <vector>

#include "foundation/ChunkSerializer.h"
#include "foundation/ClipboardBlock.h"
#include "platform/core/File.h"

class CTestClipboard : public IClipboardHost {
public:
    CTestClipboard() { SetClipboardHost(this); }
    ~CTestClipboard() override {
        SetClipboardHost(nullptr);
        Empty();
    }
    CTestClipboard(const CTestClipboard&) = delete;
    CTestClipboard& operator=(const CTestClipboard&) = delete;

    bool Open() override { return m_openable && !std::exchange(m_open, true); }
    void Close() override { m_open = false; }
    bool IsFormatAvailable(UINT format) override { return m_data.count(format) != 0; }
    bool Empty() override {
        for (auto& entry : m_data)
            GlobalFree(entry.second);
        m_data.clear();
        return true;
    }
    bool SetData(UINT format, HGLOBAL block) override {
        if (!m_accepts)
            return false;
        GlobalFree(m_data[format]);
        m_data[format] = block;
        return true;
    }
    HGLOBAL GetData(UINT format) override { return m_data.count(format) ? m_data[format] : nullptr; }

    // Puts raw bytes under format, as another program might.
    void PutBytes(UINT format, const std::vector<BYTE>& bytes) {
        CGlobalMemory block;
        block.Alloc(GMEM_MOVEABLE | kGlobalMemoryShare, bytes.size());
        if (!bytes.empty())
            std::copy(bytes.begin(), bytes.end(), static_cast<BYTE*>(block.Lock()));
        block.Unlock();
        Empty();
        SetData(format, block.Detach());
    }
    // Puts the container of data under format, as the copy command does.
    void PutContainer(UINT format, const CChunkSerializer& data) {
        CMemFile file;
        data.Save(file, nullptr);
        PutBytes(format, file.Detach());
    }
    // Reads the container under format into data; false when there is none or it is damaged.
    bool LoadContainer(UINT format, CChunkSerializer* data) {
        HGLOBAL handle = GetData(format);
        if (!handle)
            return false;
        CGlobalMemory block(handle, false);
        const auto* bytes = static_cast<const BYTE*>(block.Lock());
        if (!bytes)
            return false;
        CMemFile file(bytes, static_cast<UINT>(block.GetSize()));
        return data->Load(file, nullptr);
    }

    bool m_openable = true;
    bool m_accepts = true;
    bool m_open = false;
    std::map<UINT, HGLOBAL> m_data;
};
