#include "ui/controls/WindowHelpers.h"

#include <algorithm>
#include <cstring>

#include "platform/core/File.h"
#include "platform/core/MessageSink.h"
#include "platform/core/Paths.h"
#include "platform/gui/ControlBar.h"
#include "platform/gui/Cursor.h"
#include "platform/gui/DC.h"
#include "platform/gui/Monitor.h"
#include "platform/gui/VirtualKeys.h"
#include "platform/gui/WindowProps.h"

namespace {

constexpr long long kMaxTextFile = 16LL << 20;

} // namespace

LPCTSTR RegisterPlainWndClass() {
    static const LPCTSTR name =
        AfxRegisterWndClass(CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
    return name;
}

CPoint GetCursorClientPos(const CWnd* window) {
    CPoint point;
    GetCursorPos(&point);
    if (window)
        window->ScreenToClient(&point);
    return point;
}

bool TrackMouseLeave(CWnd* window) {
    TRACKMOUSEEVENT track;
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = window->GetSafeHwnd();
    return ::TrackMouseEvent(&track) != FALSE;
}

CSize GetClientSize(const CWnd* window) {
    if (!window)
        return CSize();
    CRect client;
    window->GetClientRect(&client);
    return CSize(client.Width(), client.Height());
}

void SetHandCursor() {
    ::SetCursor(LoadCursor(nullptr, IDC_HAND));
}

int GetScreenBitDepth() {
    HDC screen = ::GetDC(nullptr);
    const int depth = ::GetDeviceCaps(screen, BITSPIXEL);
    ::ReleaseDC(nullptr, screen);
    return depth;
}

void ToggleControlBar(CFrameWnd* frame, CControlBar* bar) {
    if (!frame || !bar || !bar->GetSafeHwnd())
        return;
    frame->ShowControlBar(bar, !bar->IsVisible(), FALSE);
}

void CreateToolTips(CToolTipCtrl& tips, CWnd* owner) {
    tips.Create(owner);
    tips.Activate(TRUE);
    tips.SetMaxTipWidth(500);
}

CRect ChoosePopupRect(const CRect& workArea, int left, int top, int bottom, int cx, int cy) {
    const auto inside = [&](const CRect& rect) {
        return rect.left >= workArea.left && rect.top >= workArea.top && rect.right <= workArea.right &&
               rect.bottom <= workArea.bottom;
    };
    const CRect below(left, bottom, left + cx, bottom + cy);
    const CRect above(left, top - cy, left + cx, top);
    if (inside(below))
        return below;
    if (inside(above))
        return above;
    const int shiftedLeft = left + cx > workArea.right ? workArea.right - cx : workArea.left;
    const CRect shiftedBelow(shiftedLeft, bottom, shiftedLeft + cx, bottom + cy);
    const CRect shiftedAbove(shiftedLeft, top - cy, shiftedLeft + cx, top);
    if (inside(shiftedBelow))
        return shiftedBelow;
    if (inside(shiftedAbove))
        return shiftedAbove;
    return below;
}

void ShowPopupInWorkArea(CWnd* window, int left, int top, int, int bottom, int cx, int cy) {
    if (!window || !window->GetSafeHwnd())
        return;
    CRect workArea;
    CPoint cursor;
    GetCursorPos(&cursor);
    MONITORINFO info;
    HMONITOR monitor = MonitorFromPoint(cursor, MONITOR_DEFAULTTONULL);
    if (monitor && GetMonitorInfo(monitor, &info))
        workArea = info.rcWork;
    else
        SystemParametersInfo(SPI_GETWORKAREA, 0, &workArea, 0);
    const CRect place = ChoosePopupRect(workArea, left, top, bottom, cx, cy);
    window->SetWindowPos(&CWnd::wndTop, place.left, place.top, place.Width(), place.Height(), SWP_SHOWWINDOW);
}

CWnd* FindTopWindowWithProp(LPCTSTR name) {
    for (HWND window : GetTopLevelWindows()) {
        if (GetProp(window, name))
            return CWnd::FromHandle(window);
    }
    return nullptr;
}

void ForceForegroundWindow(CWnd* window) {
    // The desktop has no foreground lock to lift: asking to be brought to the front is all.
    if (window)
        SetForegroundWindow(window->GetSafeHwnd());
}

void CreateColorSwatchBitmap(CBitmap& bitmap, int cx, int cy, COLORREF color) {
    bitmap.DeleteObject();
    CDC screen;
    screen.Attach(::GetDC(nullptr));
    const bool created = bitmap.CreateCompatibleBitmap(&screen, cx, cy) != FALSE;
    ::ReleaseDC(nullptr, screen.Detach());
    if (!created)
        return;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* old = dc.SelectObject(&bitmap);
    const CRect all(0, 0, cx, cy);
    dc.FillSolidRect(&all, color);
    CBrush black(RGB(0, 0, 0));
    dc.FrameRect(&all, &black);
    dc.SelectObject(old);
}

void CreateGothicFont(CFont& font, CFont* baseFont) {
    LOGFONT description;
    if (baseFont)
        baseFont->GetLogFont(&description);
    std::memset(description.lfFaceName, 0, sizeof(description.lfFaceName));
    std::strncpy(description.lfFaceName, "ＭＳ ゴシック", LF_FACESIZE - 1);
    font.DeleteObject();
    font.CreateFontIndirect(&description);
}

void EnableDlgItems(CWnd* dialog, const SDlgItemEnable* table) {
    if (!dialog || !table)
        return;
    for (const SDlgItemEnable* entry = table; entry->id != 0; ++entry) {
        if (CWnd* item = dialog->GetDlgItem(entry->id))
            item->EnableWindow(entry->enable ? TRUE : FALSE);
    }
}

CRect GetDlgItemRect(CWnd* dialog, int id, bool hide) {
    CWnd* item = dialog ? dialog->GetDlgItem(id) : nullptr;
    if (!item)
        return CRect();
    CRect rect;
    item->GetWindowRect(&rect);
    dialog->ScreenToClient(&rect);
    if (hide)
        item->ShowWindow(SW_HIDE);
    return rect;
}

CRect GetDlgItemRectAndHide(CWnd* dialog, int id) {
    return GetDlgItemRect(dialog, id, true);
}

void SetSpinRange32(CWnd* dialog, int id, int lower, int upper) {
    if (CWnd* spin = dialog ? dialog->GetDlgItem(id) : nullptr)
        spin->SendMessage(UDM_SETRANGE32, static_cast<WPARAM>(lower), static_cast<LPARAM>(upper));
}

void LimitEditText(CEdit* edit, int count) {
    if (edit && edit->GetSafeHwnd())
        edit->SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(count));
}

bool SetImeOpen(CWnd* window, bool open) {
    return window && ImmSetOpenStatus(window->GetSafeHwnd(), open ? TRUE : FALSE);
}

bool HandleFunctionKeyFocus(const MSG* message, CWnd* dialog, int idF1, int idF2, int idF3, int idF4) {
    if (!message || !dialog || message->message != WM_KEYDOWN)
        return false;
    int id = 0;
    switch (message->wParam) {
    case VK_F1:
        id = idF1;
        break;
    case VK_F2:
        id = idF2;
        break;
    case VK_F3:
        id = idF3;
        break;
    case VK_F4:
        id = idF4;
        break;
    default:
        return false;
    }
    if (id == 0)
        return false;
    if (CWnd* item = dialog->GetDlgItem(id))
        item->SetFocus();
    return true;
}

void InsertMidiOutPortColumns(CListCtrl* list) {
    if (!list)
        return;
    CRect client;
    list->GetClientRect(&client);
    const int width = std::max(0, client.Width() - GetSystemMetrics(SM_CXVSCROLL) - 3);
    list->InsertColumn(0, "ポート", LVCFMT_LEFT, width * 14 / 100);
    list->InsertColumn(1, "MIDI OUT デバイス", LVCFMT_LEFT, width * 43 / 100);
    list->InsertColumn(2, "音源（音源定義ファイル）", LVCFMT_LEFT, width * 43 / 100);
}

bool LoadTextFileToDlgItem(CWnd* dialog, int id, const CString& path) {
    CFile file;
    bool loaded = false;
    CString text;
    if (PathFileExists(path) && !PathIsDirectory(path) &&
        file.Open(path, CFile::modeRead | CFile::shareDenyNone)) {
        try {
            const long long length = file.GetLength();
            if (length >= 0 && length <= kMaxTextFile) {
                char* buffer = text.GetBufferSetLength(static_cast<int>(length));
                const UINT read = file.Read(buffer, static_cast<UINT>(length));
                text.ReleaseBuffer(static_cast<int>(read));
                loaded = true;
            }
        } catch (const CException&) {
            loaded = false;
        }
        file.Abort();
    }
    if (!loaded) {
        OutputMessage(MB_ICONWARNING, "ファイルの読み込みに失敗しました : %s", path.GetString());
        return false;
    }
    if (dialog)
        dialog->SetDlgItemText(id, text);
    return true;
}

bool IsTextEditKey(UINT key) {
    if (GetKeyState(VK_MENU) < 0)
        return false;
    if (GetKeyState(VK_CONTROL) < 0)
        return key == 67 || key == 86 || key == 88 || key == 99 || key == 118 || key == 120;
    switch (key) {
    case VK_BACK:
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_SPACE:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_OEM_102:
    case VK_PROCESSKEY:
        return true;
    default:
        break;
    }
    return (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z') ||
           (key >= VK_NUMPAD0 && key <= VK_DIVIDE) || (key >= 186 && key <= 192) ||
           (key >= 219 && key <= 222);
}

void SelectListCtrlItem(CListCtrl* list, int index) {
    if (list)
        list->SetItemState(index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

int GetSelectedListCtrlItem(const CListCtrl* list) {
    return list ? list->GetNextItem(-1, LVNI_SELECTED) : -1;
}

int FindListCtrlItemByData(const CListCtrl* list, DWORD data) {
    if (!list)
        return -1;
    for (int i = 0; i < list->GetItemCount(); ++i) {
        if (static_cast<DWORD>(list->GetItemData(i)) == data)
            return i;
    }
    return -1;
}

void SelectListCtrlItemByData(CListCtrl* list, DWORD data, bool ensureVisible) {
    const int index = FindListCtrlItemByData(list, data);
    if (index < 0)
        return;
    SelectListCtrlItem(list, index);
    if (ensureVisible)
        list->EnsureVisible(index, FALSE);
}

DWORD GetSelectedListCtrlItemData(const CListCtrl* list, DWORD defaultValue) {
    const int index = GetSelectedListCtrlItem(list);
    return index < 0 ? defaultValue : static_cast<DWORD>(list->GetItemData(index));
}

void SelectComboItemByData(CComboBox* combo, DWORD data) {
    if (!combo)
        return;
    for (int i = 0; i < combo->GetCount(); ++i) {
        if (static_cast<DWORD>(combo->GetItemData(i)) == data) {
            combo->SetCurSel(i);
            return;
        }
    }
}

bool SelectListBoxItemByData(CListBox* list, DWORD data) {
    if (!list)
        return false;
    for (int i = 0; i < list->GetCount(); ++i) {
        if (static_cast<DWORD>(list->GetItemData(i)) == data) {
            list->SetCurSel(i);
            return true;
        }
    }
    return false;
}

DWORD GetSelectedListBoxItemData(const CListBox* list, DWORD defaultValue) {
    const int index = list ? list->GetCurSel() : LB_ERR;
    return index == LB_ERR ? defaultValue : static_cast<DWORD>(list->GetItemData(index));
}

HTREEITEM FindTreeChildByText(const CTreeCtrl* tree, HTREEITEM parent, const CString& text) {
    if (!tree)
        return nullptr;
    for (HTREEITEM child = tree->GetChildItem(parent); child; child = tree->GetNextSiblingItem(child)) {
        if (tree->GetItemText(child) == text)
            return child;
    }
    return nullptr;
}

int CountTreeChildren(const CTreeCtrl* tree, HTREEITEM parent) {
    int count = 0;
    for (HTREEITEM child = tree ? tree->GetChildItem(parent) : nullptr; child;
         child = tree->GetNextSiblingItem(child))
        ++count;
    return count;
}
