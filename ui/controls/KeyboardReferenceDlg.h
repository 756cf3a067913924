#pragma once

// A small modal dialog that picks one key on a keyboard (CKeyboardWnd over its whole client
// area). The keys held sound on a port and channel (those of the current track by default) with
// velocity 100; the clicked key is the result and ends the dialog with IDOK.

#include "platform/gui/Dialog.h"
#include "ui/controls/KeyboardWnd.h"

class CKeyboardReferenceDlg : public CDialog, public CKeyboardWndEvent {
public:
    static constexpr BYTE kVelocity = 100;

    // port and channel -1: the current track's; markKey -1 marks no key.
    CKeyboardReferenceDlg(int port, int channel, int markKey, CWnd* parent = nullptr);
    ~CKeyboardReferenceDlg() override;

    // The chosen key after IDOK; -1 before.
    int GetKey() const { return m_key; }
    CKeyboardWnd* GetKeyboard() { return &m_keyboard; }

    BOOL OnKeyboardHover(CKeyboardWnd* kbd, int key) override;
    BOOL OnKeyboardClick(CKeyboardWnd* kbd, int key) override;
    BOOL OnKeyboardRightClick(CKeyboardWnd* kbd, int key) override;
    BOOL OnKeyboardKeyDown(CKeyboardWnd* kbd, int key) override;
    BOOL OnKeyboardKeyUp(CKeyboardWnd* kbd, int key) override;

protected:
    BOOL OnInitDialog() override;
    void OnDestroy() override;

private:
    void Send(DWORD message);

    int m_port;
    int m_channel;
    int m_markKey;
    int m_key = -1;
    CKeyboardWnd m_keyboard;
};
