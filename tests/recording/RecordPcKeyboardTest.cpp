#include "recording/RecordPcKeyboard.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/IniFile.h"
#include "midi/MidiInEventListener.h"
#include "platform/gui/VirtualKeys.h"
#include "recording/RecordKeyTable.h"
#include "tests/platform/core/TempFolder.h"

namespace {

class CSink : public CMidiInEventListener {
public:
    void OnShortMessage(HMIDIIN device, DWORD message) override {
        EXPECT_EQ(device, nullptr);
        m_messages.push_back(message);
    }
    std::vector<DWORD> m_messages;
};

constexpr DWORD On(int channel, int key, int velocity) {
    return static_cast<DWORD>(0x90 | channel) | static_cast<DWORD>(key) << 8 |
           static_cast<DWORD>(velocity) << 16;
}
constexpr DWORD Off(int channel, int key) {
    return static_cast<DWORD>(0x80 | channel) | static_cast<DWORD>(key) << 8;
}

// The note row of a key in the real-time table.
int NoteRow(BYTE key) {
    return GetRealtimeKeyTable().FindKeyRow(key) - kRealtimeKeyFirstNote;
}

} // namespace

TEST(RecordPcKeyboard, ZAtOctaveFourPlays57WithShift69AndWithAlt45) {
    struct SCase {
        bool shift, alt;
        int note;
    };
    for (const SCase& c : {SCase{false, false, 57}, SCase{true, false, 69}, SCase{false, true, 45}}) {
        CRecordPcKeyboard keys;
        CSink sink;
        EXPECT_TRUE(keys.KeyDown('Z', NoteRow('Z'), 4, 100, c.shift, c.alt, 2, &sink));
        keys.KeyUp('Z', 2, &sink);
        EXPECT_EQ(sink.m_messages, (std::vector<DWORD>{On(2, c.note, 100), Off(2, c.note)}));
    }
}

TEST(RecordPcKeyboard, AHeldKeySendsOneNoteOnHoweverLongItRepeats) {
    CRecordPcKeyboard keys;
    CSink sink;
    for (int repeat = 0; repeat < 5; ++repeat)
        EXPECT_TRUE(keys.KeyDown('Z', NoteRow('Z'), 4, 90, false, false, 0, &sink));
    keys.KeyUp('Z', 0, &sink);
    EXPECT_EQ(sink.m_messages, (std::vector<DWORD>{On(0, 57, 90), Off(0, 57)}));
}

TEST(RecordPcKeyboard, ANoteOutsideTheRangeIsSentNeitherOnPressNorOnRelease) {
    CRecordPcKeyboard keys;
    CSink sink;
    // Row "B  3" at octave 9 would be note 155; Alt at octave -1 below 0.
    EXPECT_TRUE(keys.KeyDown('Q', 47, 9, 100, false, false, 0, &sink));
    keys.KeyUp('Q', 0, &sink);
    EXPECT_TRUE(keys.KeyDown('Z', NoteRow('Z'), -1, 100, false, true, 0, &sink));
    keys.KeyUp('Z', 0, &sink);
    EXPECT_TRUE(sink.m_messages.empty());
}

TEST(RecordPcKeyboard, ReleasingAllEndsEverySoundingKeyOnceAndTheKeysPlayAgainAfterwards) {
    CRecordPcKeyboard keys;
    CSink sink;
    keys.KeyDown('Z', NoteRow('Z'), 4, 100, false, false, 0, &sink);
    keys.KeyDown('C', NoteRow('C'), 4, 100, false, false, 0, &sink);
    keys.ReleaseAll(0, &sink);
    keys.KeyUp('Z', 0, &sink); // its key-up after the release sends nothing more
    keys.KeyDown('C', NoteRow('C'), 4, 100, false, false, 0, &sink);
    EXPECT_EQ(sink.m_messages,
              (std::vector<DWORD>{On(0, 57, 100), On(0, 60, 100), Off(0, 60), Off(0, 57), On(0, 60, 100)}));
}

TEST(RecordPcKeyboard, AKeyHeldBeforeTheResetSendsNoNoteUntilPressedAgain) {
    ResetKeyStates();
    SetKeyStateDown('Z', true);
    CRecordPcKeyboard keys;
    CSink sink;
    keys.Reset();
    keys.KeyDown('Z', NoteRow('Z'), 4, 100, false, false, 0, &sink);
    keys.KeyUp('Z', 0, &sink);
    keys.KeyDown('Z', NoteRow('Z'), 4, 100, false, false, 0, &sink);
    EXPECT_EQ(sink.m_messages, (std::vector<DWORD>{On(0, 57, 100)}));
    ResetKeyStates();
}

TEST(RecordKeyTable, TheTablesHoldTheirRowsWithTheDefaultKeysOfThe106KeyLayout) {
    const CRecordKeyTable& realtime = GetRealtimeKeyTable();
    ASSERT_EQ(realtime.GetCount(), 50);
    EXPECT_EQ(realtime.GetRow(0).iniKey, CString("OctPlus"));
    EXPECT_EQ(realtime.GetRow(kRealtimeKeyFirstNote).label, CString("C  0"));
    EXPECT_EQ(realtime.GetRow(kRealtimeKeyFirstNote + 1).label, CString("C# 0"));
    EXPECT_EQ(realtime.GetRow(kRealtimeKeyFirstNote + 1).iniKey, CString("CS0"));
    EXPECT_EQ(realtime.GetRow(49).iniKey, CString("B3"));
    // GS0 A, A0 Z, ... DS2 ']'.
    const std::pair<const char*, BYTE> defaults[] = {{"GS0", 'A'}, {"A0", 'Z'},  {"A1", 188}, {"B1", 190},
                                                     {"C2", 191},  {"CS2", 186}, {"D2", 226}, {"DS2", 221}};
    for (const auto& [iniKey, key] : defaults) {
        const int row = realtime.FindKeyRow(key);
        ASSERT_GE(row, 0) << iniKey;
        EXPECT_EQ(realtime.GetRow(row).iniKey, CString(iniKey));
    }
    EXPECT_EQ(realtime.FindKeyRow('Q'), -1);
    EXPECT_EQ(realtime.FindKeyRow(0), -1);

    const CRecordKeyTable& step = GetStepKeyTable();
    ASSERT_EQ(step.GetCount(), 77);
    EXPECT_EQ(step.GetKey(0), ' ');
    EXPECT_EQ(step.GetRow(kStepKeyFirstNote + 9).virtualKey, 'Z');
    EXPECT_EQ(step.GetRow(kStepKeyFirstLength).iniKey, CString("STEP_MEASURE"));
    EXPECT_EQ(step.GetRow(72).iniKey, CString("STEP_HUETN32BU"));
    EXPECT_EQ(step.GetRow(76).iniKey, CString("RenTgl"));
}

TEST(RecordKeyTable, LoadingKeepsTheKeysOfRowsTheFileLacks) {
    CTempFolder folder;
    CIniFile file(folder.File("RecordRT.ini"), 0);
    ASSERT_TRUE(file.WriteInt("KeyConfig", "C0", 81));
    CRecordKeyTable table({{"C  0", "C0", 0}, {"A  0", "A0", 'Z'}});
    table.Exchange(file, false);
    EXPECT_EQ(table.GetKey(0), 81);
    EXPECT_EQ(table.GetKey(1), 'Z');
    table.GetRow(1).virtualKey = 0;
    table.Exchange(file, true);
    EXPECT_EQ(file.GetInt("KeyConfig", "A0", -1), 0);
}
