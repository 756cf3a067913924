#pragma once

// What the device registry needs of a backend (the ALSA sequencer, JACK, the built-in synthesizer):
// its device list and connections to single devices. Internal to the MIDI layer.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/midi/Midi.h"

// One listed device of a backend.
struct SMidiDeviceInfo {
    // The listed name (CP932), without client numbers or other parts that change across restarts.
    CString name;
    // The backend's own address of the port at listing time.
    std::string address;
    bool hardware = false;
    WORD technology = MOD_MIDIPORT;
};

// An open output. Destroying it disconnects; after the destructor the backend touches nothing of it.
class CMidiOutConnection {
public:
    enum class EWrite { kDone, kBusy, kFailed };

    virtual ~CMidiOutConnection() = default;
    // A complete short message of 1 to 3 bytes. Any thread, several at once; never blocks.
    virtual bool SendShort(const BYTE* bytes, int length) = 0;
    // The same, to be heard at due (microseconds of CLOCK_MONOTONIC, see Midi.h); a backend
    // without a schedule of its own sends at once.
    virtual bool SendShortAt(const BYTE* bytes, int length, std::uint64_t due) {
        (void)due;
        return SendShort(bytes, length);
    }
    // A piece of a block, at most GetBlockChunkLength bytes. Called by one thread at a time (the
    // device's block sender, or a reset); kBusy when the receiver cannot take it now.
    virtual EWrite WriteBlock(const BYTE* data, int length) = 0;
    // The same, for a piece to be heard at due. The pieces of one connection are heard in the
    // order written, so a due time earlier than one written before counts as that one.
    virtual EWrite WriteBlockAt(const BYTE* data, int length, std::uint64_t due) {
        (void)due;
        return WriteBlock(data, length);
    }
    // Drops the messages and pieces held for a due time later than after (0: every one held);
    // see midiOutDropScheduled. Any thread; never blocks.
    virtual void DropScheduled(std::uint64_t after) { (void)after; }
    virtual int GetBlockChunkLength() const = 0;
    // True for ports that end in a MIDI cable, whose blocks are paced at the wire rate.
    virtual bool IsHardware() const = 0;
    // The mark of the block bytes written so far (rises with every write), and whether the bytes
    // up to a mark have reached the receiver. The block writer's thread.
    virtual std::uint64_t GetBlockTicket() const { return 0; }
    virtual bool IsBlockDelivered(std::uint64_t ticket) const {
        (void)ticket;
        return true;
    }
    // The output volume, left in the low word and right in the high word (0 to 0xFFFF each), for a
    // backend that has one; false when it has none (none of ours does yet).
    virtual bool GetVolume(DWORD& volume) const {
        (void)volume;
        return false;
    }
    virtual bool SetVolume(DWORD volume) {
        (void)volume;
        return false;
    }
};

// Where a backend hands the bytes an input device received.
class CMidiInSink {
public:
    virtual ~CMidiInSink() = default;
    // On the backend's input thread. The bytes are a piece of the device's byte stream (whole
    // messages or parts of a system-exclusive message); time is in microseconds of CLOCK_MONOTONIC.
    virtual void OnMidiInput(const BYTE* data, int length, std::uint64_t timeMicroseconds) = 0;
};

// An open input. After the destructor no call of the sink is running or will come.
class CMidiInConnection {
public:
    virtual ~CMidiInConnection() = default;
};

class CMidiBackend {
public:
    virtual ~CMidiBackend() = default;

    // Connects to the system; on the user-interface thread. False with a message (one output line
    // for the user) when the backend cannot run now; it may be asked again later. True may also
    // leave a message, an information line on why the start took its time.
    virtual bool Start(CString& failure) = 0;
    // False before Start and after the system went away.
    virtual bool IsRunning() const = 0;
    virtual void ListOutputs(std::vector<SMidiDeviceInfo>& devices) = 0;
    virtual void ListInputs(std::vector<SMidiDeviceInfo>& devices) = 0;
    virtual std::unique_ptr<CMidiOutConnection> OpenOutput(const SMidiDeviceInfo& device,
                                                           MMRESULT& result) = 0;
    virtual std::unique_ptr<CMidiInConnection> OpenInput(const SMidiDeviceInfo& device, CMidiInSink* sink,
                                                         MMRESULT& result) = 0;
};

// Microseconds of CLOCK_MONOTONIC.
std::uint64_t MidiMonotonicMicroseconds();
// The number of bytes of a short message with this status byte (1 to 3); 0 for bytes that do
// not start one (data bytes, 0xF0, 0xF7 and the undefined 0xF4, 0xF5).
int MidiShortMessageLength(BYTE status);
// A device name from a system's UTF-8 text: CP932, at most MAXPNAMELEN - 1 bytes, whole characters.
CString MidiDeviceNameFromUtf8(const std::string& text);
// The longest start of a CP932 name that fits maximumBytes without splitting a character.
CString MidiTruncateName(const CString& name, int maximumBytes);
