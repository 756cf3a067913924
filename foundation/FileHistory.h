#pragma once

// The recent-file list: the paths of the songs opened or saved last, newest first, at most 20
// when a path is added, stored in an ini section as "DataSize" and "Path_%02d" values. Paths are
// equal when they compare equal without regard to case (double-byte characters exactly).

#include "platform/core/Collections.h"

class CIniFile;
class CCmdUI;

class CFileHistory {
public:
    static constexpr int kMaxEntries = 20;

    CFileHistory() = default;
    virtual ~CFileHistory() = default;

    // Moves or puts path to the front and drops what lies beyond the 20th entry.
    void Add(const CString& path);
    // Removes the first entry equal to path.
    void Remove(const CString& path);
    // The index of the first entry equal to path, -1 when there is none.
    int Find(const CString& path) const;

    void Save(const char* section, CIniFile* ini) const;
    // Replaces the list with the stored one. A stored count is bounded to 0..20, so that a
    // damaged or hand-edited file cannot make the list read thousands of keys; a count past 20
    // is told on the output pane with the number of entries left out.
    void Load(const char* section, CIniFile* ini);

    int GetCount() const { return m_paths.GetSize(); }
    CString GetAt(int index) const { return index >= 0 && index < GetCount() ? m_paths[index] : CString(); }

    // The callback of the numbered menus: the text of entry index (no check mark); false when
    // there is no such entry. context is the CFileHistory.
    static bool GetMenuEntry(int index, CString* text, bool* check, void* context);
    // Shows the list in the menu items firstId..lastId (UpdateNumberedMenu with the empty text
    // "最近使ったファイル"). Defined with the numbered menus in platform/gui, which the user
    // interface links.
    void UpdateMenu(CCmdUI* cmdUI, UINT firstId, UINT lastId);

private:
    CStringArray m_paths;
};
