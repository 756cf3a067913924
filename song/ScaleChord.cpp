#include "song/ScaleChord.h"

#include <algorithm>
#include <mutex>

#include "song/CindelData.h"
#include "song/EventScaleChord.h"

namespace {

const char* const kPitchClassNames[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};

constexpr CScaleManager::SScale kScales[] = {
    {100, "Natural Major", {2, 4, 5, 7, 9, 11}},
    {101, "Natural Minor", {2, 3, 5, 7, 8, 10}},
    {102, "Harmonic Minor", {2, 3, 5, 7, 8, 11}},
    {103, "Melodic Minor", {2, 3, 5, 7, 9, 11}},
    {104, "Harmonic Major", {2, 4, 5, 7, 8, 11}},
    {105, "Double Harmonic Major", {3, 4, 5, 7, 8, 11}},
    {106, "Altered", {1, 3, 4, 6, 8, 10}},
    {107, "Ionian", {2, 4, 5, 7, 9, 11}},
    {108, "Dorian", {2, 3, 5, 7, 9, 10}},
    {109, "Phrigian", {1, 3, 5, 7, 8, 10}},
    {110, "Lydian", {2, 4, 6, 7, 9, 11}},
    {111, "Mixolydian", {2, 4, 5, 7, 9, 10}},
    {112, "Aeolian", {2, 3, 5, 7, 8, 10}},
    {113, "Locrian", {1, 3, 5, 6, 8, 10}},
    {114, "Diminish", {2, 3, 5, 6, 8, 9, 11}},
    {115, "Combination Diminish", {1, 3, 4, 6, 7, 9, 10}},
    {116, "Augment", {3, 4, 7, 8, 11}},
    {117, "Wholetone", {2, 4, 6, 8, 10}},
    {118, "Major Pentatonic", {2, 4, 7, 9}},
    {119, "Minor Pentatonic", {3, 5, 7, 10}},
    {120, "Major Blues", {3, 4, 7, 9, 10}},
    {121, "Minor Blues", {3, 5, 6, 7, 10}},
    {122, "Raga Bhairav", {1, 4, 5, 7, 8, 11}},
    {123, "Raga Gamanasrama", {1, 4, 6, 7, 9, 11}},
    {124, "Raga Todi", {1, 3, 6, 7, 8, 11}},
    {125, "Spanish", {1, 3, 4, 5, 7, 8, 10}},
    {126, "Gypsy", {2, 3, 6, 7, 8, 11}},
    {127, "Arabian", {2, 4, 5, 6, 8, 10}},
    {128, "Egyptian", {2, 5, 7, 10}},
    {129, "Hawaiian", {2, 3, 7, 9}},
    {130, "Pelog", {1, 3, 7, 8}},
    {131, "Miyakobushi", {1, 5, 7, 8}},
    {132, "Ryukyu", {4, 5, 7, 11}},
};

constexpr CChordManager::SChord kChordTypes[] = {
    {100, "Maj", {4, 7}},
    {101, "min", {3, 7}},
    {102, "5", {7}},
    {103, "7th", {4, 7, 10}},
    {104, "Maj7", {4, 7, 11}},
    {105, "min7", {3, 7, 10}},
    {106, "min Maj7", {3, 7, 11}},
    {107, "Sus4", {5, 7}},
    {108, "Sus2", {2, 7}},
    {109, "Dim", {3, 6}},
    {110, "Dim7", {3, 6, 9}},
    {111, "Aug", {4, 8}},
    {112, "6", {4, 7, 9}},
    {113, "min6", {3, 7, 9}},
    {114, "9", {2, 4, 7, 10}},
    {115, "min9", {2, 3, 7, 10}},
    {116, "Maj9", {2, 4, 7, 11}},
    {117, "min Maj9", {2, 3, 7, 11}},
    {118, "11", {2, 4, 5, 7, 10}},
    {119, "min11", {2, 3, 5, 7, 10}},
    {120, "Maj11", {2, 4, 5, 7, 11}},
    {121, "min Maj11", {2, 3, 5, 7, 11}},
    {122, "13", {2, 4, 7, 9, 10}},
    {123, "min13", {2, 3, 7, 9, 10}},
    {124, "Maj13", {2, 4, 7, 9, 11}},
    {125, "min Maj13", {2, 3, 7, 9, 11}},
    {126, "add9", {2, 4, 7}},
    {127, "min add9", {2, 3, 7}},
    {128, "min 6 add9", {2, 3, 7, 9}},
    {129, "7th add9", {4, 5, 7, 10}},
    {130, "6 sus4", {5, 7, 9}},
    {131, "7th sus4", {5, 7, 10}},
    {132, "Maj7th sus4", {5, 7, 11}},
    {133, "9 sus4", {2, 5, 7, 10}},
    {134, "Maj9 sus4", {2, 5, 7, 11}},
};

// The number of intervals of a chord type before the first 0.
int CountIntervals(const CChordManager::SChord& chord) {
    int count = 0;
    while (count < 5 && chord.m_intervals[count] != 0)
        ++count;
    return count;
}

} // namespace

const char* GetPitchClassName(int index) {
    return kPitchClassNames[((index % 12) + 12) % 12];
}

// Records.

CScaleChordRecord::CScaleChordRecord(const CScaleChordRecord& other)
    : CChunkSerializer(other), m_measure(other.m_measure), m_root(other.m_root), m_typeId(other.m_typeId),
      m_name(other.m_name) {
    std::copy(std::begin(other.m_keyColors), std::end(other.m_keyColors), m_keyColors);
    if (other.m_customKeySet)
        m_customKeySet = std::make_unique<std::array<BYTE, 12>>(*other.m_customKeySet);
}

CScaleChordRecord& CScaleChordRecord::operator=(const CScaleChordRecord& other) {
    if (this != &other) {
        m_measure = other.m_measure;
        m_root = other.m_root;
        m_typeId = other.m_typeId;
        std::copy(std::begin(other.m_keyColors), std::end(other.m_keyColors), m_keyColors);
        m_name = other.m_name;
        if (other.m_customKeySet)
            SetCustomKeySet(other.m_customKeySet->data());
        else
            FreeCustomKeySet();
    }
    return *this;
}

CScaleChordRecord::~CScaleChordRecord() = default;

void CScaleChordRecord::Write(CChunkFile& file) const {
    file.WriteDwordChunk(1000, static_cast<DWORD>(m_measure));
    file.WriteByteChunk(1001, m_root);
    file.WriteDwordChunk(1002, static_cast<DWORD>(m_typeId));
    if (m_customKeySet) {
        file.WriteChunk(1003, m_customKeySet->data(), 12);
        file.WriteStringChunk(1004, m_name);
    }
}

void CScaleChordRecord::ReadChunk(CFileUtility& file, WORD id, DWORD size) {
    switch (id) {
    case 1000:
        if (size >= 4) {
            const int measure = static_cast<int>(file.ReadDword());
            m_measure = measure < 1 ? 1 : measure;
        }
        break;
    case 1001:
        if (size >= 1) {
            const BYTE root = file.ReadByte();
            m_root = root < 12 ? root : 0;
        }
        break;
    case 1002:
        if (size >= 4)
            m_typeId = static_cast<int>(file.ReadDword());
        break;
    case 1003:
        if (size >= 12) {
            BYTE keySet[12];
            file.Read(keySet, sizeof keySet, true);
            SetCustomKeySet(keySet);
        }
        break;
    case 1004:
        m_name = file.ReadString(static_cast<int>(std::min<DWORD>(size, 0x7FFFFFFF)));
        break;
    default:
        CChunkSerializer::ReadChunk(file, id, size);
        break;
    }
}

void CScaleChordRecord::SetCustomKeySet(const BYTE keySet[12]) {
    auto copy = std::make_unique<std::array<BYTE, 12>>();
    std::copy(keySet, keySet + 12, copy->begin());
    m_customKeySet = std::move(copy);
}

void CScaleChordRecord::FreeCustomKeySet() {
    m_customKeySet.reset();
}

CString CScale::GetName() const {
    if (GetCustomKeySet())
        return m_name;
    if (const CScaleManager::SScale* scale = CScaleManager::FindScale(static_cast<DWORD>(m_typeId)))
        return FormatText("%s %s", GetPitchClassName(m_root), scale->m_name);
    return CString();
}

void CScale::BuildKeyColors() {
    std::fill(std::begin(m_keyColors), std::end(m_keyColors), kCodeOutside);
    if (const BYTE* keySet = GetCustomKeySet()) {
        std::copy(keySet, keySet + 12, m_keyColors);
        return;
    }
    const CScaleManager::SScale* scale = CScaleManager::FindScale(static_cast<DWORD>(m_typeId));
    if (!scale)
        return;
    for (BYTE interval : scale->m_intervals)
        if (interval != 0)
            m_keyColors[(m_root + interval) % 12] = kCodeInside;
    m_keyColors[m_root % 12] = kCodeRoot;
}

bool CScale::IsInScale(int key) const {
    return m_keyColors[((key % 12) + 12) % 12] != kCodeOutside;
}

int CScale::StepInScale(int key, int steps) const {
    if (steps == 0 || !IsInScale(key))
        return key;
    const int direction = steps > 0 ? 1 : -1;
    int remaining = steps > 0 ? steps : -steps;
    int reached = key;
    for (int candidate = key + direction; remaining > 0 && candidate >= 0 && candidate <= 127;
         candidate += direction) {
        if (IsInScale(candidate)) {
            reached = candidate;
            --remaining;
        }
    }
    return reached;
}

CString CChord::GetName() const {
    if (GetCustomKeySet())
        return m_name;
    if (const CChordManager::SChord* chord =
            CChordManager::GetInstance()->FindChordType(static_cast<DWORD>(m_typeId)))
        return FormatText("%s %s", GetPitchClassName(m_root), chord->m_name);
    return CString();
}

void CChord::BuildKeyColors() {
    std::fill(std::begin(m_keyColors), std::end(m_keyColors), kCodeOutside);
    if (const BYTE* keySet = GetCustomKeySet()) {
        std::copy(keySet, keySet + 12, m_keyColors);
        return;
    }
    const CChordManager::SChord* chord =
        CChordManager::GetInstance()->FindChordType(static_cast<DWORD>(m_typeId));
    if (!chord)
        return;
    m_keyColors[m_root % 12] = kCodeRoot;
    for (int i = 0; i < 5 && chord->m_intervals[i] != 0; ++i)
        m_keyColors[(m_root + chord->m_intervals[i]) % 12] = static_cast<BYTE>(kCodeFirstTone + i);
}

// Managers.

const CScaleManager::SScale* CScaleManager::FindScale(DWORD id) {
    static const std::map<DWORD, const SScale*> byId = [] {
        std::map<DWORD, const SScale*> map;
        for (const SScale& scale : kScales)
            map.emplace(static_cast<DWORD>(scale.m_id), &scale);
        return map;
    }();
    const auto found = byId.find(id);
    return found == byId.end() ? nullptr : found->second;
}

std::span<const CScaleManager::SScale> CScaleManager::GetScales() {
    return kScales;
}

void CScaleManager::FillListBox(std::vector<SScaleChordListItem>* items) {
    items->clear();
    for (const SScale& scale : kScales)
        items->push_back({scale.m_name, static_cast<DWORD>(scale.m_id)});
}

CChordManager* CChordManager::GetInstance() {
    static CChordManager instance;
    return &instance;
}

const CChordManager::SChord* CChordManager::FindChordType(DWORD id) const {
    static const std::map<DWORD, const SChord*> byId = [] {
        std::map<DWORD, const SChord*> map;
        for (const SChord& chord : kChordTypes)
            map.emplace(static_cast<DWORD>(chord.m_id), &chord);
        return map;
    }();
    const auto found = byId.find(id);
    return found == byId.end() ? nullptr : found->second;
}

std::span<const CChordManager::SChord> CChordManager::GetChordTypes() {
    return kChordTypes;
}

void CChordManager::FillListBox(std::vector<SScaleChordListItem>* items) {
    items->clear();
    for (const SChord& chord : kChordTypes)
        items->push_back({chord.m_name, static_cast<DWORD>(chord.m_id)});
}

void CChordManager::BuildRecognitionTables() {
    static std::once_flag built;
    std::call_once(built, [this] {
        for (int root = 0; root < 12; ++root)
            for (int type = 0; type < kChordTypeCount; ++type) {
                CString name = kPitchClassNames[root];
                if (type != 0)
                    name += kChordTypes[type].m_name;
                m_names[root][type] = name.MakeUpper();
            }

        struct SCandidate {
            int m_type;
            int m_root;
            float m_rate;
        };
        std::vector<SCandidate> candidates;
        for (int set = 0; set < kPitchClassSetCount; ++set) {
            const int count = __builtin_popcount(static_cast<unsigned>(set));
            candidates.clear();
            for (int root = 0; root < 12; ++root) {
                if (!(set & (1 << root)))
                    continue;
                int best = 0;
                int scores[kChordTypeCount] = {};
                for (int type = 0; type < kChordTypeCount; ++type) {
                    const SChord& chord = kChordTypes[type];
                    const int intervals = CountIntervals(chord);
                    bool fits = true;
                    for (int i = 0; i < intervals && fits; ++i)
                        fits = (set & (1 << ((root + chord.m_intervals[i]) % 12))) != 0;
                    if (fits) {
                        scores[type] = intervals;
                        best = std::max(best, intervals);
                    }
                }
                if (best == 0)
                    continue;
                for (int type = 0; type < kChordTypeCount; ++type)
                    if (scores[type] == best)
                        candidates.push_back(
                            {type, root, static_cast<float>(best) / static_cast<float>(count)});
            }
            std::stable_sort(candidates.begin(), candidates.end(),
                             [](const SCandidate& a, const SCandidate& b) { return a.m_rate > b.m_rate; });
            std::vector<SChortLink>& links = m_links[set];
            links.reserve(candidates.size());
            for (const SCandidate& candidate : candidates)
                links.push_back({&m_names[candidate.m_root][candidate.m_type], candidate.m_root});
        }
    });
}

const std::vector<CChordManager::SChortLink>& CChordManager::GetChordLinks(int pitchClassSet) {
    static const std::vector<SChortLink> kNone;
    if (pitchClassSet < 0 || pitchClassSet >= kPitchClassSetCount)
        return kNone;
    BuildRecognitionTables();
    return m_links[pitchClassSet];
}

const CString& CChordManager::GetChordName(int root, int typeIndex) {
    static const CString kEmpty;
    if (root < 0 || root >= 12 || typeIndex < 0 || typeIndex >= kChordTypeCount)
        return kEmpty;
    BuildRecognitionTables();
    return m_names[root][typeIndex];
}

// The song's scale and chord lists.

namespace {

// Files record into list by its measure: a record of the same measure is replaced, any other
// is inserted in measure order.
template <class Record>
int AddByMeasure(std::vector<std::unique_ptr<Record>>& list, std::unique_ptr<Record> record) {
    const int measure = record->m_measure;
    const auto position = std::lower_bound(
        list.begin(), list.end(), measure,
        [](const std::unique_ptr<Record>& entry, int wanted) { return entry->m_measure < wanted; });
    if (position != list.end() && (*position)->m_measure == measure) {
        *position = std::move(record);
        return static_cast<int>(position - list.begin());
    }
    const auto inserted = list.insert(position, std::move(record));
    return static_cast<int>(inserted - list.begin());
}

} // namespace

CScale* CCindelData::GetScale(int index) const {
    if (index < 0 || index >= GetScaleCount())
        return nullptr;
    return m_scales[static_cast<size_t>(index)].get();
}

CChord* CCindelData::GetChord(int index) const {
    if (index < 0 || index >= GetChordCount())
        return nullptr;
    return m_chords[static_cast<size_t>(index)].get();
}

void CCindelData::RebuildScales() {
    m_scales.clear();
    const CTrack* conductor = GetTrack(0);
    if (!conductor)
        return;
    for (int index = 0; index < conductor->GetEventCount(); ++index) {
        const CEventBase* event = conductor->GetEvent(index);
        if (event->GetType() != kEventTypeScale)
            continue;
        std::unique_ptr<CScale> scale = static_cast<const CEventScale*>(event)->ToScale();
        scale->BuildKeyColors();
        scale->m_measure = GetMeasureAt(event->GetTick());
        AddScale(std::move(scale));
    }
}

void CCindelData::RebuildChords() {
    m_chords.clear();
    const CTrack* conductor = GetTrack(0);
    if (!conductor)
        return;
    for (int index = 0; index < conductor->GetEventCount(); ++index) {
        const CEventBase* event = conductor->GetEvent(index);
        if (event->GetType() != kEventTypeChord)
            continue;
        std::unique_ptr<CChord> chord = static_cast<const CEventChord*>(event)->ToChord();
        chord->BuildKeyColors();
        chord->m_measure = GetMeasureAt(event->GetTick());
        AddChord(std::move(chord));
    }
}

int CCindelData::AddScale(std::unique_ptr<CScale> scale) {
    return AddByMeasure(m_scales, std::move(scale));
}

int CCindelData::AddChord(std::unique_ptr<CChord> chord) {
    return AddByMeasure(m_chords, std::move(chord));
}

int CCindelData::FindScaleByMeasure(int measure) const {
    return FindSortedIndex(m_scales, measure, [](const CScale& entry) { return entry.m_measure; });
}

int CCindelData::FindChordByMeasure(int measure) const {
    return FindSortedIndex(m_chords, measure, [](const CChord& entry) { return entry.m_measure; });
}
