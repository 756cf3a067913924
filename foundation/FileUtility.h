#pragma once

// Typed little-endian reads and writes over one file object (a disk file or a memory file).
// Exact reads that find fewer bytes throw CFileException(endOfFile); write errors are the
// file's own exceptions.

#include "foundation/Range.h"
#include "platform/core/File.h"

class CFileUtility {
public:
    CFileUtility() = default;
    CFileUtility(const CFileUtility&) = delete;
    CFileUtility& operator=(const CFileUtility&) = delete;
    virtual ~CFileUtility();

    // Opens path on the attached file (creating an owned CFile when none is attached): write mode
    // creates or truncates it, both modes share nothing. Never throws.
    bool Open(const CString& path, bool write);
    // Releases a previous owned file, then attaches file; autoDelete makes it owned.
    void Attach(CFile* file, bool autoDelete);
    CFile* Detach();
    CFile* GetFile() const { return m_file; }

    void Write(const void* data, UINT count);
    // With exact, a short read throws; without, the count read is returned.
    UINT Read(void* buffer, UINT count, bool exact);

    void WriteByte(BYTE value);
    void WriteWord(WORD value);
    void WriteDword(DWORD value);
    BYTE ReadByte();
    WORD ReadWord();
    DWORD ReadDword();
    float ReadFloat();
    // withLength writes a DWORD byte count first; the bytes follow without terminator.
    void WriteString(const CString& text, bool withLength);
    // length -1 reads a DWORD byte count first.
    CString ReadString(int length = -1);
    CRange ReadPair();

protected:
    CFile* m_file = nullptr;
    bool m_owned = false;
};
