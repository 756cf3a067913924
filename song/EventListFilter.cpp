#include "song/EventListFilter.h"

#include <algorithm>
#include <vector>

#include "foundation/IniFile.h"
#include "platform/core/File.h"

bool CEventListFilter::IsControlChangeShown(int id) const {
    if (m_flags & kAllControlChanges)
        return true;
    return m_controlChanges && id >= 0 && id < kControlChangeIdCount && m_controlChanges[id] != 0;
}

void CEventListFilter::SetControlChangeShown(int id, bool shown) {
    if (id < 0 || id >= kControlChangeIdCount)
        return;
    if (!m_controlChanges) {
        if (!shown)
            return;
        m_controlChanges = std::make_unique<BYTE[]>(kControlChangeIdCount);
    }
    m_controlChanges[id] = shown ? 1 : 0;
}

CEventListFilter& CEventListFilter::operator=(const CEventListFilter& other) {
    if (this == &other)
        return *this;
    m_flags = other.m_flags;
    m_controlChanges.reset();
    if (other.m_controlChanges) {
        m_controlChanges = std::make_unique<BYTE[]>(kControlChangeIdCount);
        std::copy(other.m_controlChanges.get(), other.m_controlChanges.get() + kControlChangeIdCount,
                  m_controlChanges.get());
    }
    return *this;
}

void CEventListFilter::Clear() {
    m_controlChanges.reset();
    m_flags = 0;
}

void CEventListFilter::GetShownIds(CWordArray* ids) const {
    ids->RemoveAll();
    if (!m_controlChanges)
        return;
    for (int id = 0; id < kControlChangeIdCount; ++id) {
        if (m_controlChanges[id])
            ids->Add(static_cast<WORD>(id));
    }
}

void CEventListFilter::SetShownIds(const CWordArray* ids) {
    for (int i = 0; i < ids->GetSize(); ++i) {
        if (ids->GetAt(i) < kControlChangeIdCount)
            SetShown(ids->GetAt(i));
    }
}

bool CEventListFilter::SaveToFile(const CString& path) const {
    CWordArray ids;
    GetShownIds(&ids);
    std::vector<BYTE> data;
    data.reserve(7 + 2 * static_cast<size_t>(ids.GetSize()));
    data.push_back(0);
    const DWORD flags = static_cast<DWORD>(m_flags);
    for (int shift = 0; shift < 32; shift += 8)
        data.push_back(static_cast<BYTE>(flags >> shift));
    const WORD count = static_cast<WORD>(ids.GetSize());
    data.push_back(static_cast<BYTE>(count));
    data.push_back(static_cast<BYTE>(count >> 8));
    for (int i = 0; i < ids.GetSize(); ++i) {
        data.push_back(static_cast<BYTE>(ids[i]));
        data.push_back(static_cast<BYTE>(ids[i] >> 8));
    }
    return SaveFileContent(path, data.data(), data.size()) == SaveResult::saved;
}

void CEventListFilter::LoadFromFile(const CString& path) {
    Clear();
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::typeBinary))
        return;
    CWordArray ids;
    try {
        BYTE header[7];
        const UINT got = file.Read(header, sizeof header);
        if (got < 5 || header[0] != 0)
            return;
        m_flags = static_cast<int>(header[1] | header[2] << 8 | header[3] << 16 |
                                   static_cast<DWORD>(header[4]) << 24);
        if (got < 7)
            return;
        const int count = header[5] | header[6] << 8;
        for (int i = 0; i < count; ++i) {
            BYTE word[2];
            if (file.Read(word, 2) != 2)
                break;
            ids.Add(static_cast<WORD>(word[0] | word[1] << 8));
        }
    } catch (const CFileException&) {
        // What was read before the error stays.
    }
    SetShownIds(&ids);
}

void CEventListFilter::SaveToIni(CIniFile* ini, const char* section) const {
    CWordArray ids;
    GetShownIds(&ids);
    ini->WriteInt(section, "Flag", m_flags);
    ini->WriteInt(section, "CCSize", static_cast<int>(ids.GetSize()));
    if (ids.GetSize() > 0) {
        std::vector<BYTE> data;
        for (int i = 0; i < ids.GetSize(); ++i) {
            data.push_back(static_cast<BYTE>(ids[i]));
            data.push_back(static_cast<BYTE>(ids[i] >> 8));
        }
        ini->WriteStruct(section, "CCData", data.data(), static_cast<UINT>(data.size()));
    }
}

void CEventListFilter::LoadFromIni(const CIniFile* ini, const char* section) {
    Clear();
    m_flags = ini->GetInt(section, "Flag", 0);
    // The count sizes the buffer: only a count that the id range allows, and only when the
    // stored value holds exactly that many ids.
    const int count = ini->GetInt(section, "CCSize", 0);
    if (count <= 0 || count > kControlChangeIdCount)
        return;
    std::vector<BYTE> data(2 * static_cast<size_t>(count));
    if (!ini->GetStruct(section, "CCData", data.data(), static_cast<UINT>(data.size())))
        return;
    CWordArray ids;
    for (int i = 0; i < count; ++i)
        ids.Add(static_cast<WORD>(data[2 * i] | data[2 * i + 1] << 8));
    SetShownIds(&ids);
}
