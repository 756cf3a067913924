#include <gtest/gtest.h>

#include "platform/core/MessageSink.h"
#include "song/EventFormula.h"
#include "tests/song/EventTestHost.h"

namespace {

class EventFormulaTest : public ::testing::Test {
protected:
    CParameterMap& Variables() { return *m_host.m_song->GetVariables(); }
    CEventBase* At(int index) { return m_host.Current()->GetEvent(index); }

    CEventTestHost m_host;
    CMessageRecorder m_messages;
};

TEST_F(EventFormulaTest, ANewAssignmentReadsAsSuchAndDoesNothing) {
    CEventFormula formula;
    EXPECT_EQ(formula.GetNameText(), "変数代入式");
    EXPECT_EQ(formula.GetDescription(), "変数代入イベントです。");
    EXPECT_TRUE(formula.IsAllowedInTrack(true) && formula.IsAllowedInTrack(false));
    formula.Perform(SPerformContext{});
    EXPECT_EQ(Variables().GetCount(), 0);
}

TEST_F(EventFormulaTest, AStoredIncrementCountsItsPerformances) {
    auto loaded = LoadChunks(kEventTypeFormula, [](CChunkFile& file) {
        file.WriteStringChunk(CEventFormula::kChunkName, "x");
        file.WriteStringChunk(CEventFormula::kChunkExpression, "x + 1");
    });
    EXPECT_EQ(loaded->GetNameText(), "x = x + 1");
    for (int i = 0; i < 3; ++i)
        loaded->Perform(SPerformContext{});
    EXPECT_FLOAT_EQ(Variables().GetValue("x"), 3.0f);
    EXPECT_TRUE(StoreAndLoad(*loaded)->IsEqual(*loaded));
    EXPECT_GT(loaded->GetMemorySize(), static_cast<int>(sizeof(CEventFormula)));
}

TEST_F(EventFormulaTest, AFailingExpressionLeavesTheVariable) {
    Variables().SetValue("y", 5.0f);
    CEventFormula formula;
    formula.SetAssignment("y", "1/0");
    formula.Perform(SPerformContext{});
    EXPECT_FLOAT_EQ(Variables().GetValue("y"), 5.0f);
    // A text that no longer parses is kept and assigns nothing.
    auto broken = LoadChunks(kEventTypeFormula, [](CChunkFile& file) {
        file.WriteStringChunk(CEventFormula::kChunkName, "y");
        file.WriteStringChunk(CEventFormula::kChunkExpression, "(((");
    });
    broken->Perform(SPerformContext{});
    EXPECT_FLOAT_EQ(Variables().GetValue("y"), 5.0f);
    EXPECT_EQ(broken->GetNameText(), "y = (((");
}

TEST_F(EventFormulaTest, TypedAssignmentsArePerformedAtOnce) {
    const int index = m_host.Add(m_host.Current(), 0, std::make_unique<CEventFormula>());
    At(index)->SetNameText("  Vol = 64 ", index);
    EXPECT_EQ(At(index)->GetNameText(), "Vol = 64");
    EXPECT_FLOAT_EQ(Variables().GetValue("vol"), 64.0f);
    CString text;
    EXPECT_TRUE(At(index)->GetNameEditText(true, &text));
    EXPECT_EQ(text, "Vol = 64");
    At(index)->SetNameText("", index);
    EXPECT_EQ(At(index)->GetNameText(), "変数代入式");
    EXPECT_EQ(m_host.ExecutedCount(), 2);
    EXPECT_TRUE(m_messages.m_boxes.empty());
}

TEST_F(EventFormulaTest, MalformedAssignmentsAreRefusedWithTheirMessage) {
    const int index = m_host.Add(m_host.Current(), 0, std::make_unique<CEventFormula>());
    struct SCase {
        const char* m_text;
        const char* m_message;
    } const cases[] = {
        {"a+b = 3", "代入先の変数名が異常です。"},
        {"a = 1 = 2", "「=」が複数存在します。"},
        {"abc", "「代入先の変数名 = 数値または数式」となるように入力してください。"},
        {"= 3", "「代入先の変数名 = 数値または数式」となるように入力してください。"},
        {"a =  ", "「代入先の変数名 = 数値または数式」となるように入力してください。"},
        {"a = 1/0", "0除算しました。"},
    };
    for (const SCase& c : cases) {
        m_messages.Clear();
        At(index)->SetNameText(c.m_text, index);
        ASSERT_EQ(m_messages.m_boxes.size(), 1u) << c.m_text;
        EXPECT_EQ(m_messages.m_boxes[0].text, c.m_message) << c.m_text;
    }
    EXPECT_TRUE(m_host.m_commands.empty());
    EXPECT_EQ(Variables().GetCount(), 0);
}

TEST_F(EventFormulaTest, EqualityComparesNamesAndExpressionTexts) {
    CEventFormula a;
    a.SetAssignment("x", "1+2");
    auto b = a.Clone();
    EXPECT_TRUE(a.IsEqual(*b));
    CEventFormula c;
    c.SetAssignment("x", "1 + 2");
    EXPECT_FALSE(a.IsEqual(c));
    c.SetAssignment("X", "1+2");
    EXPECT_FALSE(a.IsEqual(c));
}

} // namespace
