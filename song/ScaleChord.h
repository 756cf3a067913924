#pragma once

// Scales and chords: a root pitch class with a built-in type or a custom set of pitch classes
// and a name of its own. The song keeps one list of each, keyed by measure, derived from the
// scale and chord events of the conductor track; the piano roll's scale guide and chord tools
// read the records' key colours. The chord manager also holds the recognition tables that name
// the chords formed by any set of pitch classes.

#include <array>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "foundation/ChunkSerializer.h"

// The pitch-class names "C", "C#", ... "B"; an index outside 0..11 is taken modulo 12.
const char* GetPitchClassName(int index);

// A list item of the scale or chord lists that the dialogs show: the type's name and its id as
// item data.
struct SScaleChordListItem {
    CString m_name;
    DWORD m_id;
};

// The fields and stored form shared by scales and chords.
class CScaleChordRecord : public CChunkSerializer {
public:
    CScaleChordRecord(const CScaleChordRecord& other);
    CScaleChordRecord& operator=(const CScaleChordRecord& other);
    ~CScaleChordRecord() override;

    // Chunks 1000 measure, 1001 root, 1002 type id and, with a custom key set, 1003 the set and
    // 1004 the name.
    void Write(CChunkFile& file) const override;
    // A root outside 0..11 reads as 0, a measure below 1 as 1; a set chunk shorter than 12 bytes
    // is ignored.
    void ReadChunk(CFileUtility& file, WORD id, DWORD size) override;

    // Replaces the custom key set by a copy of the twelve codes.
    void SetCustomKeySet(const BYTE keySet[12]);
    void FreeCustomKeySet();
    // The custom key set, null when the record uses its built-in type.
    const BYTE* GetCustomKeySet() const { return m_customKeySet ? m_customKeySet->data() : nullptr; }

    int m_measure = 1; // 1-based measure from which the record governs
    BYTE m_root = 0;   // pitch class 0..11
    int m_typeId;      // scale id 100..132 or chord-type id 100..134
    // The guide code of each pitch class from C (computed by BuildKeyColors, never stored).
    BYTE m_keyColors[12] = {};
    CString m_name; // shown with a custom key set

protected:
    explicit CScaleChordRecord(int typeId) : m_typeId(typeId) {}

private:
    std::unique_ptr<std::array<BYTE, 12>> m_customKeySet;
};

// A scale. Guide codes: 6 not in the scale, 5 in the scale, 11 the root.
class CScale : public CScaleChordRecord {
public:
    enum : BYTE { kCodeOutside = 6, kCodeInside = 5, kCodeRoot = 11 };

    CScale() : CScaleChordRecord(0) {}

    // The custom name with a custom key set; else "%s %s" of the root and the table name when
    // the id is known; else empty.
    CString GetName() const;
    void BuildKeyColors();
    // Whether key (any octave) is in the scale, by the key colours.
    bool IsInScale(int key) const;
    // Walks |steps| in-scale keys from key in the direction of the sign, within 0..127; a key not
    // in the scale, or steps 0, answers key itself.
    int StepInScale(int key, int steps) const;
};

// A chord. Guide codes: 5 not in the chord, 12 the root, 13 + i the tone of the i-th interval.
class CChord : public CScaleChordRecord {
public:
    enum : BYTE { kCodeOutside = 5, kCodeRoot = 12, kCodeFirstTone = 13 };

    CChord() : CScaleChordRecord(100) {}

    CString GetName() const;
    void BuildKeyColors();
};

class CScaleManager {
public:
    struct SScale {
        int m_id;
        const char* m_name;
        BYTE m_intervals[7]; // semitones above the root; a 0 ends the list
    };

    // The built-in scale of the id, null when unknown.
    static const SScale* FindScale(DWORD id);
    // The built-in scales in table order.
    static std::span<const SScale> GetScales();
    // The items that the scale list box of the dialogs shows, in table order.
    static void FillListBox(std::vector<SScaleChordListItem>* items);
};

class CChordManager {
public:
    struct SChord {
        int m_id;
        const char* m_name;
        BYTE m_intervals[5]; // semitones above the root; a 0 ends the list
    };
    // A chord that a set of pitch classes forms: its upper-case name and its root.
    struct SChortLink {
        const CString* m_name; // into the manager's chord names
        int m_root;
    };

    static constexpr int kChordTypeCount = 35;
    static constexpr int kPitchClassSetCount = 4096;

    // The process-wide manager, created on first use.
    static CChordManager* GetInstance();

    // The built-in chord type of the id, null when unknown.
    const SChord* FindChordType(DWORD id) const;
    static std::span<const SChord> GetChordTypes();
    static void FillListBox(std::vector<SScaleChordListItem>* items);

    // Builds the names and the 4096 lists once; later calls do nothing. Safe from any thread.
    void BuildRecognitionTables();
    // The chords that the set forms (bit p = pitch class p present), best match first; empty
    // for a set outside 0..4095. Builds the tables when needed.
    const std::vector<SChortLink>& GetChordLinks(int pitchClassSet);
    // The upper-case name of the chord type at typeIndex (table order) on the root: "C",
    // "CMIN", "C#SUS4"...; empty for indexes outside the tables.
    const CString& GetChordName(int root, int typeIndex);

private:
    CChordManager() = default;

    CString m_names[12][kChordTypeCount];
    std::vector<SChortLink> m_links[kPitchClassSetCount];
};
