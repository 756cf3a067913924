#include <gtest/gtest.h>

#include "PngTestFiles.h"
#include "platform/core/MessageSink.h"
#include "ui/controls/CursorManager.h"

namespace {

// Writes cursor sheets: 8-bit palette pictures whose pixels hold the sheet's values.
class CursorManagerTest : public ::testing::Test {
protected:
    void SetUp() override { m_folder = MakeTestFolder("cursors"); }
    void TearDown() override { RemoveTestFolder(m_folder); }

    CString WriteSheet(const char* name, int width, int height, void (*draw)(SPngPicture&)) {
        SPngPicture sheet;
        sheet.width = width;
        sheet.height = height;
        for (int i = 0; i < 20; ++i)
            sheet.palette.insert(sheet.palette.end(), {static_cast<unsigned char>(i * 10), 0, 0});
        sheet.samples.assign(static_cast<size_t>(width) * height, 0);
        draw(sheet);
        const CString path = m_folder + name;
        EXPECT_TRUE(WritePng(path, sheet));
        return path;
    }

    CString m_folder;
    CMessageRecorder m_recorder;
};

void Put(SPngPicture& sheet, int x, int y, unsigned char value) {
    sheet.samples[static_cast<size_t>(y) * sheet.width + x] = value;
}

bool Bit(const std::vector<BYTE>& plane, int x, int y) {
    return (plane[static_cast<size_t>(y * 4 + x / 8)] >> (7 - x % 8)) & 1;
}

TEST_F(CursorManagerTest, CellsAreCutBandByBandWithTheirColoursAndHotSpots) {
    const CString path = WriteSheet("sheet.png", 64, 64, [](SPngPicture& sheet) {
        // Cell 0: a black, a white and an inverted pixel, hot spot at (3, 4).
        Put(sheet, 0, 0, 1);
        Put(sheet, 1, 0, 2);
        Put(sheet, 2, 0, 3);
        Put(sheet, 3, 4, 17);
        // Cell 1: two marks; the later one in reading order wins.
        Put(sheet, 32 + 10, 5, 16);
        Put(sheet, 32 + 2, 9, 18);
        Put(sheet, 32 + 8, 9, 19);
        // Cell 2 starts the second band.
        Put(sheet, 0, 32 + 31, 1);
    });
    CCursorManager manager;
    ASSERT_TRUE(manager.Load(path, 5));
    ASSERT_EQ(manager.GetCount(), 5);
    POINT hot;
    std::vector<BYTE> andPlane, xorPlane;
    ASSERT_TRUE(GetCursorShape(manager.GetLoadedCursor(0), &hot, &andPlane, &xorPlane));
    EXPECT_EQ(CPoint(hot), CPoint(3, 4));
    ASSERT_EQ(andPlane.size(), 128u);
    // Transparent, black, white, inverted: AND 1 0 0 1, XOR 0 0 1 1.
    EXPECT_TRUE(Bit(andPlane, 5, 5));
    EXPECT_FALSE(Bit(xorPlane, 5, 5));
    EXPECT_FALSE(Bit(andPlane, 0, 0));
    EXPECT_FALSE(Bit(xorPlane, 0, 0));
    EXPECT_FALSE(Bit(andPlane, 1, 0));
    EXPECT_TRUE(Bit(xorPlane, 1, 0));
    EXPECT_TRUE(Bit(andPlane, 2, 0));
    EXPECT_TRUE(Bit(xorPlane, 2, 0));
    // The hot-spot mark keeps its colour (17 is black).
    EXPECT_FALSE(Bit(andPlane, 3, 4));

    ASSERT_TRUE(GetCursorShape(manager.GetLoadedCursor(1), &hot, nullptr, nullptr));
    EXPECT_EQ(CPoint(hot), CPoint(8, 9));
    ASSERT_TRUE(GetCursorShape(manager.GetLoadedCursor(2), &hot, &andPlane, nullptr));
    EXPECT_EQ(CPoint(hot), CPoint(0, 0));
    EXPECT_FALSE(Bit(andPlane, 0, 31));
    EXPECT_NE(manager.GetLoadedCursor(3), nullptr);
    // Cell 4 would start a third band the sheet does not have.
    EXPECT_EQ(manager.GetLoadedCursor(4), nullptr);
    EXPECT_EQ(manager.GetCursor(4), LoadCursor(nullptr, IDC_ARROW));
    EXPECT_EQ(manager.GetCursor(99), LoadCursor(nullptr, IDC_ARROW));
}

TEST_F(CursorManagerTest, SwitchedOffOwnCursorsShowTheArrow) {
    const CString path = WriteSheet("plain.png", 32, 32, [](SPngPicture&) {});
    CCursorManager manager;
    ASSERT_TRUE(manager.Load(path, 1));
    ASSERT_NE(manager.GetCursor(0), LoadCursor(nullptr, IDC_ARROW));
    manager.SetUseOwnCursors(FALSE);
    EXPECT_EQ(manager.GetCursor(0), LoadCursor(nullptr, IDC_ARROW));
    EXPECT_NE(manager.GetLoadedCursor(0), nullptr);
}

TEST_F(CursorManagerTest, AMissingOrNarrowSheetLeavesNoCursors) {
    CCursorManager manager;
    ASSERT_TRUE(manager.Load(WriteSheet("one.png", 32, 32, [](SPngPicture&) {}), 1));
    EXPECT_FALSE(manager.Load(m_folder + "missing.png", 7));
    EXPECT_EQ(manager.GetCount(), 0);
    EXPECT_EQ(manager.GetCursor(0), LoadCursor(nullptr, IDC_ARROW));
    ASSERT_EQ(m_recorder.m_lines.size(), 1u);
    EXPECT_EQ(m_recorder.m_lines[0].iconFlags, MB_ICONWARNING);
    ASSERT_TRUE(manager.Load(WriteSheet("narrow.png", 20, 64, [](SPngPicture&) {}), 3));
    EXPECT_EQ(manager.GetCount(), 3);
    EXPECT_EQ(manager.GetLoadedCursor(0), nullptr);
}

TEST_F(CursorManagerTest, ValuesOutsideTheSheetsColoursShowAsTransparent) {
    const CString path = WriteSheet("odd.png", 32, 32, [](SPngPicture& sheet) { Put(sheet, 4, 4, 9); });
    CCursorManager manager;
    ASSERT_TRUE(manager.Load(path, 1));
    std::vector<BYTE> andPlane, xorPlane;
    ASSERT_TRUE(GetCursorShape(manager.GetLoadedCursor(0), nullptr, &andPlane, &xorPlane));
    EXPECT_TRUE(Bit(andPlane, 4, 4));
    EXPECT_FALSE(Bit(xorPlane, 4, 4));
}

} // namespace
