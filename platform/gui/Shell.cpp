#include "platform/gui/Shell.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <QDesktopServices>
#include <QDrag>
#include <QMimeData>
#include <QProcess>
#include <QUrl>
#include <QWidget>

#include "platform/core/Charset.h"
#include "platform/core/File.h"
#include "platform/core/Paths.h"
#include "platform/gui/ControlWidget.h"
#include "platform/gui/GuiTestSupport.h"
#include "platform/gui/Wnd.h"

namespace {

std::function<bool(const CString&)> g_openHook;
std::function<bool(const CString&, const CStringArray&)> g_startHook;

bool IsAddress(const CString& target) {
    CString lower(target);
    lower.MakeLower();
    for (const char* scheme : {"http://", "https://", "mailto:", "file://", "ftp://"}) {
        if (lower.Left(static_cast<int>(std::strlen(scheme))) == scheme)
            return true;
    }
    return false;
}

bool IsExecutableFile(const CString& path) {
    const std::string native = ToNativePath(path);
    struct stat info {};
    return ::stat(native.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(native.c_str(), X_OK) == 0;
}

} // namespace

void SetDesktopOpenHook(std::function<bool(const CString& target)> hook) {
    g_openHook = std::move(hook);
}

bool OpenWithDesktop(const CString& target) {
    if (target.IsEmpty())
        return false;
    QUrl url;
    if (IsAddress(target)) {
        url = QUrl(QString::fromStdString(Cp932ToUtf8(target)), QUrl::StrictMode);
    } else {
        if (!PathFileExists(target))
            return false;
        url = LocalFileUrl(target);
    }
    if (!url.isValid())
        return false;
    if (g_openHook)
        return g_openHook(FromNativePath(url.toString().toStdString()));
    return QDesktopServices::openUrl(url);
}

void SetProgramStartHook(std::function<bool(const CString& path, const CStringArray& arguments)> hook) {
    g_startHook = std::move(hook);
}

bool StartProgram(const CString& path, const CStringArray& arguments) {
    if (path.IsEmpty())
        return false;
    if (g_startHook)
        return g_startHook(path, arguments);
    QStringList list;
    for (int i = 0; i < arguments.GetSize(); ++i)
        list << QString::fromStdString(Cp932ToUtf8(arguments[i]));
    return QProcess::startDetached(QString::fromStdString(ToNativePath(path)), list);
}

bool RelaunchProgram(const CStringArray& arguments) {
    return StartProgram(GetModuleFileName(), arguments);
}

namespace {

std::string Environment(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::string(value) : fallback;
}

std::vector<std::string> SplitList(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t at = 0;
    while (at <= text.size()) {
        size_t end = text.find(separator, at);
        if (end == std::string::npos)
            end = text.size();
        if (end > at)
            parts.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return parts;
}

// The first 10,000 lines of the first megabyte of a text file; nothing when it is no regular file.
std::vector<std::string> ReadLines(const std::string& path) {
    constexpr size_t kMaximumBytes = 1 << 20;
    constexpr size_t kMaximumLines = 10000;
    std::vector<std::string> lines;
    const int descriptor = OpenRegularFile(path, O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return lines;
    std::string text;
    char buffer[65536];
    while (text.size() < kMaximumBytes) {
        const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        text.append(buffer, static_cast<size_t>(got));
    }
    ::close(descriptor);
    size_t at = 0;
    while (at < text.size() && lines.size() < kMaximumLines) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        at = end + 1;
    }
    return lines;
}

// The value of key in section of a desktop-style ini file; empty when absent.
std::string DesktopValue(const std::string& path, const char* section, const char* key) {
    bool inSection = false;
    const std::string prefix = std::string(key) + "=";
    for (const std::string& line : ReadLines(path)) {
        if (!line.empty() && line[0] == '[')
            inSection = line == std::string("[") + section + "]";
        else if (inSection && line.compare(0, prefix.size(), prefix) == 0)
            return line.substr(prefix.size());
    }
    return std::string();
}

bool IsExecutable(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// A program name as the PATH finds it; a name with a "/" stands for itself.
std::string FindProgram(const std::string& name) {
    if (name.empty())
        return std::string();
    if (name.find('/') != std::string::npos)
        return IsExecutable(name) ? name : std::string();
    for (const std::string& folder : SplitList(Environment("PATH", "/usr/local/bin:/usr/bin:/bin"), ':')) {
        const std::string candidate = folder + "/" + name;
        if (IsExecutable(candidate))
            return candidate;
    }
    return std::string();
}

// The program of the desktop's default application for plain text.
std::string DefaultTextEditor() {
    const std::string home = Environment("HOME", "");
    std::vector<std::string> configFolders{Environment("XDG_CONFIG_HOME", home + "/.config")};
    for (const std::string& folder : SplitList(Environment("XDG_CONFIG_DIRS", "/etc/xdg"), ':'))
        configFolders.push_back(folder);
    std::vector<std::string> applicationFolders{Environment("XDG_DATA_HOME", home + "/.local/share") +
                                                "/applications"};
    for (const std::string& folder :
         SplitList(Environment("XDG_DATA_DIRS", "/usr/local/share:/usr/share"), ':'))
        applicationFolders.push_back(folder + "/applications");
    std::vector<std::string> lists;
    for (const std::string& folder : configFolders)
        lists.push_back(folder + "/mimeapps.list");
    for (const std::string& folder : applicationFolders) {
        lists.push_back(folder + "/mimeapps.list");
        lists.push_back(folder + "/defaults.list");
    }
    for (const std::string& list : lists) {
        for (const std::string& id :
             SplitList(DesktopValue(list, "Default Applications", "text/plain"), ';')) {
            if (id.find('/') != std::string::npos)
                continue;
            for (const std::string& folder : applicationFolders) {
                const std::string exec = DesktopValue(folder + "/" + id, "Desktop Entry", "Exec");
                if (exec.empty())
                    continue;
                // The first word of the command, without quotes; field codes follow it.
                std::string program = exec.substr(0, exec.find(' '));
                if (program.size() >= 2 && program.front() == '"')
                    program = exec.substr(1, exec.find('"', 1) - 1);
                const std::string found = FindProgram(program);
                if (!found.empty())
                    return found;
            }
        }
    }
    for (const char* name : {"gnome-text-editor", "gedit", "kate", "kwrite", "mousepad", "xed", "pluma",
                             "featherpad", "leafpad", "geany"}) {
        const std::string found = FindProgram(name);
        if (!found.empty())
            return found;
    }
    return std::string();
}

} // namespace

bool OpenInTextEditor(const CString& path) {
    if (path.IsEmpty() || !PathFileExists(path) || PathIsDirectory(path))
        return false;
    const std::string editor = DefaultTextEditor();
    if (!editor.empty()) {
        CStringArray arguments;
        arguments.Add(path);
        if (StartProgram(FromNativePath(editor), arguments))
            return true;
    }
    return OpenWithDesktop(path);
}

CStringArray SplitCommandLine(const CString& commandLine) {
    CStringArray arguments;
    const int length = commandLine.GetLength();
    int at = 0;
    while (at < length) {
        while (at < length && (commandLine[at] == ' ' || commandLine[at] == '\t'))
            ++at;
        if (at >= length)
            break;
        CString argument;
        bool quoted = false;
        while (at < length && (quoted || (commandLine[at] != ' ' && commandLine[at] != '\t'))) {
            if (commandLine[at] == '\\') {
                int slashes = 0;
                while (at < length && commandLine[at] == '\\') {
                    ++slashes;
                    ++at;
                }
                if (at < length && commandLine[at] == '"') {
                    // 2n backslashes and a quote: n backslashes, the quote groups; 2n + 1: n and a quote.
                    argument += CString('\\', slashes / 2);
                    if (slashes % 2) {
                        argument += '"';
                        ++at;
                    }
                } else {
                    argument += CString('\\', slashes);
                }
                continue;
            }
            if (commandLine[at] == '"') {
                if (quoted && at + 1 < length && commandLine[at + 1] == '"') {
                    argument += '"';
                    at += 2;
                    continue;
                }
                quoted = !quoted;
                ++at;
                continue;
            }
            // A double-byte character is copied whole (its trail byte may look like a backslash).
            const int size = std::max(commandLine.CharLength(at), 1);
            argument += commandLine.Mid(at, size);
            at += size;
        }
        arguments.Add(argument);
    }
    return arguments;
}

INT_PTR ShellExecute(HWND, LPCTSTR, LPCTSTR file, LPCTSTR parameters, LPCTSTR, int) {
    const CString target = file ? file : "";
    if (target.IsEmpty())
        return 2;
    if (!IsAddress(target) && IsExecutableFile(target))
        return StartProgram(target, SplitCommandLine(parameters ? parameters : "")) ? 42 : 5;
    return OpenWithDesktop(target) ? 42 : 2;
}

DWORD DragFileOut(CWnd* source, const CString& path, DWORD allowedEffects) {
    QWidget* widget = source ? source->GetWidget() : nullptr;
    if (!widget || !PathFileExists(path) || PathIsDirectory(path))
        return DROPEFFECT_NONE;
    auto* data = new QMimeData;
    data->setUrls({LocalFileUrl(path)});
    Qt::DropActions actions = Qt::IgnoreAction;
    if (allowedEffects & DROPEFFECT_COPY)
        actions |= Qt::CopyAction;
    if (allowedEffects & DROPEFFECT_MOVE)
        actions |= Qt::MoveAction;
    if (allowedEffects & DROPEFFECT_LINK)
        actions |= Qt::LinkAction;
    auto* drag = new QDrag(widget);
    drag->setMimeData(data);
    const Qt::DropAction chosen =
        drag->exec(actions, (allowedEffects & DROPEFFECT_COPY) ? Qt::CopyAction : Qt::MoveAction);
    switch (chosen) {
    case Qt::CopyAction:
        return DROPEFFECT_COPY;
    case Qt::MoveAction:
        return DROPEFFECT_MOVE;
    case Qt::LinkAction:
        return DROPEFFECT_LINK;
    default:
        return DROPEFFECT_NONE;
    }
}
