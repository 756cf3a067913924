#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/gui/BusyScope.h"
#include "platform/gui/Cursor.h"
#include "platform/gui/DC.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/TestSupport.h"
#include "platform/gui/VirtualKeys.h"
#include "platform/gui/Wnd.h"

namespace {

// A window that writes down the messages it gets.
class CRecordingWnd : public CWnd {
public:
    struct SEntry {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    std::vector<SEntry> m_log;
    std::vector<UINT> m_watched;
    BOOL m_consumeKeys = FALSE;
    CString m_name;
    std::vector<std::string>* m_sharedLog = nullptr;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (m_watched.empty() || std::find(m_watched.begin(), m_watched.end(), message) != m_watched.end())
            m_log.push_back({message, wParam, lParam});
        if (m_sharedLog && (message == WM_DESTROY || message == WM_CREATE))
            m_sharedLog->push_back(std::string(message == WM_CREATE ? "create " : "destroy ") +
                                   m_name.GetString());
        return CWnd::WindowProc(message, wParam, lParam);
    }
    BOOL PreTranslateMessage(MSG* message) override {
        return m_consumeKeys && message->message == WM_KEYDOWN;
    }
    // Records only these messages from now on.
    void Watch(std::vector<UINT> messages) {
        m_watched = std::move(messages);
        m_log.clear();
    }
    std::vector<UINT> Messages() const {
        std::vector<UINT> messages;
        for (const SEntry& entry : m_log)
            messages.push_back(entry.message);
        return messages;
    }
    int Count(UINT message) const {
        int count = 0;
        for (const SEntry& entry : m_log)
            count += entry.message == message;
        return count;
    }
    const SEntry* Last(UINT message) const {
        for (auto it = m_log.rbegin(); it != m_log.rend(); ++it) {
            if (it->message == message)
                return &*it;
        }
        return nullptr;
    }
};

class WndTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSimulatedInput();
        ASSERT_TRUE(m_top.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), "top", WS_POPUP, CRect(0, 0, 300, 200),
                                   nullptr, 0));
        ShowAndActivate(&m_top);
    }
    void TearDown() override {
        ReleaseCapture();
        ResetSimulatedInput();
    }
    bool CreateChild(CRecordingWnd& child, const CRect& rect, UINT classStyle = CS_DBLCLKS,
                     DWORD exStyle = 0) {
        return child.CreateEx(exStyle, AfxRegisterWndClass(classStyle, LoadCursor(nullptr, IDC_ARROW)), "",
                              WS_CHILD | WS_VISIBLE, rect, &m_top, 100) != FALSE;
    }

    CRecordingWnd m_top;
};

TEST_F(WndTest, CreationSendsCreateThenSizeWithTheClientSizeInsideTheBorder) {
    CRecordingWnd child;
    ASSERT_TRUE(CreateChild(child, CRect(10, 20, 110, 70), CS_DBLCLKS, WS_EX_CLIENTEDGE));
    const std::vector<UINT> messages = child.Messages();
    ASSERT_GE(messages.size(), 2u);
    EXPECT_EQ(messages[0], WM_CREATE);
    const CRecordingWnd::SEntry* size = child.Last(WM_SIZE);
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(LOWORD(size->lParam), 96);
    EXPECT_EQ(HIWORD(size->lParam), 46);
    CRect client;
    child.GetClientRect(&client);
    EXPECT_EQ(client, CRect(0, 0, 96, 46));
    EXPECT_EQ(m_top.GetDlgItem(100), &child);

    POINT origin{0, 0};
    child.ClientToScreen(&origin);
    m_top.ScreenToClient(&origin);
    EXPECT_EQ(CPoint(origin), CPoint(12, 22));
}

TEST_F(WndTest, MouseButtonsArriveInClientCoordinatesWithKeyFlags) {
    CRecordingWnd child;
    ASSERT_TRUE(CreateChild(child, CRect(10, 10, 110, 110)));
    child.Watch({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSEMOVE, WM_RBUTTONDOWN});
    SimulateMouse(&child, WM_LBUTTONDOWN, CPoint(5, 7), MK_SHIFT);
    SimulateMouse(&child, WM_MOUSEMOVE, CPoint(6, 8), MK_SHIFT);
    SimulateMouse(&child, WM_MOUSEMOVE, CPoint(6, 8), MK_SHIFT);
    SimulateMouse(&child, WM_LBUTTONUP, CPoint(6, 8));
    ASSERT_EQ(child.Messages(), (std::vector<UINT>{WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP}));
    EXPECT_EQ(child.m_log[0].wParam, MK_LBUTTON | MK_SHIFT);
    EXPECT_EQ(GET_X_LPARAM(child.m_log[0].lParam), 5);
    EXPECT_EQ(GET_Y_LPARAM(child.m_log[0].lParam), 7);
    EXPECT_EQ(child.m_log[2].wParam, 0u);
}

TEST_F(WndTest, DoubleClicksNeedTheClassStyle) {
    CRecordingWnd withDoubleClicks, without;
    ASSERT_TRUE(CreateChild(withDoubleClicks, CRect(0, 0, 50, 50), CS_DBLCLKS));
    ASSERT_TRUE(CreateChild(without, CRect(60, 0, 110, 50), 0));
    for (CRecordingWnd* window : {&withDoubleClicks, &without}) {
        window->Watch({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK});
        SimulateMouse(window, WM_LBUTTONDOWN, CPoint(1, 1));
        SimulateMouse(window, WM_LBUTTONUP, CPoint(1, 1));
        SimulateMouse(window, WM_LBUTTONDBLCLK, CPoint(1, 1));
        SimulateMouse(window, WM_LBUTTONUP, CPoint(1, 1));
    }
    EXPECT_EQ(withDoubleClicks.Messages(),
              (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}));
    EXPECT_EQ(without.Messages(),
              (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}));
}

TEST_F(WndTest, CaptureSendsMouseMessagesToTheCapturingWindowInItsCoordinates) {
    CRecordingWnd left, right;
    ASSERT_TRUE(CreateChild(left, CRect(0, 0, 100, 100)));
    ASSERT_TRUE(CreateChild(right, CRect(150, 0, 250, 100)));
    left.Watch({WM_MOUSEMOVE, WM_LBUTTONUP, WM_CAPTURECHANGED});
    right.Watch({WM_MOUSEMOVE, WM_LBUTTONUP, WM_CAPTURECHANGED});
    left.SetCapture();
    EXPECT_EQ(CWnd::GetCapture(), &left);
    SimulateMouse(&right, WM_MOUSEMOVE, CPoint(10, 20));
    ASSERT_EQ(left.Count(WM_MOUSEMOVE), 1);
    EXPECT_EQ(right.Count(WM_MOUSEMOVE), 0);
    EXPECT_EQ(GET_X_LPARAM(left.Last(WM_MOUSEMOVE)->lParam), 160);
    EXPECT_EQ(GET_Y_LPARAM(left.Last(WM_MOUSEMOVE)->lParam), 20);
    ReleaseCapture();
    EXPECT_EQ(left.Count(WM_CAPTURECHANGED), 1);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    SimulateMouse(&right, WM_MOUSEMOVE, CPoint(11, 20));
    EXPECT_EQ(right.Count(WM_MOUSEMOVE), 1);
}

TEST_F(WndTest, LeaveTrackingSendsOneLeavePerArming) {
    CRecordingWnd child, other;
    ASSERT_TRUE(CreateChild(child, CRect(0, 0, 100, 100)));
    ASSERT_TRUE(CreateChild(other, CRect(150, 0, 250, 100)));
    child.Watch({WM_MOUSELEAVE});
    SimulateMouse(&child, WM_MOUSEMOVE, CPoint(5, 5));
    TRACKMOUSEEVENT track;
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = child.m_hWnd;
    ASSERT_TRUE(TrackMouseEvent(&track));
    EXPECT_TRUE(child.IsLeaveTracked());
    SimulateMouse(&other, WM_MOUSEMOVE, CPoint(5, 5));
    EXPECT_EQ(child.Count(WM_MOUSELEAVE), 1);
    SimulateMouseLeave(&child);
    EXPECT_EQ(child.Count(WM_MOUSELEAVE), 1);

    // Arming while the pointer is elsewhere tells at once, through the queue.
    ASSERT_TRUE(TrackMouseEvent(&track));
    DispatchPostedMessages();
    EXPECT_EQ(child.Count(WM_MOUSELEAVE), 2);
}

TEST_F(WndTest, SetCursorComesBeforeEachMouseMessageAndAsksTheParentFirst) {
    class CCursorParent : public CRecordingWnd {
    public:
        BOOL m_claim = FALSE;
        BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message) override {
            if (m_claim) {
                ::SetCursor(LoadCursor(nullptr, IDC_SIZEWE));
                return TRUE;
            }
            return CRecordingWnd::OnSetCursor(window, hitTest, message);
        }
    } parent;
    ASSERT_TRUE(parent.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), &m_top, 1));
    CRecordingWnd child;
    ASSERT_TRUE(child.Create(AfxRegisterWndClass(0, LoadCursor(nullptr, IDC_HAND)), "", WS_CHILD | WS_VISIBLE,
                             CRect(0, 0, 50, 50), &parent, 2));
    child.Watch({WM_SETCURSOR, WM_MOUSEMOVE});
    SimulateMouse(&child, WM_MOUSEMOVE, CPoint(3, 3));
    ASSERT_EQ(child.Messages(), (std::vector<UINT>{WM_SETCURSOR, WM_MOUSEMOVE}));
    EXPECT_EQ(LOWORD(child.m_log[0].lParam), HTCLIENT);
    EXPECT_EQ(HIWORD(child.m_log[0].lParam), WM_MOUSEMOVE);
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_HAND));
    parent.m_claim = TRUE;
    SimulateMouse(&child, WM_MOUSEMOVE, CPoint(4, 3));
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_SIZEWE));
}

TEST_F(WndTest, KeysArriveAsVirtualKeysFollowedByCp932Characters) {
    CRecordingWnd child;
    ASSERT_TRUE(CreateChild(child, CRect(0, 0, 100, 100)));
    child.Watch({WM_KEYDOWN, WM_KEYUP, WM_CHAR, WM_SYSKEYDOWN, WM_SYSCHAR});
    child.SetFocus();
    SimulateKey(&child, 'A', true, true, false, false, "A");
    SimulateKey(&child, 'A', false, true);
    ASSERT_EQ(child.Messages(), (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYUP}));
    EXPECT_EQ(child.m_log[0].wParam, static_cast<WPARAM>('A'));
    EXPECT_EQ(child.m_log[1].wParam, static_cast<WPARAM>('A'));
    EXPECT_TRUE((child.m_log[2].lParam >> 31) & 1);

    // A double-byte character comes as its two CP932 bytes.
    child.m_log.clear();
    SimulateKey(&child, VK_PROCESSKEY, true, false, false, false, "あ");
    ASSERT_EQ(child.Count(WM_CHAR), 2);
    EXPECT_EQ(child.m_log[child.m_log.size() - 2].wParam, 0x82u);
    EXPECT_EQ(child.m_log.back().wParam, 0xA0u);

    // Alt makes the system forms.
    child.m_log.clear();
    SimulateKey(&child, 'F', true, false, false, true, "f");
    EXPECT_EQ(child.Messages(), (std::vector<UINT>{WM_SYSKEYDOWN, WM_SYSCHAR}));
}

TEST_F(WndTest, APreTranslatedKeyIsNeitherDispatchedNorTranslatedToCharacters) {
    CRecordingWnd child;
    ASSERT_TRUE(CreateChild(child, CRect(0, 0, 100, 100)));
    child.SetFocus();
    child.Watch({WM_KEYDOWN, WM_CHAR});
    child.m_consumeKeys = TRUE;
    SimulateKey(&child, 'Z', true, false, false, false, "z");
    EXPECT_TRUE(child.m_log.empty());
}

TEST_F(WndTest, KeyStateFollowsTheTranslatedKeysAndModifiers) {
    CRecordingWnd child;
    ASSERT_TRUE(CreateChild(child, CRect(0, 0, 100, 100)));
    class CStateProbe : public CRecordingWnd {};
    SimulateKey(&child, VK_CONTROL, true, false, true);
    EXPECT_LT(GetKeyState(VK_CONTROL), 0);
    SimulateKey(&child, VK_CONTROL, false);
    EXPECT_GE(GetKeyState(VK_CONTROL), 0);
    SimulateMouse(&child, WM_LBUTTONDOWN, CPoint(1, 1));
    EXPECT_LT(GetKeyState(VK_LBUTTON), 0);
    SimulateMouse(&child, WM_LBUTTONUP, CPoint(1, 1));
    EXPECT_GE(GetKeyState(VK_LBUTTON), 0);
}

TEST_F(WndTest, UnhandledRightButtonUpBecomesAContextMenuThatReachesTheParent) {
    CRecordingWnd child;
    ASSERT_TRUE(CreateChild(child, CRect(10, 10, 110, 110)));
    m_top.Watch({WM_CONTEXTMENU});
    SimulateMouse(&child, WM_RBUTTONDOWN, CPoint(4, 5));
    SimulateMouse(&child, WM_RBUTTONUP, CPoint(4, 5));
    ASSERT_EQ(m_top.Count(WM_CONTEXTMENU), 1);
    const CRecordingWnd::SEntry* menu = m_top.Last(WM_CONTEXTMENU);
    EXPECT_EQ(reinterpret_cast<HWND>(menu->wParam), child.m_hWnd);
    POINT expected{4, 5};
    child.ClientToScreen(&expected);
    EXPECT_EQ(GET_X_LPARAM(menu->lParam), expected.x);
    EXPECT_EQ(GET_Y_LPARAM(menu->lParam), expected.y);
}

TEST_F(WndTest, UnhandledWheelTurnsGoToTheParent) {
    CRecordingWnd child;
    ASSERT_TRUE(CreateChild(child, CRect(10, 10, 110, 110)));
    m_top.Watch({WM_MOUSEWHEEL});
    SimulateWheel(&child, CPoint(3, 3), -240, MK_CONTROL);
    ASSERT_EQ(m_top.Count(WM_MOUSEWHEEL), 1);
    EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(m_top.Last(WM_MOUSEWHEEL)->wParam), -240);
    EXPECT_EQ(GET_KEYSTATE_WPARAM(m_top.Last(WM_MOUSEWHEEL)->wParam), MK_CONTROL);
}

TEST_F(WndTest, TimersFireWithTheirIdentifierAndCanBeRestartedOrKilled) {
    CRecordingWnd child;
    ASSERT_TRUE(CreateChild(child, CRect(0, 0, 10, 10)));
    child.Watch({WM_TIMER});
    EXPECT_EQ(child.SetTimer(7, 400), 7u);
    EXPECT_EQ(child.GetTimerElapse(7), 400u);
    child.SetTimer(7, 20);
    EXPECT_EQ(child.GetTimerElapse(7), 20u);
    ProcessEvents(120);
    EXPECT_GE(child.Count(WM_TIMER), 2);
    EXPECT_EQ(child.Last(WM_TIMER)->wParam, 7u);
    EXPECT_TRUE(child.KillTimer(7));
    EXPECT_EQ(child.GetTimerElapse(7), 0u);
    const int fired = child.Count(WM_TIMER);
    ProcessEvents(60);
    EXPECT_EQ(child.Count(WM_TIMER), fired);
    EXPECT_FALSE(child.KillTimer(7));
}

TEST_F(WndTest, PostedMessagesFromOtherThreadsArriveInOrderAndCanBeRemoved) {
    CRecordingWnd child;
    ASSERT_TRUE(CreateChild(child, CRect(0, 0, 10, 10)));
    child.Watch({WM_APP + 1, WM_APP + 2});
    std::thread poster([&] {
        for (int i = 0; i < 100; ++i)
            PostMessage(child.m_hWnd, WM_APP + 1 + (i % 2), static_cast<WPARAM>(i), 0);
    });
    poster.join();
    // The playback stop takes away what its thread left in the queue.
    MSG message;
    ASSERT_TRUE(PeekMessage(&message, child.m_hWnd, WM_APP + 2, WM_APP + 2, PM_NOREMOVE));
    EXPECT_EQ(message.wParam, 1u);
    EXPECT_EQ(RemovePostedMessages(child.m_hWnd, WM_APP + 2, WM_APP + 2), 50);
    DispatchPostedMessages();
    ASSERT_EQ(child.Count(WM_APP + 1), 50);
    EXPECT_EQ(child.Count(WM_APP + 2), 0);
    for (size_t i = 0; i < child.m_log.size(); ++i)
        EXPECT_EQ(child.m_log[i].wParam, 2 * i);
}

TEST_F(WndTest, SendMessageFromAnotherThreadWaitsForTheUiThreadsResult) {
    class CAnswer : public CRecordingWnd {
    public:
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
            if (message == WM_APP + 5)
                return static_cast<LRESULT>(wParam * 2);
            return CRecordingWnd::WindowProc(message, wParam, lParam);
        }
    } child;
    ASSERT_TRUE(child.Create(nullptr, "", WS_CHILD, CRect(0, 0, 10, 10), &m_top, 3));
    std::atomic<LRESULT> result{0};
    std::atomic<bool> done{false};
    std::thread sender([&] {
        result = SendMessage(child.m_hWnd, WM_APP + 5, 21, 0);
        done = true;
    });
    while (!done)
        ProcessEvents(5);
    sender.join();
    EXPECT_EQ(result.load(), 42);
}

TEST_F(WndTest, DestroyTellsTheParentBeforeItsChildrenAndDropsTheirPostedMessages) {
    std::vector<std::string> log;
    auto* parent = new CRecordingWnd;
    parent->m_name = "parent";
    parent->m_sharedLog = &log;
    ASSERT_TRUE(parent->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), &m_top, 1));
    CRecordingWnd child;
    child.m_name = "child";
    child.m_sharedLog = &log;
    ASSERT_TRUE(child.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), parent, 2));
    const HWND childHandle = child.m_hWnd;
    ASSERT_TRUE(PostMessage(childHandle, WM_APP, 0, 0));
    parent->DestroyWindow();
    delete parent;
    EXPECT_EQ(log,
              (std::vector<std::string>{"create parent", "create child", "destroy parent", "destroy child"}));
    EXPECT_EQ(child.m_hWnd, nullptr);
    EXPECT_FALSE(IsWindow(childHandle));
    EXPECT_FALSE(PostMessage(childHandle, WM_APP, 0, 0));
    MSG message;
    EXPECT_FALSE(PeekMessage(&message, childHandle, 0, 0, PM_NOREMOVE));
}

TEST_F(WndTest, FocusMessagesNameTheOtherWindow) {
    CRecordingWnd first, second;
    ASSERT_TRUE(CreateChild(first, CRect(0, 0, 10, 10)));
    ASSERT_TRUE(CreateChild(second, CRect(20, 0, 30, 10)));
    first.SetFocus();
    ProcessEvents(0);
    ASSERT_EQ(CWnd::GetFocus(), &first);
    first.Watch({WM_KILLFOCUS});
    second.Watch({WM_SETFOCUS});
    EXPECT_EQ(second.SetFocus(), &first);
    ProcessEvents(0);
    EXPECT_EQ(CWnd::GetFocus(), &second);
    ASSERT_EQ(first.Count(WM_KILLFOCUS), 1);
    EXPECT_EQ(reinterpret_cast<HWND>(first.Last(WM_KILLFOCUS)->wParam), second.m_hWnd);
    ASSERT_EQ(second.Count(WM_SETFOCUS), 1);
    EXPECT_EQ(reinterpret_cast<HWND>(second.Last(WM_SETFOCUS)->wParam), first.m_hWnd);
}

TEST_F(WndTest, TextIsKeptAsCp932) {
    CRecordingWnd child;
    ASSERT_TRUE(CreateChild(child, CRect(0, 0, 10, 10)));
    child.SetWindowText("表示ソ");
    CString text;
    child.GetWindowText(text);
    EXPECT_EQ(text, CString("表示ソ"));
    EXPECT_EQ(child.GetWindowTextLength(), 6);
    char small[4];
    EXPECT_EQ(child.GetWindowText(small, 4), 3);
}

} // namespace

namespace {

TEST_F(WndTest, ABusyScopeHoldsTheProgramsOwnWorkAndItsEndDeliversIt) {
    CRecordingWnd child;
    ASSERT_TRUE(CreateChild(child, CRect(0, 0, 50, 50)));
    CRecordingWnd other;
    ASSERT_TRUE(
        other.CreateEx(0, AfxRegisterWndClass(0), "other", WS_POPUP, CRect(0, 0, 40, 40), nullptr, 0));
    ShowAndActivate(&other);
    ProcessEvents(0);
    child.Watch({WM_APP + 1, WM_PAINT, WM_SIZE});
    other.Watch({WM_CLOSE});
    {
        CBusyScope busy;
        ASSERT_TRUE(PostMessage(child.m_hWnd, WM_APP + 1, 0, 0));
        child.Invalidate(FALSE);
        // What the window system would do meanwhile: a new size, a close request.
        SimulateWidgetResize(&child, 60, 60);
        SimulateCloseRequest(&other);
        busy.Pump();
        busy.Pump();
        EXPECT_TRUE(child.m_log.empty());
        EXPECT_TRUE(other.m_log.empty());
    }
    ProcessEvents(0);
    EXPECT_EQ(child.Count(WM_APP + 1), 1);
    EXPECT_GE(child.Count(WM_PAINT), 1);
    ASSERT_EQ(child.Count(WM_SIZE), 1);
    EXPECT_EQ(LOWORD(child.Last(WM_SIZE)->lParam), 60);
    EXPECT_EQ(other.Count(WM_CLOSE), 1);
}

TEST_F(WndTest, AModalLoopInsideABusyScopeLetsTheProgramsWorkFlowUntilItEnds) {
    CRecordingWnd child;
    ASSERT_TRUE(CreateChild(child, CRect(0, 0, 50, 50)));
    child.Watch({WM_APP + 1});
    {
        CBusyScope busy;
        ASSERT_TRUE(PostMessage(child.m_hWnd, WM_APP + 1, 1, 0));
        busy.Pump();
        EXPECT_EQ(child.Count(WM_APP + 1), 0);
        // What a message box shown by the job does around its loop.
        EnterModalState(nullptr);
        ProcessEvents(0);
        EXPECT_EQ(child.Count(WM_APP + 1), 1);
        LeaveModalState(nullptr);
        ASSERT_TRUE(PostMessage(child.m_hWnd, WM_APP + 1, 2, 0));
        busy.Pump();
        EXPECT_EQ(child.Count(WM_APP + 1), 1);
    }
    ProcessEvents(0);
    EXPECT_EQ(child.Count(WM_APP + 1), 2);
}

} // namespace
