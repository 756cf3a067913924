#pragma once

// The tempo from the event's tick on, in beats per minute, where the beat is a quarter note
// unless the event carries a beat length in ticks. Both numbers may be formulas over the song's
// variables, evaluated again whenever the tempo is asked for with evaluation (playback does so
// when it reaches the event). Timing reads the quarter-note tempo. Conductor track only.

#include "song/EventBase.h"
#include "song/ValueOrFormula.h"

class CEventTempo : public CEventBase {
public:
    static constexpr WORD kChunkTempo = 2001;      // nested CValueOrFormula
    static constexpr WORD kChunkBeatLength = 2002; // nested CValueOrFormula, only when present
    static constexpr float kMinimumTempo = 1.0f;
    static constexpr float kMaximumTempo = 512.0f;
    // Entered beat lengths are held to 1..99999; formulas are bounded by 0..100000.
    static constexpr int kMinimumBeatLength = 1;
    static constexpr int kMaximumBeatLength = 99999;
    static constexpr float kMaximumBeatLengthFormula = 100000.0f;

    // 120 beats per minute, no beat length.
    CEventTempo();
    explicit CEventTempo(float beatsPerMinute);
    CEventTempo(const CEventTempo& other);
    CEventTempo& operator=(const CEventTempo& other) = delete;

    // With evaluate a tempo formula is evaluated again first (a failing one counts as 1). The
    // answer is always within 1..512. Performing and timing call this on either thread.
    float GetTempo(bool evaluate) const;
    // The tempo in quarter notes per minute: with a beat length b >= 1 (a formula evaluated in
    // any case) the tempo x b / resolution, at least 1; else the tempo.
    float GetQuarterNoteTempo(int resolution, bool evaluate) const;
    // The tempo as a plain number, clamped to 1..512.
    void SetTempo(float beatsPerMinute);
    const CValueOrFormula& GetTempoField() const { return *m_tempo; }
    CValueOrFormula& GetTempoField() { return *m_tempo; }
    // Null without a beat length.
    const CValueOrFormula* GetBeatLength() const { return m_beatLength.get(); }

    // Creates the beat length when absent and stores ticks as a plain number.
    void SetBeatLength(int ticks);
    // An empty text removes the beat length (true). Otherwise "@" stands for the old length and
    // the text becomes the length within 1..99999, an error shown in a message box (false).
    bool SetBeatLengthText(CString text);
    // Takes an independent copy of from's beat length, or removes this one when from has none.
    void CopyBeatLength(const CEventTempo* from);
    void RemoveBeatLength() { m_beatLength.reset(); }

    void Write(CChunkFile& file) const override;
    // A stored tempo outside 1..512 (or not a number) is brought into that range.
    void ReadChunk(CFileUtility& file, WORD id, DWORD size) override;

    int GetType() const override { return kEventTypeTempo; }
    int GetMemorySize() const override { return static_cast<int>(sizeof(CEventTempo)); }
    std::unique_ptr<CEventBase> Clone() const override;
    bool IsMovable() const override { return true; }
    bool IsEqual(const CEventBase& other) const override;
    void ShowPropertyDialog(int eventIndex, int trackIndex) override;
    bool IsAllowedInTrack(bool conductor) const override { return conductor; }
    bool MatchesSelectionFilter(const CSelectionFilter* filter, int eventIndex, CTrack* track) const override;
    bool MatchesListFilter(const CEventListFilter* filter) const override;
    CString GetDescription() const override;
    CString GetNameText() const override;
    bool HasGate() const override { return true; }
    // The beat length's formula text or number; empty without one.
    CString GetGateText() const override;
    bool GetGateEditText(bool fill, CString* text) const override;
    void SetGateNumber(int value, bool relative, int eventIndex, int trackIndex, CCommand** out) override;
    void SetGateText(CString text, int eventIndex) override;
    void BatchChangeGate(const CBatchChangeInfo& info, int trackIndex) override;
    bool HasValue() const override { return true; }
    // The tempo's formula text, else "%.3f" of the tempo.
    CString GetValueText() const override;
    bool GetValueEditText(bool fill, CString* text) const override;
    void SetValueNumber(int value, bool relative, int eventIndex, int trackIndex, CCommand** out,
                        bool keepDefaults) override;
    void SetValueText(CString text, int eventIndex) override;
    void BatchChangeValue(const CBatchChangeInfo& info, int trackIndex) override;

private:
    // Evaluation writes the evaluated numbers back into the fields, also through const access
    // (the time model asks for tempos of a const song).
    std::unique_ptr<CValueOrFormula> m_tempo;
    std::unique_ptr<CValueOrFormula> m_beatLength;
};

// The tempo dialog's shared edit for the event at eventIndex of the current track: with setTempo
// the tempo text ("@" = the old tempo as "%.3f") becomes the tempo within 1..512; with setBeat
// the beat-length text goes to CEventTempo::SetBeatLengthText. Any failure (its message shown)
// changes nothing and answers false; else the changed clone replaces the event.
bool ApplyTempoEditText(int eventIndex, bool setTempo, CString tempoText, bool setBeat,
                        const CString& beatText);
