#pragma once

// The song's table of named numeric variables and the formula class that reads them.
// Variable-assignment events write the table on the playback thread while formulas read it on
// both threads, so every access takes the table's own lock (never held across a call out).

#include <map>
#include <mutex>

#include "foundation/ChunkSerializer.h"
#include "foundation/Formula.h"

class CParameterMap : public CChunkSerializer {
public:
    // Chunk of one variable: the name's bytes followed by the value as a 4-byte IEEE single.
    static constexpr WORD kChunkVariable = 1000;

    CParameterMap() = default;
    CParameterMap(const CParameterMap& other);
    CParameterMap& operator=(const CParameterMap& other);

    // The value, 0 when the name is not in the table. Names are compared exactly.
    float GetValue(const CString& name) const;
    // An empty name is ignored; otherwise the name is stored in lower case.
    void SetValue(const CString& name, float value);
    void RemoveAll();
    int GetCount() const;
    // A copy of the table in name order.
    std::map<CString, float> GetAll() const;

    void Write(CChunkFile& file) const override;
    void ReadChunk(CFileUtility& file, WORD id, DWORD size) override;
    void OnBeginRead() override;

private:
    mutable std::mutex m_mutex;
    std::map<CString, float> m_values;
};

// A formula in which every name that is not built in is a variable of the current song
// (CCindelAccessor::GetData), read at the moment of evaluation; 0 when the song has none.
class CCindelParamFormula : public CFormula {
public:
    CCindelParamFormula() = default;
    CCindelParamFormula(const CCindelParamFormula& other) = default;
    CCindelParamFormula& operator=(const CCindelParamFormula& other) = default;

    VariableCallback FindVariable(const char* name) const override;
};

// Turns a typed text (its "@" already replaced by the old value) into an integer: blanks at
// both ends are removed; an empty text shows "値または式を入力してください。"; a text that does
// not parse or evaluate shows the formula engine's error. On success *value is the result
// truncated toward zero, at least min and, when min < max, at most max.
bool EvaluateValueOrFormula(const CString& text, int* value, int min, int max);
