#include <gtest/gtest.h>

#include <cstdio>

#include "platform/gui/ControlStyles.h"
#include "platform/gui/TestSupport.h"
#include "platform/gui/ToolTipCtrl.h"
#include "platform/gui/Wnd.h"

namespace {

// A parent that answers the callback texts of its tooltip.
class CTipParent : public CWnd {
public:
    UINT_PTR m_askedFor = 0;

protected:
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override {
        auto* info = reinterpret_cast<NMTTDISPINFO*>(lParam);
        if (info->hdr.code != TTN_NEEDTEXTA)
            return FALSE;
        m_askedFor = info->hdr.idFrom;
        std::snprintf(info->szText, sizeof(info->szText), "tool %u", static_cast<unsigned>(info->hdr.idFrom));
        *result = 0;
        return TRUE;
    }
};

TEST(ToolTipTest, ToolsForRectanglesAndCallbackTextsAnswerForTheirPlaces) {
    CTipParent parent;
    ASSERT_TRUE(
        parent.CreateEx(0, nullptr, "tips", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
    CToolTipCtrl tips;
    ASSERT_TRUE(tips.Create(&parent));
    const CRect left(0, 0, 100, 100), right(100, 0, 200, 100);
    ASSERT_TRUE(tips.AddTool(&parent, "left part", &left, 1));
    ASSERT_TRUE(tips.AddTool(&parent, LPSTR_TEXTCALLBACK, &right, 2));
    CString text;
    EXPECT_TRUE(tips.GetTipTextAt(&parent, POINT{10, 10}, text));
    EXPECT_EQ(text, "left part");
    EXPECT_TRUE(tips.GetTipTextAt(&parent, POINT{150, 10}, text));
    EXPECT_EQ(text, "tool 2");
    EXPECT_EQ(parent.m_askedFor, 2u);
    EXPECT_FALSE(tips.GetTipTextAt(&parent, POINT{250, 150}, text));
    const CRect moved(200, 100, 300, 200);
    tips.SetToolRect(&parent, 1, &moved);
    EXPECT_TRUE(tips.GetTipTextAt(&parent, POINT{250, 150}, text));
    EXPECT_EQ(text, "left part");
    tips.Activate(FALSE);
    EXPECT_FALSE(tips.GetTipTextAt(&parent, POINT{250, 150}, text));
}

TEST(ToolTipTest, LongTipsWrapAtTheMaximumWidth) {
    CTipParent parent;
    ASSERT_TRUE(
        parent.CreateEx(0, nullptr, "tips", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
    CToolTipCtrl tips;
    ASSERT_TRUE(tips.Create(&parent));
    const CRect all(0, 0, 300, 200);
    const CString longText =
        "one two three four five six seven eight nine ten eleven twelve thirteen fourteen";
    tips.AddTool(&parent, longText, &all, 1);
    CString text;
    ASSERT_TRUE(tips.GetTipTextAt(&parent, POINT{5, 5}, text));
    EXPECT_EQ(text.Find('\n'), -1);
    EXPECT_EQ(tips.SetMaxTipWidth(60), -1);
    ASSERT_TRUE(tips.GetTipTextAt(&parent, POINT{5, 5}, text));
    EXPECT_GT(text.Find('\n'), 0);
    CString joined(text);
    joined.Replace('\n', ' ');
    EXPECT_EQ(joined, longText);
}

} // namespace
