#include <gtest/gtest.h>

#include "platform/gui/FontEnum.h"

namespace {

int FindFace(const LOGFONT* font, const TEXTMETRIC* metrics, DWORD type, LPARAM data) {
    auto* found = reinterpret_cast<DWORD*>(data);
    *found = type;
    EXPECT_GT(metrics->tmHeight, 0);
    EXPECT_STREQ(font->lfFaceName, "Noto Sans CJK JP");
    return 1;
}

int StopAtFirst(const LOGFONT*, const TEXTMETRIC*, DWORD, LPARAM data) {
    ++*reinterpret_cast<int*>(data);
    return 0;
}

TEST(FontEnumTest, TheInstalledJapaneseFaceIsFoundByNameAndIsScalable) {
    DWORD type = 0;
    EXPECT_EQ(EnumFonts(nullptr, "noto sans cjk jp", FindFace, reinterpret_cast<LPARAM>(&type)), 1);
    EXPECT_EQ(type, TRUETYPE_FONTTYPE);
    EXPECT_EQ(EnumFonts(nullptr, "No Such Face Anywhere", FindFace, reinterpret_cast<LPARAM>(&type)), 0);
    int calls = 0;
    EXPECT_EQ(EnumFonts(nullptr, nullptr, StopAtFirst, reinterpret_cast<LPARAM>(&calls)), 0);
    EXPECT_EQ(calls, 1);
}

} // namespace
