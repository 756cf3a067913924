#include "preferences/archive/ConfigManager.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "foundation/HostServices.h"
#include "platform/core/Charset.h"
#include "platform/core/MessageSink.h"
#include "platform/core/Paths.h"
#include "platform/core/Process.h"
#include "preferences/archive/FolderArchive.h"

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
    if (m_request.IsValid())
        Perform(m_request);
}

void CConfigManager::Perform(const SConfigRequest& request, DWORD waitMilliseconds) {
    if (!request.IsValid())
        return;
    if (!WaitForProcess(request.processId, waitMilliseconds)) {
        AfxMessageBox(request.exportMode
                          ? "前回のプログラムが終了しないため、環境設定の書き出しを中止しました。"
                          : "前回のプログラムが終了しないため、環境設定のインポートを中止しました。",
                      MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (request.exportMode)
        ExportConfig(request.archivePath);
    else
        ImportConfig(request.archivePath);
}

bool CConfigManager::WaitForProcess(DWORD processId, DWORD timeoutMilliseconds) {
    return WaitForProcessEnd(processId, timeoutMilliseconds) != ProcessWaitResult::stillRunning;
}

bool CConfigManager::ExportConfig(const CString& archivePath) {
    CString folder = GetIniFolder();
    PathRemoveBackslash(folder);
    CString unstorable;
    if (CFolderArchive::Pack(folder, archivePath, &unstorable) != CFolderArchive::packOk) {
        CString message = "書き出しに失敗しました。";
        if (!unstorable.IsEmpty())
            message +=
                "\n次のファイルの名前は書き出せません。名前を変えてからやり直してください。\n" + unstorable;
        AfxMessageBox(message, MB_OK);
        return false;
    }
    return true;
}

namespace {

namespace fs = std::filesystem;

// A new empty folder beside target whose name starts with target's and ends with suffix.
bool MakeSibling(const fs::path& target, const char* suffix, fs::path& made) {
    std::string pattern = target.string() + suffix + "XXXXXX";
    if (!::mkdtemp(pattern.data()))
        return false;
    made = pattern;
    return true;
}

void RemoveQuietly(const fs::path& path) {
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

// Moves keep (a path relative to the folders) from the old folder into the new one, unless the
// new one has something there: the archive being imported may have been saved inside the old.
void KeepFile(const fs::path& oldFolder, const fs::path& newFolder, const fs::path& keep) {
    if (keep.empty())
        return;
    std::error_code error;
    const fs::path to = newFolder / keep;
    if (fs::exists(fs::symlink_status(to, error)))
        return;
    fs::create_directories(to.parent_path(), error);
    ::rename((oldFolder / keep).c_str(), to.c_str());
}

// Puts fresh in place of target and removes the old folder, keeping the file keep of it (a
// relative path, or empty). On failure target is as before.
bool SwapIn(const fs::path& fresh, const fs::path& target, const fs::path& keep) {
    std::error_code error;
    if (!fs::exists(fs::symlink_status(target, error)))
        return ::rename(fresh.c_str(), target.c_str()) == 0;
    // One atomic exchange where the file system offers it; the old folder then sits at fresh.
    if (::renameat2(AT_FDCWD, fresh.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) == 0) {
        KeepFile(fresh, target, keep);
        RemoveQuietly(fresh);
        return true;
    }
    fs::path aside;
    if (!MakeSibling(target, ".old-", aside))
        return false;
    // Renaming a folder over the empty one just made replaces it.
    if (::rename(target.c_str(), aside.c_str()) != 0) {
        RemoveQuietly(aside);
        return false;
    }
    if (::rename(fresh.c_str(), target.c_str()) != 0) {
        ::rename(aside.c_str(), target.c_str());
        return false;
    }
    KeepFile(aside, target, keep);
    RemoveQuietly(aside);
    return true;
}

} // namespace

bool CConfigManager::ImportConfig(const CString& archivePath) {
    const CString failed = "インポートに失敗しました。";
    CString folder = GetIniFolder();
    PathRemoveBackslash(folder);
    fs::path target = ToNativePath(folder);
    std::error_code error;
    // A link to the settings folder stays a link: the swap happens where the settings are.
    if (fs::is_symlink(target, error)) {
        target = fs::canonical(target, error);
        if (error) {
            AfxMessageBox(failed, MB_OK);
            return false;
        }
    }
    // The archive is checked whole before anything is written.
    {
        CFile archive;
        if (!archive.Open(archivePath, CFile::modeRead | CFile::shareDenyWrite)) {
            AfxMessageBox(failed, MB_OK);
            return false;
        }
        try {
            CFolderArchive::CFileObject root;
            if (CFolderArchive::Read(archive, root, true) != CFolderArchive::unpackOk) {
                AfxMessageBox(failed, MB_OK);
                return false;
            }
        } catch (const CException&) {
            AfxMessageBox(failed, MB_OK);
            return false;
        }
    }
    fs::create_directories(target.parent_path(), error);
    fs::path fresh;
    if (!MakeSibling(target, ".import-", fresh)) {
        AfxMessageBox(failed, MB_OK);
        return false;
    }
    // The new folder gets the old one's permissions (mkdtemp makes it private).
    struct stat status {};
    ::chmod(fresh.c_str(), ::stat(target.c_str(), &status) == 0 ? status.st_mode & 07777 : 0755);
    if (CFolderArchive::Unpack(FromNativePath(fresh.string()), archivePath) != CFolderArchive::unpackOk) {
        RemoveQuietly(fresh);
        AfxMessageBox(failed, MB_OK);
        return false;
    }
    // An archive inside the settings folder outlives the old folder.
    fs::path keep;
    const fs::path archive = fs::weakly_canonical(ToNativePath(archivePath), error);
    if (!error) {
        const fs::path relative = archive.lexically_relative(fs::weakly_canonical(target, error));
        if (!error && !relative.empty() && *relative.begin() != "..")
            keep = relative;
    }
    if (!SwapIn(fresh, target, keep)) {
        RemoveQuietly(fresh);
        AfxMessageBox("インポートに失敗しました。\n既存のiniフォルダの削除に失敗しました。", MB_OK);
        return false;
    }
    return true;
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
            arguments.Add(FromNativePath(bytes.substr(start, end - start)));
        first = false;
        start = end + 1;
    }
    return arguments;
}
