// Standard MIDI File import: CSerializerSMF::ReadSmf.

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "instruments/Module.h"
#include "midi/EventControlChange.h"
#include "midi/EventExclusive.h"
#include "midi/EventProgramChange.h"
#include "midi/SmfFile.h"
#include "midi/SmfSerializer.h"
#include "platform/core/MessageSink.h"
#include "platform/core/Progress.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"
#include "song/EventMisc.h"
#include "song/EventNote.h"
#include "song/EventSignature.h"
#include "song/EventTempo.h"
#include "song/EventText.h"
#include "song/KeyTable.h"
#include "song/Track.h"

namespace {

// Ticks stay inside the int range, one below its end, so that a note that ends at or after its
// note-on tick (a gate of at least 1) ends inside it too.
constexpr long long kMaxTick = INT_MAX - 1;
constexpr int kChannelCount = 16;
constexpr int kKeyCount = 128;
// Format 0: track 0 conductor, 1 "System Setup", 2 + channel for each channel.
constexpr int kFormat0SystemSetupTrack = 1;
constexpr int kFormat0FirstChannelTrack = 2;
// The song holds one copyright line: the texts of a file's copyright events are joined, up to
// this many bytes; a text that would pass it is left out whole, with a warning.
constexpr int kMaxCopyrightLength = 4096;

constexpr const char* kSeveralFormat0Chunks =
    "Format0のファイルに複数のトラックチャンクがあります。すべてのトラックチャンクを読み込みます。";
constexpr const char* kMixedChannels =
    "１トラック内に複数のチャンネルが混合しています。\n読み込みを中止します。";

// The notes of one key that wait for their note-off, oldest first.
class CNoteQueue {
public:
    bool IsEmpty() const { return m_first == m_notes.size(); }
    void Push(CEventNote* note) { m_notes.push_back(note); }
    CEventNote* Pop() {
        CEventNote* note = m_notes[m_first++];
        if (m_first == m_notes.size()) {
            m_notes.clear();
            m_first = 0;
        }
        return note;
    }
    void Clear() {
        m_notes.clear();
        m_first = 0;
    }

private:
    std::vector<CEventNote*> m_notes; // owned by their tracks
    size_t m_first = 0;
};

// CTrack::InsertEvent for events that come in tick order: after the events of their tick, before
// an End of Track there. The common case, an event at or after the last one that is no End of
// Track, is a plain append.
void InsertInOrder(CTrack* track, int tick, std::unique_ptr<CEventBase> event) {
    const int count = track->GetEventCount();
    const CEventBase* last = count > 0 ? track->GetEvent(count - 1) : nullptr;
    if (!last || (last->GetTick() <= tick && last->GetType() != kEventTypeEndOfTrack)) {
        event->SetTick(tick);
        track->AppendEvent(std::move(event));
        return;
    }
    track->InsertEvent(tick, std::move(event));
}

// Whether the track already ends with exactly one End of Track, after every other event, its
// events in tick order.
bool IsNormal(const CTrack* track) {
    const int count = track->GetEventCount();
    if (count == 0 || track->GetEvent(count - 1)->GetType() != kEventTypeEndOfTrack)
        return false;
    for (int i = 0; i + 1 < count; ++i) {
        const CEventBase* event = track->GetEvent(i);
        if (event->GetType() == kEventTypeEndOfTrack || event->GetTick() > track->GetEvent(i + 1)->GetTick())
            return false;
    }
    return true;
}

CModule* PortModule(int port) {
    ICindelHost* host = CCindelAccessor::GetHost();
    return host ? host->GetPortModule(port) : nullptr;
}

// A four-byte tag as printable text for a message.
CString PrintableTag(const CString& tag) {
    CString text;
    for (int i = 0; i < tag.GetLength(); ++i) {
        const BYTE byte = static_cast<BYTE>(tag[i]);
        text += byte >= 0x20 && byte < 0x7F ? static_cast<char>(byte) : '?';
    }
    return text;
}

class CSmfReader {
public:
    CSmfReader(const CSerializerSMF& owner, CCindelData* song, const std::vector<BYTE>& bytes,
               const CString& path)
        : m_song(song), m_file(bytes.data(), bytes.size(), path), m_path(path),
          m_portOffset(std::clamp(owner.GetPortOffset(), 0, 15)) {}

    bool Read();

private:
    // What a track chunk's events go to.
    struct SChunkTracks {
        CTrack* meta = nullptr;    // format 1: texts, names, port, End of Track
        CTrack* channel = nullptr; // format 1: channel messages and system exclusive
    };

    bool ReadFormat1(int trackCount);
    bool ReadFormat0();
    // Whether another "MTrk" follows (chunks of other types before it are skipped with a
    // warning); the file stays at its data. Ends quietly at what cannot be a chunk.
    bool FindFurtherTrackChunk(DWORD* length);
    // Skips chunks of other types (with a warning) up to the next "MTrk" and answers its
    // length. A file that ends first throws the end-of-file error.
    DWORD FindTrackChunk();
    // Reads the events of one chunk; false when the import stops (mixed channels).
    bool ReadEvents(long long chunkEnd, const SChunkTracks& tracks);
    bool ReadChannelMessage(BYTE status, const SChunkTracks& tracks);
    void ReadExclusive(long long chunkEnd, const SChunkTracks& tracks);
    void ReadMeta(int length, BYTE type, const SChunkTracks& tracks);
    void ReadMetaFormat1(int length, BYTE type, const SChunkTracks& tracks);
    void ReadMetaFormat0(int length, BYTE type);
    // The tempo, time-signature and key-signature metas; null when refused.
    std::unique_ptr<CEventBase> ReadTempo(int length);
    std::unique_ptr<CEventBase> ReadTimeSignature(int length);
    std::unique_ptr<CEventBase> ReadKeySignature(int length);
    // Format 1: into the meta track when it is the conductor, else into track 0 when that is a
    // conductor (its End of Track kept last), else dropped.
    void InsertIntoConductor(const SChunkTracks& tracks, std::unique_ptr<CEventBase> event);
    CNoteQueue& QueueOf(int channel, int key) {
        return m_queues[static_cast<size_t>((m_format == 0 ? channel : 0) * kKeyCount + key)];
    }
    void ClearQueues() {
        for (CNoteQueue& queue : m_queues)
            queue.Clear();
    }
    void WarnOnce(bool* warned, const char* text) {
        if (!*warned)
            OutputMessage(MB_ICONWARNING, "%s", text);
        *warned = true;
    }
    // Inserts in tick order, or appends when the track is put in order after the read.
    void Insert(CTrack* track, int tick, std::unique_ptr<CEventBase> event) {
        if (m_appendOnly) {
            event->SetTick(tick);
            track->AppendEvent(std::move(event));
        } else {
            InsertInOrder(track, tick, std::move(event));
        }
    }
    // Adds the text of a copyright event to the song's copyright.
    void AddCopyright(const CString& text);
    void WarnOverrun() {
        OutputMessage(MB_ICONWARNING, "%s",
                      "データ長がトラックチャンクの終わりを越えるイベントを読み飛ばしました。");
    }

    CCindelData* m_song;
    CSMFFile m_file;
    CString m_path;
    int m_portOffset;
    int m_format = 1;
    // State of the chunk being read.
    long long m_tick = 0;
    int m_channel = -1; // the channel of the chunk's channel messages, -1 before the first
    bool m_titleSet = false;
    // Set for the further chunks of a format 0 file, whose events go between those already read.
    bool m_appendOnly = false;
    std::vector<CNoteQueue> m_queues;
    // One warning per kind and import.
    bool m_warnedPolyPressure = false;
    bool m_warnedChannelPressure = false;
    bool m_warnedPitchBend = false;
    bool m_warnedSystemCommon = false;
    bool m_warnedCopyright = false;
};

void CSmfReader::AddCopyright(const CString& text) {
    if (text.IsEmpty())
        return;
    CString copyright = m_song->GetCopyright();
    // A file that repeats its copyright (in several chunks) keeps one copy.
    if (copyright == text)
        return;
    if (!copyright.IsEmpty())
        copyright += ' ';
    if (copyright.GetLength() + text.GetLength() > kMaxCopyrightLength) {
        if (!m_warnedCopyright)
            OutputMessage(MB_ICONWARNING, "著作権表示が%dバイトを超えるため、一部を読み込みませんでした。",
                          kMaxCopyrightLength);
        m_warnedCopyright = true;
        return;
    }
    m_song->SetCopyright(copyright + text);
}

bool CSmfReader::Read() {
    m_song->DeleteAllTracks();
    m_song->SetCopyright(CString());
    if (m_file.GetLength() == 0 || m_file.ReadTag() != "MThd") {
        ReportFileError(m_path, "Standard MIDI Fileではありません。");
        return false;
    }
    const long long headerStart = m_file.GetPosition();
    const DWORD headerLength = m_file.ReadDword();
    const WORD format = m_file.ReadWord();
    if (format > 1) {
        ReportFileError(m_path, "現在のバージョンではFormat0～1以外は読み込めません。");
        return false;
    }
    const WORD trackCount = m_file.ReadWord();
    const WORD division = m_file.ReadWord();
    // SMPTE time has bit 15 set; a division of 0 ticks per quarter note has no time at all.
    if ((division & 0x8000) || division == 0) {
        ReportFileError(m_path, "このファイルの時間単位(Division)には対応していません。");
        return false;
    }
    m_song->SetResolution(division);
    // A header shorter than its own fields is read as the six bytes it must have.
    m_file.Seek(headerStart + 4 + std::max<long long>(headerLength, 6), CFile::begin);

    m_format = format;
    m_queues.assign(static_cast<size_t>((format == 0 ? kChannelCount : 1) * kKeyCount), CNoteQueue());
    const bool read = format == 0 ? ReadFormat0() : ReadFormat1(trackCount);
    if (!read)
        return false;
    // Files without an End of Track, or with events after it, still give tracks that end with
    // exactly one, after every other event.
    for (int i = 0; i < m_song->GetTrackCount(); ++i)
        if (!IsNormal(m_song->GetTrack(i)))
            m_song->GetTrack(i)->NormalizeEvents();
    m_song->SetPendingUpdates(kUpdateAll);
    m_song->RebuildDerivedLists();
    return true;
}

DWORD CSmfReader::FindTrackChunk() {
    for (;;) {
        const CString tag = m_file.ReadTag();
        const DWORD length = m_file.ReadDword();
        if (tag == "MTrk")
            return length;
        OutputMessage(MB_ICONWARNING, "不明なチャンク「%s」を読み飛ばしました。",
                      PrintableTag(tag).GetString());
        m_file.Seek(length, CFile::current);
    }
}

bool CSmfReader::FindFurtherTrackChunk(DWORD* length) {
    for (;;) {
        if (m_file.GetLength() - m_file.GetPosition() < 8)
            return false;
        const CString tag = m_file.ReadTag();
        *length = m_file.ReadDword();
        if (tag == "MTrk")
            return true;
        // Padding after the last chunk is no chunk of its own.
        if (m_file.GetPosition() + *length > m_file.GetLength())
            return false;
        OutputMessage(MB_ICONWARNING, "不明なチャンク「%s」を読み飛ばしました。",
                      PrintableTag(tag).GetString());
        m_file.Seek(*length, CFile::current);
    }
}

bool CSmfReader::ReadFormat1(int trackCount) {
    // The header counts at most 65535 chunks, and the first chunk may give two tracks: a chunk
    // that would take the song past CCindelData::kMaximumTracks is left out and counted, and the
    // count is reported once at the end. Events per chunk need no cap: the file is at most
    // kMaxFileSize bytes, and every event takes at least two of them.
    int leftOut = 0;
    for (int i = 0; i < trackCount; ++i) {
        const DWORD length = FindTrackChunk();
        const long long chunkEnd = m_file.GetPosition() + length;
        if (m_song->GetTrackCount() >= CCindelData::kMaximumTracks) {
            ++leftOut;
            m_file.Seek(chunkEnd, CFile::begin);
            continue;
        }
        SChunkTracks tracks;
        tracks.meta = m_song->InsertTrack(m_song->GetTrackCount());
        tracks.meta->SetPort(m_portOffset);
        std::unique_ptr<CTrack> separate;
        if (i == 0) {
            tracks.meta->SetConductor(true);
            tracks.meta->SetName("Conductor");
            separate = std::make_unique<CTrack>();
            separate->SetPort(m_portOffset);
            tracks.channel = separate.get();
        } else {
            tracks.channel = tracks.meta;
        }
        m_tick = 0;
        m_channel = -1;
        m_titleSet = false;
        const bool read = ReadEvents(chunkEnd, tracks);
        ClearQueues();
        if (!read)
            return false;
        // The channel track of the first chunk joins the song when it holds anything but its
        // End of Track (a chunk without one keeps its single event).
        if (separate) {
            bool hasEvents = false;
            for (int e = 0; e < separate->GetEventCount() && !hasEvents; ++e)
                hasEvents = separate->GetEvent(e)->GetType() != kEventTypeEndOfTrack;
            if (hasEvents)
                m_song->InsertTrack(m_song->GetTrackCount(), std::move(separate));
        }
        m_file.Seek(chunkEnd, CFile::begin);
    }
    if (leftOut > 0)
        OutputMessage(
            MB_ICONWARNING,
            "トラックが上限の%d個を超えているため、残りの%d個のトラックチャンクを読み込みませんでした。",
            CCindelData::kMaximumTracks, leftOut);
    // A file without track chunks still gives a song with its conductor track.
    if (m_song->GetTrackCount() == 0) {
        CTrack* conductor = m_song->InsertTrack(0);
        conductor->SetConductor(true);
        conductor->SetName("Conductor");
        conductor->SetPort(m_portOffset);
    }
    return true;
}

bool CSmfReader::ReadFormat0() {
    CTrack* conductor = m_song->InsertTrack(0);
    conductor->SetName("Conductor");
    conductor->SetConductor(true);
    conductor->SetPort(0);
    CTrack* setup = m_song->InsertTrack(kFormat0SystemSetupTrack);
    setup->SetName("System Setup");
    setup->SetPort(m_portOffset);
    for (int channel = 0; channel < kChannelCount; ++channel) {
        CTrack* track = m_song->InsertTrack(kFormat0FirstChannelTrack + channel);
        track->SetChannel(channel);
        track->SetPort(m_portOffset);
        if (channel == 9) {
            track->SetName("Rhythm");
            track->SetRhythm(true);
        }
    }
    m_song->SetNative(false);

    SChunkTracks tracks;
    tracks.meta = setup;
    DWORD length = FindTrackChunk();
    for (bool first = true;; first = false) {
        const long long chunkEnd = m_file.GetPosition() + length;
        m_tick = 0;
        if (!ReadEvents(chunkEnd, tracks))
            return false;
        ClearQueues();
        m_file.Seek(chunkEnd, CFile::begin);
        // Files that call themselves format 0 but hold more chunks: each further chunk starts
        // at tick 0 again and is split into the same tracks.
        if (!FindFurtherTrackChunk(&length))
            break;
        if (first)
            OutputMessage(MB_ICONWARNING, "%s", kSeveralFormat0Chunks);
        m_appendOnly = true;
    }
    // Every track ends at its last event; appended events are put in order first.
    for (int i = 0; i < m_song->GetTrackCount(); ++i) {
        CTrack* track = m_song->GetTrack(i);
        if (m_appendOnly)
            track->NormalizeEvents();
        else
            InsertInOrder(track, track->GetLastTick(), std::make_unique<CEventEndOfTrack>());
    }
    return true;
}

bool CSmfReader::ReadEvents(long long chunkEnd, const SChunkTracks& tracks) {
    BYTE runningStatus = 0;
    while (m_file.GetPosition() < chunkEnd) {
        ReportProgress(m_file.GetPosition(), m_file.GetLength());
        m_tick += m_file.ReadVarLen();
        if (m_tick > kMaxTick) {
            OutputMessage(MB_ICONWARNING, "%s",
                          "時刻が扱える範囲を越えたため、トラックの残りを読み飛ばしました。");
            return true;
        }
        if (m_file.GetPosition() >= chunkEnd)
            return true;
        BYTE status = m_file.ReadByte();
        if (!(status & 0x80)) {
            // Running status: the byte is data of a message with the last channel status. Meta
            // and exclusive events neither set nor end it, so a file that goes on in running
            // status after a text does not have its note data read as a meta length.
            if (!runningStatus)
                continue;
            m_file.Seek(-1, CFile::current);
            status = runningStatus;
        }
        if (status < 0xF0) {
            runningStatus = status;
            // Every data byte must lie inside the chunk.
            const int dataBytes = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 1 : 2;
            if (m_file.GetPosition() + dataBytes > chunkEnd) {
                WarnOverrun();
                return true;
            }
            if (!ReadChannelMessage(status, tracks))
                return false;
        } else if (status == 0xF0) {
            ReadExclusive(chunkEnd, tracks);
        } else if (status == 0xF7) {
            OutputMessage(MB_ICONWARNING, "%s", "エスケープ形式のエクスクルーシブデータを読み飛ばします。");
            const DWORD length = m_file.ReadVarLen();
            m_file.Seek(length, CFile::current);
        } else if (status == 0xFF) {
            const BYTE type = m_file.ReadByte();
            const DWORD length = m_file.ReadVarLen();
            const long long dataEnd = m_file.GetPosition() + length;
            if (dataEnd > chunkEnd) {
                WarnOverrun();
                return true;
            }
            ReadMeta(static_cast<int>(length), type, tracks);
            m_file.Seek(dataEnd, CFile::begin);
        } else if (status >= 0xF1 && status <= 0xF3) {
            // MIDI time code, song position and song select have no place in a file; their data
            // bytes are passed over with them so that they are not read as delta times.
            WarnOnce(&m_warnedSystemCommon, "ファイルに置けないシステムメッセージを読み飛ばしました。");
            const int dataBytes = status == 0xF2 ? 2 : 1;
            if (m_file.GetPosition() + dataBytes > chunkEnd) {
                WarnOverrun();
                return true;
            }
            m_file.Seek(dataBytes, CFile::current);
        }
        // Other system messages are one byte, passed over.
    }
    return true;
}

bool CSmfReader::ReadChannelMessage(BYTE status, const SChunkTracks& tracks) {
    const int kind = status & 0xF0;
    const int channel = status & 0x0F;
    const int data1 = m_file.ReadByte() & 0x7F;
    int data2 = 0;
    if (kind != 0xC0 && kind != 0xD0)
        data2 = m_file.ReadByte() & 0x7F;

    CTrack* track = nullptr;
    if (m_format == 0) {
        track = m_song->GetTrack(kFormat0FirstChannelTrack + channel);
    } else {
        track = tracks.channel;
        if (m_channel < 0) {
            m_channel = channel;
            track->SetChannel(channel);
            track->SetRhythm(channel == 9);
        } else if (channel != m_channel) {
            ReportFileError(m_path, "%s", kMixedChannels);
            return false;
        }
    }

    switch (kind) {
    case 0x90:
        if (data2 > 0) {
            auto note = std::make_unique<CEventNote>(data1, data2, 1);
            CEventNote* inserted = note.get();
            Insert(track, static_cast<int>(m_tick), std::move(note));
            QueueOf(channel, data1).Push(inserted);
            break;
        }
        [[fallthrough]];
    case 0x80: {
        CNoteQueue& queue = QueueOf(channel, data1);
        if (!queue.IsEmpty()) {
            CEventNote* note = queue.Pop();
            const long long gate = m_tick - note->GetTick();
            note->SetGate(static_cast<int>(std::min<long long>(gate, CEventNote::kMaximumGate)));
        }
        break;
    }
    case 0xB0: {
        const CModule* module = PortModule(track->GetPort());
        const CControlChangeMacro* macro = module ? module->GetMacro(data1) : nullptr;
        const int value = data2 - (macro ? macro->m_value.m_offset : 0);
        Insert(track, static_cast<int>(m_tick), std::make_unique<CEventControlChange>(data1, 0, value));
        break;
    }
    case 0xC0:
        Insert(track, static_cast<int>(m_tick),
               std::make_unique<CEventProgramChange>(static_cast<BYTE>(data1 + 1)));
        break;
    case 0xA0: {
        const CModule* module = PortModule(track->GetPort());
        const int id = module ? module->GetPolyKeyPressureMacroId() : -1;
        if (id < 0)
            WarnOnce(&m_warnedPolyPressure, "ポリフォニックキープレッシャーイベントを破棄しました。");
        else
            Insert(track, static_cast<int>(m_tick), std::make_unique<CEventControlChange>(id, data1, data2));
        break;
    }
    case 0xD0: {
        const CModule* module = PortModule(track->GetPort());
        const int id = module ? module->GetChannelPressureMacroId() : -1;
        if (id < 0)
            WarnOnce(&m_warnedChannelPressure, "チャネルプレッシャーイベントを破棄しました。");
        else
            Insert(track, static_cast<int>(m_tick), std::make_unique<CEventControlChange>(id, 0, data1));
        break;
    }
    case 0xE0: {
        const CModule* module = PortModule(track->GetPort());
        const int id = module ? module->GetPitchBendMacroId() : -1;
        if (id < 0)
            WarnOnce(&m_warnedPitchBend, "ピッチベンドチェンジイベントを破棄しました。");
        else
            Insert(track, static_cast<int>(m_tick),
                   std::make_unique<CEventControlChange>(id, 0, data2 * 128 + data1 - 8192));
        break;
    }
    default:
        break;
    }
    return true;
}

void CSmfReader::ReadExclusive(long long chunkEnd, const SChunkTracks& tracks) {
    const DWORD length = m_file.ReadVarLen();
    if (m_file.GetPosition() + length > chunkEnd) {
        WarnOverrun();
        m_file.Seek(chunkEnd, CFile::begin);
        return;
    }
    // A chunk that claims more than the file holds is cut short: nothing is allocated for it.
    if (m_file.GetPosition() + length > m_file.GetLength())
        throw CFileException(CFileException::endOfFile, m_path);
    std::vector<BYTE> bytes(length);
    m_file.ReadBytes(bytes.data(), static_cast<int>(length), true);
    // "f0h 41h 10h ... f7h", the language of the exclusive event.
    std::string text("f0h");
    text.reserve(3 + 4 * bytes.size());
    static const char* const kDigits = "0123456789abcdef";
    for (const BYTE byte : bytes) {
        text += ' ';
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0F];
        text += 'h';
    }
    auto event = std::make_unique<CEventExclusive>();
    CString error;
    if (!event->SetDataText(CString(std::move(text)), &error)) {
        OutputMessage(MB_ICONWARNING, "%s", error.GetString());
        return;
    }
    CTrack* track = m_format == 0 ? m_song->GetTrack(kFormat0SystemSetupTrack) : tracks.channel;
    Insert(track, static_cast<int>(m_tick), std::move(event));
}

void CSmfReader::ReadMeta(int length, BYTE type, const SChunkTracks& tracks) {
    if (type < 1 || type > 0x59)
        return;
    if (m_format == 0)
        ReadMetaFormat0(length, type);
    else
        ReadMetaFormat1(length, type, tracks);
}

void CSmfReader::ReadMetaFormat1(int length, BYTE type, const SChunkTracks& tracks) {
    const int tick = static_cast<int>(m_tick);
    switch (type) {
    case 1:
        Insert(tracks.meta, tick, std::make_unique<CEventText>(m_file.ReadText(length)));
        break;
    case 2:
        AddCopyright(m_file.ReadText(length));
        break;
    case 3: {
        const CString name = m_file.ReadText(length);
        if (!tracks.meta->IsConductor() || tracks.meta == tracks.channel) {
            tracks.meta->SetName(name);
        } else if (!m_titleSet) {
            m_song->SetTitle(name);
            m_titleSet = true;
        } else {
            tracks.channel->SetName(name);
        }
        break;
    }
    case 5:
        Insert(tracks.meta, tick, std::make_unique<CEventLyrics>(m_file.ReadText(length)));
        break;
    case 6:
        InsertIntoConductor(tracks, std::make_unique<CEventMark>(m_file.ReadText(length)));
        break;
    case 7:
        Insert(tracks.meta, tick, std::make_unique<CEventCuePoint>(m_file.ReadText(length)));
        break;
    case 0x21:
        if (length >= 1) {
            const int port = std::clamp(m_file.ReadByte() + m_portOffset, 0, 15);
            tracks.meta->SetPort(port);
            tracks.channel->SetPort(port);
        }
        break;
    case 0x2F:
        Insert(tracks.meta, tick, std::make_unique<CEventEndOfTrack>());
        if (tracks.channel != tracks.meta)
            Insert(tracks.channel, tick, std::make_unique<CEventEndOfTrack>());
        break;
    case 0x51:
        InsertIntoConductor(tracks, ReadTempo(length));
        break;
    case 0x58:
        InsertIntoConductor(tracks, ReadTimeSignature(length));
        break;
    case 0x59:
        InsertIntoConductor(tracks, ReadKeySignature(length));
        break;
    default:
        break;
    }
}

void CSmfReader::ReadMetaFormat0(int length, BYTE type) {
    const int tick = static_cast<int>(m_tick);
    CTrack* conductor = m_song->GetTrack(0);
    CTrack* setup = m_song->GetTrack(kFormat0SystemSetupTrack);
    std::unique_ptr<CEventBase> event;
    switch (type) {
    case 1:
        Insert(setup, tick, std::make_unique<CEventText>(m_file.ReadText(length)));
        break;
    case 2:
        AddCopyright(m_file.ReadText(length));
        break;
    case 3:
        m_song->SetTitle(m_file.ReadText(length));
        break;
    case 5:
        Insert(setup, tick, std::make_unique<CEventLyrics>(m_file.ReadText(length)));
        break;
    case 7:
        Insert(setup, tick, std::make_unique<CEventCuePoint>(m_file.ReadText(length)));
        break;
    case 6:
        event = std::make_unique<CEventMark>(m_file.ReadText(length));
        break;
    case 0x51:
        event = ReadTempo(length);
        break;
    case 0x58:
        event = ReadTimeSignature(length);
        break;
    case 0x59:
        event = ReadKeySignature(length);
        break;
    default:
        break;
    }
    if (event)
        Insert(conductor, tick, std::move(event));
}

std::unique_ptr<CEventBase> CSmfReader::ReadTempo(int length) {
    if (length < 3)
        return nullptr;
    const DWORD microseconds = m_file.Read24();
    if (microseconds == 0) {
        OutputMessage(MB_ICONWARNING, "%s", "テンポが0のテンポイベントを読み飛ばしました。");
        return nullptr;
    }
    auto tempo = std::make_unique<CEventTempo>();
    // One correctly rounded division: the writer finds the same microseconds again from it.
    tempo->SetTempo(60000000.0f / static_cast<float>(microseconds));
    return tempo;
}

std::unique_ptr<CEventBase> CSmfReader::ReadTimeSignature(int length) {
    if (length < 2)
        return nullptr;
    const BYTE numerator = m_file.ReadByte();
    const BYTE power = m_file.ReadByte();
    // The event holds the denominator in a byte: 2 to the 7th (128) at most.
    if (numerator == 0 || power > 7) {
        OutputMessage(MB_ICONWARNING, "拍子 %d/2^%d は扱えないため読み飛ばしました。", numerator, power);
        return nullptr;
    }
    return std::make_unique<CEventTimeSignature>(numerator, 1 << power);
}

std::unique_ptr<CEventBase> CSmfReader::ReadKeySignature(int length) {
    if (length < 2)
        return nullptr;
    const signed char sharpsFlats = static_cast<signed char>(m_file.ReadByte());
    const BYTE minor = m_file.ReadByte();
    const int index = FindKeyTableIndex(minor != 0 ? 1 : 0, sharpsFlats);
    if (index < 0)
        return nullptr;
    return std::make_unique<CEventKeySignature>(static_cast<BYTE>(index));
}

void CSmfReader::InsertIntoConductor(const SChunkTracks& tracks, std::unique_ptr<CEventBase> event) {
    if (!event)
        return;
    const int tick = static_cast<int>(m_tick);
    if (tracks.meta->IsConductor()) {
        Insert(tracks.meta, tick, std::move(event));
        return;
    }
    CTrack* first = m_song->GetTrack(0);
    if (first && first->IsConductor())
        first->InsertEventKeepEnd(tick, std::move(event));
}

} // namespace

bool CSerializerSMF::ReadSmf(CCindelData* song, CFile& file, const CString& path) {
    if (!song)
        return false;
    // The whole file from its current position, in memory.
    const long long length = file.GetLength() - file.GetPosition();
    if (length > kMaxFileSize) {
        ReportFileError(path, "ファイルが大きすぎます。");
        return false;
    }
    std::vector<BYTE> bytes(static_cast<size_t>(std::max<long long>(length, 0)));
    if (!bytes.empty() && file.Read(bytes.data(), static_cast<UINT>(bytes.size())) != bytes.size())
        throw CFileException(CFileException::endOfFile, path);
    CSmfReader reader(*this, song, bytes, path);
    return reader.Read();
}
