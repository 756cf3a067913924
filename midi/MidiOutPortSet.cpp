#include "midi/MidiOutPortSet.h"

#include <algorithm>

#include "foundation/ChunkFile.h"
#include "midi/MidiOutDevice.h"
#include "platform/core/File.h"
#include "platform/core/MessageSink.h"
#include "song/CindelData.h"

CMidiOutPorts::CMidiOutPorts(const CMidiOutPorts& other) : CChunkSerializer(other) {
    Copy(other);
}

const CMidiOutPort* CMidiOutPorts::GetPort(int index) const {
    return index >= 0 && index < GetCount() ? m_ports[static_cast<size_t>(index)].get() : nullptr;
}

CMidiOutPort* CMidiOutPorts::GetPort(int index) {
    return index >= 0 && index < GetCount() ? m_ports[static_cast<size_t>(index)].get() : nullptr;
}

void CMidiOutPorts::SetPorts(const CMidiOutPort* ports, int count) {
    m_ports.clear();
    for (int index = 0; index < std::min(count, kMaxPorts); ++index)
        m_ports.push_back(std::make_unique<CMidiOutPort>(ports[index]));
}

void CMidiOutPorts::Copy(const CMidiOutPorts& other) {
    if (&other == this)
        return;
    m_ports.clear();
    for (const auto& port : other.m_ports)
        m_ports.push_back(std::make_unique<CMidiOutPort>(*port));
}

bool CMidiOutPorts::IsEqual(const CMidiOutPorts& other, bool prefixOnly) const {
    if (!prefixOnly && GetCount() != other.GetCount())
        return false;
    const int count = std::min(GetCount(), other.GetCount());
    for (int index = 0; index < count; ++index)
        if (!GetPort(index)->IsEqual(*other.GetPort(index)))
            return false;
    return true;
}

void CMidiOutPorts::ApplyTo(CMidiOutPort* ports, int count) const {
    for (int index = 0; index < count; ++index) {
        const CMidiOutPort* source = GetPort(index);
        ports[index].SetDevName(source ? source->GetDevName() : CString());
        ports[index].SetModuleName(source ? source->GetModuleName() : CString());
    }
}

int CMidiOutPorts::GetMemorySize(bool withObject) const {
    int size = withObject ? static_cast<int>(sizeof(CMidiOutPorts)) : 0;
    for (const auto& port : m_ports)
        size += port->GetDevName().GetLength() + port->GetModuleName().GetLength() +
                static_cast<int>(sizeof(CMidiOutPort));
    return size;
}

void CMidiOutPorts::Write(CChunkFile& file) const {
    for (int index = 0; index < GetCount(); ++index)
        file.WriteObjectChunk(static_cast<WORD>(kChunkFirstPort + index), GetPort(index));
}

void CMidiOutPorts::ReadChunk(CFileUtility& file, WORD id, DWORD size) {
    if (id < kChunkFirstPort || id >= kChunkFirstPort + kMaxPorts)
        return;
    const size_t index = id - kChunkFirstPort;
    auto port = std::make_unique<CMidiOutPort>();
    port->ReadChunks(file, size);
    while (m_ports.size() <= index)
        m_ports.push_back(std::make_unique<CMidiOutPort>());
    m_ports[index] = std::move(port);
}

void CMidiOutPorts::OnBeginRead() {
    m_ports.clear();
}

bool CMidiOutPorts::ReadFromSong(const CCindelData& song) {
    m_ports.clear();
    const std::vector<BYTE>& bytes = song.GetMidiOutPortsData()->GetBytes();
    if (bytes.empty())
        return true;
    try {
        CMemFile memory(bytes.data(), static_cast<UINT>(bytes.size()));
        CChunkFile chunks;
        chunks.Attach(&memory, false);
        ReadChunks(chunks, static_cast<DWORD>(bytes.size()));
        return true;
    } catch (const CException&) {
        m_ports.clear();
        return false;
    }
}

void CMidiOutPorts::WriteToSong(CCindelData* song) const {
    CMemFile memory;
    CChunkFile chunks;
    chunks.Attach(&memory, false);
    Write(chunks);
    std::vector<BYTE> bytes = memory.Detach();
    song->GetMidiOutPortsData()->SetBytes(std::move(bytes));
}

bool OfferSongMidiOutPorts(const CCindelData& song, CMidiOutPort* ports, int count) {
    CMidiOutPorts songPorts;
    if (!songPorts.ReadFromSong(song) || songPorts.IsEmpty())
        return false;
    CMidiOutPorts viewPorts;
    viewPorts.SetPorts(ports, count);
    if (viewPorts.IsEqual(songPorts, true))
        return false;
    if (AfxMessageBox("このファイルにはMIDI-OUT設定情報が含まれています。\n\n設定を復元しますか？",
                      MB_YESNO) != IDYES)
        return false;
    songPorts.ApplyTo(ports, count);
    ExchangeMidiOutSettings(true, ports, count);
    for (int index = 0; index < count; ++index) {
        ports[index].Open();
        if (CMidiOutDevice* device = ports[index].GetDevice())
            device->GetState().Reset();
    }
    return true;
}
