#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QWidget>

#include "../AppTestSupport.h"
#include "DisplayTestSupport.h"
#include "platform/gui/TestSupport.h"
#include "song/CindelData.h"
#include "ui/frame/CustomToolBar.h"
#include "ui/frame/ToolBarButtons.h"

namespace {

unsigned long WindowIdOf(QWidget* widget) {
    return widget ? static_cast<unsigned long>(widget->window()->winId()) : 0;
}

std::string Number(int value) {
    return std::to_string(value);
}

// Moves the pointer to the middle of widget's area and clicks there, as the user does.
void ClickAt(QWidget* widget, QRect area) {
    const QPoint point = widget->mapToGlobal(area.center());
    RunDisplayTool("xdotool mousemove " + Number(point.x()) + " " + Number(point.y()) + " click 1");
}

QWidget* OpenPopup() {
    QWidget* popup = QApplication::activePopupWidget();
    return popup && popup->isVisible() ? popup : nullptr;
}

class MainFrmDesktopTest : public CAppTest {
protected:
    void SetUp() override {
        if (!DisplayIsReady())
            GTEST_SKIP() << "no X display with a window manager";
        CAppTest::SetUp();
        ShowAndActivate(m_frame.get());
        ASSERT_TRUE(Managed(Frame()));
        ASSERT_TRUE(Activate(Frame()));
    }
    void TearDown() override {
        if (DisplayIsReady())
            CAppTest::TearDown();
    }

    QWidget* Frame() { return m_frame->GetWidget()->window(); }

    // Whether the window manager has taken the window in (mapped it and lists it).
    static bool Managed(QWidget* window) {
        return WaitUntil([window] {
            const auto stacked = StackedClientWindows();
            return std::find(stacked.begin(), stacked.end(), WindowIdOf(window)) != stacked.end();
        });
    }
    static bool Activate(QWidget* window) {
        RunDisplayTool("xdotool windowactivate --sync " + Number(static_cast<int>(WindowIdOf(window))));
        return WaitUntil([window] { return QApplication::activeWindow() == window; });
    }
    // The shown top-level window other than the frame, its menus and tips.
    QWidget* OtherWindow() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget != Frame() && widget->isVisible() && !qobject_cast<QMenu*>(widget) &&
                widget->windowType() != Qt::ToolTip && widget->windowType() != Qt::Popup)
                return widget;
        }
        return nullptr;
    }
    // Clicks the frame's status bar, away from every other window, and tells whether window
    // stays above the frame once the window manager has handled the click.
    bool StaysAboveTheClickedFrame(QWidget* window) {
        const QRect frame = Frame()->frameGeometry();
        const QPoint corner(frame.left() + 8, frame.bottom() - 6);
        if (window->frameGeometry().contains(corner))
            return false;
        RunDisplayTool("xdotool mousemove " + Number(corner.x()) + " " + Number(corner.y()) + " click 1");
        // The manager has handled the click once it activated the frame or raised it to the top;
        // over a modal dialog it may do neither.
        WaitUntil(
            [this] {
                const auto stacked = StackedClientWindows();
                return (!stacked.empty() && stacked.back() == WindowIdOf(Frame())) ||
                       RunDisplayTool("xprop -root _NET_ACTIVE_WINDOW")
                               .find(QString::number(WindowIdOf(Frame()), 16).toStdString()) !=
                           std::string::npos;
            },
            1500);
        ProcessEvents(200);
        const auto stacked = StackedClientWindows();
        const auto frameAt = std::find(stacked.begin(), stacked.end(), WindowIdOf(Frame()));
        const auto windowAt = std::find(stacked.begin(), stacked.end(), WindowIdOf(window));
        return frameAt != stacked.end() && windowAt != stacked.end() && windowAt > frameAt;
    }
};

} // namespace

TEST_F(MainFrmDesktopTest, TheRecordingWindowsStayAboveTheFrameWhenItIsClicked) {
    for (UINT command : {ID_EDIT_REALTIME_RECORDING, ID_EDIT_STEP_RECORDING, ID_EDIT_EXCLUSIVE_RECEPTION}) {
        m_frame->SendMessage(WM_COMMAND, command);
        QWidget* window = nullptr;
        ASSERT_TRUE(WaitUntil([&] { return (window = OtherWindow()) != nullptr; })) << command;
        ASSERT_TRUE(Managed(window)) << command;
        EXPECT_TRUE(StaysAboveTheClickedFrame(window)) << command;
        // The command again closes its window.
        m_frame->SendMessage(WM_COMMAND, command);
        EXPECT_TRUE(WaitUntil([this] { return OtherWindow() == nullptr; })) << command;
    }
}

TEST_F(MainFrmDesktopTest, AModalDialogStaysAboveTheFrameWhenItIsClicked) {
    bool above = false;
    RunLater(30, [&] {
        auto* dialog = dynamic_cast<CDialog*>(GetActiveModalWindow());
        ASSERT_NE(dialog, nullptr);
        if (Managed(dialog->GetWidget()))
            above = StaysAboveTheClickedFrame(dialog->GetWidget());
        dialog->EndDialog(IDCANCEL);
    });
    m_frame->SendMessage(WM_COMMAND, ID_FILE_PREFERENCES);
    EXPECT_TRUE(above);
}

TEST_F(MainFrmDesktopTest, AltAndALetterOpensTheFramesMenuFromTheToolBarControls) {
    CCustomToolBarManager* bars = CCustomToolBarManager::GetInstance();
    ASSERT_NE(bars, nullptr);
    auto child = [bars](UINT id) -> QWidget* {
        CToolBarChildArray& children = bars->GetChildren(id);
        CWnd* window = children.GetSize() > 0 ? dynamic_cast<CWnd*>(children[0]) : nullptr;
        return window ? window->GetWidget() : nullptr;
    };
    QWidget* gate = child(kToolBarChildGate);
    auto* track = qobject_cast<QComboBox*>(child(kToolBarChildTrack));
    auto* quantize = qobject_cast<QComboBox*>(child(kToolBarChildQuantize));
    ASSERT_TRUE(gate && track && quantize);
    ASSERT_GT(track->count(), 1);

    struct SCase {
        const char* name;
        std::function<void()> focus;
        const char* key;
    };
    const SCase cases[] = {
        {"a click in the Gate field", [&] { ClickAt(gate, gate->rect()); }, "alt+f"},
        {"a track picked with the mouse",
         [&] {
             ClickAt(track, track->rect());
             ASSERT_TRUE(WaitUntil([] { return OpenPopup() != nullptr; }));
             QAbstractItemView* list = track->view();
             ClickAt(list->viewport(), list->visualRect(list->model()->index(1, 0)));
             ASSERT_TRUE(WaitUntil([] { return OpenPopup() == nullptr; }));
             EXPECT_EQ(View().GetData()->GetCurrentTrackIndex(), 1);
         },
         "alt+e"},
        {"the quantize list opened and closed",
         [&] {
             ClickAt(quantize, quantize->rect());
             ASSERT_TRUE(WaitUntil([] { return OpenPopup() != nullptr; }));
             RunDisplayTool("xdotool key Escape");
             ASSERT_TRUE(WaitUntil([] { return OpenPopup() == nullptr; }));
         },
         "alt+p"},
        {"a click in the Gate field", [&] { ClickAt(gate, gate->rect()); }, "alt+t"},
    };
    for (const SCase& test : cases) {
        ASSERT_TRUE(Activate(Frame())) << test.name;
        test.focus();
        ProcessEvents(100);
        RunDisplayTool(std::string("xdotool key ") + test.key);
        EXPECT_TRUE(WaitUntil([] { return qobject_cast<QMenu*>(OpenPopup()) != nullptr; }))
            << test.key << " after " << test.name;
        RunDisplayTool("xdotool key Escape Escape");
        WaitUntil([] { return OpenPopup() == nullptr; });
    }
}
