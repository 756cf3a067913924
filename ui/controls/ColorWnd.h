#pragma once

// A colour swatch in a dialog: it shows its colour (the button face while disabled) and opens
// the colour dialog when its owner asks.

#include "platform/gui/Dialog.h"
#include "platform/gui/Wnd.h"

class CColorWnd : public CWnd {
public:
    CColorWnd() = default;

    // Takes the place of the placeholder control (hidden; -1 gives an empty rectangle) with
    // control id 0; callers pass WS_EX_STATICEDGE.
    using CWnd::Create;
    BOOL Create(CDialog* parent, int placeholderId, DWORD exStyle);

    void SetColor(COLORREF color);
    COLORREF GetColor() const { return m_color; }
    // The colour is kept while the swatch is disabled.
    void Enable(BOOL enable);
    // The colour dialog, starting from the colour; TRUE when the user chose one (it is taken).
    BOOL ChooseColor();

protected:
    void OnPaint() override;

private:
    COLORREF m_color = RGB(255, 255, 255);
};
