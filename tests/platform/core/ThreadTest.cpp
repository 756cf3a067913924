#include <gtest/gtest.h>

#include <atomic>

#include "platform/core/Memory.h"
#include "platform/core/MessageSink.h"
#include "platform/core/Thread.h"

TEST(ThreadTest, ASuspendedThreadRunsOnlyAfterResume) {
    std::atomic<int> runs{0};
    CThread thread;
    ASSERT_TRUE(thread.Create([&] { return static_cast<unsigned>(++runs); }, THREAD_PRIORITY_HIGHEST, true));
    Sleep(20);
    EXPECT_EQ(runs.load(), 0);
    EXPECT_FALSE(thread.Wait(10));
    thread.Resume();
    EXPECT_TRUE(thread.Wait(INFINITE));
    EXPECT_EQ(runs.load(), 1);
    EXPECT_EQ(thread.GetExitCode(), 1u);
}

TEST(ThreadTest, ACooperativeStopEndsALoopingThread) {
    std::atomic<bool> stop{false};
    CThread thread;
    ASSERT_TRUE(thread.Create(
        [&] {
            while (!stop)
                Sleep(1);
            return 0u;
        },
        THREAD_PRIORITY_NORMAL, false));
    EXPECT_FALSE(thread.Wait(20));
    stop = true;
    EXPECT_TRUE(thread.Wait(1000));
    EXPECT_TRUE(thread.IsFinished());
}

TEST(ThreadTest, ClockAndRandomBehaveLikeTheWindowsRuntime) {
    const DWORD before = timeGetTime();
    Sleep(15);
    const DWORD elapsed = timeGetTime() - before;
    EXPECT_GE(elapsed, 14u);

    CrtSrand(1);
    // The first values of the Windows runtime's generator with seed 1.
    EXPECT_EQ(CrtRand(), 41);
    EXPECT_EQ(CrtRand(), 18467);
    EXPECT_EQ(CrtRand(), 6334);
    for (int index = 0; index < 1000; ++index) {
        const int value = CrtRand();
        ASSERT_GE(value, 0);
        ASSERT_LE(value, kCrtRandMax);
    }
}

TEST(MemoryTest, GlobalBlocksKeepTheirBytes) {
    HGLOBAL block = GlobalAlloc(GHND, 16);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalSize(block), 16u);
    auto* bytes = static_cast<BYTE*>(GlobalLock(block));
    EXPECT_EQ(bytes[15], 0);
    bytes[0] = 42;
    GlobalUnlock(block);
    EXPECT_EQ(static_cast<BYTE*>(GlobalLock(block))[0], 42);
    GlobalUnlock(block);
    EXPECT_EQ(GlobalFree(block), nullptr);
}

TEST(MessageSinkTest, RecorderAnswersFromItsQueueThenWithTheDefaultButton) {
    CMessageRecorder recorder;
    recorder.QueueReply(IDNO);
    EXPECT_EQ(AfxMessageBox("保存しますか？", MB_YESNOCANCEL), IDNO);
    EXPECT_EQ(AfxMessageBox("二つ目", MB_YESNO | MB_DEFBUTTON2), IDNO);
    EXPECT_EQ(AfxMessageBox("三つ目", MB_OKCANCEL), IDOK);
    ASSERT_EQ(recorder.m_boxes.size(), 3u);
    EXPECT_EQ(recorder.m_boxes[0].text, CString("保存しますか？"));
    OutputMessage(MB_ICONWARNING, "%s : %s(%d)", "警告", "GM.xml", 12);
    ASSERT_EQ(recorder.m_lines.size(), 1u);
    EXPECT_EQ(recorder.m_lines[0].text, CString("警告 : GM.xml(12)"));
    EXPECT_EQ(recorder.m_lines[0].iconFlags, MB_ICONWARNING);
}
