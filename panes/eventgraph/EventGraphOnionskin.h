#pragma once

// The onion skin of one event-graph pane: up to seven other value lanes of the current track
// (note velocities or controller macros), each in its own colour, drawn faintly behind the pane's
// own curve. Kept in "EventGraphOnionskin%02d.dat" of the per-user folder (pane index 00 or 01)
// in the compressed chunk container. User-interface thread only.

#include <memory>
#include <vector>

#include "foundation/ChunkSerializer.h"
#include "platform/core/String.h"
#include "platform/core/Types.h"

class CEventGraphWnd;
class CIniFile;

class CEventGraphOnionskin : public CChunkSerializer {
public:
    static constexpr int kMaxEntries = 7;
    static constexpr COLORREF kDefaultColor = 0x00A8A8FF; // RGB(255, 168, 168)
    static constexpr WORD kChunkEntry = 1000;
    static constexpr WORD kChunkShowAnchors = 1001;
    static constexpr WORD kChunkBehindGrid = 1002;
    static constexpr WORD kChunkEntryId = 1000;
    static constexpr WORD kChunkEntryColor = 1001;
    static constexpr WORD kChunkEntryVisible = 1002;

    class CSkinData : public CChunkSerializer {
    public:
        CSkinData() = default;
        CSkinData(int id, COLORREF color, BYTE visible) : m_id(id), m_color(color), m_visible(visible) {}
        void Write(CChunkFile& file) const override;
        void ReadChunk(CFileUtility& file, WORD id, DWORD size) override;
        std::unique_ptr<CSkinData> Clone() const {
            return std::make_unique<CSkinData>(m_id, m_color, m_visible);
        }
        // A preset's "%d,%d,%d" (id, colour, visible). Reading takes a text only when it splits
        // into at least three parts at ","; false otherwise (the entry unchanged).
        bool ExchangeIni(CIniFile* file, BOOL save, const CString& section, const CString& key);

        int m_id = -1; // -1 velocity, else a controller macro id
        COLORREF m_color = kDefaultColor;
        BYTE m_visible = 1;
    };

    explicit CEventGraphOnionskin(const CEventGraphWnd* pane);

    void Write(CChunkFile& file) const override;
    void ReadChunk(CFileUtility& file, WORD id, DWORD size) override;
    void OnBeginRead() override;
    void OnEndRead() override {}
    CString GetFormatId() const override { return "EventGraphOnionskin"; }

    CString GetFilePath() const;
    // A missing or broken file leaves the defaults silently.
    void Load();
    // Failures are shown by the container's message box.
    void Save() const;

    int GetCount() const { return static_cast<int>(m_entries.size()); }
    CSkinData* GetEntry(int index) const { return m_entries[static_cast<size_t>(index)].get(); }
    // Appends unless the list is full; false then.
    bool Add(std::unique_ptr<CSkinData> entry);
    void RemoveAll() { m_entries.clear(); }

    BYTE m_showAnchors = 1;
    BYTE m_behindGrid = 0;

private:
    const CEventGraphWnd* m_pane;
    std::vector<std::unique_ptr<CSkinData>> m_entries;
};
