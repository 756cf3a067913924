#include "ui/frame/CindelDialogBar.h"

#include "platform/gui/FrameWnd.h"
#include "platform/gui/TabCtrl.h"
#include "ui/frame/CustomToolBar.h"

LRESULT CCindelDialogBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        OnInitBar();
        return TRUE;
    }
    return CDialogBar::WindowProc(message, wParam, lParam);
}

BOOL CCindelDialogBar::HitsControl(CPoint point) {
    CPoint screen = point;
    ClientToScreen(&screen);
    for (CWnd* child = GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
        CRect rect;
        child->GetWindowRect(&rect);
        if (child->IsWindowVisible() && rect.PtInRect(screen))
            return TRUE;
    }
    return FALSE;
}

void CCindelDialogBar::OnLButtonDown(UINT flags, CPoint point) {
    const CCustomToolBarManager* manager = CCustomToolBarManager::GetInstance();
    if (GetDockingFrame() && !IsFloating() && !HitsControl(point) && manager && manager->IsLockBar())
        return;
    CDialogBar::OnLButtonDown(flags, point);
}

void CCindelDialogBar::OnLButtonDblClk(UINT flags, CPoint point) {
    OnLButtonDown(flags, point);
}

void CCindelDialogBar::PlaceTabs(CTabCtrl& tabs, int leftInset, int rowHeight) {
    if (!tabs.GetSafeHwnd())
        return;
    CRect rect;
    GetClientRect(&rect);
    const BOOL floating = IsFloating();
    if (!floating) {
        CWnd* frame = GetDockingFrame() ? static_cast<CWnd*>(GetDockingFrame()) : GetParent();
        if (frame && frame->GetSafeHwnd()) {
            CRect client;
            frame->GetClientRect(&client);
            rect.right = client.Width();
        }
    }
    rect.left += leftInset;
    rect.top += 1;
    rect.right -= floating ? 4 : 0;
    const int margin = (rect.Height() - rowHeight) / 2;
    rect.top += margin;
    rect.bottom -= margin;
    tabs.MoveWindow(&rect);
}
