#include "midi/SmfFile.h"

#include <algorithm>
#include <cstring>

void CSMFFile::ThrowEndOfFile() const {
    throw CFileException(CFileException::endOfFile, m_source ? m_source->GetFilePath() : GetFilePath());
}

UINT CSMFFile::Read(void* buffer, UINT count) {
    if (m_inMemory) {
        const size_t available =
            m_memoryPosition < m_memorySize ? std::min<size_t>(count, m_memorySize - m_memoryPosition) : 0;
        if (available > 0)
            std::memcpy(buffer, m_memory + m_memoryPosition, available);
        m_memoryPosition += available;
        return static_cast<UINT>(available);
    }
    return m_source ? m_source->Read(buffer, count) : CFile::Read(buffer, count);
}

void CSMFFile::Write(const void* data, UINT count) {
    if (m_inMemory)
        throw CFileException(CFileException::accessDenied, GetFilePath());
    if (m_source)
        m_source->Write(data, count);
    else
        CFile::Write(data, count);
}

long long CSMFFile::Seek(long long offset, UINT from) {
    if (m_inMemory) {
        long long base = 0;
        if (from == current)
            base = static_cast<long long>(m_memoryPosition);
        else if (from == end)
            base = static_cast<long long>(m_memorySize);
        if (base + offset < 0)
            throw CFileException(CFileException::badSeek, GetFilePath());
        m_memoryPosition = static_cast<size_t>(base + offset);
        return base + offset;
    }
    return m_source ? m_source->Seek(offset, from) : CFile::Seek(offset, from);
}

long long CSMFFile::GetPosition() const {
    if (m_inMemory)
        return static_cast<long long>(m_memoryPosition);
    return m_source ? m_source->GetPosition() : CFile::GetPosition();
}

long long CSMFFile::GetLength() const {
    if (m_inMemory)
        return static_cast<long long>(m_memorySize);
    return m_source ? m_source->GetLength() : CFile::GetLength();
}

bool CSMFFile::IsOpen() const {
    if (m_inMemory)
        return true;
    return m_source ? m_source->IsOpen() : CFile::IsOpen();
}

int CSMFFile::ReadBytes(BYTE* buffer, int count, bool mustRead) {
    if (count <= 0)
        return 0;
    const int read = static_cast<int>(Read(buffer, static_cast<UINT>(count)));
    if (mustRead && read < count)
        ThrowEndOfFile();
    return read;
}

CString CSMFFile::ReadTag() {
    BYTE tag[4];
    ReadBytes(tag, 4, true);
    return CString(reinterpret_cast<const char*>(tag), 4);
}

BYTE CSMFFile::ReadByte() {
    if (m_inMemory) {
        if (m_memoryPosition >= m_memorySize)
            ThrowEndOfFile();
        return m_memory[m_memoryPosition++];
    }
    BYTE value;
    ReadBytes(&value, 1, true);
    return value;
}

WORD CSMFFile::ReadWord() {
    BYTE bytes[2];
    ReadBytes(bytes, 2, true);
    return static_cast<WORD>(bytes[0] << 8 | bytes[1]);
}

DWORD CSMFFile::Read24() {
    BYTE bytes[3];
    ReadBytes(bytes, 3, true);
    return static_cast<DWORD>(bytes[0]) << 16 | static_cast<DWORD>(bytes[1]) << 8 | bytes[2];
}

DWORD CSMFFile::ReadDword() {
    BYTE bytes[4];
    ReadBytes(bytes, 4, true);
    return static_cast<DWORD>(bytes[0]) << 24 | static_cast<DWORD>(bytes[1]) << 16 |
           static_cast<DWORD>(bytes[2]) << 8 | bytes[3];
}

DWORD CSMFFile::ReadVarLen() {
    DWORD value = 0;
    for (int i = 0; i < 4; ++i) {
        const BYTE byte = ReadByte();
        value = value << 7 | (byte & 0x7F);
        if (!(byte & 0x80))
            return value;
    }
    ThrowEndOfFile();
}

CString CSMFFile::ReadText(int length) {
    if (length <= 0)
        return CString();
    if (GetLength() - GetPosition() < length)
        ThrowEndOfFile();
    CString text;
    char* buffer = text.GetBufferSetLength(length);
    ReadBytes(reinterpret_cast<BYTE*>(buffer), length, true);
    text.ReleaseBuffer(-1);
    return text;
}

void CSMFFile::WriteBytes(const BYTE* data, int count) {
    if (count > 0)
        Write(data, static_cast<UINT>(count));
}

void CSMFFile::WriteTag(const CString& tag) {
    if (tag.GetLength() == 4)
        Write(tag.GetString(), 4);
}

void CSMFFile::WriteByte(int value) {
    const BYTE byte = static_cast<BYTE>(value);
    Write(&byte, 1);
}

void CSMFFile::WriteWord(int value) {
    const BYTE bytes[2] = {static_cast<BYTE>(value >> 8), static_cast<BYTE>(value)};
    Write(bytes, 2);
}

void CSMFFile::Write24(DWORD value) {
    const BYTE bytes[3] = {static_cast<BYTE>(value >> 16), static_cast<BYTE>(value >> 8),
                           static_cast<BYTE>(value)};
    Write(bytes, 3);
}

void CSMFFile::WriteDword(DWORD value) {
    const BYTE bytes[4] = {static_cast<BYTE>(value >> 24), static_cast<BYTE>(value >> 16),
                           static_cast<BYTE>(value >> 8), static_cast<BYTE>(value)};
    Write(bytes, 4);
}

void CSMFFile::WriteVarLen(DWORD value) {
    if (value > kMaxVarLen)
        value = kMaxVarLen;
    BYTE bytes[4];
    int count = 0;
    if (value >= 0x200000)
        bytes[count++] = static_cast<BYTE>((value >> 21) | 0x80);
    if (value >= 0x4000)
        bytes[count++] = static_cast<BYTE>(((value >> 14) & 0x7F) | 0x80);
    if (value >= 0x80)
        bytes[count++] = static_cast<BYTE>(((value >> 7) & 0x7F) | 0x80);
    bytes[count++] = static_cast<BYTE>(value & 0x7F);
    Write(bytes, static_cast<UINT>(count));
}

void CSMFFile::WriteDelta(DWORD* lastTick, DWORD tick) {
    if (tick < *lastTick) {
        WriteVarLen(0);
        return;
    }
    DWORD delta = tick - *lastTick;
    // A delta beyond 28 bits is carried by empty sequencer-specific meta events, which readers
    // pass over, so that the event still lands at its own tick.
    static const BYTE kFiller[3] = {0xFF, 0x7F, 0x00};
    while (delta > kMaxVarLen) {
        WriteVarLen(kMaxVarLen);
        WriteBytes(kFiller, 3);
        delta -= kMaxVarLen;
    }
    WriteVarLen(delta);
    *lastTick = tick;
}

void CSMFFile::WriteMetaText(DWORD* lastTick, DWORD tick, BYTE type, const CString& text) {
    WriteDelta(lastTick, tick);
    WriteByte(0xFF);
    WriteByte(type);
    WriteVarLen(static_cast<DWORD>(text.GetLength()));
    WriteBytes(reinterpret_cast<const BYTE*>(text.GetString()), text.GetLength());
}
