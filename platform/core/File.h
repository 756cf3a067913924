#pragma once

// Files as the framework offers them: a disk file (CFile) and a growable memory file (CMemFile),
// both seekable byte streams. Errors are thrown as CFileException by value; catch them as
// const CException&.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/String.h"

// Base of the framework exceptions: every one has a readable message.
class CException {
public:
    virtual ~CException() = default;
    // Copies at most maxLength - 1 bytes of the message and a terminator; false when there is none.
    virtual bool GetErrorMessage(char* buffer, UINT maxLength) const;
    virtual CString GetMessage() const = 0;
};

class CMemoryException : public CException {
public:
    CString GetMessage() const override;
};

class CFileException : public CException {
public:
    enum Cause {
        none,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile,
    };

    CFileException() = default;
    CFileException(int cause, const CString& fileName, int osError = 0)
        : m_cause(cause), m_osError(osError), m_strFileName(fileName) {}

    CString GetMessage() const override;
    // The cause that best describes an errno value.
    static int CauseFromErrno(int error);

    int m_cause = none;
    int m_osError = 0;
    CString m_strFileName;
};

class CFile {
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
    };
    enum SeekPosition { begin = 0, current = 1, end = 2 };

    CFile() = default;
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;
    virtual ~CFile();

    // Opens path (CP932, either separator). shareExclusive makes a second exclusive open of the
    // same file fail, in this process or another, until this one is closed; modeCreate truncates
    // only once the file is held. Only a regular file (or a link to one) opens: a directory, a FIFO
    // or a device fails at once with accessDenied, never waiting for a writer. Returns false and
    // fills error (when given) on failure.
    virtual bool Open(const CString& path, UINT flags, CFileException* error = nullptr);
    virtual UINT Read(void* buffer, UINT count);
    virtual void Write(const void* data, UINT count);
    virtual long long Seek(long long offset, UINT from);
    virtual long long GetPosition() const;
    virtual long long GetLength() const;
    virtual void SetLength(long long length);
    virtual void Flush();
    virtual void Close();
    // Closes without throwing.
    virtual void Abort();
    virtual bool IsOpen() const { return m_descriptor >= 0; }

    void SeekToBegin() { Seek(0, begin); }
    long long SeekToEnd() { return Seek(0, end); }
    const CString& GetFilePath() const { return m_path; }

    // Removes or renames a file; throw CFileException on failure.
    static void Remove(const CString& path);
    static void Rename(const CString& from, const CString& to);

protected:
    [[noreturn]] void ThrowError(int error) const;

    int m_descriptor = -1;
    CString m_path;
};

// Opens nativePath (a file-system path) with the open(2) flags given, but only when it is a
// regular file or a link to one, and never waiting on a FIFO or a device: anything else fails at
// once with errno EISDIR (a directory) or EACCES. Returns the descriptor, or -1 with errno set.
// Every reader of a file named from outside opens it here (CFile::Open does).
int OpenRegularFile(const std::string& nativePath, int flags);

// How SaveFileContent ended. notOpened: the file may not be written or could not be opened or
// created (writers report it with their open-failure message); notWritten: the new content could
// not be written, and the file keeps its old content.
enum class SaveResult { saved, notOpened, notWritten };

// Saves size bytes as the whole new content of path, keeping the file's identity: symbolic links
// are followed to the file they name, a file without write permission (no write bit in its mode,
// or one the user may not write) is refused, and the mode, owner, group and extended attributes
// (access control lists) are kept. The content
// goes to a temporary file in the target's folder that is renamed over it where that keeps the
// identity; a file with more than one hard link, in a folder the user cannot write, or whose
// owner, group or attributes cannot be given to the new file is rewritten in place from data, with its space
// reserved first, and flushed. Every error names path, never the temporary file.
//
// A new file written by rename is flushed before it replaces the old one unless flush is
// inPlaceOnly: the settings writers, which save once per key, take that, because a flush per key
// would make saving a dialog's settings take seconds; the rename still never leaves a part-written
// file, only (after a power cut) possibly the previous one. Writing in place is always flushed.
enum class SaveFlush { always, inPlaceOnly };
SaveResult SaveFileContent(const CString& path, const void* data, size_t size,
                           CFileException* error = nullptr, SaveFlush flush = SaveFlush::always);

// A file in memory that grows in steps of growBytes (64 KB by default). Attach lends it an
// outside buffer that it reads and may overwrite but never grows or frees.
class CMemFile : public CFile {
public:
    explicit CMemFile(UINT growBytes = 65536) : m_growBytes(growBytes ? growBytes : 1024) {}
    CMemFile(const BYTE* buffer, UINT size) { Attach(buffer, size); }

    bool Open(const CString& path, UINT flags, CFileException* error = nullptr) override;
    UINT Read(void* buffer, UINT count) override;
    void Write(const void* data, UINT count) override;
    long long Seek(long long offset, UINT from) override;
    long long GetPosition() const override { return static_cast<long long>(m_position); }
    long long GetLength() const override { return static_cast<long long>(m_size); }
    void SetLength(long long length) override;
    void Flush() override {}
    void Close() override;
    void Abort() override { Close(); }
    bool IsOpen() const override { return true; }

    void Attach(const BYTE* buffer, UINT size);
    // Hands out the owned contents and leaves the file empty.
    std::vector<BYTE> Detach();
    const BYTE* GetData() const { return m_attached ? m_attached : m_buffer.data(); }
    // Bytes reserved so far; grows in steps of the grow size.
    size_t GetCapacity() const { return m_attached ? m_size : m_buffer.size(); }

private:
    void Reserve(size_t size);

    UINT m_growBytes = 65536;
    std::vector<BYTE> m_buffer;
    const BYTE* m_attached = nullptr;
    size_t m_size = 0;
    size_t m_position = 0;
};
