#include <gtest/gtest.h>

#include "platform/gui/VirtualKeys.h"

namespace {

// Qt::Key values of the keys below, written out so that the test needs no toolkit header.
constexpr int kQtKeyF5 = 0x01000034;
constexpr int kQtKeyLeft = 0x01000012;
constexpr int kQtKeyHenkan = 0x01001123;
constexpr int kQtKeyMuhenkan = 0x01001122;
constexpr int kQtKeyZenkakuHankaku = 0x0100112a;

TEST(VirtualKeysTest, ToolkitKeysMapToTheCodesOfThe106KeyLayout) {
    struct SCase {
        int qtKey;
        bool keypad;
        UINT expected;
    } cases[] = {
        {'A', false, 'A'},
        {'7', false, '7'},
        {'7', true, VK_NUMPAD7},
        {'*', true, VK_MULTIPLY},
        {kQtKeyF5, false, VK_F5},
        {kQtKeyLeft, false, VK_LEFT},
        {':', false, VK_OEM_1},
        {'*', false, VK_OEM_1},
        {';', false, VK_OEM_PLUS},
        {'+', false, VK_OEM_PLUS},
        {'@', false, VK_OEM_3},
        {'^', false, VK_OEM_7},
        {'[', false, VK_OEM_4},
        {']', false, VK_OEM_6},
        {0xA5, false, VK_OEM_5},
        {'\\', false, VK_OEM_102},
        {'_', false, VK_OEM_102},
        {'"', false, '2'},
        {'=', false, VK_OEM_MINUS},
        {kQtKeyHenkan, false, VK_CONVERT},
        {kQtKeyMuhenkan, false, VK_NONCONVERT},
        {kQtKeyZenkakuHankaku, false, VK_OEM_AUTO},
        {0x0100ffff, false, 0},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(VirtualKeyFromQtKey(c.qtKey, c.keypad), c.expected) << std::hex << c.qtKey;
}

TEST(VirtualKeysTest, PhysicalKeysOfTheMainBlockMapByPlace) {
    struct SCase {
        unsigned eventCode;
        UINT expected;
    } cases[] = {{2, '1'},         {16, 'Q'},           {26, VK_OEM_3}, {27, VK_OEM_4},   {39, VK_OEM_PLUS},
                 {40, VK_OEM_1},   {41, VK_OEM_AUTO},   {43, VK_OEM_6}, {89, VK_OEM_102}, {124, VK_OEM_5},
                 {92, VK_CONVERT}, {94, VK_NONCONVERT}, {1, 0},         {59, 0}};
    for (const SCase& c : cases)
        EXPECT_EQ(VirtualKeyFromScanCode(c.eventCode), c.expected) << c.eventCode;
}

TEST(VirtualKeysTest, ToggleKeysFlipTheirLowBitOnEachPress) {
    ResetKeyStates();
    EXPECT_EQ(GetKeyState(VK_CAPITAL), 0);
    SetKeyStateDown(VK_CAPITAL, true);
    EXPECT_EQ(GetKeyState(VK_CAPITAL) & 0x8001, 0x8001);
    SetKeyStateDown(VK_CAPITAL, true);
    SetKeyStateDown(VK_CAPITAL, false);
    EXPECT_EQ(GetKeyState(VK_CAPITAL), 1);
    SetKeyStateDown(VK_CAPITAL, true);
    SetKeyStateDown(VK_CAPITAL, false);
    EXPECT_EQ(GetKeyState(VK_CAPITAL), 0);
    SetKeyStateDown(VK_SHIFT, true);
    EXPECT_LT(GetKeyState(VK_SHIFT), 0);
    EXPECT_EQ(GetKeyState(300), 0);
    ResetKeyStates();
}

} // namespace
