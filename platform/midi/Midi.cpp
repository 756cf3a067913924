#include "platform/midi/Midi.h"

#include <atomic>
#include <cstring>
#include <mutex>
#include <set>

#include "platform/midi/MidiDeviceRegistry.h"
#include "platform/midi/MidiInHandle.h"
#include "platform/midi/MidiOutHandle.h"

// The open handles, so that the functions outside the hot path refuse one that is not open.
// midiOutShortMsg does not look here: it takes no lock.
namespace {
std::mutex g_handleMutex;
std::set<const void*> g_openHandles;

bool IsOpen(const void* handle) {
    std::lock_guard<std::mutex> lock(g_handleMutex);
    return handle && g_openHandles.count(handle) != 0;
}

void Register(const void* handle) {
    std::lock_guard<std::mutex> lock(g_handleMutex);
    g_openHandles.insert(handle);
}

void Unregister(const void* handle) {
    std::lock_guard<std::mutex> lock(g_handleMutex);
    g_openHandles.erase(handle);
}

void CopyName(char* target, const CString& name) {
    const size_t length = std::min<size_t>(static_cast<size_t>(name.GetLength()), MAXPNAMELEN - 1);
    std::memcpy(target, name.GetString(), length);
    target[length] = '\0';
}

DWORD LoadFlags(const MIDIHDR* header) {
    return std::atomic_ref<DWORD>(const_cast<MIDIHDR*>(header)->dwFlags).load(std::memory_order_acquire);
}

void StoreFlags(MIDIHDR* header, DWORD flags) {
    std::atomic_ref<DWORD>(header->dwFlags).store(flags, std::memory_order_release);
}

MMRESULT PrepareHeader(MIDIHDR* header, UINT size) {
    if (!header || size < sizeof(MIDIHDR) || !header->lpData || header->dwBufferLength == 0 ||
        header->dwBufferLength > kMidiMaxBlockLength)
        return MMSYSERR_INVALPARAM;
    StoreFlags(header, LoadFlags(header) | MHDR_PREPARED);
    return MMSYSERR_NOERROR;
}

MMRESULT UnprepareHeader(MIDIHDR* header, UINT size) {
    if (!header || size < sizeof(MIDIHDR))
        return MMSYSERR_INVALPARAM;
    const DWORD flags = LoadFlags(header);
    if (flags & MHDR_INQUEUE)
        return MIDIERR_STILLPLAYING;
    StoreFlags(header, flags & ~MHDR_PREPARED);
    return MMSYSERR_NOERROR;
}

void HandlerTrampoline(HMIDIIN handle, UINT message, DWORD_PTR instance, DWORD_PTR param1, DWORD_PTR param2) {
    reinterpret_cast<IMidiInHandler*>(instance)->OnMidiInMessage(handle, message, param1, param2);
}
} // namespace

const char* const kMidiSynthDeviceName = "Built-in Synthesizer";

UINT midiOutGetNumDevs() {
    return static_cast<UINT>(CMidiDeviceRegistry::GetInstance().ListOutputs());
}

MMRESULT midiOutGetDevCaps(UINT deviceId, MIDIOUTCAPS* caps, UINT size) {
    if (!caps || size < sizeof(MIDIOUTCAPS))
        return MMSYSERR_INVALPARAM;
    SMidiDeviceInfo device;
    CMidiBackend* backend = nullptr;
    if (!CMidiDeviceRegistry::GetInstance().GetOutput(deviceId, device, backend))
        return MMSYSERR_BADDEVICEID;
    *caps = MIDIOUTCAPS{};
    CopyName(caps->szPname, device.name);
    caps->wTechnology = device.technology;
    caps->wChannelMask = 0xFFFF;
    return MMSYSERR_NOERROR;
}

MMRESULT midiOutGetID(HMIDIOUT handle, UINT* deviceId) {
    if (!IsOpen(handle))
        return MMSYSERR_INVALHANDLE;
    if (!deviceId)
        return MMSYSERR_INVALPARAM;
    const int index = CMidiDeviceRegistry::GetInstance().FindOutput(handle->GetName());
    if (index < 0)
        return MMSYSERR_NODRIVER;
    *deviceId = static_cast<UINT>(index);
    return MMSYSERR_NOERROR;
}

MMRESULT midiOutOpen(HMIDIOUT* handle, UINT deviceId, MIDIOUTPROC callback, DWORD_PTR instance) {
    if (!handle)
        return MMSYSERR_INVALPARAM;
    *handle = nullptr;
    SMidiDeviceInfo device;
    CMidiBackend* backend = nullptr;
    if (!CMidiDeviceRegistry::GetInstance().GetOutput(deviceId, device, backend))
        return MMSYSERR_BADDEVICEID;
    MMRESULT result = MMSYSERR_ERROR;
    std::unique_ptr<CMidiOutConnection> connection = backend->OpenOutput(device, result);
    if (!connection)
        return result == MMSYSERR_NOERROR ? MMSYSERR_ERROR : result;
    auto* opened = new CMidiOutHandle(std::move(connection), device.name, callback, instance);
    Register(opened);
    *handle = opened;
    return MMSYSERR_NOERROR;
}

MMRESULT midiOutClose(HMIDIOUT handle) {
    if (!IsOpen(handle))
        return MMSYSERR_INVALHANDLE;
    Unregister(handle);
    handle->Shutdown();
    delete handle;
    return MMSYSERR_NOERROR;
}

MMRESULT midiOutShortMsg(HMIDIOUT handle, DWORD message) {
    if (!handle)
        return MMSYSERR_INVALHANDLE;
    return handle->SendShort(message);
}

MMRESULT midiOutScheduleShortMsg(HMIDIOUT handle, DWORD message, std::uint64_t due) {
    if (!handle)
        return MMSYSERR_INVALHANDLE;
    return handle->SendShort(message, due);
}

MMRESULT midiOutDropScheduled(HMIDIOUT handle, std::uint64_t after) {
    if (!handle)
        return MMSYSERR_INVALHANDLE;
    handle->DropScheduled(after);
    return MMSYSERR_NOERROR;
}

MMRESULT midiOutPrepareHeader(HMIDIOUT handle, MIDIHDR* header, UINT size) {
    if (!IsOpen(handle))
        return MMSYSERR_INVALHANDLE;
    return PrepareHeader(header, size);
}

MMRESULT midiOutUnprepareHeader(HMIDIOUT handle, MIDIHDR* header, UINT size) {
    if (!IsOpen(handle))
        return MMSYSERR_INVALHANDLE;
    return UnprepareHeader(header, size);
}

// What a block handed to the layer (an output block or an input buffer) must be.
static MMRESULT CheckQueuedHeader(const MIDIHDR* header, UINT size) {
    if (!header || size < sizeof(MIDIHDR) || !header->lpData || header->dwBufferLength == 0 ||
        header->dwBufferLength > kMidiMaxBlockLength)
        return MMSYSERR_INVALPARAM;
    const DWORD flags = LoadFlags(header);
    if (!(flags & MHDR_PREPARED))
        return MIDIERR_UNPREPARED;
    if (flags & MHDR_INQUEUE)
        return MIDIERR_STILLPLAYING;
    return MMSYSERR_NOERROR;
}

MMRESULT midiOutLongMsg(HMIDIOUT handle, MIDIHDR* header, UINT size) {
    if (!IsOpen(handle))
        return MMSYSERR_INVALHANDLE;
    if (const MMRESULT result = CheckQueuedHeader(header, size); result != MMSYSERR_NOERROR)
        return result;
    return handle->QueueBlock(header);
}

MMRESULT midiOutScheduleLongMsg(HMIDIOUT handle, MIDIHDR* header, UINT size, std::uint64_t due) {
    if (!IsOpen(handle))
        return MMSYSERR_INVALHANDLE;
    if (const MMRESULT result = CheckQueuedHeader(header, size); result != MMSYSERR_NOERROR)
        return result;
    return handle->QueueBlock(header, due);
}

bool midiOutIsPaced(HMIDIOUT handle) {
    return IsOpen(handle) && handle->IsPaced();
}

MMRESULT midiOutReset(HMIDIOUT handle) {
    if (!IsOpen(handle))
        return MMSYSERR_INVALHANDLE;
    return handle->Reset();
}

MMRESULT midiOutGetVolume(HMIDIOUT handle, DWORD* volume) {
    if (!IsOpen(handle))
        return MMSYSERR_INVALHANDLE;
    if (!volume)
        return MMSYSERR_INVALPARAM;
    return handle->GetVolume(*volume) ? MMSYSERR_NOERROR : MMSYSERR_NOTSUPPORTED;
}

MMRESULT midiOutSetVolume(HMIDIOUT handle, DWORD volume) {
    if (!IsOpen(handle))
        return MMSYSERR_INVALHANDLE;
    return handle->SetVolume(volume) ? MMSYSERR_NOERROR : MMSYSERR_NOTSUPPORTED;
}

UINT midiInGetNumDevs() {
    return static_cast<UINT>(CMidiDeviceRegistry::GetInstance().ListInputs());
}

MMRESULT midiInGetDevCaps(UINT deviceId, MIDIINCAPS* caps, UINT size) {
    if (!caps || size < sizeof(MIDIINCAPS))
        return MMSYSERR_INVALPARAM;
    SMidiDeviceInfo device;
    CMidiBackend* backend = nullptr;
    if (!CMidiDeviceRegistry::GetInstance().GetInput(deviceId, device, backend))
        return MMSYSERR_BADDEVICEID;
    *caps = MIDIINCAPS{};
    CopyName(caps->szPname, device.name);
    return MMSYSERR_NOERROR;
}

MMRESULT midiInGetID(HMIDIIN handle, UINT* deviceId) {
    if (!IsOpen(handle))
        return MMSYSERR_INVALHANDLE;
    if (!deviceId)
        return MMSYSERR_INVALPARAM;
    const int index = CMidiDeviceRegistry::GetInstance().FindInput(handle->GetName());
    if (index < 0)
        return MMSYSERR_NODRIVER;
    *deviceId = static_cast<UINT>(index);
    return MMSYSERR_NOERROR;
}

MMRESULT midiInOpen(HMIDIIN* handle, UINT deviceId, MIDIINPROC callback, DWORD_PTR instance,
                    CMidiInQueue* queue) {
    if (!handle)
        return MMSYSERR_INVALPARAM;
    *handle = nullptr;
    SMidiDeviceInfo device;
    CMidiBackend* backend = nullptr;
    if (!CMidiDeviceRegistry::GetInstance().GetInput(deviceId, device, backend))
        return MMSYSERR_BADDEVICEID;
    auto opened = std::make_unique<CMidiInHandle>(device.name, callback, instance, queue);
    MMRESULT result = MMSYSERR_ERROR;
    std::unique_ptr<CMidiInConnection> connection = backend->OpenInput(device, opened.get(), result);
    if (!connection)
        return result == MMSYSERR_NOERROR ? MMSYSERR_ERROR : result;
    opened->Attach(std::move(connection));
    Register(opened.get());
    *handle = opened.release();
    return MMSYSERR_NOERROR;
}

MMRESULT midiInOpen(HMIDIIN* handle, UINT deviceId, IMidiInHandler* handler, CMidiInQueue* queue) {
    if (!handler)
        return MMSYSERR_INVALPARAM;
    return midiInOpen(handle, deviceId, &HandlerTrampoline, reinterpret_cast<DWORD_PTR>(handler), queue);
}

MMRESULT midiInClose(HMIDIIN handle) {
    if (!IsOpen(handle))
        return MMSYSERR_INVALHANDLE;
    Unregister(handle);
    handle->Close();
    delete handle;
    return MMSYSERR_NOERROR;
}

MMRESULT midiInPrepareHeader(HMIDIIN handle, MIDIHDR* header, UINT size) {
    if (!IsOpen(handle))
        return MMSYSERR_INVALHANDLE;
    return PrepareHeader(header, size);
}

MMRESULT midiInUnprepareHeader(HMIDIIN handle, MIDIHDR* header, UINT size) {
    if (!IsOpen(handle))
        return MMSYSERR_INVALHANDLE;
    return UnprepareHeader(header, size);
}

MMRESULT midiInAddBuffer(HMIDIIN handle, MIDIHDR* header, UINT size) {
    if (!IsOpen(handle))
        return MMSYSERR_INVALHANDLE;
    if (const MMRESULT result = CheckQueuedHeader(header, size); result != MMSYSERR_NOERROR)
        return result;
    return handle->AddBuffer(header);
}

MMRESULT midiInStart(HMIDIIN handle) {
    if (!IsOpen(handle))
        return MMSYSERR_INVALHANDLE;
    return handle->Start();
}

MMRESULT midiInReset(HMIDIIN handle) {
    if (!IsOpen(handle))
        return MMSYSERR_INVALHANDLE;
    return handle->Reset();
}
