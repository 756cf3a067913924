#include "platform/core/File.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/Charset.h"

bool CException::GetErrorMessage(char* buffer, UINT maxLength) const {
    if (!buffer || maxLength == 0)
        return false;
    const CString message = GetMessage();
    const size_t length = std::min<size_t>(static_cast<size_t>(message.GetLength()), maxLength - 1);
    std::memcpy(buffer, message.GetString(), length);
    buffer[length] = 0;
    return !message.IsEmpty();
}

CString CMemoryException::GetMessage() const { return "メモリが不足しています。"; }

int CFileException::CauseFromErrno(int error) {
    switch (error) {
    case ENOENT:
        return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
        return badPath;
    case EMFILE:
    case ENFILE:
        return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return accessDenied;
    case EBADF:
        return invalidFile;
    case ESPIPE:
    case EINVAL:
        return badSeek;
    case EIO:
        return hardIO;
    case EWOULDBLOCK:
        return sharingViolation;
    case ENOSPC:
    case EDQUOT:
        return diskFull;
    default:
        return genericException;
    }
}

CString CFileException::GetMessage() const {
    const char* name = m_strFileName.IsEmpty() ? "不明" : m_strFileName.GetString();
    CString text;
    switch (m_cause) {
    case fileNotFound:
        text.Format("%s が見つかりません。", name);
        break;
    case badPath:
        text.Format("%s のパスが正しくありません。", name);
        break;
    case tooManyOpenFiles:
        text.Format("開いているファイルが多すぎるため %s を開けません。", name);
        break;
    case accessDenied:
        text.Format("%s へのアクセスが拒否されました。", name);
        break;
    case invalidFile:
        text.Format("%s に対して無効なファイル操作が行われました。", name);
        break;
    case badSeek:
        text.Format("%s の読み書き位置を設定できませんでした。", name);
        break;
    case hardIO:
        text.Format("%s の読み書き中に入出力エラーが発生しました。", name);
        break;
    case sharingViolation:
    case lockViolation:
        text.Format("%s は他の処理で使用中です。", name);
        break;
    case diskFull:
        text.Format("ディスクがいっぱいのため %s に書き込めません。", name);
        break;
    case endOfFile:
        text.Format("%s の終わりを越えて読み込もうとしました。", name);
        break;
    default:
        text.Format("%s の処理中にエラーが発生しました。", name);
        break;
    }
    return text;
}

CFile::~CFile() {
    if (m_descriptor >= 0)
        ::close(m_descriptor);
}

bool CFile::Open(const CString& path, UINT flags, CFileException* error) {
    if (m_descriptor >= 0)
        Abort();
    m_path = path;
    const std::string native = ToNativePath(path);
    int mode = O_RDONLY;
    if ((flags & 3) == modeWrite)
        mode = O_WRONLY;
    else if ((flags & 3) == modeReadWrite)
        mode = O_RDWR;
    if (flags & modeCreate)
        mode |= O_CREAT;
    mode |= O_CLOEXEC;
    const int descriptor = ::open(native.c_str(), mode, 0644);
    auto fail = [&](int osError) {
        if (error)
            *error = CFileException(CFileException::CauseFromErrno(osError), path, osError);
        return false;
    };
    if (descriptor < 0)
        return fail(errno);
    struct stat info {};
    if (::fstat(descriptor, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(descriptor);
        return fail(EISDIR);
    }
    const UINT share = flags & 0x70;
    if (share == shareExclusive || share == shareDenyWrite || share == shareDenyRead) {
        // A lock per open, so that a conflicting open fails even inside this process. Readers that
        // only deny writing share their lock with each other.
        const bool sharedRead = share == shareDenyWrite && (flags & 3) == modeRead;
        if (::flock(descriptor, (sharedRead ? LOCK_SH : LOCK_EX) | LOCK_NB) != 0) {
            ::close(descriptor);
            return fail(EWOULDBLOCK);
        }
    }
    if ((flags & modeCreate) && !(flags & modeNoTruncate) && ::ftruncate(descriptor, 0) != 0) {
        const int osError = errno;
        ::close(descriptor);
        return fail(osError);
    }
    m_descriptor = descriptor;
    return true;
}

void CFile::ThrowError(int error) const {
    throw CFileException(CFileException::CauseFromErrno(error), m_path, error);
}

UINT CFile::Read(void* buffer, UINT count) {
    if (m_descriptor < 0)
        throw CFileException(CFileException::invalidFile, m_path);
    UINT total = 0;
    while (total < count) {
        const ssize_t got = ::read(m_descriptor, static_cast<char*>(buffer) + total, count - total);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            ThrowError(errno);
        }
        if (got == 0)
            break;
        total += static_cast<UINT>(got);
    }
    return total;
}

void CFile::Write(const void* data, UINT count) {
    if (m_descriptor < 0)
        throw CFileException(CFileException::invalidFile, m_path);
    UINT total = 0;
    while (total < count) {
        const ssize_t put = ::write(m_descriptor, static_cast<const char*>(data) + total, count - total);
        if (put < 0) {
            if (errno == EINTR)
                continue;
            ThrowError(errno);
        }
        total += static_cast<UINT>(put);
    }
}

long long CFile::Seek(long long offset, UINT from) {
    const int whence = from == current ? SEEK_CUR : (from == end ? SEEK_END : SEEK_SET);
    const off_t position = ::lseek(m_descriptor, offset, whence);
    if (position < 0)
        ThrowError(errno);
    return position;
}

long long CFile::GetPosition() const {
    const off_t position = ::lseek(m_descriptor, 0, SEEK_CUR);
    if (position < 0)
        ThrowError(errno);
    return position;
}

long long CFile::GetLength() const {
    struct stat info {};
    if (::fstat(m_descriptor, &info) != 0)
        ThrowError(errno);
    return info.st_size;
}

void CFile::SetLength(long long length) {
    if (::ftruncate(m_descriptor, length) != 0)
        ThrowError(errno);
}

void CFile::Flush() {
    if (m_descriptor >= 0 && ::fsync(m_descriptor) != 0 && errno != EINVAL)
        ThrowError(errno);
}

void CFile::Close() {
    if (m_descriptor >= 0) {
        const int descriptor = m_descriptor;
        m_descriptor = -1;
        if (::close(descriptor) != 0)
            ThrowError(errno);
    }
}

void CFile::Abort() {
    if (m_descriptor >= 0) {
        ::close(m_descriptor);
        m_descriptor = -1;
    }
}

void CFile::Remove(const CString& path) {
    if (::unlink(ToNativePath(path).c_str()) != 0)
        throw CFileException(CFileException::CauseFromErrno(errno), path, errno);
}

void CFile::Rename(const CString& from, const CString& to) {
    if (::rename(ToNativePath(from).c_str(), ToNativePath(to).c_str()) != 0)
        throw CFileException(CFileException::CauseFromErrno(errno), from, errno);
}

bool CMemFile::Open(const CString&, UINT, CFileException* error) {
    if (error)
        *error = CFileException(CFileException::invalidFile, "");
    return false;
}

void CMemFile::Attach(const BYTE* buffer, UINT size) {
    m_buffer.clear();
    m_attached = buffer;
    m_size = buffer ? size : 0;
    m_position = 0;
}

std::vector<BYTE> CMemFile::Detach() {
    std::vector<BYTE> contents;
    if (m_attached) {
        contents.assign(m_attached, m_attached + m_size);
    } else {
        m_buffer.resize(m_size);
        contents.swap(m_buffer);
    }
    m_attached = nullptr;
    m_size = 0;
    m_position = 0;
    return contents;
}

void CMemFile::Reserve(size_t size) {
    if (m_attached) {
        if (size > m_size)
            throw CFileException(CFileException::diskFull, "");
        return;
    }
    if (size <= m_buffer.size())
        return;
    const size_t steps = (size + m_growBytes - 1) / m_growBytes;
    try {
        m_buffer.resize(steps * m_growBytes);
    } catch (const std::bad_alloc&) {
        throw CMemoryException();
    }
}

UINT CMemFile::Read(void* buffer, UINT count) {
    if (m_position >= m_size)
        return 0;
    const size_t available = std::min<size_t>(count, m_size - m_position);
    std::memcpy(buffer, GetData() + m_position, available);
    m_position += available;
    return static_cast<UINT>(available);
}

void CMemFile::Write(const void* data, UINT count) {
    if (count == 0)
        return;
    const size_t needed = m_position + count;
    Reserve(needed);
    std::memcpy(const_cast<BYTE*>(GetData()) + m_position, data, count);
    m_position = needed;
    m_size = std::max(m_size, needed);
}

long long CMemFile::Seek(long long offset, UINT from) {
    long long base = 0;
    if (from == current)
        base = static_cast<long long>(m_position);
    else if (from == end)
        base = static_cast<long long>(m_size);
    const long long target = base + offset;
    if (target < 0)
        throw CFileException(CFileException::badSeek, "");
    m_position = static_cast<size_t>(target);
    return target;
}

void CMemFile::SetLength(long long length) {
    if (length < 0)
        throw CFileException(CFileException::badSeek, "");
    Reserve(static_cast<size_t>(length));
    if (static_cast<size_t>(length) > m_size && !m_attached)
        std::fill(m_buffer.begin() + static_cast<long>(m_size), m_buffer.begin() + length, 0);
    m_size = static_cast<size_t>(length);
    m_position = std::min(m_position, m_size);
}

void CMemFile::Close() {
    m_buffer.clear();
    m_attached = nullptr;
    m_size = 0;
    m_position = 0;
}
