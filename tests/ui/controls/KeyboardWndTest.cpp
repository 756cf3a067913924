#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "midi/MidiOutDevice.h"
#include "platform/gui/DC.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/GuiTestSupport.h"
#include "platform/gui/TestSupport.h"
#include "platform/gui/VirtualKeys.h"
#include "resources/ResourceIds.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"
#include "song/Track.h"
#include "ui/controls/BmpDC.h"
#include "ui/controls/KeyboardReferenceDlg.h"
#include "ui/controls/KeyboardWnd.h"

namespace {

// What a listener heard, as "down 60", "up 60", "click 60", "hover 60", "right 60".
class CKeyboardListener : public CKeyboardWndEvent {
public:
    BOOL OnKeyboardHover(CKeyboardWnd*, int key) override { return Add("hover", key, m_hovers); }
    BOOL OnKeyboardClick(CKeyboardWnd*, int key) override { return Add("click", key, m_events); }
    BOOL OnKeyboardRightClick(CKeyboardWnd*, int key) override { return Add("right", key, m_events); }
    BOOL OnKeyboardKeyDown(CKeyboardWnd*, int key) override { return Add("down", key, m_events); }
    BOOL OnKeyboardKeyUp(CKeyboardWnd*, int key) override { return Add("up", key, m_events); }
    std::vector<std::string> m_events;
    std::vector<std::string> m_hovers;

private:
    static BOOL Add(const char* what, int key, std::vector<std::string>& to) {
        to.push_back(std::string(what) + " " + std::to_string(key));
        return TRUE;
    }
};

// An output that keeps the short messages it is given.
class CRecordingDevice : public CMidiOutDevice {
public:
    bool SendShort(DWORD message) override {
        m_messages.push_back(message);
        return true;
    }
    std::vector<DWORD> m_messages;
};

// A song whose current track plays on port 2, channel 4, default velocity 90, through one
// recording device.
class CKeyboardHost : public ICindelHost {
public:
    CKeyboardHost() : m_song(std::make_unique<CCindelData>()) {
        m_song->InsertTrack(0)->SetConductor(true);
        CTrack* track = m_song->InsertTrack(1);
        track->SetPort(2);
        track->SetChannel(4);
        track->SetDefaultVelocity(90);
        m_song->SetCurrentTrackIndex(1);
        CCindelAccessor::SetHost(this);
    }
    ~CKeyboardHost() override { CCindelAccessor::SetHost(nullptr); }
    CCindelData* GetData() override { return m_song.get(); }
    CMidiOutDevice* GetOutputDevice(int port) override { return port == 2 ? &m_device : nullptr; }

    std::unique_ptr<CCindelData> m_song;
    CRecordingDevice m_device;
};

DWORD Note(bool on, int channel, int key, int velocity) {
    return (on ? 0x90u : 0x80u) | static_cast<DWORD>(channel) | (static_cast<DWORD>(key) << 8) |
           (static_cast<DWORD>(velocity) << 16);
}

class KeyboardWndTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSimulatedInput();
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "keys", WS_POPUP, CRect(0, 0, 900, 200), nullptr, 0));
        ShowAndActivate(&m_parent);
    }
    void TearDown() override {
        ReleaseCapture();
        ResetSimulatedInput();
    }
    void CreateKeyboard(int width) {
        ASSERT_TRUE(m_keyboard.Create(&m_parent, CRect(0, 0, width, 80), &m_listener));
    }
    // A point in the upper part of a key, where black keys are hit.
    CPoint Upper(int key) { return CPoint(m_keyboard.GetKeyRect(key).CenterPoint().x, 2); }
    BYTE SurfaceIndex(CPoint point) { return *m_keyboard.GetSurface()->PixelAt(point.x, point.y); }

    CWnd m_parent;
    CKeyboardWnd m_keyboard;
    CKeyboardListener m_listener;
};

} // namespace

TEST_F(KeyboardWndTest, KeysLieOnTenPixelWhiteKeysAndTheScrollStartsInTheMiddle) {
    CreateKeyboard(300);
    CRect client;
    m_keyboard.GetClientRect(&client);
    CScrollWnd* scroll = m_keyboard.GetScrollBar();
    EXPECT_EQ(CKeyboardWnd::GetKeyboardWidth(), 750);
    EXPECT_EQ(scroll->GetMax(), 750 - client.Width());
    EXPECT_EQ(scroll->GetPos(), (750 - client.Width()) / 2);
    const int keyHeight = client.Height() - GetSystemMetrics(SM_CYHSCROLL);
    EXPECT_EQ(m_keyboard.GetSurface()->GetHeight(), keyHeight);
    EXPECT_EQ(m_keyboard.GetBlackKeyHeight(), static_cast<int>(keyHeight * 0.6));

    scroll->SetPos(0, TRUE);
    EXPECT_EQ(m_keyboard.GetKeyRect(60), CRect(350, 0, 360, keyHeight));
    EXPECT_EQ(m_keyboard.GetKeyRect(61), CRect(357, 0, 364, m_keyboard.GetBlackKeyHeight()));
    // Below the black keys only white keys are hit; above them the black key wins.
    EXPECT_EQ(m_keyboard.KeyFromPoint(CPoint(358, 1)), 61);
    EXPECT_EQ(m_keyboard.KeyFromPoint(CPoint(358, keyHeight - 2)), 60);
    EXPECT_EQ(m_keyboard.KeyFromPoint(CPoint(358, keyHeight)), -1);
}

TEST_F(KeyboardWndTest, AWideKeyboardDoesNotScrollAndNoKeyAbove127IsReported) {
    CreateKeyboard(820);
    EXPECT_TRUE(m_keyboard.GetScrollBar()->IsRangeEmpty());
    EXPECT_EQ(m_keyboard.GetScrollBar()->GetPos(), 0);
    // Where a black key 128 would lie, key 127 is hit; right of the keyboard nothing is.
    EXPECT_EQ(m_keyboard.KeyFromPoint(CPoint(749, 1)), 127);
    EXPECT_EQ(m_keyboard.KeyFromPoint(CPoint(752, 1)), -1);
    EXPECT_EQ(m_keyboard.KeyFromPoint(CPoint(775, 60)), -1);
    SimulateMouse(&m_keyboard, WM_MOUSEMOVE, CPoint(775, 40));
    SimulateMouse(&m_keyboard, WM_RBUTTONDOWN, CPoint(775, 40), MK_RBUTTON);
    EXPECT_TRUE(m_listener.m_events.empty());
}

TEST_F(KeyboardWndTest, DraggingAcrossKeysPlaysEachAndReleaseClicksTheLast) {
    CreateKeyboard(820);
    SimulateMouse(&m_keyboard, WM_LBUTTONDOWN, Upper(60), MK_LBUTTON);
    for (int x = Upper(60).x; x <= Upper(64).x; ++x)
        SimulateMouse(&m_keyboard, WM_MOUSEMOVE, CPoint(x, 2), MK_LBUTTON);
    EXPECT_EQ(SurfaceIndex(Upper(64)), CKeyboardWnd::kColorPressed);
    SimulateMouse(&m_keyboard, WM_LBUTTONUP, Upper(64));
    const std::vector<std::string> expected = {"down 60", "up 60", "down 61", "up 61", "down 62", "up 62",
                                               "down 63", "up 63", "down 64", "up 64", "click 64"};
    EXPECT_EQ(m_listener.m_events, expected);
    EXPECT_EQ(m_keyboard.GetHoverKey(), 64);
    EXPECT_EQ(m_listener.m_hovers.front(), "hover 60");
    EXPECT_EQ(m_listener.m_hovers.back(), "hover 64");
    EXPECT_EQ(SurfaceIndex(Upper(64)), CKeyboardWnd::kColorWhite);

    // Leaving the keys during the drag lets the key go; the click then reports none.
    m_listener.m_events.clear();
    SimulateMouse(&m_keyboard, WM_LBUTTONDOWN, Upper(70), MK_LBUTTON);
    SimulateMouse(&m_keyboard, WM_MOUSEMOVE, CPoint(790, 2), MK_LBUTTON);
    SimulateMouse(&m_keyboard, WM_LBUTTONUP, CPoint(790, 2));
    EXPECT_EQ(m_listener.m_events, (std::vector<std::string>{"down 70", "up 70", "click -1"}));
}

TEST_F(KeyboardWndTest, TheRightButtonDuringADragReleasesTheKeyWithoutAClick) {
    CreateKeyboard(820);
    SimulateMouse(&m_keyboard, WM_LBUTTONDOWN, Upper(62), MK_LBUTTON);
    SimulateMouse(&m_keyboard, WM_RBUTTONDOWN, Upper(62), MK_LBUTTON | MK_RBUTTON);
    SimulateMouse(&m_keyboard, WM_LBUTTONUP, Upper(62), MK_RBUTTON);
    EXPECT_EQ(m_listener.m_events, (std::vector<std::string>{"down 62", "up 62"}));
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    // Without a drag the right button reports the key.
    SimulateMouse(&m_keyboard, WM_RBUTTONDOWN, Upper(63), MK_RBUTTON);
    EXPECT_EQ(m_listener.m_events.back(), "right 63");
}

TEST_F(KeyboardWndTest, AHeldKeyGoesUpWhenTheCaptureIsLostOrTheWindowIsDestroyed) {
    CreateKeyboard(820);
    SimulateMouse(&m_keyboard, WM_LBUTTONDOWN, Upper(60), MK_LBUTTON);
    m_parent.SetCapture();
    EXPECT_EQ(m_listener.m_events, (std::vector<std::string>{"down 60", "up 60"}));
    EXPECT_EQ(m_keyboard.GetPressedKey(), -1);
    ReleaseCapture();

    m_listener.m_events.clear();
    SimulateMouse(&m_keyboard, WM_LBUTTONDOWN, Upper(65), MK_LBUTTON);
    m_keyboard.DestroyWindow();
    EXPECT_EQ(m_listener.m_events, (std::vector<std::string>{"down 65", "up 65"}));
}

TEST_F(KeyboardWndTest, TheMarkedKeyIsRedUntilTheMarkIsRemoved) {
    CreateKeyboard(820);
    const int low = m_keyboard.GetSurface()->GetHeight() - 5;
    m_keyboard.SetMarkKey(62);
    EXPECT_EQ(SurfaceIndex(CPoint(m_keyboard.GetKeyRect(62).left + 3, low)), CKeyboardWnd::kColorMarked);
    m_keyboard.SetMarkKey(61);
    EXPECT_EQ(SurfaceIndex(CPoint(m_keyboard.GetKeyRect(62).left + 3, low)), CKeyboardWnd::kColorWhite);
    EXPECT_EQ(SurfaceIndex(Upper(61)), CKeyboardWnd::kColorMarked);
    m_keyboard.SetMarkKey(-1);
    EXPECT_EQ(m_keyboard.GetMarkKey(), -1);
    EXPECT_EQ(SurfaceIndex(Upper(61)), CKeyboardWnd::kColorBlack);
    // The white key beside a black one keeps its outline and corners.
    const CRect c = m_keyboard.GetKeyRect(60);
    EXPECT_EQ(SurfaceIndex(CPoint(c.left, 10)), CKeyboardWnd::kColorBlack);
    EXPECT_EQ(SurfaceIndex(CPoint(c.left + 1, c.bottom - 2)), CKeyboardWnd::kColorCorner);
}

// --- The key picker -----------------------------------------------------------------------------

TEST(KeyboardReferenceDlgTest, HeldKeysSoundOnTheTrackOutputAndTheClickedKeyIsTheResult) {
    ResetSimulatedInput();
    CKeyboardHost host;
    CKeyboardReferenceDlg dialog(-1, -1, 64);
    RunLater(0, [&] {
        CKeyboardWnd* keyboard = dialog.GetKeyboard();
        EXPECT_EQ(keyboard->GetMarkKey(), 64);
        const CPoint key(keyboard->GetKeyRect(67).CenterPoint().x, keyboard->GetSurface()->GetHeight() - 3);
        SimulateMouse(keyboard, WM_LBUTTONDOWN, key, MK_LBUTTON);
        SimulateMouse(keyboard, WM_LBUTTONUP, key);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetKey(), 67);
    EXPECT_EQ(host.m_device.m_messages, (std::vector<DWORD>{Note(true, 4, 67, 100), Note(false, 4, 67, 0)}));
}

TEST(KeyboardReferenceDlgTest, ClosingTheDialogWithAKeyHeldEndsItsNote) {
    ResetSimulatedInput();
    CKeyboardHost host;
    CKeyboardReferenceDlg dialog(2, 9, -1);
    RunLater(0, [&] {
        CKeyboardWnd* keyboard = dialog.GetKeyboard();
        const CPoint key(keyboard->GetKeyRect(60).CenterPoint().x, keyboard->GetSurface()->GetHeight() - 3);
        SimulateMouse(keyboard, WM_LBUTTONDOWN, key, MK_LBUTTON);
        dialog.SendMessage(WM_COMMAND, IDCANCEL);
    });
    ASSERT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.GetKey(), -1);
    EXPECT_EQ(host.m_device.m_messages, (std::vector<DWORD>{Note(true, 9, 60, 100), Note(false, 9, 60, 0)}));
    ResetSimulatedInput();
}

// --- The key-colour editor ----------------------------------------------------------------------

namespace {

class CColorListener : public CKeyColorEditWndEvent {
public:
    void OnKeyColorClick(CKeyColorEditWnd*, int pitchClass) override { m_clicks.push_back(pitchClass); }
    std::vector<int> m_clicks;
};

class KeyColorEditWndTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSimulatedInput();
        // Palette index i shows as RGB(i, 2i, 3i).
        CKeyColorEditWnd::SetPaletteColorSource([](BYTE i) { return RGB(i, 2 * i, 3 * i); });
        ASSERT_TRUE(m_dialog.Create(IDD_INPUT_ONE_TEXT));
        ASSERT_TRUE(m_editor.Create(&m_dialog, &m_listener, IDC_INPUT_TEXT));
    }
    void TearDown() override {
        ReleaseCapture();
        ResetSimulatedInput();
        m_editor.DestroyWindow();
        m_dialog.DestroyWindow();
        CKeyColorEditWnd::SetPaletteColorSource(nullptr);
    }
    static CPoint Row(int pitchClass) { return CPoint(80, 1 + 12 * (11 - pitchClass) + 5); }
    COLORREF Pixel(CPoint point) {
        CBmpDC dc(m_editor.GetSurface()->GetBitmap());
        return dc.GetPixel(point.x, point.y);
    }

    CKeyboardHost m_host;
    CDialog m_dialog;
    CKeyColorEditWnd m_editor;
    CColorListener m_listener;
};

} // namespace

TEST_F(KeyColorEditWndTest, RowsStackFromBAtTheTopToCAtTheBottom) {
    struct SCase {
        int y;
        int row;
    } const cases[] = {{-1, -1}, {0, 11}, {11, 11}, {12, 10}, {133, 0}, {143, 0}, {144, -1}};
    for (const SCase& c : cases)
        EXPECT_EQ(CKeyColorEditWnd::RowFromY(c.y), c.row) << c.y;
    CRect window;
    m_editor.GetWindowRect(&window);
    EXPECT_EQ(window.Height(), CKeyColorEditWnd::kHeight);
    EXPECT_FALSE(m_dialog.GetDlgItem(IDC_INPUT_TEXT)->IsWindowVisible());
}

TEST_F(KeyColorEditWndTest, EachRowShowsItsPaletteColourOrRedWhenMarked) {
    EXPECT_EQ(Pixel(Row(0)), RGB(5, 10, 15));
    EXPECT_EQ(Pixel(Row(1)), RGB(6, 12, 18));
    // Between two rows the background colour 10 shows.
    EXPECT_EQ(Pixel(CPoint(80, 12)), RGB(10, 20, 30));
    m_editor.SetColor(0, 14);
    m_editor.SetColor(12, 1);
    EXPECT_EQ(Pixel(Row(0)), RGB(14, 28, 42));
    m_editor.ToggleMark(7);
    EXPECT_EQ(m_editor.GetMarkMask(), 1u << 7);
    EXPECT_EQ(Pixel(Row(7)), RGB(255, 0, 0));
    m_editor.ToggleMark(7);
    EXPECT_EQ(Pixel(Row(7)), RGB(5, 10, 15));
}

TEST_F(KeyColorEditWndTest, ALeftDragReportsEveryRowItEnters) {
    SimulateMouse(&m_editor, WM_LBUTTONDOWN, Row(0), MK_LBUTTON);
    SimulateMouse(&m_editor, WM_MOUSEMOVE, Row(0), MK_LBUTTON);
    SimulateMouse(&m_editor, WM_MOUSEMOVE, Row(1), MK_LBUTTON);
    SimulateMouse(&m_editor, WM_MOUSEMOVE, CPoint(80, 200), MK_LBUTTON);
    SimulateMouse(&m_editor, WM_MOUSEMOVE, Row(3), MK_LBUTTON);
    SimulateMouse(&m_editor, WM_LBUTTONUP, Row(3));
    EXPECT_EQ(m_listener.m_clicks, (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    EXPECT_TRUE(m_host.m_device.m_messages.empty());
}

TEST_F(KeyColorEditWndTest, ARightDragSoundsEachPitchClassInTheFourthOctave) {
    SimulateMouse(&m_editor, WM_RBUTTONDOWN, Row(0), MK_RBUTTON);
    SimulateMouse(&m_editor, WM_MOUSEMOVE, Row(1), MK_RBUTTON);
    SimulateMouse(&m_editor, WM_MOUSEMOVE, Row(2), MK_RBUTTON);
    SimulateMouse(&m_editor, WM_RBUTTONUP, Row(2));
    const std::vector<DWORD> expected = {Note(true, 4, 60, 90), Note(false, 4, 60, 0), Note(true, 4, 61, 90),
                                         Note(false, 4, 61, 0), Note(true, 4, 62, 90), Note(false, 4, 62, 0)};
    EXPECT_EQ(m_host.m_device.m_messages, expected);
    EXPECT_TRUE(m_listener.m_clicks.empty());

    // A capture taken away ends the note as well.
    m_host.m_device.m_messages.clear();
    SimulateMouse(&m_editor, WM_RBUTTONDOWN, Row(11), MK_RBUTTON);
    m_dialog.SetCapture();
    EXPECT_EQ(m_host.m_device.m_messages, (std::vector<DWORD>{Note(true, 4, 71, 90), Note(false, 4, 71, 0)}));
}
