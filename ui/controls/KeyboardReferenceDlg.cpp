#include "ui/controls/KeyboardReferenceDlg.h"

#include "midi/MidiOutDevice.h"
#include "platform/midi/Midi.h"
#include "resources/ResourceIds.h"
#include "song/CindelAccessor.h"
#include "song/Track.h"

CKeyboardReferenceDlg::CKeyboardReferenceDlg(int port, int channel, int markKey, CWnd* parent)
    : CDialog(IDD_KEYBOARD_REFERENCE, parent), m_port(port), m_channel(channel), m_markKey(markKey) {
    const CTrack* track = CCindelAccessor::GetCurrentTrack();
    if (m_port == -1)
        m_port = track ? track->GetPort() : 0;
    if (m_channel == -1)
        m_channel = track ? track->GetChannel() : 0;
}

CKeyboardReferenceDlg::~CKeyboardReferenceDlg() {
    // The keyboard goes before the dialog, so that a key still held is let go while this
    // object can still send its note off.
    m_keyboard.DestroyWindow();
}

BOOL CKeyboardReferenceDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CRect client;
    GetClientRect(&client);
    m_keyboard.Create(this, client, this);
    if (m_markKey != -1)
        m_keyboard.SetMarkKey(m_markKey);
    return TRUE;
}

void CKeyboardReferenceDlg::OnDestroy() {
    // Closing with a key held (Esc, the close box) ends its note.
    m_keyboard.DestroyWindow();
    CDialog::OnDestroy();
}

void CKeyboardReferenceDlg::Send(DWORD message) {
    ICindelHost* host = CCindelAccessor::GetHost();
    if (CMidiOutDevice* device = host ? host->GetOutputDevice(m_port) : nullptr)
        device->SendShort(message);
}

BOOL CKeyboardReferenceDlg::OnKeyboardHover(CKeyboardWnd*, int) {
    return TRUE;
}

BOOL CKeyboardReferenceDlg::OnKeyboardClick(CKeyboardWnd*, int key) {
    if (key == -1)
        return TRUE;
    m_key = key;
    EndDialog(IDOK);
    return TRUE;
}

BOOL CKeyboardReferenceDlg::OnKeyboardRightClick(CKeyboardWnd*, int) {
    return TRUE;
}

BOOL CKeyboardReferenceDlg::OnKeyboardKeyDown(CKeyboardWnd*, int key) {
    Send(MakeMidiShortMessage(static_cast<BYTE>(0x90 | (m_channel & 0x0F)), key, kVelocity));
    return TRUE;
}

BOOL CKeyboardReferenceDlg::OnKeyboardKeyUp(CKeyboardWnd*, int key) {
    Send(MakeMidiShortMessage(static_cast<BYTE>(0x80 | (m_channel & 0x0F)), key, 0));
    return TRUE;
}
