#pragma once

// Asks, before a Standard MIDI File is imported, at which of the view's sixteen output ports the
// imported tracks begin. Each line shows the port letter, the device and the instrument
// definition; a double click confirms like OK. GetPort answers the chosen line (0 = port A).

#include "platform/gui/Dialog.h"

class CMidiOutPort;

class CSMFReadPortDlg : public CDialog {
public:
    // ports: the view's sixteen ports (CMidiOutPort::kPortCount), read while the dialog
    // initialises; null shows sixteen lines without names.
    CSMFReadPortDlg(CWnd* parent, const CMidiOutPort* ports);

    int GetPort() const { return m_port; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    const CMidiOutPort* m_ports;
    int m_port = 0;
};
