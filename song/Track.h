#pragma once

// One track of a song: its output port and channel, name and kind, playback corrections and
// editing defaults, and the events it owns, sorted by tick with the End of Track last.
// Track 0 of a song is the conductor track. The playback thread reads tracks without locks
// while it runs, so a track changes only while playback is stopped.

#include <memory>
#include <vector>

#include "foundation/ChunkSerializer.h"
#include "song/EventBase.h"
#include "song/PianoRollOnionskin.h"
#include "song/ValueOrFormula.h"

class CEventNote;

// A nested object whose class this program does not have yet: its chunk payload is kept as it
// was read and written back unchanged.
class CRawChunk : public CChunkSerializer {
public:
    void Write(CChunkFile& file) const override;
    // Reads the whole nested payload of size bytes.
    void ReadPayload(CFileUtility& file, DWORD size);
    void Clear() { m_bytes.clear(); }
    bool IsEmpty() const { return m_bytes.empty(); }
    const std::vector<BYTE>& GetBytes() const { return m_bytes; }
    void SetBytes(std::vector<BYTE> bytes) { m_bytes = std::move(bytes); }

private:
    std::vector<BYTE> m_bytes;
};

// The owning event array of a track: one contiguous block with a gap of empty slots kept at the
// place of the last insertion or removal, so that a run of edits near each other moves only the
// elements between them rather than the whole tail. Indexes are those of the plain sequence.
class CEventArray {
public:
    int GetCount() const { return static_cast<int>(m_slots.size() - GapLength()); }
    bool IsEmpty() const { return GetCount() == 0; }
    CEventBase* Get(int index) const { return m_slots[Physical(index)].get(); }
    std::unique_ptr<CEventBase>& At(int index) { return m_slots[Physical(index)]; }
    void Insert(int index, std::unique_ptr<CEventBase> event);
    std::unique_ptr<CEventBase> Remove(int index);
    void Append(std::unique_ptr<CEventBase> event) { Insert(GetCount(), std::move(event)); }
    void Clear();
    // Moves every event out, in order, and leaves the array empty.
    std::vector<std::unique_ptr<CEventBase>> TakeAll();
    void Assign(std::vector<std::unique_ptr<CEventBase>> events);

private:
    size_t GapLength() const { return m_gapEnd - m_gapStart; }
    size_t Physical(int index) const {
        const size_t i = static_cast<size_t>(index);
        return i < m_gapStart ? i : i + GapLength();
    }
    void MoveGap(size_t index);
    void Grow();

    std::vector<std::unique_ptr<CEventBase>> m_slots;
    size_t m_gapStart = 0; // first empty slot
    size_t m_gapEnd = 0;   // first slot after the gap
};

class CTrack : public CChunkSerializer {
public:
    // Chunk ids of the stored form.
    enum EChunk : WORD {
        kChunkPort = 1000,
        kChunkChannel = 1001,
        kChunkName = 1002,
        kChunkConductor = 1003,
        kChunkRhythm = 1004,
        kChunkPianoRollPosition = 1005,
        kChunkDefaultVelocity = 1006,
        kChunkDefaultGate = 1007,
        kChunkAuditionKey = 1008,
        kChunkDrumMapName = 1009,
        kChunkOnionSkin = 1010,
        kChunkAuditionLength = 1011,
        kChunkPlayOffset = 1012,
        kChunkDeviceStateMode = 1013,
        kChunkDeviceStateMeasure = 1014,
        kChunkPlay = 1015,
        kChunkGatePercentage = 1016,
        kChunkKeyShift = 1017,
        kChunkOnionSkinColor = 1018,
        kChunkPlayOffsetStart = 1019,
        kChunkKeyMutes = 1020,
        kChunkKeyRangeLow = 1021,
        kChunkKeyRangeHigh = 1022,
        kChunkFirstEvent = 2000, // 2000 + type code, up to 2999
        kChunkLastEvent = 2999,
    };
    static constexpr const char* kDefaultDrumMapName = "General MIDI Drum";
    static constexpr int kPortCount = 16;
    static constexpr int kChannelCount = 16;

    CTrack();
    CTrack(const CTrack&) = delete;
    CTrack& operator=(const CTrack&) = delete;
    ~CTrack() override;

    void Write(CChunkFile& file) const override;
    void ReadChunk(CFileUtility& file, WORD id, DWORD size) override;
    // Deletes every event (also used to clear scratch tracks).
    void OnBeginRead() override;
    CString GetFormatId() const override;
    // Restores the event invariants after a read: events stably sorted by tick, exactly one End
    // of Track, last, at or after every other tick. Called by the song after loading.
    void NormalizeEvents();

    // Properties.
    int GetPort() const { return m_port; }
    void SetPort(int port) { m_port = port; }
    int GetChannel() const { return m_channel; }
    void SetChannel(int channel) { m_channel = channel; }
    const CString& GetName() const { return m_name; }
    void SetName(const CString& name) { m_name = name; }
    bool IsConductor() const { return m_conductor; }
    void SetConductor(bool conductor) { m_conductor = conductor; }
    bool IsRhythm() const { return m_rhythm; }
    void SetRhythm(bool rhythm) { m_rhythm = rhythm; }
    bool IsPlay() const { return m_play; }
    void SetPlay(bool play) { m_play = play; }
    int GetPlayOffset() const { return m_playOffset; }
    void SetPlayOffset(int ticks) { m_playOffset = ticks; }
    int GetPlayOffsetStart() const { return m_playOffsetStart; }
    void SetPlayOffsetStart(int measure) { m_playOffsetStart = measure; }
    int GetGatePercentage() const { return m_gatePercentage; }
    void SetGatePercentage(int percentage) { m_gatePercentage = percentage; }
    int GetKeyShift() const { return m_keyShift; }
    void SetKeyShift(int semitones) { m_keyShift = semitones; }
    // 255 automatic, 0 red, 1 orange, 2 yellow, 3 green, 4 light blue, 5 violet, 6 peach.
    BYTE GetOnionSkinColor() const { return m_onionSkinColor; }
    void SetOnionSkinColor(BYTE color) { m_onionSkinColor = color; }
    int GetPianoRollPosition() const { return m_pianoRollPosition; }
    void SetPianoRollPosition(int position) { m_pianoRollPosition = position; }
    BYTE GetDefaultVelocity() const { return m_defaultVelocity; }
    void SetDefaultVelocity(BYTE velocity) { m_defaultVelocity = velocity; }
    int GetDefaultGate() const { return m_defaultGate; }
    void SetDefaultGate(int gate) { m_defaultGate = gate; }
    BYTE GetAuditionKey() const { return m_auditionKey; }
    void SetAuditionKey(BYTE key) { m_auditionKey = key; }
    WORD GetAuditionLength() const { return m_auditionLength; }
    void SetAuditionLength(WORD milliseconds) { m_auditionLength = milliseconds; }
    // 0 no, 1 yes, 2 only events from the device-state measure on.
    BYTE GetDeviceStateMode() const { return m_deviceStateMode; }
    void SetDeviceStateMode(BYTE mode) { m_deviceStateMode = mode; }
    WORD GetDeviceStateMeasure() const { return m_deviceStateMeasure; }
    void SetDeviceStateMeasure(WORD measure) { m_deviceStateMeasure = measure; }
    BYTE GetKeyRangeLow() const { return m_keyRangeLow; }
    void SetKeyRangeLow(BYTE key) { m_keyRangeLow = key; }
    BYTE GetKeyRangeHigh() const { return m_keyRangeHigh; }
    void SetKeyRangeHigh(BYTE key) { m_keyRangeHigh = key; }
    CValueHistory* GetVelocityHistory() const { return m_velocityHistory.get(); }
    CValueHistory* GetGateHistory() const { return m_gateHistory.get(); }
    // The piano roll's onion-skin setting while this track is current.
    CPianoRollOnionskin* GetOnionskin() const { return m_onionSkin.get(); }

    // "%c%d %s" of port letter, channel + 1 and name; the conductor track shows its plain name;
    // withProgramName appends " (program name)" when there is one.
    CString GetDisplayName(bool withProgramName) const;
    const CString& GetProgramName() const { return m_programName; }
    // Recomputes the program name from the first program change among the first 50 events;
    // true when it changed.
    bool RefreshProgramName();
    // 96 conductor, 98 rhythm, 97 otherwise.
    int GetIconIndex() const;

    const CString& GetDrumMapName() const { return m_drumMapName; }
    // Stores a different name and forgets the resolved key-name table.
    void SetDrumMapName(const CString& name);
    void ResolveDrumNames(bool keepIfResolved);
    // Empty when no table is resolved or key >= 128.
    CString GetDrumKeyName(int key) const;

    // Key k is bit k mod 8 of byte k div 8; set = muted.
    bool IsKeyMuted(int key) const;
    void SetKeyMute(int key, bool muted);
    // Mutes every other key, or clears all mutes when every other key is already muted.
    void SoloKey(int key);
    const BYTE* GetKeyMutes() const { return m_keyMutes; }

    // Events.
    int GetEventCount() const { return m_events.GetCount(); }
    // Null outside 0..count-1.
    CEventBase* GetEvent(int index) const;
    bool IsValidIndex(int index) const { return index >= 0 && index < GetEventCount(); }
    // The index of the first event at or after tick (lower bound, binary search).
    int FindFirstEventAtTick(int tick) const;
    // Each insert takes ownership of the event and sets its tick. InsertEvent places it after
    // the events already at its tick but before an End of Track there.
    int InsertEvent(int tick, std::unique_ptr<CEventBase> event);
    // Program and control changes before the notes of their tick; notes by key (noteOrder 1
    // ascending, 2 descending); anything else as InsertEvent.
    int InsertEventPlaced(int tick, std::unique_ptr<CEventBase> event, int noteOrder);
    // Gives the event the tick of the event at index and inserts it there; returns that tick.
    int InsertEventBefore(int index, std::unique_ptr<CEventBase> event);
    // Inserts and keeps the End of Track last, moving it to the new tick when that is later.
    int InsertEventKeepEnd(int tick, std::unique_ptr<CEventBase> event);
    // Appends without sorting (readers); callers restore the order with NormalizeEvents.
    void AppendEvent(std::unique_ptr<CEventBase> event);
    // Takes the event at index out of the track; ownership passes to the caller.
    std::unique_ptr<CEventBase> RemoveEvent(int index);
    // Puts event in the place of the event at index and hands the old one back.
    std::unique_ptr<CEventBase> ReplaceEvent(int index, std::unique_ptr<CEventBase> event);
    // Deletes every event.
    void DeleteAllEvents();

    // Tick of the last event, 0 for an empty track.
    int GetLastTick() const;
    // Distance to the next event that is a step boundary; -1 when there is none.
    int GetStep(int index) const;
    // The object's size plus every event's, for the undo limit.
    int GetMemorySize() const;

    // Notes. The results point at events of the track (not owned).
    // Entry k is the note sounding at tick on key k (with applyKeyShift at the shifted key).
    std::vector<CEventNote*> GetSoundingNotes(int tick, bool applyKeyShift) const;
    // Key, gate, velocity and step of the last note before beforeIndex (-1 = the end); without
    // one key 60, gate and step the default gate, velocity the default velocity.
    void GetLastNoteParams(int* key, int* gate, int* velocity, int* step, int beforeIndex) const;
    // The sounding length of the note at index with the same-key notes tied to it.
    int GetTiedNoteLength(int index) const;
    bool GetDistanceToNextNote(int index, int* ticks) const;
    bool GetDistanceToNextSameKey(int index, int* ticks) const;
    // The value of the last control change of controller id at or before tick.
    bool FindControlChangeValue(int tick, WORD controllerId, int* value) const;

private:
    int m_port = 0;
    int m_channel = 0;
    CString m_name;
    bool m_conductor = false;
    bool m_rhythm = false;
    bool m_play = true;
    CEventArray m_events;
    CString m_drumMapName = kDefaultDrumMapName;
    std::unique_ptr<CValueHistory> m_velocityHistory;
    std::unique_ptr<CValueHistory> m_gateHistory;
    std::unique_ptr<CPianoRollOnionskin> m_onionSkin;
    int m_playOffset = 0;
    int m_playOffsetStart = 1;
    int m_gatePercentage = 100;
    int m_keyShift = 0;
    BYTE m_onionSkinColor = 255;
    int m_pianoRollPosition = 50;
    BYTE m_defaultVelocity = 100;
    int m_defaultGate = 480;
    BYTE m_auditionKey = 60;
    WORD m_auditionLength = 0;
    BYTE m_deviceStateMode = 1;
    WORD m_deviceStateMeasure = 1;
    BYTE m_keyMutes[16] = {};
    BYTE m_keyRangeLow = 0;
    BYTE m_keyRangeHigh = 127;
    const CStringArray* m_drumKeyNames = nullptr; // owned by the instrument definitions
    bool m_drumNamesResolved = false;
    CString m_programName;
};
