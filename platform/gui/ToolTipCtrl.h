#pragma once

// Tooltips for whole windows: each tool's text is shown by the toolkit while the pointer rests
// over the window. Tools for parts of a window and the tooltip messages are not provided.

#include <vector>

#include "platform/core/String.h"
#include "platform/gui/Messages.h"

class CWnd;

constexpr UINT TTS_ALWAYSTIP = 0x01;
constexpr UINT TTS_NOPREFIX = 0x02;

class CToolTipCtrl {
public:
    CToolTipCtrl() = default;
    CToolTipCtrl(const CToolTipCtrl&) = delete;
    CToolTipCtrl& operator=(const CToolTipCtrl&) = delete;
    ~CToolTipCtrl();

    BOOL Create(CWnd* parent, DWORD style = 0);
    BOOL AddTool(CWnd* window, LPCTSTR text, LPCRECT rect = nullptr, UINT_PTR id = 0);
    void DelTool(CWnd* window, UINT_PTR id = 0);
    void UpdateTipText(LPCTSTR text, CWnd* window, UINT_PTR id = 0);
    void GetText(CString& text, CWnd* window, UINT_PTR id = 0) const;
    void Activate(BOOL activate);
    int SetMaxTipWidth(int width);
    int GetToolCount() const { return static_cast<int>(m_tools.size()); }
    // The toolkit watches the pointer itself; relaying is accepted and changes nothing.
    void RelayEvent(LPMSG message);
    BOOL IsActive() const { return m_active; }
    HWND GetSafeHwnd() const { return m_created ? m_parent : nullptr; }

private:
    struct STool {
        HWND window;
        UINT_PTR id;
        CString text;
    };
    void Apply(const STool& tool) const;

    std::vector<STool> m_tools;
    HWND m_parent = nullptr;
    bool m_created = false;
    bool m_active = true;
    int m_maxWidth = -1;
};
