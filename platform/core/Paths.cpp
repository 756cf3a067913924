#include "platform/core/Paths.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/Charset.h"

bool IsPathSeparatorAt(const CString& path, int index) {
    if (index < 0 || index >= path.GetLength())
        return false;
    const char character = path[index];
    if (character != '/' && character != '\\')
        return false;
    // Walk from the start so that a trail byte 0x5C is recognised as such.
    int position = 0;
    while (position < index)
        position += path.CharLength(position);
    return position == index;
}

bool PathFileExists(const CString& path) {
    struct stat info {};
    return ::stat(ToNativePath(path).c_str(), &info) == 0;
}

bool PathIsDirectory(const CString& path) {
    struct stat info {};
    return ::stat(ToNativePath(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool PathIsRelative(const CString& path) {
    return !IsPathSeparatorAt(path, 0);
}

static int LastSeparator(const CString& path) {
    int last = -1;
    for (int index = 0; index < path.GetLength(); index += path.CharLength(index)) {
        if (path.CharLength(index) == 1 && (path[index] == '/' || path[index] == '\\'))
            last = index;
    }
    return last;
}

int PathFindExtensionIndex(const CString& path) {
    const int nameStart = LastSeparator(path) + 1;
    int dot = -1;
    for (int index = nameStart; index < path.GetLength(); index += path.CharLength(index)) {
        if (path.CharLength(index) == 1 && path[index] == '.')
            dot = index;
    }
    return dot < 0 ? path.GetLength() : dot;
}

CString PathFindExtension(const CString& path) {
    return path.Mid(PathFindExtensionIndex(path));
}

CString PathFindFileName(const CString& path) {
    CString trimmed = path;
    PathRemoveBackslash(trimmed);
    return trimmed.Mid(LastSeparator(trimmed) + 1);
}

void PathAddBackslash(CString& path) {
    if (path.IsEmpty() || !IsPathSeparatorAt(path, path.GetLength() - 1))
        path += kPathSeparator;
}

void PathRemoveBackslash(CString& path) {
    if (path.GetLength() > 1 && IsPathSeparatorAt(path, path.GetLength() - 1))
        path = path.Left(path.GetLength() - 1);
}

void PathRemoveFileSpec(CString& path) {
    const int last = LastSeparator(path);
    path = last <= 0 ? path.Left(last + 1) : path.Left(last);
}

CString PathCommonPrefix(const CString& first, const CString& second) {
    CStringArray a;
    CStringArray b;
    auto split = [](const CString& path, CStringArray& parts) {
        int start = 0;
        for (int index = 0; index <= path.GetLength();) {
            if (index == path.GetLength() || IsPathSeparatorAt(path, index)) {
                parts.Add(path.Mid(start, index - start));
                start = index + 1;
                ++index;
            } else {
                index += path.CharLength(index);
            }
        }
    };
    split(first, a);
    split(second, b);
    CString prefix;
    for (int index = 0; index < a.GetSize() && index < b.GetSize(); ++index) {
        if (a[index].CompareNoCase(b[index]) != 0)
            break;
        if (index > 0)
            prefix += '\\';
        prefix += a[index];
    }
    return prefix;
}

CString NormalizePath(const CString& path) {
    CString result = path;
    for (int index = 0; index < result.GetLength(); index += result.CharLength(index)) {
        if (result.CharLength(index) == 1 && result[index] == '\\')
            result.SetAt(index, '/');
    }
    return result;
}

CString GetModuleFileName() {
    char buffer[4096];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0)
        return CString();
    return FromNativePath(std::string(buffer, static_cast<size_t>(length)));
}

CString GetUserName() {
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_name)
        return FromNativePath(entry->pw_name);
    const char* name = ::getenv("USER");
    return name ? FromNativePath(name) : CString();
}

bool CreateDirectory(const CString& path) {
    return ::mkdir(ToNativePath(path).c_str(), 0755) == 0;
}

bool CreateDirectories(const CString& path) {
    std::string native = ToNativePath(path);
    while (native.size() > 1 && native.back() == '/')
        native.pop_back();
    for (size_t index = 1; index <= native.size(); ++index) {
        if (index == native.size() || native[index] == '/') {
            const std::string part = native.substr(0, index);
            if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST)
                return false;
        }
    }
    struct stat info {};
    return ::stat(native.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool DeleteFile(const CString& path) {
    return ::unlink(ToNativePath(path).c_str()) == 0;
}

bool MoveFile(const CString& from, const CString& to) {
    const std::string target = ToNativePath(to);
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0)
        return false; // like the system call it stands for, never replaces a file
    return ::rename(ToNativePath(from).c_str(), target.c_str()) == 0;
}

CStringArray FindFiles(const CString& folder, const CString& suffix) {
    CStringArray names;
    const std::string native = ToNativePath(folder);
    DIR* directory = ::opendir(native.c_str());
    if (!directory)
        return names;
    std::vector<CString> found;
    while (const dirent* entry = ::readdir(directory)) {
        const CString name = FromNativePath(entry->d_name);
        if (name.GetLength() < suffix.GetLength())
            continue;
        if (name.Right(suffix.GetLength()).CompareNoCase(suffix) != 0)
            continue;
        struct stat info {};
        const std::string full = native + "/" + entry->d_name;
        if (::stat(full.c_str(), &info) == 0 && S_ISREG(info.st_mode))
            found.push_back(name);
    }
    ::closedir(directory);
    std::sort(found.begin(), found.end());
    for (const CString& name : found)
        names.Add(name);
    return names;
}
