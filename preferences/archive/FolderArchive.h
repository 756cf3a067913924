#pragma once

// The preferences archive: a whole folder tree (sub-folders, files, their read-only bit and
// times) in one file, and its restoring into an empty folder. All integers are little-endian:
//
//   0       21 bytes  "MelvokConfigExport000"
//   21      DWORD T   offset of the tree block
//   25      ...       each file's content as one complete zlib stream, depth first
//   T       DWORD L   length of the compressed tree
//   T + 4   L bytes   one zlib stream holding the tree
//
// The tree is a sequence of records (WORD tag, DWORD length N, N bytes): the root's own records,
// then one record 1000 per child, which nests that child's records 1001 to 1008 and its own
// children's 1000 records. Names are CP932 and never contain a separator.
//
// An archive comes from outside, so the reader trusts none of its numbers: every block and
// record must lie inside the file and its parent, the tree inflates to at most kMaximumTreeBytes,
// holds at most kMaximumEntries entries and nests at most kMaximumDepth deep, every name is
// checked as it is read, a file's stream must inflate to exactly its recorded
// size, and every name must be a plain name. Unpack checks the whole archive before it writes
// anything, and writes only inside the target folder. Engine code: no user interface, any thread.

#include <memory>
#include <vector>

#include "platform/core/File.h"
#include "platform/core/String.h"

class CFolderArchive {
public:
    // Windows attribute bits as stored in the archive.
    static constexpr DWORD kAttributeReadOnly = 0x01;
    static constexpr DWORD kAttributeHidden = 0x02;
    static constexpr DWORD kAttributeSystem = 0x04;
    static constexpr DWORD kAttributeDirectory = 0x10;
    static constexpr DWORD kAttributeArchive = 0x20;

    static constexpr char kIdentifier[] = "MelvokConfigExport000";
    static constexpr DWORD kIdentifierLength = 21;
    // Where the first file content begins: the identifier and T.
    static constexpr DWORD kContentStart = kIdentifierLength + 4;

    // The inflated tree may not exceed this; an archive of a settings folder needs a few KB.
    static constexpr size_t kMaximumTreeBytes = 16u << 20;
    // Entries nest at most this deep below the root, in the tree and in a packed folder.
    static constexpr int kMaximumDepth = 64;
    // Entries (files and folders) of one archive below its root, packed or restored.
    static constexpr size_t kMaximumEntries = 65536;
    // The sum of the file sizes of one archive, packed or restored.
    static constexpr unsigned long long kMaximumContentBytes = 1ull << 30;

    enum Tag : WORD {
        tagEntry = 1000,
        tagAttributes = 1001,
        tagName = 1002,
        tagDataOffset = 1003,
        tagStoredLength = 1004,
        tagSize = 1005,
        tagCreationTime = 1006,
        tagAccessTime = 1007,
        tagWriteTime = 1008,
    };

    enum PackResult {
        packOk = 0,
        packNoFolder = 1,
        packNotCreated = 2,
        packException = 3,
        packFailed = 4, // a file could not be read, a limit was passed or compression failed
    };
    enum UnpackResult {
        unpackOk = 0,
        unpackNoFolder = 1,
        unpackNotEmpty = 2,
        unpackNotOpened = 3,
        unpackBadIdentifier = 4,
        unpackException = 5,
        unpackFailed = 6, // the archive is damaged or unsafe, or an entry could not be restored
    };

    // One entry of the tree. Times are FILETIMEs: 100-ns units since 1601-01-01 UTC.
    class CFileObject {
    public:
        bool IsFolder() const { return (m_attributes & kAttributeDirectory) != 0; }

        std::vector<std::unique_ptr<CFileObject>> m_children;
        DWORD m_attributes = 0;
        CString m_name;
        DWORD m_dataOffset = 0;
        DWORD m_storedLength = 0;
        DWORD m_size = 0;
        unsigned long long m_creationTime = 0;
        unsigned long long m_accessTime = 0;
        unsigned long long m_writeTime = 0;
    };

    // Packs folder (a trailing separator is allowed) into archivePath, which is written through
    // the program's save routine once the archive is complete. Names beginning with "." are left
    // out, symbolic links and other non-regular files are skipped, and so is the archive file
    // itself when it lies inside the folder. A name that the archive cannot hold (one holding a
    // "\\") fails the whole pack, with that entry's path below the folder in
    // *unstorableName when given, so that nothing is left out without a word.
    static int Pack(CString folder, CString archivePath, CString* unstorableName = nullptr);
    // Restores archivePath into folder, which must exist and hold no name that does not begin
    // with ".". Nothing is written unless the whole archive passes Read with its contents.
    static int Unpack(CString folder, CString archivePath);

    // Reads and checks an archive without writing anything: the identifier, the tree and every
    // entry that Unpack would restore (its name, its content's place in the file, the sizes'
    // sum and, with checkContents, that its stream inflates to exactly its size). Returns
    // unpackOk, unpackBadIdentifier or unpackFailed; file errors are thrown as CFileException.
    static int Read(CFile& archive, CFileObject& root, bool checkContents);

    // Whether name may become a file or folder name: not empty, not "." or "..", and no NUL, "/"
    // or single-byte "\" (a CP932 trail byte 0x5C is part of its character). The file-system
    // form (UTF-8) must fit a name's length limit too.
    static bool IsSafeName(const CString& name);

    // The records of a tree as Pack writes them, and the same parsed back (for tests and the
    // fuzz target). ParseTree returns false on a record outside its parent, too deep or too large
    // a tree, or an entry whose name is not safe.
    static std::vector<BYTE> BuildTree(const CFileObject& root);
    static bool ParseTree(const BYTE* data, size_t size, CFileObject& root);
};
