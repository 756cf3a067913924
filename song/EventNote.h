#pragma once

// A note of a normal track: a key, a velocity and a gate (length in ticks) from its tick on.
// The playback thread switches notes on and off itself, so a note sends nothing through
// Perform.

#include "song/EventBase.h"

class CEventNote : public CEventBase {
public:
    static constexpr WORD kChunkKey = 2001;      // BYTE
    static constexpr WORD kChunkVelocity = 2002; // BYTE
    static constexpr WORD kChunkGate = 2003;     // DWORD
    static constexpr int kMaximumGate = 65535;

    CEventNote() = default;
    // The values are brought into range as the setters do.
    CEventNote(int key, int velocity, int gate);
    CEventNote(const CEventNote& other) = default;
    CEventNote& operator=(const CEventNote& other) = default;

    BYTE GetKey() const { return m_key; }
    // Clamped to 0..127.
    void SetKey(int key);
    BYTE GetVelocity() const { return m_velocity; }
    // Values up to 0 become 1, values from 128 on become 127.
    void SetVelocity(int velocity);
    int GetGate() const { return m_gate; }
    // Values up to 0 become 1, values above 65535 become 65535.
    void SetGate(int gate);
    // Cleared by a tool while it drags the note; such notes are not drawn. Never stored.
    bool IsVisible() const { return m_visible != 0; }
    void SetVisible(bool visible) { m_visible = visible ? 1 : 0; }

    void Write(CChunkFile& file) const override;
    // Key, velocity and gate are brought into range as the setters do.
    void ReadChunk(CFileUtility& file, WORD id, DWORD size) override;

    int GetType() const override { return kEventTypeNote; }
    int GetMemorySize() const override { return static_cast<int>(sizeof(CEventNote)); }
    std::unique_ptr<CEventBase> Clone() const override;
    bool IsMovable() const override { return true; }
    bool IsEqual(const CEventBase& other) const override;
    void ShowPropertyDialog(int eventIndex, int trackIndex) override;
    bool IsAllowedInTrack(bool conductor) const override { return !conductor; }
    // Value range on the velocity, gate range on the gate, and the highest or lowest note of the
    // selected notes around it (within the filter's note window).
    bool MatchesSelectionFilter(const CSelectionFilter* filter, int eventIndex, CTrack* track) const override;
    bool MatchesListFilter(const CEventListFilter* filter) const override;
    CString GetDescription() const override;
    // The event column steps by octaves: step kinds 2..5 give +12, -12, +24, -24.
    void GetStepAmount(int* amount, bool* relative, int column, int trackIndex, int stepKind) const override;

    // The drum name on a rhythm track that names the key, else the note name.
    CString GetNameText() const override;
    bool GetNameEditText(bool fill, CString* text) const override;
    void SetNameNumber(int value, bool relative, int eventIndex, int trackIndex, CCommand** out) override;
    // A note name or number; "0" turns the note into a rest.
    void SetNameText(CString text, int eventIndex) override;
    bool HasGate() const override { return true; }
    CString GetGateText() const override;
    bool GetGateEditText(bool fill, CString* text) const override;
    void SetGateNumber(int value, bool relative, int eventIndex, int trackIndex, CCommand** out) override;
    // A number or formula, "@" standing for the current gate; 0 turns the note into a rest.
    void SetGateText(CString text, int eventIndex) override;
    void BatchChangeGate(const CBatchChangeInfo& info, int trackIndex) override;
    bool HasValue() const override { return true; }
    CString GetValueText() const override;
    bool GetValueEditText(bool fill, CString* text) const override;
    void SetValueNumber(int value, bool relative, int eventIndex, int trackIndex, CCommand** out,
                        bool keepDefaults) override;
    // As SetGateText for the velocity (bounded by 127).
    void SetValueText(CString text, int eventIndex) override;
    void BatchChangeValue(const CBatchChangeInfo& info, int trackIndex) override;

private:
    BYTE m_key = 40;
    BYTE m_velocity = 100;
    int m_gate = 100;
    BYTE m_visible = 1;
};
