#include "recording/RecordStepKeyboardWnd.h"

#include <gtest/gtest.h>

#include <vector>

#include "midi/MidiInEventListener.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/TestSupport.h"
#include "platform/gui/VirtualKeys.h"

namespace {

class CSink : public CMidiInEventListener {
public:
    void OnShortMessage(HMIDIIN, DWORD message) override { m_messages.push_back(message & 0xFFFF); }
    std::vector<DWORD> m_messages;
};

class COwner : public CRecordStepKeyboardWndEvent {
public:
    int GetOctave() override { return m_octave; }
    int m_octave = 4;
};

constexpr DWORD On(int key) {
    return 0x90 | static_cast<DWORD>(key) << 8;
}
constexpr DWORD Off(int key) {
    return 0x80 | static_cast<DWORD>(key) << 8;
}

} // namespace

TEST(RecordStepKeyboardWnd, HitTestFindsBlackKeysBeforeWhiteKeysAndNothingBeyond127) {
    struct SCase {
        CPoint point;
        int octave;
        int key;
    };
    const SCase cases[] = {
        {{5, 90}, 4, 48},    // the left C
        {{18, 20}, 4, 49},   // C-sharp over the overlap of C and D
        {{18, 70}, 4, 48},   // below the black key: C again
        {{150, 90}, 4, 60},  // C of the middle octave
        {{430, 90}, 4, 83},  // B of the right octave
        {{5, 90}, 9, 108},   // the left octave still fits at octave 9
        {{150, 90}, 9, 120}, // up to G of the middle octave too
        {{254, 90}, 9, -1},  // its A would be 129
        {{400, 90}, 9, -1},  // nothing of the right octave
        {{5, 120}, 4, -1},   // below the keys
    };
    for (const SCase& c : cases)
        EXPECT_EQ(CRecordStepKeyboardWnd::HitTest(c.point, c.octave), c.key) << c.point.x << "," << c.point.y;
}

TEST(RecordStepKeyboardWnd, LabelsDropNumAndTheQuotesOfOneCharacter) {
    EXPECT_EQ(CRecordStepKeyboardWnd::LabelText(VK_NUMPAD5), CString("5"));
    EXPECT_EQ(CRecordStepKeyboardWnd::LabelText(188), CString(","));
    EXPECT_EQ(CRecordStepKeyboardWnd::LabelText('Z'), CString("Z"));
}

class RecordStepKeyboardWndTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 600, 200), nullptr, 0));
        ASSERT_TRUE(m_keyboard.Create(&m_parent, 0, 0, &m_owner));
        m_keyboard.SetSink(&m_sink);
    }
    void TearDown() override {
        ResetSimulatedInput();
        m_keyboard.DestroyWindow();
        m_parent.DestroyWindow();
    }

    CWnd m_parent;
    COwner m_owner;
    CSink m_sink;
    CRecordStepKeyboardWnd m_keyboard;
};

TEST_F(RecordStepKeyboardWndTest, DraggingPlaysEachKeyInTurnAndReleasingEndsTheLast) {
    CRect client;
    m_keyboard.GetClientRect(&client);
    EXPECT_EQ(client.Size(), CSize(432, 100));
    SimulateMouse(&m_keyboard, WM_LBUTTONDOWN, CPoint(5, 90), MK_LBUTTON);
    SimulateMouse(&m_keyboard, WM_MOUSEMOVE, CPoint(30, 90), MK_LBUTTON);
    SimulateMouse(&m_keyboard, WM_MOUSEMOVE, CPoint(32, 90), MK_LBUTTON); // the same key
    SimulateMouse(&m_keyboard, WM_MOUSEMOVE, CPoint(5, 150), MK_LBUTTON); // between keys
    SimulateMouse(&m_keyboard, WM_MOUSEMOVE, CPoint(18, 20), MK_LBUTTON);
    SimulateMouse(&m_keyboard, WM_LBUTTONUP, CPoint(900, 900), 0); // outside the window
    EXPECT_EQ(m_sink.m_messages, (std::vector<DWORD>{On(48), Off(48), On(50), Off(50), On(49), Off(49)}));
    EXPECT_EQ(m_keyboard.GetHeldKey(), -1);
}

TEST_F(RecordStepKeyboardWndTest, LosingTheCaptureEndsTheSoundingNote) {
    SimulateMouse(&m_keyboard, WM_LBUTTONDOWN, CPoint(150, 90), MK_LBUTTON);
    ASSERT_EQ(m_keyboard.GetHeldKey(), 60);
    // Another window takes the mouse while the button is still down.
    m_parent.SetCapture();
    EXPECT_EQ(m_sink.m_messages, (std::vector<DWORD>{On(60), Off(60)}));
    EXPECT_EQ(m_keyboard.GetHeldKey(), -1);
    ::ReleaseCapture();
}
