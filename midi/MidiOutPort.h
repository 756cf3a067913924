#pragma once

// An output port: what a track names by its port number (0 = port A .. 15 = port P). It binds
// the name of a MIDI output device and the name of the instrument definition that describes
// the instrument behind it; both are stable names, never list indexes. The view owns sixteen
// ports, kept in "MidiOut.ini"; a song may carry a copy of the assignment (CMidiOutPorts,
// midi/MidiOutPortSet.h), whose ports hold only the two names and never open a device.
//
// Threads: names, Open and the destructor belong to the user-interface thread. Open loads the
// instrument definition there, so that the playback thread only ever reads the cached pointer
// (GetModule and GetDevice take no lock and load nothing once the port is open).

#include <atomic>

#include "foundation/ChunkSerializer.h"
#include "platform/core/String.h"

class CIniFile;
class CModule;
class CModuleManager;
class CMidiOutDevice;

class CMidiOutPort : public CChunkSerializer {
public:
    static constexpr WORD kChunkDevName = 100;    // the name's bytes, no terminator
    static constexpr WORD kChunkModuleName = 101; // the same form
    static constexpr int kPortCount = 16;

    CMidiOutPort() = default;
    // Copies the two names; the copy holds no device and no definition.
    CMidiOutPort(const CMidiOutPort& other);
    CMidiOutPort& operator=(const CMidiOutPort&) = delete;
    // Releases the device.
    ~CMidiOutPort() override;

    // Exchanges "DevName" (stored in double quotes, so that leading and trailing blanks
    // survive) and "ModuleName" of the section, in that order.
    void Exchange(CIniFile* ini, const CString& section, bool save);

    // Releases the held device and forgets the definition; then opens or shares the device
    // named DevName (the null device for an empty or unknown name, with the warning
    // "MIDI出力デバイス「%s」が開けませんでした。" for a name that could not be opened) and loads
    // the definition named ModuleName from the registry (the process-wide one when none is
    // given). The caller resets the device's state mirror afterwards.
    void Open();
    void Open(CModuleManager& registry);

    // The definition loaded by Open, never null once open. Before the first Open the registry
    // is asked (it loads only on the user-interface thread and answers the shared empty
    // definition elsewhere); nothing is cached then.
    CModule* GetModule() const;
    // The shared device while open (the null device when there is none), else null.
    CMidiOutDevice* GetDevice() const { return m_device.load(std::memory_order_acquire); }

    const CString& GetDevName() const { return m_devName; }
    void SetDevName(const CString& name) { m_devName = name; }
    const CString& GetModuleName() const { return m_moduleName; }
    // A new name forgets the cached definition; the next Open loads the new one.
    void SetModuleName(const CString& name);

    // Both names equal, byte by byte.
    bool IsEqual(const CMidiOutPort& other) const;

    void Write(CChunkFile& file) const override;
    void ReadChunk(CFileUtility& file, WORD id, DWORD size) override;
    void OnBeginRead() override;

private:
    void ReleaseDevice();

    CString m_moduleName;
    CString m_devName;
    std::atomic<CModule*> m_module{nullptr};
    std::atomic<CMidiOutDevice*> m_device{nullptr};
    CModuleManager* m_registry = nullptr; // the one of the last Open; not owned
};

// The section name of a view port in "MidiOut.ini": "Port%c" with the letter A..P.
CString GetMidiOutPortSection(int port);
// Reads or writes the count (at most 16) view ports in "MidiOut.ini" of the per-user folder.
void ExchangeMidiOutSettings(bool save, CMidiOutPort* ports, int count);
