#pragma once

// The event list's display filter as the events test it: a flag word (bit 0 = filter on, bit N
// = event kind N shown) and a table of the controller macros shown. The event list pane owns it
// and stores it in "EventListFilter.dat"; the filter dialog's presets store it in an ini section.
//
// "EventListFilter.dat", little-endian: BYTE version 0, DWORD flags, WORD n, n WORD ids
// ascending. A file of another version, or none, loads as an empty filter (flags 0: off).

#include <memory>

#include "platform/core/Collections.h"
#include "platform/core/String.h"
#include "platform/core/Types.h"

class CIniFile;

class CEventListFilter {
public:
    enum EFlag : int {
        kOn = 0x1,
        kAllControlChanges = 0x8, // bit 3
    };
    static constexpr int kControlChangeIdCount = 1301; // macro ids 0..1300

    CEventListFilter() = default;
    CEventListFilter(const CEventListFilter& other) { *this = other; }
    CEventListFilter& operator=(const CEventListFilter& other);
    virtual ~CEventListFilter() = default;

    bool IsOn() const { return (m_flags & kOn) != 0; }
    bool IsBitSet(int bit) const { return bit >= 0 && bit < 32 && (m_flags & (1 << bit)) != 0; }
    // True when all control changes are shown, else when the table marks the id.
    bool IsControlChangeShown(int id) const;
    // Marks or clears one id; the table is allocated (all hidden) when the first id is set.
    void SetControlChangeShown(int id, bool shown);

    // Frees the table and sets the flags to 0.
    void Clear();
    void SetShown(int id) { SetControlChangeShown(id, true); }
    // Every id whose entry is set, ascending (ids is emptied first).
    void GetShownIds(CWordArray* ids) const;
    // SetShown for every id of the array up to 1300; larger ones are ignored.
    void SetShownIds(const CWordArray* ids);

    // The file form. Saving writes nothing when the file cannot be written; loading starts from
    // an empty filter and keeps what a short file held before its end.
    bool SaveToFile(const CString& path) const;
    void LoadFromFile(const CString& path);
    // The ini form: "Flag", "CCSize" and (with at least one id) "CCData", the ids as a
    // checksummed binary value. A "CCSize" outside 0..1301 or one that the stored data does not
    // match loads as no ids.
    void SaveToIni(CIniFile* ini, const char* section) const;
    void LoadFromIni(const CIniFile* ini, const char* section);

    int m_flags = 0;
    std::unique_ptr<BYTE[]> m_controlChanges; // null: no id shown
};
