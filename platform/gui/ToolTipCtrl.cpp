#include "platform/gui/ToolTipCtrl.h"

#include <algorithm>

#include <QWidget>

#include "platform/core/Charset.h"
#include "platform/gui/Wnd.h"

CToolTipCtrl::~CToolTipCtrl() {
    const bool wasActive = m_active;
    m_active = false;
    for (const STool& tool : m_tools)
        Apply(tool);
    m_active = wasActive;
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
    if (!m_active || tool.text.IsEmpty()) {
        widget->setToolTip(QString());
        return;
    }
    widget->setToolTip(QString::fromStdU16String(Cp932ToUtf16(tool.text)));
}

BOOL CToolTipCtrl::AddTool(CWnd* window, LPCTSTR text, LPCRECT, UINT_PTR id) {
    if (!m_created || !window || !window->GetSafeHwnd())
        return FALSE;
    DelTool(window, id);
    m_tools.push_back(STool{window->GetSafeHwnd(), id, text ? text : ""});
    Apply(m_tools.back());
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
            tool.text = text ? text : "";
            Apply(tool);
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
