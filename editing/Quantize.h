#pragma once

// The quantize grid of the whole program: one table of note values, each a fraction of a
// whole note, so that its length in ticks follows the song's resolution. The grid restarts at
// every measure start, and the straight note values (half to thirty-second) can be played with
// swing. Row 16 is user-defined, row 17 the measure.

#include "platform/core/Geometry.h"
#include "platform/core/String.h"

class CCindelData;

struct SQuantizeGridRow {
    const char* name;
    WORD numerator;
    WORD denominator;
};

constexpr int kQuantizeRowCount = 18;
constexpr int kQuantizeUserRow = 16;
constexpr int kQuantizeMeasureRow = 17;

// Process-wide; constant except row 16, which changes only through SetUserQuantize.
extern SQuantizeGridRow QuantizeGrid[kQuantizeRowCount];

// The user-defined row: {type: 0 plain, 1 tuplet, 2 dotted, 3 double-dotted; tuplet count; base
// note value as a divisor of the whole note; split}. Not stored: every start begins with
// {0, 3, 64, 1}.
struct UserQuantize {
    BYTE type = 0;
    BYTE tupletCount = 3;
    BYTE base = 64;
    BYTE split = 1;
};

// Rows 2, 5, 8, 11 and 14: straight values that may swing.
bool IsSwingRow(int row);
// numerator x resolution x 4 / denominator in integer arithmetic; 0 for a row outside the table.
int GetQuantizeLength(const CCindelData* song, int row);
// The first row whose length equals length; -1 when none.
int FindQuantizeRowByLength(const CCindelData* song, int length);
// Index in the command image list: row 16 -> 7, row 17 -> 203, others row + 99.
int GetQuantizeIcon(int row);
// The row at position 0..17 of the configured display order (0 outside); the position of a row
// (0 when not found).
int GetQuantizeRowAt(int position);
int GetQuantizePosition(int row);
// The display order ("Order" of Quantize.ini, section "General"): 0 the table order after the
// measure, 1 straight, dotted and triplet values grouped.
BYTE GetQuantizeOrder();
void SetQuantizeOrder(BYTE order);
void ExchangeQuantizeOrder(bool save);
// Copies the record and recomputes row 16. A record whose row would not fit the table (a
// denominator above 65535, or a zero base or split) is refused: false, nothing changes.
bool SetUserQuantize(const UserQuantize* value);
const UserQuantize& GetUserQuantize();
void UpdateUserQuantizeRow();
// Runs the user-defined quantize dialog; its OK calls SetUserQuantize.
void ShowQuantizeCustomizeDlg();

// The grid cell [prev, next) around tick, relative to the start of its measure, with swing in
// percent (50 = none). False for a row outside the table or of no length.
bool SnapToGrid(const CCindelData* song, int row, int tick, int swing, int* tickInMeasure, int* measureStart,
                int* prev, int* next);

class CQuantize {
public:
    explicit CQuantize(int row = 11) : m_row(row) {}
    virtual ~CQuantize() = default;

    int GetRow() const { return m_row; }
    void SetRow(int row) { m_row = row; }

    // down: the start of the cell; otherwise the nearer grid point (a tie goes to the later).
    // The tick unchanged when the row has no grid.
    int SnapTick(const CCindelData* song, int tick, int swing, bool down) const;
    int GetCellStart(const CCindelData* song, int tick, int swing) const;
    int GetCellEnd(const CCindelData* song, int tick, int swing) const;
    // {cell start, top, cell end + 1, bottom} without swing; all zero when there is no grid.
    CRect GetCellRect(const CCindelData* song, int tick, int top, int bottom) const;

private:
    int m_row;
};
