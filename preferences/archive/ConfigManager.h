#pragma once

// The preferences relaunch step. Exporting or importing the preferences starts a second instance
// with "/config<archive path>", "/wp<process id of the old instance>" and, for an export,
// "/exportconfig"; that instance must unpack or pack the per-user folder before it reads any
// settings file. Startup runs once per process, on the first use of an action table, and reads
// the request from the command line.
//
// The new instance waits for the old one (at most 10 s) and does nothing when it is still
// running then, since it would go on writing its settings. An import never gives up the old
// folder before the whole archive has been checked and unpacked beside it; only then are the
// two swapped. Every failure is shown in a message box and start-up goes on.

#include "platform/core/Collections.h"
#include "platform/core/String.h"

// What the relaunch arguments ask for.
struct SConfigRequest {
    CString archivePath;
    DWORD processId = 0;
    bool exportMode = false;

    // A request needs both a path and a non-zero process id.
    bool IsValid() const { return processId != 0 && !archivePath.IsEmpty(); }
};

class CConfigManager {
public:
    // The process-wide instance, made on first use.
    static CConfigManager* GetInstance();

    CConfigManager(const CConfigManager&) = delete;
    CConfigManager& operator=(const CConfigManager&) = delete;
    virtual ~CConfigManager() = default;

    // The one-time step: the first call reads the process's arguments; later calls do nothing.
    void Startup();
    // The same with the given arguments (after the program name); for tests and for callers
    // that hold the arguments themselves.
    void Startup(const CStringArray& arguments);
    bool IsPending() const { return m_pending; }
    // The request read by Startup (empty when none).
    const SConfigRequest& GetRequest() const { return m_request; }

    // Reads the relaunch arguments, in order: "/config" + path, "/wp" + leading decimal digits
    // (0 when none or out of range), and "/exportconfig" as an argument of its own; a later
    // argument of a kind replaces an earlier one, others are ignored. Case-sensitive.
    static SConfigRequest ParseArguments(const CStringArray& arguments);
    // The arguments of this process after the program name.
    static CStringArray ReadProcessArguments();

    // How long the new instance waits for the old one.
    static constexpr DWORD kWaitMilliseconds = 10000;

    // Carries out a valid request: waits for its process, then exports or imports. Startup calls
    // it; tests call it with a shorter wait.
    void Perform(const SConfigRequest& request, DWORD waitMilliseconds = kWaitMilliseconds);
    // Every platform of this program can export and import.
    static bool IsSupportedPlatform() { return true; }
    // Waits for processId to end; true when it has ended or there is no such process of this
    // program, false when it still runs after the time.
    static bool WaitForProcess(DWORD processId, DWORD timeoutMilliseconds = kWaitMilliseconds);
    // Packs the per-user folder into archivePath; false (after a message box) on failure.
    static bool ExportConfig(const CString& archivePath);
    // Replaces the per-user folder by the archive's content; false (after a message box) on
    // failure, and then the folder is as it was.
    static bool ImportConfig(const CString& archivePath);

private:
    CConfigManager() = default;

    bool m_pending = true;
    SConfigRequest m_request;
};
