#include "app/SMFReadPortDlg.h"

#include "midi/MidiOutPort.h"
#include "platform/gui/ListBox.h"
#include "resources/ResourceIds.h"

CSMFReadPortDlg::CSMFReadPortDlg(CWnd* parent, const CMidiOutPort* ports)
    : CDialog(IDD_SMF_READ_PORT, parent), m_ports(ports) {}

void CSMFReadPortDlg::DoDataExchange(CDataExchange* exchange) {
    CDialog::DoDataExchange(exchange);
    DDX_LBIndex(exchange, IDC_SMF_READ_PORT_LIST, m_port);
}

BOOL CSMFReadPortDlg::OnInitDialog() {
    // The lines come first, so that the data exchange can select the chosen one.
    if (auto* list = dynamic_cast<CListBox*>(GetDlgItem(IDC_SMF_READ_PORT_LIST))) {
        for (int port = 0; port < CMidiOutPort::kPortCount; ++port) {
            const CString device = m_ports ? m_ports[port].GetDevName() : CString();
            const CString module = m_ports ? m_ports[port].GetModuleName() : CString();
            list->AddString(FormatText("%c: %s (%s)", 'A' + port, device.GetString(), module.GetString()));
        }
    }
    return CDialog::OnInitDialog();
}

BOOL CSMFReadPortDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_SMF_READ_PORT_LIST && HIWORD(wParam) == LBN_DBLCLK) {
        OnOK();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}
