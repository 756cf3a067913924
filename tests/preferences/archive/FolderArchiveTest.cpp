#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Charset.h"
#include "preferences/archive/FolderArchive.h"
#include "tests/platform/core/TempFolder.h"
#include "tests/preferences/archive/CraftedArchive.h"

namespace {

namespace fs = std::filesystem;
using CFileObject = CFolderArchive::CFileObject;

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Inflate(const BYTE* data, size_t size) {
    z_stream stream{};
    inflateInit(&stream);
    std::string out;
    stream.next_in = const_cast<BYTE*>(data);
    stream.avail_in = static_cast<uInt>(size);
    int result = Z_OK;
    while (result == Z_OK) {
        char buffer[4096];
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        result = inflate(&stream, Z_NO_FLUSH);
        out.append(buffer, sizeof buffer - stream.avail_out);
    }
    inflateEnd(&stream);
    return out;
}

DWORD DwordAt(const std::string& bytes, size_t at) {
    return static_cast<DWORD>(static_cast<BYTE>(bytes[at])) |
           static_cast<DWORD>(static_cast<BYTE>(bytes[at + 1])) << 8 |
           static_cast<DWORD>(static_cast<BYTE>(bytes[at + 2])) << 16 |
           static_cast<DWORD>(static_cast<BYTE>(bytes[at + 3])) << 24;
}

class FolderArchiveTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directory(Source());
        fs::create_directory(Target());
    }
    fs::path Source() const { return fs::path(m_folder.Native()) / "source"; }
    fs::path Target() const { return fs::path(m_folder.Native()) / "target"; }
    CString Program(const fs::path& path) const { return FromNativePath(path.string()); }
    CString ArchivePath() const { return m_folder.File("settings.zmc"); }

    int Pack() { return CFolderArchive::Pack(Program(Source()) + "/", ArchivePath()); }
    int Unpack() { return CFolderArchive::Unpack(Program(Target()), ArchivePath()); }
    int UnpackBytes(const std::string& archive) {
        WriteBytes(ToNativePath(ArchivePath()), archive);
        return Unpack();
    }
    bool TargetIsEmpty() const { return fs::is_empty(Target()); }

    CTempFolder m_folder;
};

void SetTimes(const fs::path& path, time_t access, time_t write) {
    const timespec times[2] = {{access, 123456789}, {write, 987654321}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
}

TEST_F(FolderArchiveTest, PackingThenUnpackingRestoresEveryFileByteForByteWithItsTimesAndReadOnlyBit) {
    std::mt19937 random(7);
    std::string large(50000, '\0');
    for (char& byte : large)
        byte = static_cast<char>(random());
    const fs::path deep = Source() / "Dialog" / "a" / "b" / "c";
    fs::create_directories(deep);
    fs::create_directories(Source() / "MouseTool");
    fs::create_directories(Source() / "CustomPopupMenu");
    WriteBytes(Source() / "System.ini", "[General]\r\nMultiBoot=1\r\n");
    WriteBytes(Source() / "empty.dat", "");
    WriteBytes(Source() / "Dialog" / "large.bin", large);
    WriteBytes(deep / "nested.ini", "deep");
    WriteBytes(Source() / "MouseTool" / "PianoRoll.ini", "x");
    // "ソ" ends with the trail byte 0x5C, which is no separator.
    const std::string japanese = Cp932ToUtf8("ソフト.ini");
    WriteBytes(Source() / japanese, "kana");
    WriteBytes(Source() / "readonly.ini", "fixed");
    ::chmod((Source() / "readonly.ini").c_str(), 0444);
    WriteBytes(Source() / ".hidden", "left out");
    SetTimes(Source() / "System.ini", 1600000000, 1500000000);

    ASSERT_EQ(Pack(), CFolderArchive::packOk);
    ASSERT_EQ(Unpack(), CFolderArchive::unpackOk);

    // Before any read of the restored files, which would move their access time.
    struct stat status {};
    ASSERT_EQ(::stat((Target() / "System.ini").c_str(), &status), 0);
    EXPECT_EQ(status.st_atim.tv_sec, 1600000000);
    EXPECT_EQ(status.st_mtim.tv_sec, 1500000000);
    EXPECT_EQ(status.st_mtim.tv_nsec, 0);
    for (const char* name : {"System.ini", "empty.dat", "Dialog/large.bin", "Dialog/a/b/c/nested.ini",
                             "MouseTool/PianoRoll.ini", "readonly.ini"})
        EXPECT_EQ(ReadBytes(Target() / name), ReadBytes(Source() / name)) << name;
    EXPECT_EQ(ReadBytes(Target() / japanese), "kana");
    EXPECT_TRUE(fs::is_directory(Target() / "CustomPopupMenu"));
    EXPECT_FALSE(fs::exists(Target() / ".hidden"));

    ASSERT_EQ(::stat((Target() / "readonly.ini").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0222, 0u);
    ASSERT_EQ(::stat((Target() / "System.ini").c_str(), &status), 0);
    EXPECT_NE(status.st_mode & S_IWUSR, 0u);
}

TEST_F(FolderArchiveTest, AnEmptyFolderPacksToTheHeaderAndTheRootsEightRecords) {
    ASSERT_EQ(Pack(), CFolderArchive::packOk);
    const std::string archive = ReadBytes(ToNativePath(ArchivePath()));
    ASSERT_GE(archive.size(), 29u);
    EXPECT_EQ(archive.substr(0, 21), "MelvokConfigExport000");
    EXPECT_EQ(DwordAt(archive, 21), 25u);
    const DWORD length = DwordAt(archive, 25);
    ASSERT_EQ(archive.size(), 29u + length);
    const std::string tree = Inflate(reinterpret_cast<const BYTE*>(archive.data()) + 29, length);
    EXPECT_EQ(tree.size(), 88u);
    // The name record comes second and is empty.
    EXPECT_EQ(static_cast<BYTE>(tree[10]), 1002 & 0xFF);
    EXPECT_EQ(DwordAt(tree, 12), 0u);
}

TEST_F(FolderArchiveTest, PackingSkipsLinksSpecialFilesAndTheArchiveItselfInsideTheFolder) {
    WriteBytes(Source() / "kept.ini", "kept");
    fs::create_directory(Source() / "sub");
    fs::create_directory_symlink(Source(), Source() / "sub" / "loop");
    fs::create_symlink("/etc/hostname", Source() / "outside");
    ASSERT_EQ(::mkfifo((Source() / "pipe").c_str(), 0600), 0);
    // An earlier export saved inside the folder.
    const CString inside = Program(Source() / "old.zmc");
    WriteBytes(Source() / "old.zmc", "earlier archive");
    ASSERT_EQ(CFolderArchive::Pack(Program(Source()), inside), CFolderArchive::packOk);
    ASSERT_EQ(CFolderArchive::Unpack(Program(Target()), inside), CFolderArchive::unpackOk);

    std::vector<std::string> restored;
    for (const auto& entry : fs::recursive_directory_iterator(Target()))
        restored.push_back(fs::relative(entry.path(), Target()).string());
    std::sort(restored.begin(), restored.end());
    EXPECT_EQ(restored, (std::vector<std::string>{"kept.ini", "sub"}));
}

TEST_F(FolderArchiveTest, PackingAndUnpackingReportTheirFolderAndFileErrors) {
    EXPECT_EQ(CFolderArchive::Pack(m_folder.File("missing"), ArchivePath()), CFolderArchive::packNoFolder);
    EXPECT_EQ(CFolderArchive::Pack(Program(Source()), m_folder.File("no/such/folder/a.zmc")),
              CFolderArchive::packNotCreated);
    ASSERT_EQ(Pack(), CFolderArchive::packOk);
    EXPECT_EQ(CFolderArchive::Unpack(m_folder.File("missing"), ArchivePath()),
              CFolderArchive::unpackNoFolder);
    EXPECT_EQ(CFolderArchive::Unpack(Program(Target()), m_folder.File("missing.zmc")),
              CFolderArchive::unpackNotOpened);
    // Names beginning with "." do not count when the target is tested for emptiness.
    WriteBytes(Target() / ".keep", "");
    EXPECT_EQ(Unpack(), CFolderArchive::unpackOk);
    WriteBytes(Target() / "user.ini", "");
    EXPECT_EQ(Unpack(), CFolderArchive::unpackNotEmpty);
}

TEST_F(FolderArchiveTest, AFileThatIsNoArchiveIsRefusedByItsIdentifier) {
    for (const std::string& bytes : {std::string(), std::string("MelvokConfig"), std::string(100, 'x'),
                                     std::string("MelvokConfigExport001") + std::string(40, '\0')}) {
        EXPECT_EQ(UnpackBytes(bytes), CFolderArchive::unpackBadIdentifier) << bytes.size();
        EXPECT_TRUE(TargetIsEmpty());
    }
}

TEST_F(FolderArchiveTest, ATruncatedArchiveIsRefusedBeforeAnythingIsWritten) {
    WriteBytes(Source() / "a.ini", "first file");
    fs::create_directory(Source() / "Dialog");
    WriteBytes(Source() / "Dialog" / "b.ini", std::string(30000, 'b'));
    ASSERT_EQ(Pack(), CFolderArchive::packOk);
    const std::string whole = ReadBytes(ToNativePath(ArchivePath()));
    for (const size_t length :
         {size_t{21}, size_t{24}, size_t{25}, size_t{40}, whole.size() / 2, whole.size() - 1}) {
        EXPECT_EQ(UnpackBytes(whole.substr(0, length)), CFolderArchive::unpackFailed) << length;
        EXPECT_TRUE(TargetIsEmpty()) << length;
    }
    // A file's content cut short inside an otherwise whole archive: the tree is intact, the
    // first file's stream is not.
    std::string damaged = whole;
    damaged[26] = static_cast<char>(damaged[26] ^ 0x55);
    damaged[30] = static_cast<char>(damaged[30] ^ 0x55);
    EXPECT_EQ(UnpackBytes(damaged), CFolderArchive::unpackFailed);
    EXPECT_TRUE(TargetIsEmpty());
}

TEST_F(FolderArchiveTest, NamesThatWouldLeaveTheFolderOrCollideRefuseTheWholeArchive) {
    const CString trailFiveC = "ソ"; // 0x83 0x5C
    const struct {
        CString name;
        bool nested;
    } cases[] = {
        {"", false},
        {".", false},
        {"..", false},
        {"/tmp/escaped", false},
        {"../escaped", false},
        {"a/b", false},
        {"..\\escaped", false},
        {"a\\b", false},
        {CString("x\0y", 3), false},
        {"..", true},
        {CString('n', 300), false},
    };
    for (const auto& test : cases) {
        CCraftedArchive crafted;
        // A harmless file first: it must not be written either.
        crafted.AddFile(crafted.Root(), "first.ini", "first");
        CFileObject& parent = test.nested ? crafted.AddFolder(crafted.Root(), "Dialog") : crafted.Root();
        crafted.AddFile(parent, test.name, "payload");
        EXPECT_EQ(UnpackBytes(crafted.Finish()), CFolderArchive::unpackFailed) << test.name.GetString();
        EXPECT_TRUE(TargetIsEmpty()) << test.name.GetString();
        EXPECT_FALSE(fs::exists(fs::path(m_folder.Native()) / "escaped"));
    }
    CCraftedArchive twice;
    twice.AddFile(twice.Root(), "same.ini", "one");
    twice.AddFolder(twice.Root(), "same.ini");
    EXPECT_EQ(UnpackBytes(twice.Finish()), CFolderArchive::unpackFailed);
    EXPECT_TRUE(TargetIsEmpty());

    CCraftedArchive kana;
    kana.AddFile(kana.Root(), trailFiveC, "ok");
    EXPECT_EQ(UnpackBytes(kana.Finish()), CFolderArchive::unpackOk);
    EXPECT_EQ(ReadBytes(Target() / Cp932ToUtf8(trailFiveC)), "ok");
}

TEST_F(FolderArchiveTest, ABombIsRefusedAtItsRecordedSizeAndAtTheTreeLimits) {
    // A file whose stream inflates far past its recorded size.
    CCraftedArchive file;
    CFileObject& bomb = file.AddFile(file.Root(), "bomb.dat", std::string(20u << 20, '\0'));
    bomb.m_size = 100;
    EXPECT_EQ(UnpackBytes(file.Finish()), CFolderArchive::unpackFailed);
    EXPECT_TRUE(TargetIsEmpty());

    // Recorded sizes past the limit for one archive.
    CCraftedArchive large;
    for (int index = 0; index < 5; ++index)
        large.AddFile(large.Root(), CString("big") + char('0' + index), "x").m_size = 0xF0000000u;
    EXPECT_EQ(UnpackBytes(large.Finish()), CFolderArchive::unpackFailed);

    // A tree that inflates past its limit (one long unknown record).
    CCraftedArchive tree;
    std::vector<BYTE> records = CFolderArchive::BuildTree(tree.Root());
    const DWORD padding = static_cast<DWORD>(CFolderArchive::kMaximumTreeBytes);
    records.insert(records.end(), {0x39, 0x05, static_cast<BYTE>(padding), static_cast<BYTE>(padding >> 8),
                                   static_cast<BYTE>(padding >> 16), static_cast<BYTE>(padding >> 24)});
    records.resize(records.size() + padding, 0);
    EXPECT_EQ(UnpackBytes(tree.FinishWithTree(records)), CFolderArchive::unpackFailed);
    EXPECT_TRUE(TargetIsEmpty());
}

TEST_F(FolderArchiveTest, NestingIsBoundedAndEveryRecordStaysInsideItsParent) {
    for (const int depth : {CFolderArchive::kMaximumDepth, CFolderArchive::kMaximumDepth + 1}) {
        CCraftedArchive crafted;
        CFileObject* folder = &crafted.Root();
        for (int level = 0; level < depth; ++level)
            folder = &crafted.AddFolder(*folder, "d");
        const int result = UnpackBytes(crafted.Finish());
        EXPECT_EQ(result, depth > CFolderArchive::kMaximumDepth ? CFolderArchive::unpackFailed
                                                                : CFolderArchive::unpackOk)
            << depth;
        fs::remove_all(Target());
        fs::create_directory(Target());
    }

    CFileObject root;
    root.m_children.push_back(std::make_unique<CFileObject>());
    root.m_children[0]->m_name = "child";
    std::vector<BYTE> records = CFolderArchive::BuildTree(root);
    // The child's 1000 record claims one byte more than the tree holds.
    const size_t lengthAt = 88 + 2; // after the root's own records and the tag
    records[lengthAt] = static_cast<BYTE>(records[lengthAt] + 1);
    CFileObject parsed;
    EXPECT_FALSE(CFolderArchive::ParseTree(records.data(), records.size(), parsed));

    // Unknown tags are skipped by their length; a field record shorter than its field leaves
    // the field alone and the reader at the record's end.
    const std::vector<BYTE> odd = {0x39, 0x05, 2, 0, 0, 0, 'z', 'z', // tag 1337, skipped
                                   0xE9, 0x03, 2, 0, 0, 0, 1,   1,   // attributes with 2 bytes
                                   0xEA, 0x03, 3, 0, 0, 0, 'a', 'b', 'c'};
    CFileObject fields;
    ASSERT_TRUE(CFolderArchive::ParseTree(odd.data(), odd.size(), fields));
    EXPECT_EQ(fields.m_attributes, 0u);
    EXPECT_EQ(fields.m_name, "abc");
    // A header cut short at the end.
    EXPECT_FALSE(CFolderArchive::ParseTree(odd.data(), odd.size() - 5, fields));
}

TEST_F(FolderArchiveTest, AnArchiveOfMoreEntriesThanTheLimitOrWithABadNameIsRefusedWhileItsTreeIsRead) {
    // count file entries under the root, each holding only its name record ("f0", "f1"...).
    const auto tree = [](size_t count, const char* badName) {
        std::vector<BYTE> records;
        const auto put = [&](WORD tag, const std::string& body) {
            records.push_back(static_cast<BYTE>(tag));
            records.push_back(static_cast<BYTE>(tag >> 8));
            for (int shift = 0; shift < 32; shift += 8)
                records.push_back(static_cast<BYTE>(body.size() >> shift));
            records.insert(records.end(), body.begin(), body.end());
        };
        for (size_t index = 0; index < count; ++index) {
            const std::string name = badName && index + 1 == count ? badName : "f" + std::to_string(index);
            std::string nameRecord;
            nameRecord += static_cast<char>(0xEA);
            nameRecord += static_cast<char>(0x03);
            for (int shift = 0; shift < 32; shift += 8)
                nameRecord += static_cast<char>(name.size() >> shift);
            nameRecord += name;
            put(CFolderArchive::tagEntry, nameRecord);
        }
        return records;
    };
    CFileObject parsed;
    const std::vector<BYTE> most = tree(CFolderArchive::kMaximumEntries, nullptr);
    ASSERT_TRUE(CFolderArchive::ParseTree(most.data(), most.size(), parsed));
    EXPECT_EQ(parsed.m_children.size(), CFolderArchive::kMaximumEntries);
    const std::vector<BYTE> tooMany = tree(CFolderArchive::kMaximumEntries + 1, nullptr);
    CFileObject refused;
    EXPECT_FALSE(CFolderArchive::ParseTree(tooMany.data(), tooMany.size(), refused));
    for (const char* bad : {"..", "a/b", ""}) {
        const std::vector<BYTE> named = tree(3, bad);
        CFileObject badParsed;
        EXPECT_FALSE(CFolderArchive::ParseTree(named.data(), named.size(), badParsed)) << bad;
    }
    const std::vector<BYTE> longName = tree(1, std::string(300, 'a').c_str());
    EXPECT_FALSE(CFolderArchive::ParseTree(longName.data(), longName.size(), parsed));

    // The same through Unpack: nothing is written.
    CCraftedArchive crafted;
    EXPECT_EQ(UnpackBytes(crafted.FinishWithTree(tooMany)), CFolderArchive::unpackFailed);
    EXPECT_TRUE(TargetIsEmpty());
}

TEST_F(FolderArchiveTest, AContentOutsideTheFilesBlockIsRefused) {
    for (const DWORD offset : {DWORD{0}, DWORD{10}, DWORD{0xFFFFFFF0u}}) {
        CCraftedArchive crafted;
        crafted.AddFile(crafted.Root(), "a.ini", "content").m_dataOffset = offset;
        EXPECT_EQ(UnpackBytes(crafted.Finish()), CFolderArchive::unpackFailed) << offset;
        EXPECT_TRUE(TargetIsEmpty());
    }
    // An entry with no stored content becomes an empty file without a size check.
    CCraftedArchive empty;
    CFileObject& file = empty.AddFile(empty.Root(), "empty.ini", "");
    file.m_storedLength = 0;
    file.m_size = 1234;
    EXPECT_EQ(UnpackBytes(empty.Finish()), CFolderArchive::unpackOk);
    EXPECT_EQ(fs::file_size(Target() / "empty.ini"), 0u);
}

} // namespace
