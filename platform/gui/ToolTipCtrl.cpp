#include "platform/gui/ToolTipCtrl.h"

#include <algorithm>
#include <cstring>

#include <QFontMetrics>
#include <QHelpEvent>
#include <QPointer>
#include <QToolTip>
#include <QWidget>

#include "platform/core/Charset.h"
#include "platform/gui/ControlStyles.h"
#include "platform/gui/Resource.h"
#include "platform/gui/Wnd.h"

// Shows the tips of the tools with rectangles or callback texts for one window of one tooltip
// control; it lives with the window's widget and asks the control only while it exists.
class CToolTipWatcher : public QObject {
public:
    CToolTipWatcher(const CToolTipCtrl* owner, HWND window, QObject* parent)
        : QObject(parent), m_owner(owner), m_window(window) {}
    const CToolTipCtrl* m_owner;
    HWND m_window;

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::ToolTip || !m_owner)
            return false;
        CWnd* window = CWnd::FromHandle(m_window);
        if (!window)
            return false;
        auto* help = static_cast<QHelpEvent*>(event);
        const POINT point{help->pos().x() - window->GetClientInset(),
                          help->pos().y() - window->GetClientInset()};
        CString text;
        if (!m_owner->GetTipTextAt(window, point, text)) {
            // The toolkit's own tip of the window (a whole-window tool) may still show.
            return false;
        }
        if (text.IsEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), QString::fromStdU16String(Cp932ToUtf16(text)),
                               window->GetWidget());
        return true;
    }
};

CToolTipCtrl::~CToolTipCtrl() {
    const bool wasActive = m_active;
    m_active = false;
    for (const STool& tool : m_tools)
        Apply(tool);
    m_active = wasActive;
    // The watchers stay with their widgets but no longer ask this control.
    for (const STool& tool : m_tools) {
        CWnd* window = CWnd::FromHandle(tool.window);
        if (!window || !window->GetWidget())
            continue;
        for (auto* watcher :
             window->GetWidget()->findChildren<CToolTipWatcher*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (watcher->m_owner == this)
                watcher->m_owner = nullptr;
        }
    }
}

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD) {
    if (!parent || !parent->GetSafeHwnd())
        return FALSE;
    m_parent = parent->GetSafeHwnd();
    m_created = true;
    return TRUE;
}

void CToolTipCtrl::Apply(const STool& tool) const {
    CWnd* window = CWnd::FromHandle(tool.window);
    QWidget* widget = window ? window->GetWidget() : nullptr;
    if (!widget)
        return;
    if (!IsPlain(tool))
        return;
    if (!m_active || tool.text.IsEmpty()) {
        widget->setToolTip(QString());
        return;
    }
    widget->setToolTip(QString::fromStdU16String(Cp932ToUtf16(Wrap(tool.text, tool.window))));
}

void CToolTipCtrl::WatchWindow(HWND handle) {
    CWnd* window = CWnd::FromHandle(handle);
    QWidget* widget = window ? window->GetWidget() : nullptr;
    if (!widget)
        return;
    for (auto* watcher : widget->findChildren<CToolTipWatcher*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (watcher->m_owner == this)
            return;
    }
    widget->installEventFilter(new CToolTipWatcher(this, handle, widget));
}

CString CToolTipCtrl::TextOf(const STool& tool) const {
    if (!tool.callback)
        return tool.text;
    CWnd* parent = CWnd::FromHandle(m_parent);
    if (!parent)
        return CString();
    NMTTDISPINFO info;
    info.hdr.hwndFrom = m_parent;
    info.hdr.idFrom = tool.id ? tool.id : reinterpret_cast<UINT_PTR>(tool.window);
    info.hdr.code = TTN_NEEDTEXTA;
    info.uFlags = tool.id ? 0 : TTF_IDISHWND;
    parent->SendMessage(WM_NOTIFY, static_cast<WPARAM>(info.hdr.idFrom), reinterpret_cast<LPARAM>(&info));
    if (info.lpszText && info.lpszText != LPSTR_TEXTCALLBACK)
        return CString(info.lpszText);
    info.szText[sizeof(info.szText) - 1] = 0;
    return CString(info.szText);
}

CString CToolTipCtrl::Wrap(const CString& text, HWND handle) const {
    CWnd* window = CWnd::FromHandle(handle);
    if (m_maxWidth <= 0 || !window || !window->GetWidget())
        return text;
    // Greedy breaks at the maximum width, at a blank where there is one.
    const QFontMetrics metrics(QToolTip::font());
    const QString source = QString::fromStdU16String(Cp932ToUtf16(text));
    QString wrapped, line;
    for (const QChar character : source) {
        if (character == QLatin1Char('\n')) {
            wrapped += line + character;
            line.clear();
            continue;
        }
        line += character;
        if (metrics.horizontalAdvance(line) > m_maxWidth && line.size() > 1) {
            const qsizetype blank = line.lastIndexOf(QLatin1Char(' '));
            if (blank > 0) {
                wrapped += line.left(blank) + QLatin1Char('\n');
                line = line.mid(blank + 1);
            } else {
                wrapped += line.left(line.size() - 1) + QLatin1Char('\n');
                line = line.right(1);
            }
        }
    }
    wrapped += line;
    return Utf16ToCp932(wrapped.toStdU16String());
}

bool CToolTipCtrl::GetTipTextAt(CWnd* window, POINT point, CString& text) const {
    text.Empty();
    if (!window || !m_active)
        return false;
    const HWND handle = window->GetSafeHwnd();
    // Tools with rectangles first, then the whole window.
    for (int pass = 0; pass < 2; ++pass) {
        for (const STool& tool : m_tools) {
            if (tool.window != handle || tool.hasRect != (pass == 0))
                continue;
            if (tool.hasRect && !(point.x >= tool.rect.left && point.x < tool.rect.right &&
                                  point.y >= tool.rect.top && point.y < tool.rect.bottom))
                continue;
            if (IsPlain(tool))
                return false;
            text = Wrap(TextOf(tool), handle);
            return true;
        }
    }
    return false;
}

BOOL CToolTipCtrl::AddTool(CWnd* window, UINT textId, LPCRECT rect, UINT_PTR id) {
    const CString text = LoadResourceString(textId);
    return AddTool(window, text, rect, id);
}

void CToolTipCtrl::SetToolRect(CWnd* window, UINT_PTR id, LPCRECT rect) {
    if (!window || !rect)
        return;
    for (STool& tool : m_tools) {
        if (tool.window == window->GetSafeHwnd() && tool.id == id) {
            const bool wasPlain = IsPlain(tool);
            tool.hasRect = true;
            tool.rect = *rect;
            if (wasPlain) {
                // The toolkit's whole-window tip gives way to the rectangle.
                if (window->GetWidget())
                    window->GetWidget()->setToolTip(QString());
                WatchWindow(tool.window);
            }
        }
    }
}

void CToolTipCtrl::Pop() {
    QToolTip::hideText();
}

void CToolTipCtrl::SetDelayTime(UINT which, int milliseconds) {
    if (which < 4)
        m_delays[which] = milliseconds;
}

BOOL CToolTipCtrl::AddTool(CWnd* window, LPCTSTR text, LPCRECT rect, UINT_PTR id) {
    if (!m_created || !window || !window->GetSafeHwnd())
        return FALSE;
    DelTool(window, id);
    STool tool{window->GetSafeHwnd(), id, CString()};
    tool.callback = text == LPSTR_TEXTCALLBACK;
    if (!tool.callback)
        tool.text = text ? text : "";
    if (rect) {
        tool.hasRect = true;
        tool.rect = *rect;
    }
    m_tools.push_back(tool);
    Apply(m_tools.back());
    if (!IsPlain(m_tools.back()))
        WatchWindow(tool.window);
    return TRUE;
}

void CToolTipCtrl::DelTool(CWnd* window, UINT_PTR id) {
    if (!window)
        return;
    const HWND handle = window->GetSafeHwnd();
    auto found = std::find_if(m_tools.begin(), m_tools.end(),
                              [&](const STool& tool) { return tool.window == handle && tool.id == id; });
    if (found == m_tools.end())
        return;
    STool removed = *found;
    m_tools.erase(found);
    removed.text.Empty();
    Apply(removed);
}

void CToolTipCtrl::UpdateTipText(LPCTSTR text, CWnd* window, UINT_PTR id) {
    if (!window)
        return;
    for (STool& tool : m_tools) {
        if (tool.window == window->GetSafeHwnd() && tool.id == id) {
            tool.callback = text == LPSTR_TEXTCALLBACK;
            tool.text = tool.callback ? CString() : CString(text ? text : "");
            Apply(tool);
            if (!IsPlain(tool))
                WatchWindow(tool.window);
        }
    }
}

void CToolTipCtrl::GetText(CString& text, CWnd* window, UINT_PTR id) const {
    text.Empty();
    if (!window)
        return;
    for (const STool& tool : m_tools) {
        if (tool.window == window->GetSafeHwnd() && tool.id == id)
            text = tool.text;
    }
}

void CToolTipCtrl::Activate(BOOL activate) {
    m_active = activate != 0;
    for (const STool& tool : m_tools)
        Apply(tool);
}

int CToolTipCtrl::SetMaxTipWidth(int width) {
    const int old = m_maxWidth;
    m_maxWidth = width;
    return old;
}

void CToolTipCtrl::RelayEvent(LPMSG) {}

void SetToolTipDisplayText(NMTTDISPINFO* info, const CString& text) {
    int length = 0;
    while (length < text.GetLength() &&
           length + text.CharLength(length) < static_cast<int>(sizeof(info->szText)))
        length += std::max(text.CharLength(length), 1);
    std::memcpy(info->szText, text.GetString(), static_cast<size_t>(length));
    info->szText[length] = 0;
    info->lpszText = info->szText;
}
