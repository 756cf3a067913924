// The dialog-item calls of every window, and the taking over of a dialog's control.

#include <cctype>
#include <cerrno>
#include <cstdlib>

#include <QWidget>

#include "platform/gui/ComboBox.h"
#include "platform/gui/ControlWnd.h"
#include "platform/gui/GdiObjects.h"

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
    if (GetSafeHwnd() || !parent)
        return FALSE;
    CWnd* old = parent->GetDlgItem(static_cast<int>(id));
    if (!old || old == this)
        return FALSE;
    const DWORD style = old->GetStyle();
    const DWORD exStyle = old->GetExStyle();
    CString text;
    old->GetWindowText(text);
    CRect rect;
    old->GetWindowRect(&rect);
    parent->ScreenToClient(&rect);
    // A combo box's height in its template is that of its list.
    if (auto* combo = dynamic_cast<CComboBox*>(old)) {
        CRect dropped;
        combo->GetDroppedControlRect(&dropped);
        rect.bottom = rect.top + dropped.Height();
    }
    CString className = old->GetClassName();
    if (auto* control = dynamic_cast<CControlWnd*>(old))
        className = control->GetControlClass();
    const HFONT font = reinterpret_cast<HFONT>(old->SendMessage(WM_GETFONT));
    if (!CreateEx(exStyle, className, text, style, rect, parent, id))
        return FALSE;
    if (font)
        SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // The new window takes the old one's place in the drawing and the tab order.
    if (QWidget* mine = GetWidget(); mine && old->GetWidget()) {
        mine->stackUnder(old->GetWidget());
        QWidget::setTabOrder(old->GetWidget(), mine);
    }
    old->DestroyWindow();
    return TRUE;
}

void CWnd::SetDlgItemText(int id, LPCTSTR text) {
    if (CWnd* item = GetDlgItem(id))
        item->SetWindowText(text);
}

int CWnd::GetDlgItemText(int id, CString& text) const {
    text.Empty();
    if (CWnd* item = GetDlgItem(id))
        item->GetWindowText(text);
    return text.GetLength();
}

int CWnd::GetDlgItemText(int id, LPTSTR buffer, int maximum) const {
    if (!buffer || maximum <= 0)
        return 0;
    buffer[0] = 0;
    CWnd* item = GetDlgItem(id);
    return item ? item->GetWindowText(buffer, maximum) : 0;
}

void CWnd::SetDlgItemInt(int id, UINT value, BOOL isSigned) {
    SetDlgItemText(id, isSigned ? FormatText("%d", static_cast<int>(value)) : FormatText("%u", value));
}

UINT CWnd::GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) const {
    if (translated)
        *translated = FALSE;
    CString text;
    if (!GetDlgItem(id))
        return 0;
    GetDlgItemText(id, text);
    // Leading blanks, then the digits up to the first other character.
    const char* at = text.GetString();
    while (*at == ' ' || *at == '\t')
        ++at;
    const bool negative = isSigned && *at == '-';
    if (negative)
        ++at;
    if (!std::isdigit(static_cast<unsigned char>(*at)))
        return 0;
    errno = 0;
    char* end = nullptr;
    const unsigned long long magnitude = std::strtoull(at, &end, 10);
    const unsigned long long limit = isSigned ? (negative ? 2147483648ULL : 2147483647ULL) : 4294967295ULL;
    if (errno == ERANGE || magnitude > limit)
        return 0;
    if (translated)
        *translated = TRUE;
    return negative ? static_cast<UINT>(-static_cast<long long>(magnitude)) : static_cast<UINT>(magnitude);
}

void CWnd::CheckDlgButton(int id, UINT check) {
    if (CWnd* item = GetDlgItem(id))
        item->SendMessage(BM_SETCHECK, check);
}

UINT CWnd::IsDlgButtonChecked(int id) const {
    CWnd* item = GetDlgItem(id);
    return item ? static_cast<UINT>(item->SendMessage(BM_GETCHECK)) : 0;
}

void CWnd::CheckRadioButton(int first, int last, int checked) {
    for (int id = first; id <= last; ++id) {
        if (CWnd* item = GetDlgItem(id))
            item->SendMessage(BM_SETCHECK, id == checked ? BST_CHECKED : BST_UNCHECKED);
    }
}

int CWnd::GetCheckedRadioButton(int first, int last) const {
    for (int id = first; id <= last; ++id) {
        if (CWnd* item = GetDlgItem(id); item && item->SendMessage(BM_GETCHECK) == BST_CHECKED)
            return id;
    }
    return 0;
}

LRESULT CWnd::SendDlgItemMessage(int id, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* item = GetDlgItem(id);
    return item ? item->SendMessage(message, wParam, lParam) : 0;
}
