// The pictures shipped in data/System load with the sizes and conventions that their readers
// rely on.

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/MessageSink.h"
#include "ui/controls/CursorManager.h"
#include "ui/controls/DibSection_8.h"
#include "ui/controls/PngLoader.h"

namespace {

class SystemPicturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* source = std::getenv("CINDEL_SOURCE_DIR");
        if (!source)
            GTEST_SKIP() << "CINDEL_SOURCE_DIR is not set";
        m_folder = CString(source) + "/data/System/";
    }
    CString m_folder;
    CMessageRecorder m_recorder;
};

TEST_F(SystemPicturesTest, TheCommandPicturesCoverEveryIndexInUse) {
    CImageList list;
    ASSERT_TRUE(
        LoadImageListFromPng(&list, 16, 16, static_cast<UINT>(-1), m_folder + "Icon.png", RGB(255, 0, 255)));
    EXPECT_GE(list.GetImageCount(), 204);
    EXPECT_TRUE(m_recorder.m_lines.empty());
}

TEST_F(SystemPicturesTest, TheCursorSheetHoldsTheSevenCursors) {
    CCursorManager manager;
    ASSERT_TRUE(manager.Load(m_folder + "Cursor.png", 7));
    for (int i = 0; i < 7; ++i)
        EXPECT_NE(manager.GetLoadedCursor(i), nullptr) << i;
    POINT hot;
    ASSERT_TRUE(GetCursorShape(manager.GetLoadedCursor(0), &hot, nullptr, nullptr));
    EXPECT_EQ(hot.x, 1);
    EXPECT_EQ(hot.y, 30);
}

TEST_F(SystemPicturesTest, KeyboardPicturesHaveTheirSizesAndInvertingPalettes) {
    for (int k : {4, 6, 8, 10, 12, 16}) {
        CDibSection piano;
        ASSERT_TRUE(LoadPngToDib(m_folder + FormatText("Piano_%d.png", k), &piano)) << k;
        EXPECT_EQ(piano.GetBitsPerPixel(), 8);
        EXPECT_EQ(piano.GetWidth(), 100);
        EXPECT_EQ(piano.GetHeight(), 12 * k);
        RGBQUAD table[256];
        piano.GetColorTable(table, 0, 256);
        for (int i = 0; i < 128; ++i)
            EXPECT_EQ(table[i].rgbRed + table[i + 128].rgbRed, 255) << i;
        // The black key A# (second row from the top) and the white key A below it.
        EXPECT_NE(*piano.PixelAt(10, k + k / 2), *piano.PixelAt(10, 2 * k + k / 2));

        CDibSection drum;
        ASSERT_TRUE(LoadPngToDib(m_folder + FormatText("Rhythm_%d.png", k), &drum)) << k;
        EXPECT_EQ(drum.GetHeight(), k);
        EXPECT_EQ(*drum.PixelAt(drum.GetWidth() / 2, k / 2), 2);
        EXPECT_EQ(*drum.PixelAt(0, 0), 0);
    }
    CDibSection step;
    ASSERT_TRUE(LoadPngToDib(m_folder + "StepRecPiano.png", &step));
    EXPECT_EQ(step.GetWidth(), 144);
    EXPECT_EQ(step.GetHeight(), 100);
    // C-sharp lies in 13..25 above row 50, D below it.
    EXPECT_NE(*step.PixelAt(18, 20), *step.PixelAt(30, 20));
}

TEST_F(SystemPicturesTest, TheSmallPicturesKeepTheirIndexRules) {
    CDibSection perform;
    ASSERT_TRUE(LoadPngToDib(m_folder + "TrackListPerform.png", &perform));
    EXPECT_EQ(perform.GetBitsPerPixel(), 8);
    EXPECT_GE(perform.GetWidth(), 16);
    EXPECT_EQ(*perform.PixelAt(0, 0), 0);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            EXPECT_LE(*perform.PixelAt(x, y), 16);

    CImageList checks;
    ASSERT_TRUE(LoadImageListFromPng(&checks, 16, 16, static_cast<UINT>(-1), m_folder + "CheckIL.png",
                                     RGB(255, 0, 255)));
    EXPECT_EQ(checks.GetImageCount(), 4);
}

} // namespace
