#include <gtest/gtest.h>

#include <thread>

#include "midi/MidiOutCaptureDevice.h"
#include "midi/MidiOutDeviceManager.h"
#include "tests/midi/MidiDeviceFixture.h"
#include "tests/midi/MidiTestHost.h"

using namespace midi_test;

using MidiOutDeviceTest = CMidiDeviceFixture;

TEST_F(MidiOutDeviceTest, UsersOfOneNameShareOneDeviceThatClosesWithTheLastRelease) {
    CMidiOutDevice* first = Manager().OpenByName("Port One");
    CMidiOutDevice* second = Manager().OpenByName("Port One");
    ASSERT_NE(first, Manager().GetNullDevice());
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->GetRefCount(), 2);
    EXPECT_TRUE(first->IsOpen());
    EXPECT_EQ(first->GetName(), "Port One");
    // The list index of the same device gives the same object.
    CMidiOutDevice* byIndex = Manager().OpenById(0);
    EXPECT_EQ(byIndex, first);
    CMidiOutDevice* other = Manager().OpenByName("Port Two");
    EXPECT_NE(other, first);
    EXPECT_EQ(Manager().GetOpenDeviceCount(), 2);
    CMidiOutDevice::Release(byIndex);
    CMidiOutDevice::Release(second);
    EXPECT_EQ(Manager().GetOpenDeviceCount(), 2);
    CMidiOutDevice::Release(first);
    EXPECT_EQ(Manager().GetOpenDeviceCount(), 1);
    CMidiOutDevice::Release(other);
    CMidiOutDevice::Release(nullptr);
}

TEST_F(MidiOutDeviceTest, AnEmptyUnknownOrDifferentlyCasedNameGivesTheNullDeviceWhichSendsNothing) {
    for (const char* name : {"", "port one", "Port Three"}) {
        CMidiOutDevice* device = Manager().OpenByName(name);
        EXPECT_EQ(device, Manager().GetNullDevice()) << name;
        EXPECT_FALSE(device->IsOpen());
        EXPECT_FALSE(device->SendShort(0x7F3C90));
        const BYTE block[] = {0xF0, 0x7E, 0xF7};
        EXPECT_FALSE(device->SendLong(block, sizeof block));
        CMidiOutDevice::Release(device);
    }
    CMidiOutDevice* outside = Manager().OpenById(99);
    EXPECT_EQ(outside, Manager().GetNullDevice());
    CMidiOutDevice::Release(outside);
    EXPECT_EQ(m_backend->m_recorder.Count(), 0u);
}

TEST_F(MidiOutDeviceTest, MessagesReachTheDeviceAndItsStateMirror) {
    CMidiOutDevice* device = Manager().OpenByName("Port Two");
    m_backend->m_recorder.Take();
    EXPECT_TRUE(device->SendShort(0x643C91));
    EXPECT_TRUE(device->GetState().GetChannel(1).IsSounding(60));
    const BYTE block[] = {0xF0, 0x41, 0x10, 0xF7};
    EXPECT_TRUE(device->SendLong(block, sizeof block));
    const std::vector<CFakeMidiBackend::SWrite> writes = m_backend->m_recorder.Take();
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(Hex(writes[0].bytes), "91 3C 64");
    EXPECT_EQ(Hex(writes[1].bytes), "F0 41 10 F7");
    EXPECT_TRUE(writes[1].block);
    DWORD volume = 0;
    EXPECT_FALSE(device->GetVolume(&volume));
    bool muted = false;
    EXPECT_FALSE(device->GetSpeakerMute(&muted));
    CMidiOutDevice::Release(device);
}

TEST_F(MidiOutDeviceTest, AWaitingSystemExclusiveSendEndsWhenCancelled) {
    CMidiOutDevice* device = Manager().OpenByName("Port One");
    m_backend->m_blocksBusy = true; // the receiver takes nothing
    std::thread canceller([device] {
        Sleep(50);
        device->CancelLongSend();
    });
    // A block whose wire time alone is 20 s, so that only the cancel can end the wait within the
    // test's bound, which only a hang reaches.
    std::vector<BYTE> block(62500, 0x01);
    block.front() = 0xF0;
    block.back() = 0xF7;
    const DWORD start = timeGetTime();
    EXPECT_FALSE(device->SendLong(block.data(), static_cast<DWORD>(block.size())));
    const DWORD elapsed = timeGetTime() - start;
    canceller.join();
    EXPECT_GE(elapsed, 40u);
    EXPECT_LT(elapsed, 10000u);
    // The device works on afterwards.
    m_backend->m_blocksBusy = false;
    m_backend->m_recorder.Take();
    const BYTE shortBlock[] = {0xF0, 0x41, 0xF7};
    EXPECT_TRUE(device->SendLong(shortBlock, sizeof shortBlock));
    EXPECT_EQ(m_backend->m_recorder.Count(), 1u);
    CMidiOutDevice::Release(device);
}

TEST_F(MidiOutDeviceTest, DeviceNamesAreListedAndTheWavetableIsFoundByName) {
    CStringArray names;
    CMidiOutDeviceManager::GetDeviceNames(&names);
    ASSERT_EQ(names.GetSize(), 3);
    EXPECT_EQ(names[0], "Port One");
    EXPECT_EQ(Manager().GetWavetableDevice(), nullptr); // nobody has it open
    CMidiOutDevice* wavetable = Manager().OpenByName("Microsoft GS Wavetable Synth");
    EXPECT_EQ(Manager().GetWavetableDevice(), wavetable);
    CMidiOutDevice::Release(wavetable);
}

TEST(MidiOutCaptureDeviceTest, RecordsMessagesAndBlocksInOrderAndRefusesAnEmptyBlock) {
    CMidiOutCaptureDevice capture;
    const BYTE block[] = {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7};
    EXPECT_FALSE(capture.SendLong(block, 0));
    EXPECT_FALSE(capture.SendLong(nullptr, 4));
    EXPECT_TRUE(capture.SendShort(0x643C90));
    EXPECT_TRUE(capture.SendLong(block, sizeof block));
    EXPECT_TRUE(capture.SendShort(0x05C3));
    ASSERT_EQ(capture.GetCount(), 3);
    EXPECT_EQ(capture.GetAt(0).m_message, 0x643C90u);
    EXPECT_EQ(capture.GetAt(0).m_data, nullptr);
    EXPECT_EQ(capture.GetAt(1).m_message, 0u);
    EXPECT_EQ(
        Hex(std::vector<BYTE>(capture.GetAt(1).m_data, capture.GetAt(1).m_data + capture.GetAt(1).m_length)),
        "F0 7E 7F 09 01 F7");
    EXPECT_EQ(Hex(capture.GetBytes()), "90 3C 64 F0 7E 7F 09 01 F7 C3 05");
    capture.Clear();
    EXPECT_EQ(capture.GetCount(), 0);
}
