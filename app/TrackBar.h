#pragma once

// The track bar: one tab per track of the song; the selected tab is the current track and a
// click on a tab makes its track current. A tab's item data is 1 while its track is shown as
// onion skin behind the current track. The bar draws its tabs: the selected one on a checker of
// the button colours, the onion-skin ones with underlined names. A right click makes that track the current
// track's onion skin; with Ctrl it adds the track to the skin or takes it out. Owned by the main frame.

#include "platform/gui/GdiObjects.h"
#include "platform/gui/TabCtrl.h"
#include "ui/frame/CindelDialogBar.h"

class CTrackBar : public CCindelDialogBar {
public:
    CTrackBar();
    ~CTrackBar() override;

    // The process's track bar (null when there is none).
    static CTrackBar* GetInstance();

    // One tab per track, labelled with the track's display name.
    void UpdateTracks();
    // Selects the current track's tab and marks the tabs of its onion-skin tracks.
    void UpdateSelection();
    // The right click's choice on tab (ctrl: add or remove instead of replace).
    void ChooseOnionskinTrack(int tab, BOOL ctrl);

    CTabCtrl& GetTabCtrl() { return m_tabs; }
    // The item data of a tab: 1 for an onion-skin track of the current track.
    LPARAM GetTabData(int tab) const;

    CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override;
    CSize CalcDynamicLayout(int length, DWORD mode) override;

protected:
    void OnInitBar() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void SetTabData(int tab, LPARAM data);
    void DrawTab(const DRAWITEMSTRUCT& drawItem);

    CTabCtrl m_tabs;
    int m_rowHeight = 0;
    // A 2 x 2 checker of the button face and highlight colours, behind the selected tab.
    CBrush m_selectedBrush;
    // The bar's font, underlined, for the onion-skin tracks' names.
    CFont m_underlinedFont;
};
