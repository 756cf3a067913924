#include "ui/controls/EditText.h"

#include "foundation/Utility.h"

void CEditText::SetTextQuiet(const CString& text) {
    m_ready = 0;
    SetWindowText(text);
    m_ready = 1;
}

CString CEditText::GetText() const {
    CString text;
    GetWindowText(text);
    return text;
}

void CEditText::OnRButtonDown(UINT flags, CPoint point) {
    int value = 0;
    if (m_dragEnabled && ParseIntStrict(GetText(), &value))
        m_drag.Begin(*this, point, value);
    CEdit::OnRButtonDown(flags, point);
}

void CEditText::OnMouseMove(UINT flags, CPoint point) {
    if (m_drag.IsDragging(*this)) {
        int value = m_drag.ValueAt(point, flags);
        ClampInt(&value, m_dragMin, m_dragMax);
        // Written as the user's text: the owner's change handling takes it.
        SetWindowText(FormatString("%d", value));
    }
    CEdit::OnMouseMove(flags, point);
}

void CEditText::OnRButtonUp(UINT flags, CPoint point) {
    if (m_drag.End(*this))
        return;
    CEdit::OnRButtonUp(flags, point);
}
