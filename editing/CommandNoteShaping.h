#pragma once

// Commands that change velocities, gates and positions of notes by a rule: a velocity
// compressor, the correction of overlapping notes of the same key, the gate drag of piano-roll
// notes, legato and humanize (random offsets). All but the overlap correction work on the
// current selection through the builders; the overlap correction works on every track.

#include "editing/CommandEventMulti.h"
#include "foundation/Range.h"

// Velocities above a threshold are scaled by one ratio, those below by another, with a gain
// before and after (each added, or multiplied with a non-zero mode).
class CCommandEventCompressor : public CCommandEventMultiPropertyUtility {
public:
    CCommandEventCompressor(float inputGain, int inputGainMode, float outputGain, int outputGainMode,
                            int threshold, float upperRatio, float lowerRatio);

    bool Execute() override;
    int GetSize() const override;
    CString GetName() const override { return "ベロシティコンプレッサ"; }

    bool Filter(const CEventBase* event, int track) override;
    std::unique_ptr<CEventBase> CreateModified(CEventBase* event, int eventIndex, int track) override;

    // The compressed velocity of v, before the note's 1..127 clamp; v itself for a result that
    // is no number.
    int Compress(int velocity) const;

private:
    float m_inputGain;
    int m_inputGainMode; // 0 add, otherwise multiply
    float m_outputGain;
    int m_outputGainMode;
    int m_threshold;
    float m_upperRatio;
    float m_lowerRatio;
};

// Shortens every note that still sounds when the next note of its key starts, so that it ends
// gateOffset ticks after that start (the dialog passes its gap negated); at least 1 tick.
class CCommandEventCorrectionOverlapNote : public CCommandEvent {
public:
    explicit CCommandEventCorrectionOverlapNote(int gateOffset);

    // Refuses with "重複ノートはありません。" when no note changes.
    bool Execute() override;
    void Undo() override;
    void Redo() override;
    int GetSize() const override;
    CString GetName() const override { return "重複ノートの一括補正"; }

private:
    int m_gateOffset;
    CCommandList m_list;
};

// The end of a gate drag in the piano roll: every selected note's gate changes by delta ticks;
// with the tools' gate quantize on a gate reaches at least the end of the note's grid cell.
// Only for piano-roll selections. The largest resulting gate becomes the tools' default gate.
class CCommandEventGateNoteSelection : public CCommandEventMultiPropertyUtility {
public:
    explicit CCommandEventGateNoteSelection(int gateDelta);

    bool Execute() override;
    int GetSize() const override;
    CString GetName() const override { return "範囲ノートのGate補正"; }

    bool Filter(const CEventBase* event, int track) override;
    std::unique_ptr<CEventBase> CreateModified(CEventBase* event, int eventIndex, int track) override;

private:
    int m_gateDelta;
    int m_largestGate = 1;
    // Read once per Execute.
    bool m_gateQuantize = false;
    int m_quantizeRow = 11;
};

// Every selected note lasts up to the next note of its track that starts at or after its end;
// a gate is never shortened.
class CCommandEventLegato : public CCommandEventMultiPropertyUtility {
public:
    CCommandEventLegato() = default;

    bool Execute() override;
    int GetSize() const override;
    CString GetName() const override { return "レガート"; }

    bool Filter(const CEventBase* event, int track) override;
    std::unique_ptr<CEventBase> CreateModified(CEventBase* event, int eventIndex, int track) override;
};

// Random offsets of tick, gate and value within ranges {min, max} (both inclusive; empty when
// min >= max). Ticks never fall below 0.
class CCommandEventHumanize : public CCommandEventMultiMoveUtility {
public:
    CCommandEventHumanize(const CRange& tickRange, const CRange& gateRange, const CRange& valueRange);

    // Refuses when all three ranges are empty.
    bool Execute() override;
    int GetSize() const override;
    CString GetName() const override { return "ヒューマナイズ"; }

    bool Filter(const CEventBase* event, int track) override;
    std::unique_ptr<CCommand> CreateCommand(CEventBase* event, int track) override;

    // Equal ranges: the humanize dialog keeps its audition when the settings did not change.
    bool operator==(const CCommandEventHumanize& other) const;

private:
    CRange m_tickRange;
    CRange m_gateRange;
    CRange m_valueRange;
};
