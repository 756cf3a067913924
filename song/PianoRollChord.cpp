#include "song/PianoRollChord.h"

#include <algorithm>
#include <iterator>

#include "song/CindelData.h"
#include "song/ScaleChord.h"

namespace {

constexpr BYTE kPitchClassCount = 12;
constexpr BYTE kDefaultColor = 5;

} // namespace

CPianoRollChord::CPianoRollChord() {
    std::fill(std::begin(m_customColors), std::end(m_customColors), kDefaultColor);
}

void CPianoRollChord::Write(CChunkFile& file) const {
    file.WriteByteChunk(kChunkOn, m_bOn);
    file.WriteByteChunk(kChunkMode, m_nMode);
    file.WriteByteChunk(kChunkScaleRoot, m_nScaleRoot);
    file.WriteDwordChunk(kChunkScaleId, m_nScaleId);
    file.WriteByteChunk(kChunkChordRoot, m_nChordRoot);
    file.WriteDwordChunk(kChunkChordType, m_nChordType);
    file.BeginChunk(kChunkCustomColors);
    for (BYTE color : m_customColors)
        file.WriteByte(color);
    file.EndChunk();
}

void CPianoRollChord::ReadChunk(CFileUtility& file, WORD id, DWORD size) {
    switch (id) {
    case kChunkOn:
        if (size >= 1)
            m_bOn = file.ReadByte() != 0 ? 1 : 0;
        break;
    case kChunkMode:
        if (size >= 1)
            m_nMode = std::min(file.ReadByte(), static_cast<BYTE>(kModeCustom));
        break;
    case kChunkScaleRoot:
        if (size >= 1)
            m_nScaleRoot = std::min(file.ReadByte(), static_cast<BYTE>(kPitchClassCount - 1));
        break;
    case kChunkScaleId:
        if (size >= 4)
            m_nScaleId = file.ReadDword();
        break;
    case kChunkChordRoot:
        if (size >= 1)
            m_nChordRoot = std::min(file.ReadByte(), static_cast<BYTE>(kPitchClassCount - 1));
        break;
    case kChunkChordType:
        if (size >= 4)
            m_nChordType = file.ReadDword();
        break;
    case kChunkCustomColors:
        if (size >= kPitchClassCount) {
            for (BYTE& color : m_customColors) {
                const BYTE read = file.ReadByte();
                color = IsGuideColor(read) ? read : kDefaultColor;
            }
        }
        break;
    default:
        break;
    }
}

bool CPianoRollChord::IsGuideColor(BYTE index) {
    return index == 5 || index == 6 || (index >= 11 && index <= 17);
}

void CPianoRollChord::BuildGuideColors(BYTE colors[12]) const {
    std::copy(std::begin(kKeyboardPattern), std::end(kKeyboardPattern), colors);
    if (!m_bOn)
        return;
    switch (m_nMode) {
    case kModeScale: {
        CScale scale;
        scale.m_root = static_cast<BYTE>(m_nScaleRoot % kPitchClassCount);
        scale.m_typeId = static_cast<int>(m_nScaleId);
        scale.BuildKeyColors();
        std::copy(std::begin(scale.m_keyColors), std::end(scale.m_keyColors), colors);
        break;
    }
    case kModeChord: {
        CChord chord;
        chord.m_root = static_cast<BYTE>(m_nChordRoot % kPitchClassCount);
        chord.m_typeId = static_cast<int>(m_nChordType);
        chord.BuildKeyColors();
        std::copy(std::begin(chord.m_keyColors), std::end(chord.m_keyColors), colors);
        break;
    }
    case kModeCustom:
        std::copy(std::begin(m_customColors), std::end(m_customColors), colors);
        break;
    default:
        break;
    }
}

void CPianoRollChord::BuildMeasureColors(const CCindelData* song, int measure, BYTE colors[12]) const {
    std::copy(std::begin(kKeyboardPattern), std::end(kKeyboardPattern), colors);
    if (!song)
        return;
    const BYTE* found = nullptr;
    if (m_nMode == kModeSongScales) {
        const int index = song->FindScaleByMeasure(measure);
        const CScale* scale = index >= 0 ? song->GetScale(index) : nullptr;
        // The search answers the first entry for a measure before it.
        if (scale && scale->m_measure <= measure)
            found = scale->m_keyColors;
    } else if (m_nMode == kModeSongChords) {
        const int index = song->FindChordByMeasure(measure);
        const CChord* chord = index >= 0 ? song->GetChord(index) : nullptr;
        if (chord && chord->m_measure <= measure)
            found = chord->m_keyColors;
    }
    if (found)
        std::copy(found, found + kPitchClassCount, colors);
}
