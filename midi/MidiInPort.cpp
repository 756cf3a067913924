#include "midi/MidiInPort.h"

#include "foundation/IniFile.h"
#include "midi/MidiInDeviceManager.h"
#include "platform/core/MessageSink.h"

CMidiInPort::~CMidiInPort() {
    CMidiInDevice::Release(m_device);
    m_device = nullptr;
}

CMidiInDevice* CMidiInPort::Open() {
    CMidiInDevice* previous = m_device;
    CMidiInDeviceManager& manager = CMidiInDeviceManager::GetInstance();
    m_device = manager.OpenByName(m_devName);
    if (!m_devName.IsEmpty() && m_device == manager.GetNullDevice())
        OutputMessage(MB_ICONWARNING, "MIDI入力デバイス「%s」が開けませんでした。", m_devName.GetString());
    return previous;
}

void CMidiInPort::Exchange(CIniFile* ini, const CString& section, bool save) {
    ini->ExchangeString(save, section, "DevName", &m_devName, false, true);
}

CString GetMidiInPortSection(int port) {
    const int index = port & 0x03;
    return index == 0 ? CString("General") : FormatText("Port%c", 'A' + index);
}
