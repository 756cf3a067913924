#include "recording/RecordKeyTable.h"

#include "editing/Quantize.h"
#include "foundation/IniFile.h"

namespace {

// The keys of the 106-key layout that play notes by default, by note row (0 = "C  0").
struct SDefaultNoteKey {
    int noteRow;
    BYTE virtualKey;
};
constexpr SDefaultNoteKey kDefaultNoteKeys[] = {
    {8, 'A'},  {9, 'Z'},  {10, 'S'}, {11, 'X'}, {12, 'C'}, {13, 'F'}, {14, 'V'},
    {15, 'G'}, {16, 'B'}, {17, 'N'}, {18, 'J'}, {19, 'M'}, {20, 'K'}, {21, 188},
    {22, 'L'}, {23, 190}, {24, 191}, {25, 186}, {26, 226}, {27, 221},
};

void AppendNoteRows(std::vector<SRecordKeyRow>& rows) {
    static const char* const kNames[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    static const char* const kKeys[12] = {"C", "CS", "D", "DS", "E", "F", "FS", "G", "GS", "A", "AS", "B"};
    for (int octave = 0; octave < 4; ++octave) {
        for (int note = 0; note < 12; ++note) {
            SRecordKeyRow row;
            // One blank after a sharp, two after a natural.
            row.label.Format("%s%s%d", kNames[note], kNames[note][1] ? " " : "  ", octave);
            row.iniKey.Format("%s%d", kKeys[note], octave);
            rows.push_back(row);
        }
    }
    const size_t first = rows.size() - kRecordKeyNoteRows;
    for (const SDefaultNoteKey& key : kDefaultNoteKeys)
        rows[first + static_cast<size_t>(key.noteRow)].virtualKey = key.virtualKey;
}

SRecordKeyRow Row(const char* label, const char* iniKey, BYTE key = 0) {
    SRecordKeyRow row;
    row.label = label;
    row.iniKey = iniKey;
    row.virtualKey = key;
    return row;
}

std::vector<SRecordKeyRow> MakeRealtimeRows() {
    std::vector<SRecordKeyRow> rows;
    rows.push_back(Row("オクターブ+", "OctPlus"));
    rows.push_back(Row("オクターブ-", "OctMinus"));
    AppendNoteRows(rows);
    return rows;
}

std::vector<SRecordKeyRow> MakeStepRows() {
    std::vector<SRecordKeyRow> rows;
    rows.push_back(Row("次/タイ", "Next", ' '));
    rows.push_back(Row("前", "Prev"));
    rows.push_back(Row("確定後のタイ", "AfterTie"));
    rows.push_back(Row("次の小節へ", "NextMeas"));
    rows.push_back(Row("前の小節へ", "PrevMeas"));
    rows.push_back(Row("元に戻す", "Undo"));
    rows.push_back(Row("やり直す", "Redo"));
    rows.push_back(Row("小節ソロ演奏開始", "PlayMeasSolo"));
    rows.push_back(Row("オクターブ+", "OctPlus"));
    rows.push_back(Row("オクターブ-", "OctMinus"));
    AppendNoteRows(rows);
    static const char* const kLengthKeys[16] = {
        "STEP_ZEN",      "STEP_HUTEN2BU",  "STEP_2BU",  "STEP_3REN2BU", "STEP_HUTEN4BU",  "STEP_4BU",
        "STEP_3REN4BU",  "STEP_HUTEN8BU",  "STEP_8BU",  "STEP_3REN8BU", "STEP_HUTEN16BU", "STEP_16BU",
        "STEP_3REN16BU", "STEP_HUETN32BU", "STEP_32BU", "STEP_3REN32BU"};
    rows.push_back(Row(QuantizeGrid[kQuantizeMeasureRow].name, "STEP_MEASURE"));
    for (int row = 0; row < 16; ++row)
        rows.push_back(Row(QuantizeGrid[row].name, kLengthKeys[row]));
    rows.push_back(Row("付点切り替え", "HutenTgl"));
    rows.push_back(Row("3連符切り替え", "RenTgl"));
    return rows;
}

} // namespace

BYTE CRecordKeyTable::GetKey(int row) const {
    return row >= 0 && row < GetCount() ? m_rows[static_cast<size_t>(row)].virtualKey : 0;
}

int CRecordKeyTable::FindKeyRow(BYTE virtualKey) const {
    if (virtualKey == 0)
        return -1;
    for (int row = 0; row < GetCount(); ++row)
        if (m_rows[static_cast<size_t>(row)].virtualKey == virtualKey)
            return row;
    return -1;
}

void CRecordKeyTable::Exchange(CIniFile& file, bool save) {
    for (SRecordKeyRow& row : m_rows)
        file.ExchangeByte(save, "KeyConfig", row.iniKey, &row.virtualKey);
}

CRecordKeyTable& GetRealtimeKeyTable() {
    static CRecordKeyTable table(MakeRealtimeRows());
    return table;
}

CRecordKeyTable& GetStepKeyTable() {
    static CRecordKeyTable table(MakeStepRows());
    return table;
}
