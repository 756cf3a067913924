#pragma once

// Base of every stored object. An object writes itself as a chunk stream; a whole object is
// kept in a container: the format identifier, the DWORD length of the uncompressed stream and
// the stream as one zlib stream.

#include "foundation/ChunkFile.h"

class CChunkSerializer {
public:
    virtual ~CChunkSerializer() = default;
    virtual void Write(CChunkFile& file) const;
    // Called once per chunk with the file at the payload; unknown ids are ignored.
    virtual void ReadChunk(CFileUtility& file, WORD id, DWORD size);
    // Lists are cleared here so that a read starts from empty.
    virtual void OnBeginRead();
    // Runs once after a whole container was read (never for nested objects).
    virtual void OnEndRead();
    virtual CString GetFormatId() const;

    // Makes the whole file in memory and saves it to path through SaveFileContent (links followed,
    // read-only files refused, the file's identity kept, the old content given up only for the
    // complete new one). Errors go to *error, or to a message box when error is null.
    bool SaveToFile(const CString& path, CString* error) const;
    bool Save(CFile& file, CString* error) const;
    bool LoadFromFile(const CString& path, CString* error);
    bool Load(CFile& file, CString* error);
    // Reads the chunk stream of size bytes at the current position into this object.
    void ReadChunks(CFileUtility& file, DWORD size);

    static void ReportError(CString* error, const CString& message, const CString& detail);
};
