#include "song/PianoRollOnionskin.h"

#include <algorithm>

#include "song/CindelData.h"
#include "song/Track.h"

namespace {

// The onion colour that lets the piano roll choose.
constexpr BYTE kAutomaticColor = 255;
// WORD id and DWORD size.
constexpr size_t kChunkHeaderSize = 6;

} // namespace

CPianoRollOnionskin::CPianoRollOnionskin(const CPianoRollOnionskin& other)
    : CChunkSerializer(other), m_bOn(other.m_bOn), m_nMode(other.m_nMode), m_tracks(other.m_tracks) {}

CPianoRollOnionskin& CPianoRollOnionskin::operator=(const CPianoRollOnionskin& other) {
    if (this != &other) {
        m_bOn = other.m_bOn;
        m_nMode = other.m_nMode;
        m_tracks = other.m_tracks;
    }
    return *this;
}

void CPianoRollOnionskin::Write(CChunkFile& file) const {
    file.WriteByteChunk(kChunkOn, m_bOn);
    file.WriteByteChunk(kChunkMode, m_nMode);
    if (!m_tracks.IsEmpty()) {
        file.BeginChunk(kChunkTracks);
        for (WORD track : m_tracks)
            file.WriteWord(track);
        file.EndChunk();
    }
}

void CPianoRollOnionskin::ReadChunk(CFileUtility& file, WORD id, DWORD size) {
    switch (id) {
    case kChunkOn:
        if (size >= 1)
            m_bOn = file.ReadByte() != 0 ? 1 : 0;
        break;
    case kChunkMode:
        if (size >= 1)
            m_nMode = file.ReadByte();
        break;
    case kChunkTracks:
        // The list grows only with the words actually read, whatever size says.
        m_tracks.RemoveAll();
        for (DWORD i = 0; i < size / 2; ++i)
            m_tracks.Add(file.ReadWord());
        break;
    case kChunkSingleTrack:
        if (size >= 2) {
            m_tracks.RemoveAll();
            m_tracks.Add(file.ReadWord());
        }
        break;
    default:
        break;
    }
}

void CPianoRollOnionskin::OnBeginRead() {
    m_tracks.RemoveAll();
}

void CPianoRollOnionskin::ReadStored(CFileUtility& file, DWORD size) {
    if (size > 0x7FFFFFFF)
        throw CFileException(CFileException::endOfFile,
                             file.GetFile() ? file.GetFile()->GetFilePath() : CString());
    // The string reader grows with the data actually present.
    const CString payload = file.ReadString(static_cast<int>(size));
    const BYTE* data = reinterpret_cast<const BYTE*>(payload.GetString());
    const size_t length = static_cast<size_t>(payload.GetLength());
    OnBeginRead();
    // Each chunk is handed over inside its own bounds; a chunk that claims more than the stream
    // holds, or a header cut short, ends the reading.
    for (size_t at = 0; length - at >= kChunkHeaderSize;) {
        const WORD id = static_cast<WORD>(data[at] | data[at + 1] << 8);
        const size_t chunkSize = static_cast<size_t>(data[at + 2]) | static_cast<size_t>(data[at + 3]) << 8 |
                                 static_cast<size_t>(data[at + 4]) << 16 |
                                 static_cast<size_t>(data[at + 5]) << 24;
        at += kChunkHeaderSize;
        if (chunkSize > length - at)
            break;
        CMemFile chunk(data + at, static_cast<UINT>(chunkSize));
        CFileUtility reader;
        reader.Attach(&chunk, false);
        ReadChunk(reader, id, static_cast<DWORD>(chunkSize));
        at += chunkSize;
    }
}

BOOL CPianoRollOnionskin::GetSkinTracks(CWordArray* out, const CCindelData* song, BOOL excludeCurrent) const {
    if (!out)
        return FALSE;
    if (!song)
        return !out->IsEmpty();
    const int count = song->GetTrackCount();
    const int current = song->GetCurrentTrackIndex();
    const bool hasCurrent = current >= 0 && current < count;
    switch (m_nMode) {
    case kModePrevious:
        if (hasCurrent && current > 0)
            out->Add(static_cast<WORD>(current - 1));
        break;
    case kModeNext:
        if (hasCurrent && current + 1 < count)
            out->Add(static_cast<WORD>(current + 1));
        break;
    case kModeListed:
        for (WORD track : m_tracks) {
            if (track >= count || (excludeCurrent && track == current))
                continue;
            out->Add(track);
        }
        break;
    case kModeSameColor: {
        const CTrack* currentTrack = song->GetTrack(current);
        if (!currentTrack || currentTrack->GetOnionSkinColor() == kAutomaticColor)
            break;
        const BYTE color = currentTrack->GetOnionSkinColor();
        for (int t = 0; t < count; ++t) {
            if (excludeCurrent && t == current)
                continue;
            if (song->GetTrack(t)->GetOnionSkinColor() == color)
                out->Add(static_cast<WORD>(t));
        }
        break;
    }
    default:
        break;
    }
    return !out->IsEmpty();
}

void CPianoRollOnionskin::SortTracks() {
    if (!m_bOn)
        return;
    if (m_tracks.IsEmpty()) {
        m_bOn = 0;
        return;
    }
    std::sort(m_tracks.begin(), m_tracks.end());
}
