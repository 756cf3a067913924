#pragma once

// Dialog bars: a bar whose inside is built from a dialog template (the controls at their places
// in the template's font), docked at the top or the bottom of the frame like a toolbar. Its
// controls' commands and notifications go to the owner (the frame); on idle the frame's update
// handlers enable the controls by their ids (push buttons without any handler are disabled).

#include "platform/gui/ControlBar.h"
#include "platform/gui/GdiObjects.h"

class CDialogBar : public CControlBar {
public:
    CDialogBar();
    ~CDialogBar() override;

    // style holds the window and bar styles (CBRS_TOP...); id is the bar's id.
    using CControlBar::Create;
    BOOL Create(CWnd* parent, UINT templateId, UINT style, UINT id);

    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
    // The template's size (m_sizeDefault), the whole side's width when stretched.
    CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override;

    CFont* GetDialogFont() { return &m_font; }
    // Dialog units to pixels with the bar's font.
    void MapDialogRect(LPRECT rect) const;

private:
    CFont m_font;
    int m_baseX = 6;
    int m_baseY = 13;
};
