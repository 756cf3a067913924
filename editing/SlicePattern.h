#pragma once

// A slice pattern: tick offsets within a measure, each with a velocity, at which pattern slice
// cuts the notes of every measure of a range. Stored in an ini section as key "Data", the
// entries as "t%d,v%d" joined by ",".

#include "platform/core/Collections.h"
#include "platform/core/String.h"

class CIniFile;

class CSlicePattern {
public:
    struct SData {
        int tick = 0; // from the measure start
        BYTE velocity = 100;
    };

    CSlicePattern() = default;
    CSlicePattern(const CSlicePattern& other) = default;
    CSlicePattern& operator=(const CSlicePattern& other) = default;
    virtual ~CSlicePattern() = default;

    // Writes "Data": {0, 100} and {240, 80} give "t0,v100,t240,v80".
    void Save(CIniFile* ini, const CString& section) const;
    // Empties the pattern and reads "Data": a part "t" + number appends an entry with velocity
    // 100, a part "v" + number sets the last entry's velocity (stored as one byte; ignored
    // before the first entry), other parts are ignored.
    void Load(CIniFile* ini, const CString& section);
    // The text of "Data", and reading one.
    CString GetText() const;
    void SetText(const CString& text);

    void Add(int tick, BYTE velocity) { m_data.Add(SData{tick, velocity}); }
    void RemoveAll() { m_data.RemoveAll(); }
    int GetCount() const { return m_data.GetSize(); }
    bool IsEmpty() const { return m_data.IsEmpty(); }
    const SData& GetAt(int index) const { return m_data[index]; }

private:
    CArray<SData, const SData&> m_data;
};
