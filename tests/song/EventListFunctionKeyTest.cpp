// The function-key table and "FunctionKey.dat": its defaults, its container, and a table chunk
// that is taken only at its exact size.

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/HostServices.h"
#include "platform/core/MessageSink.h"
#include "song/EventListFunctionKey.h"
#include "tests/platform/core/TempFolder.h"

namespace {

using Bytes = std::vector<unsigned char>;

void PutWord(Bytes& bytes, unsigned value) {
    bytes.push_back(static_cast<unsigned char>(value));
    bytes.push_back(static_cast<unsigned char>(value >> 8));
}
void PutDword(Bytes& bytes, unsigned value) {
    PutWord(bytes, value & 0xFFFF);
    PutWord(bytes, value >> 16);
}
Bytes Chunk(unsigned id, const Bytes& payload) {
    Bytes bytes;
    PutWord(bytes, id);
    PutDword(bytes, static_cast<unsigned>(payload.size()));
    bytes.insert(bytes.end(), payload.begin(), payload.end());
    return bytes;
}
// The container written by hand: identifier, stream length, zlib stream.
Bytes Container(const Bytes& stream) {
    Bytes bytes(std::begin("MelvokFunctionKey"), std::end("MelvokFunctionKey") - 1);
    PutDword(bytes, static_cast<unsigned>(stream.size()));
    uLongf size = compressBound(static_cast<uLong>(stream.size()));
    Bytes packed(size);
    compress(packed.data(), &size, stream.data(), static_cast<uLong>(stream.size()));
    bytes.insert(bytes.end(), packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(size));
    return bytes;
}
Bytes TableChunkOf(int size, int fill) {
    Bytes payload;
    for (int index = 0; index * 4 < size; ++index)
        PutDword(payload, static_cast<unsigned>(fill + index));
    payload.resize(static_cast<size_t>(size));
    return Chunk(CEventListFunctionKey::kChunkTable, payload);
}

class EventListFunctionKeyTest : public testing::Test {
protected:
    void SetUp() override { SetIniFolder(m_folder.File("")); }
    void TearDown() override { SetIniFolder(""); }

    void Write(const Bytes& bytes) {
        std::ofstream(CEventListFunctionKey::GetFilePath().GetString(), std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    static std::vector<int> Entry(const CEventListFunctionKey& keys, int modifier, int key) {
        int values[3];
        keys.GetEntry(modifier, key, &values[0], &values[1], &values[2]);
        return {values[0], values[1], values[2]};
    }

    CTempFolder m_folder;
    CMessageRecorder m_messages;
};

TEST_F(EventListFunctionKeyTest, WithoutAFileTheBuiltInTableApplies) {
    const CEventListFunctionKey keys;
    EXPECT_EQ(keys.m_enabled, 0);
    EXPECT_EQ(keys.m_gateOnlyAtCursor, 0);
    EXPECT_EQ(Entry(keys, 0, 4), (std::vector<int>{480, 470, 50}));
    EXPECT_EQ(Entry(keys, 0, 11), (std::vector<int>{-1, -2, 120}));
    EXPECT_EQ(Entry(keys, 1, 11), (std::vector<int>{-1, 0, 120}));
    EXPECT_EQ(Entry(keys, 2, 6), (std::vector<int>{13440, 13420, 70}));
    EXPECT_EQ(Entry(keys, 3, 0), (std::vector<int>{1440, 1420, 10}));
    EXPECT_EQ(Entry(keys, 4, 0), (std::vector<int>{-1, -1, -1}));
    EXPECT_EQ(Entry(keys, 0, 12), (std::vector<int>{-1, -1, -1}));
    EXPECT_TRUE(m_messages.m_boxes.empty());
}

TEST_F(EventListFunctionKeyTest, AFileWrittenByHandIsReadAndSavesBackTheSame) {
    Bytes stream = Chunk(CEventListFunctionKey::kChunkEnabled, {1});
    const Bytes gateOnly = Chunk(CEventListFunctionKey::kChunkGateOnlyAtCursor, {1});
    stream.insert(stream.end(), gateOnly.begin(), gateOnly.end());
    const Bytes unknown = Chunk(1003, {9, 9, 9});
    stream.insert(stream.end(), unknown.begin(), unknown.end());
    const Bytes table = TableChunkOf(576, -5);
    stream.insert(stream.end(), table.begin(), table.end());
    Write(Container(stream));

    CEventListFunctionKey keys;
    EXPECT_EQ(keys.m_enabled, 1);
    EXPECT_EQ(keys.m_gateOnlyAtCursor, 1);
    // Negative values that mean nothing read as "no value"; the rest as written.
    EXPECT_EQ(Entry(keys, 0, 0), (std::vector<int>{-1, -1, -1}));
    EXPECT_EQ(Entry(keys, 0, 1), (std::vector<int>{-1, -1, 0}));
    EXPECT_EQ(Entry(keys, 3, 11), (std::vector<int>{136, 137, 127}));

    keys.GetTable()[4 * 3 + 1] = 333;
    ASSERT_TRUE(keys.Save());
    const CEventListFunctionKey again;
    EXPECT_EQ(std::memcmp(keys.GetTable(), again.GetTable(), sizeof(int) * CEventListFunctionKey::kTableSize),
              0);
    EXPECT_EQ(Entry(again, 0, 4), (std::vector<int>{7, 333, 9}));
    EXPECT_EQ(again.m_enabled, 1);
    EXPECT_EQ(again.m_gateOnlyAtCursor, 1);
}

TEST_F(EventListFunctionKeyTest, ValuesBeyondTheirColumnsRangesAreHeldToItWhenRead) {
    Bytes payload;
    const unsigned values[] = {0x7FFFFFFF, 0x80000000, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFD, 0xFFFFFFFF};
    for (int index = 0; index < CEventListFunctionKey::kTableSize; ++index)
        PutDword(payload, values[index % 6]);
    Write(Container(Chunk(CEventListFunctionKey::kChunkTable, payload)));
    const CEventListFunctionKey keys;
    EXPECT_EQ(Entry(keys, 0, 0), (std::vector<int>{CEventListFunctionKey::kMaxTicks, -1, 127}));
    EXPECT_EQ(Entry(keys, 0, 1), (std::vector<int>{-1, -3, -1}));
}

TEST_F(EventListFunctionKeyTest, ATableChunkOfAnotherSizeIsIgnoredAndTheSwitchesStillRead) {
    for (const int size : {0, 572, 575, 577, 580}) {
        Bytes stream = Chunk(CEventListFunctionKey::kChunkEnabled, {1});
        const Bytes table = TableChunkOf(size, 7);
        stream.insert(stream.end(), table.begin(), table.end());
        Write(Container(stream));
        const CEventListFunctionKey keys;
        EXPECT_EQ(keys.m_enabled, 1) << size;
        EXPECT_EQ(std::memcmp(keys.GetTable(), CEventListFunctionKey::GetDefaultTable(),
                              sizeof(int) * CEventListFunctionKey::kTableSize),
                  0)
            << size;
    }
}

TEST_F(EventListFunctionKeyTest, AForeignOrCutFileLeavesTheDefaultsWithoutAMessage) {
    const Bytes good = Container(TableChunkOf(576, 1));
    for (const Bytes& bytes : {Bytes{'x', 'y', 'z'}, Bytes(good.begin(), good.begin() + 30),
                               Bytes(good.begin(), good.begin() + 21)}) {
        Write(bytes);
        const CEventListFunctionKey keys;
        EXPECT_EQ(keys.m_enabled, 0);
        EXPECT_EQ(Entry(keys, 0, 4), (std::vector<int>{480, 470, 50}));
    }
    EXPECT_TRUE(m_messages.m_boxes.empty());
}

} // namespace
