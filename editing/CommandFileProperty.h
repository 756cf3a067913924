#pragma once

// Applies the song property dialog as one undoable step: title, copyright, resolution, the
// song's own MIDI-OUT port assignment and the notes text. A new resolution rescales every tick,
// note gate, non-rhythm default gate and plain tempo beat length and the play position; the old
// values are kept so that undo restores them exactly, also where the rescale had rounded.

#include <memory>
#include <utility>
#include <vector>

#include "editing/Command.h"
#include "midi/MidiOutPortSet.h"
#include "platform/core/Collections.h"

class CEventTempo;

class CCommandFileProperty : public CCommand {
public:
    // ports is copied; null keeps the song's assignment.
    CCommandFileProperty(const CString& title, const CString& copyright, int resolution,
                         const CMidiOutPorts* ports, const CString& notes);
    ~CCommandFileProperty() override;

    // Refuses when nothing differs from the song, a resolution outside 1..32767, and (with a
    // message) a rescale that would move a time beyond the int range.
    bool Execute() override;
    void Undo() override;
    void Redo() override;
    int GetSize() const override;
    CString GetName() const override { return "ファイルプロパティ"; }
    // With the notify flag: after a change of resolution every derived list is rebuilt and the
    // track displays and time panels follow; the title always.
    void Notify() override;

    // Exchanges title, copyright, port assignment and notes between command and song.
    void SwapProperties();
    // Sets the song's resolution to the command's (which keeps the old one) and rescales the
    // song's times, saving the old ones.
    void RescaleTimes();

private:
    // Whether every time rescaled from the song's resolution to the command's fits an int.
    bool CanRescale() const;
    // Puts the saved times back and exchanges the resolutions again.
    void RestoreTimes();
    void ClearSavedTimes();
    int SavedBeatLengthsSize() const;

    CString m_title;
    CString m_copyright;
    int m_resolution;
    CString m_notes;
    bool m_resolutionChanged = false;
    // One entry per event of the song, tracks in order: its tick, and a note's gate (0 for
    // other events).
    CUIntArray m_savedTicks;
    CUIntArray m_savedLengths;
    // The tempo events with a plain beat length, by their entry: a copy whose beat length is put
    // back exactly (a plain beat length need not be a whole number).
    std::vector<std::pair<int, std::unique_ptr<CEventTempo>>> m_savedBeatLengths;
    // One entry per track: its default gate, which the rescale rounds as well.
    CArray<int> m_savedDefaultGates;
    CMidiOutPorts m_ports;
    // The assignment in its stored form, exchanged byte for byte with the song's.
    std::vector<BYTE> m_portBytes;
    bool m_keepPorts;
};
