#include <gtest/gtest.h>

#include "platform/gui/DC.h"
#include "platform/gui/TestSupport.h"
#include "platform/gui/Wnd.h"

namespace {

// Paints its update rectangle in one colour and counts the paints.
class CPaintingWnd : public CWnd {
public:
    int m_paints = 0;
    CRect m_lastPaint;
    COLORREF m_color = RGB(10, 20, 30);

    void OnPaint() override {
        CPaintDC dc(this);
        ++m_paints;
        m_lastPaint = dc.m_ps.rcPaint;
        CRect client;
        GetClientRect(&client);
        dc.FillSolidRect(&client, m_color);
    }
};

class PaintTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_top.Create(nullptr, "", WS_POPUP, CRect(0, 0, 200, 100), nullptr, 0));
        ShowAndActivate(&m_top);
    }
    CWnd m_top;
};

TEST_F(PaintTest, PaintingComesOnceThePostedMessagesAreDoneAndCoversOnlyTheUpdateRegion) {
    CPaintingWnd window;
    ASSERT_TRUE(window.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 40), &m_top, 1));
    DispatchPostedMessages();
    ASSERT_EQ(window.m_paints, 1);
    EXPECT_EQ(GetSurfacePixel(&window, 49, 39), RGB(10, 20, 30));

    window.m_color = RGB(200, 0, 0);
    const CRect part(10, 10, 20, 15);
    window.InvalidateRect(&part, FALSE);
    window.InvalidateRect(&part, FALSE);
    DispatchPostedMessages();
    EXPECT_EQ(window.m_paints, 2);
    EXPECT_EQ(window.m_lastPaint, part);
    // The paint device context is clipped to the update region.
    EXPECT_EQ(GetSurfacePixel(&window, 10, 10), RGB(200, 0, 0));
    EXPECT_EQ(GetSurfacePixel(&window, 9, 10), RGB(10, 20, 30));
    DispatchPostedMessages();
    EXPECT_EQ(window.m_paints, 2);
}

TEST_F(PaintTest, UpdateWindowPaintsAtOnceAndHiddenWindowsWait) {
    CPaintingWnd window;
    ASSERT_TRUE(window.Create(nullptr, "", WS_CHILD, CRect(0, 0, 50, 40), &m_top, 1));
    window.Invalidate();
    window.UpdateWindow();
    EXPECT_EQ(window.m_paints, 0);
    window.ShowWindow(SW_SHOW);
    window.UpdateWindow();
    EXPECT_EQ(window.m_paints, 1);
}

TEST_F(PaintTest, TheClassBrushErasesTheBackgroundWhenAsked) {
    class CErasingWnd : public CWnd {
    public:
        BOOL m_erase = FALSE;
        void OnPaint() override {
            CPaintDC dc(this);
            m_erase = dc.m_ps.fErase;
        }
    } window;
    CBrush brush(RGB(0, 128, 255));
    ASSERT_TRUE(window.Create(AfxRegisterWndClass(0, nullptr, brush), "", WS_CHILD | WS_VISIBLE,
                              CRect(0, 0, 30, 30), &m_top, 1));
    DispatchPostedMessages();
    EXPECT_EQ(GetSurfacePixel(&window, 5, 5), RGB(0, 128, 255));
    EXPECT_FALSE(window.m_erase);
}

TEST_F(PaintTest, AClientDeviceContextDrawsIntoTheSurfaceAtAnyTime) {
    CPaintingWnd window;
    ASSERT_TRUE(window.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 40), &m_top, 1));
    DispatchPostedMessages();
    {
        CClientDC dc(&window);
        dc.FillSolidRect(0, 0, 5, 5, RGB(0, 255, 0));
    }
    EXPECT_EQ(GetSurfacePixel(&window, 4, 4), RGB(0, 255, 0));
    EXPECT_EQ(GetSurfacePixel(&window, 5, 5), RGB(10, 20, 30));
    EXPECT_EQ(window.m_paints, 1);
}

TEST_F(PaintTest, ResizingKeepsTheOldPixelsAndPaintsOnlyTheNewAreaWithoutRedrawStyles) {
    CPaintingWnd window;
    ASSERT_TRUE(
        window.Create(AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 20, 20), &m_top, 1));
    DispatchPostedMessages();
    window.MoveWindow(0, 0, 30, 20, FALSE);
    DispatchPostedMessages();
    EXPECT_EQ(window.m_paints, 2);
    EXPECT_EQ(window.m_lastPaint, CRect(20, 0, 30, 20));
    EXPECT_EQ(GetSurfacePixel(&window, 29, 19), RGB(10, 20, 30));
}

} // namespace
