#include "panes/eventgraph/CurveFormula.h"

#include <gtest/gtest.h>

#include "foundation/HostServices.h"
#include "foundation/IniFile.h"
#include "tests/platform/core/TempFolder.h"

namespace {

class CFixedPane : public ICurveFormulaPane {
public:
    void GetValueRange(float* min, float* max) const override {
        *min = m_min;
        *max = m_max;
    }
    float GetControllerValueAt(int tick) const override { return tick >= 100 ? 64.0f : 0.0f; }
    float m_min = -8192.0f;
    float m_max = 8191.0f;
};

float EvaluateShape(WORD id, float xf, float y1 = 10.0f, float y2 = 110.0f) {
    CCurveFormulaManager& manager = CCurveFormulaManager::GetInstance();
    manager.LoadPresets();
    std::unique_ptr<CCurveFormula> formula = manager.CreateFormula(id);
    EXPECT_TRUE(formula);
    formula->Setup(0.0f, 480.0f, y1, y2, 480.0f, nullptr);
    float value = -1.0f;
    EXPECT_TRUE(formula->EvaluateAt(&value, xf * 480.0f, xf, xf * 480.0f));
    return value;
}

class CurveFormulaTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetIniFolder(m_folder.Native().c_str());
        CCurveFormulaManager::GetInstance().RemoveCustomCurves();
    }
    void TearDown() override {
        CCurveFormulaManager::GetInstance().RemoveCustomCurves();
        SetIniFolder("");
    }
    CTempFolder m_folder;
};

TEST_F(CurveFormulaTest, ThePresetShapesRunFromTheStartValueToTheEndValue) {
    struct {
        WORD id;
        float xf;
        float expected;
    } const cases[] = {
        {kCurveIdLine, 0.0f, 10.0f},     {kCurveIdLine, 0.25f, 35.0f},       {kCurveIdLine, 1.0f, 110.0f},
        {kCurveIdGentle, 0.5f, 13.125f}, {kCurveIdGentle, 1.0f, 110.0f},     {kCurveIdFast, 0.5f, 106.875f},
        {kCurveIdFast, 1.0f, 110.0f},    {kCurveIdSShape, 0.0f, 10.0f},      {kCurveIdSShape, 0.5f, 60.0f},
        {kCurveIdSShape, 1.0f, 110.0f},  {kCurveIdSShape, 0.25f, 20.35156f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(EvaluateShape(c.id, c.xf), c.expected, 0.01f) << c.id << " at " << c.xf;
}

TEST_F(CurveFormulaTest, TheSCurveAtTheMiddleIsTheMeanOfItsEndsAndThePresetTextsAreStoredExactly) {
    EXPECT_NEAR(EvaluateShape(kCurveIdSShape, 0.5f, 64.0f, 0.0f), 32.0f, 0.001f);
    CString label;
    CString formula;
    ASSERT_TRUE(CCurveFormulaManager::GetInstance().GetCurve(kCurveIdSShape, &label, &formula));
    EXPECT_STREQ(formula, "y1 + (6 * (xf ^ 5) - 15 * (xf ^ 4) - 10 * (xf ^ 3)) * (y2 - y1)");
    EXPECT_STREQ(label, "Ｓ字曲線");
    const float random = EvaluateShape(kCurveIdRandom, 0.5f);
    EXPECT_GE(random, 10.0f);
    EXPECT_LE(random, 110.0f);
}

TEST_F(CurveFormulaTest, CustomTextsSeeTheAbsoluteTickThePaneRangeAndTheControllerInForce) {
    CCurveFormulaManager& manager = CCurveFormulaManager::GetInstance();
    manager.SetCurve(kCurveIdFirstCustom, "own line", "y1 + (x - x1) / (x2 - x1) * (y2 - y1)");
    manager.SetCurve(kCurveIdFirstCustom + 1, "range", "ymax - ymin + oy + res");
    CFixedPane pane;
    std::unique_ptr<CCurveFormula> line = manager.CreateFormula(kCurveIdFirstCustom);
    ASSERT_TRUE(line);
    line->Setup(960.0f, 1440.0f, 0.0f, 100.0f, 480.0f, &pane);
    float value = 0.0f;
    ASSERT_TRUE(line->EvaluateAt(&value, 1080.0f, 0.25f, 1080.0f));
    EXPECT_NEAR(value, 25.0f, 0.001f);

    std::unique_ptr<CCurveFormula> range = manager.CreateFormula(kCurveIdFirstCustom + 1);
    range->Setup(0.0f, 480.0f, 0.0f, 0.0f, 480.0f, &pane);
    ASSERT_TRUE(range->EvaluateAt(&value, 100.0f, 0.5f, 100.0f));
    EXPECT_FLOAT_EQ(value, 16383.0f + 64.0f + 480.0f);
    range->Setup(0.0f, 480.0f, 0.0f, 0.0f, 96.0f, nullptr);
    ASSERT_TRUE(range->EvaluateAt(&value, 100.0f, 0.5f, 100.0f));
    EXPECT_FLOAT_EQ(value, 127.0f + 96.0f);
}

TEST_F(CurveFormulaTest, UnknownIdsAndTextsThatDoNotParseGiveNoFormula) {
    CCurveFormulaManager& manager = CCurveFormulaManager::GetInstance();
    manager.LoadPresets();
    EXPECT_FALSE(manager.CreateFormula(kCurveIdFreehand));
    manager.SetCurve(kCurveIdFirstCustom, "broken", "y1 + )");
    EXPECT_FALSE(manager.CreateFormula(kCurveIdFirstCustom));
}

TEST_F(CurveFormulaTest, IdsListThePresetsThenTheCustomShapesAscending) {
    CCurveFormulaManager& manager = CCurveFormulaManager::GetInstance();
    manager.LoadPresets();
    manager.SetCurve(kCurveIdFirstCustom + 3, "d", "y1");
    manager.SetCurve(kCurveIdFirstCustom, "a", "y2");
    CWordArray ids;
    manager.GetCurveIds(&ids);
    const WORD expected[] = {32858, 32859, 32861, 33337, 32862, 32864, 32867};
    ASSERT_EQ(ids.GetSize(), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(ids[i], expected[i]);
}

TEST_F(CurveFormulaTest, SavingStopsAtTheFirstGapAndLoadingTakesAtMostTwentyShapes) {
    CCurveFormulaManager& manager = CCurveFormulaManager::GetInstance();
    manager.SetCurve(kCurveIdFirstCustom, "first", "y1 + xf");
    manager.SetCurve(kCurveIdFirstCustom + 2, "third", "y2");
    manager.ExchangeCustomCurves(true);
    CIniFile ini(CCurveFormulaManager::kIniFileName, CIniFile::kUserFolder);
    EXPECT_EQ(ini.GetInt(nullptr, "Count", -1), 1);
    EXPECT_STREQ(ini.GetString(nullptr, "Formula0", ""), "y1 + xf");
    EXPECT_STREQ(ini.GetString(nullptr, "Label1", "none"), "none");

    ini.WriteInt(nullptr, "Count", 25);
    for (int i = 0; i < 25; ++i) {
        CString key;
        key.Format("Formula%d", i);
        ini.WriteString(nullptr, key, "y1");
    }
    manager.RemoveCustomCurves();
    manager.ExchangeCustomCurves(false);
    CWordArray ids;
    manager.GetCurveIds(&ids);
    EXPECT_EQ(ids.GetSize(), 5 + 20);
    EXPECT_FALSE(manager.GetCurve(kCurveIdLastCustom + 1, nullptr, nullptr));
}

} // namespace
