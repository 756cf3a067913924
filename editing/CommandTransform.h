#pragma once

// Transforms of the selected events, each by deleting the events and inserting changed copies:
// quantize, time stretch, left-right reverse and transpose (octave up and down are the note
// move of CommandSelectionMove.h). An event whose copy cannot be placed (a tick outside the int
// range or below 0, a same-key note at the same tick) makes the whole transform refuse, so no
// event is lost.

#include <memory>

#include "editing/CommandEventMulti.h"
#include "editing/Quantize.h"

class CCommandEventQuantize : public CCommandEventMultiMoveUtility {
public:
    // Percentages: tick and gate 0..100 (how far toward the grid), swing 50 = none.
    CCommandEventQuantize(const CQuantize& grid, BYTE tickPercent, BYTE gatePercent, BYTE swingPercent);

    bool Execute() override;
    int GetSize() const override;
    CString GetName() const override { return "クォンタイズ"; }

    // The selected notes.
    bool Filter(const CEventBase* event, int track) override;
    std::unique_ptr<CCommand> CreateCommand(CEventBase* event, int track) override;

private:
    // (percent x the nearer grid point + (100 - percent) x tick) / 100; false beyond the range.
    bool Mix(long long tick, int percent, int* result) const;

    CQuantize m_grid;
    BYTE m_tickPercent;
    BYTE m_gatePercent;
    BYTE m_swingPercent;
};

class CCommandEventTimeStretch : public CCommandEventMultiMoveUtility {
public:
    // Ticks go to origin + (tick - origin) x factor, note gates to gate x factor.
    CCommandEventTimeStretch(int origin, double factor) : m_origin(origin), m_factor(factor) {}

    bool Execute() override;
    int GetSize() const override;
    CString GetName() const override { return "タイムストレッチ"; }

    std::unique_ptr<CCommand> CreateCommand(CEventBase* event, int track) override;

private:
    int m_origin;
    double m_factor;
};

// Mirrors the selected notes in the selection's range: note ends on normal tracks, note starts
// on rhythm tracks.
class CCommandEventReverseHorz : public CCommandEventMultiMoveUtility {
public:
    bool Execute() override;
    int GetSize() const override;
    CString GetName() const override { return "左右反転"; }

    bool Filter(const CEventBase* event, int track) override;
    std::unique_ptr<CCommand> CreateCommand(CEventBase* event, int track) override;

private:
    int m_from = 0;
    int m_to = 0;
};

// Transposes the notes of the selection, or of every track that is neither the conductor nor a
// rhythm track; rhythm tracks are never transposed.
class CCommandEventTranspose : public CCommandEventMultiMoveUtility {
public:
    // audition: built for the dialog's audition (a shift of 0 is then allowed and the selection
    // stays where it is).
    CCommandEventTranspose(int keys, BYTE audition, BYTE selectionOnly)
        : m_keys(keys), m_audition(audition), m_selectionOnly(selectionOnly) {}

    bool Execute() override;
    int GetSize() const override;
    CString GetName() const override { return "トランスポーズ"; }

    bool Filter(const CEventBase* event, int track) override;
    std::unique_ptr<CCommand> CreateCommand(CEventBase* event, int track) override;
    void OnBuilt() override;

private:
    int m_keys;
    BYTE m_audition;
    BYTE m_selectionOnly;
    bool m_selectionMoved = false; // only while Execute runs
};
