#include "song/Measure.h"

#include <algorithm>

#include "song/CindelData.h"

CMeasure::CMeasure(const CCindelData* owner, int measure, int numerator, int denominator, int start)
    : m_owner(owner), m_measure(measure), m_start(start), m_numerator(static_cast<BYTE>(numerator)),
      m_denominator(static_cast<BYTE>(denominator)) {}

int CMeasure::GetBeatLength() const {
    const int resolution = m_owner ? m_owner->GetResolution() : CCindelData::kDefaultResolution;
    return std::max(1, resolution * 4 / std::max<int>(1, m_denominator));
}

int CMeasure::GetMeasureLength() const {
    return GetBeatLength() * std::max<int>(1, m_numerator);
}

void CMeasure::Write(CChunkFile& file) const {
    file.WriteDwordChunk(kChunkMeasure, static_cast<DWORD>(m_measure));
    file.WriteByteChunk(kChunkNumerator, m_numerator);
    file.WriteByteChunk(kChunkDenominator, m_denominator);
}

void CMeasure::ReadChunk(CFileUtility& file, WORD id, DWORD size) {
    switch (id) {
    case kChunkMeasure:
        // Measure 0 is the first measure of the oldest files; the song renumbers it.
        if (size >= 4)
            m_measure = static_cast<int>(std::min<DWORD>(file.ReadDword(), CCindelData::kMaximumMeasure));
        break;
    case kChunkNumerator:
        if (size >= 1)
            m_numerator = std::max<BYTE>(1, file.ReadByte());
        break;
    case kChunkDenominator:
        if (size >= 1)
            m_denominator = std::max<BYTE>(1, file.ReadByte());
        break;
    default:
        break;
    }
}
