#include "song/ValueOrFormula.h"

#include <algorithm>
#include <cstring>

#include "foundation/Utility.h"
#include "platform/core/MessageSink.h"
#include "song/BatchChangeInfo.h"

namespace {

constexpr const char* kGenericError = "エラーが発生しました。";

float Clamped(float value, float min, float max) {
    ClampFloat(&value, min, max);
    return value;
}

} // namespace

CValueOrFormula::CValueOrFormula(const CValueOrFormula& other)
    : CChunkSerializer(other), m_value(other.GetValue()),
      m_formula(other.m_formula ? std::make_unique<CCindelParamFormula>(*other.m_formula) : nullptr) {}

CValueOrFormula& CValueOrFormula::operator=(const CValueOrFormula& other) {
    if (this != &other) {
        StoreValue(other.GetValue());
        m_formula = other.m_formula ? std::make_unique<CCindelParamFormula>(*other.m_formula) : nullptr;
    }
    return *this;
}

CString CValueOrFormula::GetFormulaText() const {
    return m_formula ? m_formula->GetText() : CString();
}

void CValueOrFormula::SetValue(float value) {
    m_formula.reset();
    StoreValue(value);
}

bool CValueOrFormula::SetText(const CString& text, bool showError) {
    if (text.IsEmpty())
        return false;
    m_formula.reset();
    auto formula = std::make_unique<CCindelParamFormula>();
    float result = 0.0f;
    if (formula->Parse(text) && formula->Evaluate(&result)) {
        StoreValue(result);
        if (!formula->IsConstant())
            m_formula = std::move(formula);
        return true;
    }
    CString error = CFormula::GetErrorText();
    if (error.IsEmpty())
        error = kGenericError;
    if (showError)
        AfxMessageBox(error, MB_OK);
    return false;
}

bool CValueOrFormula::SetTextInRange(const CString& text, float min, float max, bool showError) {
    if (!SetText(text, showError))
        return false;
    if (m_formula)
        Reevaluate(min, max);
    else
        StoreValue(Clamped(GetValue(), min, max));
    return true;
}

void CValueOrFormula::Reevaluate(float min, float max) {
    if (!m_formula)
        return;
    float result = 0.0f;
    StoreValue(Clamped(m_formula->Evaluate(&result) ? result : 0.0f, min, max));
}

void CValueOrFormula::BatchChange(const CBatchChangeInfo& info, float min, float max) {
    if (m_formula)
        return;
    StoreValue(Clamped(info.Apply(GetValue()), min, max));
}

bool CValueOrFormula::IsEqual(const CValueOrFormula& other) const {
    if (m_formula && other.m_formula)
        return m_formula->IsSameText(*other.m_formula);
    if (m_formula || other.m_formula)
        return false;
    return GetValue() == other.GetValue();
}

int CValueOrFormula::GetSize() const {
    return static_cast<int>(sizeof(*this)) + (m_formula ? m_formula->GetSize() : 0);
}

void CValueOrFormula::Write(CChunkFile& file) const {
    const float value = GetValue();
    DWORD bits;
    std::memcpy(&bits, &value, sizeof bits);
    file.WriteDwordChunk(kChunkValue, bits);
    if (m_formula)
        file.WriteStringChunk(kChunkFormula, m_formula->GetText());
}

void CValueOrFormula::ReadChunk(CFileUtility& file, WORD id, DWORD size) {
    if (id == kChunkValue && size >= 4) {
        StoreValue(file.ReadFloat());
    } else if (id == kChunkFormula && size <= 0x7FFFFFFF) {
        // A text that no longer parses is kept: it fails to evaluate and is written back as it was.
        auto formula = std::make_unique<CCindelParamFormula>();
        formula->Parse(file.ReadString(static_cast<int>(size)));
        m_formula = std::move(formula);
    }
}

void CValueOrFormula::OnBeginRead() {
    m_formula.reset();
}

void CValueHistory::Add(int value) {
    m_values.erase(std::remove(m_values.begin(), m_values.end(), value), m_values.end());
    m_values.push_back(value);
    while (static_cast<int>(m_values.size()) > m_limit)
        m_values.erase(m_values.begin());
}

void CValueHistory::GetValues(CArray<int, int>* out) const {
    out->RemoveAll();
    for (const int value : m_values)
        out->Add(value);
}

void CValueHistory::Write(CChunkFile& file) const {
    for (const int value : m_values)
        file.WriteDwordChunk(kChunkValue, static_cast<DWORD>(value));
}

void CValueHistory::ReadChunk(CFileUtility& file, WORD id, DWORD size) {
    if (id == kChunkValue && size >= 4)
        m_values.push_back(static_cast<int>(file.ReadDword()));
}

void CValueHistory::OnBeginRead() {
    m_limit = kDefaultLimit;
    m_values.clear();
}
