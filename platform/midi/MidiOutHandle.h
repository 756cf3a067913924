#pragma once

// An open MIDI output (what HMIDIOUT points to): the backend connection, the blocks waiting to go
// out with the thread that paces them, and the notes sounding on each channel, kept so that a
// reset can turn them off.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/midi/MidiBackend.h"

class CMidiOutHandle {
public:
    // Wire rate of a MIDI cable: 31250 baud, ten bits a byte.
    static constexpr int kMicrosecondsPerByte = 320;
    // Hardware blocks go out in pieces of at most this many bytes, each when the previous one has
    // left the cable, so that the driver's buffer never overflows and a reset can cut in.
    static constexpr int kHardwareChunk = 32;
    // A block is done at the latest this long after its wire time.
    static constexpr int kBlockGraceMilliseconds = 1000;

    CMidiOutHandle(std::unique_ptr<CMidiOutConnection> connection, CString name, MIDIOUTPROC callback,
                   DWORD_PTR instance);
    ~CMidiOutHandle();
    CMidiOutHandle(const CMidiOutHandle&) = delete;
    CMidiOutHandle& operator=(const CMidiOutHandle&) = delete;

    const CString& GetName() const { return m_name; }

    // Any thread; never blocks. due: microseconds of CLOCK_MONOTONIC, or kMidiSendNow.
    MMRESULT SendShort(DWORD message, std::uint64_t due = kMidiSendNow);
    // Any thread; copies the bytes and returns at once. A scheduled block of a connection that is
    // not paced is handed to it at once, in the order of the short messages around it, unless a
    // block before it still waits to be written.
    MMRESULT QueueBlock(MIDIHDR* header, std::uint64_t due = kMidiSendNow);
    // See midiOutIsPaced.
    bool IsPaced() const { return m_connection->IsHardware(); }
    // Any thread; never blocks (see midiOutDropScheduled).
    void DropScheduled(std::uint64_t after);
    // The user-interface thread (or whichever thread resets).
    MMRESULT Reset();
    // Cancels every block and stops the block sender; before the handle is deleted.
    void Shutdown();
    // The connection's volume (see CMidiOutConnection::GetVolume). The user-interface thread.
    bool GetVolume(DWORD& volume) const { return m_connection->GetVolume(volume); }
    bool SetVolume(DWORD volume) { return m_connection->SetVolume(volume); }

private:
    struct SBlock {
        MIDIHDR* header = nullptr;
        std::vector<BYTE> data;
        std::uint64_t due = kMidiSendNow;
        size_t written = 0;       // bytes handed to the connection
        std::uint64_t ticket = 0; // the connection's mark after the last of them
    };

    void SenderLoop();
    // Removes every queued block; the caller completes the returned headers.
    std::vector<MIDIHDR*> CancelBlocks(bool endCutBlock);
    void Complete(MIDIHDR* header);
    bool SendShortWithin(const BYTE* bytes, int length, std::uint64_t deadline);

    std::unique_ptr<CMidiOutConnection> m_connection;
    CString m_name;
    MIDIOUTPROC m_callback;
    DWORD_PTR m_instance;

    // Bit k of word [channel][k / 64]: key k sounds on the channel.
    std::atomic<std::uint64_t> m_sounding[16][2];

    std::mutex m_blockMutex;
    std::condition_variable m_blockChanged;
    std::deque<SBlock> m_blocks;
    // Bytes of the front block written so far, and whether its writing started.
    size_t m_frontWritten = 0;
    // Raised by every cancel, so that the sender drops a block it was in the middle of.
    std::uint64_t m_generation = 0;
    bool m_stopping = false;
    std::thread m_sender;
};
