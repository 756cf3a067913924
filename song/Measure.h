#pragma once

// An entry of the song's measures list: the time signature that governs from a measure on.
// The list is derived from the conductor track's time-signature events; its stored form exists
// only in older song files.

#include "foundation/ChunkSerializer.h"

class CCindelData;

class CMeasure : public CChunkSerializer {
public:
    static constexpr WORD kChunkMeasure = 1000;     // DWORD
    static constexpr WORD kChunkNumerator = 1001;   // BYTE
    static constexpr WORD kChunkDenominator = 1002; // BYTE

    explicit CMeasure(const CCindelData* owner, int measure = 1, int numerator = 4, int denominator = 4,
                      int start = 0);

    // resolution x 4 / denominator in integer arithmetic, at least 1 tick.
    int GetBeatLength() const;
    // The beat length x numerator, at least 1 tick.
    int GetMeasureLength() const;

    void Write(CChunkFile& file) const override;
    // Numerator and denominator are brought into 1..255; the owner's resolution then keeps both
    // lengths at 1 tick or more.
    void ReadChunk(CFileUtility& file, WORD id, DWORD size) override;

    const CCindelData* m_owner; // supplies the resolution; not owned
    int m_measure = 1;          // 1-based number of the first measure this entry governs
    int m_start = 0;            // tick at which that measure starts (computed)
    BYTE m_numerator = 4;
    BYTE m_denominator = 4; // the note value of the beat: 4 quarter, 8 eighth
};
