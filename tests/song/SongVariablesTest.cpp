#include <gtest/gtest.h>

#include "SongTestHost.h"
#include "foundation/ChunkFile.h"
#include "platform/core/File.h"
#include "platform/core/MessageSink.h"
#include "song/SongVariables.h"

TEST(SongVariablesTest, ASongWithoutVariablesReadsThemAsZero) {
    CSongTestHost host;
    CCindelParamFormula formula;
    ASSERT_TRUE(formula.Parse("x + 1"));
    float result = 0.0f;
    ASSERT_TRUE(formula.Evaluate(&result));
    EXPECT_FLOAT_EQ(result, 1.0f);
    EXPECT_FALSE(formula.IsConstant());
}

TEST(SongVariablesTest, NamesAreStoredInLowerCaseAndReadAtEvaluation) {
    CSongTestHost host;
    host.m_song->GetVariables()->SetValue("Tempo", 90.0f);
    host.m_song->GetVariables()->SetValue("", 5.0f);
    EXPECT_EQ(host.m_song->GetVariables()->GetCount(), 1);
    CCindelParamFormula formula;
    ASSERT_TRUE(formula.Parse("TEMPO*2"));
    float result = 0.0f;
    ASSERT_TRUE(formula.Evaluate(&result));
    EXPECT_FLOAT_EQ(result, 180.0f);
    host.m_song->GetVariables()->SetValue("tempo", 10.0f);
    ASSERT_TRUE(formula.Evaluate(&result));
    EXPECT_FLOAT_EQ(result, 20.0f);
}

TEST(SongVariablesTest, StoredVariablesLoadWithTheLaterOfTwoEqualNames) {
    CMemFile memory;
    CChunkFile file;
    file.Attach(&memory, false);
    CParameterMap source;
    source.SetValue("a", 1.0f);
    source.SetValue("b", -2.5f);
    source.Write(file);
    const BYTE again[] = {'a', 0, 0, 0x40, 0x40}; // "a" = 3.0
    file.WriteChunk(CParameterMap::kChunkVariable, again, sizeof again);
    file.WriteChunk(CParameterMap::kChunkVariable, "xy", 2); // smaller than a value: skipped
    memory.SeekToBegin();
    CParameterMap loaded;
    loaded.SetValue("old", 1.0f);
    loaded.ReadChunks(file, static_cast<DWORD>(memory.GetLength()));
    EXPECT_EQ(loaded.GetCount(), 2);
    EXPECT_FLOAT_EQ(loaded.GetValue("a"), 3.0f);
    EXPECT_FLOAT_EQ(loaded.GetValue("b"), -2.5f);
    EXPECT_FLOAT_EQ(loaded.GetValue("old"), 0.0f);
}

TEST(SongVariablesTest, EvaluationTruncatesAndBoundsTheResult) {
    CSongTestHost host;
    CMessageRecorder messages;
    struct SCase {
        const char* text;
        int min, max;
        int expected;
    };
    const SCase cases[] = {
        {"3.9", 1, -1, 3},
        {"-2.5", 1, -1, 1},
        {"200", 0, 127, 127},
        {" 5 ", 0, 127, 5},
        {"99999*99999*99999", 0, 0, 2147483647},
        {"-99999*99999*99999", -5, 0, -5},
    };
    for (const SCase& c : cases) {
        int value = -99;
        ASSERT_TRUE(EvaluateValueOrFormula(c.text, &value, c.min, c.max)) << c.text;
        EXPECT_EQ(value, c.expected) << c.text;
    }
    EXPECT_TRUE(messages.m_boxes.empty());

    int value = 42;
    EXPECT_FALSE(EvaluateValueOrFormula("   ", &value, 0, 127));
    EXPECT_EQ(value, 42);
    ASSERT_EQ(messages.m_boxes.size(), 1u);
    EXPECT_EQ(messages.m_boxes[0].text, CString("値または式を入力してください。"));
    EXPECT_FALSE(EvaluateValueOrFormula("1/0", &value, 0, 127));
    ASSERT_EQ(messages.m_boxes.size(), 2u);
    EXPECT_EQ(messages.m_boxes[1].text, CString("0除算しました。"));
}

TEST(SongVariablesTest, ATextWithAZeroByteFailsInsteadOfParsingForever) {
    CSongTestHost host;
    CCindelParamFormula formula;
    EXPECT_FALSE(formula.Parse(CString(std::string("\0\0\x0c"
                                                   "C",
                                                   4))));
}
