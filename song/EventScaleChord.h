#pragma once

// The scale in force and the chord sounding from the event's tick on: a built-in scale or
// chord type (by id) on a root, or a custom set of pitch classes with a name of its own. The
// song rebuilds its scale and chord lists from these conductor-track events. They send nothing.

#include <array>

#include "song/EventBase.h"

class CScale;
class CChord;
class CScaleChordRecord;

// Fields, stored form and rules shared by the two kinds.
class CEventScaleChordBase : public CEventBase {
public:
    static constexpr WORD kChunkRoot = 2001;   // BYTE
    static constexpr WORD kChunkTypeId = 2002; // DWORD
    static constexpr WORD kChunkKeySet = 2003; // 12 raw bytes, only with a custom set
    static constexpr WORD kChunkName = 2004;   // string, only with a custom set

    CEventScaleChordBase(const CEventScaleChordBase& other);
    CEventScaleChordBase& operator=(const CEventScaleChordBase& other) = delete;

    BYTE GetRoot() const { return m_root; }
    // Taken modulo 12.
    void SetRoot(int root) { m_root = static_cast<BYTE>(((root % 12) + 12) % 12); }
    int GetTypeId() const { return m_typeId; }
    void SetTypeId(int id) { m_typeId = id; }
    // The twelve guide codes from C; null without a custom set.
    const BYTE* GetCustomKeySet() const { return m_customKeySet ? m_customKeySet->data() : nullptr; }
    void CopyCustomKeySet(const BYTE keySet[12]);
    void FreeCustomKeySet() { m_customKeySet.reset(); }
    const CString& GetCustomName() const { return m_customName; }
    void SetCustomName(const CString& name) { m_customName = name; }

    void Write(CChunkFile& file) const override;
    // A root outside 0..11 reads as 0; a set chunk shorter than 12 bytes is ignored.
    void ReadChunk(CFileUtility& file, WORD id, DWORD size) override;

    // The object's size plus the custom set's.
    int GetMemorySize() const override;
    bool IsMovable() const override { return true; }
    // Same kind, tick, root, id and custom name, and equal custom sets (or none on both sides).
    bool IsEqual(const CEventBase& other) const override;
    bool IsAllowedInTrack(bool conductor) const override { return conductor; }

protected:
    CEventScaleChordBase() = default;
    // Takes root, id and name and a copy of the set from a record.
    explicit CEventScaleChordBase(const CScaleChordRecord& record);
    // Fills a record with root, id and, with a set, the set and the name.
    void FillRecord(CScaleChordRecord* record) const;
    // A clone of this event, edited in the property dialog, replaces the event at eventIndex of
    // the current track after OK.
    void EditInDialog(int eventIndex, bool chord);

private:
    BYTE m_root = 0;
    int m_typeId = 100;
    std::unique_ptr<std::array<BYTE, 12>> m_customKeySet;
    CString m_customName;
};

class CEventScale : public CEventScaleChordBase {
public:
    CEventScale() = default;
    CEventScale(const CEventScale& other) = default;
    explicit CEventScale(const CScale& scale);

    // A new record of the event (caller owns it).
    std::unique_ptr<CScale> ToScale() const;

    int GetType() const override { return kEventTypeScale; }
    std::unique_ptr<CEventBase> Clone() const override;
    void ShowPropertyDialog(int eventIndex, int trackIndex) override;
    bool MatchesSelectionFilter(const CSelectionFilter* filter, int eventIndex, CTrack* track) const override;
    bool MatchesListFilter(const CEventListFilter* filter) const override;
    CString GetDescription() const override;
    DWORD GetUpdateFlags() const override { return kUpdateScales; }
    // "Scale: " followed by the custom name, or by the root and scale name.
    CString GetNameText() const override;
};

class CEventChord : public CEventScaleChordBase {
public:
    CEventChord() = default;
    CEventChord(const CEventChord& other) = default;
    explicit CEventChord(const CChord& chord);

    std::unique_ptr<CChord> ToChord() const;

    int GetType() const override { return kEventTypeChord; }
    std::unique_ptr<CEventBase> Clone() const override;
    void ShowPropertyDialog(int eventIndex, int trackIndex) override;
    bool MatchesSelectionFilter(const CSelectionFilter* filter, int eventIndex, CTrack* track) const override;
    bool MatchesListFilter(const CEventListFilter* filter) const override;
    CString GetDescription() const override;
    DWORD GetUpdateFlags() const override { return kUpdateChords; }
    CString GetNameText() const override;
};
