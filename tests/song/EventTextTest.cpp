#include <gtest/gtest.h>

#include "song/EventListFilter.h"
#include "song/EventText.h"
#include "song/SelectionFilter.h"
#include "tests/song/EventTestHost.h"

namespace {

struct SKindCase {
    BYTE m_type;
    const char* m_prefix; // of the list text
    const char* m_defaultText;
    int m_metaType;
    bool m_conductorOnly;
    DWORD m_updateFlags;
    int m_listBit;
    DWORD m_kindBit;
    const char* m_description;
    const char* m_title;
    const char* m_label;
};

const SKindCase kKinds[] = {
    {kEventTypeText, "", "Text", 1, false, 0, 5, 0x80, "コメントイベントです。",
     "コメントイベントのプロパティ", "コメント(&C) :  "},
    {kEventTypeLyrics, "Lyrics: ", "", 5, false, 0, 8, 0x400, "歌詞イベントです。",
     "歌詞イベントのプロパティ", "歌詞(&L) :  "},
    {kEventTypeCuePoint, "CuePoint: ", "", 7, false, 0, 9, 0x800, "キューポイントイベントです。",
     "キューポイントイベントのプロパティ", "キューポイント(&C) :  "},
    {kEventTypeMark, "Mark: ", "Text", 6, true, 0x04, 13, 0x80000, "マークイベントです。",
     "マークイベントのプロパティ", "ラベル(&L) :  "},
};

TEST(EventTextTest, EachKindAnswersItsOwnTable) {
    CEventTestHost host;
    for (const SKindCase& kind : kKinds) {
        auto event = CEventBase::CreateEvent(kind.m_type);
        ASSERT_NE(event, nullptr);
        auto* text = static_cast<CEventText*>(event.get());
        SCOPED_TRACE(kind.m_description);
        EXPECT_EQ(text->GetType(), kind.m_type);
        EXPECT_EQ(text->GetText(), kind.m_defaultText);
        EXPECT_EQ(text->GetNameText(), CString(kind.m_prefix) + kind.m_defaultText);
        EXPECT_EQ(text->GetMetaType(), kind.m_metaType);
        EXPECT_TRUE(text->IsAllowedInTrack(true));
        EXPECT_EQ(text->IsAllowedInTrack(false), !kind.m_conductorOnly);
        EXPECT_EQ(text->GetUpdateFlags(), kind.m_updateFlags);
        EXPECT_EQ(text->GetDescription(), kind.m_description);
        EXPECT_FALSE(text->HasGate() || text->HasValue());

        CEventListFilter list;
        list.m_flags = CEventListFilter::kOn;
        EXPECT_FALSE(text->MatchesListFilter(&list));
        list.m_flags |= 1 << kind.m_listBit;
        EXPECT_TRUE(text->MatchesListFilter(&list));
        CSelectionFilter filter;
        filter.m_flags = kind.m_kindBit;
        EXPECT_TRUE(text->MatchesSelectionFilter(&filter, 0, nullptr));
        filter.m_flags = kind.m_kindBit == 0x80 ? 0x400 : 0x80;
        EXPECT_FALSE(text->MatchesSelectionFilter(&filter, 0, nullptr));
        filter.m_flags = kind.m_kindBit | CSelectionFilter::kValue;
        EXPECT_FALSE(text->MatchesSelectionFilter(&filter, 0, nullptr));

        text->SetText("abc");
        auto clone = text->Clone();
        EXPECT_EQ(clone->GetType(), kind.m_type);
        EXPECT_EQ(clone->GetNameText(), CString(kind.m_prefix) + "abc");
        auto loaded = StoreAndLoad(*text);
        EXPECT_EQ(loaded->GetType(), kind.m_type);
        EXPECT_TRUE(loaded->IsEqual(*text));
        EXPECT_EQ(text->GetMemorySize(), static_cast<int>(sizeof(CEventText)) + 3);

        text->ShowPropertyDialog(4, 1);
        ASSERT_FALSE(host.m_textDialogs.empty());
        EXPECT_EQ(host.m_textDialogs.back().m_eventIndex, 4);
        EXPECT_EQ(host.m_textDialogs.back().m_title, kind.m_title);
        EXPECT_EQ(host.m_textDialogs.back().m_label, kind.m_label);
    }
}

TEST(EventTextTest, TextsOfAnyKindAtOneTickAreEqual) {
    CEventLyrics lyric("la");
    CEventText comment("la");
    EXPECT_TRUE(lyric.IsEqual(comment));
    EXPECT_TRUE(comment.IsEqual(lyric));
    comment.SetTick(1);
    EXPECT_FALSE(lyric.IsEqual(comment));
    EXPECT_FALSE(CEventMark("la").IsEqual(CEventCuePoint("La")));
}

TEST(EventTextTest, TypingTheSameTextMakesNoCommand) {
    CEventTestHost host;
    const int index = host.Add(host.Current(), 0, std::make_unique<CEventLyrics>("la"));
    CEventBase* event = host.Current()->GetEvent(index);
    CString text;
    EXPECT_TRUE(event->GetNameEditText(true, &text));
    EXPECT_EQ(text, "la");
    event->SetNameText("la", index);
    EXPECT_TRUE(host.m_commands.empty());
    event->SetNameText("li", index);
    EXPECT_EQ(host.ExecutedCount(), 1);
    EXPECT_EQ(host.Current()->GetEvent(index)->GetType(), kEventTypeLyrics);
    EXPECT_EQ(host.Current()->GetEvent(index)->GetNameText(), "Lyrics: li");
}

} // namespace
