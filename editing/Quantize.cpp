#include "editing/Quantize.h"

#include <algorithm>
#include <cmath>

#include "editing/EditingServices.h"
#include "foundation/IniFile.h"
#include "foundation/Range.h"
#include "song/CindelData.h"

SQuantizeGridRow QuantizeGrid[kQuantizeRowCount] = {
    {"全音符", 1, 1},           {"付点2分音符", 3, 4},   {"2分音符", 1, 2},       {"3連2分音符", 1, 3},
    {"付点4分音符", 3, 8},      {"4分音符", 1, 4},       {"3連4分音符", 1, 6},    {"付点8分音符", 3, 16},
    {"8分音符", 1, 8},          {"3連8分音符", 1, 12},   {"付点16分音符", 3, 32}, {"16分音符", 1, 16},
    {"3連16分音符", 1, 24},     {"付点32分音符", 3, 64}, {"32分音符", 1, 32},     {"3連32分音符", 1, 48},
    {"ユーザー指定...", 1, 64}, {"小節", 1, 1},
};

namespace {

const int kOrderTable[kQuantizeRowCount] = {17, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
const int kOrderGrouped[kQuantizeRowCount] = {17, 0, 2, 5, 8, 11, 14, 1, 4, 7, 10, 13, 3, 6, 9, 12, 15, 16};

BYTE g_quantizeOrder = 0;
UserQuantize g_userQuantize;

const int* GetOrder() {
    return g_quantizeOrder == 1 ? kOrderGrouped : kOrderTable;
}

bool IsValidRow(int row) {
    return row >= 0 && row < kQuantizeRowCount;
}

// The length base and numerator of row 16 for a record; false when the record changes nothing.
bool ComputeUserRow(const UserQuantize& value, long long* denominator, int* numerator) {
    long long lengthBase;
    switch (value.type) {
    case 1:
        if (value.tupletCount == 1)
            return false;
        lengthBase = static_cast<long long>(value.base) * value.tupletCount;
        *numerator = value.tupletCount - 1;
        break;
    case 2:
        lengthBase = value.base * 2LL;
        *numerator = 3;
        break;
    case 3:
        lengthBase = value.base * 4LL;
        *numerator = 7;
        break;
    default:
        lengthBase = value.base;
        *numerator = 1;
        break;
    }
    if (lengthBase == 0)
        return false;
    *denominator = lengthBase * value.split;
    return true;
}

} // namespace

bool IsSwingRow(int row) {
    if (row < 0 || row > 15)
        return false;
    const SQuantizeGridRow& entry = QuantizeGrid[row];
    return entry.numerator == 1 && entry.denominator != 1 && entry.denominator % 3 != 0;
}

int GetQuantizeLength(const CCindelData* song, int row) {
    if (!song || !IsValidRow(row) || QuantizeGrid[row].denominator == 0)
        return 0;
    const long long length = static_cast<long long>(QuantizeGrid[row].numerator) * song->GetResolution() * 4 /
                             QuantizeGrid[row].denominator;
    return static_cast<int>(std::min<long long>(length, 0x7FFFFFFF));
}

int FindQuantizeRowByLength(const CCindelData* song, int length) {
    for (int row = 0; row < kQuantizeRowCount; ++row)
        if (GetQuantizeLength(song, row) == length)
            return row;
    return -1;
}

int GetQuantizeIcon(int row) {
    if (row == kQuantizeUserRow)
        return 7;
    if (row == kQuantizeMeasureRow)
        return 203;
    return row + 99;
}

int GetQuantizeRowAt(int position) {
    if (position < 0 || position >= kQuantizeRowCount)
        return 0;
    return GetOrder()[position];
}

int GetQuantizePosition(int row) {
    const int* order = GetOrder();
    for (int position = 0; position < kQuantizeRowCount; ++position)
        if (order[position] == row)
            return position;
    return 0;
}

BYTE GetQuantizeOrder() {
    return g_quantizeOrder;
}

void SetQuantizeOrder(BYTE order) {
    g_quantizeOrder = order;
}

void ExchangeQuantizeOrder(bool save) {
    CIniFile ini("Quantize.ini", CIniFile::kUserFolder);
    ini.ExchangeByte(save, "General", "Order", &g_quantizeOrder);
}

bool SetUserQuantize(const UserQuantize* value) {
    if (!value)
        return false;
    long long denominator = 0;
    int numerator = 0;
    // A zero split would give a row of no length; a denominator above 16 bits does not fit.
    if (ComputeUserRow(*value, &denominator, &numerator) && (denominator <= 0 || denominator > 0xFFFF))
        return false;
    g_userQuantize = *value;
    UpdateUserQuantizeRow();
    return true;
}

const UserQuantize& GetUserQuantize() {
    return g_userQuantize;
}

void UpdateUserQuantizeRow() {
    long long denominator = 0;
    int numerator = 0;
    if (!ComputeUserRow(g_userQuantize, &denominator, &numerator) || denominator <= 0 || denominator > 0xFFFF)
        return;
    QuantizeGrid[kQuantizeUserRow].numerator = static_cast<WORD>(numerator);
    QuantizeGrid[kQuantizeUserRow].denominator = static_cast<WORD>(denominator);
}

void ShowQuantizeCustomizeDlg() {
    GetEditingHost()->ShowQuantizeCustomizeDialog();
}

bool SnapToGrid(const CCindelData* song, int row, int tick, int swing, int* tickInMeasure, int* measureStart,
                int* prev, int* next) {
    if (!song || !IsValidRow(row))
        return false;
    int measure = 1;
    song->TickToMeasureTick(tick, &measure, tickInMeasure, measureStart);
    const int measureLength = song->GetMeasureLengthAt(measure);
    if (row == kQuantizeMeasureRow) {
        *prev = 0;
        *next = measureLength;
        return true;
    }
    const SQuantizeGridRow& entry = QuantizeGrid[row];
    if (entry.denominator == 0)
        return false;
    const float length =
        entry.numerator * static_cast<float>(song->GetResolution()) * 4.0f / entry.denominator;
    if (!(length > 0.0f))
        return false;
    const float cells = *tickInMeasure / length;
    if (!(std::fabs(cells) < 2.0e9f))
        return false;
    const int n = static_cast<int>(cells);
    const float cellStart = n * length;
    double low = cellStart;
    double high = cellStart + length;
    if (swing != 50 && IsSwingRow(row)) {
        // The off-beat points move by (2h - 1) x length; the beats stay.
        const double h = swing * 0.01;
        if (n % 2 != 0)
            low = (1.0 - h) * (low - length) + h * high;
        else
            high = h * (low + 2.0 * length) + (1.0 - h) * low;
    }
    *prev = static_cast<int>(low);
    *next = std::min(static_cast<int>(high), measureLength);
    return true;
}

namespace {

// The grid cell around a tick: where its measure starts, the tick's place in the measure, and the
// cell's start and end as ticks of the measure.
struct SGridCell {
    int tickInMeasure = 0;
    int measureStart = 0;
    int prev = 0;
    int next = 0;

    // Held to the int range: the last measure's cells may reach past the largest tick.
    int Start() const { return AddTicks(measureStart, prev); }
    int End() const { return AddTicks(measureStart, next); }
};

bool FindGridCell(const CCindelData* song, int row, int tick, int swing, SGridCell* cell) {
    return SnapToGrid(song, row, tick, swing, &cell->tickInMeasure, &cell->measureStart, &cell->prev,
                      &cell->next);
}

} // namespace

int CQuantize::SnapTick(const CCindelData* song, int tick, int swing, bool down) const {
    SGridCell cell;
    if (!FindGridCell(song, m_row, tick, swing, &cell))
        return tick;
    if (down)
        return cell.Start();
    return cell.tickInMeasure - cell.prev < cell.next - cell.tickInMeasure ? cell.Start() : cell.End();
}

int CQuantize::GetCellStart(const CCindelData* song, int tick, int swing) const {
    SGridCell cell;
    return FindGridCell(song, m_row, tick, swing, &cell) ? cell.Start() : tick;
}

int CQuantize::GetCellEnd(const CCindelData* song, int tick, int swing) const {
    SGridCell cell;
    return FindGridCell(song, m_row, tick, swing, &cell) ? cell.End() : tick;
}

CRect CQuantize::GetCellRect(const CCindelData* song, int tick, int top, int bottom) const {
    SGridCell cell;
    if (!FindGridCell(song, m_row, tick, 50, &cell))
        return CRect();
    return CRect(cell.Start(), top, AddTicks(cell.End(), 1), bottom);
}
