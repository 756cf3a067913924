#include "song/SongVariables.h"

#include <climits>
#include <cmath>
#include <cstring>

#include "platform/core/MessageSink.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"

namespace {

constexpr const char* kEmptyText = "値または式を入力してください。";

// Reads a variable of the current song at the moment of evaluation; 0 without one.
float CurrentSongVariable(const CString& name, const CFormula&) {
    const CCindelData* song = CCindelAccessor::GetData();
    return song ? song->GetVariables()->GetValue(name) : 0.0f;
}

} // namespace

CParameterMap::CParameterMap(const CParameterMap& other) : CChunkSerializer(other) {
    std::lock_guard<std::mutex> lock(other.m_mutex);
    m_values = other.m_values;
}

CParameterMap& CParameterMap::operator=(const CParameterMap& other) {
    if (this != &other) {
        const std::map<CString, float> values = other.GetAll();
        std::lock_guard<std::mutex> lock(m_mutex);
        m_values = values;
    }
    return *this;
}

float CParameterMap::GetValue(const CString& name) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_values.find(name);
    return found == m_values.end() ? 0.0f : found->second;
}

void CParameterMap::SetValue(const CString& name, float value) {
    if (name.IsEmpty())
        return;
    CString key = name;
    key.MakeLower();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_values[key] = value;
}

void CParameterMap::RemoveAll() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_values.clear();
}

int CParameterMap::GetCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(m_values.size());
}

std::map<CString, float> CParameterMap::GetAll() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_values;
}

void CParameterMap::Write(CChunkFile& file) const {
    for (const auto& [name, value] : GetAll()) {
        std::vector<BYTE> payload(static_cast<size_t>(name.GetLength()) + 4);
        std::memcpy(payload.data(), name.GetString(), static_cast<size_t>(name.GetLength()));
        DWORD bits;
        std::memcpy(&bits, &value, sizeof bits);
        for (int i = 0; i < 4; ++i)
            payload[static_cast<size_t>(name.GetLength()) + i] = static_cast<BYTE>(bits >> (8 * i));
        file.WriteChunk(kChunkVariable, payload.data(), static_cast<DWORD>(payload.size()));
    }
}

void CParameterMap::ReadChunk(CFileUtility& file, WORD id, DWORD size) {
    // A chunk too small for its value holds no variable.
    if (id != kChunkVariable || size < 4 || size - 4 > 0x7FFFFFFF)
        return;
    const CString name = file.ReadString(static_cast<int>(size - 4));
    const float value = file.ReadFloat();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_values[name] = value;
}

void CParameterMap::OnBeginRead() {
    RemoveAll();
}

CFormula::VariableCallback CCindelParamFormula::FindVariable(const char* name) const {
    if (VariableCallback builtIn = CFormula::FindVariable(name))
        return builtIn;
    // An empty name is no variable: the tokenizer meets one only at a byte it cannot read (a zero
    // byte), and accepting it there would make no progress.
    return name && *name ? &CurrentSongVariable : nullptr;
}

bool EvaluateValueOrFormula(const CString& text, int* value, int min, int max) {
    CString trimmed = text;
    trimmed.Trim();
    if (trimmed.IsEmpty()) {
        AfxMessageBox(kEmptyText, MB_OK);
        return false;
    }
    CCindelParamFormula formula;
    float result = 0.0f;
    if (!formula.Parse(trimmed) || !formula.Evaluate(&result)) {
        const CString error = CFormula::GetErrorText();
        if (!error.IsEmpty())
            AfxMessageBox(error, MB_OK);
        return false;
    }
    // Truncated toward zero; a value beyond the int range (or not a number) is held to it first.
    int number;
    if (std::isnan(result))
        number = min;
    else if (result >= 2147483520.0f)
        number = INT_MAX;
    else if (result <= -2147483648.0f)
        number = INT_MIN;
    else
        number = static_cast<int>(result);
    if (number < min)
        number = min;
    if (min < max && number > max)
        number = max;
    *value = number;
    return true;
}
