#pragma once

// The status bar: panes in a row at the bottom of the frame. Pane 0 (ID_SEPARATOR) takes the
// free width and shows the frame's messages and menu prompts; every other pane is as wide as the
// string of its indicator id in the string table, which it shows until the program sets a text.

#include <vector>

#include "platform/gui/ControlBar.h"

class QLabel;

constexpr UINT SBPS_NORMAL = 0x0000;
constexpr UINT SBPS_NOBORDERS = 0x0100;
constexpr UINT SBPS_POPOUT = 0x0200;
constexpr UINT SBPS_DISABLED = 0x04000000;
constexpr UINT SBPS_STRETCH = 0x08000000;

class CStatusBar : public CControlBar {
public:
    CStatusBar();
    ~CStatusBar() override;

    using CControlBar::Create;
    using CControlBar::CreateEx;
    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                UINT id = AFX_IDW_STATUS_BAR);
    BOOL CreateEx(CWnd* parent, DWORD controlStyle = 0, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                  UINT id = AFX_IDW_STATUS_BAR);

    BOOL SetIndicators(const UINT* ids, int count);
    int GetCount() const { return static_cast<int>(m_panes.size()); }
    BOOL SetPaneText(int index, LPCTSTR text, BOOL update = TRUE);
    CString GetPaneText(int index) const;
    void GetPaneInfo(int index, UINT& id, UINT& style, int& width) const;
    void SetPaneInfo(int index, UINT id, UINT style, int width);
    UINT GetPaneStyle(int index) const;
    void SetPaneStyle(int index, UINT style);
    UINT GetItemID(int index) const;
    int CommandToIndex(UINT id) const;
    void GetItemRect(int index, LPRECT rect) const;

    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
    CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override;

protected:
    QWidget* CreateWidget(QWidget* parentWidget, const CREATESTRUCT& create) override;
    CString GetControlText() const override;
    void SetControlText(const CString& text) override;

private:
    friend CString GetShownStatusPaneText(CWnd* statusBar, int pane);
    struct SPane {
        UINT id = 0;
        UINT style = 0;
        int width = 0;
        CString text;
        QLabel* label = nullptr;
    };
    void ApplyPane(int index);
    std::vector<SPane> m_panes;
};
