#include <gtest/gtest.h>

#include <png.h>
#include <zlib.h>

#include "PngTestFiles.h"
#include "platform/core/MessageSink.h"
#include "platform/gui/ImageList.h"
#include "ui/controls/BmpDC.h"
#include "ui/controls/DibSection_8.h"
#include "ui/controls/PngLoader.h"

namespace {

class PngLoaderTest : public ::testing::Test {
protected:
    void SetUp() override { m_folder = MakeTestFolder("png"); }
    void TearDown() override { RemoveTestFolder(m_folder); }

    // The one warning line the load left, empty when there is none.
    CString Warning() const {
        if (m_recorder.m_lines.size() != 1 || m_recorder.m_lines[0].iconFlags != MB_ICONWARNING)
            return m_recorder.m_lines.empty() ? CString() : CString("(unexpected lines)");
        return m_recorder.m_lines[0].text;
    }

    CString m_folder;
    CMessageRecorder m_recorder;
};

SPngPicture PalettePicture(int width, int height, int bitDepth) {
    SPngPicture picture;
    picture.width = width;
    picture.height = height;
    picture.bitDepth = bitDepth;
    picture.palette = {10, 20, 30, 200, 100, 50};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.samples.push_back(static_cast<unsigned char>((x + y) % 2));
    return picture;
}

TEST_F(PngLoaderTest, APalettePictureBecomesAnUprightEightBitSurfaceWithItsPalette) {
    const CString path = m_folder + "one-bit.png";
    ASSERT_TRUE(WritePng(path, PalettePicture(5, 3, 1)));
    CDibSection_8 dib;
    ASSERT_TRUE(LoadPngToDib(path, &dib));
    EXPECT_TRUE(m_recorder.m_lines.empty());
    ASSERT_EQ(dib.GetBitsPerPixel(), 8);
    EXPECT_EQ(dib.GetWidth(), 5);
    EXPECT_EQ(dib.GetHeight(), 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(*dib.PixelAt(x, y), (x + y) % 2) << x << "," << y;
    RGBQUAD table[256];
    dib.GetColorTable(table, 0, 256);
    EXPECT_EQ(table[1].rgbRed, 200);
    EXPECT_EQ(table[1].rgbBlue, 50);
    EXPECT_EQ(table[0].rgbGreen, 20);
    for (int i = 2; i < 256; ++i)
        EXPECT_EQ(table[i].rgbRed + table[i].rgbGreen + table[i].rgbBlue, 0);
    // The virtual Create of the surface was used, so its clip covers the picture.
    EXPECT_EQ(dib.GetClipRect(), CRect(0, 0, 5, 3));
}

TEST_F(PngLoaderTest, AnRgbPictureBecomesATwentyFourBitSurfaceInBlueGreenRedOrder) {
    for (bool interlaced : {false, true}) {
        SPngPicture picture;
        picture.width = 9;
        picture.height = 9;
        picture.colorType = PNG_COLOR_TYPE_RGB;
        picture.interlaced = interlaced;
        for (int i = 0; i < 81; ++i)
            picture.samples.insert(picture.samples.end(), {static_cast<unsigned char>(i), 100, 200});
        const CString path = m_folder + (interlaced ? "rgb-interlaced.png" : "rgb.png");
        ASSERT_TRUE(WritePng(path, picture));
        CDibSection dib;
        ASSERT_TRUE(LoadPngToDib(path, &dib));
        ASSERT_EQ(dib.GetBitsPerPixel(), 24);
        const BYTE* pixel = dib.PixelAt(4, 7);
        EXPECT_EQ(pixel[0], 200);
        EXPECT_EQ(pixel[1], 100);
        EXPECT_EQ(pixel[2], 7 * 9 + 4);
    }
}

TEST_F(PngLoaderTest, UnsupportedPicturesAreRefusedWithTheirWarning) {
    struct SCase {
        const char* name;
        int colorType;
        int bitDepth;
        const char* warning;
    } cases[] = {
        {"rgba.png", PNG_COLOR_TYPE_RGB_ALPHA, 8, "このパレットタイプには対応していません。"},
        {"grey.png", PNG_COLOR_TYPE_GRAY, 8, "このパレットタイプには対応していません。"},
        {"grey-alpha.png", PNG_COLOR_TYPE_GRAY_ALPHA, 8, "このパレットタイプには対応していません。"},
        {"rgb48.png", PNG_COLOR_TYPE_RGB, 16, "色数が多すぎます。"},
    };
    for (const SCase& c : cases) {
        SPngPicture picture;
        picture.width = 4;
        picture.height = 4;
        picture.colorType = c.colorType;
        picture.bitDepth = c.bitDepth;
        const CString path = m_folder + c.name;
        ASSERT_TRUE(WritePng(path, picture));
        m_recorder.Clear();
        CDibSection dib;
        EXPECT_FALSE(LoadPngToDib(path, &dib)) << c.name;
        EXPECT_EQ(Warning(), CString(c.warning)) << c.name;
        EXPECT_EQ(dib.GetPixels(), nullptr);
    }
}

TEST_F(PngLoaderTest, AMissingFileIsReportedWithItsPath) {
    const CString path = m_folder + "none.png";
    CDibSection dib;
    EXPECT_FALSE(LoadPngToDib(path, &dib));
    EXPECT_EQ(Warning(), "ファイルをオープン出来ませんでした。\n\n" + path);
}

TEST_F(PngLoaderTest, DamagedFilesGiveAWarningAndNeverEndTheProgram) {
    const CString good = m_folder + "good.png";
    ASSERT_TRUE(WritePng(good, PalettePicture(64, 64, 8)));
    const std::vector<unsigned char> bytes = ReadBytes(good);
    ASSERT_GT(bytes.size(), 100u);
    std::vector<std::vector<unsigned char>> damaged;
    damaged.push_back(std::vector<unsigned char>(bytes.begin(), bytes.begin() + 20));
    damaged.push_back(std::vector<unsigned char>(bytes.begin(), bytes.end() - 30));
    std::vector<unsigned char> flipped = bytes;
    for (size_t i = 70; i < flipped.size() - 20; i += 3)
        flipped[i] ^= 0x5A;
    damaged.push_back(flipped);
    damaged.push_back({'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'});
    damaged.push_back({});
    // A header that claims 100000 x 100000 pixels asks for nothing that large.
    std::vector<unsigned char> huge = bytes;
    huge[16] = 0x00, huge[17] = 0x01, huge[18] = 0x86, huge[19] = 0xA0;
    huge[20] = 0x00, huge[21] = 0x01, huge[22] = 0x86, huge[23] = 0xA0;
    const uLong crc = crc32(0, huge.data() + 12, 17);
    for (int i = 0; i < 4; ++i)
        huge[29 + i] = static_cast<unsigned char>(crc >> (24 - 8 * i));
    damaged.push_back(huge);
    for (size_t i = 0; i < damaged.size(); ++i) {
        const CString path = m_folder + FormatText("damaged-%zu.png", i);
        WriteBytes(path, damaged[i]);
        m_recorder.Clear();
        CDibSection_8 dib;
        ASSERT_TRUE(dib.Create(4, 4, 8));
        EXPECT_FALSE(LoadPngToDib(path, &dib)) << i;
        EXPECT_EQ(Warning(), "PNGファイルを読み込めませんでした。\n\n" + path) << i;
        EXPECT_EQ(dib.GetPixels(), nullptr) << i;
        EXPECT_TRUE(dib.GetClipRect().IsRectEmpty()) << i;
    }
}

TEST_F(PngLoaderTest, AnImageListTakesItsImagesRowByRow) {
    // 160 x 32 in 16 x 16 cells: each cell filled with its own palette index.
    SPngPicture picture;
    picture.width = 160;
    picture.height = 32;
    for (int i = 0; i < 256; ++i)
        picture.palette.insert(picture.palette.end(), {static_cast<unsigned char>(i), 0, 0});
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 160; ++x)
            picture.samples.push_back(
                static_cast<unsigned char>(y % 16 < 4 ? 0 : 1 + (y / 16) * 10 + x / 16));
    const CString path = m_folder + "strip.png";
    ASSERT_TRUE(WritePng(path, picture));
    CImageList list;
    ASSERT_TRUE(LoadImageListFromPng(&list, 16, 16, static_cast<UINT>(-1), path, RGB(0, 0, 0)));
    ASSERT_EQ(list.GetImageCount(), 20);
    int cx = 0, cy = 0;
    list.GetIconSize(&cx, &cy);
    EXPECT_EQ(cx, 16);
    EXPECT_EQ(cy, 16);

    // Image n shows red level n + 1 below its transparent top rows.
    CDibSection_8 target;
    ASSERT_TRUE(target.Create(16, 16, 8));
    RGBQUAD table[256];
    for (int i = 0; i < 256; ++i)
        table[i] = RGBQUAD{0, 0, static_cast<BYTE>(i), 0};
    table[255] = RGBQUAD{9, 9, 9, 0};
    target.SetColorTable(table);
    for (int n : {0, 9, 10, 19}) {
        target.FillRect(0, 0, 16, 16, 255);
        CBmpDC dc(target.GetBitmap());
        ASSERT_TRUE(list.Draw(&dc, n, CPoint(0, 0), ILD_TRANSPARENT));
        EXPECT_EQ(*target.PixelAt(5, 2), 255) << n;
        EXPECT_EQ(*target.PixelAt(5, 10), n + 1) << n;
    }
    EXPECT_FALSE(LoadImageListFromPng(&list, 16, 16, static_cast<UINT>(-1), m_folder + "none.png", 0));
}

} // namespace
