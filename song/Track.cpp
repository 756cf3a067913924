#include "song/Track.h"

#include <algorithm>
#include <cstring>

#include "foundation/Utility.h"
#include "song/CindelAccessor.h"
#include "song/EventMisc.h"
#include "song/EventNote.h"

namespace {

// The program name is taken from a program change among this many first events.
constexpr int kProgramNameSearchDepth = 50;

template <class T> T ClampRead(long long value, long long low, long long high) {
    return static_cast<T>(std::clamp(value, low, high));
}

bool IsEndOfTrack(const CEventBase* event) {
    return event->GetType() == kEventTypeEndOfTrack;
}

const CEventNote* AsNote(const CEventBase* event) {
    return event && event->GetType() == kEventTypeNote ? static_cast<const CEventNote*>(event) : nullptr;
}

CString VoiceNameOf(const CEventBase* event) {
    return event ? CEventBase::ReadVoiceName(*event) : CString();
}

} // namespace

void CRawChunk::Write(CChunkFile& file) const {
    if (!m_bytes.empty())
        file.Write(m_bytes.data(), static_cast<UINT>(m_bytes.size()));
}

void CRawChunk::ReadPayload(CFileUtility& file, DWORD size) {
    m_bytes.clear();
    if (size > 0x7FFFFFFF)
        throw CFileException(CFileException::endOfFile,
                             file.GetFile() ? file.GetFile()->GetFilePath() : CString());
    // Read through the string reader, which grows with the data actually present.
    const CString bytes = file.ReadString(static_cast<int>(size));
    m_bytes.assign(bytes.GetString(), bytes.GetString() + bytes.GetLength());
}

void CEventArray::MoveGap(size_t index) {
    if (index < m_gapStart) {
        std::move_backward(m_slots.begin() + static_cast<std::ptrdiff_t>(index),
                           m_slots.begin() + static_cast<std::ptrdiff_t>(m_gapStart),
                           m_slots.begin() + static_cast<std::ptrdiff_t>(m_gapEnd));
        m_gapEnd -= m_gapStart - index;
        m_gapStart = index;
    } else if (index > m_gapStart) {
        const size_t count = index - m_gapStart;
        std::move(m_slots.begin() + static_cast<std::ptrdiff_t>(m_gapEnd),
                  m_slots.begin() + static_cast<std::ptrdiff_t>(m_gapEnd + count),
                  m_slots.begin() + static_cast<std::ptrdiff_t>(m_gapStart));
        m_gapStart += count;
        m_gapEnd += count;
    }
}

void CEventArray::Grow() {
    const size_t count = static_cast<size_t>(GetCount());
    const size_t gap = std::max<size_t>(16, count);
    std::vector<std::unique_ptr<CEventBase>> slots(count + gap);
    std::move(m_slots.begin(), m_slots.begin() + static_cast<std::ptrdiff_t>(m_gapStart), slots.begin());
    std::move(m_slots.begin() + static_cast<std::ptrdiff_t>(m_gapEnd), m_slots.end(),
              slots.begin() + static_cast<std::ptrdiff_t>(m_gapStart + gap));
    m_slots = std::move(slots);
    m_gapEnd = m_gapStart + gap;
}

void CEventArray::Insert(int index, std::unique_ptr<CEventBase> event) {
    MoveGap(static_cast<size_t>(index));
    if (m_gapStart == m_gapEnd)
        Grow();
    m_slots[m_gapStart++] = std::move(event);
}

std::unique_ptr<CEventBase> CEventArray::Remove(int index) {
    MoveGap(static_cast<size_t>(index));
    return std::move(m_slots[m_gapEnd++]);
}

void CEventArray::Clear() {
    m_slots.clear();
    m_gapStart = 0;
    m_gapEnd = 0;
}

std::vector<std::unique_ptr<CEventBase>> CEventArray::TakeAll() {
    MoveGap(static_cast<size_t>(GetCount()));
    m_slots.resize(m_gapStart);
    std::vector<std::unique_ptr<CEventBase>> events = std::move(m_slots);
    Clear();
    return events;
}

void CEventArray::Assign(std::vector<std::unique_ptr<CEventBase>> events) {
    m_slots = std::move(events);
    m_gapStart = m_slots.size();
    m_gapEnd = m_gapStart;
}

CTrack::CTrack()
    : m_velocityHistory(std::make_unique<CValueHistory>()), m_gateHistory(std::make_unique<CValueHistory>()),
      m_onionSkin(std::make_unique<CPianoRollOnionskin>()) {}

CTrack::~CTrack() = default;

CString CTrack::GetFormatId() const {
    return "Track";
}

void CTrack::Write(CChunkFile& file) const {
    file.WriteWordChunk(kChunkPort, static_cast<WORD>(m_port));
    file.WriteByteChunk(kChunkChannel, static_cast<BYTE>(m_channel));
    file.WriteStringChunk(kChunkName, m_name);
    file.WriteByteChunk(kChunkConductor, m_conductor ? 1 : 0);
    file.WriteByteChunk(kChunkRhythm, m_rhythm ? 1 : 0);
    file.WriteByteChunk(kChunkAuditionKey, m_auditionKey);
    file.WriteStringChunk(kChunkDrumMapName, m_drumMapName);
    file.WriteWordChunk(kChunkAuditionLength, m_auditionLength);
    file.WriteDwordChunk(kChunkPlayOffset, static_cast<DWORD>(m_playOffset));
    file.WriteDwordChunk(kChunkGatePercentage, static_cast<DWORD>(m_gatePercentage));
    file.WriteDwordChunk(kChunkKeyShift, static_cast<DWORD>(m_keyShift));
    file.WriteByteChunk(kChunkDeviceStateMode, m_deviceStateMode);
    file.WriteWordChunk(kChunkDeviceStateMeasure, m_deviceStateMeasure);
    file.WriteByteChunk(kChunkPlay, m_play ? 1 : 0);
    file.WriteByteChunk(kChunkOnionSkinColor, m_onionSkinColor);
    file.WriteDwordChunk(kChunkPlayOffsetStart, static_cast<DWORD>(m_playOffsetStart));
    file.WriteChunk(kChunkKeyMutes, m_keyMutes, sizeof m_keyMutes);
    file.WriteByteChunk(kChunkKeyRangeLow, m_keyRangeLow);
    file.WriteByteChunk(kChunkKeyRangeHigh, m_keyRangeHigh);
    for (int i = 0; i < m_events.GetCount(); ++i) {
        const CEventBase* event = m_events.Get(i);
        file.WriteObjectChunk(static_cast<WORD>(kChunkFirstEvent + event->GetType()), event);
    }
    file.WriteDwordChunk(kChunkPianoRollPosition, static_cast<DWORD>(m_pianoRollPosition));
    file.WriteByteChunk(kChunkDefaultVelocity, m_defaultVelocity);
    file.WriteDwordChunk(kChunkDefaultGate, static_cast<DWORD>(m_defaultGate));
    file.WriteObjectChunk(kChunkOnionSkin, m_onionSkin.get());
}

void CTrack::ReadChunk(CFileUtility& file, WORD id, DWORD size) {
    if (id >= kChunkFirstEvent && id <= kChunkLastEvent) {
        // An unknown kind drops its chunk.
        std::unique_ptr<CEventBase> event = CEventBase::CreateEvent(static_cast<BYTE>(id - kChunkFirstEvent));
        if (event) {
            event->ReadChunks(file, size);
            AppendEvent(std::move(event));
        }
        return;
    }
    if (id == kChunkName) {
        m_name = file.ReadString(static_cast<int>(std::min<DWORD>(size, 0x7FFFFFFF)));
        return;
    }
    if (id == kChunkDrumMapName) {
        SetDrumMapName(file.ReadString(static_cast<int>(std::min<DWORD>(size, 0x7FFFFFFF))));
        return;
    }
    if (id == kChunkOnionSkin) {
        m_onionSkin->ReadStored(file, size);
        return;
    }
    if (id == kChunkKeyMutes) {
        if (size >= sizeof m_keyMutes)
            file.Read(m_keyMutes, sizeof m_keyMutes, true);
        return;
    }
    // Numbers: a chunk shorter than its field is skipped; every value is held to its range.
    switch (id) {
    case kChunkPort:
        if (size >= 2)
            m_port = ClampRead<int>(file.ReadWord(), 0, kPortCount - 1);
        break;
    case kChunkChannel:
        if (size >= 1)
            m_channel = ClampRead<int>(file.ReadByte(), 0, kChannelCount - 1);
        break;
    case kChunkConductor:
        if (size >= 1)
            m_conductor = file.ReadByte() != 0;
        break;
    case kChunkRhythm:
        if (size >= 1)
            m_rhythm = file.ReadByte() != 0;
        break;
    case kChunkPlay:
        if (size >= 1)
            m_play = file.ReadByte() != 0;
        break;
    case kChunkAuditionKey:
        if (size >= 1)
            m_auditionKey = ClampRead<BYTE>(file.ReadByte(), 0, 127);
        break;
    case kChunkAuditionLength:
        if (size >= 2)
            m_auditionLength = file.ReadWord();
        break;
    case kChunkPlayOffset:
        if (size >= 4)
            m_playOffset = static_cast<int>(file.ReadDword());
        break;
    case kChunkPlayOffsetStart:
        if (size >= 4)
            m_playOffsetStart = ClampRead<int>(static_cast<int>(file.ReadDword()), 1, 0x7FFFFFFF);
        break;
    case kChunkGatePercentage:
        if (size >= 4)
            m_gatePercentage = ClampRead<int>(static_cast<int>(file.ReadDword()), 0, 10000);
        break;
    case kChunkKeyShift:
        if (size >= 4)
            m_keyShift = ClampRead<int>(static_cast<int>(file.ReadDword()), -127, 127);
        break;
    case kChunkDeviceStateMode:
        if (size >= 1) {
            const BYTE mode = file.ReadByte();
            m_deviceStateMode = mode <= 2 ? mode : 1;
        }
        break;
    case kChunkDeviceStateMeasure:
        if (size >= 2)
            m_deviceStateMeasure = ClampRead<WORD>(file.ReadWord(), 1, 10000);
        break;
    case kChunkOnionSkinColor:
        if (size >= 1) {
            const BYTE color = file.ReadByte();
            m_onionSkinColor = color <= 6 ? color : 255;
        }
        break;
    case kChunkKeyRangeLow:
        if (size >= 1)
            m_keyRangeLow = ClampRead<BYTE>(file.ReadByte(), 0, 127);
        break;
    case kChunkKeyRangeHigh:
        if (size >= 1)
            m_keyRangeHigh = ClampRead<BYTE>(file.ReadByte(), 0, 127);
        break;
    case kChunkPianoRollPosition:
        if (size >= 4)
            m_pianoRollPosition = static_cast<int>(file.ReadDword());
        break;
    case kChunkDefaultVelocity:
        if (size >= 1)
            m_defaultVelocity = ClampRead<BYTE>(file.ReadByte(), 1, 127);
        break;
    case kChunkDefaultGate:
        if (size >= 4)
            m_defaultGate = ClampRead<int>(static_cast<int>(file.ReadDword()), 1, CEventNote::kMaximumGate);
        break;
    default:
        break;
    }
}

void CTrack::OnBeginRead() {
    DeleteAllEvents();
}

void CTrack::NormalizeEvents() {
    int endTick = -1;
    std::vector<std::unique_ptr<CEventBase>> events;
    std::vector<std::unique_ptr<CEventBase>> stored = m_events.TakeAll();
    events.reserve(stored.size() + 1);
    std::unique_ptr<CEventBase> endOfTrack;
    for (auto& event : stored) {
        if (IsEndOfTrack(event.get())) {
            endTick = std::max(endTick, event->GetTick());
            if (!endOfTrack)
                endOfTrack = std::move(event);
        } else {
            events.push_back(std::move(event));
        }
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const auto& a, const auto& b) { return a->GetTick() < b->GetTick(); });
    if (!endOfTrack)
        endOfTrack = std::make_unique<CEventEndOfTrack>();
    const int lastTick = events.empty() ? 0 : events.back()->GetTick();
    endOfTrack->SetTick(std::max(endTick, lastTick));
    events.push_back(std::move(endOfTrack));
    m_events.Assign(std::move(events));
}

CString CTrack::GetDisplayName(bool withProgramName) const {
    if (m_conductor)
        return m_name;
    CString text;
    text.Format("%c%d %s", 'A' + std::clamp(m_port, 0, kPortCount - 1), m_channel + 1, m_name.GetString());
    if (withProgramName && !m_programName.IsEmpty()) {
        CString withProgram;
        withProgram.Format("%s (%s)", text.GetString(), m_programName.GetString());
        return withProgram;
    }
    return text;
}

bool CTrack::RefreshProgramName() {
    CString candidate;
    const int depth = std::min(GetEventCount(), kProgramNameSearchDepth);
    for (int i = 0; i < depth; ++i) {
        if (m_events.Get(i)->GetType() == kEventTypeProgramChange) {
            candidate = VoiceNameOf(m_events.Get(i));
            break;
        }
    }
    if (candidate == m_programName)
        return false;
    m_programName = candidate;
    return true;
}

int CTrack::GetIconIndex() const {
    if (m_conductor)
        return 96;
    return m_rhythm ? 98 : 97;
}

void CTrack::SetDrumMapName(const CString& name) {
    if (name == m_drumMapName)
        return;
    m_drumMapName = name;
    m_drumKeyNames = nullptr;
    m_drumNamesResolved = false;
}

void CTrack::ResolveDrumNames(bool keepIfResolved) {
    if (!m_rhythm) {
        m_drumKeyNames = nullptr;
        m_drumNamesResolved = false;
        return;
    }
    if (keepIfResolved && m_drumNamesResolved)
        return;
    ICindelHost* host = CCindelAccessor::GetHost();
    const CStringArray* names = nullptr;
    if (host && !m_drumMapName.IsEmpty() && m_drumMapName != kDefaultDrumMapName) {
        CStringArray parts;
        SplitString(&parts, m_drumMapName, "\n");
        if (parts.GetSize() == 3)
            names = host->FindDrumKeyNames(m_port, parts[0], parts[1], parts[2]);
    }
    if (!names && host)
        names = host->GetDefaultDrumKeyNames();
    m_drumKeyNames = names;
    m_drumNamesResolved = names != nullptr;
}

CString CTrack::GetDrumKeyName(int key) const {
    if (!m_drumKeyNames || key < 0 || key >= 128 || key >= m_drumKeyNames->GetSize())
        return CString();
    return (*m_drumKeyNames)[key];
}

bool CTrack::IsKeyMuted(int key) const {
    return key >= 0 && key < 128 && (m_keyMutes[key / 8] & (1 << (key % 8))) != 0;
}

void CTrack::SetKeyMute(int key, bool muted) {
    if (key < 0 || key >= 128)
        return;
    if (muted)
        m_keyMutes[key / 8] |= static_cast<BYTE>(1 << (key % 8));
    else
        m_keyMutes[key / 8] &= static_cast<BYTE>(~(1 << (key % 8)));
}

void CTrack::SoloKey(int key) {
    bool othersMuted = true;
    for (int k = 0; k < 128 && othersMuted; ++k)
        if (k != key && !IsKeyMuted(k))
            othersMuted = false;
    if (othersMuted) {
        std::memset(m_keyMutes, 0, sizeof m_keyMutes);
        return;
    }
    for (int k = 0; k < 128; ++k)
        SetKeyMute(k, k != key);
}

CEventBase* CTrack::GetEvent(int index) const {
    return IsValidIndex(index) ? m_events.Get(index) : nullptr;
}

int CTrack::FindFirstEventAtTick(int tick) const {
    int low = 0;
    int high = GetEventCount();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (m_events.Get(middle)->GetTick() < tick)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

int CTrack::InsertEvent(int tick, std::unique_ptr<CEventBase> event) {
    event->SetTick(tick);
    int index = FindFirstEventAtTick(tick);
    const int count = GetEventCount();
    while (index < count && m_events.Get(index)->GetTick() == tick && !IsEndOfTrack(m_events.Get(index)))
        ++index;
    m_events.Insert(index, std::move(event));
    return index;
}

int CTrack::InsertEventPlaced(int tick, std::unique_ptr<CEventBase> event, int noteOrder) {
    const int type = event->GetType();
    const CEventNote* note = AsNote(event.get());
    if (type != kEventTypeProgramChange && type != kEventTypeControlChange && (!note || noteOrder == 0))
        return InsertEvent(tick, std::move(event));
    event->SetTick(tick);
    int index = FindFirstEventAtTick(tick);
    const int count = GetEventCount();
    for (; index < count && m_events.Get(index)->GetTick() == tick; ++index) {
        const CEventBase* other = m_events.Get(index);
        if (IsEndOfTrack(other))
            break;
        const CEventNote* otherNote = AsNote(other);
        if (!note) {
            // Program and control changes go after the other non-note events, before the notes.
            if (otherNote)
                break;
        } else if (otherNote) {
            const bool pass = noteOrder == 1 ? otherNote->GetKey() <= note->GetKey()
                                             : otherNote->GetKey() >= note->GetKey();
            if (!pass)
                break;
        }
    }
    m_events.Insert(index, std::move(event));
    return index;
}

int CTrack::InsertEventBefore(int index, std::unique_ptr<CEventBase> event) {
    index = std::clamp(index, 0, GetEventCount());
    const int tick = IsValidIndex(index) ? m_events.Get(index)->GetTick() : GetLastTick();
    event->SetTick(tick);
    m_events.Insert(index, std::move(event));
    return tick;
}

int CTrack::InsertEventKeepEnd(int tick, std::unique_ptr<CEventBase> event) {
    std::unique_ptr<CEventBase> endOfTrack;
    if (!m_events.IsEmpty() && IsEndOfTrack(m_events.Get(GetEventCount() - 1)))
        endOfTrack = m_events.Remove(GetEventCount() - 1);
    const int index = InsertEvent(tick, std::move(event));
    if (endOfTrack) {
        endOfTrack->SetTick(std::max(endOfTrack->GetTick(), tick));
        m_events.Append(std::move(endOfTrack));
    }
    return index;
}

void CTrack::AppendEvent(std::unique_ptr<CEventBase> event) {
    m_events.Append(std::move(event));
}

std::unique_ptr<CEventBase> CTrack::RemoveEvent(int index) {
    if (!IsValidIndex(index))
        return nullptr;
    return m_events.Remove(index);
}

std::unique_ptr<CEventBase> CTrack::ReplaceEvent(int index, std::unique_ptr<CEventBase> event) {
    if (!IsValidIndex(index))
        return event;
    std::swap(m_events.At(index), event);
    return event;
}

void CTrack::DeleteAllEvents() {
    m_events.Clear();
}

int CTrack::GetLastTick() const {
    return m_events.IsEmpty() ? 0 : m_events.Get(GetEventCount() - 1)->GetTick();
}

int CTrack::GetStep(int index) const {
    if (!IsValidIndex(index) || !m_events.Get(index)->IsStepBoundary())
        return -1;
    const int count = GetEventCount();
    for (int next = index + 1; next < count; ++next)
        if (m_events.Get(next)->IsStepBoundary())
            return m_events.Get(next)->GetTick() - m_events.Get(index)->GetTick();
    return -1;
}

int CTrack::GetMemorySize() const {
    int size = static_cast<int>(sizeof(*this));
    for (int i = 0; i < GetEventCount(); ++i)
        size += m_events.Get(i)->GetMemorySize();
    return size;
}

std::vector<CEventNote*> CTrack::GetSoundingNotes(int tick, bool applyKeyShift) const {
    std::vector<CEventNote*> notes(128, nullptr);
    for (int i = 0; i < GetEventCount(); ++i) {
        CEventBase* event = m_events.Get(i);
        if (event->GetTick() > tick)
            break;
        if (event->GetType() != kEventTypeNote)
            continue;
        auto* note = static_cast<CEventNote*>(event);
        if (static_cast<long long>(note->GetTick()) + note->GetGate() <= tick)
            continue;
        int key = note->GetKey();
        if (applyKeyShift)
            key = std::clamp(key + m_keyShift, 0, 127);
        notes[static_cast<size_t>(key)] = note;
    }
    return notes;
}

void CTrack::GetLastNoteParams(int* key, int* gate, int* velocity, int* step, int beforeIndex) const {
    int start = beforeIndex < 0 ? GetEventCount() : std::min(beforeIndex, GetEventCount());
    for (int i = start - 1; i >= 0; --i) {
        if (const CEventNote* note = AsNote(m_events.Get(i))) {
            *key = note->GetKey();
            *gate = note->GetGate();
            *velocity = note->GetVelocity();
            *step = GetStep(i);
            return;
        }
    }
    *key = 60;
    *gate = m_defaultGate;
    *step = m_defaultGate;
    *velocity = m_defaultVelocity;
}

int CTrack::GetTiedNoteLength(int index) const {
    const CEventNote* first = AsNote(GetEvent(index));
    if (!first)
        return 0;
    long long end = static_cast<long long>(first->GetTick()) + first->GetGate();
    const int count = GetEventCount();
    for (int i = index + 1; i < count && m_events.Get(i)->GetTick() < end; ++i) {
        const CEventNote* note = AsNote(m_events.Get(i));
        if (note && note->GetKey() == first->GetKey())
            end = static_cast<long long>(note->GetTick()) + note->GetGate();
    }
    return static_cast<int>(std::min<long long>(end - first->GetTick(), 0x7FFFFFFF));
}

bool CTrack::GetDistanceToNextNote(int index, int* ticks) const {
    const CEventNote* note = AsNote(GetEvent(index));
    if (!note)
        return false;
    const long long end = static_cast<long long>(note->GetTick()) + note->GetGate();
    const int count = GetEventCount();
    for (int i = index + 1; i < count; ++i) {
        const CEventNote* next = AsNote(m_events.Get(i));
        if (next && next->GetTick() >= end) {
            *ticks = next->GetTick() - note->GetTick();
            return true;
        }
    }
    return false;
}

bool CTrack::GetDistanceToNextSameKey(int index, int* ticks) const {
    const CEventNote* note = AsNote(GetEvent(index));
    if (!note)
        return false;
    const int count = GetEventCount();
    for (int i = index + 1; i < count; ++i) {
        const CEventNote* next = AsNote(m_events.Get(i));
        if (next && next->GetKey() == note->GetKey()) {
            *ticks = next->GetTick() - note->GetTick() + 1;
            return true;
        }
    }
    return false;
}

bool CTrack::FindControlChangeValue(int tick, WORD controllerId, int* value) const {
    const int count = GetEventCount();
    if (count == 0)
        return false;
    // Backwards from the last event at or before tick: the events at tick itself count, those
    // of a later tick never do (a change that has not happened yet is not in force).
    int start = FindFirstEventAtTick(tick);
    while (start < count && m_events.Get(start)->GetTick() == tick)
        ++start;
    --start;
    for (int i = start; i >= 0; --i) {
        int id = 0;
        int found = 0;
        if (CEventBase::ReadController(*m_events.Get(i), &id, &found) && id == controllerId) {
            *value = found;
            return true;
        }
    }
    return false;
}
