#include "platform/core/File.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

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

CString CMemoryException::GetMessage() const {
    return "メモリが不足しています。";
}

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

int OpenRegularFile(const std::string& nativePath, int flags) {
    // Opened without blocking, so that a FIFO or a device waits for no writer or carrier: what is
    // not a regular file is refused before anything reads it, and a regular file goes back to
    // blocking reads and writes.
    const int descriptor = ::open(nativePath.c_str(), flags | O_NONBLOCK, 0644);
    if (descriptor < 0)
        return -1;
    int osError = 0;
    struct stat info {};
    if (::fstat(descriptor, &info) != 0)
        osError = errno;
    else if (!S_ISREG(info.st_mode))
        osError = S_ISDIR(info.st_mode) ? EISDIR : EACCES;
    else if (!(flags & O_NONBLOCK)) {
        const int statusFlags = ::fcntl(descriptor, F_GETFL);
        if (statusFlags < 0 || ::fcntl(descriptor, F_SETFL, statusFlags & ~O_NONBLOCK) != 0)
            osError = errno;
    }
    if (osError == 0)
        return descriptor;
    ::close(descriptor);
    errno = osError;
    return -1;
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
    auto fail = [&](int osError) {
        if (error)
            *error = CFileException(CFileException::CauseFromErrno(osError), path, osError);
        return false;
    };
    const int descriptor = OpenRegularFile(native, mode);
    if (descriptor < 0)
        return fail(errno);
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

// --- Saving ------------------------------------------------------------------------------------

namespace {

// Hops after which a chain of symbolic links is taken for a loop, as the kernel does.
constexpr int kMaximumLinkHops = 40;

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// The file that path names once every symbolic link is followed; a missing file (a new one, or
// the missing target of a link) is the path that names it. False with osError on a loop.
bool ResolveLinks(std::string path, std::string& target, int& osError) {
    for (int hop = 0; hop < kMaximumLinkHops; ++hop) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0) {
            if (errno != ENOENT) {
                osError = errno;
                return false;
            }
            target = path;
            return true;
        }
        if (!S_ISLNK(info.st_mode)) {
            target = path;
            return true;
        }
        std::string link(static_cast<size_t>(info.st_size > 0 ? info.st_size : 255) + 1, '\0');
        const ssize_t length = ::readlink(path.c_str(), link.data(), link.size());
        if (length < 0 || static_cast<size_t>(length) >= link.size()) {
            osError = length < 0 ? errno : ENAMETOOLONG;
            return false;
        }
        link.resize(static_cast<size_t>(length));
        path = link.front() == '/' ? link : FolderOf(path) + "/" + link;
    }
    osError = ELOOP;
    return false;
}

// Writes all of size bytes at offset; false with errno set on failure.
bool WriteAll(int descriptor, const void* data, size_t size, off_t offset) {
    const char* bytes = static_cast<const char*>(data);
    size_t written = 0;
    while (written < size) {
        const ssize_t put =
            ::pwrite(descriptor, bytes + written, size - written, offset + static_cast<off_t>(written));
        if (put < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (put == 0) {
            errno = ENOSPC;
            return false;
        }
        written += static_cast<size_t>(put);
    }
    return true;
}

// Gives the new file the extended attributes of the old one (access control lists among them);
// false when one cannot be read or set, so that the caller keeps the old file instead.
bool CopyExtendedAttributes(const std::string& from, int to) {
    const ssize_t listSize = ::llistxattr(from.c_str(), nullptr, 0);
    if (listSize < 0)
        return errno == ENOTSUP;
    std::vector<char> names(static_cast<size_t>(listSize));
    const ssize_t listed = ::llistxattr(from.c_str(), names.data(), names.size());
    if (listed < 0)
        return false;
    std::vector<char> value;
    for (size_t index = 0; index < static_cast<size_t>(listed);) {
        const char* name = names.data() + index;
        index += std::strlen(name) + 1;
        const ssize_t valueSize = ::lgetxattr(from.c_str(), name, nullptr, 0);
        if (valueSize < 0)
            return false;
        value.resize(static_cast<size_t>(valueSize));
        const ssize_t got = ::lgetxattr(from.c_str(), name, value.data(), value.size());
        if (got < 0 || ::fsetxattr(to, name, value.data(), static_cast<size_t>(got), 0) != 0)
            return false;
    }
    return true;
}

// The outcome of the rename road: done, failed (result and osError tell how), or not possible
// without losing the identity, so that the caller writes in place.
enum class RenameRoad { done, failed, inPlace };

RenameRoad SaveByRename(const std::string& target, const struct stat* existing, const void* data, size_t size,
                        bool flush, SaveResult& result, int& osError) {
    static thread_local std::mt19937 generator(std::random_device{}());
    std::string temporary;
    int descriptor = -1;
    for (int attempt = 0; attempt < 16 && descriptor < 0; ++attempt) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, ".%08x.tmp", static_cast<unsigned>(generator()));
        temporary = target + suffix;
        // A new file gets the usual mode less the umask; a replacement starts private and takes the
        // old file's mode below.
        descriptor =
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, existing ? 0600 : 0666);
        if (descriptor < 0 && errno != EEXIST)
            break;
    }
    if (descriptor < 0) {
        if (existing)
            return RenameRoad::inPlace;
        osError = errno;
        result = SaveResult::notOpened;
        return RenameRoad::failed;
    }
    auto giveUp = [&](RenameRoad road) {
        ::close(descriptor);
        ::unlink(temporary.c_str());
        return road;
    };
    if (existing) {
        struct stat made {};
        const bool sameOwner = ::fstat(descriptor, &made) == 0 && made.st_uid == existing->st_uid &&
                               made.st_gid == existing->st_gid;
        if (!sameOwner && ::fchown(descriptor, existing->st_uid, existing->st_gid) != 0)
            return giveUp(RenameRoad::inPlace);
        if (!CopyExtendedAttributes(target, descriptor))
            return giveUp(RenameRoad::inPlace);
        // After the owner: a change of owner clears the set-user and set-group bits.
        if (::fchmod(descriptor, existing->st_mode & 07777) != 0)
            return giveUp(RenameRoad::inPlace);
    }
    if (!WriteAll(descriptor, data, size, 0) || (flush && ::fsync(descriptor) != 0)) {
        osError = errno;
        result = SaveResult::notWritten;
        return giveUp(RenameRoad::failed);
    }
    if (::close(descriptor) != 0) {
        osError = errno;
        ::unlink(temporary.c_str());
        result = SaveResult::notWritten;
        return RenameRoad::failed;
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        osError = errno;
        ::unlink(temporary.c_str());
        // A sticky folder or a busy name: the file itself can still take the content.
        if (existing && (osError == EPERM || osError == EACCES || osError == EBUSY))
            return RenameRoad::inPlace;
        result = SaveResult::notWritten;
        return RenameRoad::failed;
    }
    // The rename itself lasts only once the folder is flushed.
    const int folder = flush ? ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return RenameRoad::done;
}

// Rewrites the file itself. Its space is reserved before the first byte changes, so that a full
// disk leaves it as it was; should a write fail all the same, the old content is put back.
SaveResult SaveInPlace(const std::string& target, const void* data, size_t size, int& osError) {
    bool readable = true;
    int descriptor = ::open(target.c_str(), O_RDWR | O_CLOEXEC);
    if (descriptor < 0 && errno == EACCES) {
        readable = false;
        descriptor = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
    }
    if (descriptor < 0) {
        osError = errno;
        return SaveResult::notOpened;
    }
    // Another exclusive open of this program (a load in progress) must not see it change.
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        ::close(descriptor);
        osError = EWOULDBLOCK;
        return SaveResult::notOpened;
    }
    std::string old;
    if (readable) {
        char buffer[65536];
        for (;;) {
            const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            // Only a whole copy of the old content may be put back.
            if (got < 0)
                readable = false;
            if (got <= 0)
                break;
            old.append(buffer, static_cast<size_t>(got));
        }
    }
    auto fail = [&](int cause) {
        osError = cause;
        ::close(descriptor);
        return SaveResult::notWritten;
    };
    if (size > 0 && ::fallocate(descriptor, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size)) != 0 &&
        (errno == ENOSPC || errno == EDQUOT || errno == EFBIG))
        return fail(errno);
    if (!WriteAll(descriptor, data, size, 0) || ::ftruncate(descriptor, static_cast<off_t>(size)) != 0 ||
        ::fsync(descriptor) != 0) {
        const int cause = errno;
        if (readable && WriteAll(descriptor, old.data(), old.size(), 0) &&
            ::ftruncate(descriptor, static_cast<off_t>(old.size())) == 0)
            ::fsync(descriptor);
        return fail(cause);
    }
    if (::close(descriptor) != 0) {
        osError = errno;
        return SaveResult::notWritten;
    }
    return SaveResult::saved;
}

} // namespace

SaveResult SaveFileContent(const CString& path, const void* data, size_t size, CFileException* error,
                           SaveFlush flush) {
    int osError = 0;
    auto fail = [&](SaveResult result) {
        if (error)
            *error = CFileException(CFileException::CauseFromErrno(osError), path, osError);
        return result;
    };
    std::string target;
    if (path.IsEmpty()) {
        osError = ENOENT;
        return fail(SaveResult::notOpened);
    }
    if (!ResolveLinks(ToNativePath(path), target, osError))
        return fail(SaveResult::notOpened);
    struct stat info {};
    const bool exists = ::stat(target.c_str(), &info) == 0;
    if (exists) {
        if (!S_ISREG(info.st_mode)) {
            osError = S_ISDIR(info.st_mode) ? EISDIR : EACCES;
            return fail(SaveResult::notOpened);
        }
        // A file whose mode grants no one writing is read-only, also to a user whom the system
        // would let write it, as editors treat it.
        if ((info.st_mode & 0222) == 0) {
            osError = EACCES;
            return fail(SaveResult::notOpened);
        }
        if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
            osError = errno;
            return fail(SaveResult::notOpened);
        }
    }
    // A rename gives the other names of a hard-linked file nothing; a folder the user cannot
    // write takes no new entry.
    const bool renameKeepsIdentity =
        !exists ||
        (info.st_nlink == 1 && ::faccessat(AT_FDCWD, FolderOf(target).c_str(), W_OK | X_OK, AT_EACCESS) == 0);
    if (renameKeepsIdentity) {
        SaveResult result = SaveResult::saved;
        switch (SaveByRename(target, exists ? &info : nullptr, data, size, flush == SaveFlush::always, result,
                             osError)) {
        case RenameRoad::done:
            return SaveResult::saved;
        case RenameRoad::failed:
            return fail(result);
        case RenameRoad::inPlace:
            break;
        }
    }
    const SaveResult result = SaveInPlace(target, data, size, osError);
    return result == SaveResult::saved ? result : fail(result);
}
