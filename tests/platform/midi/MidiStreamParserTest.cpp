#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/midi/MidiBackend.h"
#include "platform/midi/MidiStreamParser.h"

namespace {
// Records what the parser reports as a readable trace: "90 3C 64" for a short message,
// "sysex F0 01 F7" for a finished system-exclusive message, "cut" for one cut off.
class CTrace : public IMidiStreamSink {
public:
    void OnShortMessage(DWORD message) override {
        const int length = MidiShortMessageLength(static_cast<BYTE>(message));
        std::string text;
        for (int index = 0; index < length; ++index)
            text += Hex(static_cast<BYTE>(message >> (8 * index))) + (index + 1 < length ? " " : "");
        m_events.push_back(text);
    }
    void OnSysExData(const BYTE* data, int length) override {
        m_sysEx.insert(m_sysEx.end(), data, data + length);
    }
    void OnSysExEnd() override {
        std::string text = "sysex";
        for (BYTE byte : m_sysEx)
            text += " " + Hex(byte);
        if (m_sysEx.empty() || m_sysEx.back() != 0xF7)
            text += " cut";
        m_events.push_back(text);
        m_sysEx.clear();
    }
    static std::string Hex(BYTE byte) {
        static const char* kDigits = "0123456789ABCDEF";
        return {kDigits[byte >> 4], kDigits[byte & 15]};
    }

    std::vector<std::string> m_events;
    std::vector<BYTE> m_sysEx;
};

std::vector<std::string> ParseInPieces(const std::vector<BYTE>& bytes, int pieceLength) {
    CMidiStreamParser parser;
    CTrace trace;
    for (size_t start = 0; start < bytes.size(); start += static_cast<size_t>(pieceLength)) {
        const size_t length = std::min(bytes.size() - start, static_cast<size_t>(pieceLength));
        parser.Parse(bytes.data() + start, static_cast<int>(length), trace);
    }
    return trace.m_events;
}
} // namespace

struct SParserCase {
    const char* name;
    std::vector<BYTE> bytes;
    std::vector<std::string> expected;
};

class MidiStreamParserTest : public testing::TestWithParam<SParserCase> {};

TEST_P(MidiStreamParserTest, CutsTheStreamIntoTheSameMessagesWhateverThePieces) {
    const SParserCase& test = GetParam();
    for (int piece : {1, 2, 3, 5, 1000})
        EXPECT_EQ(ParseInPieces(test.bytes, piece), test.expected) << test.name << ", pieces of " << piece;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MidiStreamParserTest,
    testing::Values(SParserCase{"running status repeats the last channel status",
                                {0x90, 0x3C, 0x64, 0x3E, 0x50, 0xC1, 0x05, 0x06},
                                {"90 3C 64", "90 3E 50", "C1 05", "C1 06"}},
                    SParserCase{"real-time bytes inside a message and a block change nothing",
                                {0x90, 0x3C, 0xF8, 0x64, 0xF0, 0x41, 0xFE, 0x10, 0xF7},
                                {"F8", "90 3C 64", "FE", "sysex F0 41 10 F7"}},
                    SParserCase{"a status byte cuts a block short and starts its own message",
                                {0xF0, 0x43, 0x10, 0x80, 0x3C, 0x00},
                                {"sysex F0 43 10 cut", "80 3C 00"}},
                    SParserCase{"data without a status, a stray end and undefined bytes are dropped",
                                {0x3C, 0x64, 0xF7, 0xF4, 0x01, 0xF5, 0xB0, 0x07, 0x64},
                                {"B0 07 64"}},
                    SParserCase{"system common messages end the running status",
                                {0xF2, 0x10, 0x20, 0x30, 0xF1, 0x71, 0xF6, 0xF3, 0x02},
                                {"F2 10 20", "F1 71", "F6", "F3 02"}},
                    SParserCase{"a new block cuts the one in progress",
                                {0xF0, 0x01, 0xF0, 0x02, 0xF7},
                                {"sysex F0 01 cut", "sysex F0 02 F7"}}),
    [](const testing::TestParamInfo<SParserCase>& info) { return "Case" + std::to_string(info.index); });

TEST(MidiStreamParserRobustnessTest, RandomBytesYieldOnlyWellFormedMessages) {
    std::mt19937 random(12345);
    CMidiStreamParser parser;
    struct CChecker : IMidiStreamSink {
        void OnShortMessage(DWORD message) override {
            const BYTE status = static_cast<BYTE>(message);
            ASSERT_GE(status, 0x80);
            ASSERT_NE(status, 0xF0);
            ASSERT_NE(status, 0xF7);
            ASSERT_EQ((message >> 8) & 0x80u, 0u);
            ASSERT_EQ((message >> 16) & 0x80u, 0u);
            ++shorts;
        }
        void OnSysExData(const BYTE* data, int length) override {
            ASSERT_GT(length, 0);
            for (int index = 0; index < length; ++index) {
                ASSERT_LT(data[index], 0xF8); // real-time bytes are never part of a block
                if (!inBlock) {
                    ASSERT_EQ(data[index], 0xF0);
                    inBlock = true;
                } else {
                    ASSERT_TRUE(data[index] < 0x80 || data[index] == 0xF7);
                }
            }
        }
        void OnSysExEnd() override {
            ASSERT_TRUE(inBlock);
            inBlock = false;
            ++blocks;
        }
        bool inBlock = false;
        int shorts = 0;
        int blocks = 0;
    } checker;
    std::vector<BYTE> bytes(64);
    for (int round = 0; round < 2000; ++round) {
        for (BYTE& byte : bytes)
            byte = static_cast<BYTE>(random());
        parser.Parse(bytes.data(), static_cast<int>(random() % bytes.size()), checker);
        if (HasFatalFailure())
            return;
    }
    EXPECT_GT(checker.shorts, 0);
    EXPECT_GT(checker.blocks, 0);
}
