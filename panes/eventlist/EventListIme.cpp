// Text composed with the input method. The composition's first text opens the editor empty in
// the cursor cell, so that the composition goes on in the editor; a text the input method still
// commits to the list itself (it may finish the composition on the window that had the focus)
// becomes the editor's text with the caret after it.

#include "panes/eventlist/EventListWnd.h"
#include "platform/gui/Messages.h"
#include "platform/gui/WindowProps.h"
#include "ui/controls/KillFocusableEdit.h"

BOOL CEventListWnd::OnInputMethodMessage(UINT message, LPARAM lParam) {
    if (message == WM_IME_STARTCOMPOSITION) {
        if (!m_editor && CWnd::GetFocus() == this)
            OpenEditor(false);
        // The composition itself goes on as usual, now in the editor.
        return FALSE;
    }
    if (message != WM_IME_COMPOSITION)
        return FALSE;
    if (!(lParam & GCS_RESULTSTR))
        return TRUE;
    const CString text = ImmGetResultString();
    if (text.IsEmpty())
        return TRUE;
    if (!m_editor && (CWnd::GetFocus() != this || !OpenEditor(false)))
        return TRUE;
    if (!m_editor || !m_editor->GetSafeHwnd())
        return TRUE;
    m_editor->SetWindowText(text);
    const int end = m_editor->GetWindowTextLength();
    m_editor->SetSel(end, end);
    m_editor->ScrollCaret();
    return TRUE;
}
