#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "foundation/HostServices.h"
#include "foundation/IniFile.h"
#include "song/EventListFilter.h"
#include "tests/platform/core/TempFolder.h"

namespace {

std::string ReadBytes(const CString& path) {
    std::ifstream in(path.GetString(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const CString& path, const std::string& bytes) {
    std::ofstream(path.GetString(), std::ios::binary | std::ios::trunc) << bytes;
}

class EventListFilterTest : public ::testing::Test {
protected:
    void SetUp() override { SetIniFolder(m_folder.File("")); }
    void TearDown() override { SetIniFolder(""); }

    CTempFolder m_folder;
};

TEST_F(EventListFilterTest, TheFileHoldsVersionFlagsCountAndAscendingIds) {
    CEventListFilter filter;
    // With all control changes shown the table's ids are still stored.
    filter.m_flags = CEventListFilter::kOn | 0x2 | CEventListFilter::kAllControlChanges;
    filter.SetShown(1300);
    filter.SetShown(7);
    filter.SetShown(1301); // beyond the ids: ignored
    const CString path = m_folder.File("EventListFilter.dat");
    ASSERT_TRUE(filter.SaveToFile(path));
    EXPECT_EQ(ReadBytes(path), std::string("\x00\x0B\x00\x00\x00\x02\x00\x07\x00\x14\x05", 11));

    CEventListFilter loaded;
    loaded.LoadFromFile(path);
    EXPECT_EQ(loaded.m_flags, filter.m_flags);
    CWordArray ids;
    loaded.GetShownIds(&ids);
    ASSERT_EQ(ids.GetSize(), 2);
    EXPECT_EQ(ids[0], 7);
    EXPECT_EQ(ids[1], 1300);
}

TEST_F(EventListFilterTest, ForeignShortOrMissingFilesLoadAsWhatTheyHold) {
    const CString path = m_folder.File("EventListFilter.dat");
    struct SCase {
        std::string bytes;
        int flags;
        int ids;
    } const cases[] = {
        {std::string("\x01\x0B\x00\x00\x00\x00\x00", 7), 0, 0},                  // another version
        {std::string("\x00\x03\x00", 3), 0, 0},                                  // flags cut short
        {std::string("\x00\x03\x00\x00\x00\x03\x00\x07\x00\x0A\x00", 11), 3, 2}, // two of three ids
        {std::string("\x00\x01\x00\x00\x00\x01\x00\xFF\xFF", 9), 1, 0},          // an id beyond 1300
    };
    for (const SCase& c : cases) {
        WriteBytes(path, c.bytes);
        CEventListFilter filter;
        filter.m_flags = 0x7FFF;
        filter.SetShown(5);
        filter.LoadFromFile(path);
        CWordArray ids;
        filter.GetShownIds(&ids);
        EXPECT_EQ(filter.m_flags, c.flags) << c.bytes.size();
        EXPECT_EQ(ids.GetSize(), c.ids) << c.bytes.size();
    }
    CEventListFilter missing;
    missing.m_flags = 9;
    missing.LoadFromFile(m_folder.File("none.dat"));
    EXPECT_EQ(missing.m_flags, 0);
    EXPECT_FALSE(missing.m_controlChanges);
}

TEST_F(EventListFilterTest, PresetsRoundTripThroughTheIniFile) {
    CIniFile ini("Filter.ini", CIniFile::kUserFolder);
    CEventListFilter filter;
    filter.m_flags = 0x8003;
    filter.SetShown(0);
    filter.SetShown(74);
    filter.SaveToIni(&ini, "Preset\\Drums");
    CEventListFilter loaded;
    loaded.LoadFromIni(&ini, "Preset\\Drums");
    EXPECT_EQ(loaded.m_flags, 0x8003);
    EXPECT_TRUE(loaded.IsControlChangeShown(0));
    EXPECT_TRUE(loaded.IsControlChangeShown(74));
    EXPECT_FALSE(loaded.IsControlChangeShown(7));
    EXPECT_EQ(ini.GetInt("Preset\\Drums", "CCSize", -1), 2);

    // Without ids there is no "CCData".
    CEventListFilter empty;
    empty.m_flags = 1;
    empty.SaveToIni(&ini, "Preset\\Plain");
    EXPECT_EQ(ini.GetString("Preset\\Plain", "CCData", "none"), "none");
}

TEST_F(EventListFilterTest, APresetCountThatTheStoredIdsDoNotBearLoadsNoIds) {
    CIniFile ini("Filter.ini", CIniFile::kUserFolder);
    CEventListFilter filter;
    filter.m_flags = 1;
    for (int id : {1, 7, 10})
        filter.SetShown(id);
    filter.SaveToIni(&ini, "P");
    for (int count : {2, 4, -3, 1302, 2000000000}) {
        ini.WriteInt("P", "CCSize", count);
        CEventListFilter loaded;
        loaded.LoadFromIni(&ini, "P");
        EXPECT_EQ(loaded.m_flags, 1) << count;
        EXPECT_FALSE(loaded.m_controlChanges) << count;
    }
    ini.WriteInt("P", "CCSize", 3);
    CEventListFilter loaded;
    loaded.LoadFromIni(&ini, "P");
    EXPECT_TRUE(loaded.IsControlChangeShown(10));
}

} // namespace
