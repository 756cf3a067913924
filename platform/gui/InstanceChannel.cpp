#include "platform/gui/InstanceChannel.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <QApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <QWidget>

#include "platform/core/Charset.h"
#include "platform/core/Paths.h"
#include "platform/gui/Messages.h"
#include "platform/gui/Wnd.h"

namespace {

constexpr BYTE kActivate = 1;
constexpr BYTE kCommandLine = 2;
constexpr int kHeaderSize = 5;
constexpr int kReplySize = 8;
// A connection that sends nothing for this long is dropped.
int g_idleMilliseconds = 10000;
// The running instance answers at once, before it acts on what it was given.
constexpr int kReplyWaitMilliseconds = 5000;

CString FolderOrDefault(const CString& folder) {
    CString chosen = folder.IsEmpty() ? GetInstanceFolder() : folder;
    PathRemoveBackslash(chosen);
    return chosen;
}

CString SocketPath(const CString& folder, const CString& name) {
    return folder + "/" + name;
}

// The folder as it is now, without creating it.
bool FolderIsPrivate(const CString& folder) {
    struct stat info {};
    if (::lstat(ToNativePath(folder).c_str(), &info) != 0)
        return false;
    return IsPrivateFolder(info, ::geteuid());
}

bool PeerIsUser(int descriptor) {
    uid_t peer = 0;
    return descriptor >= 0 && GetPeerUser(descriptor, &peer) && IsSameUserPeer(peer, ::geteuid());
}

QByteArray Frame(BYTE kind, const CString& payload) {
    QByteArray frame;
    const auto size = static_cast<std::uint32_t>(payload.GetLength());
    frame.append(static_cast<char>(kind));
    for (int shift = 0; shift < 32; shift += 8)
        frame.append(static_cast<char>((size >> shift) & 0xFF));
    frame.append(payload.GetString(), payload.GetLength());
    return frame;
}

} // namespace

bool IsPrivateFolder(const struct stat& info, uid_t user) {
    return S_ISDIR(info.st_mode) && !S_ISLNK(info.st_mode) && info.st_uid == user &&
           (info.st_mode & 077) == 0;
}

bool IsSameUserPeer(uid_t peer, uid_t user) {
    return peer == user;
}

bool GetPeerUser(int descriptor, uid_t* user) {
    struct ucred credentials {};
    socklen_t size = sizeof(credentials);
    if (::getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 ||
        size != sizeof(credentials))
        return false;
    if (user)
        *user = credentials.uid;
    return true;
}

CString GetInstanceFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/')
        return FromNativePath(std::string(runtime) + "/cindel");
    return FromNativePath("/tmp/cindel-" + std::to_string(::geteuid()));
}

bool PreparePrivateFolder(const CString& folder, uid_t user) {
    if (folder.IsEmpty())
        return false;
    const std::string native = ToNativePath(folder);
    if (::mkdir(native.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat info {};
    if (::lstat(native.c_str(), &info) != 0)
        return false;
    return IsPrivateFolder(info, user);
}

bool ExtractHandedOverPath(const CString& commandLine, CString* path) {
    const int first = commandLine.Find('"');
    const int second = first < 0 ? -1 : commandLine.Find('"', first + 1);
    if (second < 0)
        return false;
    const CString candidate = commandLine.Mid(first + 1, second - first - 1);
    if (candidate.IsEmpty())
        return false;
    struct stat info {};
    if (::stat(ToNativePath(candidate).c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    if (path)
        *path = candidate;
    return true;
}

// --- The running instance's end ------------------------------------------------------------------

struct CInstanceServer::SPrivate {
    std::unique_ptr<QLocalServer> server;
    HWND window = nullptr;
    CString path;
    int refused = 0;

    void Accept() {
        while (server && server->hasPendingConnections()) {
            QLocalSocket* socket = server->nextPendingConnection();
            if (!socket)
                break;
            // Only the user's own processes may talk to the instance.
            if (!PeerIsUser(static_cast<int>(socket->socketDescriptor()))) {
                ++refused;
                socket->abort();
                socket->deleteLater();
                continue;
            }
            auto* idle = new QTimer(socket);
            idle->setSingleShot(true);
            QObject::connect(idle, &QTimer::timeout, socket, [socket] { socket->abort(); });
            idle->start(g_idleMilliseconds);
            // The deletion is deferred: it runs after the handler that saw the end returned.
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket, idle] {
                idle->start(g_idleMilliseconds);
                Serve(socket);
            });
        }
    }

    // Reads whole requests and answers each at once. Nothing here waits for the user: a handed
    // over command line is acknowledged, the connection closed, and the window hears of it from
    // a posted call once this handler has returned, so that no dialog it opens runs while the
    // socket's handler is on the stack.
    void Serve(QLocalSocket* socket) {
        while (socket->state() == QLocalSocket::ConnectedState && socket->bytesAvailable() >= kHeaderSize) {
            const QByteArray header = socket->peek(kHeaderSize);
            const BYTE kind = static_cast<BYTE>(header[0]);
            std::uint32_t size = 0;
            for (int i = 0; i < 4; ++i)
                size |= static_cast<std::uint32_t>(static_cast<BYTE>(header[1 + i])) << (8 * i);
            if ((kind != kActivate && kind != kCommandLine) || size > kMaxHandedOverCommandLine + 1) {
                socket->abort();
                return;
            }
            if (socket->bytesAvailable() < kHeaderSize + static_cast<qint64>(size))
                return;
            socket->read(kHeaderSize);
            const QByteArray payload = socket->read(size);
            if (kind == kActivate) {
                Reply(socket, ActivateWindow());
                continue;
            }
            const int length =
                static_cast<int>(strnlen(payload.constData(), static_cast<size_t>(payload.size())));
            const CString text(payload.constData(), length);
            // Only a command line that names an existing file reaches the window.
            const bool accepted = ExtractHandedOverPath(text, nullptr) && IsWindow(window);
            Reply(socket, accepted ? 1 : 0);
            socket->disconnectFromServer();
            if (accepted) {
                const HWND target = window;
                QMetaObject::invokeMethod(
                    server.get(), [target, text] { HandOver(target, text); }, Qt::QueuedConnection);
            }
            return;
        }
    }

    static void Reply(QLocalSocket* socket, LRESULT result) {
        QByteArray reply;
        for (int i = 0; i < kReplySize; ++i)
            reply.append(static_cast<char>((static_cast<std::uint64_t>(result) >> (8 * i)) & 0xFF));
        socket->write(reply);
        socket->flush();
    }

    LRESULT ActivateWindow() const {
        CWnd* target = CWnd::FromHandle(window);
        QWidget* widget = target && target->GetWidget() ? target->GetWidget()->window() : nullptr;
        if (!widget)
            return 0;
        if (widget->isMinimized())
            widget->showNormal();
        // A modal dialog open over the window comes first, as the last active popup would.
        QWidget* front = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : widget;
        front->raise();
        front->activateWindow();
        return 1;
    }

    static void HandOver(HWND target, const CString& text) {
        if (!IsWindow(target))
            return;
        std::vector<char> data(text.GetString(), text.GetString() + text.GetLength() + 1);
        COPYDATASTRUCT copy;
        copy.dwData = 0;
        copy.cbData = static_cast<DWORD>(data.size());
        copy.lpData = data.data();
        ::SendMessage(target, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&copy));
    }
};

CInstanceServer::CInstanceServer() : m_private(std::make_unique<SPrivate>()) {}

CInstanceServer::~CInstanceServer() {
    Close();
}

bool CInstanceServer::Listen(const CString& name, HWND window, const CString& folder) {
    Close();
    if (name.IsEmpty() || name.Find('/') >= 0 || !IsWindow(window))
        return false;
    const CString directory = FolderOrDefault(folder);
    if (!PreparePrivateFolder(directory, ::geteuid()))
        return false;
    const CString path = SocketPath(directory, name);
    const QString native = QString::fromStdString(ToNativePath(path));
    // The socket is made in place (the toolkit's access options would rename a fresh socket over
    // a live one); the folder keeps everybody else out, and the socket is the user's alone too.
    auto server = std::make_unique<QLocalServer>();
    if (!server->listen(native)) {
        if (server->serverError() != QAbstractSocket::AddressInUseError)
            return false;
        // A live instance answers; a socket that nobody answers was left behind.
        QLocalSocket probe;
        probe.connectToServer(native);
        if (probe.waitForConnected(300))
            return false;
        QLocalServer::removeServer(native);
        if (!server->listen(native))
            return false;
    }
    ::chmod(ToNativePath(path).c_str(), 0600);
    m_private->server = std::move(server);
    m_private->window = window;
    m_private->path = path;
    SPrivate* state = m_private.get();
    QObject::connect(m_private->server.get(), &QLocalServer::newConnection, m_private->server.get(),
                     [state] { state->Accept(); });
    return true;
}

void CInstanceServer::Close() {
    if (m_private->server) {
        m_private->server->close();
        m_private->server.reset();
    }
    m_private->window = nullptr;
    m_private->path.Empty();
}

bool CInstanceServer::IsListening() const {
    return m_private->server && m_private->server->isListening();
}

CString CInstanceServer::GetSocketPath() const {
    return m_private->path;
}

int CInstanceServer::GetRefusedCount() const {
    return m_private->refused;
}

void CInstanceServer::SetConnectionIdleLimit(int milliseconds) {
    g_idleMilliseconds = milliseconds > 0 ? milliseconds : 10000;
}

// --- The second start's end ----------------------------------------------------------------------

struct CRunningInstance::SPrivate {
    std::unique_ptr<QLocalSocket> socket;
};

CRunningInstance::CRunningInstance() : m_private(std::make_unique<SPrivate>()) {}

CRunningInstance::~CRunningInstance() {
    Disconnect();
}

bool CRunningInstance::Connect(const CString& name, const CString& folder, int timeoutMilliseconds) {
    Disconnect();
    if (name.IsEmpty() || name.Find('/') >= 0)
        return false;
    const CString directory = FolderOrDefault(folder);
    // A folder that is not the user's own may hold anybody's socket: it is not used.
    if (!FolderIsPrivate(directory))
        return false;
    auto socket = std::make_unique<QLocalSocket>();
    socket->connectToServer(QString::fromStdString(ToNativePath(SocketPath(directory, name))));
    if (!socket->waitForConnected(timeoutMilliseconds))
        return false;
    if (!PeerIsUser(static_cast<int>(socket->socketDescriptor()))) {
        socket->abort();
        return false;
    }
    m_private->socket = std::move(socket);
    return true;
}

LRESULT CRunningInstance::Request(BYTE kind, const CString& payload) {
    QLocalSocket* socket = m_private->socket.get();
    if (!socket || socket->state() != QLocalSocket::ConnectedState)
        return -1;
    socket->write(Frame(kind, payload));
    if (!socket->waitForBytesWritten(2000))
        return -1;
    while (socket->bytesAvailable() < kReplySize) {
        if (!socket->waitForReadyRead(kReplyWaitMilliseconds))
            return -1;
    }
    const QByteArray reply = socket->read(kReplySize);
    std::uint64_t value = 0;
    for (int i = 0; i < kReplySize; ++i)
        value |= static_cast<std::uint64_t>(static_cast<BYTE>(reply[i])) << (8 * i);
    return static_cast<LRESULT>(value);
}

bool CRunningInstance::Activate() {
    return Request(kActivate, CString()) == 1;
}

LRESULT CRunningInstance::SendCommandLine(const CString& commandLine) {
    if (static_cast<DWORD>(commandLine.GetLength()) > kMaxHandedOverCommandLine)
        return 0;
    // The text travels with its terminating zero, as WM_COPYDATA carries it.
    CString payload(commandLine);
    payload += '\0';
    return Request(kCommandLine, payload);
}

void CRunningInstance::Disconnect() {
    if (m_private->socket) {
        m_private->socket->disconnectFromServer();
        m_private->socket.reset();
    }
}
