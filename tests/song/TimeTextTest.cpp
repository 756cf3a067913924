#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "foundation/Utility.h"
#include "platform/core/MessageSink.h"
#include "song/EventSignature.h"
#include "song/TimeText.h"
#include "tests/song/SongTestHost.h"

namespace {

const char kSyntaxError[] = "構文が間違っています。";

// Four-four bars of 1920 ticks (beats of 480) up to measure 5, three-four bars of 1440 from there
// (measure 5 starts at 7680, measure 6 at 9120); the variable "bar" is 4.
class TimeTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        Song().GetTrack(0)->InsertEvent(7680, std::make_unique<CEventTimeSignature>(3, 4));
        Song().SetPendingUpdates(kUpdateAll);
        Song().RebuildDerivedLists();
        Song().GetVariables()->SetValue("bar", 4.0f);
    }
    CCindelData& Song() { return *m_host.m_song; }

    CSongTestHost m_host;
    CMessageRecorder m_messages;
};

constexpr int kFails = INT_MIN; // the call answers false

TEST_F(TimeTextTest, PositionTextsReadAsMeasureBeatTickOrMeasureTick) {
    struct SCase {
        const char* text;
        bool useBeat;
        int tick;
    };
    const SCase cases[] = {
        {"4.2.0", true, 6240},     {"4,2,0", true, 6240},     {"4:2:0", true, 6240},
        {"3", true, 3840},         {"3:2", true, 4320},       {"3:2:120", true, 4440},
        {"3:120", false, 3960},    {"3:120:55", false, 3960}, // a third part is ignored without beats
        {"3:2:120:7", true, 4440},                            // a fourth part always
        {"2*2:1:0", true, 5760},                              // every part is a formula
        {"bar:1:bar", true, 5764},                            // of the song's variables
        {"3:", true, 3840},                                   // an empty later part ends the reading
        {"3:x(:5", true, 3840},                               // so does a malformed one
        {"3:2:1/0", true, 4320},                              //
        {"5/2", true, 1920},                                  // fractions are cut
        {"-5", true, 0},                                      // negative parts count as 0
        {"3:-5", true, 3360},                                 // beat 0 is one beat before the measure
        {"3:1:-5", true, 3840},                               //
        {"1:1:2000", true, 2000},                             // ticks run on into the next beats
        {"6:2", true, 9600},                                  // beats of the signature in force
        {"6:1440", false, 10560},                             //
        {"", true, kFails},                                   // no measure
        {":3", true, kFails},                                 //
        {"(", false, kFails},                                 //
    };
    for (const SCase& entry : cases) {
        m_host.m_useBeat = entry.useBeat;
        int tick = -7;
        const bool parsed = ParseTimeText(&tick, entry.text, false);
        EXPECT_EQ(parsed, entry.tick != kFails) << entry.text;
        EXPECT_EQ(tick, entry.tick == kFails ? -7 : entry.tick) << entry.text;
    }
    EXPECT_TRUE(m_messages.m_boxes.empty());
}

TEST_F(TimeTextTest, ValuesBeyondTheTickRangeFailTheirPart) {
    struct SCase {
        const char* text;
        int tick;
    };
    // Measure 1491307 starts 1087 ticks below the int limit (7680 + 1491302 x 1440).
    const SCase cases[] = {
        {"99999*99999", kFails},       // a measure number beyond int
        {"1491308", kFails},           // a measure whose start lies beyond the tick range
        {"1491307", 2147482560},       //
        {"1491307:3", 2147483520},     //
        {"1491307:4", 2147482560},     // one beat more would overflow: the beat fails
        {"1491307:3:127", 2147483647}, //
        {"1491307:3:128", 2147483520}, //
        {"1:99999*99999", 0},          // a beat beyond int
        {"1:1:0-99999*99999", 0},      // a negative value beyond int fails as well
    };
    for (const SCase& entry : cases) {
        int tick = -7;
        EXPECT_EQ(ParseTimeText(&tick, entry.text, false), entry.tick != kFails) << entry.text;
        EXPECT_EQ(tick, entry.tick == kFails ? -7 : entry.tick) << entry.text;
    }
    m_messages.Clear();
    int tick = -7;
    EXPECT_FALSE(ParseTimeText(&tick, "2000000", true));
    EXPECT_TRUE(ParseTimeText(&tick, "1491307:4", true));
    ASSERT_EQ(m_messages.m_boxes.size(), 2u);
    EXPECT_EQ(m_messages.m_boxes[0].text, kSyntaxError);
    EXPECT_EQ(m_messages.m_boxes[1].text, kSyntaxError);
}

TEST_F(TimeTextTest, WithShowErrorTheFirstFailingPartShowsTheFormulasMessage) {
    struct SCase {
        const char* text;
        bool parsed;
        const char* message;
    };
    const SCase cases[] = {
        {"", false, kSyntaxError},   {"1/0", false, "0除算しました。"}, {"3:", true, kSyntaxError},
        {"3::", true, kSyntaxError}, // one message: the reading stops at the first failure
        {"3:2:1", true, nullptr},
    };
    for (const SCase& entry : cases) {
        m_messages.Clear();
        int tick = 0;
        EXPECT_EQ(ParseTimeText(&tick, entry.text, true), entry.parsed) << entry.text;
        if (!entry.message) {
            EXPECT_TRUE(m_messages.m_boxes.empty()) << entry.text;
            continue;
        }
        ASSERT_EQ(m_messages.m_boxes.size(), 1u) << entry.text;
        EXPECT_EQ(m_messages.m_boxes[0].text, entry.message) << entry.text;
    }
}

TEST_F(TimeTextTest, AShownPositionReadsBackToItsTick) {
    for (const bool useBeat : {true, false}) {
        m_host.m_useBeat = useBeat;
        for (const int tick : {0, 479, 1920, 7679, 7680, 9119, 9600, 123457}) {
            int measure = 0, beat = 0, inBeat = 0, inMeasure = 0;
            CString text;
            if (useBeat) {
                Song().TickToMeasureBeatTick(tick, &measure, &beat, &inBeat);
                text = FormatString("%d:%d:%d", measure, beat, inBeat);
            } else {
                Song().TickToMeasureTick(tick, &measure, &inMeasure);
                text = FormatString("%d:%d", measure, inMeasure);
            }
            int parsed = -1;
            EXPECT_TRUE(ParseTimeText(&parsed, text, false)) << text.GetString();
            EXPECT_EQ(parsed, tick) << text.GetString();
        }
    }
}

TEST_F(TimeTextTest, LengthTextsCountInTheSignatureAtTheStart) {
    struct SCase {
        int start;
        const char* text;
        bool useBeat;
        int length;
    };
    const SCase cases[] = {
        {0, "1", true, 1920},        {8000, "1", true, 1440}, // three-four at the start
        {7000, "2", true, 3840},                              // the whole length in the start's signature
        {0, "0:2", true, 480},                                // one beat
        {0, "0:1:240", true, 240},                            //
        {0, "0.1,240", true, 240},                            //
        {0, "1:0", true, 1440},                               // beat 0 takes one beat off
        {0, "0:240", false, 240},                             //
        {0, "0:240:9", false, 240},                           //
        {0, "2:", true, 3840},                                //
        {0, "", true, kFails},                                //
        {0, "1/0", true, kFails},                             //
        {0, "2000000", true, kFails}                          // beyond the tick range
    };
    for (const SCase& entry : cases) {
        m_host.m_useBeat = entry.useBeat;
        int length = -7;
        EXPECT_EQ(ParseLengthText(entry.start, &length, entry.text), entry.length != kFails) << entry.text;
        EXPECT_EQ(length, entry.length == kFails ? -7 : entry.length) << entry.text;
    }
    EXPECT_TRUE(m_messages.m_boxes.empty());
}

TEST_F(TimeTextTest, SplittingKeepsEmptyPartsAndDoubleByteCharacters) {
    CStringArray parts;
    SplitTimeText(&parts, "1.2,,ア:");
    ASSERT_EQ(parts.GetSize(), 5);
    EXPECT_EQ(parts[0], "1");
    EXPECT_EQ(parts[1], "2");
    EXPECT_EQ(parts[2], "");
    EXPECT_EQ(parts[3], "ア");
    EXPECT_EQ(parts[4], "");
    parts.RemoveAll();
    SplitTimeText(&parts, "");
    ASSERT_EQ(parts.GetSize(), 1);
}

TEST(TimeTextWithoutSongTest, APositionNeedsASong) {
    CMessageRecorder messages;
    int tick = 5;
    EXPECT_FALSE(ParseTimeText(&tick, "3:2:1", true));
    EXPECT_EQ(tick, 5);
    int value = 0;
    EXPECT_TRUE(EvaluateNumberText("7.9", &value, true));
    EXPECT_EQ(value, 7);
}

} // namespace
