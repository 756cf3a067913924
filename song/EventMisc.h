#pragma once

// Four small event kinds without MIDI output of their own: the measure link, which replays
// another bar of its track; the rest, a silent note; the End of Track that closes every
// track; and the pen-draw point, a transient point of the event-graph pen that is never stored.

#include "song/EventBase.h"

class CEventMeasureLink : public CEventBase {
public:
    static constexpr WORD kChunkLinkedBar = 2001;     // DWORD
    static constexpr WORD kChunkKeyCorrection = 2002; // DWORD, signed
    static constexpr int kMinimumCorrection = -60;
    static constexpr int kMaximumCorrection = 60;

    CEventMeasureLink() = default;
    CEventMeasureLink(const CEventMeasureLink& other) = default;

    int GetLinkedBar() const { return m_linkedBar; }
    void SetLinkedBar(int bar) { m_linkedBar = bar < 1 ? 1 : bar; }
    int GetKeyCorrection() const { return m_keyCorrection; }
    void SetKeyCorrection(int semitones);

    void Write(CChunkFile& file) const override;
    void ReadChunk(CFileUtility& file, WORD id, DWORD size) override;
    int GetType() const override { return kEventTypeMeasureLink; }
    int GetMemorySize() const override { return static_cast<int>(sizeof(*this)); }
    std::unique_ptr<CEventBase> Clone() const override;
    bool IsMovable() const override { return true; }
    bool IsEqual(const CEventBase& other) const override;
    void ShowPropertyDialog(int eventIndex, int trackIndex) override;
    bool IsAllowedInTrack(bool conductor) const override;
    bool MatchesSelectionFilter(const CSelectionFilter* filter, int eventIndex, CTrack* track) const override;
    bool MatchesListFilter(const CEventListFilter* filter) const override;
    CString GetDescription() const override;
    bool IsZeroPaddedColumn(int column) const override;
    CString GetNameText() const override;
    bool HasGate() const override { return true; }
    CString GetGateText() const override;
    bool GetGateEditText(bool fill, CString* text) const override;
    void SetGateNumber(int value, bool relative, int eventIndex, int trackIndex, CCommand** out) override;
    void SetGateText(CString text, int eventIndex) override;
    void BatchChangeGate(const CBatchChangeInfo& info, int trackIndex) override;
    bool HasValue() const override { return true; }
    CString GetValueText() const override;
    bool GetValueEditText(bool fill, CString* text) const override;
    void SetValueNumber(int value, bool relative, int eventIndex, int trackIndex, CCommand** out,
                        bool keepDefaults) override;
    void SetValueText(CString text, int eventIndex) override;
    void BatchChangeValue(const CBatchChangeInfo& info, int trackIndex) override;

private:
    int m_linkedBar = 1;     // 1-based bar to play, at least 1
    int m_keyCorrection = 0; // semitones added to the linked bar's notes, -60..60
};

class CEventRest : public CEventBase {
public:
    static constexpr WORD kChunkKey = 2001;      // byte
    static constexpr WORD kChunkVelocity = 2002; // byte
    static constexpr WORD kChunkGate = 2003;     // DWORD

    CEventRest() = default;
    CEventRest(int key, int velocity, int gate);
    CEventRest(const CEventRest& other) = default;

    int GetKey() const { return m_key; }
    int GetVelocity() const { return m_velocity; }
    int GetGate() const { return m_gate; }

    void Write(CChunkFile& file) const override;
    // Key and velocity are held to 0..127, the gate to 0 or more.
    void ReadChunk(CFileUtility& file, WORD id, DWORD size) override;
    int GetType() const override { return kEventTypeRest; }
    int GetMemorySize() const override { return static_cast<int>(sizeof(*this)); }
    std::unique_ptr<CEventBase> Clone() const override;
    bool IsMovable() const override { return true; }
    bool IsEqual(const CEventBase& other) const override;
    bool IsAllowedInTrack(bool conductor) const override { return !conductor; }
    bool MatchesSelectionFilter(const CSelectionFilter* filter, int eventIndex, CTrack* track) const override;
    bool MatchesListFilter(const CEventListFilter* filter) const override;
    CString GetDescription() const override;
    CString GetNameText() const override;
    bool HasGate() const override { return true; }
    CString GetGateText() const override;
    bool GetGateEditText(bool fill, CString* text) const override;
    // A new gate with a velocity makes the rest a note.
    void SetGateText(CString text, int eventIndex) override;
    bool HasValue() const override { return true; }
    CString GetValueText() const override;
    bool GetValueEditText(bool fill, CString* text) const override;
    // A new velocity with a gate makes the rest a note.
    void SetValueText(CString text, int eventIndex) override;

private:
    // The note, or the rest, that replaces this rest after an edit of its gate or velocity.
    std::unique_ptr<CEventBase> MakeReplacement(int velocity, int gate) const;

    BYTE m_key = 40;
    BYTE m_velocity = 100;
    int m_gate = 100;
};

class CEventEndOfTrack : public CEventBase {
public:
    bool IsSelected() const override { return false; }
    int GetType() const override { return kEventTypeEndOfTrack; }
    int GetMemorySize() const override { return static_cast<int>(sizeof(*this)); }
    bool IsAllowedInTrack(bool) const override { return true; }
    bool MatchesListFilter(const CEventListFilter*) const override { return true; }
    CString GetDescription() const override;
    CString GetNameText() const override;
    bool GetNameEditText(bool fill, CString* text) const override;
    // "0" appends a rest, a note name appends a note (after the last note's values).
    void SetNameText(CString text, int eventIndex) override;
};

class CEventPenDraw : public CEventBase {
public:
    explicit CEventPenDraw(float value) : m_value(value) {}

    float GetValue() const { return m_value; }
    void SetValue(float value) { m_value = value; }

    int GetType() const override { return kEventTypePenDraw; }

private:
    float m_value;
};
