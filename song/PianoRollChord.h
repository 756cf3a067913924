#pragma once

// The piano roll's scale and chord guide of a song: whether the key rows are coloured by a
// scale or a chord instead of the keyboard pattern, and by which. The song owns one and stores it
// as its chunk 1017:
//   100 BYTE on, 101 BYTE mode, 102 BYTE scale root, 103 DWORD scale id, 104 BYTE chord root,
//   105 DWORD chord-type id, 106 the twelve custom colours.
// Colours are palette indices of the piano roll: 5 white-key colour, 6 black-key colour, 11 scale
// root, 12 chord root, 13 to 17 the intervals of a chord, and 5, 6, 11 to 17 free in mode 4.

#include "foundation/ChunkSerializer.h"

class CCindelData;

class CPianoRollChord : public CChunkSerializer {
public:
    enum EMode : BYTE {
        kModeScale = 0,      // a fixed scale
        kModeChord = 1,      // a fixed chord
        kModeSongScales = 2, // the song's scale events, measure by measure
        kModeSongChords = 3, // the song's chord events, measure by measure
        kModeCustom = 4,     // m_customColors
    };
    enum EChunk : WORD {
        kChunkOn = 100,
        kChunkMode = 101,
        kChunkScaleRoot = 102,
        kChunkScaleId = 103,
        kChunkChordRoot = 104,
        kChunkChordType = 105,
        kChunkCustomColors = 106,
    };
    static constexpr BYTE kDefaultId = 100;
    // The white- and black-key pattern of the rows, C to B.
    static constexpr BYTE kKeyboardPattern[12] = {5, 6, 5, 6, 5, 5, 6, 5, 6, 5, 6, 5};

    CPianoRollChord();
    CPianoRollChord(const CPianoRollChord& other) = default;
    CPianoRollChord& operator=(const CPianoRollChord& other) = default;
    void Assign(const CPianoRollChord& other) { *this = other; }

    void Write(CChunkFile& file) const override;
    // Chunks in any order. Values read are held to their ranges: roots to 0..11, the mode to
    // 0..4, a custom colour that is none of the nine guide colours becomes 5 (the roll keeps
    // indices 128 and above for its inverted copies). Chunk 106 needs its 12 bytes.
    void ReadChunk(CFileUtility& file, WORD id, DWORD size) override;

    // Whether index is one of the nine guide colours (5, 6, 11..17).
    static bool IsGuideColor(BYTE index);
    // The twelve row colours that do not change along the song: the keyboard pattern, or with
    // the guide on, those of the fixed scale (mode 0), the fixed chord (mode 1) or the custom
    // colours (mode 4). Modes 2 and 3 give the pattern; the roll colours them by measure.
    void BuildGuideColors(BYTE colors[12]) const;
    // Whether the rows are coloured measure by measure (on, mode 2 or 3).
    bool IsByMeasure() const { return m_bOn && (m_nMode == kModeSongScales || m_nMode == kModeSongChords); }
    // The colours of measure in modes 2 and 3: the song's scale (chord) entry in effect there, or
    // the keyboard pattern before the first entry.
    void BuildMeasureColors(const CCindelData* song, int measure, BYTE colors[12]) const;

    BYTE m_bOn = 0;
    BYTE m_nMode = kModeScale;
    BYTE m_nScaleRoot = 0;
    DWORD m_nScaleId = kDefaultId;
    BYTE m_nChordRoot = 0;
    DWORD m_nChordType = kDefaultId;
    BYTE m_customColors[12];
};
