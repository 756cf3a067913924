#pragma once

// Moving or copying the selected events by a distance in ticks, keys, tracks or values, as the
// select tools drag them. After building, each command moves the selection by the same amounts,
// so that it keeps covering the moved events.

#include <memory>

#include "editing/CommandEventMulti.h"
#include "editing/Selection.h"

class CCommandEventMoveNoteSelection : public CCommandEventMultiMoveUtility {
public:
    // copy keeps the selected notes and inserts moved copies.
    CCommandEventMoveNoteSelection(int ticks, int keys, bool copy);

    // Refuses without a selection or with both distances 0; otherwise succeeds.
    bool Execute() override;
    int GetSize() const override;
    CString GetName() const override;

    // The selected notes.
    bool Filter(const CEventBase* event, int track) override;
    std::unique_ptr<CCommand> CreateCommand(CEventBase* event, int track) override;
    void OnBuilt() override;

protected:
    int m_ticks;
    int m_keys;
    bool m_copy;
    bool m_selectionMoved = false; // only while Execute runs
};

class CCommandEventMoveTickSelection : public CCommandEventMultiMoveUtility {
public:
    // valueKind is an event-graph content kind (-2 tempo, -1 velocity, a controller macro id).
    CCommandEventMoveTickSelection(int ticks, int tracks, bool copy, int valueKind, int values);

    // Refuses without a selection, with every distance 0, or when nothing moved.
    bool Execute() override;
    int GetSize() const override;
    CString GetName() const override;

    std::unique_ptr<CCommand> CreateCommand(CEventBase* event, int track) override;
    void OnBuilt() override;

private:
    int m_ticks;
    int m_tracks;
    bool m_copy;
    int m_valueKind;
    int m_values;
    bool m_selectionMoved = false; // only while Execute runs
};

// Moves the selected notes an octave up or down.
class CCommandEventNoteOctave : public CCommandEventMoveNoteSelection {
public:
    explicit CCommandEventNoteOctave(bool up)
        : CCommandEventMoveNoteSelection(0, up ? 12 : -12, false), m_up(up) {}

    CString GetName() const override { return m_up ? "１オクターブ上げる" : "１オクターブ下げる"; }

private:
    BYTE m_up;
};
