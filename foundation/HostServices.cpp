#include "foundation/HostServices.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <string>

#include "foundation/Utility.h"
#include "platform/core/Charset.h"
#include "platform/core/Paths.h"

namespace {

std::mutex g_hostMutex;
CString g_iniFolder; // empty until built or set
ScreenSizeProvider g_screenSizeProvider;

constexpr int kFallbackScreenWidth = 1920;
constexpr int kFallbackScreenHeight = 1080;

// A folder of the desktop's base directories: the variable when it names an absolute path (a
// relative one is to be ignored), else the home folder's fallback.
std::string BaseDirectory(const char* variable, const char* fallback) {
    if (const char* folder = std::getenv(variable); folder && folder[0] == '/')
        return folder;
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') {
        const passwd* entry = ::getpwuid(::getuid());
        home = entry && entry->pw_dir && entry->pw_dir[0] == '/' ? entry->pw_dir : "/tmp";
    }
    return std::string(home) + fallback;
}

std::string ConfigurationHome() {
    return BaseDirectory("XDG_CONFIG_HOME", "/.config");
}

} // namespace

CString GetDefaultIniFolder() {
    return FromNativePath(ConfigurationHome() + "/cindel/");
}

CString GetStateFolder() {
    return FromNativePath(BaseDirectory("XDG_STATE_HOME", "/.local/state") + "/cindel/");
}

CString GetTemporaryFolder() {
    const char* folder = std::getenv("TMPDIR");
    return FromNativePath(std::string(folder && folder[0] == '/' ? folder : "/tmp") + "/");
}

CString GetLegacyIniFolder() {
    return GetExeFolder() + "IniFiles/" + GetLoginUserName() + "/";
}

CString GetIniFolder() {
    std::lock_guard<std::mutex> lock(g_hostMutex);
    if (g_iniFolder.IsEmpty())
        g_iniFolder = GetDefaultIniFolder();
    return g_iniFolder;
}

void SetIniFolder(const CString& folder) {
    std::lock_guard<std::mutex> lock(g_hostMutex);
    g_iniFolder = folder;
    if (!g_iniFolder.IsEmpty())
        PathAddBackslash(g_iniFolder);
}

void SetScreenSizeProvider(ScreenSizeProvider provider) {
    std::lock_guard<std::mutex> lock(g_hostMutex);
    g_screenSizeProvider = std::move(provider);
}

CSize GetScreenSize() {
    ScreenSizeProvider provider;
    {
        std::lock_guard<std::mutex> lock(g_hostMutex);
        provider = g_screenSizeProvider;
    }
    if (provider) {
        const CSize size = provider();
        if (size.cx > 0 && size.cy > 0)
            return size;
    }
    return CSize(kFallbackScreenWidth, kFallbackScreenHeight);
}
