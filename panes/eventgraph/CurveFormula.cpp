#include "panes/eventgraph/CurveFormula.h"

#include <cstring>

#include "foundation/IniFile.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"

namespace {

const CCurveFormula& AsCurve(const CFormula& formula) {
    return static_cast<const CCurveFormula&>(formula);
}

float VariableXf(const CString&, const CFormula& f) {
    return AsCurve(f).m_xf;
}
float VariableX(const CString&, const CFormula& f) {
    return AsCurve(f).m_x;
}
float VariableX1(const CString&, const CFormula& f) {
    return AsCurve(f).m_x1;
}
float VariableX2(const CString&, const CFormula& f) {
    return AsCurve(f).m_x2;
}
float VariableY1(const CString&, const CFormula& f) {
    return AsCurve(f).m_y1;
}
float VariableY2(const CString&, const CFormula& f) {
    return AsCurve(f).m_y2;
}
float VariableRes(const CString&, const CFormula& f) {
    return AsCurve(f).m_res;
}
float VariableYmin(const CString&, const CFormula& f) {
    return AsCurve(f).m_ymin;
}
float VariableYmax(const CString&, const CFormula& f) {
    return AsCurve(f).m_ymax;
}

float VariableOy(const CString&, const CFormula& f) {
    const CCurveFormula& curve = AsCurve(f);
    return curve.m_pane ? curve.m_pane->GetControllerValueAt(static_cast<int>(curve.m_tick)) : 0.0f;
}

float VariableTempo(const CString&, const CFormula& f) {
    const CCindelData* song = CCindelAccessor::GetData();
    return song ? song->GetTempoAt(static_cast<int>(AsCurve(f).m_tick), true) : 120.0f;
}

// "Label3", "Formula3"...
CString KeyName(const char* prefix, int index) {
    CString name;
    name.Format("%s%d", prefix, index);
    return name;
}

struct SPreset {
    WORD id;
    const char* label;
    const char* formula;
};

// Stored exactly so: the S-curve's "- 10 * ..." relies on the engine taking A - B - C of products
// as A - (B - C), which makes it y1 + (6xf^5 - 15xf^4 + 10xf^3)(y2 - y1).
constexpr SPreset kPresets[] = {
    {kCurveIdLine, "直線", "y1 + xf * (y2 - y1)"},
    {kCurveIdGentle, "ゆるやかな曲線", "y1 + (xf ^ 5) * (y2 - y1)"},
    {kCurveIdFast, "はやい曲線", "y1 + (1 - ((1 - xf) ^ 5)) * (y2 - y1)"},
    {kCurveIdSShape, "Ｓ字曲線", "y1 + (6 * (xf ^ 5) - 15 * (xf ^ 4) - 10 * (xf ^ 3)) * (y2 - y1)"},
    {kCurveIdRandom, "ランダム", "y1 + rnd * (y2 - y1)"},
};

} // namespace

CFormula::VariableCallback CCurveFormula::FindVariable(const char* name) const {
    if (VariableCallback base = CFormula::FindVariable(name))
        return base;
    static const struct {
        const char* name;
        VariableCallback callback;
    } kVariables[] = {
        {"xf", VariableXf},     {"x", VariableX},       {"x1", VariableX1},       {"x2", VariableX2},
        {"y1", VariableY1},     {"y2", VariableY2},     {"res", VariableRes},     {"oy", VariableOy},
        {"ymin", VariableYmin}, {"ymax", VariableYmax}, {"tempo", VariableTempo},
    };
    for (const auto& variable : kVariables)
        if (std::strcmp(name, variable.name) == 0)
            return variable.callback;
    return nullptr;
}

void CCurveFormula::Setup(float x1, float x2, float y1, float y2, float res, const ICurveFormulaPane* pane) {
    m_x1 = x1;
    m_x2 = x2;
    m_y1 = y1;
    m_y2 = y2;
    m_res = res;
    m_pane = pane;
    m_ymin = 0.0f;
    m_ymax = 127.0f;
    if (pane)
        pane->GetValueRange(&m_ymin, &m_ymax);
}

bool CCurveFormula::EvaluateAt(float* out, float x, float xf, float tick) {
    m_x = x;
    m_xf = xf;
    m_tick = tick;
    return Evaluate(out);
}

CCurveFormulaManager& CCurveFormulaManager::GetInstance() {
    static CCurveFormulaManager manager;
    return manager;
}

void CCurveFormulaManager::SetCurve(WORD id, const CString& label, const CString& formula) {
    m_curves[id] = {formula, label};
}

bool CCurveFormulaManager::GetCurve(WORD id, CString* label, CString* formula) const {
    const auto found = m_curves.find(id);
    if (found == m_curves.end())
        return false;
    if (formula)
        *formula = found->second.first;
    if (label)
        *label = found->second.second;
    return true;
}

std::unique_ptr<CCurveFormula> CCurveFormulaManager::CreateFormula(WORD id) const {
    CString text;
    if (!GetCurve(id, nullptr, &text))
        return nullptr;
    auto formula = std::make_unique<CCurveFormula>();
    if (!formula->Parse(text))
        return nullptr;
    return formula;
}

void CCurveFormulaManager::RemoveCurve(WORD id) {
    m_curves.erase(id);
}

void CCurveFormulaManager::RemoveCustomCurves() {
    m_curves.erase(m_curves.lower_bound(kCurveIdFirstCustom), m_curves.upper_bound(kCurveIdLastCustom));
}

void CCurveFormulaManager::GetCurveIds(CWordArray* out) const {
    for (const SPreset& preset : kPresets)
        out->Add(preset.id);
    for (auto it = m_curves.lower_bound(kCurveIdFirstCustom);
         it != m_curves.end() && it->first <= kCurveIdLastCustom; ++it)
        out->Add(it->first);
}

void CCurveFormulaManager::LoadPresets() {
    for (const SPreset& preset : kPresets)
        SetCurve(preset.id, preset.label, preset.formula);
    ExchangeCustomCurves(false);
}

void CCurveFormulaManager::ExchangeCustomCurves(bool save) {
    CIniFile ini(kIniFileName, CIniFile::kUserFolder);
    if (save) {
        int count = 0;
        while (count < kCurveCustomCount && m_curves.count(static_cast<WORD>(kCurveIdFirstCustom + count)))
            ++count;
        ini.WriteInt(nullptr, "Count", count);
        for (int i = 0; i < count; ++i) {
            const auto& curve = m_curves[static_cast<WORD>(kCurveIdFirstCustom + i)];
            ini.WriteString(nullptr, KeyName("Label", i), curve.second);
            ini.WriteString(nullptr, KeyName("Formula", i), curve.first);
        }
        return;
    }
    int count = ini.GetInt(nullptr, "Count", 0);
    if (count > kCurveCustomCount)
        count = kCurveCustomCount;
    for (int i = 0; i < count; ++i)
        SetCurve(static_cast<WORD>(kCurveIdFirstCustom + i), ini.GetString(nullptr, KeyName("Label", i), ""),
                 ini.GetString(nullptr, KeyName("Formula", i), ""));
}
