#include "panes/framework/ConfigManager.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The command line of a process is bounded by the system's argument limit; this is far above it.
constexpr size_t kMaxCommandLineBytes = 4 * 1024 * 1024;

bool StartsWith(const CString& text, const char* prefix) {
    const size_t length = std::strlen(prefix);
    return static_cast<size_t>(text.GetLength()) >= length &&
           std::memcmp(text.GetString(), prefix, length) == 0;
}

// The leading decimal digits; 0 when there are none or the number does not fit a DWORD.
DWORD ParseProcessId(const char* text) {
    unsigned long long value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        value = value * 10 + static_cast<unsigned>(*text - '0');
        if (value > 0xFFFFFFFFull)
            return 0;
    }
    return static_cast<DWORD>(value);
}

} // namespace

CConfigManager* CConfigManager::GetInstance() {
    static CConfigManager instance;
    return &instance;
}

void CConfigManager::Startup() {
    if (!m_pending)
        return;
    Startup(ReadProcessArguments());
}

void CConfigManager::Startup(const CStringArray& arguments) {
    if (!m_pending)
        return;
    m_pending = false;
    m_request = ParseArguments(arguments);
    // Waiting for the old instance and packing or unpacking the per-user folder belong to the
    // preferences subsystem; a valid request is only recorded until it exists.
}

SConfigRequest CConfigManager::ParseArguments(const CStringArray& arguments) {
    SConfigRequest request;
    for (const CString& argument : arguments) {
        if (StartsWith(argument, "/config"))
            request.archivePath = argument.Mid(7);
        else if (StartsWith(argument, "/wp"))
            request.processId = ParseProcessId(argument.GetString() + 3);
        else if (argument == "/exportconfig")
            request.exportMode = true;
    }
    return request;
}

CStringArray CConfigManager::ReadProcessArguments() {
    CStringArray arguments;
    std::FILE* file = std::fopen("/proc/self/cmdline", "rb");
    if (!file)
        return arguments;
    std::string bytes;
    char buffer[4096];
    size_t count = 0;
    while (bytes.size() < kMaxCommandLineBytes && (count = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, count);
    std::fclose(file);
    // Zero-terminated arguments; the first is the program.
    bool first = true;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\0', start);
        if (end == std::string::npos)
            end = bytes.size();
        if (!first)
            arguments.Add(CString(bytes.data() + start, static_cast<int>(end - start)));
        first = false;
        start = end + 1;
    }
    return arguments;
}
