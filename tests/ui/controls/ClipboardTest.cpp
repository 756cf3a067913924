#include <gtest/gtest.h>

#include "platform/core/Memory.h"
#include "ui/controls/Clipboard.h"

namespace {

// A clipboard that counts its calls and may refuse to open.
class CCountingClipboard : public IClipboardHost {
public:
    bool m_refuse = false;
    int m_opens = 0;
    int m_closes = 0;
    HGLOBAL m_block = nullptr;

    bool Open() override {
        ++m_opens;
        return !m_refuse;
    }
    void Close() override { ++m_closes; }
    bool IsFormatAvailable(UINT) override { return m_block != nullptr; }
    bool Empty() override { return true; }
    bool SetData(UINT, HGLOBAL block) override {
        m_block = block;
        return true;
    }
    HGLOBAL GetData(UINT) override { return m_block; }
};

class ClipboardTest : public ::testing::Test {
protected:
    void SetUp() override { SetClipboardHost(&m_host); }
    void TearDown() override {
        SetClipboardHost(nullptr);
        if (m_host.m_block)
            GlobalFree(m_host.m_block);
    }
    CCountingClipboard m_host;
};

TEST_F(ClipboardTest, AClipboardThatCouldNotBeOpenedGivesNothingAndIsNotClosed) {
    m_host.m_refuse = true;
    HGLOBAL block = GlobalAlloc(kGlobalMemoryShare, 4);
    {
        CClipboard clipboard(nullptr);
        EXPECT_FALSE(clipboard.Open());
        EXPECT_EQ(clipboard.SetData(CF_TEXT, block), nullptr);
        EXPECT_EQ(clipboard.GetData(CF_TEXT), nullptr);
        EXPECT_FALSE(clipboard.Empty());
    }
    EXPECT_EQ(m_host.m_closes, 0);
    EXPECT_EQ(m_host.m_block, nullptr);
    GlobalFree(block);
}

TEST_F(ClipboardTest, AnOpenClipboardIsOpenedOnceAndClosedWhenTheObjectGoes) {
    HGLOBAL block = GlobalAlloc(kGlobalMemoryShare, 4);
    {
        CClipboard clipboard(nullptr);
        EXPECT_TRUE(clipboard.Open());
        EXPECT_TRUE(clipboard.Open());
        EXPECT_EQ(m_host.m_opens, 1);
        EXPECT_EQ(clipboard.SetData(CF_TEXT, block), block);
        EXPECT_EQ(clipboard.GetData(CF_TEXT), block);
    }
    EXPECT_EQ(m_host.m_closes, 1);
    CClipboard withoutHost(nullptr);
    SetClipboardHost(nullptr);
    EXPECT_FALSE(withoutHost.Open());
}

} // namespace
