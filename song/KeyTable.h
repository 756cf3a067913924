#pragma once

// The fixed table of the 32 keys that a key-signature event names by index, and the song's
// key-signature list entry. Rows 0 to 7 are the sharp major keys, 8 to 15 the flat major keys,
// 16 to 23 the sharp minor keys and 24 to 31 the flat minor keys; C major and A minor appear
// twice (once on each side).

#include "foundation/ChunkSerializer.h"

// One key. The twelve pitch-class names run from C upward, each two characters (a natural name
// is followed by a blank), spelled as the key spells them.
struct SKeyTableEntry {
    const char* m_name;        // null ends the table
    BYTE m_tonic;              // pitch class 0 (C) .. 11 (B)
    BYTE m_minor;              // 1 for a minor key
    signed char m_sharpsFlats; // positive: sharps, negative: flats
    char m_pitchClassNames[12][3];
};

constexpr int kKeyTableSize = 32;

// The 32 keys followed by the entry with a null name.
extern const SKeyTableEntry KeyTable[kKeyTableSize + 1];

// The default spelling of the twelve pitch classes ("C ", "C#", ... "B "); the note names use
// it unless they follow the key in force.
extern const char* const kDefaultPitchClassNames[12];

// The entry of a key index; an index outside 0..31 answers C major (entry 0), so that a damaged
// index never reads outside the table.
const SKeyTableEntry& GetKeyTableEntry(int index);

// The first index whose minor flag and signed sharps/flats equal the arguments, both compared as
// bytes; -1 when none. (0, 0) is 0 and (1, 0) is 16.
int FindKeyTableIndex(int minor, int sharpsFlats);

// The first index whose name equals the text trimmed of blanks, ignoring case; -1 when none.
int FindKeyTableIndexByName(CString name);

// An entry of the song's key-signature list: the key index in force from the start of the
// measure on. Stored only in older song files.
class CKeySignature : public CChunkSerializer {
public:
    CKeySignature() = default;
    CKeySignature(int measure, BYTE key) : m_measure(measure), m_key(key) {}

    void Write(CChunkFile& file) const override;
    // A key outside the table reads as 0 and a measure below 1 as 1.
    void ReadChunk(CFileUtility& file, WORD id, DWORD size) override;

    int m_measure = 1; // 1-based
    BYTE m_key = 0;    // index into KeyTable, 0..31
};
