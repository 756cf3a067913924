// Standard MIDI File export: CSerializerSMF::WriteSmfFormat1 and WriteSmfFormat0.

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

#include "midi/MidiOutCaptureDevice.h"
#include "midi/SmfFile.h"
#include "midi/SmfSerializer.h"
#include "platform/core/MessageSink.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"
#include "song/EventNote.h"
#include "song/EventTempo.h"
#include "song/EventText.h"
#include "song/KeyTable.h"
#include "song/Measure.h"
#include "song/Track.h"

namespace {

constexpr DWORD kMaxTempoMicroseconds = 0xFFFFFF;

int ClampToInt(long long value) {
    return static_cast<int>(std::clamp<long long>(value, 0, INT_MAX));
}

// The microseconds per quarter note of a tempo: 60 000 000 / tempo, truncated. When a whole
// number next to that reads back as exactly this tempo (the tempo came from a file), that number
// is written, so that a file read and written again keeps its tempos; this is exact down to 5.35
// quarter notes per minute, below which neighbouring numbers share one float tempo. The 24-bit
// field holds at most 0xFFFFFF (3.58 quarter notes per minute).
DWORD TempoMicroseconds(float tempo) {
    if (!(tempo > 0.0f))
        return kMaxTempoMicroseconds;
    const double exact = 60000000.0 / static_cast<double>(tempo);
    if (exact >= static_cast<double>(kMaxTempoMicroseconds))
        return kMaxTempoMicroseconds;
    const long long truncated = static_cast<long long>(exact);
    for (const long long candidate : {truncated, truncated + 1, truncated - 1}) {
        if (candidate >= 1 && candidate <= static_cast<long long>(kMaxTempoMicroseconds) &&
            60000000.0f / static_cast<float>(candidate) == tempo)
            return static_cast<DWORD>(candidate);
    }
    return static_cast<DWORD>(std::max<long long>(truncated, 1));
}

// The base-2 logarithm of a denominator: the position of its highest set bit.
int HighestBit(int value) {
    int bit = 0;
    while (value > 1) {
        value >>= 1;
        ++bit;
    }
    return bit;
}

const CEventText* AsText(const CEventBase* event) {
    switch (event->GetType()) {
    case kEventTypeText:
    case kEventTypeLyrics:
    case kEventTypeCuePoint:
    case kEventTypeMark:
        return static_cast<const CEventText*>(event);
    default:
        return nullptr;
    }
}

bool IsRenderedKind(int type) {
    return type == kEventTypeProgramChange || type == kEventTypeControlChange || type == kEventTypeExclusive;
}

class CSmfWriter {
public:
    using SNoteOff = CSerializerSMF::SNoteOff;
    using SSMFFmtTrack = CSerializerSMF::SSMFFmtTrack;

    CSmfWriter(const CSerializerSMF& owner, CCindelData* song, CFile& file)
        : m_song(song), m_file(&file), m_portA(owner.GetPortA()), m_useTie(owner.GetUseTie()),
          m_warnOverlap(GetSmfSettings().m_warnNoteOverlap) {}

    void WriteFormat1();
    void WriteFormat0();

private:
    void WriteHeader(int format, int trackCount);
    // Writes "MTrk" and the length placeholder; answers the placeholder's position.
    long long BeginChunk();
    void EndChunk(long long lengthPosition);
    void WriteEndOfTrack(DWORD* lastTick, int tick);
    void WriteTitleAndCopyright(DWORD* lastTick);
    void WriteConductorFormat1(const CTrack& track);
    void WriteTrackFormat1(const CTrack& track, int trackIndex);

    void WriteTimeSignature(DWORD* lastTick, const CMeasure& measure);
    void WriteKeySignature(DWORD* lastTick, const CKeySignature& entry);
    int KeySignatureTick(const CKeySignature& entry) const { return m_song->MeasureToTick(entry.m_measure); }
    void WriteTempo(DWORD* lastTick, int tick, const CEventTempo& tempo);
    void WriteText(DWORD* lastTick, int tick, const CEventText& text);
    void PerformFormula(CEventBase& event);
    // One event of a source track at its event time (both formats); texts of the kinds that
    // withMarks and withTempo allow.
    void WriteEvent(DWORD* lastTick, SSMFFmtTrack& state, int index, int time, bool withMarks,
                    bool withTempo);
    void WriteNote(DWORD* lastTick, SSMFFmtTrack& state, int index, int time);
    void WriteNoteOff(DWORD* lastTick, SSMFFmtTrack& state);
    void WriteRendered(DWORD* lastTick, SSMFFmtTrack& state, CEventBase& event, int time);
    void WarnOverlap(const SSMFFmtTrack& state, int index);

    SSMFFmtTrack MakeState(const CTrack& track, int trackIndex) const;
    // The event's tick moved by the track's play offset; negative before the song's start.
    long long ShiftedTime(const SSMFFmtTrack& state, int index) const;
    // The time an event is written at: the shifted time, negative ones at 0.
    int EventTime(const SSMFFmtTrack& state, int index) const {
        return ClampToInt(ShiftedTime(state, index));
    }

    CCindelData* m_song;
    CSMFFile m_file;
    bool m_portA;
    bool m_useTie;
    bool m_warnOverlap;
    CMidiOutCaptureDevice m_capture;
};

void CSmfWriter::WriteHeader(int format, int trackCount) {
    m_file.WriteTag("MThd");
    m_file.WriteDword(6);
    m_file.WriteWord(format);
    m_file.WriteWord(trackCount);
    m_file.WriteWord(m_song->GetResolution());
}

long long CSmfWriter::BeginChunk() {
    m_file.WriteTag("MTrk");
    const long long position = m_file.GetPosition();
    m_file.WriteDword(0);
    return position;
}

void CSmfWriter::EndChunk(long long lengthPosition) {
    const long long end = m_file.GetPosition();
    m_file.Seek(lengthPosition, CFile::begin);
    m_file.WriteDword(static_cast<DWORD>(end - lengthPosition - 4));
    m_file.Seek(end, CFile::begin);
}

void CSmfWriter::WriteEndOfTrack(DWORD* lastTick, int tick) {
    m_file.WriteDelta(lastTick, static_cast<DWORD>(std::max(tick, 0)));
    const BYTE bytes[3] = {0xFF, 0x2F, 0x00};
    m_file.WriteBytes(bytes, 3);
}

void CSmfWriter::WriteTitleAndCopyright(DWORD* lastTick) {
    m_file.WriteMetaText(lastTick, 0, 3, m_song->GetTitle());
    if (!m_song->GetCopyright().IsEmpty())
        m_file.WriteMetaText(lastTick, 0, 2, m_song->GetCopyright());
}

void CSmfWriter::WriteTimeSignature(DWORD* lastTick, const CMeasure& measure) {
    m_file.WriteDelta(lastTick, static_cast<DWORD>(std::max(measure.m_start, 0)));
    const BYTE bytes[7] = {
        0xFF, 0x58, 0x04, measure.m_numerator, static_cast<BYTE>(HighestBit(measure.m_denominator)), 24, 8};
    m_file.WriteBytes(bytes, 7);
}

void CSmfWriter::WriteKeySignature(DWORD* lastTick, const CKeySignature& entry) {
    const SKeyTableEntry& key = GetKeyTableEntry(entry.m_key);
    m_file.WriteDelta(lastTick, static_cast<DWORD>(std::max(KeySignatureTick(entry), 0)));
    const BYTE bytes[5] = {0xFF, 0x59, 0x02, static_cast<BYTE>(key.m_sharpsFlats),
                           static_cast<BYTE>(key.m_minor ? 1 : 0)};
    m_file.WriteBytes(bytes, 5);
}

void CSmfWriter::WriteTempo(DWORD* lastTick, int tick, const CEventTempo& tempo) {
    const DWORD microseconds = TempoMicroseconds(tempo.GetQuarterNoteTempo(m_song->GetResolution(), true));
    m_file.WriteDelta(lastTick, static_cast<DWORD>(tick));
    const BYTE bytes[3] = {0xFF, 0x51, 0x03};
    m_file.WriteBytes(bytes, 3);
    m_file.Write24(microseconds);
}

void CSmfWriter::WriteText(DWORD* lastTick, int tick, const CEventText& text) {
    m_file.WriteMetaText(lastTick, static_cast<DWORD>(tick), static_cast<BYTE>(text.GetMetaType()),
                         text.GetText());
}

void CSmfWriter::PerformFormula(CEventBase& event) {
    SPerformContext context;
    context.song = m_song;
    event.Perform(context);
}

CSmfWriter::SSMFFmtTrack CSmfWriter::MakeState(const CTrack& track, int trackIndex) const {
    SSMFFmtTrack state;
    state.track = &track;
    state.trackIndex = trackIndex;
    state.playOffset = track.GetPlayOffset();
    state.offsetStartTick = m_song->MeasureToTick(track.GetPlayOffsetStart());
    return state;
}

long long CSmfWriter::ShiftedTime(const SSMFFmtTrack& state, int index) const {
    const int tick = state.track->GetEvent(index)->GetTick();
    if (tick < state.offsetStartTick)
        return tick;
    return static_cast<long long>(tick) + state.playOffset;
}

void CSmfWriter::WriteEvent(DWORD* lastTick, SSMFFmtTrack& state, int index, int time, bool withMarks,
                            bool withTempo) {
    CEventBase* event = state.track->GetEvent(index);
    const int type = event->GetType();
    if (type == kEventTypeNote) {
        // Playback from the top never sounds a note that a negative play offset moves before
        // the start, not even one that would still sound at 0; the file holds what is heard.
        // Other kinds keep their place at 0, so that the state they set holds from the start.
        if (ShiftedTime(state, index) >= 0)
            WriteNote(lastTick, state, index, time);
    } else if (IsRenderedKind(type)) {
        WriteRendered(lastTick, state, *event, time);
    } else if (const CEventText* text = AsText(event)) {
        if (type != kEventTypeMark || withMarks)
            WriteText(lastTick, time, *text);
    } else if (type == kEventTypeFormula) {
        PerformFormula(*event);
    } else if (type == kEventTypeTempo && withTempo) {
        WriteTempo(lastTick, time, *static_cast<const CEventTempo*>(event));
    }
}

void CSmfWriter::WriteNote(DWORD* lastTick, SSMFFmtTrack& state, int index, int time) {
    const CTrack& track = *state.track;
    const auto* note = static_cast<const CEventNote*>(track.GetEvent(index));
    const int key = std::clamp(note->GetKey() + track.GetKeyShift(), 0, 127);
    long long gate = m_useTie ? track.GetTiedNoteLength(index) : note->GetGate();
    if (track.GetGatePercentage() != 100)
        gate = std::max<long long>(gate * track.GetGatePercentage() / 100, 1);
    if (state.sounding[key] > 0) {
        if (m_useTie)
            return;
        if (m_warnOverlap)
            WarnOverlap(state, index);
    }
    ++state.sounding[key];
    m_file.WriteDelta(lastTick, static_cast<DWORD>(time));
    const BYTE bytes[3] = {static_cast<BYTE>(0x90 | (track.GetChannel() & 0x0F)), static_cast<BYTE>(key),
                           note->GetVelocity()};
    m_file.WriteBytes(bytes, 3);
    state.noteOffs.Insert({static_cast<BYTE>(key), ClampToInt(time + gate)});
}

void CSmfWriter::WriteNoteOff(DWORD* lastTick, SSMFFmtTrack& state) {
    const SNoteOff noteOff = state.noteOffs.TakeFirst();
    if (state.sounding[noteOff.key] <= 0)
        return;
    --state.sounding[noteOff.key];
    m_file.WriteDelta(lastTick, static_cast<DWORD>(noteOff.tick));
    const BYTE bytes[3] = {static_cast<BYTE>(0x80 | (state.track->GetChannel() & 0x0F)), noteOff.key, 0};
    m_file.WriteBytes(bytes, 3);
}

void CSmfWriter::WriteRendered(DWORD* lastTick, SSMFFmtTrack& state, CEventBase& event, int time) {
    m_capture.Clear();
    SPerformContext context;
    context.song = m_song;
    context.device = &m_capture;
    context.channel = static_cast<BYTE>(state.track->GetChannel() & 0x0F);
    context.trackIndex = static_cast<WORD>(state.trackIndex);
    event.Perform(context);
    for (int i = 0; i < m_capture.GetCount(); ++i) {
        const CMidiOutCaptureDevice::CCaptureData record = m_capture.GetAt(i);
        if (record.m_data) {
            m_file.WriteDelta(lastTick, static_cast<DWORD>(time));
            if (record.m_data[0] == 0xF0) {
                m_file.WriteByte(0xF0);
                m_file.WriteVarLen(static_cast<DWORD>(record.m_length - 1));
                m_file.WriteBytes(record.m_data + 1, record.m_length - 1);
            } else {
                // A block that does not begin with F0H keeps its bytes as an escape.
                m_file.WriteByte(0xF7);
                m_file.WriteVarLen(static_cast<DWORD>(record.m_length));
                m_file.WriteBytes(record.m_data, record.m_length);
            }
            continue;
        }
        const BYTE status = static_cast<BYTE>(record.m_message);
        const BYTE bytes[3] = {status, static_cast<BYTE>(record.m_message >> 8),
                               static_cast<BYTE>(record.m_message >> 16)};
        int length = 0;
        switch (status & 0xF0) {
        case 0x80:
        case 0x90:
        case 0xA0:
        case 0xB0:
        case 0xE0:
            length = 3;
            break;
        case 0xC0:
        case 0xD0:
            length = 2;
            break;
        default:
            break;
        }
        if (length == 0)
            continue;
        m_file.WriteDelta(lastTick, static_cast<DWORD>(time));
        m_file.WriteBytes(bytes, length);
    }
    m_capture.Clear();
}

void CSmfWriter::WarnOverlap(const SSMFFmtTrack& state, int index) {
    const int tick = state.track->GetEvent(index)->GetTick();
    CString position;
    if (CCindelAccessor::UseBeat()) {
        int measure = 0, beat = 0, tickInBeat = 0;
        m_song->TickToMeasureBeatTick(tick, &measure, &beat, &tickInBeat);
        position.Format("Meas=%d, Beat=%d, Tick=%d", measure, beat, tickInBeat);
    } else {
        int measure = 0, tickInMeasure = 0;
        m_song->TickToMeasureTick(tick, &measure, &tickInMeasure);
        position.Format("Meas=%d, Tick=%d", measure, tickInMeasure);
    }
    CString text;
    text.Format("ノートとノートが重なっています : Track=%s, "
                "%s　（ここをダブルクリックすると該当イベントをフォーカスします）",
                state.track->GetDisplayName(false).GetString(), position.GetString());
    // The line jumps to the note.
    CCindelAccessor::OutputEventJumpLine(MB_ICONWARNING, text, state.trackIndex, index);
}

void CSmfWriter::WriteConductorFormat1(const CTrack& track) {
    const long long lengthPosition = BeginChunk();
    DWORD lastTick = 0;
    WriteTitleAndCopyright(&lastTick);
    int endTick = 0;
    int event = 0;
    int measure = 0;
    int key = 0;
    const int eventCount = track.GetEventCount();
    const int measureCount = m_song->GetMeasureCount();
    const int keyCount = m_song->GetKeySignatureCount();
    for (;;) {
        const long long eventTick = event < eventCount ? track.GetEvent(event)->GetTick() : LLONG_MAX;
        const long long measureTick =
            measure < measureCount ? m_song->GetMeasure(measure)->m_start : LLONG_MAX;
        const long long keyTick =
            key < keyCount ? KeySignatureTick(*m_song->GetKeySignature(key)) : LLONG_MAX;
        if (event < eventCount && eventTick <= measureTick && eventTick <= keyTick) {
            CEventBase* item = track.GetEvent(event++);
            const int tick = ClampToInt(eventTick);
            const int type = item->GetType();
            if (const CEventText* text = AsText(item)) {
                WriteText(&lastTick, tick, *text);
                endTick = std::max(endTick, tick);
            } else if (type == kEventTypeTempo) {
                WriteTempo(&lastTick, tick, *static_cast<const CEventTempo*>(item));
                endTick = std::max(endTick, tick);
            } else if (type == kEventTypeFormula) {
                PerformFormula(*item);
            } else if (type == kEventTypeEndOfTrack) {
                endTick = std::max(endTick, tick);
            }
        } else if (measure < measureCount && measureTick <= keyTick) {
            WriteTimeSignature(&lastTick, *m_song->GetMeasure(measure++));
            endTick = std::max(endTick, ClampToInt(measureTick));
        } else if (key < keyCount) {
            WriteKeySignature(&lastTick, *m_song->GetKeySignature(key++));
            endTick = std::max(endTick, ClampToInt(keyTick));
        } else {
            break;
        }
    }
    WriteEndOfTrack(&lastTick, endTick);
    EndChunk(lengthPosition);
}

void CSmfWriter::WriteTrackFormat1(const CTrack& track, int trackIndex) {
    const long long lengthPosition = BeginChunk();
    DWORD lastTick = 0;
    m_file.WriteMetaText(&lastTick, 0, 3, track.GetName());
    m_file.WriteDelta(&lastTick, 0);
    const BYTE port[4] = {0xFF, 0x21, 0x01,
                          static_cast<BYTE>(m_portA ? 0 : std::clamp(track.GetPort(), 0, 15))};
    m_file.WriteBytes(port, 4);

    SSMFFmtTrack state = MakeState(track, trackIndex);
    int endTick = 0;
    for (int index = 0; index < track.GetEventCount(); ++index) {
        const int time = EventTime(state, index);
        while (!state.noteOffs.IsEmpty() && state.noteOffs.First().tick <= time) {
            endTick = std::max(endTick, state.noteOffs.First().tick);
            WriteNoteOff(&lastTick, state);
        }
        WriteEvent(&lastTick, state, index, time, false, false);
        endTick = std::max(endTick, time);
    }
    while (!state.noteOffs.IsEmpty()) {
        endTick = std::max(endTick, state.noteOffs.First().tick);
        WriteNoteOff(&lastTick, state);
    }
    WriteEndOfTrack(&lastTick, endTick);
    EndChunk(lengthPosition);
}

void CSmfWriter::WriteFormat1() {
    WriteHeader(1, CSerializerSMF::CountExportedTracks(m_song));
    for (int index = 0; index < m_song->GetTrackCount(); ++index) {
        const CTrack& track = *m_song->GetTrack(index);
        if (!CSerializerSMF::IsTrackExported(track))
            continue;
        if (track.IsConductor())
            WriteConductorFormat1(track);
        else
            WriteTrackFormat1(track, index);
    }
}

void CSmfWriter::WriteFormat0() {
    std::vector<SSMFFmtTrack> sources;
    bool otherPorts = false;
    for (int index = 0; index < m_song->GetTrackCount(); ++index) {
        const CTrack& track = *m_song->GetTrack(index);
        if (!CSerializerSMF::IsTrackExported(track))
            continue;
        if (track.GetPort() != 0)
            otherPorts = true;
        else
            sources.push_back(MakeState(track, index));
    }
    if (otherPorts)
        OutputMessage(MB_ICONWARNING, "%s", "ポートB以降のデータはSMF format0では書き出されません。");

    WriteHeader(0, 1);
    const long long lengthPosition = BeginChunk();
    DWORD lastTick = 0;
    WriteTitleAndCopyright(&lastTick);
    int endTick = 0;
    int measure = 0;
    int key = 0;
    const int measureCount = m_song->GetMeasureCount();
    const int keyCount = m_song->GetKeySignatureCount();

    // A k-way merge. Stream 0 is the time signatures, 1 the key signatures, 2 + i source i (its
    // note-offs before its events at one tick). A binary heap holds one key per stream: the tick
    // of its next item in the high half, the stream number in the low half, so that one integer
    // comparison orders by tick, then by stream. Only the stream at the root changes, so each
    // item written costs one sift down.
    constexpr uint64_t kMeasureStream = 0;
    constexpr uint64_t kKeyStream = 1;
    constexpr uint64_t kFirstSourceStream = 2;
    constexpr uint64_t kEmpty = UINT64_MAX;
    auto keyOf = [](long long tick, uint64_t stream) {
        return tick == LLONG_MAX ? kEmpty : static_cast<uint64_t>(ClampToInt(tick)) << 32 | stream;
    };
    // The time of each source's next event, kept while note-offs are written.
    std::vector<long long> nextTimes(sources.size());
    auto nextEventTime = [&](const SSMFFmtTrack& state) {
        return state.nextEvent < state.track->GetEventCount() ? EventTime(state, state.nextEvent) : LLONG_MAX;
    };
    auto sourceHead = [&](size_t index) {
        const SSMFFmtTrack& state = sources[index];
        const long long noteOff = state.noteOffs.IsEmpty() ? LLONG_MAX : state.noteOffs.First().tick;
        return std::min(noteOff, nextTimes[index]);
    };
    std::vector<uint64_t> heap;
    heap.reserve(kFirstSourceStream + sources.size());
    heap.push_back(keyOf(measureCount > 0 ? m_song->GetMeasure(0)->m_start : LLONG_MAX, kMeasureStream));
    heap.push_back(
        keyOf(keyCount > 0 ? KeySignatureTick(*m_song->GetKeySignature(0)) : LLONG_MAX, kKeyStream));
    for (size_t index = 0; index < sources.size(); ++index) {
        nextTimes[index] = nextEventTime(sources[index]);
        heap.push_back(keyOf(sourceHead(index), kFirstSourceStream + index));
    }
    // Puts key at position at and moves it down to its place.
    auto siftDown = [&](size_t at, uint64_t key) {
        const size_t count = heap.size();
        for (;;) {
            size_t child = 2 * at + 1;
            if (child >= count)
                break;
            if (child + 1 < count && heap[child + 1] < heap[child])
                ++child;
            if (heap[child] >= key)
                break;
            heap[at] = heap[child];
            at = child;
        }
        heap[at] = key;
    };
    for (size_t at = heap.size() / 2; at-- > 0;)
        siftDown(at, heap[at]);

    while (heap[0] != kEmpty) {
        const uint64_t stream = heap[0] & 0xFFFFFFFFu;
        const int tick = static_cast<int>(heap[0] >> 32);
        endTick = std::max(endTick, tick);
        long long next = LLONG_MAX;
        if (stream == kMeasureStream) {
            WriteTimeSignature(&lastTick, *m_song->GetMeasure(measure++));
            if (measure < measureCount)
                next = m_song->GetMeasure(measure)->m_start;
        } else if (stream == kKeyStream) {
            WriteKeySignature(&lastTick, *m_song->GetKeySignature(key++));
            if (key < keyCount)
                next = KeySignatureTick(*m_song->GetKeySignature(key));
        } else {
            const size_t index = stream - kFirstSourceStream;
            SSMFFmtTrack& source = sources[index];
            if (!source.noteOffs.IsEmpty() && source.noteOffs.First().tick == tick) {
                WriteNoteOff(&lastTick, source);
            } else {
                WriteEvent(&lastTick, source, source.nextEvent, tick, true, true);
                ++source.nextEvent;
                nextTimes[index] = nextEventTime(source);
            }
            next = sourceHead(index);
        }
        siftDown(0, keyOf(next, stream));
    }
    WriteEndOfTrack(&lastTick, endTick);
    EndChunk(lengthPosition);
}

} // namespace

bool CSerializerSMF::IsTrackExported(const CTrack& track) {
    return track.IsConductor() || GetSmfSettings().m_writeTrackMode != 1 || track.IsPlay();
}

int CSerializerSMF::CountExportedTracks(const CCindelData* song) {
    int count = 0;
    for (int index = 0; song && index < song->GetTrackCount(); ++index)
        count += IsTrackExported(*song->GetTrack(index)) ? 1 : 0;
    return count;
}

void CSerializerSMF::WriteSmfFormat1(CCindelData* song, CFile& file) {
    CSmfWriter writer(*this, song, file);
    writer.WriteFormat1();
}

void CSerializerSMF::WriteSmfFormat0(CCindelData* song, CFile& file) {
    CSmfWriter writer(*this, song, file);
    writer.WriteFormat0();
}
