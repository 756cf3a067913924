#pragma once

// Tooltips: each tool's text is shown by the toolkit while the pointer rests over its window, or
// over a rectangle of the window's client area when the tool has one. A tool whose text is
// LPSTR_TEXTCALLBACK asks the tooltip's parent for it each time with WM_NOTIFY TTN_NEEDTEXTA
// (an NMTTDISPINFO whose idFrom is the tool's id, or the window's handle with TTF_IDISHWND). Long
// texts wrap at the maximum tip width when one is set.

#include <vector>

#include "platform/core/String.h"
#include "platform/gui/Messages.h"

class CWnd;

constexpr UINT TTS_ALWAYSTIP = 0x01;
constexpr UINT TTS_NOPREFIX = 0x02;

struct NMTTDISPINFO;

// Answers a TTN_NEEDTEXT notification with text in its 80-byte buffer, cut at the buffer's end
// without splitting a double-byte character.
void SetToolTipDisplayText(NMTTDISPINFO* info, const CString& text);

class CToolTipCtrl {
public:
    CToolTipCtrl() = default;
    CToolTipCtrl(const CToolTipCtrl&) = delete;
    CToolTipCtrl& operator=(const CToolTipCtrl&) = delete;
    ~CToolTipCtrl();

    BOOL Create(CWnd* parent, DWORD style = 0);
    BOOL AddTool(CWnd* window, LPCTSTR text, LPCRECT rect = nullptr, UINT_PTR id = 0);
    // The text from the string table.
    BOOL AddTool(CWnd* window, UINT textId, LPCRECT rect = nullptr, UINT_PTR id = 0);
    // Moves a tool's rectangle (client coordinates of its window).
    void SetToolRect(CWnd* window, UINT_PTR id, LPCRECT rect);
    // The text a tool shows at a client point of window (asking for callback texts); false when
    // no tool covers the point.
    bool GetTipTextAt(CWnd* window, POINT point, CString& text) const;
    // Hides a tip that is shown.
    void Pop();
    // The toolkit has one set of delays for all tips: the values are kept, not applied.
    void SetDelayTime(UINT which, int milliseconds);
    int GetMaxTipWidth() const { return m_maxWidth; }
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
        bool hasRect = false;
        RECT rect{};
        bool callback = false;
    };
    void Apply(const STool& tool) const;
    // Whether the toolkit's own tip of the whole window can show the tool.
    static bool IsPlain(const STool& tool) { return !tool.hasRect && !tool.callback; }
    void WatchWindow(HWND window);
    CString TextOf(const STool& tool) const;
    CString Wrap(const CString& text, HWND window) const;
    friend class CToolTipWatcher;

    std::vector<STool> m_tools;
    HWND m_parent = nullptr;
    bool m_created = false;
    bool m_active = true;
    int m_maxWidth = -1;
    int m_delays[4] = {-1, -1, -1, -1};
};

constexpr UINT TTDT_AUTOMATIC = 0;
constexpr UINT TTDT_RESHOW = 1;
constexpr UINT TTDT_AUTOPOP = 2;
constexpr UINT TTDT_INITIAL = 3;
