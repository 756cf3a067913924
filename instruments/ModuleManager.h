#pragma once

// CModuleManager: the registry of the instrument definitions in the "Module" folder beside the
// program. At start it pre-reads the opening tag of every "*.xml" file there to learn the
// definition's name, group folder and sort priority; a definition is read in full the first time
// it is loaded by name, and stays in memory, unchanged, until the registry is destroyed.
//
// Threads: ScanFolder, LoadModule and the loading form of GetModule run on the user-interface
// thread (the thread that created the registry or last scanned it). An output port loads its
// definition there when it is opened, before playback can use it. On any other thread
// GetModule never loads: it returns a definition that is already loaded, or the shared empty
// definition. Loaded definitions never change, so readers need no lock.

#include <atomic>
#include <map>
#include <memory>
#include <thread>

#include "instruments/Module.h"

class CModuleManager {
public:
    struct SModuleEntry {
        CString m_folder;   // "Folder" of the file; empty when absent
        CString m_fileName; // the file's name inside the module folder
        int m_priority = 100;
        // Null until loaded; written once on the user-interface thread, read by every thread.
        std::atomic<CModule*> m_module{nullptr};
        std::unique_ptr<CModule> m_owned;
    };

    // The program's registry over GetModuleFolder().
    CModuleManager();
    // A registry over another folder (tests and tools); folder ends with a separator or not.
    explicit CModuleManager(const CString& folder);
    CModuleManager(const CModuleManager&) = delete;
    CModuleManager& operator=(const CModuleManager&) = delete;
    virtual ~CModuleManager();

    // The process-wide registry.
    static CModuleManager& GetInstance();
    // The folder of the program's definition files: the program's folder + "Module/".
    static CString GetModuleFolder();
    // The folder this registry reads, with a trailing "/".
    const CString& GetFolder() const { return m_folder; }

    // Lists and pre-reads every "*.xml" file of the folder; earlier entries stay.
    void ScanFolder();
    // Registers one file of the folder; false when it cannot (a duplicate name is also warned).
    bool PreRead(const CString& fileName);
    // Loads the definition registered under name when it is not loaded yet and returns it; the
    // shared empty definition for a name no file declares. Only the user-interface thread
    // loads: elsewhere a definition that is not loaded yet gives the shared empty one.
    CModule* LoadModule(const CString& name);
    // The definition registered under name, never null: on the user-interface thread it is
    // loaded on first request; elsewhere only an already loaded one is returned, else the shared
    // empty definition.
    CModule* GetModule(const CString& name);
    // True when name is registered and its definition is loaded.
    bool IsLoaded(const CString& name) const;
    // The key names of the General MIDI drum set: "GM Level1", drum map "GM", the first program
    // entry 1, bank "Rhythm". Null when any of them is missing or the bank has no tones.
    const CStringArray* GetGMDrumNames();

    // The registered entries by name, for the definition chooser and the information dialog.
    const std::map<CString, std::unique_ptr<SModuleEntry>>& GetEntries() const { return m_entries; }

    // The value of attribute name="..." in a pre-read tag: the first occurrence of the name
    // directly followed by "=" and a double quote, up to the next double quote.
    static CString FindPreReadValue(const CString& tag, const char* name, const char* defaultText);
    // The one definition that every unregistered name receives: empty, never loaded from a file.
    static CModule* GetEmptyModule();

private:
    bool IsOwnerThread() const { return std::this_thread::get_id() == m_ownerThread.load(); }

    CString m_folder;
    std::map<CString, std::unique_ptr<SModuleEntry>> m_entries;
    std::atomic<std::thread::id> m_ownerThread;
};
