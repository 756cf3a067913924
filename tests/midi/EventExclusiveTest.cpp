#include <gtest/gtest.h>

#include "midi/EventExclusive.h"
#include "platform/core/Charset.h"
#include "platform/core/MessageSink.h"
#include "song/SelectionFilter.h"
#include "tests/midi/MidiTestHost.h"

using namespace midi_test;

TEST(EventExclusiveTest, SendsTheCompiledBytesWithAFreshChecksumAndStaysUnchanged) {
    CMidiTestHost host;
    CEventExclusive event;
    EXPECT_EQ(Hex(PerformBytes(host, event)), ""); // the default text is not compiled
    ASSERT_TRUE(event.SetDataText("f0h 41h 10h 42h 12h [ 40h 00h 7fh 00h ] f7h", nullptr));
    EXPECT_EQ(Hex(PerformBytes(host, event)), "F0 41 10 42 12 40 00 7F 00 41 F7");
    EXPECT_EQ(Hex(PerformBytes(host, event)), "F0 41 10 42 12 40 00 7F 00 41 F7");
    EXPECT_EQ(Hex(event.GetCompiled().m_bytes), "F0 41 10 42 12 40 00 7F 00 F7");
}

TEST(EventExclusiveTest, ACompileErrorGoesToTheGivenStringOrElseToAMessageBox) {
    CMessageRecorder messages;
    CEventExclusive event;
    CString error;
    EXPECT_FALSE(event.SetDataText("f0h 300", &error));
    EXPECT_EQ(error, "値は 0～255（0H～FFH） の範囲で指定してください。");
    EXPECT_TRUE(messages.m_boxes.empty());
    // The text is kept with the bytes compiled before the fault.
    EXPECT_EQ(event.GetDataText(), "f0h 300");
    EXPECT_EQ(Hex(event.GetCompiled().m_bytes), "F0");

    EXPECT_FALSE(event.SetDataText("f0h 41h", nullptr));
    ASSERT_EQ(messages.m_boxes.size(), 1u);
    EXPECT_EQ(messages.m_boxes[0].text, "最後は f7h で終わってください。");
    SetSysExEndNotF7(true);
    EXPECT_TRUE(event.SetDataText("f0h 41h", nullptr));
    SetSysExEndNotF7(false);
}

TEST(EventExclusiveTest, TheEventColumnShowsTheLabelOrTheFirstHundredBytesOfTheText) {
    CEventExclusive event;
    event.SetDataText("f0h f7h", nullptr);
    EXPECT_EQ(event.GetNameText(), "Ex:f0h f7h");
    event.SetLabel("Reset");
    EXPECT_EQ(event.GetNameText(), "Ex:Reset");
    event.SetLabel("");
    CString text = "f0h <";
    while (text.GetLength() < 150)
        text += 'x';
    text += "> f7h";
    event.SetDataText(text, nullptr);
    EXPECT_EQ(event.GetNameText(), "Ex:" + text.Left(100));
    // A double-byte character across byte 100 is left out whole.
    CString japanese = "f0h <" + CString('x', 94) + "あい> f7h"; // "あ" takes bytes 99 and 100
    event.SetDataText(japanese, nullptr);
    EXPECT_EQ(event.GetNameText(), "Ex:" + japanese.Left(99));
}

TEST(EventExclusiveTest, IsStoredAsTextAndLabelAndCompiledWhenRead) {
    CMessageRecorder messages;
    CEventExclusive event;
    event.SetTick(480);
    event.SetDataText("f0h [ 41h ] f7h <reset>", nullptr);
    event.SetLabel("Reset");
    CEventExclusive loaded;
    StoreAndLoad(event, loaded);
    EXPECT_TRUE(loaded.IsEqual(event));
    EXPECT_EQ(loaded.GetTick(), 480);
    EXPECT_EQ(Hex(loaded.GetCompiled().m_bytes), "F0 41 F7");
    EXPECT_EQ(loaded.GetCompiled().m_checksumEnd, 2);

    // A stored text that no longer compiles shows its message and stays in the event.
    CEventExclusive broken;
    LoadChunks(broken,
               [](CChunkFile& file) { file.WriteStringChunk(CEventExclusive::kChunkDataText, "f0h 41h"); });
    EXPECT_EQ(broken.GetDataText(), "f0h 41h");
    ASSERT_EQ(messages.m_boxes.size(), 1u);
    EXPECT_EQ(messages.m_boxes[0].text, "最後は f7h で終わってください。");

    CEventExclusive other;
    StoreAndLoad(event, other);
    other.SetLabel("Other");
    EXPECT_FALSE(other.IsEqual(event));
    EXPECT_EQ(event.GetMemorySize(),
              static_cast<int>(sizeof(CEventExclusive)) + event.GetDataText().GetLength() + 5);
}

TEST(EventExclusiveTest, TheSelectionFilterTakesItsKindBitAndRefusesValueAndGateRanges) {
    CEventExclusive event;
    CSelectionFilter filter;
    EXPECT_TRUE(event.MatchesSelectionFilter(&filter, 0, nullptr));
    filter.m_flags = CSelectionFilter::kExclusive;
    EXPECT_TRUE(event.MatchesSelectionFilter(&filter, 0, nullptr));
    filter.m_flags = CSelectionFilter::kNote;
    EXPECT_FALSE(event.MatchesSelectionFilter(&filter, 0, nullptr));
    filter.m_flags = CSelectionFilter::kExclusive | CSelectionFilter::kValue;
    EXPECT_FALSE(event.MatchesSelectionFilter(&filter, 0, nullptr));
    EXPECT_FALSE(event.IsAllowedInTrack(true));
    EXPECT_TRUE(event.IsAllowedInTrack(false));
}
