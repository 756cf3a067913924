#include "dialogs/MetronomeDlg.h"

#include <algorithm>

#include "midi/MidiOutPort.h"
#include "platform/gui/Button.h"
#include "resources/RecordDialogIds.h"
#include "ui/controls/KeyboardReferenceDlg.h"
#include "ui/frame/FrameServices.h"
#include "ui/frame/ViewServices.h"

namespace {

constexpr int kKeyboardImage = 120;
constexpr int kPortCount = 16;

} // namespace

CMetronomeDlg::CMetronomeDlg(BYTE port, BYTE channel, BYTE firstKey, BYTE otherKey, CWnd* parent)
    : CDialog(IDD_METRONOME, parent), m_port(static_cast<BYTE>(port & 0x0F)),
      m_channel(static_cast<BYTE>(channel & 0x0F)), m_firstKey(static_cast<BYTE>(firstKey & 0x7F)),
      m_otherKey(static_cast<BYTE>(otherKey & 0x7F)) {}

BOOL CMetronomeDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_portCombo.SubclassDlgItem(IDC_METRONOME_PORT, this);
    IViewServices* view = GetViewServices();
    IFrameServices* frame = GetFrameServices();
    for (int port = 0; port < kPortCount; ++port) {
        CString name;
        if (view)
            name = view->GetMidiOutPort(port)->GetDevName();
        CString text;
        text.Format("%c: %s", 'A' + port, name.GetString());
        m_portCombo.AddString(text);
    }
    m_portCombo.SetCurSel(m_port);
    m_channelField.SubclassDlgItem(IDC_METRONOME_CHANNEL, this);
    m_channelField.InitWithSpin(nullptr, nullptr, nullptr, m_channel + 1, 1, 16, IDC_METRONOME_CHANNEL_SPIN);
    m_first.SubclassDlgItem(IDC_METRONOME_FIRST, this);
    m_first.InitWithSpin(nullptr, nullptr, nullptr, m_firstKey, 0, 127, IDC_METRONOME_FIRST_SPIN);
    m_other.SubclassDlgItem(IDC_METRONOME_OTHER, this);
    m_other.InitWithSpin(nullptr, nullptr, nullptr, m_otherKey, 0, 127, IDC_METRONOME_OTHER_SPIN);
    if (frame) {
        m_firstPick.SubclassWithImage(IDC_METRONOME_FIRST_PICK, this, &frame->GetImageList(), kKeyboardImage);
        m_otherPick.SubclassWithImage(IDC_METRONOME_OTHER_PICK, this, &frame->GetImageList(), kKeyboardImage);
    }
    return TRUE;
}

void CMetronomeDlg::PickKey(CEditInt& field) {
    const int port = std::max(m_portCombo.GetCurSel(), 0);
    CKeyboardReferenceDlg dialog(port, m_channelField.GetValue() - 1, field.GetValue(), this);
    if (dialog.DoModal() == IDOK && dialog.GetKey() >= 0)
        field.SetValue(dialog.GetKey(), false, true);
}

BOOL CMetronomeDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    switch (id) {
    case IDC_METRONOME_FIRST_PICK:
    case IDC_METRONOME_OTHER_PICK:
        if (code == BN_CLICKED)
            PickKey(id == IDC_METRONOME_FIRST_PICK ? m_first : m_other);
        return TRUE;
    case IDC_METRONOME_CHANNEL:
    case IDC_METRONOME_FIRST:
    case IDC_METRONOME_OTHER:
        if (code == EN_CHANGE)
            (id == IDC_METRONOME_CHANNEL ? m_channelField
             : id == IDC_METRONOME_FIRST ? m_first
                                         : m_other)
                .OnChange();
        return TRUE;
    default:
        return CDialog::OnCommand(wParam, lParam);
    }
}

void CMetronomeDlg::OnOK() {
    m_port = static_cast<BYTE>(std::clamp(m_portCombo.GetCurSel(), 0, kPortCount - 1));
    m_channel = static_cast<BYTE>(std::clamp(m_channelField.GetValue() - 1, 0, 15));
    m_firstKey = static_cast<BYTE>(std::clamp(m_first.GetValue(), 0, 127));
    m_otherKey = static_cast<BYTE>(std::clamp(m_other.GetValue(), 0, 127));
    CDialog::OnOK();
}
