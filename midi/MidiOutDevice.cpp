#include "midi/MidiOutDevice.h"

#include <algorithm>

#include "midi/MidiOutDeviceManager.h"
#include "midi/PlaybackHost.h"

namespace {

// What a reset needs at most to report the blocks it cancels.
constexpr DWORD kResetWaitMilliseconds = 1000;

} // namespace

CMidiOutDevice::CMidiOutDevice() : m_state(std::make_unique<CMidiOutDeviceState>()) {}

CMidiOutDevice::~CMidiOutDevice() {
    Close();
}

void CMidiOutDevice::OnDriverMessage(HMIDIOUT, UINT message, DWORD_PTR instance, DWORD_PTR param1,
                                     DWORD_PTR) {
    // A block handed over ahead marks only its own header done.
    auto* device = reinterpret_cast<CMidiOutDevice*>(instance);
    if (message == MOM_DONE && device && param1 == reinterpret_cast<DWORD_PTR>(&device->m_header))
        device->m_done.store(true, std::memory_order_release);
}

bool CMidiOutDevice::Open(UINT deviceId) {
    Close();
    if (IsOpen())
        return false;
    HMIDIOUT handle = nullptr;
    if (midiOutOpen(&handle, deviceId, &CMidiOutDevice::OnDriverMessage, reinterpret_cast<DWORD_PTR>(this)) !=
            MMSYSERR_NOERROR ||
        !handle)
        return false;
    MIDIOUTCAPS caps;
    m_name = midiOutGetDevCaps(deviceId, &caps, sizeof caps) == MMSYSERR_NOERROR ? CString(caps.szPname)
                                                                                 : CString();
    m_handle.store(handle, std::memory_order_release);
    return true;
}

bool CMidiOutDevice::Close() {
    HMIDIOUT handle = m_handle.load(std::memory_order_acquire);
    if (!handle)
        return true;
    midiOutReset(handle);
    if (midiOutClose(handle) != MMSYSERR_NOERROR)
        return false;
    m_handle.store(nullptr, std::memory_order_release);
    m_name.Empty();
    return true;
}

bool CMidiOutDevice::Reset() {
    HMIDIOUT handle = m_handle.load(std::memory_order_acquire);
    return handle && midiOutReset(handle) == MMSYSERR_NOERROR;
}

void CMidiOutDevice::CancelLongSend() {
    m_cancelGeneration.fetch_add(1, std::memory_order_acq_rel);
}

bool CMidiOutDevice::SendShort(DWORD message) {
    HMIDIOUT handle = m_handle.load(std::memory_order_acquire);
    if (!handle || midiOutShortMsg(handle, message) != MMSYSERR_NOERROR)
        return false;
    m_state->Update(message);
    return true;
}

bool CMidiOutDevice::SendShortAt(DWORD message, std::uint64_t due) {
    HMIDIOUT handle = m_handle.load(std::memory_order_acquire);
    if (!handle || due == kMidiSendNow)
        return SendShort(message);
    if (midiOutScheduleShortMsg(handle, message, due) != MMSYSERR_NOERROR)
        return false;
    m_state->Update(message);
    return true;
}

void CMidiOutDevice::DropScheduled(std::uint64_t after) {
    if (HMIDIOUT handle = m_handle.load(std::memory_order_acquire))
        midiOutDropScheduled(handle, after);
}

bool CMidiOutDevice::WaitForDone(DWORD milliseconds, unsigned cancelGeneration) const {
    const DWORD start = timeGetTime();
    while (!m_done.load(std::memory_order_acquire)) {
        if (m_cancelGeneration.load(std::memory_order_acquire) != cancelGeneration ||
            timeGetTime() - start > milliseconds)
            return m_done.load(std::memory_order_acquire);
        Sleep(1);
    }
    return true;
}

bool CMidiOutDevice::SendLong(const BYTE* data, DWORD length) {
    return SendBlock(data, length, kMidiSendNow);
}

bool CMidiOutDevice::SendLongAt(const BYTE* data, DWORD length, std::uint64_t due) {
    HMIDIOUT handle = m_handle.load(std::memory_order_acquire);
    if (!handle || due == kMidiSendNow)
        return SendLong(data, length);
    if (data && length > 0 && !midiOutIsPaced(handle) && SendBlockAhead(handle, data, length, due))
        return true;
    return SendBlock(data, length, due);
}

bool CMidiOutDevice::SendBlockAhead(HMIDIOUT handle, const BYTE* data, DWORD length, std::uint64_t due) {
    std::lock_guard<std::mutex> lock(m_aheadLock);
    for (MIDIHDR& header : m_aheadHeaders) {
        const DWORD flags = std::atomic_ref<DWORD>(header.dwFlags).load(std::memory_order_acquire);
        if (flags & MHDR_INQUEUE)
            continue;
        if ((flags & MHDR_PREPARED) &&
            midiOutUnprepareHeader(handle, &header, sizeof header) != MMSYSERR_NOERROR)
            continue;
        header = MIDIHDR();
        // The layer copies the bytes before it returns.
        header.lpData = reinterpret_cast<LPSTR>(const_cast<BYTE*>(data));
        header.dwBufferLength = length;
        header.dwBytesRecorded = length;
        if (midiOutPrepareHeader(handle, &header, sizeof header) != MMSYSERR_NOERROR)
            return false;
        if (midiOutScheduleLongMsg(handle, &header, sizeof header, due) != MMSYSERR_NOERROR) {
            midiOutUnprepareHeader(handle, &header, sizeof header);
            return false;
        }
        return true;
    }
    return false;
}

bool CMidiOutDevice::SendBlock(const BYTE* data, DWORD length, std::uint64_t due) {
    HMIDIOUT handle = m_handle.load(std::memory_order_acquire);
    if (!handle || !data || length == 0)
        return false;
    CSingleLock lock(&m_lock, true);
    // A cancel that comes while this send waits for the lock or for its block ends it too.
    const unsigned cancelGeneration = m_cancelGeneration.load(std::memory_order_acquire);
    m_header = MIDIHDR();
    m_header.lpData = reinterpret_cast<LPSTR>(const_cast<BYTE*>(data));
    m_header.dwBufferLength = length;
    m_header.dwBytesRecorded = length;
    if (midiOutPrepareHeader(handle, &m_header, sizeof m_header) != MMSYSERR_NOERROR)
        return false;
    m_done.store(false, std::memory_order_release);
    const MMRESULT queued = due == kMidiSendNow
                                ? midiOutLongMsg(handle, &m_header, sizeof m_header)
                                : midiOutScheduleLongMsg(handle, &m_header, sizeof m_header, due);
    if (queued != MMSYSERR_NOERROR) {
        midiOutUnprepareHeader(handle, &m_header, sizeof m_header);
        return false;
    }
    DWORD wireTime = static_cast<DWORD>((static_cast<unsigned long long>(length) * 320 + 999) / 1000);
    // A block held for its time is waited for from then on.
    if (due != kMidiSendNow) {
        const std::uint64_t now = CSystemPlaybackClock::GetInstance().NowMicroseconds();
        if (due > now)
            wireTime += static_cast<DWORD>(std::min<std::uint64_t>((due - now + 999) / 1000, 60000));
    }
    bool sent = WaitForDone(wireTime + kLongSendMarginMilliseconds, cancelGeneration);
    if (!sent) {
        // The reset cancels the block and reports it done before it returns.
        midiOutReset(handle);
        WaitForDone(kResetWaitMilliseconds, m_cancelGeneration.load(std::memory_order_acquire));
    }
    if (midiOutUnprepareHeader(handle, &m_header, sizeof m_header) != MMSYSERR_NOERROR)
        sent = false;
    return sent;
}

void CMidiOutDevice::Release(CMidiOutDevice* device) {
    if (!device || device->m_refCount <= 0)
        return;
    if (--device->m_refCount == 0)
        CMidiOutDeviceManager::GetInstance().RemoveDevice(device);
}

bool CMidiOutDevice::GetVolume(DWORD* volume) const {
    HMIDIOUT handle = m_handle.load(std::memory_order_acquire);
    return handle && volume && midiOutGetVolume(handle, volume) == MMSYSERR_NOERROR;
}

bool CMidiOutDevice::SetVolume(DWORD volume) {
    HMIDIOUT handle = m_handle.load(std::memory_order_acquire);
    return handle && midiOutSetVolume(handle, volume) == MMSYSERR_NOERROR;
}

bool CMidiOutDevice::GetSpeakerMute(bool*) const {
    return false;
}

bool CMidiOutDevice::SetSpeakerMute(bool) {
    return false;
}

CString CMidiOutDevice::GetName() const {
    return IsOpen() ? m_name : CString();
}
