#pragma once

// The song: everything a song file holds, the lists derived from the conductor track (bars,
// marks, key signatures, scales, chords), the time model that answers every position question
// and a few transient editing states. Exactly one song is open; the view owns it. The playback
// thread reads it without locks while it runs; it changes only on the user-interface thread
// with playback stopped.

#include <memory>
#include <set>
#include <vector>

#include "foundation/ChunkSerializer.h"
#include "foundation/Range.h"
#include "song/CindelAccessor.h"
#include "song/Mark.h"
#include "song/Measure.h"
#include "song/SongVariables.h"
#include "song/Track.h"

class CEventTempo;
class CKeySignature; // song/KeyTable.h
class CScale;        // song/ScaleChord.h
class CChord;        // song/ScaleChord.h

class CPianoRollChord; // song/PianoRollChord.h

// The Standard MIDI File export settings kept in the song.
class CCindelExportData : public CChunkSerializer {
public:
    static constexpr WORD kChunkSmfPath = 1000;     // string
    static constexpr WORD kChunkRepeatCount = 1001; // DWORD, 1..999
    static constexpr WORD kChunkSmfFormat = 1002;   // DWORD, 0 or 1

    void Write(CChunkFile& file) const override;
    void ReadChunk(CFileUtility& file, WORD id, DWORD size) override;
    CString GetFormatId() const override { return "Exp"; }

    const CString& GetSmfPath() const { return m_smfPath; }
    void SetSmfPath(const CString& path) { m_smfPath = path; }
    int GetRepeatCount() const { return m_repeatCount; }
    void SetRepeatCount(int count) { m_repeatCount = count; }
    int GetSmfFormat() const { return m_smfFormat; }
    void SetSmfFormat(int format) { m_smfFormat = format; }

private:
    CString m_smfPath;     // the destination that re-export writes to
    int m_repeatCount = 1; // how often a selected range is repeated in the export
    int m_smfFormat = 1;
};

// The selected track indices of the track selector, in ascending order.
class CTrackLabelSelection {
public:
    void Add(WORD index) { m_indices.insert(index); }
    void Remove(WORD index) { m_indices.erase(index); }
    bool Contains(WORD index) const { return m_indices.count(index) != 0; }
    void Clear() { m_indices.clear(); }
    bool IsEmpty() const { return m_indices.empty(); }
    int GetCount() const { return static_cast<int>(m_indices.size()); }
    const std::set<WORD>& GetIndices() const { return m_indices; }

private:
    std::set<WORD> m_indices;
};

// The process-wide defaults of new songs ("DefTitle", "DefCopyright" of "System.ini").
CString GetDefaultSongTitle();
void SetDefaultSongTitle(const CString& title);
CString GetDefaultSongCopyright();
void SetDefaultSongCopyright(const CString& copyright);
// Exchanges the two defaults with "System.ini" in the per-user folder, section "General".
void LoadSaveSongDefaults(bool save);

class CCindelData : public CChunkSerializer {
public:
    enum EChunk : WORD {
        kChunkTitle = 1000,
        kChunkCopyright = 1001,
        kChunkResolution = 1002,
        kChunkTrack = 1003,
        kChunkLegacyMeasure = 1004,
        kChunkLegacyMark = 1005,
        kChunkVariables = 1006,
        kChunkPointInterval = 1007,
        kChunkExportData = 1008,
        kChunkStepLock = 1009,
        kChunkDiscarded = 1010,
        kChunkLegacyKeySignature = 1011,
        kChunkLoopRange = 1012,
        kChunkEditTime = 1013,
        kChunkReserved = 1014,
        kChunkLegacyScale = 1015,
        kChunkLegacyChord = 1016,
        kChunkPianoRollChord = 1017,
        kChunkMidiOutPorts = 1018,
        kChunkNotes = 1019,
        kChunkToolQuantize = 1020,
        kChunkTickQuantize = 1021,
        kChunkGateQuantize = 1022,
        kChunkTrackListQuantize = 1023,
        kChunkTrackListTickQuantize = 1024,
    };
    static constexpr int kDefaultResolution = 480;
    // Resolutions read from a file are held to this range.
    static constexpr int kMinimumResolution = 1;
    static constexpr int kMaximumResolution = 32767;
    // Measure numbers of older files are held to 0..kMaximumMeasure.
    static constexpr DWORD kMaximumMeasure = 1000000;
    // A song holds at most kMaximumTracks tracks (track indices are 16-bit). Reading a song or
    // parts file skips the track chunks past it and tells how many in one output line; writing a
    // song that holds more fails with a message rather than storing a song that reads back
    // short. Events per track, the older files' lists and the variables need no cap of their
    // own: the container's stream is at most 4 GB and every chunk takes at least 6 bytes, so a
    // file holds fewer of them than an int counts.
    static constexpr int kMaximumTracks = 65535;

    CCindelData();
    CCindelData(const CCindelData&) = delete;
    CCindelData& operator=(const CCindelData&) = delete;
    ~CCindelData() override;

    void Write(CChunkFile& file) const override;
    void ReadChunk(CFileUtility& file, WORD id, DWORD size) override;
    void OnBeginRead() override;
    // Repairs the tracks, converts older files and rebuilds every derived list.
    void OnEndRead() override;
    CString GetFormatId() const override;

    // A deep copy owned by the caller (always a plain song), selection states 1 carried over
    // track by track; null on failure.
    std::unique_ptr<CCindelData> CloneData() const;

    // Fields.
    const CString& GetTitle() const { return m_title; }
    void SetTitle(const CString& title) { m_title = title; }
    const CString& GetCopyright() const { return m_copyright; }
    void SetCopyright(const CString& copyright) { m_copyright = copyright; }
    int GetResolution() const { return m_resolution; }
    void SetResolution(int resolution) { m_resolution = resolution; }
    int GetPointInterval() const { return m_pointInterval; }
    void SetPointInterval(int ticks) { m_pointInterval = ticks; }
    CCindelExportData* GetExportData() const { return m_exportData.get(); }
    int GetStepLock() const { return m_stepLock; }
    void SetStepLock(int tick) { m_stepLock = tick; }
    CRange GetLoopRange() const { return m_loopRange; }
    void SetLoopRange(const CRange& range) { m_loopRange = range; }
    bool IsNative() const { return m_native; }
    void SetNative(bool native) { m_native = native; }
    const CString& GetNotes() const { return m_notes; }
    void SetNotes(const CString& notes) { m_notes = notes; }
    CParameterMap* GetVariables() const { return m_variables.get(); }
    // The piano roll's scale and chord guide settings.
    CPianoRollChord* GetPianoRollChord() const { return m_pianoRollChord.get(); }
    // The song's MIDI-OUT port set, kept as its stored bytes.
    CRawChunk* GetMidiOutPortsData() const { return m_midiOutPorts.get(); }
    const SToolSettings& GetToolSettings() const { return m_toolSettings; }
    void SetToolSettings(const SToolSettings& settings) { m_toolSettings = settings; }

    // Tracks. Track 0 is the conductor track.
    int GetTrackCount() const { return static_cast<int>(m_tracks.size()); }
    // Null outside the array.
    CTrack* GetTrack(int index) const;
    // A new default track before the track at index (index = count appends); null when index
    // is outside 0..count.
    CTrack* InsertTrack(int index);
    // Puts a track before index (index = count appends); returns it.
    CTrack* InsertTrack(int index, std::unique_ptr<CTrack> track);
    // Takes the track out; ownership passes to the caller.
    std::unique_ptr<CTrack> RemoveTrack(int index);
    void DeleteAllTracks();
    int GetCurrentTrackIndex() const { return m_currentTrack; }
    void SetCurrentTrackIndex(int index) { m_currentTrack = index; }
    // Null when the current index is outside the array.
    CTrack* GetCurrentTrack() const;
    CTrackLabelSelection& GetTrackLabels() { return m_trackLabels; }
    const CTrackLabelSelection& GetTrackLabels() const { return m_trackLabels; }
    // Out receives first, then every label below the track count, sorted ascending.
    void GetTrackIndexList(CUIntArray* out, int first, const CTrackLabelSelection* labels) const;
    // The largest last tick over all tracks, 0 without tracks.
    int GetEndTick() const;
    bool HasMeasureLinkEvents() const;

    // Editing time: the whole seconds since the clock started are added, the clock restarts and
    // the new total is returned.
    int AccumulateEditTime();
    void ResetEditTime();
    int GetEditTime() const { return m_editTime; }
    void SetEditTime(int seconds) { m_editTime = seconds; }
    // With apply the song's five tool settings go to the editing tools, without it the song
    // captures the tools' current ones.
    void ExchangeToolSettings(bool apply);

    // Search rule of the sorted lists: -1 for an empty list; the last index for a key beyond the
    // last entry; else the entry with the key, or the last entry below it, or 0 when the key is
    // below the first entry. keyOf gives an entry's key.
    template <class List, class KeyOf> static int FindSortedIndex(const List& list, int key, KeyOf keyOf) {
        const int count = static_cast<int>(list.size());
        if (count == 0)
            return -1;
        if (key > keyOf(*list[count - 1]))
            return count - 1;
        int low = 0;
        int high = count; // first entry whose key is above key
        while (low < high) {
            const int middle = low + (high - low) / 2;
            if (keyOf(*list[middle]) <= key)
                low = middle + 1;
            else
                high = middle;
        }
        return low > 0 ? low - 1 : 0;
    }

    // Measures list and time conversions. Measures and beats are counted from 1, ticks inside
    // them from 0.
    int GetMeasureCount() const { return static_cast<int>(m_measures.size()); }
    CMeasure* GetMeasure(int index) const;
    int FindMeasureByTick(int tick) const;
    int FindMeasureByNumber(int measure) const;
    int GetMeasureAt(int tick) const;
    // The start tick of measure; entry receives the governing list entry when given.
    int MeasureToTick(int measure, CMeasure** entry = nullptr) const;
    int GetMeasureLengthAt(int measure) const;
    // Returns the measure start (also into measureStart when given).
    int TickToMeasureTick(int tick, int* measure, int* tickInMeasure, int* measureStart = nullptr) const;
    void TickToMeasureBeatTick(int tick, int* measure, int* beat, int* tickInBeat,
                               int* measureStart = nullptr) const;
    // Splits a length at position into whole measures and the remaining ticks (or beat, ticks).
    void SplitLengthMeasureTick(int position, int length, int* measures, int* ticks) const;
    void SplitLengthMeasureBeatTick(int position, int length, int* measures, int* beat, int* ticks) const;
    void RebuildMeasures();
    int SetMeasure(int measure, int numerator, BYTE denominator);
    void RecomputeMeasureStarts();

    // Tempo and time.
    // The tempo event in force at tick: the last one at exactly tick, else the nearest before.
    CEventTempo* FindTempoEvent(int tick) const;
    int FindTempoEventIndex(int tick) const;
    // 120 without a tempo event; with quarterNote the tempo in quarter notes per minute.
    float GetTempoAt(int tick, bool quarterNote) const;
    double TickToSeconds(double fromTick, double toTick) const;
    int SecondsToTick(double seconds) const;

    // Pending updates and the rebuild of the derived lists.
    DWORD GetPendingUpdates() const { return m_pendingUpdates; }
    void SetPendingUpdates(DWORD flags) { m_pendingUpdates = flags; }
    void AddPendingUpdates(DWORD flags) { m_pendingUpdates |= flags; }
    // Applies and clears the pending flags; answers the EUpdateFlag bits rebuilt (0x04 and 0x20
    // only when the marks or a program name changed).
    DWORD RebuildDerivedLists();
    bool RefreshTrackProgramNames();

    // Marks.
    int GetMarkCount() const { return static_cast<int>(m_marks.size()); }
    CMark* GetMark(int index) const;
    // True when the list differs from before.
    bool RebuildMarks();
    int AddMark(int tick, const CString& name, int eventIndex);
    int FindMarkByTick(int tick) const;
    // The entry's tick, never below 0.
    int GetMarkTick(int index) const;

    // Key signatures (implemented with the key table, KeyTable.cpp).
    int GetKeySignatureCount() const { return static_cast<int>(m_keySignatures.size()); }
    CKeySignature* GetKeySignature(int index) const;
    void RebuildKeySignatures();
    int SetKeySignature(int measure, BYTE key);
    int FindKeySignatureByMeasure(int measure) const;
    BYTE GetKeySignatureAt(int tick) const;

    // Scales and chords (implemented with them, ScaleChord.cpp).
    int GetScaleCount() const { return static_cast<int>(m_scales.size()); }
    CScale* GetScale(int index) const;
    int GetChordCount() const { return static_cast<int>(m_chords.size()); }
    CChord* GetChord(int index) const;
    void RebuildScales();
    void RebuildChords();
    int AddScale(std::unique_ptr<CScale> scale);
    int AddChord(std::unique_ptr<CChord> chord);
    int FindScaleByMeasure(int measure) const;
    int FindChordByMeasure(int measure) const;

private:
    // Turns the list chunks of older files into conductor-track events.
    void ConvertLegacyLists();
    void DeleteDerivedLists();

    CString m_title;
    CString m_copyright;
    int m_resolution = kDefaultResolution;
    std::vector<std::unique_ptr<CTrack>> m_tracks;
    int m_currentTrack = 0;
    CTrackLabelSelection m_trackLabels;
    std::vector<std::unique_ptr<CMeasure>> m_measures;
    std::vector<std::unique_ptr<CMark>> m_marks;
    std::vector<std::unique_ptr<CKeySignature>> m_keySignatures;
    std::vector<std::unique_ptr<CScale>> m_scales;
    std::vector<std::unique_ptr<CChord>> m_chords;
    std::unique_ptr<CParameterMap> m_variables;
    int m_pointInterval = 48;
    std::unique_ptr<CCindelExportData> m_exportData;
    int m_stepLock = 0;
    std::unique_ptr<CPianoRollChord> m_pianoRollChord;
    CRange m_loopRange;
    bool m_native = true;
    long long m_editClock = 0; // monotonic seconds at which the current editing time started
    int m_editTime = 0;
    std::unique_ptr<CRawChunk> m_midiOutPorts;
    DWORD m_pendingUpdates = 0;
    // Track chunks the current read skipped past kMaximumTracks.
    long long m_skippedTracks = 0;
    CString m_notes;
    SToolSettings m_toolSettings;
};

// The same data stored as a parts file.
class CCindelPartData : public CCindelData {
public:
    CString GetFormatId() const override;
};
