#include "foundation/HostServices.h"

#include <mutex>

#include "foundation/Utility.h"
#include "platform/core/Paths.h"

namespace {

std::mutex g_hostMutex;
CString g_iniFolder; // empty until built or set
ScreenSizeProvider g_screenSizeProvider;

constexpr int kFallbackScreenWidth = 1920;
constexpr int kFallbackScreenHeight = 1080;

} // namespace

CString GetIniFolder() {
    std::lock_guard<std::mutex> lock(g_hostMutex);
    if (g_iniFolder.IsEmpty())
        g_iniFolder = GetExeFolder() + "IniFiles/" + GetLoginUserName() + "/";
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
