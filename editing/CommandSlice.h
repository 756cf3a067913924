#pragma once

// Slicing cuts the notes of the current track that sound across a tick into two notes, or
// (truncating) shortens them so that they end there. Pattern slice repeats slicing at the
// positions of a slice pattern in every measure of a range and can also set the velocity of the
// notes that then start at those positions.

#include <memory>

#include "editing/Command.h"
#include "editing/SlicePattern.h"

// "SliceGateRatio" of System.ini (section "General"), percent, default 100: the gate of the
// first part of a sliced note is scaled by it. Read and written with the view's settings.
extern int g_nSliceGateRatio;

class CCommandEventSlice : public CCommandEvent {
public:
    // selectedKeysOnly: only the keys of the current selection's key mask, when it has one.
    CCommandEventSlice(bool truncate, int cutTick, bool selectedKeysOnly);

    // Refuses when no note sounds across the cut tick.
    bool Execute() override;
    void Undo() override;
    void Redo() override;
    int GetSize() const override;
    CString GetName() const override { return m_truncate ? "スライス（切り捨て）" : "スライス"; }

private:
    BYTE m_truncate;
    int m_cutTick;
    BYTE m_selectedKeysOnly;
    std::unique_ptr<CCommandList> m_gateList;
    std::unique_ptr<CCommandList> m_remainderList; // only without truncate
};

class CCommandEventPatternSlice : public CCommandEventListUtility {
public:
    // skippedMeasure: the measure the pattern was taken from, -1 for a preset. The measures may
    // be given in either order.
    CCommandEventPatternSlice(const CSlicePattern& pattern, bool setVelocity, int skippedMeasure,
                              int firstMeasure, int lastMeasure);

    // Refuses with an empty pattern and when nothing was sliced or changed.
    bool Execute() override;
    int GetSize() const override;
    CString GetName() const override { return "パターンスライス"; }

private:
    CSlicePattern m_pattern;
    BYTE m_setVelocity;
    int m_skippedMeasure;
    int m_firstMeasure;
    int m_lastMeasure;
};
