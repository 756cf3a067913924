#pragma once

// The real-time recording dialog on a real main frame and view (the edit dialogs' fixture):
// opened by its menu command, its input stamped by a clock the test sets, the view's playback
// thread on a stepped clock that never moves, so that the play clock stays where the run
// started it.

#include <functional>
#include <memory>
#include <vector>

#include "app/MainFrm.h"
#include "midi/MidiInEventListenerManager.h"
#include "midi/PerformThread.h"
#include "platform/gui/CmdUI.h"
#include "recording/RecordRealtimeDlg.h"
#include "resources/CommandIds.h"
#include "resources/RecordDialogIds.h"
#include "tests/dialogs/DialogTestSupport.h"
#include "tests/midi/PlaybackTestSupport.h"

class RecordingTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        if (HasFatalFailure())
            return;
        View().GetPerformThread()->SetClock(&m_clock);
        m_clock.Release();
    }
    void TearDown() override {
        if (m_frame)
            m_frame->CloseRecordDialog();
        if (m_frame && m_frame->GetSafeHwnd())
            View().StopPlayback(FALSE);
        DialogTest::TearDown();
    }

    // Opens the dialog through its menu command; null when it did not open.
    CRecordRealtimeDlg* Open() {
        m_frame->OnCmdMsg(CRecordRealtimeDlg::kCommandId, CN_COMMAND, nullptr, nullptr);
        auto* dialog = dynamic_cast<CRecordRealtimeDlg*>(m_frame->GetRecordDialog());
        if (dialog)
            dialog->SetClock([this] { return m_now; });
        return dialog;
    }
    // Input elapsed milliseconds after the play clock was last set.
    void Send(DWORD message, DWORD elapsed, HMIDIIN device = nullptr) {
        m_now = View().GetPositionChangeTime() + elapsed;
        m_frame->GetMidiInListeners()->OnShortMessage(device, message);
    }
    static DWORD Short(BYTE status, BYTE data1, BYTE data2) {
        return static_cast<DWORD>(status) | static_cast<DWORD>(data1) << 8 | static_cast<DWORD>(data2) << 16;
    }
    void Press(CRecordRealtimeDlg& dialog, int id) { Click(dialog, id); }
    // The control-change events of track 1: {tick, id, value}.
    std::vector<std::vector<int>> Controls();

    // The ways of leaving the song that ask the save question first: closing the program,
    // File > New and File > Open. A file dialog that opens all the same is cancelled.
    struct SLeaveSong {
        const char* name;
        std::function<void()> run;
    };
    std::vector<SLeaveSong> WaysToLeaveTheSong() {
        return {{"closing", [this] { m_frame->SendMessage(WM_CLOSE); }},
                {"File > New", [this] { View().OnCmdMsg(ID_FILE_NEW, CN_COMMAND, nullptr, nullptr); }},
                {"File > Open", [this] {
                     RunLater(30, [] {
                         if (CWnd* modal = GetActiveModalWindow())
                             modal->SendMessage(WM_COMMAND, IDCANCEL);
                     });
                     View().OnCmdMsg(ID_FILE_OPEN, CN_COMMAND, nullptr, nullptr);
                 }}};
    }
    // Whether the one message box shown was the save question.
    bool AskedToSave() {
        return m_messages->m_boxes.size() == 1 &&
               m_messages->m_boxes[0].text.Find("への変更を保存しますか？") != -1;
    }

    // The check mark and enabling that the frame gives a command.
    class CTestCmdUI : public CCmdUI {
    public:
        explicit CTestCmdUI(UINT id) { m_nID = id; }
        void Enable(BOOL on) override { m_enabled = on != FALSE; }
        void SetCheck(int check) override { m_checked = check; }
        bool m_enabled = true;
        int m_checked = -1;
    };

    playback_test::CSteppedClock m_clock;
    DWORD m_now = 0;
};
