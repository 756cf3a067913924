#include "platform/midi/MidiOutHandle.h"

#include <algorithm>
#include <condition_variable>

#include "platform/core/Thread.h"

namespace {
void MarkDone(MIDIHDR* header) {
    std::atomic_ref<DWORD> flags(header->dwFlags);
    flags.store((flags.load() & ~MHDR_INQUEUE) | MHDR_DONE, std::memory_order_release);
}
} // namespace

CMidiOutHandle::CMidiOutHandle(std::unique_ptr<CMidiOutConnection> connection, CString name,
                               MIDIOUTPROC callback, DWORD_PTR instance)
    : m_connection(std::move(connection)), m_name(std::move(name)), m_callback(callback),
      m_instance(instance) {
    for (auto& channel : m_sounding)
        for (auto& word : channel)
            word.store(0, std::memory_order_relaxed);
}

CMidiOutHandle::~CMidiOutHandle() {
    Shutdown();
}

MMRESULT CMidiOutHandle::SendShort(DWORD message, std::uint64_t due) {
    const BYTE status = static_cast<BYTE>(message & 0xFF);
    const int length = MidiShortMessageLength(status);
    if (length == 0)
        return MMSYSERR_INVALPARAM;
    // Data bytes are kept to 7 bits: a stray high bit would start a new message on the cable.
    const BYTE bytes[3] = {status, static_cast<BYTE>((message >> 8) & 0x7F),
                           static_cast<BYTE>((message >> 16) & 0x7F)};
    const bool sent = due == kMidiSendNow ? m_connection->SendShort(bytes, length)
                                          : m_connection->SendShortAt(bytes, length, due);
    if (!sent)
        return MIDIERR_NOTREADY;
    const BYTE kind = status & 0xF0;
    if (kind == 0x80 || kind == 0x90) {
        const BYTE key = bytes[1];
        const std::uint64_t bit = std::uint64_t{1} << (key & 63);
        std::atomic<std::uint64_t>& word = m_sounding[status & 0x0F][key >> 6];
        if (kind == 0x90 && bytes[2] > 0)
            word.fetch_or(bit, std::memory_order_relaxed);
        else
            word.fetch_and(~bit, std::memory_order_relaxed);
    }
    return MMSYSERR_NOERROR;
}

void CMidiOutHandle::DropScheduled(std::uint64_t after) {
    m_connection->DropScheduled(after);
}

MMRESULT CMidiOutHandle::QueueBlock(MIDIHDR* header, std::uint64_t due) {
    SBlock block;
    block.header = header;
    block.due = due;
    try {
        block.data.assign(reinterpret_cast<const BYTE*>(header->lpData),
                          reinterpret_cast<const BYTE*>(header->lpData) + header->dwBufferLength);
    } catch (const std::bad_alloc&) {
        return MMSYSERR_NOMEM;
    }
    std::atomic_ref<DWORD> flags(header->dwFlags);
    flags.store((flags.load() & ~MHDR_DONE) | MHDR_INQUEUE, std::memory_order_release);
    {
        std::lock_guard<std::mutex> lock(m_blockMutex);
        if (m_stopping) {
            flags.store(flags.load() & ~MHDR_INQUEUE);
            return MMSYSERR_INVALHANDLE;
        }
        if (!m_sender.joinable()) {
            try {
                m_sender = std::thread([this] { SenderLoop(); });
            } catch (const std::system_error&) {
                flags.store(flags.load() & ~MHDR_INQUEUE);
                return MMSYSERR_NOMEM;
            }
        }
        // Written here, while the caller's following messages have not been handed over yet, so
        // that they cannot overtake it. Only while every block before it is written whole.
        const bool before = std::all_of(m_blocks.begin(), m_blocks.end(), [](const SBlock& queued) {
            return queued.written == queued.data.size();
        });
        if (due != kMidiSendNow && before && !m_connection->IsHardware()) {
            const size_t chunk = static_cast<size_t>(std::max(1, m_connection->GetBlockChunkLength()));
            while (block.written < block.data.size()) {
                const size_t piece = std::min(chunk, block.data.size() - block.written);
                if (m_connection->WriteBlockAt(block.data.data() + block.written, static_cast<int>(piece),
                                               due) != CMidiOutConnection::EWrite::kDone)
                    break;
                block.written += piece;
                block.ticket = m_connection->GetBlockTicket();
            }
            if (m_blocks.empty())
                m_frontWritten = block.written;
        }
        m_blocks.push_back(std::move(block));
    }
    m_blockChanged.notify_all();
    return MMSYSERR_NOERROR;
}

// Runs on the handle's own block sender thread; it also calls the MOM_DONE callback.
void CMidiOutHandle::SenderLoop() {
    std::unique_lock<std::mutex> lock(m_blockMutex);
    for (;;) {
        m_blockChanged.wait(lock, [this] { return m_stopping || !m_blocks.empty(); });
        if (m_stopping)
            return;
        const std::uint64_t generation = m_generation;
        const size_t length = m_blocks.front().data.size();
        const std::uint64_t due = m_blocks.front().due;
        const bool hardware = m_connection->IsHardware();
        size_t chunk = static_cast<size_t>(std::max(1, m_connection->GetBlockChunkLength()));
        if (hardware)
            chunk = std::min(chunk, static_cast<size_t>(kHardwareChunk));
        // A hardware block leaves the cable from its due time on; elsewhere the backend holds
        // its pieces until then. The steady clock is CLOCK_MONOTONIC, the clock of due times.
        auto start = std::chrono::steady_clock::now();
        if (hardware && due != kMidiSendNow)
            start = std::max(start, std::chrono::steady_clock::time_point(std::chrono::microseconds(due)));
        const auto wireTime = [&](size_t bytes) {
            return start + std::chrono::microseconds(static_cast<std::int64_t>(bytes) * kMicrosecondsPerByte);
        };
        const auto deadline = wireTime(length) + std::chrono::milliseconds(kBlockGraceMilliseconds);
        const auto cancelled = [&] { return m_stopping || m_generation != generation; };
        m_frontWritten = m_blocks.front().written;
        bool failed = false;
        while (m_frontWritten < length && !cancelled() && !failed) {
            if (hardware && m_blockChanged.wait_until(lock, wireTime(m_frontWritten), cancelled))
                break;
            const size_t piece = std::min(chunk, length - m_frontWritten);
            const BYTE* data = m_blocks.front().data.data() + m_frontWritten;
            const CMidiOutConnection::EWrite result =
                due == kMidiSendNow || hardware
                    ? m_connection->WriteBlock(data, static_cast<int>(piece))
                    : m_connection->WriteBlockAt(data, static_cast<int>(piece), due);
            if (result == CMidiOutConnection::EWrite::kDone) {
                m_frontWritten += piece;
                m_blocks.front().written = m_frontWritten;
                m_blocks.front().ticket = m_connection->GetBlockTicket();
            } else if (result == CMidiOutConnection::EWrite::kFailed ||
                       std::chrono::steady_clock::now() >= deadline) {
                failed = true;
            } else {
                m_blockChanged.wait_for(lock, std::chrono::milliseconds(1), cancelled);
            }
        }
        if (cancelled())
            continue; // the canceller completed the header
        // The block counts as out when its last byte has left the cable, or when the receiver has it.
        if (!failed) {
            if (hardware)
                m_blockChanged.wait_until(lock, wireTime(length), cancelled);
            while (!cancelled() && !m_connection->IsBlockDelivered(m_blocks.front().ticket) &&
                   std::chrono::steady_clock::now() < deadline)
                m_blockChanged.wait_for(lock, std::chrono::milliseconds(1), cancelled);
            if (cancelled())
                continue;
        }
        MIDIHDR* header = m_blocks.front().header;
        m_blocks.pop_front();
        m_frontWritten = 0;
        lock.unlock();
        Complete(header);
        lock.lock();
    }
}

void CMidiOutHandle::Complete(MIDIHDR* header) {
    MarkDone(header);
    // The caller may free the header as soon as it sees the flag, so only its address goes on.
    if (m_callback)
        m_callback(this, MOM_DONE, m_instance, reinterpret_cast<DWORD_PTR>(header), 0);
}

std::vector<MIDIHDR*> CMidiOutHandle::CancelBlocks(bool endCutBlock) {
    std::vector<MIDIHDR*> headers;
    {
        std::lock_guard<std::mutex> lock(m_blockMutex);
        ++m_generation;
        if (endCutBlock && !m_blocks.empty() && m_frontWritten > 0 &&
            m_frontWritten < m_blocks.front().data.size()) {
            // A receiver left inside a system-exclusive message would take what follows as its data.
            const BYTE end = 0xF7;
            for (int attempt = 0; attempt < 100; ++attempt) {
                if (m_connection->WriteBlock(&end, 1) != CMidiOutConnection::EWrite::kBusy)
                    break;
                Sleep(1);
            }
        }
        m_frontWritten = 0;
        for (SBlock& block : m_blocks)
            headers.push_back(block.header);
        m_blocks.clear();
    }
    m_blockChanged.notify_all();
    return headers;
}

bool CMidiOutHandle::SendShortWithin(const BYTE* bytes, int length, std::uint64_t deadline) {
    for (;;) {
        if (m_connection->SendShort(bytes, length))
            return true;
        if (MidiMonotonicMicroseconds() >= deadline)
            return false;
        Sleep(1);
    }
}

MMRESULT CMidiOutHandle::Reset() {
    for (MIDIHDR* header : CancelBlocks(true))
        Complete(header);
    m_connection->DropScheduled(0);
    // The messages of a reset may wait a little for room, but not without end.
    const std::uint64_t deadline = MidiMonotonicMicroseconds() + 200000;
    bool complete = true;
    for (int channel = 0; channel < 16; ++channel) {
        for (int word = 0; word < 2; ++word) {
            std::uint64_t keys = m_sounding[channel][word].exchange(0, std::memory_order_relaxed);
            while (keys != 0) {
                const int bit = __builtin_ctzll(keys);
                keys &= keys - 1;
                const BYTE noteOff[3] = {static_cast<BYTE>(0x80 | channel),
                                         static_cast<BYTE>(word * 64 + bit), 0};
                complete = SendShortWithin(noteOff, 3, deadline) && complete;
            }
        }
    }
    // For receivers that hold notes this handle does not know of.
    for (int channel = 0; channel < 16; ++channel) {
        const BYTE sustainOff[3] = {static_cast<BYTE>(0xB0 | channel), 64, 0};
        const BYTE allNotesOff[3] = {static_cast<BYTE>(0xB0 | channel), 123, 0};
        complete = SendShortWithin(sustainOff, 3, deadline) && complete;
        complete = SendShortWithin(allNotesOff, 3, deadline) && complete;
    }
    return complete ? MMSYSERR_NOERROR : MMSYSERR_ERROR;
}

void CMidiOutHandle::Shutdown() {
    std::vector<MIDIHDR*> headers = CancelBlocks(true);
    {
        std::lock_guard<std::mutex> lock(m_blockMutex);
        m_stopping = true;
    }
    m_blockChanged.notify_all();
    if (m_sender.joinable() && m_sender.get_id() != std::this_thread::get_id())
        m_sender.join();
    for (MIDIHDR* header : headers)
        Complete(header);
}
