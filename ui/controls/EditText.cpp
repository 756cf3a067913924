#include "ui/controls/EditText.h"

#include "foundation/Utility.h"
#include "platform/gui/Cursor.h"
#include "ui/controls/EditInt.h"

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
    if (m_dragEnabled && ParseIntStrict(GetText(), &value)) {
        SetCapture();
        m_dragStartX = point.x;
        m_dragStartY = point.y;
        m_dragStartValue = value;
        m_dragging = 1;
        SetCursor(LoadCursor(nullptr, IDC_SIZENS));
    }
    CEdit::OnRButtonDown(flags, point);
}

void CEditText::OnMouseMove(UINT flags, CPoint point) {
    if (m_dragging && GetCapture() == this) {
        int value = GetIntFieldDragValue(m_dragStartValue, m_dragStartY, point.y, flags);
        ClampInt(&value, m_dragMin, m_dragMax);
        // Written as the user's text: the owner's change handling takes it.
        SetWindowText(FormatString("%d", value));
    }
    CEdit::OnMouseMove(flags, point);
}

void CEditText::OnRButtonUp(UINT flags, CPoint point) {
    if (GetCapture() == this) {
        ReleaseCapture();
        m_dragging = 0;
        return;
    }
    CEdit::OnRButtonUp(flags, point);
}
