#include "instruments/SongEvents.h"

#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "foundation/ChunkFile.h"
#include "foundation/ChunkSerializer.h"
#include "platform/core/File.h"
#include "song/EventBase.h"
#include "song/ValueOrFormula.h"

namespace {

// Chunk ids of the two kinds inside an event, after the tick.
constexpr WORD kControlChangeId = 2001;    // WORD
constexpr WORD kControlChangeGate = 2002;  // nested CValueOrFormula
constexpr WORD kControlChangeValue = 2003; // nested CValueOrFormula
constexpr WORD kProgramLsb = 2001;         // BYTE
constexpr WORD kProgramMsb = 2002;         // BYTE
constexpr WORD kProgramNumber = 2003;      // BYTE
constexpr WORD kProgramVoiceName = 2004;   // string
constexpr WORD kProgramDrum = 2005;        // BYTE
constexpr WORD kProgramMapIndex = 2006;    // WORD, signed

// Runs write into a memory stream and lets the event read it, as a track reads its events.
bool ReadInto(CEventBase* event, const std::function<void(CChunkFile&)>& write) {
    try {
        CMemFile memory;
        CChunkFile chunks;
        chunks.Attach(&memory, false);
        write(chunks);
        const DWORD size = static_cast<DWORD>(memory.GetLength());
        memory.SeekToBegin();
        event->ReadChunks(chunks, size);
        return true;
    } catch (const CException&) {
        return false;
    }
}

// Collects the top-level chunks of what an object writes: the payload bytes by id.
class CChunkCollector : public CChunkSerializer {
public:
    void ReadChunk(CFileUtility& file, WORD id, DWORD size) override {
        std::vector<BYTE> bytes(size);
        if (size)
            file.Read(bytes.data(), size, true);
        m_chunks[id] = std::move(bytes);
    }

    bool Collect(const CChunkSerializer& object) {
        try {
            CMemFile memory;
            CChunkFile chunks;
            chunks.Attach(&memory, false);
            object.Write(chunks);
            const DWORD size = static_cast<DWORD>(memory.GetLength());
            memory.SeekToBegin();
            ReadChunks(chunks, size);
            return true;
        } catch (const CException&) {
            return false;
        }
    }

    const std::vector<BYTE>* Find(WORD id) const {
        const auto found = m_chunks.find(id);
        return found == m_chunks.end() ? nullptr : &found->second;
    }
    int Byte(WORD id, int fallback) const {
        const std::vector<BYTE>* bytes = Find(id);
        return bytes && !bytes->empty() ? (*bytes)[0] : fallback;
    }
    int Word(WORD id, int fallback) const {
        const std::vector<BYTE>* bytes = Find(id);
        return bytes && bytes->size() >= 2 ? ((*bytes)[0] | ((*bytes)[1] << 8)) : fallback;
    }
    // A nested value-or-formula, its number truncated toward zero.
    int Number(WORD id) const {
        const std::vector<BYTE>* bytes = Find(id);
        if (!bytes)
            return 0;
        try {
            CMemFile memory(bytes->data(), static_cast<UINT>(bytes->size()));
            CChunkFile chunks;
            chunks.Attach(&memory, false);
            CValueOrFormula field;
            field.ReadChunks(chunks, static_cast<DWORD>(bytes->size()));
            const float value = field.GetValue();
            return std::isfinite(value) ? static_cast<int>(std::trunc(value)) : 0;
        } catch (const CException&) {
            return 0;
        }
    }

private:
    std::map<WORD, std::vector<BYTE>> m_chunks;
};

void WriteNumber(CChunkFile& chunks, WORD id, int number) {
    CValueOrFormula field;
    field.SetValue(static_cast<float>(number));
    chunks.WriteObjectChunk(id, &field);
}

} // namespace

std::unique_ptr<CEventBase> NewControlChangeEvent(const SControlChangeFields& fields) {
    std::unique_ptr<CEventBase> event = CEventBase::CreateEvent(kEventTypeControlChange);
    if (!event || !WriteControlChangeFields(event.get(), fields))
        return nullptr;
    return event;
}

bool WriteControlChangeFields(CEventBase* event, const SControlChangeFields& fields) {
    if (!event || event->GetType() != kEventTypeControlChange)
        return false;
    const int tick = event->GetTick();
    return ReadInto(event, [&](CChunkFile& chunks) {
        chunks.WriteDwordChunk(CEventBase::kChunkTick, static_cast<DWORD>(tick));
        chunks.WriteWordChunk(kControlChangeId, static_cast<WORD>(fields.m_id));
        WriteNumber(chunks, kControlChangeGate, fields.m_gate);
        WriteNumber(chunks, kControlChangeValue, fields.m_value);
    });
}

bool ReadControlChangeFields(const CEventBase& event, SControlChangeFields* fields) {
    if (event.GetType() != kEventTypeControlChange)
        return false;
    CChunkCollector collector;
    if (!collector.Collect(event))
        return false;
    fields->m_id = collector.Word(kControlChangeId, 0);
    fields->m_gate = collector.Number(kControlChangeGate);
    fields->m_value = collector.Number(kControlChangeValue);
    return true;
}

std::unique_ptr<CEventBase> NewProgramChangeEvent(const SProgramChangeFields& fields) {
    std::unique_ptr<CEventBase> event = CEventBase::CreateEvent(kEventTypeProgramChange);
    if (!event)
        return nullptr;
    const bool stored = ReadInto(event.get(), [&](CChunkFile& chunks) {
        chunks.WriteDwordChunk(CEventBase::kChunkTick, 0);
        chunks.WriteByteChunk(kProgramNumber, fields.m_program);
        chunks.WriteStringChunk(kProgramVoiceName, fields.m_voiceName);
        chunks.WriteByteChunk(kProgramDrum, fields.m_drum ? 1 : 0);
        chunks.WriteByteChunk(kProgramLsb, fields.m_lsb);
        chunks.WriteByteChunk(kProgramMsb, fields.m_msb);
        chunks.WriteWordChunk(kProgramMapIndex, static_cast<WORD>(fields.m_mapIndex));
    });
    return stored ? std::move(event) : nullptr;
}

bool ReadProgramChangeFields(const CEventBase& event, SProgramChangeFields* fields) {
    if (event.GetType() != kEventTypeProgramChange)
        return false;
    CChunkCollector collector;
    if (!collector.Collect(event))
        return false;
    fields->m_lsb = static_cast<BYTE>(collector.Byte(kProgramLsb, 0));
    fields->m_msb = static_cast<BYTE>(collector.Byte(kProgramMsb, 0));
    fields->m_program = static_cast<BYTE>(collector.Byte(kProgramNumber, 1));
    fields->m_drum = collector.Byte(kProgramDrum, 0) != 0;
    const std::vector<BYTE>* name = collector.Find(kProgramVoiceName);
    fields->m_voiceName =
        name ? CString(reinterpret_cast<const char*>(name->data()), static_cast<int>(name->size()))
             : CString();
    fields->m_mapIndex = static_cast<short>(collector.Word(kProgramMapIndex, 0xFFFF));
    return true;
}
