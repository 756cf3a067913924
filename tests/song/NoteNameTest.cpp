#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/HostServices.h"
#include "foundation/IniFile.h"
#include "song/EventMisc.h"
#include "song/EventNote.h"
#include "song/EventSignature.h"
#include "song/NoteName.h"
#include "tests/song/EventTestHost.h"

namespace {

class NoteNameTest : public ::testing::Test {
protected:
    void SetUp() override { GetNoteNameSettings() = SNoteNameSettings(); }
    void TearDown() override { GetNoteNameSettings() = SNoteNameSettings(); }

    // Puts a key signature at tick 0 of the host's song and rebuilds its key list.
    void SetKey(int keyIndex) {
        m_host.Add(m_host.Conductor(), 0, std::make_unique<CEventKeySignature>(static_cast<BYTE>(keyIndex)));
        m_host.m_song->RebuildKeySignatures();
    }

    CEventTestHost m_host;
};

struct SParseCase {
    const char* m_text;
    int m_currentKey;
    bool m_ok;
    int m_key;
};

void ExpectParses(const std::vector<SParseCase>& cases) {
    for (const SParseCase& c : cases) {
        int key = -99;
        EXPECT_EQ(ParseNoteName(&key, c.m_text, c.m_currentKey, 0), c.m_ok) << '"' << c.m_text << '"';
        if (c.m_ok) {
            EXPECT_EQ(key, c.m_key) << '"' << c.m_text << '"';
        }
    }
}

TEST_F(NoteNameTest, ParsesNumbersAndNamesWithTheDefaultSpelling) {
    ExpectParses({
        {"c#4", -1, true, 61},
        {"C#4", -1, true, 61},
        {"a", -1, true, 69},
        {"a5", -1, true, 81},
        {"a", 50, true, 57},
        {"+", -1, true, 0},
        {"e+", -1, true, 65},
        {"cb4", -1, true, 59},
        {"b-3", -1, true, 58},
        {"h4", -1, false, 0},
        {"200", -1, true, 127},
        {"-5", -1, true, 0},
        {"", -1, true, 0},
        {"60", 10, true, 60},
        {"g 2", -1, true, 43},
        {"c-1x", -1, true, 59},
        {"b#3", -1, true, 60},
        {"c-", -1, true, 59},
        {"c0", -1, true, 12},
        {"g9", -1, true, 127},
        // Blanks after the name keep the octave; a huge octave is clamped, not overflowed.
        {"a ", -1, true, 69},
        {"c99999999999", -1, true, 127},
    });
}

TEST_F(NoteNameTest, Note60C3ShiftsDefaultAndTypedOctaves) {
    GetNoteNameSettings().m_note60C3 = true;
    ExpectParses({{"c#3", -1, true, 61}, {"a", -1, true, 69}, {"a", 50, true, 57}, {"c4", -1, true, 72}});
}

TEST_F(NoteNameTest, SyncLabelKeyParsesTheSpellingOfTheKeyInForce) {
    GetNoteNameSettings().m_syncLabelKey = true;
    ExpectParses({{"c#4", -1, true, 61}, {"cb4", -1, true, 59}, {"bb4", -1, true, 70}});
    SetKey(9); // F major
    ExpectParses({{"bb4", -1, true, 70}, {"b4", -1, true, 71}, {"BB4", -1, true, 70}});
    SetKey(7); // C# major spells pitch class 0 as B#, in the octave the display shows
    ExpectParses({{"b#3", -1, true, 48}, {"e#4", -1, true, 65}, {"c#4", -1, true, 61}});
    GetNoteNameSettings().m_syncLabelKey = false;
    ExpectParses({{"b#3", -1, true, 60}});
}

TEST_F(NoteNameTest, NamesFollowTheOctaveOptionAndTheKeyInForce) {
    EXPECT_EQ(FormatNoteName(60, 0), "C  4 [ 60]");
    EXPECT_EQ(FormatNoteName(0, 0), "C -1 [  0]");
    EXPECT_EQ(FormatNoteName(127, 0), "G  9 [127]");
    EXPECT_EQ(FormatNoteName(70, 0), "A# 4 [ 70]");
    SetKey(9);
    EXPECT_EQ(FormatNoteName(70, 0), "A# 4 [ 70]");
    GetNoteNameSettings().m_syncLabelKey = true;
    EXPECT_EQ(FormatNoteName(70, 0), "Bb 4 [ 70]");
    EXPECT_EQ(FormatNoteName(70, -1), "A# 4 [ 70]"); // no position: the default spelling
    GetNoteNameSettings().m_note60C3 = true;
    EXPECT_EQ(FormatNoteName(60, 0), "C  3 [ 60]");
    EXPECT_EQ(FormatNoteNameStyled(61, 0, 0), "61");
    EXPECT_EQ(FormatNoteNameStyled(61, 0, 1), "C# 3 [ 61]");
    EXPECT_EQ(FormatNoteNameStyled(61, 0, 2), " 61 C# 3");
    EXPECT_EQ(FormatNoteNameStyled(61, 0, 3), "C# 3  61");
}

TEST_F(NoteNameTest, EveryKeyRoundTripsThroughItsNameInEveryKeyAndOption) {
    for (int option = 0; option < 4; ++option) {
        GetNoteNameSettings().m_syncLabelKey = option & 1;
        GetNoteNameSettings().m_note60C3 = option & 2;
        for (int keyIndex : {0, 7, 9, 15, 23, 31}) {
            m_host.Conductor()->DeleteAllEvents();
            SetKey(keyIndex);
            // A typed "-" is a flat, so names of negative octaves cannot be typed back.
            for (int key = option & 2 ? 24 : 12; key < 128; ++key) {
                CString name;
                int octave = 0;
                GetNoteName(key, 0, &name, &octave);
                int parsed = -1;
                ASSERT_TRUE(ParseNoteName(&parsed, FormatText("%s%d", name.GetString(), octave), -1, 0));
                // Spellings across the octave line (B#, Cb) need the key's own spelling to return.
                if (option & 1 || (name != "B#" && name != "Cb")) {
                    EXPECT_EQ(parsed, key) << name << octave << " option " << option << " key " << keyIndex;
                }
            }
        }
    }
}

TEST_F(NoteNameTest, MakesANoteOnlyWithVelocityAndGate) {
    auto note = MakeNoteOrRest(64, 90, 240);
    ASSERT_EQ(note->GetType(), kEventTypeNote);
    EXPECT_TRUE(note->IsEqual(CEventNote(64, 90, 240)));
    for (auto values : {std::pair{0, 240}, std::pair{90, 0}}) {
        auto rest = MakeNoteOrRest(64, values.first, values.second);
        ASSERT_EQ(rest->GetType(), kEventTypeRest);
        EXPECT_TRUE(rest->IsEqual(CEventRest(64, values.first, values.second)));
    }
}

TEST_F(NoteNameTest, SettingsAreStoredUnderTheirKeys) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "cindel-notename-test";
    std::filesystem::create_directories(folder);
    std::filesystem::remove(folder / "EventList.ini");
    SetIniFolder(folder.string().c_str());
    {
        CIniFile file("EventList.ini", CIniFile::kUserFolder);
        GetNoteNameSettings().m_note60C3 = true;
        GetNoteNameSettings().m_visibleRhythmNoteNumber = true;
        LoadSaveNoteNameSettings(true, &file);
        GetNoteNameSettings() = SNoteNameSettings();
        LoadSaveNoteNameSettings(false, &file);
        EXPECT_TRUE(GetNoteNameSettings().m_note60C3);
        EXPECT_TRUE(GetNoteNameSettings().m_visibleRhythmNoteNumber);
        EXPECT_FALSE(GetNoteNameSettings().m_syncLabelKey);
        EXPECT_TRUE(file.GetBool(nullptr, "Note60C3", false));
        EXPECT_FALSE(file.GetBool(nullptr, "SyncLabelKey", true));
    }
    SetIniFolder("");
    std::filesystem::remove_all(folder);
}

} // namespace
