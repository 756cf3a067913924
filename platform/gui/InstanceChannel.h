#pragma once

// The single-instance channel: the running instance listens on a local socket in a folder of
// the user's own (mode 0700: $XDG_RUNTIME_DIR/cindel, else /tmp/cindel-<uid>), and a second start
// finds it there, brings its window to the front and hands over its command line, which the
// window receives as WM_COPYDATA (dwData 0, the text with its terminating zero), as the other
// platform's second start sends it. The running instance acknowledges a command line as soon as
// it has read it whole and closes the connection; the window gets it afterwards from a posted
// call, so the second start ends at once whatever the running instance then asks its user. Both ends accept
// only the same user: the folder must be a directory of the user that nobody else may enter, and the process
// at the other end of the socket must run as the user (its credentials are checked on the socket). A command
// line is handed over only when the text between its first two double quotes names an existing regular file;
// anything else is refused before the window hears of it.

#include <sys/stat.h>
#include <sys/types.h>

#include <memory>

#include "platform/core/String.h"
#include "platform/gui/Handles.h"

struct COPYDATASTRUCT {
    std::uintptr_t dwData = 0;
    DWORD cbData = 0;
    void* lpData = nullptr;
};
using PCOPYDATASTRUCT = COPYDATASTRUCT*;

// The longest command line handed over, in bytes.
constexpr DWORD kMaxHandedOverCommandLine = 32 * 1024;

// The rules, apart so that they can be checked: a folder fit for the socket (a directory, not a
// link, of user, closed to the group and the others), and a peer fit to talk to.
bool IsPrivateFolder(const struct stat& info, uid_t user);
bool IsSameUserPeer(uid_t peer, uid_t user);
// The user at the other end of a connected local socket; false when the system does not say.
bool GetPeerUser(int descriptor, uid_t* user);
// The folder of the user's instance sockets.
CString GetInstanceFolder();
// Creates the folder with mode 0700 when it is missing, then checks it with IsPrivateFolder.
bool PreparePrivateFolder(const CString& folder, uid_t user);
// The path between the first two double quotes of a handed-over command line, when it names an
// existing regular file (links are followed).
bool ExtractHandedOverPath(const CString& commandLine, CString* path);

// The running instance's end. Requests are handled on the user-interface thread.
class CInstanceServer {
public:
    CInstanceServer();
    CInstanceServer(const CInstanceServer&) = delete;
    CInstanceServer& operator=(const CInstanceServer&) = delete;
    ~CInstanceServer();

    // Listens as name in folder (GetInstanceFolder when empty) for window. False when the folder
    // is not private or another instance listens there already; a socket left by an instance
    // that ended is replaced.
    bool Listen(const CString& name, HWND window, const CString& folder = CString());
    void Close();
    bool IsListening() const;
    CString GetSocketPath() const;
    // Connections refused because their peer was another user (for diagnostics and tests).
    int GetRefusedCount() const;
    // How long a connection may stay silent before it is dropped (10 s; 0 restores that). For
    // tests.
    static void SetConnectionIdleLimit(int milliseconds);

private:
    struct SPrivate;
    std::unique_ptr<SPrivate> m_private;
};

// The second start's end.
class CRunningInstance {
public:
    CRunningInstance();
    CRunningInstance(const CRunningInstance&) = delete;
    CRunningInstance& operator=(const CRunningInstance&) = delete;
    ~CRunningInstance();

    // Connects to the instance listening as name; false when there is none or the folder or the
    // process at the other end are not the user's.
    bool Connect(const CString& name, const CString& folder = CString(), int timeoutMilliseconds = 2000);
    // Restores its window when it is minimised and brings it (or its open modal dialog) to the
    // front.
    bool Activate();
    // Hands over a command line: 1 when the running instance took it (the window acts on it
    // later), 0 when it refused the text, -1 when the request failed. The running instance closes
    // the connection after its answer.
    LRESULT SendCommandLine(const CString& commandLine);
    void Disconnect();

private:
    LRESULT Request(BYTE kind, const CString& payload);
    struct SPrivate;
    std::unique_ptr<SPrivate> m_private;
};
