#include <gtest/gtest.h>

#include "midi/MidiInEventListenerManager.h"
#include "tests/midi/MidiInTestSupport.h"

using midi_in_test::CLoggingListener;

namespace {

HMIDIIN Device(int number) {
    return reinterpret_cast<HMIDIIN>(static_cast<DWORD_PTR>(number));
}

} // namespace

TEST(MidiInEventListenerTest, TheBaseDecodesNotesAndPitchBendAndIgnoresEverythingElse) {
    struct SCase {
        DWORD message;
        const char* expected; // "" when nothing arrives
    };
    const SCase cases[] = {
        {0x643C90, "on 0 60 100"},
        {0x003C93, "off 3 60"}, // a note on with velocity 0
        {0x403C8F, "off 15 60"},
        {0x4000E0, "bend 0"},
        {0x0000E0, "bend -8192"},
        {0x7F7FE1, "bend 8191"},
        {0xFFFFE0, "bend 8191"}, // stray high bits of the data bytes are not trusted
        {0xFFBC90, "on 0 60 127"},
        {0x0A07B0, ""},
        {0x0005C0, ""},
        {0x0040A0, ""},
        {0x0000F8, ""},
        {0x643C10, ""}, // no status byte
    };
    for (const SCase& entry : cases) {
        CLoggingListener listener(true);
        listener.OnShortMessage(Device(1), entry.message);
        const std::vector<std::string> log = listener.Take();
        if (*entry.expected)
            EXPECT_EQ(log, std::vector<std::string>{entry.expected}) << std::hex << entry.message;
        else
            EXPECT_TRUE(log.empty()) << std::hex << entry.message;
    }
}

TEST(MidiInEventListenerTest, TheManagerCallsEachListenerOnceInOrderAndAReaddedOneAtItsLatestPosition) {
    CMidiInEventListenerManager manager;
    std::vector<std::string> order;
    struct SNamed : CLoggingListener {
        SNamed(std::vector<std::string>& order, const char* name) : m_order(order), m_name(name) {}
        void OnShortMessage(HMIDIIN, DWORD) override { m_order.push_back(m_name); }
        void OnLongMessage(HMIDIIN, const BYTE* data, DWORD length) override {
            m_order.push_back(m_name + ":" + midi_in_test::Hex(data, length));
        }
        std::vector<std::string>& m_order;
        std::string m_name;
    };
    SNamed first(order, "first"), second(order, "second"), third(order, "third");
    manager.AddListener(&first);
    manager.AddListener(&second);
    manager.AddListener(&third);
    manager.AddListener(&first);
    EXPECT_EQ(manager.GetListenerCount(), 3);
    manager.OnShortMessage(Device(1), 0x643C90);
    EXPECT_EQ(order, (std::vector<std::string>{"second", "third", "first"}));

    order.clear();
    manager.RemoveListener(&third);
    manager.RemoveListener(&third);
    const BYTE block[] = {0xF0, 0x7F, 0xF7};
    manager.OnLongMessage(Device(1), block, 3);
    EXPECT_EQ(order, (std::vector<std::string>{"second:F0 7F F7", "first:F0 7F F7"}));

    order.clear();
    manager.SetEnabled(false);
    manager.OnShortMessage(Device(1), 0x643C90);
    manager.OnLongMessage(Device(1), block, 3);
    EXPECT_TRUE(order.empty()) << "nothing reaches a listener while the preferences are open";
    manager.SetEnabled(true);
    manager.OnLongMessage(Device(1), block, 0);
    manager.OnLongMessage(Device(1), nullptr, 3);
    EXPECT_TRUE(order.empty()) << "an empty block is no message";
}

TEST(MidiInEventListenerTest, AListenerRemovedWhileAMessageIsHandedOutIsNotCalledAnyMore) {
    CMidiInEventListenerManager manager;
    // The first listener closes its window on the message: it removes itself and destroys the
    // next one, as a dialog that owns a helper listener would.
    auto victim = std::make_unique<CLoggingListener>();
    struct SCloser : CMidiInEventListener {
        void OnShortMessage(HMIDIIN, DWORD) override {
            ++m_calls;
            m_manager->RemoveListener(this);
            m_manager->RemoveListener(m_victim->get());
            m_victim->reset();
            m_manager->AddListener(m_late);
        }
        CMidiInEventListenerManager* m_manager = nullptr;
        std::unique_ptr<CLoggingListener>* m_victim = nullptr;
        CMidiInEventListener* m_late = nullptr;
        int m_calls = 0;
    } closer;
    CLoggingListener late;
    closer.m_manager = &manager;
    closer.m_victim = &victim;
    closer.m_late = &late;
    manager.AddListener(&closer);
    manager.AddListener(victim.get());
    manager.OnShortMessage(Device(1), 0x643C90);
    EXPECT_EQ(closer.m_calls, 1);
    EXPECT_TRUE(late.m_log.empty()) << "a listener added meanwhile hears the next message";
    manager.OnShortMessage(Device(1), 0x003C80);
    EXPECT_EQ(closer.m_calls, 1);
    EXPECT_EQ(late.Take(), std::vector<std::string>{"short 003C80"});
}
