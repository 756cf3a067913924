#include <gtest/gtest.h>

#include "song/EventListFilter.h"
#include "song/EventSignature.h"
#include "song/KeyTable.h"
#include "song/SelectionFilter.h"
#include "tests/song/EventTestHost.h"

namespace {

class EventSignatureTest : public ::testing::Test {
protected:
    void SetUp() override { m_host.m_song->SetCurrentTrackIndex(0); }
    CEventBase* At(int index) { return m_host.Conductor()->GetEvent(index); }

    CEventTestHost m_host;
};

TEST_F(EventSignatureTest, TypedTimeSignaturesMustUseTheAllowedValues) {
    const int index = m_host.Add(m_host.Conductor(), 480, std::make_unique<CEventTimeSignature>());
    EXPECT_EQ(At(index)->GetNameText(), "拍子: 4/4");
    CString text;
    EXPECT_TRUE(At(index)->GetNameEditText(true, &text));
    EXPECT_EQ(text, "4/4");
    At(index)->SetNameText("6/8", index);
    EXPECT_EQ(At(index)->GetNameText(), "拍子: 6/8");
    EXPECT_EQ(At(index)->GetTick(), 480);
    At(index)->SetNameText("１２／１６", index);
    EXPECT_EQ(At(index)->GetNameText(), "拍子: 12/16");
    for (const char* refused : {"3/5", "33/4", "0/4", "7", "", "/", "4/64"})
        At(index)->SetNameText(refused, index);
    EXPECT_EQ(m_host.ExecutedCount(), 2);
    EXPECT_EQ(At(index)->GetNameText(), "拍子: 12/16");
}

TEST_F(EventSignatureTest, KeySignaturesShowTheirKeyAndSignature) {
    struct SCase {
        BYTE m_key;
        const char* m_text;
    } const cases[] = {{1, "調号: G Maj (# x 1)"},
                       {10, "調号: Bb Maj (b x 2)"},
                       {0, "調号: C Maj"},
                       {31, "調号: Ab min (b x 7)"},
                       {200, "調号: C Maj"}};
    for (const SCase& c : cases)
        EXPECT_EQ(CEventKeySignature(c.m_key).GetNameText(), c.m_text);
    CString text = "unchanged";
    EXPECT_FALSE(CEventKeySignature().GetNameEditText(true, &text));
}

TEST_F(EventSignatureTest, BothKindsAnswerTheirTables) {
    const CEventTimeSignature time;
    const CEventKeySignature key;
    EXPECT_EQ(time.GetType(), 15);
    EXPECT_EQ(key.GetType(), 16);
    EXPECT_EQ(time.GetUpdateFlags(), 0x01u);
    EXPECT_EQ(key.GetUpdateFlags(), 0x02u);
    EXPECT_TRUE(time.IsAllowedInTrack(true) && key.IsAllowedInTrack(true));
    EXPECT_FALSE(time.IsAllowedInTrack(false) || key.IsAllowedInTrack(false));
    EXPECT_EQ(time.GetDescription(), "拍子イベントです。Event列で\"4/4\"などと入力できます。");
    EXPECT_EQ(key.GetDescription(), "調号イベントです。");
    CEventListFilter list;
    list.m_flags = CEventListFilter::kOn | (1 << 11);
    EXPECT_TRUE(time.MatchesListFilter(&list));
    EXPECT_FALSE(key.MatchesListFilter(&list));
    CSelectionFilter filter;
    filter.m_flags = CSelectionFilter::kKeySignature;
    EXPECT_TRUE(key.MatchesSelectionFilter(&filter, 0, nullptr));
    EXPECT_FALSE(time.MatchesSelectionFilter(&filter, 0, nullptr));

    EXPECT_TRUE(time.IsEqual(CEventTimeSignature(4, 4)));
    EXPECT_FALSE(time.IsEqual(CEventTimeSignature(3, 4)));
    EXPECT_FALSE(key.IsEqual(CEventKeySignature(1)));
    EXPECT_TRUE(CEventKeySignature(5).IsEqual(*CEventKeySignature(5).Clone()));
}

TEST_F(EventSignatureTest, StoredValuesAreReadBackAndDamagedOnesBounded) {
    CEventTimeSignature time(7, 8);
    time.SetTick(1920);
    EXPECT_TRUE(StoreAndLoad(time)->IsEqual(time));
    CEventKeySignature key(23);
    EXPECT_TRUE(StoreAndLoad(key)->IsEqual(key));

    auto zero = LoadChunks(kEventTypeTimeSignature, [](CChunkFile& file) {
        file.WriteByteChunk(CEventTimeSignature::kChunkNumerator, 0);
        file.WriteByteChunk(CEventTimeSignature::kChunkDenominator, 0);
    });
    EXPECT_EQ(zero->GetNameText(), "拍子: 1/1");
    // Values outside the dialog's lists (from imported files) are kept.
    auto imported = LoadChunks(kEventTypeTimeSignature, [](CChunkFile& file) {
        file.WriteByteChunk(CEventTimeSignature::kChunkNumerator, 99);
        file.WriteByteChunk(CEventTimeSignature::kChunkDenominator, 64);
    });
    EXPECT_EQ(imported->GetNameText(), "拍子: 99/64");
    auto outside = LoadChunks(kEventTypeKeySignature, [](CChunkFile& file) {
        file.WriteByteChunk(CEventKeySignature::kChunkKey, 32);
    });
    EXPECT_EQ(static_cast<CEventKeySignature*>(outside.get())->GetKeyIndex(), 0);
}

TEST_F(EventSignatureTest, PropertyDialogsReplaceTheEventOnOk) {
    const int time = m_host.Add(m_host.Conductor(), 0, std::make_unique<CEventTimeSignature>(3, 4));
    m_host.m_numeratorReply = 5;
    m_host.m_denominatorReply = 8;
    At(time)->ShowPropertyDialog(time, 0);
    EXPECT_FALSE(m_host.m_dialogInsert);
    EXPECT_EQ(m_host.m_dialogNumerator, 3);
    EXPECT_EQ(At(time)->GetNameText(), "拍子: 5/8");
    const int key = m_host.Add(m_host.Conductor(), 0, std::make_unique<CEventKeySignature>());
    m_host.m_keyReply = 12;
    At(key)->ShowPropertyDialog(key, 0);
    EXPECT_EQ(static_cast<CEventKeySignature*>(At(key))->GetKeyIndex(), 12);
    m_host.m_dialogReply = false;
    m_host.m_keyReply = 3;
    At(key)->ShowPropertyDialog(key, 0);
    EXPECT_EQ(static_cast<CEventKeySignature*>(At(key))->GetKeyIndex(), 12);
    EXPECT_EQ(m_host.ExecutedCount(), 2);
}

TEST_F(EventSignatureTest, TheDialogListsHoldTheAllowedValues) {
    CStringArray numerators;
    CStringArray denominators;
    FillNumeratorCombo(&numerators);
    FillDenominatorCombo(&denominators);
    ASSERT_EQ(numerators.GetSize(), 32);
    EXPECT_EQ(numerators[0], "1");
    EXPECT_EQ(numerators[31], "32");
    ASSERT_EQ(denominators.GetSize(), 6);
    EXPECT_EQ(denominators[5], "32");
    EXPECT_TRUE(IsCharInSet(16, kTimeSignatureDenominators));
    EXPECT_FALSE(IsCharInSet(3, kTimeSignatureDenominators));
    EXPECT_FALSE(IsCharInSet(0, kTimeSignatureNumerators));
    EXPECT_FALSE(IsCharInSet(256 + 4, kTimeSignatureNumerators));
}

} // namespace
