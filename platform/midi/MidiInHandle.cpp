#include "platform/midi/MidiInHandle.h"

#include <algorithm>
#include <atomic>
#include <cstring>

CMidiInHandle::CMidiInHandle(CString name, MIDIINPROC callback, DWORD_PTR instance, CMidiInQueue* queue)
    : m_name(std::move(name)), m_callback(callback), m_instance(instance), m_queue(queue) {}

CMidiInHandle::~CMidiInHandle() {
    Close();
}

void CMidiInHandle::Attach(std::unique_ptr<CMidiInConnection> connection) {
    m_connection = std::move(connection);
}

MMRESULT CMidiInHandle::AddBuffer(MIDIHDR* header) {
    std::lock_guard<std::mutex> lock(m_mutex);
    header->dwBytesRecorded = 0;
    std::atomic_ref<DWORD> flags(header->dwFlags);
    flags.store((flags.load() & ~MHDR_DONE) | MHDR_INQUEUE, std::memory_order_release);
    m_buffers.push_back(header);
    return MMSYSERR_NOERROR;
}

MMRESULT CMidiInHandle::Start() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_started) {
        m_started = true;
        m_startTime = MidiMonotonicMicroseconds();
        m_parser.Reset();
        m_droppingSysEx = false;
    }
    return MMSYSERR_NOERROR;
}

MMRESULT CMidiInHandle::Reset() {
    std::vector<CMidiInQueue::SEntry> entries;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_started = false;
        m_parser.Reset();
        m_droppingSysEx = false;
        m_currentTime = MidiMonotonicMicroseconds();
        while (!m_buffers.empty())
            ReturnFrontBuffer();
        entries.swap(m_pending);
    }
    Deliver(entries);
    return MMSYSERR_NOERROR;
}

void CMidiInHandle::Close() {
    // After the connection is gone no input thread can be inside OnMidiInput.
    m_connection.reset();
    Reset();
    if (m_queue)
        m_queue->Purge(this);
}

// Runs on the backend's input thread.
void CMidiInHandle::OnMidiInput(const BYTE* data, int length, std::uint64_t timeMicroseconds) {
    std::vector<CMidiInQueue::SEntry> entries;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_started)
            return;
        m_currentTime = timeMicroseconds;
        m_parser.Parse(data, length, *this);
        entries.swap(m_pending);
    }
    // Outside the lock: a direct callback may queue its buffer again.
    Deliver(entries);
}

void CMidiInHandle::OnShortMessage(DWORD message) {
    Emit(MIM_DATA, message);
}

void CMidiInHandle::OnSysExData(const BYTE* data, int length) {
    while (length > 0 && !m_droppingSysEx) {
        if (m_buffers.empty()) {
            m_droppingSysEx = true;
            break;
        }
        MIDIHDR* header = m_buffers.front();
        const DWORD room = header->dwBufferLength - header->dwBytesRecorded;
        const int piece = static_cast<int>(std::min<DWORD>(room, static_cast<DWORD>(length)));
        std::memcpy(header->lpData + header->dwBytesRecorded, data, static_cast<size_t>(piece));
        header->dwBytesRecorded += static_cast<DWORD>(piece);
        data += piece;
        length -= piece;
        if (header->dwBytesRecorded == header->dwBufferLength)
            ReturnFrontBuffer();
    }
}

void CMidiInHandle::OnSysExEnd() {
    if (!m_buffers.empty() && m_buffers.front()->dwBytesRecorded > 0)
        ReturnFrontBuffer();
    m_droppingSysEx = false;
}

void CMidiInHandle::ReturnFrontBuffer() {
    MIDIHDR* header = m_buffers.front();
    m_buffers.pop_front();
    std::atomic_ref<DWORD> flags(header->dwFlags);
    flags.store((flags.load() & ~MHDR_INQUEUE) | MHDR_DONE, std::memory_order_release);
    Emit(MIM_LONGDATA, reinterpret_cast<DWORD_PTR>(header));
}

void CMidiInHandle::Emit(UINT message, DWORD_PTR param1) {
    const std::uint64_t elapsed = m_currentTime > m_startTime ? m_currentTime - m_startTime : 0;
    m_pending.push_back(
        {this, m_callback, m_instance, message, param1, static_cast<DWORD_PTR>(elapsed / 1000)});
}

void CMidiInHandle::Deliver(std::vector<CMidiInQueue::SEntry>& entries) {
    for (const CMidiInQueue::SEntry& entry : entries) {
        if (m_queue)
            m_queue->Push(entry);
        else if (m_callback)
            m_callback(entry.handle, entry.message, entry.instance, entry.param1, entry.param2);
    }
}
