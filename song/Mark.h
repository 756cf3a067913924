#pragma once

// An entry of the song's mark list, derived from the conductor track's mark events and sorted
// by tick with at most one entry per tick. Its stored form exists only in older song files.

#include "foundation/ChunkSerializer.h"

class CMark : public CChunkSerializer {
public:
    static constexpr WORD kChunkMeasure = 1000; // DWORD
    static constexpr WORD kChunkName = 1001;    // string
    static constexpr WORD kChunkOffset = 1002;  // DWORD, ticks from the start of the measure
    // Measure numbers read from a file are held to 0..kMaximumMeasure.
    static constexpr DWORD kMaximumMeasure = 1000000;

    CMark() = default;
    CMark(int measure, const CString& name, int eventIndex, int tick, bool atMeasureStart);
    CMark(const CMark& other) = default;
    CMark& operator=(const CMark& other) = default;

    // All six fields equal.
    bool operator==(const CMark& other) const;
    bool operator!=(const CMark& other) const { return !(*this == other); }

    void Write(CChunkFile& file) const override;
    void ReadChunk(CFileUtility& file, WORD id, DWORD size) override;

    int m_measure = 1; // 1-based measure that contains the mark
    CString m_name;
    int m_offset = 0;      // only for marks read from older files
    int m_eventIndex = -1; // index of the mark event in the conductor track at the rebuild
    int m_tick = 0;
    bool m_atMeasureStart = false;
};
