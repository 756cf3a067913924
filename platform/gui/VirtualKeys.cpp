#include "platform/gui/VirtualKeys.h"

#include <array>
#include <atomic>

#include <QtCore/qnamespace.h>

namespace {

constexpr BYTE kDownBit = 0x80;
constexpr BYTE kToggleBit = 0x01;

std::array<std::atomic<BYTE>, 256>& KeyStates() {
    static std::array<std::atomic<BYTE>, 256> states{};
    return states;
}

bool IsToggleKey(UINT virtualKey) {
    return virtualKey == VK_CAPITAL || virtualKey == VK_NUMLOCK || virtualKey == VK_SCROLL ||
           virtualKey == VK_KANA;
}

struct SKeyPair {
    int qtKey;
    UINT virtualKey;
};

// Keys whose code does not depend on the layout, and the 106-key meaning of the punctuation and
// shifted-digit characters (used when the physical key is unknown).
constexpr SKeyPair kQtKeys[] = {
    {Qt::Key_Backspace, VK_BACK},
    {Qt::Key_Tab, VK_TAB},
    {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Clear, VK_CLEAR},
    {Qt::Key_Return, VK_RETURN},
    {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL},
    {Qt::Key_Alt, VK_MENU},
    {Qt::Key_AltGr, VK_MENU},
    {Qt::Key_Pause, VK_PAUSE},
    {Qt::Key_CapsLock, VK_CAPITAL},
    {Qt::Key_Kana_Lock, VK_KANA},
    {Qt::Key_Kanji, VK_KANJI},
    {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Henkan, VK_CONVERT},
    {Qt::Key_Muhenkan, VK_NONCONVERT},
    {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR},
    {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},
    {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Select, VK_SELECT},
    {Qt::Key_Print, VK_SNAPSHOT},
    {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_Help, VK_HELP},
    {Qt::Key_Super_L, VK_LWIN},
    {Qt::Key_Super_R, VK_RWIN},
    {Qt::Key_Meta, VK_LWIN},
    {Qt::Key_Menu, VK_APPS},
    {Qt::Key_NumLock, VK_NUMLOCK},
    {Qt::Key_ScrollLock, VK_SCROLL},
    {Qt::Key_Colon, VK_OEM_1},
    {Qt::Key_Asterisk, VK_OEM_1},
    {Qt::Key_Semicolon, VK_OEM_PLUS},
    {Qt::Key_Plus, VK_OEM_PLUS},
    {Qt::Key_Comma, VK_OEM_COMMA},
    {Qt::Key_Less, VK_OEM_COMMA},
    {Qt::Key_Minus, VK_OEM_MINUS},
    {Qt::Key_Equal, VK_OEM_MINUS},
    {Qt::Key_Period, VK_OEM_PERIOD},
    {Qt::Key_Greater, VK_OEM_PERIOD},
    {Qt::Key_Slash, VK_OEM_2},
    {Qt::Key_Question, VK_OEM_2},
    {Qt::Key_At, VK_OEM_3},
    {Qt::Key_QuoteLeft, VK_OEM_3},
    {Qt::Key_BracketLeft, VK_OEM_4},
    {Qt::Key_BraceLeft, VK_OEM_4},
    {Qt::Key_yen, VK_OEM_5},
    {Qt::Key_Bar, VK_OEM_5},
    {Qt::Key_BracketRight, VK_OEM_6},
    {Qt::Key_BraceRight, VK_OEM_6},
    {Qt::Key_AsciiCircum, VK_OEM_7},
    {Qt::Key_AsciiTilde, VK_OEM_7},
    {Qt::Key_Backslash, VK_OEM_102},
    {Qt::Key_Underscore, VK_OEM_102},
    {Qt::Key_Exclam, '1'},
    {Qt::Key_QuoteDbl, '2'},
    {Qt::Key_NumberSign, '3'},
    {Qt::Key_Dollar, '4'},
    {Qt::Key_Percent, '5'},
    {Qt::Key_Ampersand, '6'},
    {Qt::Key_Apostrophe, '7'},
    {Qt::Key_ParenLeft, '8'},
    {Qt::Key_ParenRight, '9'},
    {Qt::Key_Eisu_toggle, VK_OEM_ATTN},
    {Qt::Key_Eisu_Shift, VK_OEM_ATTN},
    {Qt::Key_Hiragana_Katakana, VK_OEM_COPY},
    {Qt::Key_Hiragana, VK_OEM_COPY},
    {Qt::Key_Katakana, VK_OEM_COPY},
    {Qt::Key_Zenkaku_Hankaku, VK_OEM_AUTO},
    {Qt::Key_Zenkaku, VK_OEM_AUTO},
    {Qt::Key_Hankaku, VK_OEM_AUTO},
};

// Linux input event codes of the main block on the 106-key layout.
constexpr SKeyPair kScanCodes[] = {
    {2, '1'},
    {3, '2'},
    {4, '3'},
    {5, '4'},
    {6, '5'},
    {7, '6'},
    {8, '7'},
    {9, '8'},
    {10, '9'},
    {11, '0'},
    {12, VK_OEM_MINUS},
    {13, VK_OEM_7},
    {16, 'Q'},
    {17, 'W'},
    {18, 'E'},
    {19, 'R'},
    {20, 'T'},
    {21, 'Y'},
    {22, 'U'},
    {23, 'I'},
    {24, 'O'},
    {25, 'P'},
    {26, VK_OEM_3},
    {27, VK_OEM_4},
    {30, 'A'},
    {31, 'S'},
    {32, 'D'},
    {33, 'F'},
    {34, 'G'},
    {35, 'H'},
    {36, 'J'},
    {37, 'K'},
    {38, 'L'},
    {39, VK_OEM_PLUS},
    {40, VK_OEM_1},
    {41, VK_OEM_AUTO},
    {43, VK_OEM_6},
    {44, 'Z'},
    {45, 'X'},
    {46, 'C'},
    {47, 'V'},
    {48, 'B'},
    {49, 'N'},
    {50, 'M'},
    {51, VK_OEM_COMMA},
    {52, VK_OEM_PERIOD},
    {53, VK_OEM_2},
    {57, VK_SPACE},
    {85, VK_OEM_AUTO},
    {89, VK_OEM_102},
    {92, VK_CONVERT},
    {93, VK_OEM_COPY},
    {94, VK_NONCONVERT},
    {124, VK_OEM_5},
};

} // namespace

UINT VirtualKeyFromQtKey(int qtKey, bool keypad) {
    if (keypad) {
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
            return VK_NUMPAD0 + static_cast<UINT>(qtKey - Qt::Key_0);
        switch (qtKey) {
        case Qt::Key_Asterisk:
            return VK_MULTIPLY;
        case Qt::Key_Plus:
            return VK_ADD;
        case Qt::Key_Minus:
            return VK_SUBTRACT;
        case Qt::Key_Period:
        case Qt::Key_Comma:
            return VK_DECIMAL;
        case Qt::Key_Slash:
            return VK_DIVIDE;
        default:
            break;
        }
    }
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return '0' + static_cast<UINT>(qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return 'A' + static_cast<UINT>(qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return VK_F1 + static_cast<UINT>(qtKey - Qt::Key_F1);
    for (const SKeyPair& pair : kQtKeys) {
        if (pair.qtKey == qtKey)
            return pair.virtualKey;
    }
    return 0;
}

UINT VirtualKeyFromScanCode(unsigned eventCode) {
    for (const SKeyPair& pair : kScanCodes) {
        if (static_cast<unsigned>(pair.qtKey) == eventCode)
            return pair.virtualKey;
    }
    return 0;
}

int QtKeyFromVirtualKey(UINT virtualKey) {
    if (virtualKey >= '0' && virtualKey <= '9')
        return Qt::Key_0 + static_cast<int>(virtualKey - '0');
    if (virtualKey >= 'A' && virtualKey <= 'Z')
        return Qt::Key_A + static_cast<int>(virtualKey - 'A');
    if (virtualKey >= VK_F1 && virtualKey <= VK_F24)
        return Qt::Key_F1 + static_cast<int>(virtualKey - VK_F1);
    if (virtualKey >= VK_NUMPAD0 && virtualKey <= VK_NUMPAD9)
        return Qt::Key_0 + static_cast<int>(virtualKey - VK_NUMPAD0);
    switch (virtualKey) {
    case VK_MULTIPLY:
        return Qt::Key_Asterisk;
    case VK_ADD:
        return Qt::Key_Plus;
    case VK_SUBTRACT:
        return Qt::Key_Minus;
    case VK_DECIMAL:
        return Qt::Key_Period;
    case VK_DIVIDE:
        return Qt::Key_Slash;
    default:
        break;
    }
    // The first pair of a code is its unshifted key.
    for (const SKeyPair& pair : kQtKeys) {
        if (pair.virtualKey == virtualKey)
            return pair.qtKey;
    }
    return 0;
}

SHORT GetKeyState(int virtualKey) {
    if (virtualKey < 0 || virtualKey > 255)
        return 0;
    const BYTE state = KeyStates()[static_cast<size_t>(virtualKey)].load(std::memory_order_relaxed);
    int result = 0;
    if (state & kDownBit)
        result |= 0x8000;
    if (state & kToggleBit)
        result |= 0x0001;
    return static_cast<SHORT>(result);
}

SHORT GetAsyncKeyState(int virtualKey) {
    return static_cast<SHORT>(GetKeyState(virtualKey) & static_cast<SHORT>(0x8000));
}

void SetKeyStateDown(UINT virtualKey, bool down) {
    if (virtualKey > 255)
        return;
    std::atomic<BYTE>& state = KeyStates()[virtualKey];
    BYTE value = state.load(std::memory_order_relaxed);
    const bool wasDown = (value & kDownBit) != 0;
    if (down) {
        if (!wasDown && IsToggleKey(virtualKey))
            value ^= kToggleBit;
        value |= kDownBit;
    } else {
        value &= static_cast<BYTE>(~kDownBit);
    }
    state.store(value, std::memory_order_relaxed);
}

void ResetKeyStates() {
    for (std::atomic<BYTE>& state : KeyStates())
        state.store(0, std::memory_order_relaxed);
}
