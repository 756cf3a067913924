#include <gtest/gtest.h>

#include <vector>

#include "foundation/HostServices.h"
#include "foundation/IniFile.h"
#include "panes/pianoroll/PenChord.h"
#include "platform/core/Paths.h"
#include "tests/platform/core/TempFolder.h"

namespace {

class PenChordTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetIniFolder(m_folder.Native().c_str());
        ASSERT_TRUE(CreateDirectory(m_folder.File("MouseTool")));
    }
    void TearDown() override { SetIniFolder(""); }
    CString Stored(const char* key) const {
        return CIniFile(CPenChordManager::kIniFileName, CIniFile::kUserFolder)
            .GetString(CPenChordManager::kSection, key, "<none>");
    }
    void Store(const char* key, const char* value) {
        CIniFile(CPenChordManager::kIniFileName, CIniFile::kUserFolder)
            .WriteString(CPenChordManager::kSection, key, value);
    }

    CTempFolder m_folder;
};

TEST(PenChordTextTest, OffsetTextsAreReadAsSortedDistinctNumbersAndShownWithSigns) {
    struct SCase {
        const char* typed;
        std::vector<int> offsets;
        const char* shown;
    } cases[] = {
        {"0 +4 +7", {0, 4, 7}, "0 +4 +7"},
        {"+7 0 +4 4", {0, 4, 7}, "0 +4 +7"},
        {"-12 0 +7", {-12, 0, 7}, "-12 0 +7"},
        {"０　＋４　＋７", {0, 4, 7}, "0 +4 +7"},
        {"－５  ３", {-5, 3}, "-5 +3"},
        {"  5   -3 ", {-3, 5}, "-3 +5"},
        {"x 3", {0, 3}, "0 +3"},
        {"99999999999 -99999999999", {-2147483647 - 1, 2147483647}, "-2147483648 +2147483647"},
        {"", {}, ""},
        {"   ", {}, ""},
    };
    for (const SCase& c : cases) {
        CPenChord chord;
        chord.SetText("1 2"); // replaced, not added to
        chord.SetText(c.typed);
        EXPECT_EQ(chord.GetOffsets(), c.offsets) << c.typed;
        EXPECT_EQ(chord.GetText(), CString(c.shown)) << c.typed;
    }
}

TEST(PenChordTextTest, ASlotIsRegisteredByANameOrAnOffset) {
    CPenChord chord;
    EXPECT_FALSE(chord.IsRegistered());
    chord.SetName("Power");
    EXPECT_TRUE(chord.IsRegistered());
    chord.SetName("");
    chord.SetText("0");
    EXPECT_TRUE(chord.IsRegistered());
    CPenChord copy;
    copy = chord;
    EXPECT_EQ(copy.GetOffsets(), std::vector<int>{0});
}

TEST_F(PenChordTest, SlotsAreStoredUnderTwoDigitKeysUpTo99AndThreeDigitKeysAbove) {
    CPenChordManager manager;
    manager.GetChord(0)->SetName("Major");
    manager.GetChord(0)->SetText("0 4 7");
    manager.GetChord(98)->SetText("-12 0");
    manager.GetChord(99)->SetName("Hundred");
    manager.GetChord(119)->SetText("+2");
    manager.LoadSave(true);
    EXPECT_EQ(Stored("Name_01"), "Major");
    EXPECT_EQ(Stored("Data_01"), "0 +4 +7");
    EXPECT_EQ(Stored("Data_99"), "-12 0");
    EXPECT_EQ(Stored("Name_100"), "Hundred");
    EXPECT_EQ(Stored("Data_120"), "+2");
    EXPECT_EQ(Stored("Name_1"), "<none>");
    EXPECT_EQ(Stored("Name_001"), "<none>");

    CPenChordManager loaded;
    EXPECT_EQ(loaded.GetChord(0)->GetName(), "Major");
    EXPECT_EQ(loaded.GetChord(0)->GetOffsets(), (std::vector<int>{0, 4, 7}));
    EXPECT_EQ(loaded.GetChord(98)->GetOffsets(), (std::vector<int>{-12, 0}));
    EXPECT_EQ(loaded.GetChord(99)->GetName(), "Hundred");
    EXPECT_EQ(loaded.GetChord(119)->GetOffsets(), std::vector<int>{2});
    EXPECT_FALSE(loaded.GetChord(1)->IsRegistered());
    EXPECT_EQ(loaded.GetChord(-1), nullptr);
    EXPECT_EQ(loaded.GetChord(120), nullptr);
}

TEST_F(PenChordTest, TheFirstAccessLoadsAndMissingKeysLoadEmptySlots) {
    Store("Name_05", "Fifth");
    Store("Data_05", "０ ＋７ junk");
    Store("Data_100", "3 3 3");
    CPenChordManager manager;
    EXPECT_EQ(manager.GetChord(4)->GetName(), "Fifth");
    EXPECT_EQ(manager.GetChord(4)->GetOffsets(), (std::vector<int>{0, 7}));
    EXPECT_EQ(manager.GetChord(99)->GetOffsets(), std::vector<int>{3});
    EXPECT_TRUE(manager.GetChord(99)->GetName().IsEmpty());
    // A load replaces what the slots held.
    manager.GetChord(4)->SetName("changed");
    manager.GetChord(6)->SetText("1");
    manager.LoadSave(false);
    EXPECT_EQ(manager.GetChord(4)->GetName(), "Fifth");
    EXPECT_FALSE(manager.GetChord(6)->IsRegistered());
}

TEST_F(PenChordTest, ChoosingTheCurrentSlotAgainTurnsChordInputOff) {
    Store("Name_03", "Sus4");
    CPenChordManager manager;
    EXPECT_EQ(manager.GetCurrentIndex(), CPenChordManager::kNoChord);
    EXPECT_EQ(manager.GetCurrentChord(), nullptr);
    manager.ChooseChord(2);
    EXPECT_EQ(manager.GetCurrentIndex(), 2);
    EXPECT_EQ(manager.GetCurrentChord()->GetName(), "Sus4");
    manager.ChooseChord(5);
    EXPECT_EQ(manager.GetCurrentIndex(), 5);
    manager.ChooseChord(5);
    EXPECT_EQ(manager.GetCurrentChord(), nullptr);
    manager.SetCurrentIndex(120);
    EXPECT_EQ(manager.GetCurrentIndex(), CPenChordManager::kNoChord);

    EXPECT_EQ(manager.GetMenuText(2), "Sus4");
    EXPECT_EQ(manager.GetMenuText(0), "No.001");
    EXPECT_EQ(manager.GetMenuText(119), "No.120");
    // The process-wide manager is one object.
    EXPECT_EQ(CPenChordManager::GetInstance(), CPenChordManager::GetInstance());
}

} // namespace
