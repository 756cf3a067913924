#include "foundation/FileHistory.h"

#include <algorithm>

#include "foundation/IniFile.h"
#include "platform/core/MessageSink.h"

void CFileHistory::Add(const CString& path) {
    Remove(path);
    m_paths.InsertAt(0, path);
    while (m_paths.GetSize() > kMaxEntries)
        m_paths.RemoveAt(m_paths.GetSize() - 1);
}

void CFileHistory::Remove(const CString& path) {
    const int index = Find(path);
    if (index >= 0)
        m_paths.RemoveAt(index);
}

int CFileHistory::Find(const CString& path) const {
    for (int i = 0; i < m_paths.GetSize(); ++i) {
        if (m_paths[i].CompareNoCase(path) == 0)
            return i;
    }
    return -1;
}

void CFileHistory::Save(const char* section, CIniFile* ini) const {
    if (!ini)
        return;
    ini->WriteInt(section, "DataSize", m_paths.GetSize());
    for (int i = 0; i < m_paths.GetSize(); ++i)
        ini->WriteString(section, FormatText("Path_%02d", i), m_paths[i]);
}

void CFileHistory::Load(const char* section, CIniFile* ini) {
    m_paths.RemoveAll();
    if (!ini)
        return;
    // The list shows kMaxEntries paths: a stored count past it is held there, and what it leaves
    // out is told once, on the output pane.
    const int stored = ini->GetInt(section, "DataSize", 0);
    const int count = std::clamp(stored, 0, kMaxEntries);
    if (stored > kMaxEntries)
        OutputMessage(0x30, "%s: 最近使ったファイルは %d 個までです。残りの %d 個は読み込みませんでした。",
                      ini->GetPath().GetString(), kMaxEntries, stored - kMaxEntries);
    for (int i = 0; i < count; ++i)
        m_paths.Add(ini->GetString(section, FormatText("Path_%02d", i), ""));
}

bool CFileHistory::GetMenuEntry(int index, CString* text, bool* check, void* context) {
    const auto* history = static_cast<const CFileHistory*>(context);
    if (!history || index < 0 || index >= history->GetCount())
        return false;
    if (text)
        *text = history->GetAt(index);
    if (check)
        *check = false;
    return true;
}
