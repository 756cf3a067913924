#include "AppTestSupport.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/CindelApp.h"
#include "foundation/HostServices.h"
#include "foundation/IniFile.h"
#include "platform/core/Charset.h"
#include "platform/gui/TabCtrl.h"
#include "platform/gui/TestSupport.h"
#include "platform/midi/MidiDeviceRegistry.h"
#include "tests/platform/midi/FakeMidiBackend.h"

void WriteTextFile(const CString& path, const std::string& text) {
    std::ofstream out(ToNativePath(path), std::ios::binary | std::ios::trunc);
    out << text;
}

std::string ReadTextFile(const CString& path) {
    std::ifstream in(ToNativePath(path), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void CAppTest::SetUp() {
    EnsureGuiApplication();
    m_folder = std::make_unique<CScratchDirectory>();
    SetIniFolder(m_folder->File("ini/"));
    CreateIniFolders();
    // Every port without a device: no sound, no synthesizer start-up.
    WriteTextFile(GetIniFolder() + "MidiOut.ini", "[PortA]\r\nDevName=\"\"\r\nModuleName=GM Level1\r\n");
    m_messages = std::make_unique<CMessageRecorder>();
    if (!m_deferFrame)
        MakeFrame();
}

void CAppTest::TearDown() {
    DestroyFrame();
    m_messages.reset();
    SetIniFolder("");
    m_folder.reset();
}

void CAppTest::WriteSetting(const char* key, const char* value) {
    CIniFile ini("System.ini", CIniFile::kUserFolder);
    ini.WriteString("General", key, value);
}

void CAppTest::MakeFrame() {
    m_frame = std::make_unique<CMainFrame>();
    ASSERT_TRUE(m_frame->LoadFrame(128, WS_OVERLAPPEDWINDOW, nullptr, nullptr));
    m_frame->RestoreWindowState();
    ProcessEvents(20);
}

void CAppTest::DestroyFrame() {
    if (!m_frame)
        return;
    if (m_frame->GetSafeHwnd())
        m_frame->DestroyWindow();
    ProcessEvents(10);
    m_frame.reset();
}

void CFakePortsAppTest::SetUp() {
    auto backend = std::make_unique<CFakeMidiBackend>(std::vector<CString>{"Port One"});
    m_backend = backend.get();
    std::vector<std::unique_ptr<CMidiBackend>> backends;
    backends.push_back(std::move(backend));
    m_previousRegistry =
        CMidiDeviceRegistry::ReplaceInstance(std::make_unique<CMidiDeviceRegistry>(std::move(backends)));
    m_deferFrame = true;
    CAppTest::SetUp();
    WriteTextFile(GetIniFolder() + "MidiOut.ini", MidiOutIni());
    MakeFrame();
    m_backend->m_recorder.Take();
}

void CFakePortsAppTest::TearDown() {
    CAppTest::TearDown();
    CMidiDeviceRegistry::ReplaceInstance(std::move(m_previousRegistry));
}

CString TabText(CTabCtrl& tabs, int index) {
    char buffer[256] = {};
    TCITEM item;
    item.mask = TCIF_TEXT;
    item.pszText = buffer;
    item.cchTextMax = static_cast<int>(sizeof(buffer));
    if (!tabs.GetItem(index, &item))
        return "<none>";
    return buffer;
}
