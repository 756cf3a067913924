#include <gtest/gtest.h>

#include "instruments/DefaultData.h"
#include "instruments/SongEvents.h"
#include "song/CindelData.h"
#include "song/EventSignature.h"
#include "song/EventTempo.h"
#include "song/EventText.h"
#include "song/Track.h"
#include "tests/instruments/DefinitionTestSupport.h"

using namespace definition_test;

namespace {

// A definition of default data; its body starts on line 4 (line 3 holds "<DefaultData>").
std::string DefaultDefinition(const std::string& body, const std::string& extra = "") {
    return Definition("<DefaultData>\n" + body + "\n</DefaultData>\n" + extra);
}

// "type@tick" for every event of the track, with the text of text events ("5:Hello@60").
std::vector<std::string> Events(const CTrack& track) {
    std::vector<std::string> events;
    for (int index = 0; index < track.GetEventCount(); ++index) {
        const CEventBase* event = track.GetEvent(index);
        std::string text = std::to_string(event->GetType());
        if (const auto* textEvent = dynamic_cast<const CEventText*>(event))
            text += ":" + Cp932ToUtf8(textEvent->GetText());
        events.push_back(text + "@" + std::to_string(event->GetTick()));
    }
    return events;
}

using Strings = std::vector<std::string>;

std::unique_ptr<CTrack> OnlyTrack(const CModule& module) {
    const CDefaultData* data = module.GetDefaultData();
    EXPECT_EQ(data->m_tracks.size(), 1u);
    return data->m_tracks.empty() ? nullptr : data->m_tracks[0]->ToTrack(&module);
}

} // namespace

TEST(DefaultDataTest, ItemsWithoutTickOrStepFollowEachOtherSixtyTicksApart) {
    auto module = ReadModule(DefaultDefinition(
        R"(<Track name="Lead" ch="3"><comment text="a"/><comment text="b"/><comment text="c"/></Track>)"));
    auto track = OnlyTrack(*module);
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(Events(*track), (Strings{"5:a@0", "5:b@60", "5:c@120", "9@120"}));
    EXPECT_EQ(track->GetName(), "Lead");
    EXPECT_EQ(track->GetChannel(), 2);
    EXPECT_FALSE(track->IsRhythm());
    EXPECT_FALSE(track->IsConductor());
}

TEST(DefaultDataTest, TickJumpsAndStepApplyToThisAndLaterItems) {
    auto module = ReadModule(DefaultDefinition(R"(<Track>
<comment text="a" tick="100" step="0"/><comment text="b"/><comment text="c" step="7"/><comment text="d"/>
<comment text="e" tick="70000"/></Track>)"));
    auto track = OnlyTrack(*module);
    // A tick beyond 16 bits is kept as written.
    EXPECT_EQ(Events(*track), (Strings{"5:a@100", "5:b@100", "5:c@100", "5:d@107", "5:e@70000", "9@70000"}));
}

TEST(DefaultDataTest, TemplatesExpandInOrderAndAMissingTemplateAddsNothing) {
    auto module = ReadModule(
        DefaultDefinition(R"(<Track><comment text="a"/><template id="4"/><template id="9"/>
<comment text="z"/></Track>)",
                          R"(<TemplateList><Template id="4"><comment text="t1"/><comment text="t2"/>
</Template></TemplateList>)"));
    auto track = OnlyTrack(*module);
    EXPECT_EQ(Events(*track), (Strings{"5:a@0", "5:t1@60", "5:t2@120", "5:z@180", "9@180"}));
}

TEST(DefaultDataTest, AnEndOfTrackBeforeTheLastEventIsSkippedAndAPlacedOneEndsTheTrack) {
    auto early = ReadModule(DefaultDefinition(
        R"(<Track><comment text="a" tick="500"/><eot tick="100"/><comment text="b"/></Track>)"));
    // The skipped End of Track still moved the position to 100; the End of Track comes last.
    EXPECT_EQ(Events(*OnlyTrack(*early)), (Strings{"5:b@100", "5:a@500", "9@500"}));

    auto placed = ReadModule(
        DefaultDefinition(R"(<Track><comment text="a"/><eot tick="1920"/><comment text="never"/></Track>)"));
    EXPECT_EQ(Events(*OnlyTrack(*placed)), (Strings{"5:a@0", "9@1920"}));
}

TEST(DefaultDataTest, EventsTheTrackMayNotHoldAreDroppedWithoutMovingThePosition) {
    auto module = ReadModule(DefaultDefinition(R"(<Track mode="CONDUCTOR" name="Ignored">
<tempo tempo="90"/><mark name="Intro"/><timesignature timesignature=" 3/ 4"/><keysignature keysignature=" d MIN "/>
</Track>
<Track><tempo tempo="90"/><comment text="a"/><mark name="x"/><comment text="b"/></Track>)"));
    const CDefaultData* data = module->GetDefaultData();
    ASSERT_EQ(data->m_tracks.size(), 2u);
    auto conductor = data->m_tracks[0]->ToTrack(module.get());
    EXPECT_EQ(conductor->GetName(), "Conductor");
    EXPECT_TRUE(conductor->IsConductor());
    EXPECT_EQ(Events(*conductor), (Strings{"8@0", "17:Intro@60", "15@120", "16@180", "9@180"}));
    const auto* tempo = dynamic_cast<const CEventTempo*>(conductor->GetEvent(0));
    ASSERT_NE(tempo, nullptr);
    EXPECT_FLOAT_EQ(tempo->GetTempo(false), 90.0f);
    const auto* time = dynamic_cast<const CEventTimeSignature*>(conductor->GetEvent(2));
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->GetNumerator(), 3);
    EXPECT_EQ(time->GetDenominator(), 4);
    const auto* key = dynamic_cast<const CEventKeySignature*>(conductor->GetEvent(3));
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->GetKeyIndex(), 25); // "D min"

    auto normal = data->m_tracks[1]->ToTrack(module.get());
    EXPECT_EQ(Events(*normal), (Strings{"5:a@0", "5:b@60", "9@60"}));
}

TEST(DefaultDataTest, AFaultyTrackIsReportedWithItsLineAndLeftOut) {
    const char* const kNumerator = "拍子記号の分子に %d は指定できません : %s(%d)";
    struct SCase {
        const char* item;
        std::string message;
    };
    const SCase cases[] = {
        {"<timesignature timesignature=\"3/5\"/>",
         Warning("拍子記号の分母に %d は指定できません : %s(%d)", 5, kFileName, 4)},
        {"<timesignature timesignature=\"33/4\"/>", Warning(kNumerator, 33, kFileName, 4)},
        {"<timesignature timesignature=\"x/4\"/>", Warning(kNumerator, 0, kFileName, 4)},
        {"<timesignature timesignature=\"4-4\"/>",
         Warning("拍子記号を指定してください : %s(%d)", kFileName, 4)},
        {"<keysignature keysignature=\"H Maj\"/>",
         Warning("調号に %s は指定できません : %s(%d)", "H Maj", kFileName, 4)},
        {"<tempo tempo=\"513\"/>",
         Warning("テンポを指定してください(%d～%d) : %s(%d)", 1, 512, kFileName, 4)},
        {"<tempo/>", Warning("テンポを指定してください(%d～%d) : %s(%d)", 1, 512, kFileName, 4)},
        {"<cc id=\"1301\"/>",
         Warning("コントロールチェンジマクロIDを指定してください(%d～%d) : %s(%d)", 0, 1300, kFileName, 4)},
        // Ticks and steps are not wrapped into some other position.
        {"<comment tick=\"-2\"/>",
         Warning("ティックを指定してください(%d～%d) : %s(%d)", 0, CDefaultTrack::kMaxTick, kFileName, 4)},
        {"<comment tick=\"99999999999\"/>",
         Warning("ティックを指定してください(%d～%d) : %s(%d)", 0, CDefaultTrack::kMaxTick, kFileName, 4)},
        {"<eot step=\"-65536\"/>",
         Warning("ステップを指定してください(%d～%d) : %s(%d)", 0, CDefaultTrack::kMaxTick, kFileName, 4)},
    };
    for (const SCase& test : cases) {
        CMessageRecorder recorder;
        auto module = ReadModule(DefaultDefinition(std::string("<Track name=\"Bad\">\n") + test.item +
                                                   "</Track>\n<Track name=\"Good\"/>"));
        EXPECT_EQ(Lines(recorder), Strings{test.message}) << test.item;
        const CDefaultData* data = module->GetDefaultData();
        ASSERT_EQ(data->m_tracks.size(), 1u) << test.item;
        EXPECT_EQ(data->m_tracks[0]->m_name, "Good");
    }
}

TEST(DefaultDataTest, TracksPastWhatASongHoldsAreLeftOutWithOneWarning) {
    std::string body;
    for (int i = 0; i < CCindelData::kMaximumTracks + 2; ++i)
        body += "<Track/>\n";
    CMessageRecorder recorder;
    auto module = ReadModule(DefaultDefinition(body));
    EXPECT_EQ(Lines(recorder),
              Strings{Warning(
                  "トラックが上限の%d個を超えているため、残りの%d個のトラックを読み込みませんでした : %s",
                  CCindelData::kMaximumTracks, 3, kFileName)});
    // With the conductor track it is given, the new song holds exactly the most a song file keeps.
    auto song = module->GetDefaultData()->CreateSong(module.get());
    EXPECT_EQ(song->GetTrackCount(), CCindelData::kMaximumTracks);
}

TEST(DefaultDataTest, ChannelModeAndCurrentFlagAreRead) {
    auto module = ReadModule(
        DefaultDefinition(R"(<Track ch="0"/><Track ch="17"/><Track ch="16" mode="rhythm" Current="2"/>
<Track ch="10" mode="Drums"/>)"));
    const auto& tracks = module->GetDefaultData()->m_tracks;
    ASSERT_EQ(tracks.size(), 4u);
    EXPECT_EQ(tracks[0]->m_channel, 1);
    EXPECT_EQ(tracks[1]->m_channel, 1);
    EXPECT_EQ(tracks[2]->m_channel, 16);
    EXPECT_TRUE(tracks[2]->IsRhythm());
    EXPECT_EQ(tracks[2]->m_current, 1);
    EXPECT_FALSE(tracks[3]->IsRhythm());
    EXPECT_FALSE(tracks[3]->IsConductor());
    EXPECT_EQ(tracks[3]->m_current, 0);
}

TEST(DefaultDataTest, WithoutDefaultTracksTheSongHasOneBarOfConductor) {
    auto module = ReadModule(DefaultDefinition(""));
    const CDefaultData* data = module->GetDefaultData();
    EXPECT_FALSE(data->IsNotDefined());
    auto song = data->CreateSong(module.get());
    ASSERT_EQ(song->GetTrackCount(), 1);
    const CTrack* conductor = song->GetTrack(0);
    EXPECT_TRUE(conductor->IsConductor());
    EXPECT_EQ(conductor->GetName(), "Conductor");
    EXPECT_EQ(Events(*conductor), (Strings{"8@0", "9@1920"}));
    EXPECT_FLOAT_EQ(song->GetTempoAt(0, true), 120.0f);

    CDefaultData undefined;
    EXPECT_TRUE(undefined.IsNotDefined());
    EXPECT_FALSE(undefined.Parse(nullptr, kFileName));
    EXPECT_TRUE(undefined.IsNotDefined());
    EXPECT_TRUE(ReadModule(Definition(""))->GetDefaultData()->IsNotDefined());
}

TEST(DefaultDataTest, TheSongTakesTheFirstConductorTheOtherTracksInOrderAndTheCurrentFlag) {
    auto module = ReadModule(DefaultDefinition(R"(<Track name="One" Current="1"/>
<Track mode="Conductor"><tempo tempo="100"/></Track>
<Track name="Two" Current="1"/>
<Track mode="Conductor" Current="1"><tempo tempo="50"/></Track>
<Track name="Three"/>)"));
    auto song = module->GetDefaultData()->CreateSong(module.get());
    ASSERT_EQ(song->GetTrackCount(), 4);
    EXPECT_EQ(song->GetTrack(0)->GetName(), "Conductor");
    EXPECT_FLOAT_EQ(song->GetTempoAt(0, true), 100.0f);
    EXPECT_EQ(song->GetTrack(1)->GetName(), "One");
    EXPECT_EQ(song->GetTrack(2)->GetName(), "Two");
    EXPECT_EQ(song->GetTrack(3)->GetName(), "Three");
    EXPECT_EQ(song->GetCurrentTrackIndex(), 2);
    EXPECT_TRUE(song->GetTrackLabels().IsEmpty());
}

TEST(DefaultDataTest, MarksArePlacedByFourFourBarsAndMoveTheEndOfTrackUp) {
    CMessageRecorder recorder;
    auto module = ReadModule(DefaultDefinition(R"(<mark meas="3" name="Verse"/>
<Track mode="Conductor"><timesignature timesignature="3/4"/><eot tick="100"/></Track>
<mark meas="0" name="Bad"/><mark meas="1"/>)"));
    EXPECT_EQ(Lines(recorder),
              Strings{Warning("マークの小節指定は1以上にしてください : %s(%d)", kFileName, 3)});
    auto song = module->GetDefaultData()->CreateSong(module.get());
    const CTrack* conductor = song->GetTrack(0);
    // The mark of measure 1 goes after the time signature at tick 0; the End of Track, first at
    // 100, moves up to the mark at 3840.
    EXPECT_EQ(Events(*conductor), (Strings{"15@0", "17:@0", "17:Verse@3840", "9@3840"}));
    EXPECT_EQ(song->GetMarkCount(), 2);
}

TEST(DefaultDataTest, ControlAndProgramChangeItemsTakeTheMacroRangesAndTheTracksRhythmFlag) {
    if (!CEventBase::CreateEvent(kEventTypeControlChange) ||
        !CEventBase::CreateEvent(kEventTypeProgramChange))
        FAIL() << "the control-change and program-change kinds are not registered";
    auto module = ReadModule(DefaultDefinition(R"(<Track mode="Rhythm"><cc id="7" Value="200"/><cc id="8"/>
<cc id="9" Value="300" Gate="-4"/><pc mode="auto" msb="0" lsb="0" pc="1"/><pc pc="5"/></Track>
<Track mode="Conductor"><cc id="7"/></Track>)",
                                               R"(<ControlChangeMacroList>
<ccm id="7" name="Volume"><value min="0" max="127" default="100"/><data>@CC 7 #VL</data></ccm>
<ccm id="8" name="Key"><value default="64"/><gate min="1" max="4" default="2"/><data>@CC 8 #VL</data></ccm>
</ControlChangeMacroList>
<DrumSetList><map name="GM"><pc pc="1"><bank name="Rhythm"/></pc></map></DrumSetList>)"));
    const auto& tracks = module->GetDefaultData()->m_tracks;
    auto track = tracks[0]->ToTrack(module.get());
    ASSERT_EQ(track->GetEventCount(), 6);
    SControlChangeFields fields;
    ASSERT_TRUE(ReadControlChangeFields(*track->GetEvent(0), &fields));
    EXPECT_EQ(fields.m_id, 7);
    EXPECT_EQ(fields.m_value, 127);
    EXPECT_EQ(fields.m_gate, 0);
    ASSERT_TRUE(ReadControlChangeFields(*track->GetEvent(1), &fields));
    EXPECT_EQ(fields.m_value, 64);
    EXPECT_EQ(fields.m_gate, 2);
    ASSERT_TRUE(ReadControlChangeFields(*track->GetEvent(2), &fields));
    EXPECT_EQ(fields.m_value, 300); // no macro, no range
    EXPECT_EQ(fields.m_gate, -4);
    SProgramChangeFields program;
    ASSERT_TRUE(ReadProgramChangeFields(*track->GetEvent(3), &program));
    EXPECT_TRUE(program.m_drum);
    EXPECT_EQ(program.m_voiceName, "Rhythm");
    ASSERT_TRUE(ReadProgramChangeFields(*track->GetEvent(4), &program));
    EXPECT_EQ(program.m_program, 5);
    EXPECT_EQ(program.m_msb, 255);
    EXPECT_FALSE(program.m_drum);
    EXPECT_EQ(program.m_voiceName, "");
    EXPECT_EQ(Events(*tracks[1]->ToTrack(module.get())), Strings{"9@0"});
}
