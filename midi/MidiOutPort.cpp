#include "midi/MidiOutPort.h"

#include "foundation/IniFile.h"
#include "instruments/ModuleManager.h"
#include "midi/MidiOutDeviceManager.h"
#include "platform/core/MessageSink.h"
#include "platform/core/Paths.h"
#include "platform/midi/Midi.h"

namespace {

constexpr const char* kIniFileName = "MidiOut.ini";
constexpr const char* kDevNameKey = "DevName";
constexpr const char* kDefaultModuleName = "GM Level1";
constexpr const char* kModuleNameKey = "ModuleName";

} // namespace

CMidiOutPort::CMidiOutPort(const CMidiOutPort& other)
    : CChunkSerializer(other), m_moduleName(other.m_moduleName), m_devName(other.m_devName) {}

CMidiOutPort::~CMidiOutPort() {
    ReleaseDevice();
}

void CMidiOutPort::ReleaseDevice() {
    CMidiOutDevice::Release(m_device.exchange(nullptr, std::memory_order_acq_rel));
}

void CMidiOutPort::Exchange(CIniFile* ini, const CString& section, bool save) {
    ini->ExchangeString(save, section, kDevNameKey, &m_devName, false, true);
    ini->ExchangeString(save, section, kModuleNameKey, &m_moduleName);
}

void CMidiOutPort::Open() {
    Open(CModuleManager::GetInstance());
}

void CMidiOutPort::Open(CModuleManager& registry) {
    ReleaseDevice();
    m_module.store(nullptr, std::memory_order_release);
    CMidiOutDeviceManager& manager = CMidiOutDeviceManager::GetInstance();
    CMidiOutDevice* device = manager.OpenByName(m_devName);
    if (!m_devName.IsEmpty() && device == manager.GetNullDevice())
        OutputMessage(MB_ICONWARNING, "MIDI出力デバイス「%s」が開けませんでした。", m_devName.GetString());
    m_device.store(device, std::memory_order_release);
    m_registry = &registry;
    m_module.store(registry.LoadModule(m_moduleName), std::memory_order_release);
}

CModule* CMidiOutPort::GetModule() const {
    if (CModule* module = m_module.load(std::memory_order_acquire))
        return module;
    CModuleManager& registry = m_registry ? *m_registry : CModuleManager::GetInstance();
    return registry.GetModule(m_moduleName);
}

void CMidiOutPort::SetModuleName(const CString& name) {
    if (name == m_moduleName)
        return;
    m_moduleName = name;
    m_module.store(nullptr, std::memory_order_release);
}

bool CMidiOutPort::IsEqual(const CMidiOutPort& other) const {
    return m_devName == other.m_devName && m_moduleName == other.m_moduleName;
}

void CMidiOutPort::Write(CChunkFile& file) const {
    file.WriteStringChunk(kChunkDevName, m_devName);
    file.WriteStringChunk(kChunkModuleName, m_moduleName);
}

void CMidiOutPort::ReadChunk(CFileUtility& file, WORD id, DWORD size) {
    if (size > 0x7FFFFFFF)
        return;
    if (id == kChunkDevName)
        m_devName = file.ReadString(static_cast<int>(size));
    else if (id == kChunkModuleName)
        SetModuleName(file.ReadString(static_cast<int>(size)));
}

void CMidiOutPort::OnBeginRead() {
    m_devName.Empty();
    SetModuleName(CString());
}

CString GetMidiOutPortSection(int port) {
    return FormatText("Port%c", 'A' + (port & 0x0F));
}

void ExchangeMidiOutSettings(bool save, CMidiOutPort* ports, int count) {
    CIniFile ini(kIniFileName, CIniFile::kUserFolder);
    // A new installation plays port A on the built-in synthesizer with the General MIDI
    // definition, so that a new user hears a song at once.
    if (!save && count > 0 && !PathFileExists(ini.GetPath())) {
        ports[0].SetDevName(kMidiSynthDeviceName);
        ports[0].SetModuleName(kDefaultModuleName);
    }
    for (int port = 0; port < count && port < CMidiOutPort::kPortCount; ++port)
        ports[port].Exchange(&ini, GetMidiOutPortSection(port), save);
}
