#include "song/Mark.h"

#include <algorithm>

CMark::CMark(int measure, const CString& name, int eventIndex, int tick, bool atMeasureStart)
    : m_measure(measure), m_name(name), m_eventIndex(eventIndex), m_tick(tick),
      m_atMeasureStart(atMeasureStart) {}

bool CMark::operator==(const CMark& other) const {
    return m_measure == other.m_measure && m_name == other.m_name && m_offset == other.m_offset &&
           m_eventIndex == other.m_eventIndex && m_tick == other.m_tick &&
           m_atMeasureStart == other.m_atMeasureStart;
}

void CMark::Write(CChunkFile& file) const {
    file.WriteDwordChunk(kChunkMeasure, static_cast<DWORD>(m_measure));
    file.WriteStringChunk(kChunkName, m_name);
    file.WriteDwordChunk(kChunkOffset, static_cast<DWORD>(m_offset));
}

void CMark::ReadChunk(CFileUtility& file, WORD id, DWORD size) {
    switch (id) {
    case kChunkMeasure:
        if (size >= 4)
            m_measure = static_cast<int>(std::min<DWORD>(file.ReadDword(), kMaximumMeasure));
        break;
    case kChunkName:
        m_name = file.ReadString(static_cast<int>(std::min<DWORD>(size, 0x7FFFFFFF)));
        break;
    case kChunkOffset:
        if (size >= 4)
            m_offset = static_cast<int>(file.ReadDword());
        break;
    default:
        break;
    }
}
