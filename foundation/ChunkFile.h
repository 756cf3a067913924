#pragma once

// The chunk framing of every stored object: WORD id, DWORD payload size, payload. Chunks nest;
// sizes of open chunks are patched when they close.

#include <vector>

#include "foundation/FileUtility.h"

class CChunkSerializer;

class CChunkFile : public CFileUtility {
public:
    void BeginChunk(WORD id);
    void EndChunk();
    void WriteChunk(WORD id, const void* data, DWORD size);
    void WriteByteChunk(WORD id, BYTE value);
    void WriteWordChunk(WORD id, WORD value);
    void WriteDwordChunk(WORD id, DWORD value);
    void WriteStringChunk(WORD id, const CString& text);
    void WritePairChunk(WORD id, int begin, int end);
    void WriteObjectChunk(WORD id, const CChunkSerializer* object);

private:
    std::vector<long long> m_openChunks;  // positions of the size fields, innermost last
};
