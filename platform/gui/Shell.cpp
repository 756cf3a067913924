#include "platform/gui/Shell.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include <QDesktopServices>
#include <QDrag>
#include <QMimeData>
#include <QProcess>
#include <QUrl>
#include <QWidget>

#include "platform/core/Charset.h"
#include "platform/core/Paths.h"
#include "platform/gui/GuiTestSupport.h"
#include "platform/gui/Wnd.h"

namespace {

std::function<bool(const CString&)> g_openHook;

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
        url = QUrl::fromLocalFile(QString::fromStdString(ToNativePath(target)));
    }
    if (!url.isValid())
        return false;
    if (g_openHook)
        return g_openHook(FromNativePath(url.toString().toStdString()));
    return QDesktopServices::openUrl(url);
}

bool StartProgram(const CString& path, const CStringArray& arguments) {
    if (path.IsEmpty())
        return false;
    QStringList list;
    for (int i = 0; i < arguments.GetSize(); ++i)
        list << QString::fromStdString(Cp932ToUtf8(arguments[i]));
    return QProcess::startDetached(QString::fromStdString(ToNativePath(path)), list);
}

bool RelaunchProgram(const CStringArray& arguments) {
    return StartProgram(GetModuleFileName(), arguments);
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
    data->setUrls({QUrl::fromLocalFile(QString::fromStdString(ToNativePath(path)))});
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
