#pragma once

// The edit-operation dialogs on a real main frame and view: settings in a temporary folder,
// every output port without a device, track 1 as the current track holding a few selected notes,
// and message boxes recorded. Dialogs are opened through the view's menu commands and driven by
// their controls while their modal loop runs.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "app/CindelApp.h"
#include "app/CindelView.h"
#include "app/MainFrm.h"
#include "editing/CommandManager.h"
#include "editing/SelectionTrack.h"
#include "foundation/HostServices.h"
#include "foundation/IniFile.h"
#include "platform/core/File.h"
#include "platform/core/MessageSink.h"
#include "platform/gui/Button.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/GuiTestSupport.h"
#include "platform/gui/TestSupport.h"
#include "song/CindelData.h"
#include "song/EventNote.h"
#include "song/Track.h"
#include "tests/platform/core/TempFolder.h"
#include "tests/platform/gui/ModalDialogDriver.h"

class DialogTest : public ::testing::Test {
protected:
    struct SNote {
        int tick, key, gate, velocity;
        bool operator==(const SNote& other) const {
            return tick == other.tick && key == other.key && gate == other.gate && velocity == other.velocity;
        }
    };

    void SetUp() override {
        SetIniFolder(m_folder.File("ini/"));
        CreateIniFolders();
        WriteFile("MidiOut.ini", "[PortA]\r\nDevName=\"\"\r\nModuleName=GM Level1\r\n");
        m_messages = std::make_unique<CMessageRecorder>();
        m_frame = std::make_unique<CMainFrame>();
        ASSERT_TRUE(m_frame->LoadFrame(128, WS_OVERLAPPEDWINDOW, nullptr, nullptr));
        m_frame->RestoreWindowState();
        ProcessEvents(20);
        CCindelData* song = Song();
        ASSERT_NE(song, nullptr);
        ASSERT_EQ(song->GetResolution(), 480);
        while (song->GetTrackCount() < 3)
            song->InsertTrack(song->GetTrackCount());
        View().SetCurrentTrack(1, FALSE);
        for (int i = Track()->GetEventCount() - 1; i >= 0; --i)
            if (Track()->GetEvent(i)->GetType() == kEventTypeNote)
                Track()->RemoveEvent(i);
    }
    void TearDown() override {
        if (m_frame && m_frame->GetSafeHwnd())
            m_frame->DestroyWindow();
        ProcessEvents(10);
        m_frame.reset();
        m_messages.reset();
        SetIniFolder("");
    }

    void WriteFile(const char* name, const std::string& text) {
        CFile file;
        ASSERT_TRUE(file.Open(GetIniFolder() + name, CFile::modeCreate | CFile::modeWrite));
        file.Write(text.data(), static_cast<UINT>(text.size()));
        file.Close();
    }

    CCindelView& View() { return m_frame->GetView(); }
    CCindelData* Song() { return View().GetData(); }
    CTrack* Track() { return Song()->GetTrack(1); }
    CCommandManager& History() { return *View().GetCommandManager(); }

    // Puts a note into track 1 outside the history, selected unless told otherwise.
    void AddNote(int tick, int key, int gate, int velocity, bool selected = true) {
        auto note = std::make_unique<CEventNote>(key, velocity, gate);
        note->SetSelectionState(selected ? 1 : 0);
        Track()->InsertEventKeepEnd(tick, std::move(note));
    }
    // The view's selection over [from, to) of every track; the notes keep the marks AddNote gave.
    void Select(int from, int to) { View().SetSelection(new CSelectionAllTrack(from, to)); }
    std::vector<SNote> Notes() {
        std::vector<SNote> notes;
        for (int i = 0; i < Track()->GetEventCount(); ++i) {
            const CEventBase* event = Track()->GetEvent(i);
            if (event->GetType() != kEventTypeNote)
                continue;
            const auto* note = static_cast<const CEventNote*>(event);
            notes.push_back({note->GetTick(), note->GetKey(), note->GetGate(), note->GetVelocity()});
        }
        return notes;
    }

    // Runs the view's menu command; while its dialog is open, action works in the innermost modal
    // dialog and returns the button that closes it (0: the action closed it itself; kStaysOpen: the
    // test expects it to stay open). A dialog that stays open otherwise fails the test.
    static constexpr int kStaysOpen = CModalDialogDriver::kStaysOpen;
    void RunCommand(UINT command, std::function<int(CDialog&)> action,
                    std::source_location where = std::source_location::current()) {
        CModalDialogDriver().Run([&] { View().OnCmdMsg(command, CN_COMMAND, nullptr, nullptr); },
                                 [&](CDialog& dialog) {
                                     m_dialog = &dialog;
                                     return action(dialog);
                                 },
                                 where);
        m_dialog = nullptr;
    }
    // Cancels every modal dialog still open, for a test that leaves them open on purpose.
    static void CancelRemaining() {
        RunLater(0, [] {
            if (auto* dialog = dynamic_cast<CDialog*>(GetActiveModalWindow())) {
                Click(*dialog, IDCANCEL);
                CancelRemaining();
            }
        });
    }
    // The template of the innermost modal dialog; 0 when none.
    static UINT ActiveTemplate() {
        auto* dialog = dynamic_cast<CDialog*>(GetActiveModalWindow());
        return dialog ? dialog->GetTemplateId() : 0;
    }
    static void Click(CDialog& dialog, int id) {
        CWnd* control = dialog.GetDlgItem(id);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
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
    // A radio button or check box clicked as the user would.
    static void Check(CDialog& dialog, int id) { static_cast<CButton*>(dialog.GetDlgItem(id))->Click(); }
    CString Stored(const char* file, const char* section, const char* key) {
        return CIniFile(file, CIniFile::kUserFolder).GetString(section, key, "<none>");
    }
    std::vector<CString> Boxes() {
        std::vector<CString> texts;
        for (const auto& box : m_messages->m_boxes)
            texts.push_back(box.text);
        return texts;
    }

    CTempFolder m_folder;
    std::unique_ptr<CMessageRecorder> m_messages;
    std::unique_ptr<CMainFrame> m_frame;
    CDialog* m_dialog = nullptr;
};
