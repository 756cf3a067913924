#pragma once

// The base of the fixtures that drive a pane of the track edit sheet in a real main frame: the
// settings live in a scratch folder with the GM definition on port A, the frame is open with its
// view at 900 x 500 and without the output pane, and TearDown releases the simulated input and
// the modifier keys and closes the frame. PrepareTracks gives the song at least three tracks
// with a plain track 1 as the current one. Also the view's command states and commands, for the
// fixtures of the panes.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/CindelApp.h"
#include "app/CindelView.h"
#include "app/MainFrm.h"
#include "editing/CommandManager.h"
#include "foundation/HostServices.h"
#include "midi/MidiEventKinds.h"
#include "panes/framework/TrackSheet.h"
#include "platform/core/File.h"
#include "platform/core/MessageSink.h"
#include "platform/gui/CmdUI.h"
#include "platform/gui/TestSupport.h"
#include "platform/gui/VirtualKeys.h"
#include "song/CindelData.h"
#include "song/Track.h"
#include "tests/platform/core/TempFolder.h"

// The state of a menu command as its update handler leaves it.
struct SCommandState : CCmdUI {
    void Enable(BOOL on) override { enabled = on != FALSE; }
    void SetCheck(int check) override { checked = check != 0; }
    bool enabled = true;
    bool checked = false;
};

inline SCommandState ViewCommandState(CCindelView& view, UINT id) {
    SCommandState state;
    state.m_nID = id;
    view.OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state, nullptr);
    return state;
}

// Sends the command to the view and lets its consequences run.
inline void RunViewCommand(CCindelView& view, UINT id) {
    view.SendMessage(WM_COMMAND, id);
    ProcessEvents(5);
}

class CSheetFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureGuiApplication();
        RegisterMidiEventKinds();
        SetIniFolder(m_folder.File("ini/"));
        CreateIniFolders();
        WriteFile("MidiOut.ini", "[PortA]\r\nDevName=\"\"\r\nModuleName=GM Level1\r\n");
        m_messages = std::make_unique<CMessageRecorder>();
        m_frame = std::make_unique<CMainFrame>();
        ASSERT_TRUE(m_frame->LoadFrame(128, WS_OVERLAPPEDWINDOW, nullptr, nullptr));
        m_frame->RestoreWindowState();
        ProcessEvents(20);
        View().HideOutputPane();
        View().SetWindowPos(nullptr, 0, 0, 900, 500, SWP_NOZORDER | SWP_NOACTIVATE);
        ProcessEvents(10);
    }

    void TearDown() override {
        ResetSimulatedInput();
        SetKeyStateDown(VK_SHIFT, false);
        SetKeyStateDown(VK_CONTROL, false);
        if (m_frame && m_frame->GetSafeHwnd())
            m_frame->DestroyWindow();
        ProcessEvents(10);
        m_frame.reset();
        m_messages.reset();
        SetIniFolder("");
    }

    // At least three tracks at 480 ticks a quarter note; track 1 is current and no rhythm track.
    void PrepareTracks() {
        CCindelData* song = View().GetData();
        ASSERT_NE(song, nullptr);
        ASSERT_EQ(song->GetResolution(), 480);
        while (song->GetTrackCount() < 3)
            song->InsertTrack(song->GetTrackCount());
        View().SetCurrentTrack(1, FALSE);
        Track()->SetRhythm(false);
    }

    // Writes a file of the scratch settings folder.
    void WriteFile(const char* name, const std::string& text) {
        CFile file;
        ASSERT_TRUE(file.Open(GetIniFolder() + name, CFile::modeCreate | CFile::modeWrite));
        file.Write(text.data(), static_cast<UINT>(text.size()));
        file.Close();
    }

    CCindelView& View() { return m_frame->GetView(); }
    CTrackSheet& Sheet() { return *View().GetTrackSheet(); }
    CTrack* Track(int index = 1) { return View().GetData()->GetTrack(index); }
    CCommandManager& History() { return *View().GetCommandManager(); }
    CString StatusText() { return m_frame->GetPaneText(CMainFrame::kPaneMessage); }

    CTempFolder m_folder;
    std::unique_ptr<CMessageRecorder> m_messages;
    std::unique_ptr<CMainFrame> m_frame;
};
