#pragma once

// An open MIDI input (what HMIDIIN points to): takes the bytes its backend received on the input
// thread, cuts them into messages, fills the queued system-exclusive buffers, and hands the
// results to the callback through the owner's queue or directly.

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/midi/MidiBackend.h"
#include "platform/midi/MidiInQueue.h"
#include "platform/midi/MidiStreamParser.h"

class CMidiInHandle : public CMidiInSink, private IMidiStreamSink {
public:
    CMidiInHandle(CString name, MIDIINPROC callback, DWORD_PTR instance, CMidiInQueue* queue);
    ~CMidiInHandle() override;
    CMidiInHandle(const CMidiInHandle&) = delete;
    CMidiInHandle& operator=(const CMidiInHandle&) = delete;

    // Takes the connection made with this handle as its sink.
    void Attach(std::unique_ptr<CMidiInConnection> connection);
    const CString& GetName() const { return m_name; }

    // The user-interface thread.
    MMRESULT AddBuffer(MIDIHDR* header);
    MMRESULT Start();
    MMRESULT Reset();
    // Disconnects, returns the buffers and drops the handle's messages still in its queue.
    void Close();

    // The backend's input thread.
    void OnMidiInput(const BYTE* data, int length, std::uint64_t timeMicroseconds) override;

private:
    void OnShortMessage(DWORD message) override;
    void OnSysExData(const BYTE* data, int length) override;
    void OnSysExEnd() override;
    // With m_mutex held: the front buffer goes back to the owner.
    void ReturnFrontBuffer();
    void Emit(UINT message, DWORD_PTR param1);
    void Deliver(std::vector<CMidiInQueue::SEntry>& entries);

    CString m_name;
    MIDIINPROC m_callback;
    DWORD_PTR m_instance;
    CMidiInQueue* m_queue;
    std::unique_ptr<CMidiInConnection> m_connection;

    std::mutex m_mutex;
    std::deque<MIDIHDR*> m_buffers;
    CMidiStreamParser m_parser;
    bool m_started = false;
    std::uint64_t m_startTime = 0;
    std::uint64_t m_currentTime = 0;
    // Set when a system-exclusive message found no free buffer; its remaining bytes are dropped.
    bool m_droppingSysEx = false;
    std::vector<CMidiInQueue::SEntry> m_pending;
};
