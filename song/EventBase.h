#pragma once

// The base of every timed item of a track. An event is a nested chunk object inside its track:
// the track frames it as chunk 2000 + its type code, the base writes chunk 1001 (the tick) and
// each kind writes its own chunks from 2001 upward. Readers take the ids they know, pass every
// other id to the base and bound every value they read to its range (keys and velocities
// 0..127, tempos 1..512, controller ids 0..1300...), so that no file can put an event into a
// state the rest of the program does not expect.

#include <cstdint>
#include <memory>

#include "foundation/ChunkSerializer.h"
#include "song/CindelAccessor.h"

class CCommand;
class CSelectionFilter; // song/SelectionFilter.h
class CBatchChangeInfo; // song/BatchChangeInfo.h
class CEventListFilter; // song/EventListFilter.h
class CMidiOutDevice;
class CTrack;
class CCindelData;

// What an event needs to send itself as MIDI: filled by the playback thread from the track's
// port and channel, by the Standard MIDI File writers with a capture device and by auditions
// with the current track's port.
struct SPerformContext {
    CCindelData* song = nullptr;
    CMidiOutDevice* device = nullptr; // null sends nothing
    BYTE channel = 0;                 // 0..15
    WORD trackIndex = 0;
    // When the messages are to be heard: microseconds of the playback clock, 0 at once (the
    // player hands events over a little ahead of their time).
    std::uint64_t due = 0;
};

// The type code of each kind. It indexes the colour table and forms the id of the event's
// stored sub-chunk (2000 + code). Codes 0 and 6 have no kind.
enum EventType : int {
    kEventTypeNone = 0,
    kEventTypeNote = 1,
    kEventTypeProgramChange = 2,
    kEventTypeControlChange = 3,
    kEventTypeExclusive = 4,
    kEventTypeText = 5,
    kEventTypeFormula = 7,
    kEventTypeTempo = 8,
    kEventTypeEndOfTrack = 9,
    kEventTypePenDraw = 10,
    kEventTypeLyrics = 11,
    kEventTypeCuePoint = 12,
    kEventTypeRest = 13,
    kEventTypeMeasureLink = 14,
    kEventTypeTimeSignature = 15,
    kEventTypeKeySignature = 16,
    kEventTypeMark = 17,
    kEventTypeScale = 18,
    kEventTypeChord = 19,
};
constexpr int kEventTypeCount = 20;

// The song's pending-change bits that edits of a kind make due (CEventBase::GetUpdateFlags).
enum EUpdateFlag : DWORD {
    kUpdateMeasures = 0x01,
    kUpdateKeySignatures = 0x02,
    kUpdateMarks = 0x04,
    kUpdateScales = 0x08,
    kUpdateChords = 0x10,
    kUpdateProgramNames = 0x20,
    kUpdateAll = 0xFFFFFFFF,
};

// Selection states of an event; only kSelected counts as selected.
enum ESelectState : BYTE {
    kNotSelected = 0,
    kSelected = 1,
    kSelectedButFiltered = 2, // inside the selection's area, rejected by its filter
};

// Event-list columns as the column arguments number them.
enum EEventListColumn : int {
    kColumnMeasure = 0,
    kColumnBeat = 1,
    kColumnTick = 2,
    kColumnStep = 3,
    kColumnEvent = 4,
    kColumnStepRight = 5,
    kColumnGate = 6,
    kColumnValue = 7,
};

// Text colours of the event list by type code; process-wide, edited by the preferences.
extern COLORREF EventListColorTable[kEventTypeCount];
// Stores the table in "EventListColor.dat" of the per-user settings folder, or loads it from
// there (a shorter file replaces only the entries it covers). File errors are swallowed.
void LoadSaveEventListColors(bool save);

class CEventBase : public CChunkSerializer, public CCindelAccessor {
public:
    // Chunk id of the tick inside every event.
    static constexpr WORD kChunkTick = 1001;

    CEventBase() = default;
    // Copies the tick and the selection state.
    CEventBase(const CEventBase& other) = default;
    CEventBase& operator=(const CEventBase& other) = default;

    // Creates a default event of the kind; null for codes without a kind (0, 6, above 19) and
    // for kinds whose creator is not registered. Codes 10 and 11 both give a lyrics event.
    static std::unique_ptr<CEventBase> CreateEvent(BYTE type);

    // The kinds that send through instrument definitions and devices (program change, control
    // change, system exclusive) live above the song model and register their creators here at
    // start, on the user-interface thread, before any song is loaded. Null removes a creator.
    using EventCreator = std::unique_ptr<CEventBase> (*)();
    static void RegisterKind(BYTE type, EventCreator create);
    // Readers of those kinds for the track's program name and controller values.
    using VoiceNameReader = CString (*)(const CEventBase& event);
    using ControllerReader = bool (*)(const CEventBase& event, int* id, int* value);
    static void RegisterKindReaders(VoiceNameReader voiceName, ControllerReader controller);
    // The voice name of a program-change event; empty for other events or without a reader.
    static CString ReadVoiceName(const CEventBase& event);
    // The macro id and value of a control-change event; false for other events or without a reader.
    static bool ReadController(const CEventBase& event, int* id, int* value);

    int GetTick() const { return m_tick; }
    void SetTick(int tick) { m_tick = tick; }
    BYTE GetSelectionState() const { return m_selectState; }
    void SetSelectionState(BYTE state) { m_selectState = state; }

    // Selection by the selection model: state 1 when selected and the active filter accepts the
    // event, 2 when the filter rejects it, 0 when not selected.
    void SetSelectState(bool selected, const CSelectionFilter* filter, int eventIndex, CTrack* track);
    // The position test of the filter: the tick within the measure or within the beat, by the
    // filter's position mode (or the "UseBeat" setting), against its position range.
    bool MatchesPosition(const CSelectionFilter* filter) const;

    // Virtual operations, in slot order after those of CChunkSerializer.
    ~CEventBase() override = default;
    void Write(CChunkFile& file) const override;
    void ReadChunk(CFileUtility& file, WORD id, DWORD size) override;
    void OnBeginRead() override;
    void OnEndRead() override;
    CString GetFormatId() const override;

    // Bit 0 of the selection state.
    virtual bool IsSelected() const;
    // The EventType code.
    virtual int GetType() const;
    // Whether a track measures steps to this event; every kind answers true.
    virtual bool IsStepBoundary() const;
    // EventListColorTable[GetType()].
    virtual COLORREF GetColor() const;
    virtual bool IsColorUnset() const;
    // Bytes the event occupies, for the undo history's size limit.
    virtual int GetMemorySize() const;
    // A new copy with the same tick, selection state and fields; null for kinds that are never
    // copied (End of Track, pen-draw points).
    virtual std::unique_ptr<CEventBase> Clone() const;
    // Whether edits may change the tick.
    virtual bool IsMovable() const;
    // The base compares ticks; kinds also require the same kind and equal fields.
    virtual bool IsEqual(const CEventBase& other) const;
    // Sends the event as MIDI to the context's device. Called on the playback thread, by the
    // file writers and by auditions on the user-interface thread.
    virtual void Perform(const SPerformContext& context);
    // Opens the kind's modal property dialog for that event.
    virtual void ShowPropertyDialog(int eventIndex, int trackIndex);
    virtual bool IsAllowedInTrack(bool conductor) const;
    virtual bool MatchesSelectionFilter(const CSelectionFilter* filter, int eventIndex, CTrack* track) const;
    // True while the filter is off; kinds answer their own flag bit while it is on.
    virtual bool MatchesListFilter(const CEventListFilter* filter) const;
    // One line describing the kind, for the status bar.
    virtual CString GetDescription() const;
    // Whether digit entry pads that column's edit text with leading zeros (columns 2, 3, 5, 6).
    virtual bool IsZeroPaddedColumn(int column) const;
    // The increment of a stepping edit: step kinds 0..5 give +1, -1, +10, -10, +100, -100, all
    // relative; any other kind leaves both outputs untouched.
    virtual void GetStepAmount(int* amount, bool* relative, int column, int trackIndex, int stepKind) const;
    // EUpdateFlag bits that inserting, deleting or changing an event of this kind makes due.
    virtual DWORD GetUpdateFlags() const;

    // Column edits. A Set*Number builds the command that changes the column (trackIndex -1 is
    // the current track); with out non-null the command is handed out unexecuted, else it is
    // executed through CCindelAccessor::ExecuteCommand. A Set*Text parses a typed text for the
    // event at eventIndex of the current track and executes the change at once.
    virtual CString GetNameText() const;
    virtual bool GetNameEditText(bool fill, CString* text) const;
    virtual void SetNameNumber(int value, bool relative, int eventIndex, int trackIndex, CCommand** out);
    virtual void SetNameText(CString text, int eventIndex);
    virtual bool HasGate() const;
    virtual CString GetGateText() const;
    virtual bool GetGateEditText(bool fill, CString* text) const;
    virtual void SetGateNumber(int value, bool relative, int eventIndex, int trackIndex, CCommand** out);
    virtual void SetGateText(CString text, int eventIndex);
    // Applies a value-change rule to the gate in place, without a command.
    virtual void BatchChangeGate(const CBatchChangeInfo& info, int trackIndex);
    virtual bool HasValue() const;
    virtual CString GetValueText() const;
    virtual bool GetValueEditText(bool fill, CString* text) const;
    // keepDefaults false lets the kind pass the new value on as the editing default.
    virtual void SetValueNumber(int value, bool relative, int eventIndex, int trackIndex, CCommand** out,
                                bool keepDefaults);
    virtual void SetValueText(CString text, int eventIndex);
    virtual void BatchChangeValue(const CBatchChangeInfo& info, int trackIndex);
    // The text family (text, lyrics, cue point, mark) adds GetMetaType after these.

protected:
    // The filter rule of a kind: with a flag word, fails when some kind bit is set but not
    // kindBit (kindBit 0: when any kind bit is set); the value and gate ranges test *value and
    // *gate (a null pointer: the kind has none and fails); then the step and position tests.
    bool MatchesSelectionFilterFor(const CSelectionFilter* filter, int eventIndex, CTrack* track,
                                   DWORD kindBit, const int* value, const int* gate) const;
    // The list-filter rule of a kind: true while the filter is off, else the kind's bit.
    static bool MatchesListFilterBit(const CEventListFilter* filter, int bit);
    // The step and position tests that every kind applies last.
    bool MatchesStepAndPosition(const CSelectionFilter* filter, int eventIndex, CTrack* track) const;

    int m_tick = 0;
    BYTE m_selectState = kNotSelected;
};
