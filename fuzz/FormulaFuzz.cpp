// Parses any bytes as a formula and evaluates what parses: neither may crash, hang or grow
// without bound.

#include <cstddef>
#include <cstdint>

#include "foundation/Formula.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const CString text(reinterpret_cast<const char*>(data), static_cast<int>(size));
    CFormula formula;
    if (formula.Parse(text)) {
        float value = 0.0f;
        formula.Evaluate(&value);
        formula.IsConstant();
        CFormula copy(formula);
        copy.Evaluate(&value);
    }
    formula.GetSize();
    CFormula::GetErrorText();
    return 0;
}
