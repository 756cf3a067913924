#pragma once

// A one-line link: blue underlined text that opens its web address (http or https) in the
// desktop's browser when clicked. Any other text is shown but opens nothing.

#include "platform/gui/GdiObjects.h"
#include "platform/gui/Wnd.h"

class CStaticURL : public CWnd {
public:
    CStaticURL() = default;

    // A child with control id 0 in the parent's font, underlined.
    using CWnd::Create;
    BOOL Create(CWnd* parent, CRect rect);
    // The link covers the text's extent from the top left corner.
    void SetText(CString text);
    const CString& GetText() const { return m_text; }
    const CRect& GetLinkRect() const { return m_linkRect; }

protected:
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message) override;
    void OnPaint() override;
    void OnLButtonDown(UINT flags, CPoint point) override;

private:
    CString m_text;
    CFont m_font;
    CRect m_linkRect{0, 0, 0, 0};
};
