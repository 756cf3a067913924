#pragma once

// The preferences relaunch step. Exporting or importing the preferences starts a second instance
// with "/config<archive path>", "/wp<process id of the old instance>" and, for an export,
// "/exportconfig"; that instance must unpack or pack the per-user folder before it reads any
// settings file. Startup runs once per process, on the first use of an action table, and reads
// the request from the command line.
//
// Only the reading of the request is done here: waiting for the old instance and packing or
// unpacking the folder belong to the preferences subsystem, which is not part of this program
// yet; until then a request is recorded and nothing else happens.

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

private:
    CConfigManager() = default;

    bool m_pending = true;
    SConfigRequest m_request;
};
