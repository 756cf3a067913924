#include <gtest/gtest.h>

#include "SongTestHost.h"
#include "foundation/ChunkFile.h"
#include "platform/core/File.h"
#include "platform/core/MessageSink.h"
#include "song/BatchChangeInfo.h"
#include "song/ValueOrFormula.h"

namespace {

std::unique_ptr<CValueOrFormula> RoundTrip(const CValueOrFormula& field) {
    CMemFile memory;
    CChunkFile file;
    file.Attach(&memory, false);
    field.Write(file);
    memory.SeekToBegin();
    auto loaded = std::make_unique<CValueOrFormula>();
    loaded->ReadChunks(file, static_cast<DWORD>(memory.GetLength()));
    return loaded;
}

} // namespace

TEST(ValueOrFormulaTest, ConstantFormulasBecomeNumbersAndVariablesStayFormulas) {
    CSongTestHost host;
    host.m_song->GetVariables()->SetValue("x", 21.0f);
    CValueOrFormula field;
    ASSERT_TRUE(field.SetText("10*2", true));
    EXPECT_FALSE(field.HasFormula());
    EXPECT_FLOAT_EQ(field.GetValue(), 20.0f);
    ASSERT_TRUE(field.SetText("x*2", true));
    ASSERT_TRUE(field.HasFormula());
    EXPECT_EQ(field.GetFormulaText(), CString("x*2"));
    EXPECT_FLOAT_EQ(field.GetValue(), 42.0f);
    const CValueOrFormula copy(field);
    host.m_song->GetVariables()->SetValue("x", 1.0f);
    EXPECT_TRUE(copy.IsEqual(field));
    EXPECT_NE(copy.GetFormula(), field.GetFormula());
}

TEST(ValueOrFormulaTest, AFailedTextLeavesAPlainNumberWithTheOldValue) {
    CSongTestHost host;
    CMessageRecorder messages;
    CValueOrFormula field;
    ASSERT_TRUE(field.SetText("x+5", false));
    EXPECT_FALSE(field.SetText("1/0", true));
    EXPECT_FALSE(field.HasFormula());
    EXPECT_FLOAT_EQ(field.GetValue(), 5.0f);
    ASSERT_EQ(messages.m_boxes.size(), 1u);
    EXPECT_EQ(messages.m_boxes[0].text, CString("0除算しました。"));
    EXPECT_FALSE(field.SetText("", true));
    EXPECT_FALSE(field.SetText("(", false));
    EXPECT_EQ(messages.m_boxes.size(), 1u);
}

TEST(ValueOrFormulaTest, RangesClampNumbersAndFormulaResults) {
    CSongTestHost host;
    host.m_song->GetVariables()->SetValue("v", -5.0f);
    CValueOrFormula field;
    ASSERT_TRUE(field.SetTextInRange("200", 0.0f, 127.0f, false));
    EXPECT_FLOAT_EQ(field.GetValue(), 127.0f);
    ASSERT_TRUE(field.SetTextInRange("v", 0.0f, 127.0f, false));
    EXPECT_FLOAT_EQ(field.GetValue(), 0.0f);
    EXPECT_TRUE(field.HasFormula());
    // A formula field ignores batch changes; a number takes them.
    field.BatchChange(CBatchChangeInfo(CBatchChangeInfo::kAdd, 10.0f), 0.0f, 127.0f);
    EXPECT_FLOAT_EQ(field.GetValue(), 0.0f);
    field.SetValue(100.0f);
    field.BatchChange(CBatchChangeInfo(CBatchChangeInfo::kAdd, 50.0f), 0.0f, 127.0f);
    EXPECT_FLOAT_EQ(field.GetValue(), 127.0f);
}

TEST(ValueOrFormulaTest, AStoredFormulaThatNoLongerParsesLoadsAndIsWrittenBack) {
    CSongTestHost host;
    CMemFile memory;
    CChunkFile file;
    file.Attach(&memory, false);
    file.WriteDwordChunk(CValueOrFormula::kChunkValue, 0x42C80000); // 100.0
    file.WriteStringChunk(CValueOrFormula::kChunkFormula, "(((");
    memory.SeekToBegin();
    CValueOrFormula field;
    field.ReadChunks(file, static_cast<DWORD>(memory.GetLength()));
    ASSERT_TRUE(field.HasFormula());
    EXPECT_FLOAT_EQ(field.GetValue(), 100.0f);
    field.Reevaluate(10.0f, 127.0f);
    EXPECT_FLOAT_EQ(field.GetValue(), 10.0f);
    const std::unique_ptr<CValueOrFormula> again = RoundTrip(field);
    EXPECT_EQ(again->GetFormulaText(), CString("((("));
}

TEST(ValueOrFormulaTest, EqualityComparesFormulaTextsOrNumbers) {
    CSongTestHost host;
    CValueOrFormula spaced;
    CValueOrFormula tight;
    ASSERT_TRUE(spaced.SetText("x + 1", false));
    ASSERT_TRUE(tight.SetText("x+1", false));
    EXPECT_TRUE(spaced.IsNotEqual(tight));
    CValueOrFormula number;
    number.SetValue(1.0f);
    EXPECT_FALSE(number.IsEqual(tight));
    CValueOrFormula sixtyFour;
    CValueOrFormula sixtyFourPointZero;
    ASSERT_TRUE(sixtyFour.SetText("64", false));
    ASSERT_TRUE(sixtyFourPointZero.SetText("64.0", false));
    EXPECT_TRUE(sixtyFour.IsEqual(sixtyFourPointZero));
    EXPECT_TRUE(RoundTrip(spaced)->IsEqual(spaced));
    EXPECT_GT(spaced.GetSize(), number.GetSize());
}

TEST(ValueHistoryTest, AddingMovesAValueToTheEndAndKeepsTwentyAtMost) {
    CValueHistory history;
    history.Add(480);
    history.Add(240);
    history.Add(480);
    EXPECT_EQ(history.GetValues(), (std::vector<int>{240, 480}));
    for (int value = 1; value <= 20; ++value)
        history.Add(value);
    ASSERT_EQ(history.GetValues().size(), 20u);
    EXPECT_EQ(history.GetValues().front(), 1);
    EXPECT_EQ(history.GetValues().back(), 20);
    CArray<int, int> values;
    history.GetValues(&values);
    EXPECT_EQ(values.GetSize(), 20);
    history.Clear();
    EXPECT_TRUE(history.GetValues().empty());
}
