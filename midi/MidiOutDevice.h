#pragma once

// The one interface through which everything reaches a MIDI output: a packed short message or
// a system-exclusive block. Real devices are opened and shared through CMidiOutDeviceManager
// (midi/MidiOutDeviceManager.h); the manager's null device is never opened and sends nothing;
// CMidiOutCaptureDevice (midi/MidiOutCaptureDevice.h) records instead of sending.
//
// Threads: Open, Close, Reset and the reference count belong to the user-interface thread.
// SendShort is called without a lock from the playback thread and the user-interface thread at
// once. SendLong is serialised per device by the device's lock. CancelLongSend may be called
// from any thread. The driver's callback runs on a thread of the MIDI layer and only sets the
// done flag.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "midi/MidiOutputState.h"
#include "platform/core/Thread.h"
#include "platform/midi/Midi.h"

class CMidiOutDevice {
public:
    // A system-exclusive send gives up when the block is not out after its wire time (320 us a
    // byte) plus this margin; the layer promises completion within the wire time plus 1 s.
    static constexpr DWORD kLongSendMarginMilliseconds = 2000;
    // Blocks handed over ahead that may wait for their due time at once.
    static constexpr int kAheadBlocks = 32;

    CMidiOutDevice();
    CMidiOutDevice(const CMidiOutDevice&) = delete;
    CMidiOutDevice& operator=(const CMidiOutDevice&) = delete;
    // Closes the device.
    virtual ~CMidiOutDevice();

    // A short message packed as status + data 1 x 100H + data 2 x 10000H. False when the device
    // is not open or the layer refuses it; otherwise the state mirror is updated. Allocates
    // nothing and takes no lock.
    virtual bool SendShort(DWORD message);
    // One block (usually F0H ... F7H); the bytes need to stay valid only during the call. Waits
    // until the block is out, polling every millisecond, for at most its wire time plus
    // kLongSendMarginMilliseconds. A wait that runs out or is ended by CancelLongSend resets the
    // device (which cancels the block) and answers false. False when not open or any step fails.
    virtual bool SendLong(const BYTE* data, DWORD length);
    // The same, to be heard at due (microseconds of the playback clock, CLOCK_MONOTONIC; see
    // platform/midi/Midi.h), so that a message handed over early plays at its own time.
    // kMidiSendNow sends at once. A device that is not open (the capture devices) takes them as
    // SendShort and SendLong. SendLongAt hands a block over with its due time and returns
    // at once, as SendShortAt does, while the layer holds it in the order of the messages
    // around it (midiOutIsPaced false) and one of kAheadBlocks headers is free; otherwise it
    // returns once the block is out at its time.
    virtual bool SendShortAt(DWORD message, std::uint64_t due);
    virtual bool SendLongAt(const BYTE* data, DWORD length, std::uint64_t due);
    // Drops what the device still holds for a due time later than after (0: all it holds); what
    // is due by then still plays. Any thread.
    virtual void DropScheduled(std::uint64_t after);

    // Closes a handle that is still open, then opens the output deviceId of the current device
    // list. True on success.
    bool Open(UINT deviceId);
    // True at once when not open; otherwise resets and closes the device. False, with the
    // handle kept, when closing fails.
    bool Close();
    // Turns off sounding notes and cancels queued blocks (midiOutReset). False when not open.
    bool Reset();
    bool IsOpen() const { return m_handle.load(std::memory_order_acquire) != nullptr; }
    // Ends a system-exclusive send that is waiting now (it returns false soon after); a send that
    // starts later is not affected. Playback calls it for its devices when it is told to stop.
    void CancelLongSend();

    // Raises the reference count; the manager does it for every user it hands the device to.
    void AddRef() { ++m_refCount; }
    int GetRefCount() const { return m_refCount; }
    // Drops one reference of device (nothing for null); at 0 the manager deletes the device.
    static void Release(CMidiOutDevice* device);

    // The driver's output volume (low word left, high word right); false when not open or the
    // driver offers none (the devices of this platform offer none).
    bool GetVolume(DWORD* volume) const;
    bool SetVolume(DWORD volume);
    // The mute switch of the speakers line of the device's mixer. This platform has no mixer
    // for MIDI outputs, so both answer false.
    bool GetSpeakerMute(bool* muted) const;
    bool SetSpeakerMute(bool muted);
    // The name of the device behind the open handle; empty when not open.
    CString GetName() const;

    CMidiOutDeviceState& GetState() { return *m_state; }
    const CMidiOutDeviceState& GetState() const { return *m_state; }

private:
    friend class CMidiOutDeviceManager;
    template <class> friend class CSharedDevices;

    // On a thread of the layer (or the caller's of midiOutReset and midiOutClose).
    static void OnDriverMessage(HMIDIOUT handle, UINT message, DWORD_PTR instance, DWORD_PTR param1,
                                DWORD_PTR param2);
    // Waits until the done flag is set; false when the deadline passes or a cancel comes.
    bool WaitForDone(DWORD milliseconds, unsigned cancelGeneration) const;
    bool SendBlock(const BYTE* data, DWORD length, std::uint64_t due);
    // Hands a block over with its due time without waiting; false when no header is free or the
    // layer refuses it.
    bool SendBlockAhead(HMIDIOUT handle, const BYTE* data, DWORD length, std::uint64_t due);

    int m_refCount = 1;
    std::atomic<HMIDIOUT> m_handle{nullptr};
    CString m_name;
    std::atomic<bool> m_done{false};
    std::atomic<unsigned> m_cancelGeneration{0};
    CCriticalSection m_lock; // taken only by SendLong
    // The header of the block being sent; a member, so that the layer never writes into a
    // stack that is gone, even after a send that gave up.
    MIDIHDR m_header;
    // The headers of the blocks handed over ahead, each free again once the layer marks it done.
    // Members for the same reason; taken under m_aheadLock.
    MIDIHDR m_aheadHeaders[kAheadBlocks] = {};
    std::mutex m_aheadLock;
    std::unique_ptr<CMidiOutDeviceState> m_state;
};
