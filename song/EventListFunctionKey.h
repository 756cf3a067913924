#pragma once

// The event list's function-key table: for F1 to F12, alone or with Shift, Ctrl or Shift+Ctrl,
// a step, a gate and a velocity, with two switches: whether the keys are used by the event
// list at all, and whether a key in the Gate column changes only the cursor's note. One
// process-wide object, kept in "FunctionKey.dat" of the per-user folder.
//
// Values: step -1 leaves the step alone (a written note takes the previous note's step); gate
// -1 leaves gates alone, -2 ties to the next note of the same key, -3 reaches the next note,
// 0 makes a rest; velocity -1 leaves the velocity alone. Steps and gates are at most kMaxTicks,
// velocities at most 127; a value read from the file or the preferences outside its column's
// range is held to it (a negative one that means nothing becomes -1).
//
// User-interface thread only.

#include "foundation/ChunkSerializer.h"

class CEventListFunctionKey : public CChunkSerializer {
public:
    static constexpr int kKeyCount = 12;
    static constexpr int kModifierCount = 4;
    static constexpr int kTableSize = kModifierCount * kKeyCount * 3;
    static constexpr WORD kChunkEnabled = 1000;
    static constexpr WORD kChunkTable = 1001;
    static constexpr WORD kChunkGateOnlyAtCursor = 1002;
    static constexpr int kMaxTicks = 999999;

    // value held to the range of column 0 step, 1 gate, 2 velocity.
    static int HoldToColumn(int value, int column);

    // Both switches off; the file is loaded when it can be, silently.
    CEventListFunctionKey();

    // Made on first use.
    static CEventListFunctionKey* GetInstance();
    // The per-user folder followed by "FunctionKey.dat".
    static CString GetFilePath();
    // The modifier row: 0 none, 1 Shift, 2 Ctrl, 3 Shift and Ctrl. The key state is read by the
    // callers (the engine has no keyboard).
    static int GetModifierRow(bool shift, bool ctrl) { return (shift ? 1 : 0) + (ctrl ? 2 : 0); }
    // The built-in table.
    static const int* GetDefaultTable();

    // modifier 0..3, key 0..11 (F1 is 0); values outside give -1 for all three.
    void GetEntry(int modifier, int key, int* step, int* gate, int* velocity) const;
    // The table in order modifier x 36 + key x 3 + (0 step, 1 gate, 2 velocity).
    int* GetTable() { return m_table; }
    const int* GetTable() const { return m_table; }
    void ResetTable();

    // Reads path over the current values; nothing, and no message, when it cannot be read.
    void LoadQuietly(const CString& path);
    // Reports an open failure itself.
    BOOL Save() const;

    void Write(CChunkFile& file) const override;
    void ReadChunk(CFileUtility& file, WORD id, DWORD size) override;
    CString GetFormatId() const override { return "MelvokFunctionKey"; }

    BYTE m_enabled = 0;
    BYTE m_gateOnlyAtCursor = 0;

private:
    int m_table[kTableSize];
};
