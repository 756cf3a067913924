#pragma once

// A parent window for the tree and pop-up tests, shown and active, that writes down the
// messages its children send.

#include <gtest/gtest.h>

#include <vector>

#include "platform/gui/TestSupport.h"
#include "platform/gui/TreeCtrl.h"
#include "platform/gui/Wnd.h"

class CTreeTestParent : public CWnd {
public:
    struct SMessage {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<SMessage> m_messages;
    UINT m_recorded = WM_APP + 7;

    BOOL Make() {
        if (!CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), "parent", WS_POPUP | WS_VISIBLE,
                      CRect(0, 0, 400, 320), nullptr, 0))
            return FALSE;
        ShowAndActivate(this);
        return TRUE;
    }
    int Count(UINT message) const {
        int count = 0;
        for (const SMessage& m : m_messages)
            count += m.message == message;
        return count;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == m_recorded) {
            m_messages.push_back({message, wParam, lParam});
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Clicks the item's label as the user does.
inline void ClickTreeItem(CTreeCtrl& tree, HTREEITEM item, bool twice = false) {
    CRect label;
    ASSERT_TRUE(tree.GetItemRect(item, &label, TRUE));
    const CPoint point = label.CenterPoint();
    SimulateMouse(&tree, WM_MOUSEMOVE, point);
    SimulateMouse(&tree, WM_LBUTTONDOWN, point);
    SimulateMouse(&tree, WM_LBUTTONUP, point);
    if (twice) {
        SimulateMouse(&tree, WM_LBUTTONDBLCLK, point);
        SimulateMouse(&tree, WM_LBUTTONUP, point);
    }
}

// The point of the item's state image (its check box), client coordinates.
inline CPoint StateIconPoint(CTreeCtrl& tree, HTREEITEM item) {
    CRect line;
    tree.GetItemRect(item, &line, FALSE);
    for (int x = line.left; x < line.right; ++x) {
        UINT flags = 0;
        if (tree.HitTest(CPoint(x, line.CenterPoint().y), &flags) == item && (flags & TVHT_ONITEMSTATEICON))
            return CPoint(x + 3, line.CenterPoint().y);
    }
    ADD_FAILURE() << "no state icon";
    return CPoint();
}

// The point of the item's expand button in its indent, client coordinates.
inline CPoint ExpandButtonPoint(CTreeCtrl& tree, HTREEITEM item) {
    CRect line;
    tree.GetItemRect(item, &line, FALSE);
    for (int x = line.left; x < line.right; ++x) {
        UINT flags = 0;
        if (tree.HitTest(CPoint(x, line.CenterPoint().y), &flags) == item && (flags & TVHT_ONITEMBUTTON))
            return CPoint(x + 4, line.CenterPoint().y);
    }
    ADD_FAILURE() << "no expand button";
    return CPoint();
}
