#pragma once

// The curve dialogs over the event-graph fixture: a command's modal dialog is driven while its
// loop runs, and the message boxes are recorded.

#include <functional>

#include "editing/SelectionRoll.h"
#include "foundation/IniFile.h"
#include "panes/curves/CurveCommands.h"
#include "platform/gui/Button.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/GuiTestSupport.h"
#include "tests/panes/eventgraph/EventGraphTestSupport.h"
#include "tests/platform/gui/ModalDialogDriver.h"

class CurveDialogTest : public EventGraphTest {
protected:
    void SetUp() override {
        EventGraphTest::SetUp();
        // The registry is the process's: no custom shape survives an earlier test.
        CCurveFormulaManager::GetInstance().RemoveCustomCurves();
    }

    // Runs the command through the view; action works in the innermost modal dialog and returns
    // the button that closes it (0: it closed the dialog itself; kStaysOpen: the test expects it to
    // stay open). A dialog that stays open otherwise fails the test.
    static constexpr int kStaysOpen = CModalDialogDriver::kStaysOpen;
    void RunCommand(UINT command, std::function<int(CDialog&)> action,
                    std::source_location where = std::source_location::current()) {
        RunModal([&] { View().OnCmdMsg(command, CN_COMMAND, nullptr, nullptr); }, action, where);
    }
    // The same for a dialog that trigger opens.
    void RunModal(const std::function<void()>& trigger, std::function<int(CDialog&)> action,
                  std::source_location where = std::source_location::current()) {
        CModalDialogDriver().Run(trigger, std::move(action), where);
    }
    static void Click(CDialog& dialog, int id) {
        CWnd* control = dialog.GetDlgItem(id);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                           reinterpret_cast<LPARAM>(control ? control->GetSafeHwnd() : nullptr));
    }
    static void Notify(CDialog& dialog, int id, UINT code) {
        CWnd* control = dialog.GetDlgItem(id);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, code),
                           reinterpret_cast<LPARAM>(control ? control->GetSafeHwnd() : nullptr));
    }
    static CString Text(CDialog& dialog, int id) {
        CString text;
        dialog.GetDlgItemText(id, text);
        return text;
    }
    static bool Enabled(CDialog& dialog, int id) {
        CWnd* control = dialog.GetDlgItem(id);
        return control && control->IsWindowEnabled();
    }
    static bool IsDlgChecked(CDialog& dialog, int id) { return dialog.IsDlgButtonChecked(id) == BST_CHECKED; }
    static bool Visible(CDialog& dialog, int id) {
        CWnd* control = dialog.GetDlgItem(id);
        return control && control->IsWindowVisible();
    }
    // An event-graph selection of pane 0's content over [from, to) of track 1.
    void SelectGraph(int from, int to) {
        View().SetSelection(new CSelectionEventGraph(1, from, 0, to, 16384, Pane().GetContentKind()));
    }
    CString Stored(const char* file, const char* section, const char* key) {
        CIniFile ini(file, CIniFile::kUserFolder);
        return ini.GetString(section, key, "<none>");
    }
};
