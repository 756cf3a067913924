#pragma once

// The multimedia MIDI calls of the program: output and input devices addressed by index, with
// the return codes, headers and callbacks of the Windows interface the engine was written for.
// Devices come from three backends (the ALSA sequencer, JACK and the built-in synthesizer) and are
// listed together; a device is found again by its name, which stays the same across restarts.
//
// Threads: the functions that enumerate, open, close, prepare and reset are for the user-interface
// thread (they may take short internal locks). midiOutShortMsg and midiOutLongMsg may be called from
// any thread, also from several at once; midiOutShortMsg never blocks and takes no lock.
//
// Due times: a message may be handed over ahead of its time with the moment at which it is to be
// heard, in microseconds of CLOCK_MONOTONIC (the clock of playback, CSystemPlaybackClock). The
// backend holds it and plays it then: JACK at the frame of that moment, the ALSA sequencer from a
// queue in real time, the built-in synthesizer at the sample. A due time that has passed plays at
// once; kMidiSendNow is "at once". What a device still holds can be dropped (midiOutDropScheduled).

#include <cstdint>

#include "platform/core/String.h"
#include "platform/core/Types.h"

using MMRESULT = UINT;

constexpr MMRESULT MMSYSERR_NOERROR = 0;
constexpr MMRESULT MMSYSERR_ERROR = 1;
constexpr MMRESULT MMSYSERR_BADDEVICEID = 2;
constexpr MMRESULT MMSYSERR_NOTENABLED = 3;
constexpr MMRESULT MMSYSERR_ALLOCATED = 4;
constexpr MMRESULT MMSYSERR_INVALHANDLE = 5;
constexpr MMRESULT MMSYSERR_NODRIVER = 6;
constexpr MMRESULT MMSYSERR_NOMEM = 7;
constexpr MMRESULT MMSYSERR_NOTSUPPORTED = 8;
constexpr MMRESULT MMSYSERR_INVALFLAG = 10;
constexpr MMRESULT MMSYSERR_INVALPARAM = 11;
constexpr MMRESULT MIDIERR_UNPREPARED = 64;
constexpr MMRESULT MIDIERR_STILLPLAYING = 65;
constexpr MMRESULT MIDIERR_NOTREADY = 67;

// Callback messages. Output: MOM_DONE when a block handed to midiOutLongMsg is out (param1 is its
// header). Input: MIM_DATA for a short message (param1 the packed message, param2 the time in
// milliseconds since midiInStart) and MIM_LONGDATA for a filled or finished system-exclusive buffer
// (param1 its header, param2 the time).
constexpr UINT MIM_DATA = 0x3C3;
constexpr UINT MIM_LONGDATA = 0x3C4;
constexpr UINT MOM_DONE = 0x3C9;

// Header flags.
constexpr DWORD MHDR_DONE = 0x00000001;
constexpr DWORD MHDR_PREPARED = 0x00000002;
constexpr DWORD MHDR_INQUEUE = 0x00000004;

// The largest block midiOutLongMsg accepts and the largest input buffer, in bytes.
constexpr DWORD kMidiMaxBlockLength = 65536;

// A block of MIDI bytes: a system-exclusive message to send, or a buffer that input fills.
struct MIDIHDR {
    LPSTR lpData = nullptr;
    DWORD dwBufferLength = 0;
    DWORD dwBytesRecorded = 0;
    DWORD_PTR dwUser = 0;
    DWORD dwFlags = 0;
    MIDIHDR* lpNext = nullptr;
    DWORD_PTR reserved = 0;
    DWORD dwOffset = 0;
};
using LPMIDIHDR = MIDIHDR*;

// Device names are at most MAXPNAMELEN - 1 bytes of CP932, zero-terminated.
constexpr int MAXPNAMELEN = 256;

constexpr WORD MOD_MIDIPORT = 1;
constexpr WORD MOD_SWSYNTH = 7;

struct MIDIOUTCAPS {
    char szPname[MAXPNAMELEN] = {};
    WORD wTechnology = 0;  // MOD_MIDIPORT for ports, MOD_SWSYNTH for the built-in synthesizer
    WORD wChannelMask = 0; // bit n: channel n is served; always all sixteen
};

struct MIDIINCAPS {
    char szPname[MAXPNAMELEN] = {};
};

class CMidiOutHandle;
class CMidiInHandle;
class CMidiInQueue;
using HMIDIOUT = CMidiOutHandle*;
using HMIDIIN = CMidiInHandle*;

// The output callback. Called with MOM_DONE on a thread of the layer (the sender of the device's
// blocks), or on the caller's thread of midiOutReset or midiOutClose for blocks they cancel. It must
// return quickly and must not close or reset the device.
using MIDIOUTPROC = void (*)(HMIDIOUT handle, UINT message, DWORD_PTR instance, DWORD_PTR param1,
                             DWORD_PTR param2);

// The input callback (see MIM_DATA and MIM_LONGDATA). With a queue it runs on the thread that drains
// the queue; without one on the layer's input thread, which must not be blocked long and must not
// close the device from inside the callback.
using MIDIINPROC = void (*)(HMIDIIN handle, UINT message, DWORD_PTR instance, DWORD_PTR param1,
                            DWORD_PTR param2);

// The same callback as an object.
class IMidiInHandler {
public:
    virtual ~IMidiInHandler() = default;
    virtual void OnMidiInMessage(HMIDIIN handle, UINT message, DWORD_PTR param1, DWORD_PTR param2) = 0;
};

// Output devices. Indexes refer to the list made by the last midiOutGetNumDevs (made at the first
// call when there was none); the list changes only there.
UINT midiOutGetNumDevs();
MMRESULT midiOutGetDevCaps(UINT deviceId, MIDIOUTCAPS* caps, UINT size);
// The index of the open device in the current list; MMSYSERR_NODRIVER when it is no longer listed.
MMRESULT midiOutGetID(HMIDIOUT handle, UINT* deviceId);
// callback may be null. The same device may be opened more than once.
MMRESULT midiOutOpen(HMIDIOUT* handle, UINT deviceId, MIDIOUTPROC callback, DWORD_PTR instance);
// Cancels blocks still queued (their headers are marked done and reported), then closes.
MMRESULT midiOutClose(HMIDIOUT handle);
// A short message packed as on the wire: status in bits 0-7, data 1 in bits 8-15, data 2 in bits
// 16-23. Goes out at once; MIDIERR_NOTREADY when the device cannot take it without waiting.
MMRESULT midiOutShortMsg(HMIDIOUT handle, DWORD message);
// The due time of a message that goes out at once.
constexpr std::uint64_t kMidiSendNow = 0;
// A short message to be heard at due (see Due times); never blocks and takes no lock.
MMRESULT midiOutScheduleShortMsg(HMIDIOUT handle, DWORD message, std::uint64_t due);
// Drops every message the device holds whose due time is later than after (microseconds of
// CLOCK_MONOTONIC; 0 drops every one it holds); what is due by then still plays. Messages handed
// over afterwards are not affected. Any thread; never blocks.
MMRESULT midiOutDropScheduled(HMIDIOUT handle, std::uint64_t after);
// Packs a short message so: the data bytes are held to their seven bits.
constexpr DWORD MakeMidiShortMessage(BYTE status, int data1, int data2) {
    return static_cast<DWORD>(status) | static_cast<DWORD>(data1 & 0x7F) << 8 |
           static_cast<DWORD>(data2 & 0x7F) << 16;
}
MMRESULT midiOutPrepareHeader(HMIDIOUT handle, MIDIHDR* header, UINT size);
MMRESULT midiOutUnprepareHeader(HMIDIOUT handle, MIDIHDR* header, UINT size);
// Queues a prepared block (any MIDI bytes, usually one system-exclusive message) and returns at
// once; the bytes are copied. The block is done, MHDR_DONE set and MOM_DONE sent, when it is out: on
// hardware ports paced at the wire rate (320 us per byte), elsewhere when the receiver has it, and
// never later than that time plus one second.
MMRESULT midiOutLongMsg(HMIDIOUT handle, MIDIHDR* header, UINT size);
// The same, for a block to be heard at due; it is done once it is out at that time.
MMRESULT midiOutScheduleLongMsg(HMIDIOUT handle, MIDIHDR* header, UINT size, std::uint64_t due);
// Whether the device's blocks go out paced at the wire rate from their due time (a hardware
// port), so that a message scheduled at a block's due time may go out before it; on the others a
// scheduled block is held with its due time in the order of the messages around it.
bool midiOutIsPaced(HMIDIOUT handle);
// Cancels every queued block (marked done and reported), drops every held message, ends a block
// cut short with 0xF7, turns off every sounding note, and sends sustain off and all notes off on all sixteen
// channels.
MMRESULT midiOutReset(HMIDIOUT handle);
// Output volume is not offered by these devices: both answer MMSYSERR_NOTSUPPORTED.
MMRESULT midiOutGetVolume(HMIDIOUT handle, DWORD* volume);
MMRESULT midiOutSetVolume(HMIDIOUT handle, DWORD volume);

// Input devices, listed like the output devices.
UINT midiInGetNumDevs();
MMRESULT midiInGetDevCaps(UINT deviceId, MIDIINCAPS* caps, UINT size);
MMRESULT midiInGetID(HMIDIIN handle, UINT* deviceId);
// Messages reach the callback through queue (in arrival order, on the thread that drains it) or,
// when queue is null, directly on the layer's input thread. Input flows only after midiInStart.
MMRESULT midiInOpen(HMIDIIN* handle, UINT deviceId, MIDIINPROC callback, DWORD_PTR instance,
                    CMidiInQueue* queue);
MMRESULT midiInOpen(HMIDIIN* handle, UINT deviceId, IMidiInHandler* handler, CMidiInQueue* queue);
// Resets, then closes; messages of the device still in its queue are dropped.
MMRESULT midiInClose(HMIDIIN handle);
MMRESULT midiInPrepareHeader(HMIDIIN handle, MIDIHDR* header, UINT size);
MMRESULT midiInUnprepareHeader(HMIDIIN handle, MIDIHDR* header, UINT size);
// Queues a prepared buffer for system-exclusive input. A message longer than one buffer continues
// in the next; a buffer is returned (MIM_LONGDATA) when it is full or its message ended.
MMRESULT midiInAddBuffer(HMIDIIN handle, MIDIHDR* header, UINT size);
MMRESULT midiInStart(HMIDIIN handle);
// Stops input and returns every queued buffer, marked done, with the bytes recorded so far.
MMRESULT midiInReset(HMIDIIN handle);

// The built-in synthesizer's sound font: a file path, or empty for the system's General MIDI font
// ("/usr/share/sounds/sf2/default-GM.sf2"). Takes effect when the synthesizer next starts.
void SetMidiSynthSoundFont(const CString& path);
CString GetMidiSynthSoundFont();
// The name under which the built-in synthesizer is listed; always present.
extern const char* const kMidiSynthDeviceName;
