#pragma once

// Line and curve shapes of the event-graph pen and the curve dialogs. A shape is a command id:
// 32857 freehand (no formula), five presets and up to twenty custom shapes (32864 to 32883) kept
// in "Curve.ini". CCurveFormula is a formula over the curve variables of one segment;
// CCurveFormulaManager is the process-wide registry of shape ids, labels and formula texts.
//
// User-interface thread only.

#include <map>
#include <memory>
#include <utility>

#include "foundation/Formula.h"
#include "platform/core/Collections.h"
#include "platform/core/String.h"

// The shape ids.
constexpr WORD kCurveIdFreehand = 32857;
constexpr WORD kCurveIdLine = 32858;
constexpr WORD kCurveIdGentle = 32859;
constexpr WORD kCurveIdFast = 32861;
constexpr WORD kCurveIdSShape = 33337;
constexpr WORD kCurveIdRandom = 32862;
// The "Edit..." command of the custom shapes.
constexpr WORD kCurveIdEditCustom = 32863;
constexpr WORD kCurveIdFirstCustom = 32864;
constexpr int kCurveCustomCount = 20;
constexpr WORD kCurveIdLastCustom = kCurveIdFirstCustom + kCurveCustomCount - 1;
// The standard shapes in the order the choosers list them: freehand, then the presets.
constexpr WORD kCurveStandardIds[] = {kCurveIdFreehand, kCurveIdLine,   kCurveIdGentle,
                                      kCurveIdFast,     kCurveIdSShape, kCurveIdRandom};

// What a curve formula asks of the event-graph pane it draws into (CEventGraphWnd answers it).
class ICurveFormulaPane {
public:
    // The pane's value range: tempo 0..512, velocity 0..127, a controller its macro's range.
    virtual void GetValueRange(float* min, float* max) const = 0;
    // "oy": the value in force at tick of the pane's controller (the last control change of the
    // macro id in the current track at or before tick, else the macro's default, else 0); 0 on
    // a tempo or velocity pane.
    virtual float GetControllerValueAt(int tick) const = 0;

protected:
    ~ICurveFormulaPane() = default;
};

class CCurveFormula : public CFormula {
public:
    // The variable callbacks read the fields below.
    VariableCallback FindVariable(const char* name) const override;

    // Stores the segment; ymin and ymax come from the pane, 0 and 127 without one.
    void Setup(float x1, float x2, float y1, float y2, float res, const ICurveFormulaPane* pane);
    // Stores x, xf and tick and evaluates; false when the evaluation fails (*out untouched).
    bool EvaluateAt(float* out, float x, float xf, float tick);

    float m_xf = 0.0f;
    float m_x = 0.0f;
    float m_tick = 0.0f;
    float m_x1 = 0.0f;
    float m_x2 = 0.0f;
    float m_y1 = 0.0f;
    float m_y2 = 0.0f;
    float m_res = 0.0f;
    const ICurveFormulaPane* m_pane = nullptr;
    float m_ymin = 0.0f;
    float m_ymax = 127.0f;
};

class CCurveFormulaManager {
public:
    // The one registry of the process.
    static CCurveFormulaManager& GetInstance();

    // Adds or replaces the shape.
    void SetCurve(WORD id, const CString& label, const CString& formula);
    // False when the id is not registered.
    bool GetCurve(WORD id, CString* label, CString* formula) const;
    // A new formula parsed from the id's text; null when the id is not registered or the text
    // does not parse. The caller owns it.
    std::unique_ptr<CCurveFormula> CreateFormula(WORD id) const;
    void RemoveCurve(WORD id);
    // Removes 32864 to 32883.
    void RemoveCustomCurves();
    // Appends the five presets in menu order, then every registered custom id ascending.
    void GetCurveIds(CWordArray* out) const;
    // Registers the presets, then loads the custom shapes.
    void LoadPresets();
    // "Curve.ini", default section. Load registers Label0..19 / Formula0..19 (only those: ids
    // beyond the twentieth belong to other commands, whatever "Count" says); save writes the
    // custom ids counted from 32864 up to the first missing one.
    void ExchangeCustomCurves(bool save);

    // The file's name in the per-user folder.
    static constexpr const char* kIniFileName = "Curve.ini";

private:
    // id -> {formula text, label}.
    std::map<WORD, std::pair<CString, CString>> m_curves;
};
