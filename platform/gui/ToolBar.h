#pragma once

// Toolbars: a row of buttons for commands (pictures from an image list), separators, and slots
// for child controls: a separator whose command is a child window's id keeps that window at its
// place while the toolkit lays the bar out (docked at a side, wrapped, floating). A click sends
// WM_COMMAND with the button's id to the owner; the drop-down part of a TBSTYLE_DROPDOWN button
// sends TBN_DROPDOWN. Tooltips (CBRS_TOOLTIPS) ask the owner with TTN_NEEDTEXT; hovering shows
// the command's prompt in the frame's status bar (CBRS_FLYBY). On idle the frame's update
// handlers enable and check the buttons.

#include <map>
#include <vector>

#include "platform/gui/ControlBar.h"

class CImageList;
class QAction;

constexpr BYTE TBSTATE_CHECKED = 0x01;
constexpr BYTE TBSTATE_PRESSED = 0x02;
constexpr BYTE TBSTATE_ENABLED = 0x04;
constexpr BYTE TBSTATE_HIDDEN = 0x08;
constexpr BYTE TBSTATE_INDETERMINATE = 0x10;
constexpr BYTE TBSTATE_WRAP = 0x20;

constexpr BYTE TBSTYLE_BUTTON = 0x00;
constexpr BYTE TBSTYLE_SEP = 0x01;
constexpr BYTE TBSTYLE_CHECK = 0x02;
constexpr BYTE TBSTYLE_GROUP = 0x04;
constexpr BYTE TBSTYLE_CHECKGROUP = TBSTYLE_GROUP | TBSTYLE_CHECK;
constexpr BYTE TBSTYLE_DROPDOWN = 0x08;
constexpr BYTE TBSTYLE_AUTOSIZE = 0x10;
constexpr BYTE TBSTYLE_NOPREFIX = 0x20;
constexpr DWORD TBSTYLE_TOOLTIPS = 0x0100;
constexpr DWORD TBSTYLE_WRAPABLE = 0x0200;
constexpr DWORD TBSTYLE_FLAT = 0x0800;
constexpr DWORD TBSTYLE_LIST = 0x1000;
constexpr DWORD TBSTYLE_EX_DRAWDDARROWS = 0x00000001;

// The framework's button styles (CToolBar::SetButtonStyle).
constexpr UINT TBBS_BUTTON = TBSTYLE_BUTTON;
constexpr UINT TBBS_SEPARATOR = TBSTYLE_SEP;
constexpr UINT TBBS_CHECKBOX = TBSTYLE_CHECK;
constexpr UINT TBBS_GROUP = TBSTYLE_GROUP;
constexpr UINT TBBS_CHECKGROUP = TBSTYLE_CHECKGROUP;
constexpr UINT TBBS_DROPDOWN = TBSTYLE_DROPDOWN;
constexpr UINT TBBS_CHECKED = TBSTATE_CHECKED << 8;
constexpr UINT TBBS_INDETERMINATE = TBSTATE_INDETERMINATE << 8;
constexpr UINT TBBS_DISABLED = TBSTATE_ENABLED << 8;
constexpr UINT TBBS_PRESSED = TBSTATE_PRESSED << 8;

constexpr UINT TB_ENABLEBUTTON = WM_USER + 1;
constexpr UINT TB_CHECKBUTTON = WM_USER + 2;
constexpr UINT TB_PRESSBUTTON = WM_USER + 3;
constexpr UINT TB_HIDEBUTTON = WM_USER + 4;
constexpr UINT TB_ISBUTTONENABLED = WM_USER + 9;
constexpr UINT TB_ISBUTTONCHECKED = WM_USER + 10;
constexpr UINT TB_SETSTATE = WM_USER + 17;
constexpr UINT TB_GETSTATE = WM_USER + 18;
constexpr UINT TB_ADDBUTTONS = WM_USER + 20;
constexpr UINT TB_INSERTBUTTON = WM_USER + 21;
constexpr UINT TB_DELETEBUTTON = WM_USER + 22;
constexpr UINT TB_GETBUTTON = WM_USER + 23;
constexpr UINT TB_BUTTONCOUNT = WM_USER + 24;
constexpr UINT TB_COMMANDTOINDEX = WM_USER + 25;
constexpr UINT TB_GETITEMRECT = WM_USER + 29;
constexpr UINT TB_BUTTONSTRUCTSIZE = WM_USER + 30;
constexpr UINT TB_SETBUTTONSIZE = WM_USER + 31;
constexpr UINT TB_SETBITMAPSIZE = WM_USER + 32;
constexpr UINT TB_AUTOSIZE = WM_USER + 33;
constexpr UINT TB_SETIMAGELIST = WM_USER + 48;
constexpr UINT TB_GETIMAGELIST = WM_USER + 49;
constexpr UINT TB_HITTEST = WM_USER + 69;
constexpr UINT TB_SETEXTENDEDSTYLE = WM_USER + 84;
constexpr UINT TB_GETEXTENDEDSTYLE = WM_USER + 85;

constexpr UINT TBN_DROPDOWN = static_cast<UINT>(-710);
constexpr LRESULT TBDDRET_DEFAULT = 0;

struct TBBUTTON {
    int iBitmap = 0;
    int idCommand = 0;
    BYTE fsState = 0;
    BYTE fsStyle = 0;
    BYTE bReserved[6] = {};
    DWORD_PTR dwData = 0;
    INT_PTR iString = 0;
};
using LPTBBUTTON = TBBUTTON*;

struct NMTOOLBAR {
    NMHDR hdr;
    int iItem = 0;
    TBBUTTON tbButton;
    int cchText = 0;
    LPSTR pszText = nullptr;
    RECT rcButton;
};
using LPNMTOOLBAR = NMTOOLBAR*;

class CToolBar : public CControlBar {
public:
    CToolBar();
    ~CToolBar() override;

    using CControlBar::Create;
    using CControlBar::CreateEx;
    // parent is the frame; style holds the window and bar styles (WS_CHILD | WS_VISIBLE |
    // CBRS_TOP ...), controlStyle the toolbar's own (TBSTYLE_FLAT...).
    BOOL CreateEx(CWnd* parent, DWORD controlStyle = TBSTYLE_FLAT,
                  DWORD style = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect borders = CRect(0, 0, 0, 0),
                  UINT id = AFX_IDW_TOOLBAR);
    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT id = AFX_IDW_TOOLBAR);

    // Buttons from ids (ID_SEPARATOR for separators), pictures in order.
    BOOL SetButtons(const UINT* ids, int count);
    void SetSizes(CSize button, CSize image);
    void SetHeight(int height);
    CImageList* SetImageList(CImageList* images);
    int GetCount() const { return static_cast<int>(m_buttons.size()); }
    UINT GetItemID(int index) const;
    // The button's rectangle in the bar's client coordinates.
    void GetItemRect(int index, LPRECT rect) const;
    int CommandToIndex(UINT id) const;
    UINT GetButtonStyle(int index) const;
    void SetButtonStyle(int index, UINT style);
    void GetButtonInfo(int index, UINT& id, UINT& style, int& image) const;
    void SetButtonInfo(int index, UINT id, UINT style, int image);
    BOOL SetButtonText(int index, LPCTSTR text);
    CString GetButtonText(int index) const;
    // The button index at a client point, -1 for none (separators and slots are no buttons).
    int HitTestButton(CPoint point) const;

    // Buttons in the form of the toolbar control's messages.
    BOOL AddButtons(int count, const TBBUTTON* buttons);
    BOOL InsertButton(int index, const TBBUTTON* button);
    BOOL DeleteButton(int index);
    BOOL GetButton(int index, TBBUTTON* button) const;
    DWORD SetExtendedStyle(DWORD style);
    DWORD GetExtendedStyle() const { return m_extendedStyle; }

    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
    CSize CalcFixedLayout(BOOL stretch, BOOL horizontal) override;

protected:
    QWidget* CreateWidget(QWidget* parentWidget, const CREATESTRUCT& create) override;
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    friend class CToolCmdUI;
    friend class CToolBarEntry;
    friend class CToolBarButtonWidget;
    friend class CToolBarAction;
    void Rebuild();
    // Shows the button's state on its entry; only what differs from what the entry shows is
    // set, so that the idle updates change (and repaint) nothing while nothing changes.
    // pictureChanged makes the picture be set again (a new image list).
    void ApplyButton(int index, bool pictureChanged = false);
    void OnButtonClicked(int index);
    void OnDropDown(int index);
    void KeepSlotWindows();
    QWidget* ButtonWidget(int index) const;

    std::vector<TBBUTTON> m_buttons;
    std::vector<CString> m_texts;
    std::vector<QAction*> m_actions;
    // What each entry shows now, as ApplyButton set it last.
    struct SShown {
        bool valid = false;
        BYTE state = 0;
        BYTE style = 0;
        int image = -1;
        CString text;
    };
    std::vector<SShown> m_shown;
    // Where each slot's child window sits relative to its slot.
    std::map<UINT, CPoint> m_slotOffsets;
    CImageList* m_images = nullptr;
    HIMAGELIST m_imageHandle = nullptr;
    CSize m_buttonSize = CSize(23, 22);
    CSize m_imageSize = CSize(16, 15);
    DWORD m_extendedStyle = 0;
    DWORD m_controlStyle = 0;
};
