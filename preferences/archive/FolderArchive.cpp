#include "preferences/archive/FolderArchive.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <functional>
#include <new>
#include <set>
#include <string>

#include "platform/core/Charset.h"
#include "platform/core/Paths.h"

namespace {

// The block size of both zlib buffers, for contents and tree alike.
constexpr size_t kBufferBytes = 10240;
// FILETIME of the Unix epoch, and its units per second.
constexpr unsigned long long kEpochAsFileTime = 116444736000000000ull;
constexpr unsigned long long kFileTimePerSecond = 10000000ull;

using CFileObject = CFolderArchive::CFileObject;

// A file descriptor closed on every path out.
class CDescriptor {
public:
    explicit CDescriptor(int descriptor) : m_descriptor(descriptor) {}
    CDescriptor(const CDescriptor&) = delete;
    CDescriptor& operator=(const CDescriptor&) = delete;
    ~CDescriptor() {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    int Get() const { return m_descriptor; }
    // Closes now and reports whether the close (the last write-back) succeeded.
    bool Close() {
        const int descriptor = m_descriptor;
        m_descriptor = -1;
        return descriptor >= 0 && ::close(descriptor) == 0;
    }

private:
    int m_descriptor;
};

class CDirectory {
public:
    explicit CDirectory(const std::string& path) : m_directory(::opendir(path.c_str())) {}
    CDirectory(const CDirectory&) = delete;
    CDirectory& operator=(const CDirectory&) = delete;
    ~CDirectory() {
        if (m_directory)
            ::closedir(m_directory);
    }
    bool IsOpen() const { return m_directory != nullptr; }
    // The next name that does not begin with "."; false at the end.
    bool Next(std::string& name) {
        while (const dirent* entry = ::readdir(m_directory)) {
            if (entry->d_name[0] != '.') {
                name = entry->d_name;
                return true;
            }
        }
        return false;
    }

private:
    DIR* m_directory;
};

void PutWord(std::vector<BYTE>& out, WORD value) {
    out.push_back(static_cast<BYTE>(value));
    out.push_back(static_cast<BYTE>(value >> 8));
}

void PutDword(std::vector<BYTE>& out, DWORD value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<BYTE>(value >> shift));
}

void PatchDword(std::vector<BYTE>& out, size_t at, DWORD value) {
    for (int index = 0; index < 4; ++index)
        out[at + static_cast<size_t>(index)] = static_cast<BYTE>(value >> (8 * index));
}

WORD GetWord(const BYTE* data) {
    return static_cast<WORD>(data[0] | data[1] << 8);
}

DWORD GetDword(const BYTE* data) {
    return static_cast<DWORD>(data[0]) | static_cast<DWORD>(data[1]) << 8 |
           static_cast<DWORD>(data[2]) << 16 | static_cast<DWORD>(data[3]) << 24;
}

unsigned long long GetFileTime(const BYTE* data) {
    return static_cast<unsigned long long>(GetDword(data)) |
           static_cast<unsigned long long>(GetDword(data + 4)) << 32;
}

unsigned long long ToFileTime(const timespec& time) {
    // Times before 1601 or past the year 30000 have no FILETIME.
    const long long limit =
        (LLONG_MAX - static_cast<long long>(kEpochAsFileTime)) / static_cast<long long>(kFileTimePerSecond);
    if (time.tv_sec > limit)
        return static_cast<unsigned long long>(LLONG_MAX);
    if (time.tv_sec < -static_cast<long long>(kEpochAsFileTime / kFileTimePerSecond))
        return 0;
    const long long units = static_cast<long long>(time.tv_sec) * static_cast<long long>(kFileTimePerSecond) +
                            time.tv_nsec / 100 + static_cast<long long>(kEpochAsFileTime);
    return units > 0 ? static_cast<unsigned long long>(units) : 0;
}

// To the whole second, as a restored entry's times are.
timespec FromFileTime(unsigned long long fileTime) {
    timespec time{};
    const long long seconds = static_cast<long long>(fileTime / kFileTimePerSecond) -
                              static_cast<long long>(kEpochAsFileTime / kFileTimePerSecond);
    time.tv_sec = static_cast<time_t>(seconds);
    return time;
}

// Deflates what read delivers (up to kBufferBytes per call, 0 at the end, -1 on an error) onto
// out as one complete zlib stream; an empty input still gives a complete stream.
bool Deflate(const std::function<long(BYTE*, size_t)>& read, std::vector<BYTE>& out) {
    z_stream stream{};
    if (deflateInit(&stream, Z_DEFAULT_COMPRESSION) != Z_OK)
        return false;
    BYTE input[kBufferBytes];
    BYTE output[kBufferBytes];
    bool atEnd = false;
    bool ok = true;
    stream.next_out = output;
    stream.avail_out = sizeof output;
    for (;;) {
        if (stream.avail_in == 0 && !atEnd) {
            const long count = read(input, sizeof input);
            if (count < 0) {
                ok = false;
                break;
            }
            atEnd = count == 0;
            stream.next_in = input;
            stream.avail_in = static_cast<uInt>(count);
        }
        const int result = deflate(&stream, atEnd ? Z_FINISH : Z_NO_FLUSH);
        if (result == Z_STREAM_ERROR) {
            ok = false;
            break;
        }
        if (stream.avail_out == 0 || result == Z_STREAM_END) {
            out.insert(out.end(), output, output + (sizeof output - stream.avail_out));
            stream.next_out = output;
            stream.avail_out = sizeof output;
        }
        if (result == Z_STREAM_END)
            break;
    }
    deflateEnd(&stream);
    return ok;
}

// Inflates the stream of storedLength bytes at offset of archive, handing write every block.
// Fails when the stream is damaged, does not end within its bytes, or yields more than limit
// bytes (no byte past the limit reaches write). The count of bytes made goes to produced.
bool Inflate(CFile& archive, unsigned long long offset, DWORD storedLength, unsigned long long limit,
             const std::function<bool(const BYTE*, size_t)>& write, unsigned long long& produced) {
    produced = 0;
    if (offset + storedLength > static_cast<unsigned long long>(archive.GetLength()))
        return false;
    archive.Seek(static_cast<long long>(offset), CFile::begin);
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return false;
    BYTE input[kBufferBytes];
    BYTE output[kBufferBytes];
    DWORD left = storedLength;
    bool ok = false;
    for (;;) {
        if (stream.avail_in == 0 && left > 0) {
            const UINT step = static_cast<UINT>(std::min<DWORD>(left, sizeof input));
            if (archive.Read(input, step) != step)
                break;
            left -= step;
            stream.next_in = input;
            stream.avail_in = step;
        }
        stream.next_out = output;
        stream.avail_out = sizeof output;
        const int result = inflate(&stream, Z_NO_FLUSH);
        if (result != Z_OK && result != Z_STREAM_END)
            break;
        const size_t made = sizeof output - stream.avail_out;
        if (produced + made > limit)
            break;
        produced += made;
        if (made > 0 && !write(output, made))
            break;
        if (result == Z_STREAM_END) {
            ok = true;
            break;
        }
        // Input used up without the end: the next call could make no progress.
        if (stream.avail_in == 0 && left == 0 && made == 0)
            break;
    }
    inflateEnd(&stream);
    return ok;
}

// --- The tree -----------------------------------------------------------------------------------

void WriteOwnRecords(std::vector<BYTE>& out, const CFileObject& entry) {
    const auto dwordRecord = [&](WORD tag, DWORD value) {
        PutWord(out, tag);
        PutDword(out, 4);
        PutDword(out, value);
    };
    const auto timeRecord = [&](WORD tag, unsigned long long value) {
        PutWord(out, tag);
        PutDword(out, 8);
        PutDword(out, static_cast<DWORD>(value));
        PutDword(out, static_cast<DWORD>(value >> 32));
    };
    dwordRecord(CFolderArchive::tagAttributes, entry.m_attributes);
    PutWord(out, CFolderArchive::tagName);
    PutDword(out, static_cast<DWORD>(entry.m_name.GetLength()));
    out.insert(out.end(), entry.m_name.GetString(), entry.m_name.GetString() + entry.m_name.GetLength());
    dwordRecord(CFolderArchive::tagDataOffset, entry.m_dataOffset);
    dwordRecord(CFolderArchive::tagStoredLength, entry.m_storedLength);
    dwordRecord(CFolderArchive::tagSize, entry.m_size);
    timeRecord(CFolderArchive::tagCreationTime, entry.m_creationTime);
    timeRecord(CFolderArchive::tagAccessTime, entry.m_accessTime);
    timeRecord(CFolderArchive::tagWriteTime, entry.m_writeTime);
}

void WriteEntry(std::vector<BYTE>& out, const CFileObject& entry) {
    WriteOwnRecords(out, entry);
    for (const auto& child : entry.m_children) {
        PutWord(out, CFolderArchive::tagEntry);
        const size_t lengthAt = out.size();
        PutDword(out, 0);
        WriteEntry(out, *child);
        PatchDword(out, lengthAt, static_cast<DWORD>(out.size() - lengthAt - 4));
    }
}

// Reads the records of [data, data + size) into entry; depth is entry's own (0 for the root).
bool ParseRecords(const BYTE* data, size_t size, CFileObject& entry, int depth) {
    size_t at = 0;
    while (at < size) {
        if (size - at < 6)
            return false;
        const WORD tag = GetWord(data + at);
        const DWORD length = GetDword(data + at + 2);
        const BYTE* body = data + at + 6;
        if (length > size - at - 6)
            return false;
        switch (tag) {
        case CFolderArchive::tagEntry: {
            if (depth + 1 > CFolderArchive::kMaximumDepth)
                return false;
            auto child = std::make_unique<CFileObject>();
            if (!ParseRecords(body, length, *child, depth + 1))
                return false;
            entry.m_children.push_back(std::move(child));
            break;
        }
        case CFolderArchive::tagName:
            entry.m_name = CString(reinterpret_cast<const char*>(body), static_cast<int>(length));
            break;
        case CFolderArchive::tagAttributes:
        case CFolderArchive::tagDataOffset:
        case CFolderArchive::tagStoredLength:
        case CFolderArchive::tagSize:
            // A record shorter than its field leaves the field as it was.
            if (length >= 4) {
                const DWORD value = GetDword(body);
                if (tag == CFolderArchive::tagAttributes)
                    entry.m_attributes = value;
                else if (tag == CFolderArchive::tagDataOffset)
                    entry.m_dataOffset = value;
                else if (tag == CFolderArchive::tagStoredLength)
                    entry.m_storedLength = value;
                else
                    entry.m_size = value;
            }
            break;
        case CFolderArchive::tagCreationTime:
        case CFolderArchive::tagAccessTime:
        case CFolderArchive::tagWriteTime:
            if (length >= 8) {
                const unsigned long long value = GetFileTime(body);
                if (tag == CFolderArchive::tagCreationTime)
                    entry.m_creationTime = value;
                else if (tag == CFolderArchive::tagAccessTime)
                    entry.m_accessTime = value;
                else
                    entry.m_writeTime = value;
            }
            break;
        default:
            break; // unknown tags are skipped by their length
        }
        at += 6 + static_cast<size_t>(length);
    }
    return true;
}

// --- Checking before restoring -----------------------------------------------------------------

struct SCheck {
    CFile& archive;
    DWORD treeOffset;
    bool checkContents;
    unsigned long long totalSize = 0;
};

bool CheckChildren(const CFileObject& folder, SCheck& check) {
    std::set<std::string> names;
    for (const auto& child : folder.m_children) {
        if (!CFolderArchive::IsSafeName(child->m_name))
            return false;
        // Two entries that would become the same file-system name cannot both be restored.
        if (!names.insert(Cp932ToUtf8(child->m_name)).second)
            return false;
        if (child->IsFolder()) {
            if (!CheckChildren(*child, check))
                return false;
            continue;
        }
        check.totalSize += child->m_size;
        if (check.totalSize > CFolderArchive::kMaximumContentBytes)
            return false;
        if (child->m_storedLength == 0)
            continue;
        // A content lies between the header and the tree.
        const unsigned long long end =
            static_cast<unsigned long long>(child->m_dataOffset) + child->m_storedLength;
        if (child->m_dataOffset < CFolderArchive::kContentStart || end > check.treeOffset)
            return false;
        if (check.checkContents) {
            unsigned long long produced = 0;
            const auto discard = [](const BYTE*, size_t) { return true; };
            if (!Inflate(check.archive, child->m_dataOffset, child->m_storedLength, child->m_size, discard,
                         produced) ||
                produced != child->m_size)
                return false;
        }
    }
    return true;
}

// --- Packing ------------------------------------------------------------------------------------

struct SPack {
    std::vector<BYTE> archive;
    bool skipArchive = false;
    dev_t archiveDevice = 0;
    ino_t archiveInode = 0;
    unsigned long long totalSize = 0;
    // The packed folder's file-system path, and the path below it of the first entry whose name
    // the archive cannot hold.
    std::string root;
    std::string unstorable;
};

// The program's form of a file-system name; false when it has none that leads back to it.
bool ToArchiveName(const std::string& native, CString& name) {
    name = FromNativePath(native);
    return Cp932ToUtf8(name) == native && CFolderArchive::IsSafeName(name);
}

void FillStatus(CFileObject& entry, const struct stat& status) {
    if (!(status.st_mode & S_IWUSR))
        entry.m_attributes |= CFolderArchive::kAttributeReadOnly;
    // Linux keeps no reliable creation time: the last change of the content stands for it.
    entry.m_creationTime = ToFileTime(status.st_mtim);
    entry.m_accessTime = ToFileTime(status.st_atim);
    entry.m_writeTime = ToFileTime(status.st_mtim);
}

bool PackFile(const std::string& path, const struct stat& status, CFileObject& entry, SPack& pack) {
    CDescriptor file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat opened {};
    if (file.Get() < 0 || ::fstat(file.Get(), &opened) != 0 || !S_ISREG(opened.st_mode) ||
        opened.st_ino != status.st_ino || opened.st_dev != status.st_dev)
        return false;
    entry.m_dataOffset = static_cast<DWORD>(pack.archive.size());
    unsigned long long size = 0;
    const auto read = [&](BYTE* buffer, size_t count) -> long {
        for (;;) {
            const ssize_t got = ::read(file.Get(), buffer, count);
            if (got < 0 && errno == EINTR)
                continue;
            if (got > 0)
                size += static_cast<unsigned long long>(got);
            return got;
        }
    };
    if (!Deflate(read, pack.archive))
        return false;
    // The size is what was read, so that the archive agrees with itself even when the file grew.
    pack.totalSize += size;
    if (size > 0xFFFFFFFFull || pack.totalSize > CFolderArchive::kMaximumContentBytes ||
        pack.archive.size() > 0xFFFFFFFFull)
        return false;
    entry.m_size = static_cast<DWORD>(size);
    entry.m_storedLength = static_cast<DWORD>(pack.archive.size() - entry.m_dataOffset);
    return true;
}

bool ScanFolder(const std::string& folder, CFileObject& parent, int depth, SPack& pack) {
    CDirectory directory(folder);
    if (!directory.IsOpen())
        return false;
    std::vector<std::string> names;
    std::string name;
    while (directory.Next(name))
        names.push_back(name);
    // Enumeration order is the file system's; sorted names make the same folder pack the same.
    std::sort(names.begin(), names.end());
    for (const std::string& native : names) {
        const std::string path = folder + "/" + native;
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0)
            return false;
        // Links are never followed (a link to a parent would loop), and only files and folders
        // have a place in the archive.
        if (!S_ISDIR(status.st_mode) && !S_ISREG(status.st_mode))
            continue;
        if (S_ISREG(status.st_mode) && pack.skipArchive && status.st_dev == pack.archiveDevice &&
            status.st_ino == pack.archiveInode)
            continue;
        auto entry = std::make_unique<CFileObject>();
        if (!ToArchiveName(native, entry->m_name)) {
            pack.unstorable = path.substr(std::min(path.size(), pack.root.size() + 1));
            return false;
        }
        entry->m_attributes =
            S_ISDIR(status.st_mode) ? CFolderArchive::kAttributeDirectory : CFolderArchive::kAttributeArchive;
        FillStatus(*entry, status);
        if (S_ISDIR(status.st_mode)) {
            if (depth + 1 > CFolderArchive::kMaximumDepth || !ScanFolder(path, *entry, depth + 1, pack))
                return false;
        } else if (!PackFile(path, status, *entry, pack)) {
            return false;
        }
        parent.m_children.push_back(std::move(entry));
    }
    return true;
}

// --- Restoring ----------------------------------------------------------------------------------

bool WriteAll(int descriptor, const BYTE* data, size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(descriptor, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

bool IsInside(const std::filesystem::path& folder, const std::filesystem::path& path) {
    const std::filesystem::path normal = path.lexically_normal();
    const std::filesystem::path relative = normal.lexically_relative(folder);
    return !relative.empty() && *relative.begin() != ".." && relative.is_relative() &&
           normal.parent_path() == folder;
}

bool RestoreFile(const std::string& path, const CFileObject& entry, CFile& archive) {
    CDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (file.Get() < 0)
        return false;
    if (entry.m_storedLength != 0) {
        unsigned long long produced = 0;
        const auto write = [&](const BYTE* data, size_t size) { return WriteAll(file.Get(), data, size); };
        if (!Inflate(archive, entry.m_dataOffset, entry.m_storedLength, entry.m_size, write, produced) ||
            produced != entry.m_size)
            return false;
    }
    // Times first, then the read-only bit (the creation time has no place on Linux).
    const timespec times[2] = {FromFileTime(entry.m_accessTime), FromFileTime(entry.m_writeTime)};
    ::futimens(file.Get(), times);
    struct stat status {};
    if ((entry.m_attributes & CFolderArchive::kAttributeReadOnly) && ::fstat(file.Get(), &status) == 0)
        ::fchmod(file.Get(), status.st_mode & ~(S_IWUSR | S_IWGRP | S_IWOTH) & 07777);
    return file.Close();
}

bool RestoreChildren(const std::filesystem::path& folder, const CFileObject& parent, CFile& archive) {
    for (const auto& child : parent.m_children) {
        const std::filesystem::path path = folder / Cp932ToUtf8(child->m_name);
        if (!IsInside(folder, path))
            return false;
        if (child->IsFolder()) {
            if (::mkdir(path.c_str(), 0777) != 0 || !RestoreChildren(path, *child, archive))
                return false;
        } else if (!RestoreFile(path, *child, archive)) {
            return false;
        }
    }
    return true;
}

} // namespace

bool CFolderArchive::IsSafeName(const CString& name) {
    const int length = name.GetLength();
    if (length == 0 || name == "." || name == "..")
        return false;
    for (int at = 0; at < length; ++at) {
        const BYTE byte = static_cast<BYTE>(name[at]);
        if (byte == 0 || byte == '/' || byte == '\\')
            return false;
        // The trail byte of a double-byte character may be 0x5C; it is no separator.
        if (IsLeadByte(byte) && at + 1 < length && name[at + 1] != '\0')
            ++at;
    }
    const std::string native = Cp932ToUtf8(name);
    return native.size() <= NAME_MAX && native != "." && native != ".." &&
           native.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

std::vector<BYTE> CFolderArchive::BuildTree(const CFileObject& root) {
    std::vector<BYTE> tree;
    WriteEntry(tree, root);
    return tree;
}

bool CFolderArchive::ParseTree(const BYTE* data, size_t size, CFileObject& root) {
    return ParseRecords(data, size, root, 0);
}

int CFolderArchive::Read(CFile& archive, CFileObject& root, bool checkContents) {
    const long long fileLength = archive.GetLength();
    archive.SeekToBegin();
    BYTE header[kContentStart];
    const UINT got = archive.Read(header, kContentStart);
    if (got < kIdentifierLength || std::memcmp(header, kIdentifier, kIdentifierLength) != 0)
        return unpackBadIdentifier;
    if (got < kContentStart)
        return unpackFailed;
    // The tree block lies after the header and inside the file, its length field included.
    const DWORD treeOffset = GetDword(header + kIdentifierLength);
    if (treeOffset < kContentStart || static_cast<long long>(treeOffset) + 4 > fileLength)
        return unpackFailed;
    archive.Seek(treeOffset, CFile::begin);
    BYTE lengthBytes[4];
    if (archive.Read(lengthBytes, 4) != 4)
        return unpackFailed;
    const DWORD treeLength = GetDword(lengthBytes);
    if (treeLength == 0 || static_cast<long long>(treeOffset) + 4 + treeLength > fileLength)
        return unpackFailed;

    std::vector<BYTE> tree;
    unsigned long long produced = 0;
    const auto append = [&](const BYTE* data, size_t size) {
        tree.insert(tree.end(), data, data + size);
        return true;
    };
    if (!Inflate(archive, static_cast<unsigned long long>(treeOffset) + 4, treeLength, kMaximumTreeBytes,
                 append, produced))
        return unpackFailed;
    root = CFileObject();
    if (!ParseTree(tree.data(), tree.size(), root))
        return unpackFailed;
    SCheck check{archive, treeOffset, checkContents};
    return CheckChildren(root, check) ? unpackOk : unpackFailed;
}

int CFolderArchive::Pack(CString folder, CString archivePath, CString* unstorableName) {
    PathRemoveBackslash(folder);
    if (!PathIsDirectory(folder))
        return packNoFolder;
    try {
        SPack pack;
        pack.root = ToNativePath(folder);
        // An earlier archive of the same name inside the folder is not packed into the new one.
        struct stat archiveStatus {};
        if (::stat(ToNativePath(archivePath).c_str(), &archiveStatus) == 0) {
            pack.skipArchive = true;
            pack.archiveDevice = archiveStatus.st_dev;
            pack.archiveInode = archiveStatus.st_ino;
        }
        pack.archive.assign(kIdentifier, kIdentifier + kIdentifierLength);
        PutDword(pack.archive, 0);
        CFileObject root;
        if (!ScanFolder(pack.root, root, 0, pack)) {
            if (unstorableName && !pack.unstorable.empty())
                *unstorableName = FromNativePath(pack.unstorable);
            return packFailed;
        }
        const std::vector<BYTE> tree = BuildTree(root);
        if (tree.size() > kMaximumTreeBytes)
            return packFailed;
        PatchDword(pack.archive, kIdentifierLength, static_cast<DWORD>(pack.archive.size()));
        std::vector<BYTE> compressed;
        size_t treeAt = 0;
        const auto read = [&](BYTE* buffer, size_t count) -> long {
            const size_t step = std::min(count, tree.size() - treeAt);
            std::memcpy(buffer, tree.data() + treeAt, step);
            treeAt += step;
            return static_cast<long>(step);
        };
        if (!Deflate(read, compressed) || pack.archive.size() + 4 + compressed.size() > 0xFFFFFFFFull)
            return packFailed;
        PutDword(pack.archive, static_cast<DWORD>(compressed.size()));
        pack.archive.insert(pack.archive.end(), compressed.begin(), compressed.end());
        switch (SaveFileContent(archivePath, pack.archive.data(), pack.archive.size())) {
        case SaveResult::saved:
            return packOk;
        case SaveResult::notOpened:
            return packNotCreated;
        case SaveResult::notWritten:
            return packException;
        }
        return packException;
    } catch (const CException&) {
        return packException;
    } catch (const std::bad_alloc&) {
        return packException;
    }
}

int CFolderArchive::Unpack(CString folder, CString archivePath) {
    PathRemoveBackslash(folder);
    if (!PathIsDirectory(folder))
        return unpackNoFolder;
    std::error_code error;
    const std::filesystem::path target = std::filesystem::canonical(ToNativePath(folder), error);
    if (error)
        return unpackNoFolder;
    {
        CDirectory directory(target.string());
        std::string name;
        if (!directory.IsOpen())
            return unpackNoFolder;
        if (directory.Next(name))
            return unpackNotEmpty;
    }
    CFile archive;
    if (!archive.Open(archivePath, CFile::modeRead | CFile::shareDenyWrite))
        return unpackNotOpened;
    try {
        CFileObject root;
        const int result = Read(archive, root, true);
        if (result != unpackOk)
            return result;
        return RestoreChildren(target, root, archive) ? unpackOk : unpackFailed;
    } catch (const CException&) {
        return unpackException;
    } catch (const std::bad_alloc&) {
        return unpackException;
    }
}
