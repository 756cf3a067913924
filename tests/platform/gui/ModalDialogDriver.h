#pragma once

// Drives a modal dialog from inside its loop and holds the test to what the buttons do. The
// action returns the button that should close the dialog, 0 when it closed the dialog itself, or
// kStaysOpen when the test expects the dialog to stay open (a refused OK). A dialog that is still
// open when it should have closed fails the test, and so does any modal dialog still open once
// the action is done, unless the test opted in; either way what stays open is then cancelled, so
// that the test goes on instead of hanging.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <source_location>
#include <string>

#include "platform/gui/Dialog.h"
#include "platform/gui/GuiTestSupport.h"

class CModalDialogDriver {
public:
    static constexpr int kStaysOpen = -1;

    // Whether dialog still runs its loop: an ended dialog is hidden at once, its loop left later.
    static bool IsOpen(CDialog& dialog) { return dialog.GetSafeHwnd() && dialog.IsWindowVisible(); }

    // Queues the driving of the next modal dialog; call Run around the code that opens it.
    void Run(const std::function<void()>& open, std::function<int(CDialog&)> action,
             std::source_location where = std::source_location::current()) {
        const testing::ScopedTrace trace(where.file_name(), static_cast<int>(where.line()),
                                         "the dialog driven here");
        auto state = std::make_shared<SState>();
        RunLater(0, [state, action = std::move(action)] {
            // Code that opened no dialog has returned; the action must not run in a later one.
            if (!state->armed)
                return;
            auto* dialog = dynamic_cast<CDialog*>(GetActiveModalWindow());
            ASSERT_NE(dialog, nullptr) << "no modal dialog opened";
            state->ran = true;
            const int button = action(*dialog);
            if (button == kStaysOpen) {
                state->staysOpen = true;
                EXPECT_TRUE(IsOpen(*dialog)) << "the dialog closed, though the test expected it to stay open";
            } else {
                if (button && IsOpen(*dialog))
                    Click(*dialog, button);
                EXPECT_FALSE(IsOpen(*dialog))
                    << "the dialog stayed open after "
                    << (button ? "its button " + std::to_string(button) : "the action");
            }
            CancelRemaining(state);
        });
        open();
        state->armed = false;
        EXPECT_TRUE(state->ran) << "the dialog was never driven";
        if (!state->staysOpen) {
            EXPECT_EQ(state->cancelled, 0) << "modal dialogs were left open and cancelled";
        }
        EXPECT_EQ(GetModalDepth(), 0);
    }

    static void Click(CDialog& dialog, int id) {
        CWnd* control = dialog.GetDlgItem(id);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                           reinterpret_cast<LPARAM>(control ? control->GetSafeHwnd() : nullptr));
    }

private:
    struct SState {
        bool ran = false;
        bool staysOpen = false;
        bool armed = true;
        int cancelled = 0;
    };
    // Cancels the innermost open dialog until none is left, while the driven code still runs.
    static void CancelRemaining(const std::shared_ptr<SState>& state) {
        RunLater(0, [state] {
            if (!state->armed)
                return;
            auto* dialog = dynamic_cast<CDialog*>(GetActiveModalWindow());
            if (!dialog)
                return;
            if (IsOpen(*dialog)) {
                ++state->cancelled;
                Click(*dialog, IDCANCEL);
                if (IsOpen(*dialog))
                    dialog->EndDialog(IDCANCEL);
            }
            CancelRemaining(state);
        });
    }
};
