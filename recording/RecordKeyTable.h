#pragma once

// The PC-keyboard key tables of the recording dialogs: one row per function or note with its
// label, its key name in the section "KeyConfig" of the dialog's settings file and its
// virtual-key code (0 = no key). The tables live for the whole process; each dialog reloads its
// own from its file when it is constructed.

#include <vector>

#include "platform/core/String.h"
#include "platform/core/Types.h"

class CIniFile;

struct SRecordKeyRow {
    CString label;
    CString iniKey;
    BYTE virtualKey = 0;
};

class CRecordKeyTable {
public:
    explicit CRecordKeyTable(std::vector<SRecordKeyRow> rows) : m_rows(std::move(rows)) {}

    int GetCount() const { return static_cast<int>(m_rows.size()); }
    SRecordKeyRow& GetRow(int row) { return m_rows[static_cast<size_t>(row)]; }
    const SRecordKeyRow& GetRow(int row) const { return m_rows[static_cast<size_t>(row)]; }
    // 0 for a row outside the table.
    BYTE GetKey(int row) const;
    // The first row holding the key, -1 when none (also for key 0).
    int FindKeyRow(BYTE virtualKey) const;
    // Every row's key under its ini key in "KeyConfig"; loading keeps a row's key when the file
    // has none for it.
    void Exchange(CIniFile& file, bool save);

private:
    std::vector<SRecordKeyRow> m_rows;
};

// The real-time dialog's table: rows 0 and 1 the octave keys, rows 2..49 four octaves of notes.
constexpr int kRealtimeKeyOctavePlus = 0;
constexpr int kRealtimeKeyOctaveMinus = 1;
constexpr int kRealtimeKeyFirstNote = 2;
CRecordKeyTable& GetRealtimeKeyTable();

// The step dialog's table: rows 0..9 the step functions and octave keys, 10..57 the notes,
// 58..74 the step lengths (bar, then grid rows 0..15), 75 and 76 the dotted and triplet toggles.
constexpr int kStepKeyFirstNote = 10;
constexpr int kStepKeyFirstLength = 58;
CRecordKeyTable& GetStepKeyTable();

// The 48 note rows with their default keys, as both tables have them.
constexpr int kRecordKeyNoteRows = 48;
