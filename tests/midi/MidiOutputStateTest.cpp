#include <gtest/gtest.h>

#include "midi/MidiOutputState.h"

namespace {

DWORD Message(int status, int data1, int data2) {
    return static_cast<DWORD>(status | (data1 << 8) | (data2 << 16));
}

} // namespace

TEST(MidiOutputStateTest, ResetGivesTheDefaultControllersOnEveryChannel) {
    CMidiOutDeviceState state;
    state.Update(Message(0xB5, 7, 3));
    state.Reset();
    for (int channel = 0; channel < 16; ++channel) {
        const auto& record = state.GetChannel(channel);
        for (int number = 0; number < 128; ++number) {
            int expected = 0;
            if (number == 7)
                expected = 100;
            else if (number == 10 || (number >= 71 && number <= 78))
                expected = 64;
            else if (number == 11)
                expected = 127;
            else if (number == 91)
                expected = 40;
            EXPECT_EQ(record.GetController(number), expected) << channel << " " << number;
        }
        EXPECT_EQ(record.GetPitchBend(), 0);
        EXPECT_FALSE(record.HasSoundingNote());
    }
}

TEST(MidiOutputStateTest, NotesFollowOnOffAndTheSustainPedal) {
    CMidiOutDeviceState state;
    const auto& channel = state.GetChannel(3);
    state.Update(Message(0x93, 60, 100));
    state.Update(Message(0x93, 127, 50));
    EXPECT_TRUE(channel.IsSounding(60));
    EXPECT_TRUE(channel.IsSounding(127));
    EXPECT_EQ(channel.GetSoundingWord(3), 0x80000000u);
    EXPECT_EQ(channel.GetPeakVelocity(), 100);
    state.Update(Message(0x93, 127, 0)); // note on with velocity 0 is a note off
    EXPECT_FALSE(channel.IsSounding(127));
    state.Update(Message(0xB3, 64, 64));
    state.Update(Message(0x83, 60, 0));
    EXPECT_FALSE(channel.IsSounding(60));
    EXPECT_TRUE(channel.IsSustained(60));
    EXPECT_EQ(channel.GetPeakVelocity(), 100); // held while the pedal is down
    state.Update(Message(0xB3, 64, 63));
    EXPECT_FALSE(channel.IsSustained(60));
    EXPECT_EQ(channel.GetPeakVelocity(), 0);
    EXPECT_FALSE(state.GetChannel(2).IsSounding(60));
}

TEST(MidiOutputStateTest, AllSoundOffClearsOnlyWithValueZero) {
    CMidiOutDeviceState state;
    const auto& channel = state.GetChannel(0);
    state.Update(Message(0x90, 40, 90));
    state.Update(Message(0xB0, 120, 1));
    EXPECT_TRUE(channel.IsSounding(40));
    EXPECT_EQ(channel.GetController(120), 1);
    state.Update(Message(0xB0, 64, 127));
    state.Update(Message(0x90, 41, 90));
    state.Update(Message(0x80, 41, 0));
    state.Update(Message(0xB0, 120, 0));
    EXPECT_FALSE(channel.HasSoundingNote());
    EXPECT_FALSE(channel.IsSustained(41));
    EXPECT_EQ(channel.GetPeakVelocity(), 0);
}

TEST(MidiOutputStateTest, ProgramKeepsTheBankAndPitchBendIsCentred) {
    CMidiOutDeviceState state;
    const auto& channel = state.GetChannel(15);
    state.Update(Message(0xBF, 0, 1));
    state.Update(Message(0xBF, 32, 2));
    state.Update(Message(0xCF, 5, 0));
    EXPECT_EQ(channel.GetProgram(), 5 | 0x100 | 0x20000);
    state.Update(Message(0xEF, 0, 0));
    EXPECT_EQ(channel.GetPitchBend(), -8192);
    state.Update(Message(0xEF, 0x7F, 0x7F));
    EXPECT_EQ(channel.GetPitchBend(), 8191);
    // Pressure, system messages and data bytes change nothing.
    state.Update(Message(0xDF, 9, 0));
    state.Update(Message(0xF8, 0, 0));
    state.Update(Message(0x3C, 0x40, 0));
    EXPECT_EQ(channel.GetPitchBend(), 8191);
    EXPECT_FALSE(state.GetChannel(12).HasSoundingNote());
}
