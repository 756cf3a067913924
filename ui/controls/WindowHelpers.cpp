#include "ui/controls/WindowHelpers.h"

#include "platform/gui/Cursor.h"
#include "platform/gui/DC.h"

LPCTSTR RegisterPlainWndClass() {
    static const LPCTSTR name =
        AfxRegisterWndClass(CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
    return name;
}

CRect GetDlgItemRectAndHide(CWnd* dialog, int id) {
    CWnd* item = dialog ? dialog->GetDlgItem(id) : nullptr;
    if (!item)
        return CRect();
    CRect rect;
    item->GetWindowRect(&rect);
    dialog->ScreenToClient(&rect);
    item->ShowWindow(SW_HIDE);
    return rect;
}

int GetScreenBitDepth() {
    HDC screen = ::GetDC(nullptr);
    const int depth = ::GetDeviceCaps(screen, BITSPIXEL);
    ::ReleaseDC(nullptr, screen);
    return depth;
}
