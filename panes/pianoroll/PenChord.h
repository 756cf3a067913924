#pragma once

// Pen chords: named sets of semitone offsets above the key under the pointer ("0 +4 +7"). While
// one is current, the piano-roll pen places one note per offset, its key preview sounds the chord
// and the cursor frames show it. The manager keeps 120 slots and the current one; the slots are
// stored with the pen settings in "MouseTool\PianoRollPen.ini", section "PenChord". The current
// choice is not stored: every run starts without one. User-interface thread only.

#include <vector>

#include "platform/core/String.h"

class CIniFile;

class CPenChord {
public:
    CPenChord() = default;
    CPenChord(const CPenChord&) = default;
    CPenChord& operator=(const CPenChord&) = default;
    virtual ~CPenChord() = default;

    const CString& GetName() const { return m_name; }
    void SetName(const CString& name) { m_name = name; }
    // Semitones above the key, ascending and without duplicates.
    const std::vector<int>& GetOffsets() const { return m_offsets; }
    // A slot counts as registered (selectable in the menus) when it has a name or an offset.
    bool IsRegistered() const { return !m_name.IsEmpty() || !m_offsets.empty(); }

    // The offsets in ascending order separated by one space, each "%d" with a "+" before a
    // positive one ("-12 0 +7"); empty without offsets.
    CString GetText() const;
    // Replaces the offsets by those of text: full-width digits and signs count as their
    // half-width forms, the parts between spaces are read as their leading integers (a part that
    // is no number reads as 0), then sorted and freed of duplicates.
    void SetText(const CString& text);
    // Loads or stores "Name_" + index (the name) and "Data_" + index (the offset text) of
    // section; a missing key loads an empty name or no offsets.
    void Exchange(CIniFile& ini, bool save, const CString& section, const CString& index);

private:
    CString m_name;
    std::vector<int> m_offsets;
};

class CPenChordManager {
public:
    static constexpr int kChordCount = 120;
    static constexpr int kNoChord = -1;
    static constexpr const char* kIniFileName = "MouseTool\\PianoRollPen.ini";
    static constexpr const char* kSection = "PenChord";

    // The process-wide manager, made on first use.
    static CPenChordManager* GetInstance();

    // A separate manager (tests); the program uses GetInstance. Loads nothing yet.
    CPenChordManager() = default;
    CPenChordManager(const CPenChordManager&) = delete;
    CPenChordManager& operator=(const CPenChordManager&) = delete;

    // Makes the 120 slots when they do not exist yet, then loads or stores all of them.
    void LoadSave(bool save);
    // Slot 0..119, loading the slots on first use; null outside that range.
    CPenChord* GetChord(int slot);
    // The current chord; null when none is chosen.
    CPenChord* GetCurrentChord();
    // The current slot, kNoChord when none; setting a value outside 0..119 chooses none.
    int GetCurrentIndex() const { return m_currentIndex; }
    void SetCurrentIndex(int slot);
    // Choosing the current slot again turns chord input off; another slot becomes current.
    void ChooseChord(int slot);
    // The slot's menu text: its name, or "No.%03d" with its number from 1 when it has none.
    CString GetMenuText(int slot);

private:
    void EnsureLoaded();

    std::vector<CPenChord> m_chords;
    int m_currentIndex = kNoChord;
};
