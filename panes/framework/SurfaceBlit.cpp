#include "panes/framework/SurfaceBlit.h"

#include "platform/gui/DC.h"
#include "platform/gui/Wnd.h"
#include "ui/controls/BmpDC.h"
#include "ui/controls/DibSection.h"

void BlitSurfaceRect(CWnd* window, CDibSection* surface, const CPoint& origin, CRect rect) {
    if (!window->GetSafeHwnd() || !surface->GetBitmap())
        return;
    rect.IntersectRect(rect, CRect(0, 0, surface->GetWidth(), surface->GetHeight()));
    if (rect.IsRectEmpty())
        return;
    CClientDC dc(window);
    CBmpDC source(surface->GetBitmap());
    dc.BitBlt(origin.x + rect.left, origin.y + rect.top, rect.Width(), rect.Height(), &source, rect.left,
              rect.top, SRCCOPY);
}
