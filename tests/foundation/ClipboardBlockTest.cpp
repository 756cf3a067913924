#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <utility>

#include "foundation/ClipboardBlock.h"
#include "foundation/VersionInfo.h"
#include "platform/core/MessageSink.h"
#include "platform/core/Paths.h"
#include "tests/foundation/TestClipboard.h"

namespace {

// A clipboard in memory that owns the blocks placed on it.

TEST(ClipboardBlockTest, ABorrowedBlockIsNeverFreedNorHandedOn) {
    HGLOBAL handle = GlobalAlloc(GMEM_MOVEABLE, 16);
    {
        CGlobalMemory borrowed(handle, false);
        ASSERT_NE(borrowed.Lock(), nullptr);
        EXPECT_EQ(borrowed.GetSize(), 16u);
        EXPECT_FALSE(borrowed.Free());
        EXPECT_EQ(borrowed.Detach(), nullptr);
        EXPECT_EQ(borrowed.GetHandle(), handle);
    }
    // Still alive: the owner frees it (a second free would show under the sanitizers).
    EXPECT_EQ(GlobalSize(handle), 16u);
    GlobalFree(handle);
}

TEST(ClipboardBlockTest, ADetachedBlockBelongsToTheReceiverAndAllocReplacesTheOwnedBlock) {
    HGLOBAL handle = nullptr;
    {
        CGlobalMemory block;
        EXPECT_EQ(block.GetSize(), 0u);
        EXPECT_EQ(block.Lock(), nullptr);
        ASSERT_TRUE(block.Alloc(GMEM_MOVEABLE, 8));
        ASSERT_TRUE(block.Alloc(GMEM_MOVEABLE | kGlobalMemoryShare, 32)); // the first block is freed
        EXPECT_EQ(block.GetSize(), 32u);
        ASSERT_NE(block.Lock(), nullptr);
        EXPECT_TRUE(block.IsLocked());
        handle = block.Detach();
        EXPECT_FALSE(block.IsLocked());
        EXPECT_EQ(block.GetHandle(), nullptr);
        EXPECT_FALSE(block.Free());
    }
    EXPECT_EQ(GlobalSize(handle), 32u);
    GlobalFree(handle);
}

TEST(ClipboardBlockTest, TextGoesToTheClipboardAsATerminatedTextBlock) {
    CTestClipboard clipboard;
    CopyTextToClipboard("和音 C-E-G");
    ASSERT_TRUE(clipboard.IsFormatAvailable(CF_TEXT));
    CGlobalMemory block(clipboard.GetData(CF_TEXT), false);
    const CString text("和音 C-E-G");
    ASSERT_EQ(block.GetSize(), static_cast<size_t>(text.GetLength()) + 1);
    const auto* data = static_cast<const char*>(block.Lock());
    EXPECT_EQ(CString(data), text);
    EXPECT_FALSE(clipboard.m_open);
}

TEST(ClipboardBlockTest, AClipboardThatCannotBeOpenedIsReportedAndARefusedBlockIsNotLost) {
    CMessageRecorder messages;
    {
        CTestClipboard clipboard;
        clipboard.m_openable = false;
        CopyTextToClipboard("x");
        ASSERT_EQ(messages.m_boxes.size(), 1u);
        EXPECT_EQ(messages.m_boxes[0].text, CString("クリップボードのオープンに失敗しました。"));
        clipboard.m_openable = true;
        clipboard.m_accepts = false;
        CopyTextToClipboard("x"); // freed again by the sender (the leak checker would notice)
        EXPECT_FALSE(clipboard.IsFormatAvailable(CF_TEXT));
    }
    CopyTextToClipboard("x"); // no clipboard at all
    EXPECT_EQ(messages.m_boxes.size(), 2u);
}

TEST(ClipboardBlockTest, AFormatNameAlwaysGivesTheSameIdWhateverItsCase) {
    const UINT id = RegisterClipboardFormat("MidiCindelSequence");
    EXPECT_GE(id, 0xC000u);
    EXPECT_EQ(RegisterClipboardFormat("midicindelsequence"), id);
    EXPECT_NE(RegisterClipboardFormat("Another Format"), id);
    EXPECT_EQ(RegisterClipboardFormat(""), 0u);
    EXPECT_EQ(GetClipboardFormatName(id), CString("MidiCindelSequence"));
    EXPECT_EQ(GetClipboardFormatName(CF_TEXT), CString());
}

TEST(VersionInfoTest, OnlyTheProgramsOwnFileHasVersionStrings) {
    CVersionInfo info;
    for (int i = 0; i < CVersionInfo::kStringCount; ++i)
        EXPECT_EQ(info.GetString(i), CString());
    info.Load(GetModuleFileName());
    EXPECT_EQ(info.GetFileVersion(), GetProgramVersion());
    EXPECT_EQ(info.GetString(CVersionInfo::kComments), CString("-"));
    EXPECT_EQ(info.GetLegalCopyright(), CString("-"));

    info.Load("/bin/sh"); // a program without our version strings
    for (int i = 0; i < CVersionInfo::kStringCount; ++i)
        EXPECT_EQ(info.GetString(i), CString("-")) << CVersionInfo::GetValueName(i).GetString();
    info.Load("/no/such/file");
    EXPECT_EQ(info.GetFileVersion(), CString("-"));
}

} // namespace
