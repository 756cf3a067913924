#include "song/KeyTable.h"

#include <algorithm>

#include "song/CindelData.h"
#include "song/EventSignature.h"

namespace {

constexpr const char* kNames[12] = {"C ", "C#", "D ", "D#", "E ", "F ", "F#", "G ", "G#", "A ", "A#", "B "};

// The flat spellings in the order in which a growing number of flats introduces them.
constexpr struct {
    int m_pitchClass;
    const char* m_name;
} kFlatSpellings[7] = {{10, "Bb"}, {3, "Eb"}, {8, "Ab"}, {1, "Db"}, {6, "Gb"}, {11, "Cb"}, {4, "Fb"}};

constexpr void SetName(SKeyTableEntry& entry, int pitchClass, const char* name) {
    entry.m_pitchClassNames[pitchClass][0] = name[0];
    entry.m_pitchClassNames[pitchClass][1] = name[1];
    entry.m_pitchClassNames[pitchClass][2] = '\0';
}

// A row spells from the default names; six or more sharps add E#, seven also B#; n flats apply
// the first n flat spellings. A minor row spells like the major row of its signature.
constexpr SKeyTableEntry MakeKey(const char* name, int tonic, int minor, int sharpsFlats) {
    SKeyTableEntry entry{
        name, static_cast<BYTE>(tonic), static_cast<BYTE>(minor), static_cast<signed char>(sharpsFlats), {}};
    for (int pitchClass = 0; pitchClass < 12; ++pitchClass)
        SetName(entry, pitchClass, kNames[pitchClass]);
    if (sharpsFlats >= 6)
        SetName(entry, 5, "E#");
    if (sharpsFlats == 7)
        SetName(entry, 0, "B#");
    for (int flat = 0; flat < -sharpsFlats && flat < 7; ++flat)
        SetName(entry, kFlatSpellings[flat].m_pitchClass, kFlatSpellings[flat].m_name);
    return entry;
}

constexpr SKeyTableEntry kEndOfTable{nullptr, 0, 0, 0, {}};

} // namespace

const char* const kDefaultPitchClassNames[12] = {"C ", "C#", "D ", "D#", "E ", "F ",
                                                 "F#", "G ", "G#", "A ", "A#", "B "};

constinit const SKeyTableEntry KeyTable[kKeyTableSize + 1] = {
    MakeKey("C Maj", 0, 0, 0),    MakeKey("G Maj", 7, 0, 1),    MakeKey("D Maj", 2, 0, 2),
    MakeKey("A Maj", 9, 0, 3),    MakeKey("E Maj", 4, 0, 4),    MakeKey("B Maj", 11, 0, 5),
    MakeKey("F# Maj", 6, 0, 6),   MakeKey("C# Maj", 1, 0, 7),   MakeKey("C Maj", 0, 0, 0),
    MakeKey("F Maj", 5, 0, -1),   MakeKey("Bb Maj", 10, 0, -2), MakeKey("Eb Maj", 3, 0, -3),
    MakeKey("Ab Maj", 8, 0, -4),  MakeKey("Db Maj", 1, 0, -5),  MakeKey("Gb Maj", 6, 0, -6),
    MakeKey("Cb Maj", 11, 0, -7), MakeKey("A min", 9, 1, 0),    MakeKey("E min", 4, 1, 1),
    MakeKey("B min", 11, 1, 2),   MakeKey("F# min", 6, 1, 3),   MakeKey("C# min", 1, 1, 4),
    MakeKey("G# min", 8, 1, 5),   MakeKey("D# min", 3, 1, 6),   MakeKey("A# min", 10, 1, 7),
    MakeKey("A min", 9, 1, 0),    MakeKey("D min", 2, 1, -1),   MakeKey("G min", 7, 1, -2),
    MakeKey("C min", 0, 1, -3),   MakeKey("F min", 5, 1, -4),   MakeKey("Bb min", 10, 1, -5),
    MakeKey("Eb min", 3, 1, -6),  MakeKey("Ab min", 8, 1, -7),  kEndOfTable,
};

const SKeyTableEntry& GetKeyTableEntry(int index) {
    if (index < 0 || index >= kKeyTableSize)
        index = 0;
    return KeyTable[index];
}

int FindKeyTableIndex(int minor, int sharpsFlats) {
    const BYTE wantedMinor = static_cast<BYTE>(minor);
    const BYTE wantedSharpsFlats = static_cast<BYTE>(sharpsFlats);
    for (int index = 0; KeyTable[index].m_name; ++index) {
        const SKeyTableEntry& entry = KeyTable[index];
        if (entry.m_minor == wantedMinor && static_cast<BYTE>(entry.m_sharpsFlats) == wantedSharpsFlats)
            return index;
    }
    return -1;
}

int FindKeyTableIndexByName(CString name) {
    name.Trim();
    for (int index = 0; KeyTable[index].m_name; ++index)
        if (name.CompareNoCase(KeyTable[index].m_name) == 0)
            return index;
    return -1;
}

void CKeySignature::Write(CChunkFile& file) const {
    file.WriteDwordChunk(1000, static_cast<DWORD>(m_measure));
    file.WriteByteChunk(1001, m_key);
}

void CKeySignature::ReadChunk(CFileUtility& file, WORD id, DWORD size) {
    switch (id) {
    case 1000:
        if (size >= 4) {
            const int measure = static_cast<int>(file.ReadDword());
            m_measure = measure < 1 ? 1 : measure;
        }
        break;
    case 1001:
        if (size >= 1) {
            const BYTE key = file.ReadByte();
            m_key = key < kKeyTableSize ? key : 0;
        }
        break;
    default:
        CChunkSerializer::ReadChunk(file, id, size);
        break;
    }
}

// The song's key-signature list.

CKeySignature* CCindelData::GetKeySignature(int index) const {
    if (index < 0 || index >= GetKeySignatureCount())
        return nullptr;
    return m_keySignatures[static_cast<size_t>(index)].get();
}

void CCindelData::RebuildKeySignatures() {
    m_keySignatures.clear();
    const CTrack* conductor = GetTrack(0);
    if (!conductor)
        return;
    for (int index = 0; index < conductor->GetEventCount(); ++index) {
        const CEventBase* event = conductor->GetEvent(index);
        if (event->GetType() == kEventTypeKeySignature)
            SetKeySignature(GetMeasureAt(event->GetTick()),
                            static_cast<const CEventKeySignature*>(event)->GetKeyIndex());
    }
}

int CCindelData::SetKeySignature(int measure, BYTE key) {
    const int found = FindKeySignatureByMeasure(measure);
    if (found >= 0 && m_keySignatures[static_cast<size_t>(found)]->m_measure == measure) {
        m_keySignatures[static_cast<size_t>(found)]->m_key = key;
        return found;
    }
    const auto position = std::upper_bound(
        m_keySignatures.begin(), m_keySignatures.end(), measure,
        [](int wanted, const std::unique_ptr<CKeySignature>& entry) { return wanted < entry->m_measure; });
    const auto inserted = m_keySignatures.insert(position, std::make_unique<CKeySignature>(measure, key));
    return static_cast<int>(inserted - m_keySignatures.begin());
}

int CCindelData::FindKeySignatureByMeasure(int measure) const {
    return FindSortedIndex(m_keySignatures, measure,
                           [](const CKeySignature& entry) { return entry.m_measure; });
}

BYTE CCindelData::GetKeySignatureAt(int tick) const {
    if (m_keySignatures.empty())
        return 0;
    const int measure = GetMeasureAt(tick);
    const CKeySignature& entry = *m_keySignatures[static_cast<size_t>(FindKeySignatureByMeasure(measure))];
    return entry.m_measure <= measure ? entry.m_key : 0;
}
