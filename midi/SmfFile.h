#pragma once

// The byte level of Standard MIDI Files: big-endian integers, variable-length quantities, the
// four-letter chunk tags and the meta texts. CSMFFile is a file of its own (CFile::Open), a
// view onto another open file (a memory file that the writer fills), or a reader of a block of
// memory (the reader takes whole files into memory and touches the disk once).
//
// A variable-length quantity carries 7 bits per byte, most significant group first, bit 7 set in
// every byte but the last, at most four bytes: values 0 to 0x0FFFFFFF.

#include "platform/core/File.h"

class CSMFFile : public CFile {
public:
    static constexpr DWORD kMaxVarLen = 0x0FFFFFFF;

    CSMFFile() = default;
    // Reads and writes go to source, which the caller keeps open and owns.
    explicit CSMFFile(CFile* source) : m_source(source) {}
    // Reads from a block of memory that the caller keeps; writes throw. name is the file that
    // the block holds, for the messages of a short read.
    CSMFFile(const BYTE* data, size_t size, const CString& name = CString())
        : m_inMemory(true), m_memory(data), m_memorySize(size) {
        m_path = name;
    }

    // Reading. A short read throws CFileException(endOfFile).
    // Reads count bytes; with mustRead a short read throws, else the count read is returned.
    int ReadBytes(BYTE* buffer, int count, bool mustRead);
    // Four bytes as a four-character string ("MThd", "MTrk").
    CString ReadTag();
    BYTE ReadByte();
    WORD ReadWord();
    // Three bytes, big-endian (the microseconds per quarter note of the tempo meta event).
    DWORD Read24();
    DWORD ReadDword();
    // At most four bytes; a fourth byte that still has bit 7 set throws the end-of-file error.
    DWORD ReadVarLen();
    // length bytes as a string that ends at the first zero byte. Throws before allocating
    // anything when fewer than length bytes remain in the file.
    CString ReadText(int length);

    // Writing. Errors of the underlying file throw its exception.
    void WriteBytes(const BYTE* data, int count);
    // The four characters; a tag whose length is not exactly 4 writes nothing.
    void WriteTag(const CString& tag);
    // The low 8 bits.
    void WriteByte(int value);
    void WriteWord(int value);
    void Write24(DWORD value);
    void WriteDword(DWORD value);
    // One to four bytes. A value above 0x0FFFFFFF lies outside the format and is written as
    // 0x0FFFFFFF.
    void WriteVarLen(DWORD value);
    // The delta tick - *lastTick as a variable-length quantity, and *lastTick := tick; a tick
    // below *lastTick writes 0 and leaves *lastTick unchanged. A delta beyond 0x0FFFFFFF is
    // split by empty sequencer-specific meta events (FF 7F 00) after each 0x0FFFFFFF ticks.
    void WriteDelta(DWORD* lastTick, DWORD tick);
    // The delta, then FF, the type byte, the text length as a variable-length quantity and the
    // text's bytes without terminator.
    void WriteMetaText(DWORD* lastTick, DWORD tick, BYTE type, const CString& text);

    // The file operations, forwarded to the source when there is one.
    UINT Read(void* buffer, UINT count) override;
    void Write(const void* data, UINT count) override;
    long long Seek(long long offset, UINT from) override;
    long long GetPosition() const override;
    long long GetLength() const override;
    bool IsOpen() const override;

private:
    [[noreturn]] void ThrowEndOfFile() const;

    CFile* m_source = nullptr; // not owned
    bool m_inMemory = false;
    const BYTE* m_memory = nullptr; // not owned; null for an empty block
    size_t m_memorySize = 0;
    size_t m_memoryPosition = 0;
};
