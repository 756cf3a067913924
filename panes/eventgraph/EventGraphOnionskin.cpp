#include "panes/eventgraph/EventGraphOnionskin.h"

#include <cstdlib>

#include "foundation/FileUtility.h"
#include "foundation/HostServices.h"
#include "foundation/IniFile.h"
#include "foundation/Utility.h"
#include "panes/eventgraph/EventGraphWnd.h"

void CEventGraphOnionskin::CSkinData::Write(CChunkFile& file) const {
    file.WriteDwordChunk(kChunkEntryId, static_cast<DWORD>(m_id));
    file.WriteDwordChunk(kChunkEntryColor, m_color);
    file.WriteByteChunk(kChunkEntryVisible, m_visible);
}

void CEventGraphOnionskin::CSkinData::ReadChunk(CFileUtility& file, WORD id, DWORD size) {
    switch (id) {
    case kChunkEntryId:
        if (size >= 4)
            m_id = static_cast<int>(file.ReadDword());
        break;
    case kChunkEntryColor:
        if (size >= 4)
            m_color = file.ReadDword();
        break;
    case kChunkEntryVisible:
        if (size >= 1)
            m_visible = file.ReadByte();
        break;
    default:
        break;
    }
}

bool CEventGraphOnionskin::CSkinData::ExchangeIni(CIniFile* file, BOOL save, const CString& section,
                                                  const CString& key) {
    if (save) {
        CString text;
        text.Format("%d,%d,%d", m_id, static_cast<int>(m_color), m_visible ? 1 : 0);
        return file->WriteString(section, key, text);
    }
    const CString text = file->GetString(section, key, "");
    CStringArray parts;
    SplitString(&parts, text, ",");
    if (parts.GetSize() < 3)
        return false;
    m_id = std::atoi(parts[0]);
    m_color = static_cast<COLORREF>(std::strtoul(parts[1], nullptr, 10));
    m_visible = std::atoi(parts[2]) != 0 ? 1 : 0;
    return true;
}

CEventGraphOnionskin::CEventGraphOnionskin(const CEventGraphWnd* pane) : m_pane(pane) {}

void CEventGraphOnionskin::Write(CChunkFile& file) const {
    file.WriteByteChunk(kChunkShowAnchors, m_showAnchors);
    file.WriteByteChunk(kChunkBehindGrid, m_behindGrid);
    for (const auto& entry : m_entries)
        file.WriteObjectChunk(kChunkEntry, entry.get());
}

void CEventGraphOnionskin::ReadChunk(CFileUtility& file, WORD id, DWORD size) {
    switch (id) {
    case kChunkShowAnchors:
        if (size >= 1)
            m_showAnchors = file.ReadByte();
        break;
    case kChunkBehindGrid:
        if (size >= 1)
            m_behindGrid = file.ReadByte();
        break;
    case kChunkEntry:
        // The palette has room for seven lanes; later entries (of another version) are skipped.
        if (GetCount() < kMaxEntries) {
            auto entry = std::make_unique<CSkinData>();
            entry->ReadChunks(file, size);
            m_entries.push_back(std::move(entry));
        }
        break;
    default:
        break;
    }
}

void CEventGraphOnionskin::OnBeginRead() {
    m_entries.clear();
}

CString CEventGraphOnionskin::GetFilePath() const {
    CString path;
    path.Format("%sEventGraphOnionskin%02d.dat", GetIniFolder().GetString(),
                m_pane ? m_pane->GetPaneIndex() : 0);
    return path;
}

void CEventGraphOnionskin::Load() {
    CString error;
    LoadFromFile(GetFilePath(), &error);
}

void CEventGraphOnionskin::Save() const {
    SaveToFile(GetFilePath(), nullptr);
}

bool CEventGraphOnionskin::Add(std::unique_ptr<CSkinData> entry) {
    if (GetCount() >= kMaxEntries)
        return false;
    m_entries.push_back(std::move(entry));
    return true;
}
