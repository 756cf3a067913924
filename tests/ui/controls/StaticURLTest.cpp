#include <gtest/gtest.h>

#include <vector>

#include "platform/gui/GuiTestSupport.h"
#include "platform/gui/TestSupport.h"
#include "ui/controls/StaticURL.h"

namespace {

TEST(StaticURLTest, OnlyAClickOnAWebAddressOpensIt) {
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "link", WS_POPUP, CRect(0, 0, 400, 60), nullptr, 0));
    ShowAndActivate(&parent);
    std::vector<CString> opened;
    SetDesktopOpenHook([&](const CString& target) {
        opened.push_back(target);
        return true;
    });
    struct SCase {
        const char* text;
        bool insideText;
        bool opens;
    } cases[] = {
        {"https://example.org/", true, true},   {"http://example.org/a", true, true},
        {"ftp://example.org/", true, false},    {"example.org", true, false},
        {"https://example.org/", false, false},
    };
    for (const SCase& c : cases) {
        CStaticURL link;
        ASSERT_TRUE(link.Create(&parent, CRect(0, 0, 390, 20)));
        link.SetText(c.text);
        const CRect area = link.GetLinkRect();
        ASSERT_GT(area.Width(), 0) << c.text;
        ASSERT_LT(area.right, 380) << c.text;
        const CPoint point =
            c.insideText ? CPoint(area.Width() / 2, area.Height() / 2) : CPoint(area.right + 5, 2);
        opened.clear();
        SimulateMouse(&link, WM_LBUTTONDOWN, point);
        SimulateMouse(&link, WM_LBUTTONUP, point);
        ASSERT_EQ(opened.size(), c.opens ? 1u : 0u) << c.text;
        if (c.opens) {
            EXPECT_EQ(opened[0], CString(c.text));
        }
    }
    SetDesktopOpenHook(nullptr);
}

TEST(StaticURLTest, TheLinkIsDrawnInBlueOnTheButtonFace) {
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "link", WS_POPUP, CRect(0, 0, 400, 60), nullptr, 0));
    ShowAndActivate(&parent);
    CStaticURL link;
    ASSERT_TRUE(link.Create(&parent, CRect(0, 0, 390, 20)));
    link.SetText("https://example.org/");
    FlushWindow(&link);
    EXPECT_EQ(GetSurfacePixel(&link, 385, 2), GetSysColor(COLOR_BTNFACE));
    // The underline runs in blue along the text's bottom rows.
    bool blue = false;
    const CRect area = link.GetLinkRect();
    for (int y = area.top; y < area.bottom && !blue; ++y)
        blue = GetSurfacePixel(&link, area.Width() / 2, y) == RGB(0, 0, 255);
    EXPECT_TRUE(blue);
}

} // namespace
