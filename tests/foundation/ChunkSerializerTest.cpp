#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <zlib.h>

#include "foundation/ChunkSerializer.h"
#include "platform/core/MessageSink.h"
#include "tests/TestTempFolder.h"

// Records the largest single allocation while a probe is active, so that a test can tell that a
// load did not reserve what a file merely claims.
namespace {
std::atomic<bool> g_probing{false};
std::atomic<size_t> g_largestAllocation{0};
} // namespace

// Kept out of line: inlined pairs of malloc and free would look mismatched to the compiler.
__attribute__((noinline)) void* operator new(std::size_t size) {
    if (g_probing.load(std::memory_order_relaxed)) {
        size_t largest = g_largestAllocation.load(std::memory_order_relaxed);
        while (size > largest && !g_largestAllocation.compare_exchange_weak(largest, size)) {
        }
    }
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}
__attribute__((noinline)) void operator delete(void* memory) noexcept {
    std::free(memory);
}
__attribute__((noinline)) void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace {

const CString kOpenFailed = "ファイルのオープンに失敗しました。";
const CString kWrongType = "ファイルの種類が異なります。";
const CString kInflateFailed = "圧縮データ展開中にエラーが発生しました。";
const CString kSaveFailed = "データ保存中にエラーが発生しました。\n保存を中止します。";

class CAllocationProbe {
public:
    CAllocationProbe() {
        g_largestAllocation = 0;
        g_probing = true;
    }
    ~CAllocationProbe() { g_probing = false; }
    size_t Largest() const { return g_largestAllocation; }
};

// A stored object with one chunk per payload kind and nested children; fields at their default
// are not written, so that a small tree gives a stream whose sizes are easy to state.
class CNode : public CChunkSerializer {
public:
    enum : WORD {
        idByte = 1,
        idWord,
        idDword,
        idFloat,
        idText,
        idPair,
        idRaw,
        idPartial,
        idChild = 10,
    };

    explicit CNode(CString formatId = "TestNodeData") : m_formatId(std::move(formatId)) {}

    CNode& AddChild() {
        children.push_back(std::make_unique<CNode>(""));
        return *children.back();
    }

    void Write(CChunkFile& file) const override {
        if (writeHook)
            writeHook(file);
        if (byteValue)
            file.WriteByteChunk(idByte, byteValue);
        if (wordValue)
            file.WriteWordChunk(idWord, wordValue);
        if (dwordValue)
            file.WriteDwordChunk(idDword, dwordValue);
        if (floatBits)
            file.WriteDwordChunk(idFloat, floatBits);
        if (!text.IsEmpty())
            file.WriteStringChunk(idText, text);
        if (range != CRange())
            file.WritePairChunk(idPair, range.begin, range.end);
        if (!raw.empty())
            file.WriteChunk(idRaw, raw.data(), static_cast<DWORD>(raw.size()));
        for (const auto& child : children)
            file.WriteObjectChunk(idChild, child.get());
    }

    void ReadChunk(CFileUtility& file, WORD id, DWORD size) override {
        readIds.push_back(id);
        if (readHook)
            readHook(id);
        switch (id) {
        case idByte:
            byteValue = file.ReadByte();
            break;
        case idWord:
            wordValue = file.ReadWord();
            break;
        case idDword:
            dwordValue = file.ReadDword();
            break;
        case idFloat: {
            const float value = file.ReadFloat();
            std::memcpy(&floatBits, &value, sizeof floatBits);
            break;
        }
        case idText:
            text = file.ReadString(static_cast<int>(size));
            break;
        case idPair:
            range = file.ReadPair();
            break;
        case idRaw:
            raw.resize(size);
            file.Read(raw.data(), size, true);
            break;
        case idPartial:
            partial = file.ReadDword();
            break;
        case idChild:
            AddChild().ReadChunks(file, size);
            break;
        }
    }

    void OnBeginRead() override {
        ++beginCount;
        children.clear();
    }
    void OnEndRead() override {
        ++endCount;
        if (endHook)
            endHook();
    }
    CString GetFormatId() const override { return m_formatId; }

    bool operator==(const CNode& other) const {
        if (byteValue != other.byteValue || wordValue != other.wordValue || dwordValue != other.dwordValue ||
            floatBits != other.floatBits || text != other.text || range != other.range || raw != other.raw ||
            children.size() != other.children.size())
            return false;
        for (size_t i = 0; i < children.size(); ++i)
            if (!(*children[i] == *other.children[i]))
                return false;
        return true;
    }

    BYTE byteValue = 0;
    WORD wordValue = 0;
    DWORD dwordValue = 0;
    DWORD floatBits = 0;
    CString text;
    CRange range;
    std::vector<BYTE> raw;
    DWORD partial = 0;
    std::vector<std::unique_ptr<CNode>> children;

    int beginCount = 0;
    int endCount = 0;
    std::vector<WORD> readIds;
    std::function<void(CChunkFile&)> writeHook;
    std::function<void(WORD)> readHook;
    std::function<void()> endHook;

private:
    CString m_formatId;
};

// Bytes that look like data: a pseudo-random sequence that compresses poorly, so that the
// compressed stream spans several blocks.
std::vector<BYTE> NoiseBytes(size_t count) {
    std::vector<BYTE> bytes(count);
    DWORD state = 12345;
    for (BYTE& byte : bytes) {
        state = state * 1103515245 + 12345;
        byte = static_cast<BYTE>(state >> 16);
    }
    return bytes;
}

std::vector<BYTE> Contents(const CMemFile& file) {
    return std::vector<BYTE>(file.GetData(), file.GetData() + file.GetLength());
}

std::vector<BYTE> SaveBytes(const CChunkSerializer& object) {
    CMemFile memory;
    CString error;
    EXPECT_TRUE(object.Save(memory, &error)) << error.GetString();
    return Contents(memory);
}

bool LoadBytes(CChunkSerializer& object, const std::vector<BYTE>& bytes, CString* error) {
    CMemFile memory(bytes.data(), static_cast<UINT>(bytes.size()));
    return object.Load(memory, error);
}

// The chunk stream that a writer produces, built with CChunkFile itself.
std::vector<BYTE> StreamOf(const std::function<void(CChunkFile&)>& write) {
    CMemFile memory;
    CChunkFile file;
    file.Attach(&memory, false);
    write(file);
    return Contents(memory);
}

// A container around a raw chunk stream, with a stated length that may differ from the truth.
std::vector<BYTE> ContainerOf(const CString& formatId, const std::vector<BYTE>& stream, DWORD statedLength) {
    std::vector<BYTE> bytes(formatId.GetString(), formatId.GetString() + formatId.GetLength());
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<BYTE>(statedLength >> (8 * i)));
    uLongf compressedLength = compressBound(static_cast<uLong>(stream.size()));
    std::vector<BYTE> compressed(compressedLength);
    EXPECT_EQ(compress2(compressed.data(), &compressedLength, stream.data(),
                        static_cast<uLong>(stream.size()), Z_DEFAULT_COMPRESSION),
              Z_OK);
    bytes.insert(bytes.end(), compressed.begin(), compressed.begin() + static_cast<long>(compressedLength));
    return bytes;
}

std::vector<BYTE> ContainerOf(const CString& formatId, const std::vector<BYTE>& stream) {
    return ContainerOf(formatId, stream, static_cast<DWORD>(stream.size()));
}

void SetStatedLength(std::vector<BYTE>& container, size_t offset, DWORD length) {
    for (int i = 0; i < 4; ++i)
        container[offset + static_cast<size_t>(i)] = static_cast<BYTE>(length >> (8 * i));
}

DWORD StatedLength(const std::vector<BYTE>& container, size_t offset) {
    DWORD length = 0;
    for (int i = 0; i < 4; ++i)
        length |= static_cast<DWORD>(container[offset + static_cast<size_t>(i)]) << (8 * i);
    return length;
}

CNode RichNode() {
    CNode node;
    node.byteValue = 0xFE;
    node.wordValue = 0xBEEF;
    node.dwordValue = 0x80000001;
    const float value = -0.0f;
    std::memcpy(&node.floatBits, &value, sizeof node.floatBits);
    node.text = "ソ表示 Track 1";
    node.range = CRange(-5, 1920);
    node.raw = {0, 1, 0xFF, 0x5C};
    CNode& child = node.AddChild();
    child.text = "child";
    child.AddChild().AddChild().dwordValue = 77;
    node.AddChild().wordValue = 3;
    return node;
}

class CTemporaryFolder {
public:
    CTemporaryFolder() {
        std::string pattern = TempPattern("cindel-chunk-");
        m_path = ::mkdtemp(pattern.data());
    }
    ~CTemporaryFolder() { std::filesystem::remove_all(m_path); }
    CString PathOf(const char* name) const { return CString((m_path / name).string()); }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_path))
            names.push_back(entry.path().filename().string());
        return names;
    }

private:
    std::filesystem::path m_path;
};

std::vector<BYTE> ReadWholeFile(const CString& path) {
    std::ifstream stream(path.GetString(), std::ios::binary);
    return std::vector<BYTE>(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

} // namespace

TEST(ChunkFileTest, TypedChunksHaveASixByteHeaderAndTheirExactPayload) {
    const std::vector<BYTE> stream = StreamOf([](CChunkFile& file) {
        file.WriteByteChunk(0x1234, 0xAB);
        file.WriteWordChunk(2, 0x0102);
        file.WriteDwordChunk(3, static_cast<DWORD>(-1));
        file.WriteStringChunk(4, "ソ");
        file.WritePairChunk(5, -1, 2);
        file.WriteChunk(6, "xy", 2);
        file.WriteStringChunk(7, "");
    });
    const std::vector<BYTE> expected = {
        0x34, 0x12, 1, 0, 0, 0, 0xAB,                               // byte
        2,    0,    2, 0, 0, 0, 0x02, 0x01,                         // word
        3,    0,    4, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF,             // dword
        4,    0,    2, 0, 0, 0, 0x83, 0x5C,                         // text without terminator
        5,    0,    8, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, // pair
        6,    0,    2, 0, 0, 0, 'x',  'y',                          // raw
        7,    0,    0, 0, 0, 0,                                     // empty text
    };
    EXPECT_EQ(stream, expected);
}

TEST(ChunkFileTest, ClosingAChunkPatchesItsSizeAndReturnsToTheEnd) {
    CMemFile memory;
    CChunkFile file;
    file.Attach(&memory, false);
    file.BeginChunk(100);
    file.WriteByteChunk(1, 9);
    file.BeginChunk(101);
    file.BeginChunk(102);
    file.EndChunk();
    file.WriteDwordChunk(2, 5);
    file.EndChunk();
    file.EndChunk();
    EXPECT_EQ(memory.GetPosition(), memory.GetLength());
    file.WriteByteChunk(3, 1);

    const std::vector<BYTE> bytes = Contents(memory);
    ASSERT_EQ(bytes.size(), 6u + 7 + 6 + 6 + 10 + 7);
    EXPECT_EQ(StatedLength(bytes, 2), 7u + 6 + 6 + 10); // 100: its byte chunk and 101 with headers
    EXPECT_EQ(StatedLength(bytes, 6 + 7 + 2), 6u + 10); // 101: the empty 102 and a dword chunk
    EXPECT_EQ(StatedLength(bytes, 6 + 7 + 6 + 2), 0u);  // 102
}

TEST(ChunkSerializerTest, AnObjectWithoutChunksSavesAnEmptyZlibStream) {
    const CNode empty;
    const std::vector<BYTE> bytes = SaveBytes(empty);
    const CString id = "TestNodeData";
    ASSERT_GT(bytes.size(), static_cast<size_t>(id.GetLength()) + 4);
    EXPECT_EQ(std::memcmp(bytes.data(), id.GetString(), static_cast<size_t>(id.GetLength())), 0);
    EXPECT_EQ(StatedLength(bytes, static_cast<size_t>(id.GetLength())), 0u);
    BYTE output[16];
    uLongf outputLength = sizeof output;
    const size_t streamStart = static_cast<size_t>(id.GetLength()) + 4;
    EXPECT_EQ(uncompress(output, &outputLength, bytes.data() + streamStart, bytes.size() - streamStart),
              Z_OK);
    EXPECT_EQ(outputLength, 0u);

    CNode loaded;
    CString error;
    ASSERT_TRUE(LoadBytes(loaded, bytes, &error)) << error.GetString();
    EXPECT_EQ(loaded.beginCount, 1);
    EXPECT_EQ(loaded.endCount, 1);
    EXPECT_TRUE(loaded.readIds.empty());
}

TEST(ChunkSerializerTest, EveryPayloadKindAndNestedObjectsSurviveAMemoryRoundTrip) {
    const CNode original = RichNode();
    const std::vector<BYTE> bytes = SaveBytes(original);

    CNode loaded;
    CString error;
    ASSERT_TRUE(LoadBytes(loaded, bytes, &error)) << error.GetString();
    EXPECT_TRUE(loaded == original);
    EXPECT_EQ(loaded.endCount, 1);
    // Nested objects are read but never finished as whole containers.
    ASSERT_EQ(loaded.children.size(), 2u);
    EXPECT_EQ(loaded.children[0]->beginCount, 1);
    EXPECT_EQ(loaded.children[0]->endCount, 0);
    EXPECT_EQ(loaded.children[0]->children[0]->children[0]->dwordValue, 77u);
}

TEST(ChunkSerializerTest, NestedChunkSizesCountEveryInnerChunkWithItsHeader) {
    CNode top;
    top.byteValue = 1;
    CNode& middle = top.AddChild();
    middle.byteValue = 2;
    middle.AddChild().byteValue = 3;

    const std::vector<BYTE> expected = {
        1,  0, 1,  0, 0, 0, 1, // top's byte
        10, 0, 20, 0, 0, 0,    // middle: 7 + 13
        1,  0, 1,  0, 0, 0, 2, // middle's byte
        10, 0, 7,  0, 0, 0,    // leaf: 7
        1,  0, 1,  0, 0, 0, 3, // leaf's byte
    };
    EXPECT_EQ(StreamOf([&](CChunkFile& file) { top.Write(file); }), expected);
}

TEST(ChunkSerializerTest, AnEmptyFormatIdentifierIsNeitherWrittenNorCompared) {
    CNode original("");
    original.dwordValue = 5;
    const std::vector<BYTE> bytes = SaveBytes(original);
    EXPECT_EQ(StatedLength(bytes, 0), 10u);
    CNode loaded("");
    EXPECT_TRUE(LoadBytes(loaded, bytes, nullptr));
    EXPECT_EQ(loaded.dwordValue, 5u);
}

TEST(ChunkSerializerTest, AContainerOfAnotherTypeIsRefused) {
    CNode functionKeys("MelvokFunctionKey");
    const std::vector<BYTE> bytes = SaveBytes(functionKeys);
    CNode song("CindelSequenceData");
    CString error;
    EXPECT_FALSE(LoadBytes(song, bytes, &error));
    EXPECT_EQ(error, kWrongType);
    EXPECT_EQ(song.beginCount, 0);
}

TEST(ChunkSerializerTest, ReadersSkipUnknownChunksAndWhatTheyLeaveUnread) {
    const std::vector<BYTE> stream = StreamOf([](CChunkFile& file) {
        file.WriteByteChunk(CNode::idByte, 7);
        file.WriteStringChunk(999, "unknown in the middle");
        const BYTE twelve[12] = {1, 0, 0, 0, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
        file.WriteChunk(CNode::idPartial, twelve, sizeof twelve);
        file.BeginChunk(998); // an unknown nested object
        file.WriteByteChunk(CNode::idByte, 99);
        file.EndChunk();
        file.WriteWordChunk(CNode::idWord, 0x4321);
    });
    CNode node;
    CString error;
    ASSERT_TRUE(LoadBytes(node, ContainerOf("TestNodeData", stream), &error)) << error.GetString();
    EXPECT_EQ(node.byteValue, 7);
    EXPECT_EQ(node.partial, 1u);
    EXPECT_EQ(node.wordValue, 0x4321);
    EXPECT_EQ(node.readIds, (std::vector<WORD>{CNode::idByte, 999, CNode::idPartial, 998, CNode::idWord}));
}

TEST(ChunkSerializerTest, AReaderThatReadsPastItsChunkIsMovedBackToTheNextChunk) {
    // A damaged file: a DWORD field stored in a chunk of one byte. The reader takes three bytes
    // of the next chunk's header; the next chunk is still read from its own start.
    const std::vector<BYTE> stream = StreamOf([](CChunkFile& file) {
        file.WriteByteChunk(CNode::idDword, 5);
        file.WriteByteChunk(CNode::idByte, 7);
        file.WriteWordChunk(CNode::idWord, 0x4321);
    });
    CNode node;
    CString error;
    ASSERT_TRUE(LoadBytes(node, ContainerOf("TestNodeData", stream), &error)) << error.GetString();
    EXPECT_EQ(node.byteValue, 7);
    EXPECT_EQ(node.wordValue, 0x4321);
    EXPECT_EQ(node.readIds, (std::vector<WORD>{CNode::idDword, CNode::idByte, CNode::idWord}));
}

TEST(ChunkSerializerTest, AChunkSizeThatWouldWrapEndsTheStreamInsteadOfLooping) {
    // A size near 4 GB carries the next chunk past the end; with 32-bit arithmetic it would wrap
    // back to the start and read the same chunk forever.
    std::vector<BYTE> stream = StreamOf([](CChunkFile& file) {
        file.WriteByteChunk(CNode::idByte, 7);
        file.WriteByteChunk(500, 0);
    });
    SetStatedLength(stream, 7 + 2, 0xFFFFFFF9u);
    CNode node;
    CString error;
    ASSERT_TRUE(LoadBytes(node, ContainerOf("TestNodeData", stream), &error)) << error.GetString();
    EXPECT_EQ(node.readIds, (std::vector<WORD>{CNode::idByte, 500}));
}

TEST(ChunkSerializerTest, ADamagedCompressedStreamFailsWithTheInflateError) {
    CNode original = RichNode();
    original.raw = NoiseBytes(40000); // several 10240-byte blocks of compressed data
    const std::vector<BYTE> bytes = SaveBytes(original);
    const size_t header = 12 + 4;
    const DWORD length = StatedLength(bytes, 12);

    struct SCase {
        const char* name;
        std::vector<BYTE> bytes;
    };
    std::vector<SCase> cases;
    cases.push_back({"cut after the first compressed byte", {bytes.begin(), bytes.begin() + header + 1}});
    cases.push_back(
        {"cut in the middle", {bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() / 2)}});
    cases.push_back({"cut one byte short", {bytes.begin(), bytes.end() - 1}});
    cases.push_back({"nothing after the length", {bytes.begin(), bytes.begin() + header}});
    SCase longer{"stated one byte longer", bytes};
    SetStatedLength(longer.bytes, 12, length + 1);
    cases.push_back(longer);
    SCase shorter{"stated one byte shorter", bytes};
    SetStatedLength(shorter.bytes, 12, length - 1);
    cases.push_back(shorter);
    SCase flipped{"a flipped byte", bytes};
    flipped.bytes[bytes.size() / 2] ^= 0x10;
    cases.push_back(flipped);

    for (const SCase& test : cases) {
        CNode loaded;
        CString error;
        EXPECT_FALSE(LoadBytes(loaded, test.bytes, &error)) << test.name;
        EXPECT_EQ(error, kInflateFailed) << test.name;
        EXPECT_EQ(loaded.endCount, 0) << test.name;
    }
}

TEST(ChunkSerializerTest, StatedLengthsOffByOneFailAlsoForAnEmptyStream) {
    std::vector<BYTE> bytes = SaveBytes(CNode());
    SetStatedLength(bytes, 12, 1);
    CString error;
    CNode loaded;
    EXPECT_FALSE(LoadBytes(loaded, bytes, &error));
    EXPECT_EQ(error, kInflateFailed);

    CNode one;
    one.byteValue = 1;
    bytes = SaveBytes(one);
    SetStatedLength(bytes, 12, 0);
    error.Empty();
    EXPECT_FALSE(LoadBytes(loaded, bytes, &error));
    EXPECT_EQ(error, kInflateFailed);
}

TEST(ChunkSerializerTest, AHugeStatedLengthWithLittleDataFailsWithoutReservingIt) {
    CNode small;
    small.text = "tiny";
    for (DWORD stated : {0xFFFFFFFFu, 0x40000000u}) {
        std::vector<BYTE> bytes = SaveBytes(small);
        SetStatedLength(bytes, 12, stated);
        CNode loaded;
        CString error;
        CMessageRecorder recorder;
        bool loadedOk;
        size_t largest;
        {
            CAllocationProbe probe;
            loadedOk = LoadBytes(loaded, bytes, &error);
            largest = probe.Largest();
        }
        EXPECT_FALSE(loadedOk) << stated;
        EXPECT_EQ(error, kInflateFailed) << stated;
        EXPECT_TRUE(recorder.m_boxes.empty()) << stated;
        EXPECT_LT(largest, 1u << 20) << stated;
    }
}

TEST(ChunkSerializerTest, ALargeStreamIsReadIntoABufferNoBiggerThanItsLength) {
    // Data that compresses well, so that the buffer grows in several steps before it is full.
    CNode original;
    const std::vector<BYTE> pattern = NoiseBytes(300);
    for (int i = 0; i < 10000; ++i)
        original.raw.insert(original.raw.end(), pattern.begin(), pattern.begin() + 200 + i % 100);
    const std::vector<BYTE> bytes = SaveBytes(original);
    const DWORD length = StatedLength(bytes, 12);
    CNode loaded;
    size_t largest;
    {
        CAllocationProbe probe;
        ASSERT_TRUE(LoadBytes(loaded, bytes, nullptr));
        largest = probe.Largest();
    }
    EXPECT_TRUE(loaded == original);
    EXPECT_LE(largest, length);
}

TEST(ChunkSerializerTest, AnUnknownChunkIsSkippedWithoutHoldingItOrTheStreamInMemory) {
    constexpr DWORD kSkipped = 32u << 20;
    std::vector<BYTE> stream = StreamOf([](CChunkFile& file) { file.WriteByteChunk(CNode::idByte, 7); });
    const std::vector<BYTE> header = {0xE7, 0x03, 0, 0, 0, 0x02}; // id 999, 32 MiB
    stream.insert(stream.end(), header.begin(), header.end());
    stream.resize(stream.size() + kSkipped, 0x55);
    const std::vector<BYTE> tail =
        StreamOf([](CChunkFile& file) { file.WriteWordChunk(CNode::idWord, 0x4321); });
    stream.insert(stream.end(), tail.begin(), tail.end());
    const std::vector<BYTE> bytes = ContainerOf("TestNodeData", stream);
    stream = std::vector<BYTE>();

    CNode loaded;
    size_t largest;
    {
        CAllocationProbe probe;
        ASSERT_TRUE(LoadBytes(loaded, bytes, nullptr));
        largest = probe.Largest();
    }
    EXPECT_EQ(loaded.byteValue, 7);
    EXPECT_EQ(loaded.wordValue, 0x4321);
    EXPECT_LT(largest, 1u << 20);
}

TEST(ChunkSerializerTest, FrameworkExceptionsDuringLoadAreShownInABoxEvenWithAnErrorString) {
    CNode rich = RichNode();
    const std::vector<BYTE> whole = SaveBytes(rich);
    // A chunk whose payload runs past the end of the stream: the reader's exact read fails.
    std::vector<BYTE> stream =
        StreamOf([](CChunkFile& file) { file.WriteStringChunk(CNode::idText, "abcdef"); });
    SetStatedLength(stream, 2, 100);

    struct SCase {
        const char* name;
        std::vector<BYTE> bytes;
    };
    const SCase cases[] = {
        {"shorter than its identifier", {whole.begin(), whole.begin() + 5}},
        {"ends inside the length", {whole.begin(), whole.begin() + 14}},
        {"a chunk past the end of the stream", ContainerOf("TestNodeData", stream)},
    };
    for (const SCase& test : cases) {
        CMessageRecorder recorder;
        CNode loaded;
        CString error = "untouched";
        EXPECT_FALSE(LoadBytes(loaded, test.bytes, &error)) << test.name;
        ASSERT_EQ(recorder.m_boxes.size(), 1u) << test.name;
        EXPECT_EQ(recorder.m_boxes[0].text, CFileException(CFileException::endOfFile, "").GetMessage())
            << test.name;
        EXPECT_EQ(error, CString("untouched")) << test.name;
        EXPECT_EQ(loaded.endCount, 0) << test.name;
    }
}

TEST(ChunkSerializerTest, OtherExceptionsDuringLoadAreReportedNotThrown) {
    const std::vector<BYTE> bytes = SaveBytes(RichNode());
    {
        CMessageRecorder recorder;
        CNode loaded;
        loaded.readHook = [](WORD) { throw std::bad_alloc(); };
        CString error;
        EXPECT_FALSE(LoadBytes(loaded, bytes, &error));
        ASSERT_EQ(recorder.m_boxes.size(), 1u);
        EXPECT_EQ(recorder.m_boxes[0].text, CMemoryException().GetMessage());
    }
    {
        CMessageRecorder recorder;
        CNode loaded;
        loaded.readHook = [](WORD) { throw std::runtime_error("no"); };
        CString error;
        EXPECT_FALSE(LoadBytes(loaded, bytes, &error));
        EXPECT_FALSE(error.IsEmpty());
        EXPECT_TRUE(recorder.m_boxes.empty());
        // Without an error string the same text goes to a box.
        EXPECT_FALSE(LoadBytes(loaded, bytes, nullptr));
        ASSERT_EQ(recorder.m_boxes.size(), 1u);
        EXPECT_EQ(recorder.m_boxes[0].text, error);
        EXPECT_EQ(recorder.m_boxes[0].type, MB_OK);
    }
}

TEST(ChunkSerializerTest, AnExceptionFromOnEndReadReachesTheCaller) {
    const std::vector<BYTE> bytes = SaveBytes(RichNode());
    CNode loaded;
    loaded.endHook = [] { throw std::runtime_error("finishing failed"); };
    EXPECT_THROW(LoadBytes(loaded, bytes, nullptr), std::runtime_error);
}

TEST(ChunkSerializerTest, SaveReportsWriteErrorsWithTheirOwnMessage) {
    CNode node = RichNode();
    node.writeHook = [](CChunkFile&) { throw CFileException(CFileException::diskFull, "song.zms"); };
    CMemFile memory;
    CString error;
    EXPECT_FALSE(node.Save(memory, &error));
    EXPECT_EQ(error, CFileException(CFileException::diskFull, "song.zms").GetMessage());

    node.writeHook = [](CChunkFile&) { throw 42; };
    EXPECT_FALSE(node.Save(memory, &error));
    EXPECT_EQ(error, kSaveFailed);

    CMessageRecorder recorder;
    EXPECT_FALSE(node.Save(memory, nullptr));
    ASSERT_EQ(recorder.m_boxes.size(), 1u);
    EXPECT_EQ(recorder.m_boxes[0].text, kSaveFailed);
}

TEST(ChunkSerializerTest, SavingToAFileAndLoadingItGivesAnEqualObject) {
    CTemporaryFolder folder;
    const CString path = folder.PathOf("song.zms");
    const CNode original = RichNode();
    CString error;
    ASSERT_TRUE(original.SaveToFile(path, &error)) << error.GetString();
    EXPECT_EQ(ReadWholeFile(path), SaveBytes(original));
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"song.zms"});

    CNode loaded;
    ASSERT_TRUE(loaded.LoadFromFile(path, &error)) << error.GetString();
    EXPECT_TRUE(loaded == original);
    EXPECT_EQ(loaded.endCount, 1);
}

TEST(ChunkSerializerTest, SavingOverAFileReplacesItAndKeepsItsPermissions) {
    CTemporaryFolder folder;
    const CString path = folder.PathOf("song.zms");
    CNode first;
    first.text = "first";
    ASSERT_TRUE(first.SaveToFile(path, nullptr));
    ASSERT_EQ(::chmod(path.GetString(), 0600), 0);

    CNode second;
    second.text = "second";
    ASSERT_TRUE(second.SaveToFile(path, nullptr));
    CNode loaded;
    ASSERT_TRUE(loaded.LoadFromFile(path, nullptr));
    EXPECT_EQ(loaded.text, CString("second"));
    struct stat info {};
    ASSERT_EQ(::stat(path.GetString(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(ChunkSerializerTest, AFailedSaveLeavesTheOldFileWholeAndNoTemporaryFile) {
    CTemporaryFolder folder;
    const CString path = folder.PathOf("song.zms");
    const CNode original = RichNode();
    ASSERT_TRUE(original.SaveToFile(path, nullptr));
    const std::vector<BYTE> before = ReadWholeFile(path);

    CNode failing = RichNode();
    failing.raw = NoiseBytes(100000);
    failing.writeHook = [](CChunkFile& file) {
        file.WriteStringChunk(CNode::idText, "half written");
        throw CFileException(CFileException::diskFull, "song.zms");
    };
    CString error;
    EXPECT_FALSE(failing.SaveToFile(path, &error));
    EXPECT_EQ(error, CFileException(CFileException::diskFull, "song.zms").GetMessage());
    EXPECT_EQ(ReadWholeFile(path), before);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"song.zms"});
}

TEST(ChunkSerializerTest, AFailedRenameIsReportedAndLeavesNoTemporaryFile) {
    CTemporaryFolder folder;
    const CString target = folder.PathOf("folder.zms");
    ASSERT_TRUE(std::filesystem::create_directory(target.GetString()));
    std::ofstream(folder.PathOf("folder.zms/inside").GetString()) << "keep";
    CString error;
    EXPECT_FALSE(RichNode().SaveToFile(target, &error));
    EXPECT_NE(error.Find("folder.zms"), -1);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"folder.zms"});
}

TEST(ChunkSerializerTest, SavingFollowsALinkAndRefusesAReadOnlyFile) {
    CTemporaryFolder folder;
    const CString real = folder.PathOf("real.zms");
    const CString link = folder.PathOf("link.zms");
    ASSERT_TRUE(CNode().SaveToFile(real, nullptr));
    ASSERT_EQ(::symlink("real.zms", link.GetString()), 0);
    const CNode original = RichNode();
    ASSERT_TRUE(original.SaveToFile(link, nullptr));
    EXPECT_EQ(ReadWholeFile(real), SaveBytes(original));
    EXPECT_TRUE(std::filesystem::is_symlink(link.GetString()));
    EXPECT_EQ(folder.Names().size(), 2u);

    ASSERT_EQ(::chmod(real.GetString(), 0444), 0);
    CString error;
    EXPECT_FALSE(CNode().SaveToFile(link, &error));
    EXPECT_EQ(error, kOpenFailed + "\n\n" + link);
    EXPECT_EQ(ReadWholeFile(real), SaveBytes(original));
}

TEST(ChunkSerializerTest, FilesThatCannotBeOpenedNameTheirPath) {
    CTemporaryFolder folder;
    for (const CString& path : {folder.PathOf("missing/song.zms"), folder.PathOf("absent.zms")}) {
        CString error;
        CNode node;
        EXPECT_FALSE(node.LoadFromFile(path, &error));
        EXPECT_EQ(error, kOpenFailed + "\n\n" + path);
    }
    CString error;
    EXPECT_FALSE(RichNode().SaveToFile(folder.PathOf("missing/song.zms"), &error));
    EXPECT_EQ(error, kOpenFailed + "\n\n" + folder.PathOf("missing/song.zms"));

    CMessageRecorder recorder;
    EXPECT_FALSE(RichNode().SaveToFile(folder.PathOf("missing/song.zms"), nullptr));
    ASSERT_EQ(recorder.m_boxes.size(), 1u);
    EXPECT_EQ(recorder.m_boxes[0].text, error);
}
