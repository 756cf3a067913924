#include "recording/RecordDlg.h"

#include <algorithm>

#include "foundation/IniFile.h"
#include "midi/MidiInEventListenerManager.h"
#include "platform/gui/VirtualKeys.h"
#include "recording/RecordStepKeyboardWnd.h"
#include "ui/controls/EditInt.h"
#include "ui/controls/EditTick.h"
#include "ui/frame/FrameServices.h"
#include "ui/frame/ViewServices.h"

CRecordDlg::CRecordDlg(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}

CRecordDlg::~CRecordDlg() {
    if (GetSafeHwnd())
        DestroyWindow();
    if (m_icon)
        DestroyIcon(m_icon);
}

BOOL CRecordDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (IFrameServices* frame = GetFrameServices()) {
        m_icon = ImageList_GetIcon(&frame->GetImageList(), GetIconIndex(), 0);
        if (m_icon)
            SetIcon(m_icon, FALSE);
    }
    CRect rect;
    GetWindowRect(&rect);
    int position[2] = {rect.left, rect.top};
    CIniFile file(IFrameServices::GetWindowIniName(), CIniFile::kUserFolder);
    file.ExchangeIntPair(false, GetSectionName(), "WinPos", position);
    SetWindowPos(nullptr, position[0], position[1], 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (IFrameServices* frame = GetFrameServices())
        if (CMidiInEventListenerManager* listeners = frame->GetMidiInListeners())
            listeners->AddListener(this);
    return TRUE;
}

void CRecordDlg::OnDestroy() {
    CDialog::OnDestroy();
    if (IFrameServices* frame = GetFrameServices())
        if (CMidiInEventListenerManager* listeners = frame->GetMidiInListeners())
            listeners->RemoveListener(this);
    // Stored as the position that moving the window takes: where the toolkit reports a shown
    // frame can stand apart from where it was put, and the dialog would creep on every reopening.
    CRect rect;
    GetWindowRect(&rect);
    SetWindowPos(nullptr, rect.left, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    CRect moved;
    GetWindowRect(&moved);
    int position[2] = {2 * rect.left - moved.left, 2 * rect.top - moved.top};
    CIniFile file(IFrameServices::GetWindowIniName(), CIniFile::kUserFolder);
    file.ExchangeIntPair(true, GetSectionName(), "WinPos", position);
}

void CRecordDlg::OnOK() {
    if (IFrameServices* frame = GetFrameServices())
        frame->CloseRecordDialog();
}

void CRecordDlg::OnCancel() {
    if (IFrameServices* frame = GetFrameServices())
        frame->CloseRecordDialog();
}

BOOL CRecordDlg::PreTranslateMessage(MSG* message) {
    if (message->message == WM_KEYDOWN && message->wParam == VK_TAB && GetKeyState(VK_CONTROL) < 0) {
        if (IViewServices* view = GetViewServices())
            view->GetViewWnd()->SetFocus();
        return TRUE;
    }
    return CDialog::PreTranslateMessage(message);
}

bool CRecordDlg::PreTranslateKey(BYTE virtualKey) {
    if (virtualKey == VK_TAB && GetKeyState(VK_CONTROL) < 0) {
        SetFocus();
        // The dialog's own window takes no focus: a control of it does.
        CWnd* focus = CWnd::GetFocus();
        if (focus != this && !IsChild(focus))
            NextDlgCtrl();
        return true;
    }
    return false;
}

CRect CRecordDlg::GetChildRect(int id) {
    CRect rect(0, 0, 0, 0);
    if (CWnd* child = GetDlgItem(id)) {
        child->GetWindowRect(&rect);
        ScreenToClient(&rect);
    }
    return rect;
}

CSize CRecordDlg::CreateOnScreenKeyboard(CRecordStepKeyboardWnd& keyboard, CRecordStepKeyboardWndEvent* owner,
                                         int placeId, int margin) {
    if (CWnd* place = GetDlgItem(placeId)) {
        const CRect rect = GetChildRect(placeId);
        place->ShowWindow(SW_HIDE);
        keyboard.Create(this, rect.left, rect.top, owner);
    }
    CRect window;
    GetWindowRect(&window);
    CRect client;
    GetClientRect(&client);
    CRect area(0, 0, 0, 0);
    if (keyboard.GetSafeHwnd()) {
        keyboard.GetWindowRect(&area);
        ScreenToClient(&area);
    }
    const int clientWidth = area.right + margin;
    const int clientHeight = std::max(client.Height(), area.bottom + margin);
    return CSize(window.Width() - client.Width() + clientWidth,
                 window.Height() - client.Height() + clientHeight);
}

void CRecordDlg::ShowPcKeyboardPart(bool show, int separatorId, int placeId, CSize fullSize,
                                    int narrowWidth) {
    if (!GetSafeHwnd())
        return;
    if (GetDlgItem(separatorId)) {
        const int line = GetChildRect(separatorId).left;
        for (CWnd* child = GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
            if (child->GetDlgCtrlID() == placeId)
                continue;
            CRect rect;
            child->GetWindowRect(&rect);
            ScreenToClient(&rect);
            if (rect.left >= line)
                child->ShowWindow(show ? SW_SHOW : SW_HIDE);
        }
    }
    CRect window;
    GetWindowRect(&window);
    CRect client;
    GetClientRect(&client);
    const int width = show ? fullSize.cx : window.Width() - client.Width() + narrowWidth;
    SetWindowPos(nullptr, 0, 0, width, window.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

CMidiInEventListener* CRecordDlg::GetInputSink() {
    IFrameServices* frame = GetFrameServices();
    return frame ? frame->GetMidiInListeners() : nullptr;
}

BYTE CRecordDlg::GetInputChannel() {
    IViewServices* view = GetViewServices();
    return view ? view->GetMidiInChannel() : 0;
}

namespace {

bool IsEditingKey(BYTE key) {
    return key == VK_BACK || key == VK_DELETE || key == VK_LEFT || key == VK_RIGHT || key == VK_HOME ||
           key == VK_END;
}

bool IsDigitKey(BYTE key) {
    return (key >= '0' && key <= '9') || (key >= VK_NUMPAD0 && key <= VK_NUMPAD0 + 9);
}

bool IsCharacterKey(BYTE key) {
    return key == VK_SPACE || IsDigitKey(key) || (key >= 'A' && key <= 'Z') ||
           (key >= VK_MULTIPLY && key <= VK_DIVIDE) || (key >= VK_OEM_1 && key <= VK_OEM_3) ||
           (key >= VK_OEM_4 && key <= VK_OEM_8) || key == VK_OEM_102;
}

} // namespace

bool CRecordDlg::IsFieldKey(BYTE virtualKey) {
    CWnd* focus = CWnd::GetFocus();
    if (!focus || !IsChild(focus))
        return false;
    const bool numberField = dynamic_cast<CEditInt*>(focus) != nullptr;
    const bool positionField = dynamic_cast<CEditTick*>(focus) != nullptr;
    if (!numberField && !positionField)
        return false;
    if (IsEditingKey(virtualKey))
        return true;
    // With Ctrl or Alt a key types nothing: it keeps its meaning in the dialog.
    if (GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0)
        return false;
    if (positionField)
        return IsCharacterKey(virtualKey);
    return IsDigitKey(virtualKey) || virtualKey == VK_OEM_MINUS || virtualKey == VK_SUBTRACT;
}
