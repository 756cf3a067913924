#include "foundation/ChunkFile.h"

#include "foundation/ChunkSerializer.h"
#include "platform/core/Progress.h"

namespace {

// The 6-byte header of a chunk: WORD id, DWORD size, little-endian.
void PutHeader(BYTE* header, WORD id, DWORD size) {
    header[0] = static_cast<BYTE>(id);
    header[1] = static_cast<BYTE>(id >> 8);
    header[2] = static_cast<BYTE>(size);
    header[3] = static_cast<BYTE>(size >> 8);
    header[4] = static_cast<BYTE>(size >> 16);
    header[5] = static_cast<BYTE>(size >> 24);
}

} // namespace

void CChunkFile::BeginChunk(WORD id) {
    WriteWord(id);
    m_openChunks.push_back(m_file->GetPosition());
    WriteDword(0);
}

void CChunkFile::EndChunk() {
    if (m_openChunks.empty() || !m_file)
        return;
    const long long field = m_openChunks.back();
    m_openChunks.pop_back();
    const long long size = m_file->GetPosition() - field - 4;
    // A payload that does not fit the size field cannot be stored.
    if (size < 0 || size > 0xFFFFFFFFLL)
        throw CFileException(CFileException::genericException, m_file->GetFilePath());
    m_file->Seek(field, CFile::begin);
    WriteDword(static_cast<DWORD>(size));
    m_file->SeekToEnd();
    // The stream's final length is not known while it is written.
    ReportProgress(m_file->GetPosition(), 0);
}

void CChunkFile::WriteChunk(WORD id, const void* data, DWORD size) {
    BYTE header[6];
    PutHeader(header, id, size);
    Write(header, sizeof header);
    Write(data, size);
}

void CChunkFile::WriteByteChunk(WORD id, BYTE value) {
    BYTE chunk[7];
    PutHeader(chunk, id, 1);
    chunk[6] = value;
    Write(chunk, sizeof chunk);
}

void CChunkFile::WriteWordChunk(WORD id, WORD value) {
    BYTE chunk[8];
    PutHeader(chunk, id, 2);
    chunk[6] = static_cast<BYTE>(value);
    chunk[7] = static_cast<BYTE>(value >> 8);
    Write(chunk, sizeof chunk);
}

void CChunkFile::WriteDwordChunk(WORD id, DWORD value) {
    BYTE chunk[10];
    PutHeader(chunk, id, 4);
    for (int i = 0; i < 4; ++i)
        chunk[6 + i] = static_cast<BYTE>(value >> (8 * i));
    Write(chunk, sizeof chunk);
}

void CChunkFile::WriteStringChunk(WORD id, const CString& text) {
    WriteChunk(id, text.GetString(), static_cast<DWORD>(text.GetLength()));
}

void CChunkFile::WritePairChunk(WORD id, int begin, int end) {
    BYTE chunk[14];
    PutHeader(chunk, id, 8);
    const DWORD values[2] = {static_cast<DWORD>(begin), static_cast<DWORD>(end)};
    for (int half = 0; half < 2; ++half)
        for (int i = 0; i < 4; ++i)
            chunk[6 + 4 * half + i] = static_cast<BYTE>(values[half] >> (8 * i));
    Write(chunk, sizeof chunk);
}

void CChunkFile::WriteObjectChunk(WORD id, const CChunkSerializer* object) {
    BeginChunk(id);
    if (object)
        object->Write(*this);
    EndChunk();
}
