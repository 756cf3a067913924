#pragma once

// The onion-skin setting of one track: whether the piano roll shows the notes of other tracks
// behind this track's notes while it is the current track, and which tracks (by the mode). Every
// track owns one and stores it as its nested chunk 1010:
//   1000 BYTE on flag (always written)
//   1001 BYTE mode (always written)
//   1003 the listed track indices, one WORD each (written only when the list is not empty)
//   1002 one WORD track index: the list becomes that single index (read only, never written)
// The track commands keep the listed indices pointing at the same tracks while tracks move.

#include "foundation/ChunkSerializer.h"
#include "platform/core/Collections.h"

class CCindelData;

class CPianoRollOnionskin : public CChunkSerializer {
public:
    // Which tracks are shown behind the current track c.
    enum OnionskinMode : BYTE {
        kModePrevious = 0,  // c - 1, when it exists
        kModeNext = 1,      // c + 1, when it exists
        kModeListed = 2,    // the tracks of m_tracks
        kModeSameColor = 3, // the tracks whose onion colour is c's, unless c's is automatic
    };
    enum EChunk : WORD {
        kChunkOn = 1000,
        kChunkMode = 1001,
        kChunkSingleTrack = 1002,
        kChunkTracks = 1003,
    };

    CPianoRollOnionskin() = default;
    CPianoRollOnionskin(const CPianoRollOnionskin& other);
    CPianoRollOnionskin& operator=(const CPianoRollOnionskin& other);

    void Write(CChunkFile& file) const override;
    void ReadChunk(CFileUtility& file, WORD id, DWORD size) override;
    // Empties the list; the flag and the mode keep their values until their chunks arrive.
    void OnBeginRead() override;
    // Reads the nested stream of the track's chunk 1010, size bytes at the file's position, each
    // chunk inside its own bounds: a chunk that runs past the stream ends the reading, and what
    // came before it counts. A payload shorter than size throws as any short read does.
    void ReadStored(CFileUtility& file, DWORD size);

    // Appends the tracks shown behind the song's current track, by the mode, and returns whether
    // out holds any track afterwards. Listed indices that name no track of the song are skipped;
    // modes 0 and 1 never give the current track, modes 2 and 3 skip it only with excludeCurrent.
    // The on flag is not tested: callers test it first.
    BOOL GetSkinTracks(CWordArray* out, const CCindelData* song, BOOL excludeCurrent) const;
    // When the skin is on: an empty list turns it off, otherwise the list is sorted ascending.
    void SortTracks();

    // The stored fields, which the piano roll's commands, the track bar and the track-select pane
    // set directly. m_bOn is 0 or 1.
    BYTE m_bOn = 0;
    BYTE m_nMode = kModePrevious;
    CWordArray m_tracks; // used by kModeListed
};
