#pragma once

// The base of the main frame's dialog bars (mark bar, track bar, track monitor bar, function-key
// bar). A press on a docked bar's empty area follows the toolbars' lock: while the bars are
// locked it cannot drag the bar, and a double click never toggles docked and floating.

#include "platform/gui/DialogBar.h"

class CTabCtrl;

class CCindelDialogBar : public CDialogBar {
public:
    CCindelDialogBar() = default;
    ~CCindelDialogBar() override = default;

protected:
    // The bar's own set-up once its controls exist (WM_INITDIALOG).
    virtual void OnInitBar() {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    // Handled as one more press.
    void OnLButtonDblClk(UINT flags, CPoint point) override;

    // Places one row of tabs over the bar, right of leftInset pixels: docked, across the whole
    // frame width; floating, within the bar's own width.
    void PlaceTabs(CTabCtrl& tabs, int leftInset, int rowHeight);

private:
    BOOL HitsControl(CPoint point);
};
