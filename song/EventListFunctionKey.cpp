#include "song/EventListFunctionKey.h"

#include <algorithm>
#include <cstring>

#include "foundation/FileUtility.h"
#include "foundation/HostServices.h"

namespace {

// Columns none, Shift, Ctrl, Shift+Ctrl of each key; each entry step, gate, velocity.
const int kDefaultByKey[CEventListFunctionKey::kKeyCount][CEventListFunctionKey::kModifierCount][3] = {
    {{1920, 1900, 10}, {1280, 1260, 10}, {1920, 1900, 10}, {1440, 1420, 10}},
    {{1440, 1420, 20}, {1680, 1660, 20}, {3840, 3820, 20}, {2880, 2860, 20}},
    {{960, 940, 30}, {640, 620, 30}, {5760, 5740, 30}, {4320, 4300, 30}},
    {{720, 700, 40}, {840, 820, 40}, {7680, 7660, 40}, {5760, 5740, 40}},
    {{480, 470, 50}, {320, 310, 50}, {9600, 9580, 50}, {7200, 7180, 50}},
    {{360, 350, 60}, {420, 410, 60}, {11520, 11500, 60}, {8640, 8620, 60}},
    {{240, 230, 70}, {160, 150, 70}, {13440, 13420, 70}, {10080, 10060, 70}},
    {{180, 170, 80}, {210, 200, 80}, {15360, 15340, 80}, {11520, 11500, 80}},
    {{120, 110, 90}, {80, 70, 90}, {17280, 17260, 90}, {12960, 12940, 90}},
    {{60, 50, 100}, {40, 30, 100}, {19200, 19180, 100}, {14400, 14380, 100}},
    {{30, 20, 110}, {20, 10, 110}, {21120, 21100, 110}, {15840, 15820, 110}},
    {{-1, -2, 120}, {-1, 0, 120}, {-1, 0, 120}, {-1, 0, 120}},
};

struct SDefaultTable {
    int values[CEventListFunctionKey::kTableSize];
    SDefaultTable() {
        for (int modifier = 0; modifier < CEventListFunctionKey::kModifierCount; ++modifier) {
            for (int key = 0; key < CEventListFunctionKey::kKeyCount; ++key) {
                for (int part = 0; part < 3; ++part)
                    values[modifier * 36 + key * 3 + part] = kDefaultByKey[key][modifier][part];
            }
        }
    }
};

constexpr DWORD kTableBytes = CEventListFunctionKey::kTableSize * 4;

} // namespace

CEventListFunctionKey::CEventListFunctionKey() {
    ResetTable();
    LoadQuietly(GetFilePath());
}

void CEventListFunctionKey::LoadQuietly(const CString& path) {
    // A missing or foreign file leaves the defaults without a message; the reader shows a box
    // for a file too short for its identifier, so that one is not handed to it.
    CFileUtility source;
    if (!source.Open(path, false))
        return;
    const CString formatId = GetFormatId();
    char head[32] = {};
    const UINT count = source.Read(head, static_cast<UINT>(formatId.GetLength()), false);
    if (count != static_cast<UINT>(formatId.GetLength()) || CString(head) != formatId)
        return;
    source.GetFile()->SeekToBegin();
    CString error;
    Load(*source.GetFile(), &error);
}

CEventListFunctionKey* CEventListFunctionKey::GetInstance() {
    static CEventListFunctionKey instance;
    return &instance;
}

CString CEventListFunctionKey::GetFilePath() {
    return GetIniFolder() + "FunctionKey.dat";
}

const int* CEventListFunctionKey::GetDefaultTable() {
    static const SDefaultTable table;
    return table.values;
}

int CEventListFunctionKey::HoldToColumn(int value, int column) {
    const int lowest = column == 1 ? -3 : -1;
    if (value < lowest)
        return -1;
    const int highest = column == 2 ? 127 : kMaxTicks;
    return value > highest ? highest : value;
}

void CEventListFunctionKey::ResetTable() {
    std::memcpy(m_table, GetDefaultTable(), sizeof(m_table));
}

void CEventListFunctionKey::GetEntry(int modifier, int key, int* step, int* gate, int* velocity) const {
    const bool valid = modifier >= 0 && modifier < kModifierCount && key >= 0 && key < kKeyCount;
    const int* entry = valid ? &m_table[modifier * 36 + key * 3] : nullptr;
    if (step)
        *step = entry ? entry[0] : -1;
    if (gate)
        *gate = entry ? entry[1] : -1;
    if (velocity)
        *velocity = entry ? entry[2] : -1;
}

BOOL CEventListFunctionKey::Save() const {
    return SaveToFile(GetFilePath(), nullptr) ? TRUE : FALSE;
}

void CEventListFunctionKey::Write(CChunkFile& file) const {
    file.WriteByteChunk(kChunkEnabled, m_enabled);
    file.WriteByteChunk(kChunkGateOnlyAtCursor, m_gateOnlyAtCursor);
    BYTE bytes[kTableBytes];
    for (int index = 0; index < kTableSize; ++index) {
        const auto value = static_cast<DWORD>(m_table[index]);
        for (int shift = 0; shift < 4; ++shift)
            bytes[index * 4 + shift] = static_cast<BYTE>(value >> (shift * 8));
    }
    file.WriteChunk(kChunkTable, bytes, kTableBytes);
}

void CEventListFunctionKey::ReadChunk(CFileUtility& file, WORD id, DWORD size) {
    switch (id) {
    case kChunkEnabled:
        if (size >= 1)
            m_enabled = file.ReadByte();
        break;
    case kChunkGateOnlyAtCursor:
        if (size >= 1)
            m_gateOnlyAtCursor = file.ReadByte();
        break;
    case kChunkTable: {
        if (size != kTableBytes)
            break;
        // Read whole before anything is taken, so a short chunk leaves the table as it was.
        BYTE bytes[kTableBytes];
        file.Read(bytes, kTableBytes, true);
        for (int index = 0; index < kTableSize; ++index) {
            DWORD value = 0;
            for (int shift = 0; shift < 4; ++shift)
                value |= static_cast<DWORD>(bytes[index * 4 + shift]) << (shift * 8);
            m_table[index] = HoldToColumn(static_cast<int>(value), index % 3);
        }
        break;
    }
    default:
        break;
    }
}
