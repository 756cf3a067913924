#pragma once

// Dialogs built from the templates of resources/ (Resource.h): the dialog window gets the
// template's font, its controls are made at their places converted from dialog units with that
// font (a quarter of the font's average character width, an eighth of its height), and
// WM_INITDIALOG runs OnInitDialog, whose default fills the controls by data exchange. DoModal runs
// the dialog in a loop of its own while the other windows take no input; Create shows it
// modeless. Enter presses the default button (IDOK unless SetDefID says otherwise) and Escape and
// the close box send IDCANCEL; OnOK takes the values back (UpdateData) and ends the dialog.

#include <memory>

#include "platform/core/String.h"
#include "platform/gui/GdiObjects.h"
#include "platform/gui/Resource.h"
#include "platform/gui/Wnd.h"

class CDataExchange;
class QEventLoop;

// Command-routing codes of OnCmdMsg: a command, or the update of its menu item or button
// (extra then points to the CCmdUI).
constexpr int CN_COMMAND = 0;
constexpr int CN_UPDATE_COMMAND_UI = -1;

constexpr UINT DM_GETDEFID = WM_USER + 0;
constexpr UINT DM_SETDEFID = WM_USER + 1;
constexpr WORD DC_HASDEFID = 0x534B;

class CDialog : public CWnd {
public:
    CDialog() = default;
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    ~CDialog() override;

    using CWnd::Create;
    // Modeless: creates and, when the template says WS_VISIBLE, shows the dialog.
    virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);
    BOOL CreateIndirect(const SDialogTemplate* dialogTemplate, CWnd* parent = nullptr);
    // A template to run modally instead of the constructor's id.
    BOOL InitModalIndirect(const SDialogTemplate* dialogTemplate, CWnd* parent = nullptr);
    // Runs the dialog until EndDialog; returns its result, -1 when it could not be made.
    virtual INT_PTR DoModal();
    // Ends a modal dialog with result; a modeless one is hidden.
    void EndDialog(int result);
    bool IsModal() const { return m_modal; }

    // Data exchange: save takes the controls' values into the members, otherwise the reverse.
    // False when a value was refused (the control then has the focus).
    BOOL UpdateData(BOOL save = TRUE);

    void GotoDlgCtrl(CWnd* control);
    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void SetDefID(UINT id) { m_defaultId = id; }
    DWORD GetDefID() const { return MAKELONG(static_cast<WORD>(m_defaultId), DC_HASDEFID); }
    // Dialog units to pixels with the dialog's font.
    void MapDialogRect(LPRECT rect) const;
    // The dialog's font (from its template).
    CFont* GetDialogFont() { return &m_font; }

    UINT GetTemplateId() const { return m_templateId; }

protected:
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    virtual void DoDataExchange(CDataExchange* exchange);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) override;
    BOOL PreTranslateMessage(MSG* message) override;
    void OnClose() override;

    // Creates the window and its controls from a template; the window stays hidden.
    BOOL CreateFromTemplate(const SDialogTemplate* dialogTemplate, CWnd* parent);

    UINT m_templateId = 0;
    CWnd* m_parentWindow = nullptr;

private:
    const SDialogTemplate* m_template = nullptr;
    CFont m_font;
    int m_baseX = 6;
    int m_baseY = 13;
    UINT m_defaultId = IDOK;
    bool m_modal = false;
    bool m_ended = false;
    int m_result = -1;
    QEventLoop* m_loop = nullptr;
};

// The average character width and the height of the default dialog font (MS UI Gothic, 9
// points, as the layer maps it): width in the low word, height in the high word.
LONG GetDialogBaseUnits();

// The dialogs and message boxes running modally; the innermost window of the layer (null when
// none). Frames use the count for their modal state.
int GetModalDepth();
CWnd* GetActiveModalWindow();
// The modal loops of other windows (the common dialogs; null for message boxes) count too.
void EnterModalState(CWnd* window);
void LeaveModalState(CWnd* window);

// --- Dialog data exchange ------------------------------------------------------------------------

class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate)
        : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

    // The control with that id; Fail when the dialog has none.
    CWnd* PrepareCtrl(int id);
    CWnd* PrepareEditCtrl(int id);
    // Gives the focus to the last prepared control (an edit also gets all its text selected) and
    // ends the exchange: UpdateData answers FALSE.
    [[noreturn]] void Fail();

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    int m_idLastControl = 0;
    bool m_bEditLastControl = false;
};

void DDX_Control(CDataExchange* exchange, int id, CWnd& control);
void DDX_Text(CDataExchange* exchange, int id, CString& value);
// Numbers: a text that is no number shows a message and fails.
void DDX_Text(CDataExchange* exchange, int id, int& value);
void DDX_Text(CDataExchange* exchange, int id, UINT& value);
void DDX_Text(CDataExchange* exchange, int id, short& value);
void DDX_Text(CDataExchange* exchange, int id, BYTE& value);
void DDX_Text(CDataExchange* exchange, int id, long& value);
void DDX_Text(CDataExchange* exchange, int id, double& value);
void DDX_Text(CDataExchange* exchange, int id, float& value);
// BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE.
void DDX_Check(CDataExchange* exchange, int id, int& value);
// The index of the checked radio button in the group that starts with firstId (-1 none).
void DDX_Radio(CDataExchange* exchange, int firstId, int& value);
void DDX_CBIndex(CDataExchange* exchange, int id, int& index);
void DDX_CBString(CDataExchange* exchange, int id, CString& value);
void DDX_CBStringExact(CDataExchange* exchange, int id, CString& value);
void DDX_LBIndex(CDataExchange* exchange, int id, int& index);
void DDX_LBString(CDataExchange* exchange, int id, CString& value);

// Checks that run while saving: a message and Fail when the value is out of bounds.
void DDV_MaxChars(CDataExchange* exchange, const CString& value, int count);
void DDV_MinMaxInt(CDataExchange* exchange, int value, int minimum, int maximum);
void DDV_MinMaxUInt(CDataExchange* exchange, UINT value, UINT minimum, UINT maximum);
void DDV_MinMaxByte(CDataExchange* exchange, BYTE value, BYTE minimum, BYTE maximum);
void DDV_MinMaxDouble(CDataExchange* exchange, double value, double minimum, double maximum);
