#pragma once

// Edit controls: one line (the toolkit's line edit) or, with ES_MULTILINE, several (a plain text
// edit whose lines the window text joins with CR LF). Positions and lengths are CP932 byte
// offsets into the window text, as the program's strings count them. Notifications to the
// parent: EN_CHANGE (after every change of the text, also by SetWindowText of a one-line edit),
// EN_UPDATE before it, EN_SETFOCUS and EN_KILLFOCUS.

#include "platform/gui/ControlWnd.h"

class QLineEdit;
class QPlainTextEdit;

class CEdit : public CControlWnd {
public:
    CEdit() = default;

    using CControlWnd::Create;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // start -1 removes the selection; end -1 means the end of the text; the caret goes to end.
    void SetSel(int start, int end, BOOL noScroll = FALSE);
    void SetSel(DWORD selection, BOOL noScroll = FALSE) {
        SetSel(static_cast<SHORT>(LOWORD(selection)), static_cast<SHORT>(HIWORD(selection)), noScroll);
    }
    void GetSel(int& start, int& end) const;
    // Start in the low word and end in the high word.
    DWORD GetSel() const;
    void ReplaceSel(LPCTSTR text, BOOL canUndo = FALSE);
    // A limit of 0 restores the default (30000 characters).
    void SetLimitText(UINT maximum);
    void LimitText(int maximum = 0) { SetLimitText(static_cast<UINT>(maximum)); }
    UINT GetLimitText() const;
    BOOL SetReadOnly(BOOL readOnly = TRUE);
    void SetPasswordChar(TCHAR character);
    void SetMargins(UINT left, UINT right);
    BOOL GetModify() const;
    void SetModify(BOOL modified = TRUE);
    BOOL CanUndo() const;
    BOOL Undo();
    void EmptyUndoBuffer();
    void Clear();
    void Copy();
    void Cut();
    void Paste();
    // Lines of a multi-line edit (a one-line edit has one). index -1 is the caret's line.
    int GetLineCount() const;
    int LineIndex(int line = -1) const;
    int LineLength(int offset = -1) const;
    int LineFromChar(int offset = -1) const;
    // Copies line into buffer (no terminating zero, as the system's); returns the bytes copied.
    int GetLine(int line, LPTSTR buffer, int maximum) const;
    void ScrollCaret();

protected:
    QWidget* CreateWidget(QWidget* parentWidget, const CREATESTRUCT& create) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    CString GetControlText() const override;
    void SetControlText(const CString& text) override;
    void BindControl() override;
    LPCTSTR ControlCursor() const override;

private:
    void ApplyStyle();
    void OnToolkitTextChanged();
    // The toolkit's cursor positions of a window-text offset and back.
    int ToToolkit(int offset) const;
    int FromToolkit(int position) const;

    QLineEdit* m_line = nullptr;
    QPlainTextEdit* m_lines = nullptr;
    UINT m_limit = 30000;
    bool m_quiet = false;
    bool m_readOnly = false;
};
