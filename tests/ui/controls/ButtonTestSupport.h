#pragma once

// What the button tests share: a picture list with a red square on a transparent field, a memory
// surface that owner-drawn items are drawn into, and a parent that records the commands it gets.

#include <algorithm>
#include <vector>

#include "platform/gui/DC.h"
#include "platform/gui/ImageList.h"
#include "platform/gui/Wnd.h"

// Image 0: a red square from (4, 4) to (11, 11) on the transparent colour; image 1: all blue.
inline void MakeTestImages(CImageList& list) {
    list.Create(16, 16, ILC_COLOR32 | ILC_MASK, 2, 0);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dc, 32, 16);
    CBitmap* old = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, 16, 16, RGB(255, 0, 255));
    dc.FillSolidRect(4, 4, 8, 8, RGB(255, 0, 0));
    dc.FillSolidRect(16, 0, 16, 16, RGB(0, 0, 255));
    dc.SelectObject(old);
    list.Add(&bitmap, RGB(255, 0, 255));
}

// A memory surface of an item's size with the rectangle that DrawItem gets.
class CItemCanvas {
public:
    CItemCanvas(int width, int height) : m_width(width), m_height(height) {
        m_dc.CreateCompatibleDC(nullptr);
        m_bitmap.CreateCompatibleBitmap(&m_dc, width, height);
        m_old = m_dc.SelectObject(&m_bitmap);
        m_dc.FillSolidRect(0, 0, width, height, RGB(1, 2, 3));
    }
    ~CItemCanvas() { m_dc.SelectObject(m_old); }

    DRAWITEMSTRUCT Item(UINT state) {
        DRAWITEMSTRUCT item;
        item.CtlType = ODT_BUTTON;
        item.itemAction = ODA_DRAWENTIRE;
        item.itemState = state;
        item.hDC = m_dc.GetSafeHdc();
        item.rcItem = RECT{0, 0, m_width, m_height};
        return item;
    }
    COLORREF Pixel(int x, int y) const { return m_dc.GetPixel(x, y) & 0xFFFFFF; }
    // The bounding box of the pixels that differ from background; empty when there are none.
    CRect BoundsOfOther(COLORREF background, CRect area) const {
        CRect bounds(0, 0, 0, 0);
        bool any = false;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x) {
                if (Pixel(x, y) == (background & 0xFFFFFF))
                    continue;
                if (!any)
                    bounds = CRect(x, y, x + 1, y + 1);
                bounds.left = std::min<LONG>(bounds.left, x);
                bounds.top = std::min<LONG>(bounds.top, y);
                bounds.right = std::max<LONG>(bounds.right, x + 1);
                bounds.bottom = std::max<LONG>(bounds.bottom, y + 1);
                any = true;
            }
        return bounds;
    }
    bool Contains(COLORREF color) const {
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
                if (Pixel(x, y) == (color & 0xFFFFFF))
                    return true;
        return false;
    }
    CDC& DC() { return m_dc; }

private:
    int m_width;
    int m_height;
    CDC m_dc;
    CBitmap m_bitmap;
    CBitmap* m_old = nullptr;
};

// A top-level window that keeps the WM_COMMAND notifications of its children.
class CCommandRecorderWnd : public CWnd {
public:
    struct SCommand {
        UINT id;
        UINT code;
    };
    std::vector<SCommand> m_commands;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM) override {
        m_commands.push_back({LOWORD(wParam), HIWORD(wParam)});
        return TRUE;
    }
};
