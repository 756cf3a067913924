#include "preferences/BugReportDlg.h"

#include <dirent.h>
#include <sys/sysinfo.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "foundation/Utility.h"
#include "foundation/VersionInfo.h"
#include "midi/MidiOutPort.h"
#include "platform/gui/Edit.h"
#include "platform/gui/Gdi.h"
#include "platform/gui/Monitor.h"
#include "platform/gui/WinApp.h"
#include "resources/PreferencesResourceIds.h"

namespace {

constexpr unsigned long long kMegabyte = 1048576;

// Rounded up to whole megabytes.
unsigned long long Megabytes(unsigned long long bytes) {
    return (bytes + kMegabyte - 1) / kMegabyte;
}

CString ReadSmallFile(const char* path) {
    CString text;
    std::FILE* file = std::fopen(path, "rb");
    if (!file)
        return text;
    char buffer[4096];
    size_t count = 0;
    while (text.GetLength() < 65536 && (count = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        text.Append(buffer, static_cast<int>(count));
    std::fclose(file);
    return text;
}

// The value of key in an os-release text, its quotes removed; empty when absent.
CString OsReleaseValue(const CString& text, const char* key) {
    const std::string& all = text.Str();
    const std::string prefix = std::string(key) + "=";
    size_t at = 0;
    while (at < all.size()) {
        size_t end = all.find('\n', at);
        if (end == std::string::npos)
            end = all.size();
        std::string line = all.substr(at, end - at);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.compare(0, prefix.size(), prefix) == 0) {
            std::string value = line.substr(prefix.size());
            if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                value.back() == value.front())
                value = value.substr(1, value.size() - 2);
            return CString(value);
        }
        at = end + 1;
    }
    return CString();
}

// A value of /proc/meminfo in bytes; false when the key is absent.
bool MemInfoBytes(const CString& text, const char* key, unsigned long long& bytes) {
    const std::string& all = text.Str();
    const std::string prefix = std::string(key) + ":";
    const size_t at = all.find(prefix);
    if (at == std::string::npos || (at > 0 && all[at - 1] != '\n'))
        return false;
    unsigned long long kilobytes = 0;
    if (std::sscanf(all.c_str() + at + prefix.size(), "%llu", &kilobytes) != 1)
        return false;
    bytes = kilobytes * 1024;
    return true;
}

// The kernel's graphics drivers ("i915", "amdgpu"...), from the cards' device links.
CString GraphicsDrivers() {
    CString drivers;
    DIR* folder = ::opendir("/sys/class/drm");
    if (!folder)
        return drivers;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string name = entry->d_name;
        // "card0", not "card0-HDMI-A-1".
        if (name.compare(0, 4, "card") != 0 || name.find('-') != std::string::npos)
            continue;
        char target[4096];
        const std::string link = "/sys/class/drm/" + name + "/device/driver";
        const ssize_t length = ::readlink(link.c_str(), target, sizeof target - 1);
        if (length <= 0)
            continue;
        target[length] = '\0';
        const char* slash = std::strrchr(target, '/');
        const CString driver = slash ? slash + 1 : target;
        if (drivers.Find(driver) < 0) {
            if (!drivers.IsEmpty())
                drivers += ", ";
            drivers += driver;
        }
    }
    ::closedir(folder);
    return drivers;
}

} // namespace

CBugReportDlg::CBugReportDlg(const CMidiOutPort* ports, CWnd* parent)
    : CDialog(IDD_BUG_REPORT, parent), m_ports(ports) {}

CString CBugReportDlg::FormatOsText(const CString& osRelease, const CString& kernelRelease,
                                    const CString& machine) {
    CString name = OsReleaseValue(osRelease, "PRETTY_NAME");
    if (name.IsEmpty())
        name = OsReleaseValue(osRelease, "NAME");
    if (name.IsEmpty() && kernelRelease.IsEmpty())
        return "不明";
    CString text = name.IsEmpty() ? CString("Linux") : name;
    if (!kernelRelease.IsEmpty())
        text += FormatText(" (Linux %s %s)", kernelRelease.GetString(), machine.GetString());
    if (machine == "x86_64" || machine == "aarch64" || machine == "ppc64le" || machine == "riscv64" ||
        machine == "s390x")
        text += ", 64-bit";
    else if (!machine.IsEmpty())
        text += ", 32-bit";
    return text;
}

CString CBugReportDlg::FormatMemoryText(unsigned long long availablePhysical,
                                        unsigned long long totalPhysical, unsigned long long availableVirtual,
                                        unsigned long long totalVirtual) {
    return FormatText("%llu / %llu MB （仮想 %llu / %llu MB）", Megabytes(availablePhysical),
                      Megabytes(totalPhysical), Megabytes(availableVirtual), Megabytes(totalVirtual));
}

CBugReportDlg::SSystemFacts CBugReportDlg::ReadSystemFacts() {
    SSystemFacts facts;
    utsname names{};
    CString release;
    CString machine;
    if (::uname(&names) == 0) {
        release = names.release;
        machine = names.machine;
    }
    CString osRelease = ReadSmallFile("/etc/os-release");
    if (osRelease.IsEmpty())
        osRelease = ReadSmallFile("/usr/lib/os-release");
    facts.os = FormatOsText(osRelease, release, machine);

    // Physical memory and swap, as the kernel reports them; sysinfo where /proc is missing.
    const CString memInfo = ReadSmallFile("/proc/meminfo");
    unsigned long long total = 0;
    unsigned long long available = 0;
    unsigned long long swapTotal = 0;
    unsigned long long swapFree = 0;
    if (!(MemInfoBytes(memInfo, "MemTotal", total) && MemInfoBytes(memInfo, "MemAvailable", available) &&
          MemInfoBytes(memInfo, "SwapTotal", swapTotal) && MemInfoBytes(memInfo, "SwapFree", swapFree))) {
        struct sysinfo info {};
        if (::sysinfo(&info) == 0) {
            const unsigned long long unit = info.mem_unit ? info.mem_unit : 1;
            total = info.totalram * unit;
            available = (info.freeram + info.bufferram) * unit;
            swapTotal = info.totalswap * unit;
            swapFree = info.freeswap * unit;
        }
    }
    facts.memory = FormatMemoryText(available, total, swapFree, swapTotal);

    facts.screen = FormatText("%dx%d, %dBit", GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN),
                              GetPrimaryScreenDepth());

    const CString platform = GetDisplayPlatformName();
    const CString drivers = GraphicsDrivers();
    facts.driver = platform;
    if (!drivers.IsEmpty())
        facts.driver += platform.IsEmpty() ? drivers : " (" + drivers + ")";
    if (facts.driver.IsEmpty())
        facts.driver = "不明";
    return facts;
}

CString CBugReportDlg::BuildReport(const SSystemFacts& facts, const CMidiOutPort* ports) {
    const CString rule('-', 64);
    CVersionInfo version;
    version.Load(GetExePath());
    CString text;
    text += rule + "\n";
    text += "不具合報告\n";
    text += FormatText("%s Version %s (%s) \n", AfxGetAppName(), version.GetFileVersion().GetString(),
                       GetBuildDate().GetString());
    text += rule + "\n";
    text += "\n\n";
    text += "  （症状や、再現する手順をここへ書き込んでください）\n";
    text += "\n\n\n\n\n";
    text += rule + "\n";
    text += "OS : " + facts.os + "\n";
    text += "メモリ : " + facts.memory + "\n";
    text += "モニタ : " + facts.screen + "\n";
    text += "ディスプレイドライバ : " + facts.driver + "\n";
    for (int port = 0; ports && port < CMidiOutPort::kPortCount; ++port) {
        if (ports[port].GetDevName().IsEmpty())
            continue;
        text += FormatText("Port%c Device: %s\n", 'A' + port, ports[port].GetDevName().GetString());
        text += FormatText("Port%c Module: %s\n", 'A' + port, ports[port].GetModuleName().GetString());
    }
    text += rule + "\n";
    text.Replace("\n", "\r\n");
    return text;
}

BOOL CBugReportDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_BUG_REPORT_TEXT, BuildReport(ReadSystemFacts(), m_ports));
    return TRUE;
}

BOOL CBugReportDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == IDC_BUG_REPORT_COPY && HIWORD(wParam) == BN_CLICKED) {
        CopyText();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CBugReportDlg::CopyText() {
    auto* edit = dynamic_cast<CEdit*>(GetDlgItem(IDC_BUG_REPORT_TEXT));
    if (!edit)
        return;
    // The whole text goes to the clipboard; the user's own selection comes back afterwards.
    int start = 0;
    int end = 0;
    edit->GetSel(start, end);
    edit->SetSel(0, -1);
    edit->Copy();
    edit->SetSel(start, end);
}
