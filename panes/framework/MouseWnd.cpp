#include "panes/framework/MouseWnd.h"

#include <unordered_set>

#include "ui/controls/WindowHelpers.h"

namespace {

// Every constructed and not yet destroyed mouse window. Made on first use and freed when the
// last window goes, so that a window that outlives the other statics still finds it.
std::unordered_set<const CMouseWnd*>* g_liveWindows = nullptr;
// The mouse window that received WM_SETFOCUS last.
CMouseWnd* g_lastFocused = nullptr;

} // namespace

CMouseWnd::CToolCall::CToolCall(CMouseWnd* window) : m_window(window) {
    ++m_window->m_toolCallDepth;
}

CMouseWnd::CToolCall::~CToolCall() {
    if (--m_window->m_toolCallDepth == 0)
        m_window->m_retiredTools.clear();
}

CMouseWnd::CMouseWnd() : m_pTool(std::make_unique<CMouseTool>()) {
    if (!g_liveWindows)
        g_liveWindows = new std::unordered_set<const CMouseWnd*>();
    g_liveWindows->insert(this);
}

CMouseWnd::~CMouseWnd() {
    m_pTool.reset();
    m_retiredTools.clear();
    g_liveWindows->erase(this);
    if (g_liveWindows->empty()) {
        delete g_liveWindows;
        g_liveWindows = nullptr;
    }
    // A later window may be built at the same address: it must not count as the last focused.
    if (g_lastFocused == this)
        g_lastFocused = nullptr;
}

void CMouseWnd::SetTool(std::unique_ptr<CMouseTool> tool) {
    if (!tool)
        tool = std::make_unique<CMouseTool>();
    if (m_toolCallDepth > 0)
        m_retiredTools.push_back(std::move(m_pTool));
    m_pTool = std::move(tool);
}

CMouseWnd* CMouseWnd::GetLastFocused() {
    if (g_lastFocused && g_liveWindows && g_liveWindows->count(g_lastFocused))
        return g_lastFocused;
    return nullptr;
}

BOOL CMouseWnd::IsFocusOnClick() const {
    return FALSE;
}

BOOL CMouseWnd::WantsMouseLeave() const {
    return FALSE;
}

void CMouseWnd::TakeFocusOnClick() {
    if (IsFocusOnClick())
        SetFocus();
}

BOOL CMouseWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message == WM_MOUSELEAVE) {
        OnMouseLeave();
        *result = 1;
        return TRUE;
    }
    return CWnd::OnWndMsg(message, wParam, lParam, result);
}

BOOL CMouseWnd::OnSetCursor(CWnd* window, UINT hitTest, UINT message) {
    if (window == this && hitTest == static_cast<UINT>(HTCLIENT)) {
        CToolCall call(this);
        if (m_pTool->OnSetCursor())
            return TRUE;
    }
    return CWnd::OnSetCursor(window, hitTest, message);
}

void CMouseWnd::OnLButtonDown(UINT flags, CPoint point) {
    TakeFocusOnClick();
    CToolCall call(this);
    m_pTool->OnLButtonDown(flags, point);
}

void CMouseWnd::OnLButtonUp(UINT flags, CPoint point) {
    CToolCall call(this);
    m_pTool->OnLButtonUp(flags, point);
}

void CMouseWnd::OnLButtonDblClk(UINT flags, CPoint point) {
    CToolCall call(this);
    m_pTool->OnLButtonDblClk(flags, point);
}

void CMouseWnd::OnRButtonDown(UINT flags, CPoint point) {
    TakeFocusOnClick();
    CToolCall call(this);
    m_pTool->OnRButtonDown(flags, point);
}

void CMouseWnd::OnRButtonUp(UINT flags, CPoint point) {
    CToolCall call(this);
    m_pTool->OnRButtonUp(flags, point);
}

void CMouseWnd::OnRButtonDblClk(UINT flags, CPoint point) {
    CToolCall call(this);
    m_pTool->OnRButtonDblClk(flags, point);
}

void CMouseWnd::OnMButtonDown(UINT flags, CPoint point) {
    TakeFocusOnClick();
    BOOL handled;
    {
        CToolCall call(this);
        handled = m_pTool->OnMButtonDown(flags, point);
    }
    if (!handled)
        Default();
}

void CMouseWnd::OnMButtonUp(UINT flags, CPoint point) {
    BOOL handled;
    {
        CToolCall call(this);
        handled = m_pTool->OnMButtonUp(flags, point);
    }
    if (!handled)
        Default();
}

void CMouseWnd::OnMButtonDblClk(UINT flags, CPoint point) {
    BOOL handled;
    {
        CToolCall call(this);
        handled = m_pTool->OnMButtonDblClk(flags, point);
    }
    if (!handled)
        Default();
}

void CMouseWnd::OnMouseMove(UINT flags, CPoint point) {
    {
        CToolCall call(this);
        m_pTool->OnMouseMove(flags, point);
    }
    if (WantsMouseLeave() && !m_bLeaveTracking) {
        m_bLeaveTracking = TRUE;
        TrackMouseLeave(this);
    }
}

void CMouseWnd::OnMouseLeave() {
    m_bLeaveTracking = FALSE;
    CToolCall call(this);
    m_pTool->OnMouseLeave();
}

void CMouseWnd::OnTimer(UINT_PTR id) {
    CToolCall call(this);
    m_pTool->OnTimer(static_cast<UINT>(id));
}

void CMouseWnd::OnSetFocus(CWnd* oldWindow) {
    CWnd::OnSetFocus(oldWindow);
    g_lastFocused = this;
}
