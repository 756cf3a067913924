#pragma once

// The edit-operation dialogs on a main frame with its view: a normal current track, the commands
// run through the view as the menu runs them, the dialog driven from inside its modal loop by
// control id, and boxes answered by the recorder.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/CindelView.h"
#include "editing/CommandManager.h"
#include "editing/SelectionTrack.h"
#include "foundation/HostServices.h"
#include "platform/core/Paths.h"
#include "platform/gui/CmdUI.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/GuiTestSupport.h"
#include "platform/gui/TestSupport.h"
#include "platform/gui/TreeCtrl.h"
#include "song/CindelData.h"
#include "song/EventNote.h"
#include "song/Track.h"
#include "tests/app/AppTestSupport.h"
#include "tests/platform/gui/ModalDialogDriver.h"

class EditDialogTest : public CAppTest {
protected:
    static constexpr int kTrack = 2;

    void SetUp() override {
        CAppTest::SetUp();
        CreateDirectory(GetIniFolder() + "Dialog");
        Song()->SetCurrentTrackIndex(kTrack);
    }

    CCindelData* Song() { return View().GetData(); }
    CTrack* Track(int track = kTrack) { return Song()->GetTrack(track); }
    int Undos() { return View().GetCommandManager()->GetUndoCount(); }
    void Run(UINT id) { View().OnCmdMsg(id, CN_COMMAND, nullptr, nullptr); }

    // Whether the test expects the dialog to close by its action or to stay open (a refused OK).
    enum class EEnd { kCloses, kStaysOpen };
    // Runs command id; action gets the dialog once its modal loop runs and closes it by its
    // buttons. A dialog that stays open when it should have closed fails the test and is cancelled.
    void RunWithDialog(UINT id, std::function<void(CDialog&)> action, EEnd end = EEnd::kCloses,
                       std::source_location where = std::source_location::current()) {
        CModalDialogDriver().Run([&] { Run(id); }, Acting(std::move(action), end), where);
    }
    // The same for a dialog object run here.
    static INT_PTR RunModal(CDialog& dialog, std::function<void(CDialog&)> action, EEnd end = EEnd::kCloses,
                            std::source_location where = std::source_location::current()) {
        INT_PTR result = -1;
        CModalDialogDriver().Run([&] { result = dialog.DoModal(); }, Acting(std::move(action), end), where);
        return result;
    }
    static std::function<int(CDialog&)> Acting(std::function<void(CDialog&)> action, EEnd end) {
        return [action = std::move(action), end](CDialog& dialog) {
            action(dialog);
            return end == EEnd::kStaysOpen ? CModalDialogDriver::kStaysOpen : 0;
        };
    }
    static void Click(CDialog& dialog, int id) {
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                           reinterpret_cast<LPARAM>(dialog.GetDlgItem(id)->m_hWnd));
    }
    static void Check(CDialog& dialog, int id, bool on) {
        dialog.CheckDlgButton(id, on ? BST_CHECKED : BST_UNCHECKED);
        Click(dialog, id);
    }
    // Types text into an edit: its EN_CHANGE reaches the dialog as the user's would.
    static void Type(CDialog& dialog, int id, const CString& text) { dialog.SetDlgItemText(id, text); }
    static CString Text(CDialog& dialog, int id) {
        CString text;
        dialog.GetDlgItemText(id, text);
        return text;
    }
    static void SelectCombo(CDialog& dialog, int id, int index) {
        auto* combo = static_cast<CComboBox*>(dialog.GetDlgItem(id));
        combo->SetCurSel(index);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(combo->m_hWnd));
    }
    // The item of tree whose text is text, searched depth first.
    static HTREEITEM FindTreeItem(CTreeCtrl& tree, const CString& text, HTREEITEM parent = TVI_ROOT) {
        for (HTREEITEM item = tree.GetChildItem(parent); item; item = tree.GetNextSiblingItem(item)) {
            if (tree.GetItemText(item) == text)
                return item;
            if (HTREEITEM found = FindTreeItem(tree, text, item))
                return found;
        }
        return nullptr;
    }

    void AddNote(int tick, int key, int gate = 120, int track = kTrack) {
        auto note = std::make_unique<CEventNote>(key, 100, gate);
        note->SetTick(tick);
        Track(track)->InsertEvent(tick, std::move(note));
    }
    template <class TEvent> void AddEvent(int tick, std::unique_ptr<TEvent> event, int track = kTrack) {
        event->SetTick(tick);
        Track(track)->InsertEvent(tick, std::move(event));
    }
    // Selects [from, to) of the current track and marks its events.
    void SelectRange(int from, int to) {
        auto* selection = new CSelectionTrack(kTrack, from, to);
        View().SetSelection(selection);
        selection->ApplyMarks(false);
    }
    int CountEvents(int type, int track = kTrack) {
        int count = 0;
        for (int i = 0; i < Track(track)->GetEventCount(); ++i)
            count += Track(track)->GetEvent(i)->GetType() == type ? 1 : 0;
        return count;
    }
    // The check mark that the view's update handler of id sets; -1 without a handler.
    int CheckOf(UINT id) {
        struct CCheckCmdUI : CCmdUI {
            void SetCheck(int check) override { m_check = check; }
            int m_check = 0;
        } state;
        state.m_nID = id;
        return state.DoUpdate(&View(), FALSE) ? state.m_check : -1;
    }
    bool BoxShown(const char* text) {
        for (const auto& box : m_messages->m_boxes) {
            if (box.text == text)
                return true;
        }
        return false;
    }
};
