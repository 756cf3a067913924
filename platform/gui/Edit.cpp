#include "platform/gui/Edit.h"

#include <algorithm>
#include <cstring>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QTextBlock>
#include <QTextCursor>

#include "platform/gui/ControlWidget.h"
#include "platform/gui/Cursor.h"

namespace {

constexpr UINT kDefaultLimit = 30000;

CEdit* EditOf(HWND handle) {
    return dynamic_cast<CEdit*>(CWnd::FromHandle(handle));
}

} // namespace

BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateEx(0, "EDIT", "", style | WS_CHILD, rect, parent, id);
}

QWidget* CEdit::CreateWidget(QWidget* parentWidget, const CREATESTRUCT& create) {
    m_line = nullptr;
    m_lines = nullptr;
    if (create.style & ES_MULTILINE) {
        auto* widget = new TControlScrollWidget<QPlainTextEdit>(parentWidget);
        widget->setTabChangesFocus(true);
        widget->setLineWrapMode((create.style & (WS_HSCROLL | ES_AUTOHSCROLL)) ? QPlainTextEdit::NoWrap
                                                                               : QPlainTextEdit::WidgetWidth);
        widget->setVerticalScrollBarPolicy((create.style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded
                                                                       : Qt::ScrollBarAlwaysOff);
        widget->setHorizontalScrollBarPolicy((create.style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded
                                                                         : Qt::ScrollBarAlwaysOff);
        m_lines = widget;
        return widget;
    }
    auto* widget = new TControlWidget<QLineEdit>(parentWidget);
    m_line = widget;
    return widget;
}

void CEdit::BindControl() {
    const HWND handle = m_hWnd;
    if (m_line) {
        QObject::connect(m_line, &QLineEdit::textChanged, m_line, [handle] {
            if (CEdit* edit = EditOf(handle))
                edit->OnToolkitTextChanged();
        });
    } else if (m_lines) {
        QObject::connect(m_lines, &QPlainTextEdit::textChanged, m_lines, [handle] {
            if (CEdit* edit = EditOf(handle))
                edit->OnToolkitTextChanged();
        });
    }
    ApplyStyle();
}

LPCTSTR CEdit::ControlCursor() const {
    return IDC_IBEAM;
}

void CEdit::ApplyStyle() {
    const DWORD style = GetStyle();
    const bool framed = (style & WS_BORDER) || (GetExStyle() & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE));
    Qt::Alignment alignment = Qt::AlignLeft;
    if (style & ES_CENTER)
        alignment = Qt::AlignHCenter;
    else if (style & ES_RIGHT)
        alignment = Qt::AlignRight;
    m_readOnly = (style & ES_READONLY) != 0;
    if (m_line) {
        m_line->setFrame(framed);
        m_line->setAlignment(alignment | Qt::AlignVCenter);
        m_line->setReadOnly(m_readOnly);
        m_line->setMaxLength(static_cast<int>(m_limit));
        if (style & ES_PASSWORD)
            m_line->setEchoMode(QLineEdit::Password);
        if (style & ES_NUMBER)
            m_line->setValidator(
                new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_line));
    } else if (m_lines) {
        m_lines->setFrameShape(framed ? QFrame::StyledPanel : QFrame::NoFrame);
        m_lines->setReadOnly(m_readOnly);
    }
}

void CEdit::OnToolkitTextChanged() {
    if (m_quiet)
        return;
    if (m_lines && static_cast<UINT>(m_lines->toPlainText().size()) > m_limit) {
        // The toolkit's plain text edit has no limit of its own: cut what is too much.
        m_quiet = true;
        QTextCursor cursor(m_lines->document());
        cursor.setPosition(static_cast<int>(m_limit));
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        m_quiet = false;
        NotifyCommand(EN_MAXTEXT);
    }
    const HWND self = m_hWnd;
    NotifyCommand(EN_UPDATE);
    if (IsWindow(self))
        NotifyCommand(EN_CHANGE);
}

CString CEdit::GetControlText() const {
    if (m_line)
        return FromQString(m_line->text());
    if (m_lines) {
        CString text = FromQString(m_lines->toPlainText());
        text.Replace("\n", "\r\n");
        return text;
    }
    return m_controlText;
}

void CEdit::SetControlText(const CString& text) {
    if (m_line) {
        m_quiet = true;
        m_line->setText(ToQString(text));
        m_line->setModified(false);
        m_quiet = false;
        // A one-line edit reports every text that is set, changed or not.
        if (!m_creating) {
            const HWND self = m_hWnd;
            NotifyCommand(EN_UPDATE);
            if (IsWindow(self))
                NotifyCommand(EN_CHANGE);
        }
    } else if (m_lines) {
        CString plain(text);
        plain.Remove('\r');
        m_quiet = true;
        m_lines->setPlainText(ToQString(plain));
        m_quiet = false;
    }
}

int CEdit::ToToolkit(int offset) const {
    if (offset <= 0)
        return 0;
    const CString text = GetControlText();
    if (offset >= text.GetLength())
        return m_line ? static_cast<int>(m_line->text().size())
                      : (m_lines ? static_cast<int>(m_lines->toPlainText().size()) : 0);
    int end = 0;
    while (end < offset)
        end += std::max(text.CharLength(end), 1);
    QString prefix = ToQString(text.Left(end));
    prefix.remove(QLatin1Char('\r'));
    return static_cast<int>(prefix.size());
}

int CEdit::FromToolkit(int position) const {
    if (position <= 0)
        return 0;
    if (m_line)
        return OffsetOfUtf16Position(m_line->text(), position);
    if (m_lines) {
        const QString prefix = m_lines->toPlainText().left(position);
        return OffsetOfUtf16Position(prefix, position) + static_cast<int>(prefix.count(QLatin1Char('\n')));
    }
    return 0;
}

void CEdit::SetSel(int start, int end, BOOL) {
    if (m_line) {
        if (start < 0) {
            m_line->deselect();
            return;
        }
        const int first = ToToolkit(start);
        const int last = end < 0 ? static_cast<int>(m_line->text().size()) : ToToolkit(end);
        m_line->setSelection(first, last - first);
    } else if (m_lines) {
        QTextCursor cursor = m_lines->textCursor();
        if (start < 0) {
            cursor.clearSelection();
        } else {
            const int last = end < 0 ? static_cast<int>(m_lines->toPlainText().size()) : ToToolkit(end);
            cursor.setPosition(ToToolkit(start));
            cursor.setPosition(last, QTextCursor::KeepAnchor);
        }
        m_lines->setTextCursor(cursor);
    }
}

void CEdit::GetSel(int& start, int& end) const {
    start = end = 0;
    if (m_line) {
        if (m_line->hasSelectedText()) {
            start = FromToolkit(m_line->selectionStart());
            end = FromToolkit(m_line->selectionEnd());
        } else {
            start = end = FromToolkit(m_line->cursorPosition());
        }
    } else if (m_lines) {
        const QTextCursor cursor = m_lines->textCursor();
        start = FromToolkit(cursor.selectionStart());
        end = FromToolkit(cursor.selectionEnd());
    }
}

DWORD CEdit::GetSel() const {
    int start = 0, end = 0;
    GetSel(start, end);
    return MAKELONG(static_cast<WORD>(start), static_cast<WORD>(end));
}

void CEdit::ReplaceSel(LPCTSTR text, BOOL) {
    const QString inserted = ToQString(text ? text : "");
    if (m_line) {
        m_line->insert(inserted);
    } else if (m_lines) {
        QString plain = inserted;
        plain.remove(QLatin1Char('\r'));
        m_lines->insertPlainText(plain);
    }
}

void CEdit::SetLimitText(UINT maximum) {
    m_limit = maximum == 0 ? kDefaultLimit : std::min<UINT>(maximum, 0x7FFFFFFE);
    if (m_line)
        m_line->setMaxLength(static_cast<int>(m_limit));
}

UINT CEdit::GetLimitText() const {
    return m_limit;
}

BOOL CEdit::SetReadOnly(BOOL readOnly) {
    ModifyStyle(readOnly ? 0 : ES_READONLY, readOnly ? ES_READONLY : 0);
    m_readOnly = readOnly != 0;
    if (m_line)
        m_line->setReadOnly(m_readOnly);
    if (m_lines)
        m_lines->setReadOnly(m_readOnly);
    return TRUE;
}

void CEdit::SetPasswordChar(TCHAR character) {
    if (m_line)
        m_line->setEchoMode(character ? QLineEdit::Password : QLineEdit::Normal);
}

void CEdit::SetMargins(UINT left, UINT right) {
    if (m_line)
        m_line->setTextMargins(static_cast<int>(left), 0, static_cast<int>(right), 0);
}

BOOL CEdit::GetModify() const {
    if (m_line)
        return m_line->isModified();
    return m_lines && m_lines->document()->isModified();
}

void CEdit::SetModify(BOOL modified) {
    if (m_line)
        m_line->setModified(modified != 0);
    if (m_lines)
        m_lines->document()->setModified(modified != 0);
}

BOOL CEdit::CanUndo() const {
    if (m_line)
        return m_line->isUndoAvailable();
    return m_lines && m_lines->document()->isUndoAvailable();
}

BOOL CEdit::Undo() {
    if (!CanUndo())
        return FALSE;
    if (m_line)
        m_line->undo();
    if (m_lines)
        m_lines->undo();
    return TRUE;
}

void CEdit::EmptyUndoBuffer() {
    if (m_lines)
        m_lines->document()->clearUndoRedoStacks();
    if (m_line) {
        // The line edit keeps its history until its text is set anew.
        const int cursor = m_line->cursorPosition();
        m_quiet = true;
        m_line->setText(m_line->text());
        m_line->setCursorPosition(cursor);
        m_quiet = false;
    }
}

void CEdit::Clear() {
    if (m_line && m_line->hasSelectedText())
        m_line->del();
    if (m_lines)
        m_lines->textCursor().removeSelectedText();
}

void CEdit::Copy() {
    if (m_line)
        m_line->copy();
    if (m_lines)
        m_lines->copy();
}

void CEdit::Cut() {
    if (m_readOnly)
        return;
    if (m_line)
        m_line->cut();
    if (m_lines)
        m_lines->cut();
}

void CEdit::Paste() {
    if (m_readOnly)
        return;
    if (m_line)
        m_line->paste();
    if (m_lines)
        m_lines->paste();
}

int CEdit::GetLineCount() const {
    return m_lines ? m_lines->document()->blockCount() : 1;
}

int CEdit::LineIndex(int line) const {
    if (!m_lines)
        return line <= 0 ? 0 : -1;
    const QTextBlock block =
        line < 0 ? m_lines->textCursor().block() : m_lines->document()->findBlockByNumber(line);
    return block.isValid() ? FromToolkit(block.position()) : -1;
}

int CEdit::LineLength(int offset) const {
    if (!m_lines)
        return GetControlText().GetLength();
    const QTextBlock block =
        offset < 0 ? m_lines->textCursor().block() : m_lines->document()->findBlock(ToToolkit(offset));
    return block.isValid() ? FromQString(block.text()).GetLength() : 0;
}

int CEdit::LineFromChar(int offset) const {
    if (!m_lines)
        return 0;
    const QTextBlock block =
        offset < 0 ? m_lines->textCursor().block() : m_lines->document()->findBlock(ToToolkit(offset));
    return block.isValid() ? block.blockNumber() : 0;
}

int CEdit::GetLine(int line, LPTSTR buffer, int maximum) const {
    if (!buffer || maximum <= 0)
        return 0;
    CString text;
    if (m_lines) {
        const QTextBlock block = m_lines->document()->findBlockByNumber(line);
        if (!block.isValid())
            return 0;
        text = FromQString(block.text());
    } else if (line == 0) {
        text = GetControlText();
    }
    const int count = std::min(text.GetLength(), maximum);
    std::memcpy(buffer, text.GetString(), static_cast<size_t>(count));
    return count;
}

void CEdit::ScrollCaret() {
    if (m_lines)
        m_lines->ensureCursorVisible();
    // A one-line field keeps its selection: bring the caret end into view and select again.
    if (m_line) {
        const bool selected = m_line->hasSelectedText();
        const int start = m_line->selectionStart();
        const int length = m_line->selectedText().length();
        const int cursor = m_line->cursorPosition();
        m_line->setCursorPosition(cursor);
        if (selected) {
            if (cursor == start)
                m_line->setSelection(start + length, -length);
            else
                m_line->setSelection(start, length);
        }
    }
}

LRESULT CEdit::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case EM_GETSEL: {
        int start = 0, end = 0;
        GetSel(start, end);
        if (wParam)
            *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(start);
        if (lParam)
            *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(end);
        return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(start), static_cast<WORD>(end)));
    }
    case EM_SETSEL:
        SetSel(static_cast<int>(static_cast<std::intptr_t>(wParam)), static_cast<int>(lParam));
        return 0;
    case EM_SCROLLCARET:
        ScrollCaret();
        return TRUE;
    case EM_REPLACESEL:
        ReplaceSel(reinterpret_cast<LPCTSTR>(lParam), static_cast<BOOL>(wParam));
        return 0;
    case EM_LIMITTEXT:
        SetLimitText(static_cast<UINT>(wParam));
        return 0;
    case EM_GETLIMITTEXT:
        return static_cast<LRESULT>(GetLimitText());
    case EM_SETREADONLY:
        return SetReadOnly(static_cast<BOOL>(wParam));
    case EM_GETMODIFY:
        return GetModify();
    case EM_SETMODIFY:
        SetModify(static_cast<BOOL>(wParam));
        return 0;
    case EM_GETLINECOUNT:
        return GetLineCount();
    case EM_LINEINDEX:
        return LineIndex(static_cast<int>(static_cast<std::intptr_t>(wParam)));
    case EM_LINELENGTH:
        return LineLength(static_cast<int>(static_cast<std::intptr_t>(wParam)));
    case EM_LINEFROMCHAR:
        return LineFromChar(static_cast<int>(static_cast<std::intptr_t>(wParam)));
    case EM_CANUNDO:
        return CanUndo();
    case EM_UNDO:
    case WM_UNDO:
        return Undo();
    case WM_CUT:
        Cut();
        return 0;
    case WM_COPY:
        Copy();
        return 0;
    case WM_PASTE:
        Paste();
        return 0;
    case WM_CLEAR:
        Clear();
        return 0;
    case WM_SETFOCUS:
        NotifyCommand(EN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        NotifyCommand(EN_KILLFOCUS);
        return 0;
    default:
        return CControlWnd::DefWindowProc(message, wParam, lParam);
    }
}
