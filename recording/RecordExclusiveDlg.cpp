#include "recording/RecordExclusiveDlg.h"

#include <string>

#include "midi/EventExclusive.h"
#include "midi/MidiInDevice.h"
#include "midi/MidiInDeviceManager.h"
#include "platform/core/MessageSink.h"
#include "resources/RecordDialogIds.h"
#include "ui/frame/FrameServices.h"
#include "ui/frame/ViewServices.h"

namespace {

IViewServices* View() {
    IFrameServices* frame = GetFrameServices();
    return frame ? GetViewServices() : nullptr;
}

} // namespace

CRecordExclusiveDlg::CRecordExclusiveDlg(CWnd* parent)
    : CRecordDlg(IDD_RECORD_EXCLUSIVE, parent), m_ini("Dialog\\RecordExc.ini", CIniFile::kUserFolder) {}

CRecordExclusiveDlg::~CRecordExclusiveDlg() {
    if (m_device)
        CMidiInDevice::Release(m_device);
}

CString CRecordExclusiveDlg::MakeDataText(const BYTE* data, DWORD length) {
    // Built in one buffer: a message may hold thousands of bytes, each formatted on its own
    // would allocate per byte.
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(static_cast<size_t>(length) * 4);
    for (DWORD i = 0; i < length; ++i) {
        if (i > 0)
            text += ' ';
        text += kDigits[data[i] >> 4];
        text += kDigits[data[i] & 0x0F];
        text += 'h';
    }
    return CString(text);
}

BOOL CRecordExclusiveDlg::OnInitDialog() {
    CRecordDlg::OnInitDialog();
    m_devices.SubclassDlgItem(IDC_RECEXC_DEVICE, this);
    CStringArray names;
    CMidiInDeviceManager::GetDeviceNames(&names);
    for (int i = 0; i < names.GetSize(); ++i)
        m_devices.AddString(names[i]);
    const CString chosen = m_ini.GetString("General", "MidiInDevice", "");
    if (!chosen.IsEmpty()) {
        // A device chosen earlier stays chosen while it is not connected.
        int index = m_devices.FindStringExact(-1, chosen);
        CString found;
        if (index >= 0)
            m_devices.GetLBText(index, found);
        if (index < 0 || found != chosen)
            index = m_devices.AddString(chosen);
        m_devices.SetCurSel(index);
    }
    OpenDevice();
    m_step.SubclassDlgItem(IDC_RECEXC_STEP, this);
    m_step.InitWithSpin("General", "Step", &m_ini, 10, 1, 9999, IDC_RECEXC_STEP_SPIN);
    m_step.SetValue(m_step.GetValue(), false, true);
    return TRUE;
}

CString CRecordExclusiveDlg::GetSelectedName() const {
    CString name;
    const int index = m_devices.GetSafeHwnd() ? m_devices.GetCurSel() : -1;
    if (index >= 0)
        m_devices.GetLBText(index, name);
    return name;
}

void CRecordExclusiveDlg::OpenDevice() {
    if (m_device) {
        CMidiInDevice::Release(m_device);
        m_device = nullptr;
    }
    m_device = CMidiInDeviceManager::GetInstance().OpenByName(GetSelectedName());
}

BOOL CRecordExclusiveDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_RECEXC_DEVICE && HIWORD(wParam) == CBN_SELCHANGE) {
        OpenDevice();
        return TRUE;
    }
    if (LOWORD(wParam) == IDC_RECEXC_STEP && HIWORD(wParam) == EN_CHANGE) {
        // Typed, spun and dragged values all arrive here; the field holds them to its range.
        if (m_step.GetSafeHwnd())
            m_step.OnChange();
        return TRUE;
    }
    return CRecordDlg::OnCommand(wParam, lParam);
}

void CRecordExclusiveDlg::OnLongMessage(HMIDIIN device, const BYTE* data, DWORD length) {
    if (!m_device || m_device == CMidiInDeviceManager::GetInstance().GetNullDevice() ||
        m_device->GetHandle() == nullptr || device != m_device->GetHandle())
        return;
    // A message of no bytes is no event: nothing is inserted and the position stays.
    if (!data || length == 0)
        return;
    IViewServices* view = View();
    if (!view)
        return;
    view->StopPlayback(FALSE);
    if (static_cast<int>(length) >= GetSysExBufferSize() - 3)
        OutputMessage(MB_ICONWARNING,
                      "エクスクルーシブバッファ不足の可能性があります。環境設定で増やしてください。");
    auto event = std::make_unique<CEventExclusive>();
    CString error;
    if (!event->SetDataText(MakeDataText(data, length), &error)) {
        OutputMessage(MB_ICONWARNING, "%s", error.GetString());
        return;
    }
    const int position = view->GetPlayPosition();
    const bool created = !m_command;
    if (created)
        m_command = std::make_unique<CCommandEventExclusiveRecord>();
    if (!m_command->AddEvent(position, std::move(event)) && created)
        m_command.reset();
    const int step = m_step.GetSafeHwnd() ? m_step.GetValue() : 10;
    view->SetPlayPosition(position + step, TRUE, nullptr, FALSE);
}

void CRecordExclusiveDlg::Commit() {
    // Forgotten first: executing it notifies the recording dialog again.
    std::unique_ptr<CCommandEventExclusiveRecord> command = std::move(m_command);
    if (!command)
        return;
    if (IViewServices* view = View())
        view->ExecuteCommand(command.release(), TRUE, TRUE, TRUE);
}

void CRecordExclusiveDlg::OnBeforeEdit() {
    Commit();
}

void CRecordExclusiveDlg::OnDestroy() {
    CRecordDlg::OnDestroy();
    Commit();
    if (m_step.GetSafeHwnd())
        m_step.SaveValue();
    m_ini.WriteString("General", "MidiInDevice", GetSelectedName());
}
