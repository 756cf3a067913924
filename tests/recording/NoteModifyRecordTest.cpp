// The note-modify mode of the real-time recording dialog on a real frame: played notes replace
// the existing notes they are matched with.

#include <utility>

#include "platform/midi/MidiDeviceRegistry.h"
#include "recording/RealtimeRecorder.h"
#include "recording/RecordRealtimeNoteModifyDlg.h"
#include "tests/platform/midi/FakeMidiBackend.h"
#include "tests/recording/RecordingTestSupport.h"

namespace {

class NoteModifyRecordTest : public RecordingTest {
protected:
    // Opens the dialog in mode 1 with the chord 60, 64, 67 at 960 and starts a take at 0.
    CRecordRealtimeDlg* StartTake(BYTE target) {
        for (int key : {60, 64, 67})
            AddNote(960, key, 240, 100, false);
        CRecordRealtimeDlg* dialog = Open();
        if (!dialog)
            return nullptr;
        dialog->GetRecorder().Settings().mode = 1;
        dialog->GetRecorder().Settings().countIn = 0;
        dialog->GetRecorder().Settings().startChecked = false;
        dialog->GetRecorder().NoteModifySettings() = SNoteModifySettings();
        dialog->GetRecorder().NoteModifySettings().target = target;
        View().SetPlayPosition(0, FALSE, nullptr, FALSE);
        dialog->GetRecorder().StartRecording();
        return dialog;
    }
    // Input at exactly tick of the take's play clock.
    void At(int tick, DWORD message) {
        DWORD elapsed = 0;
        while (CRealtimeRecorder::ComputeTick(View().GetPlayPosition(), View().GetTempo(), 100,
                                              Song()->GetResolution(), elapsed) < tick)
            ++elapsed;
        Send(message, elapsed);
    }
};

} // namespace

TEST_F(NoteModifyRecordTest, OneKeyReplacesTheNearestChordWithThePlayedTimingAndTheOldKeys) {
    CRecordRealtimeDlg* dialog = StartTake(0);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(View().GetPlayPosition(), 0);
    At(970, Short(0x90, 72, 90));
    At(1100, Short(0x80, 72, 0));
    dialog->GetRecorder().OnBeforeEdit();
    EXPECT_EQ(Notes(), (std::vector<SNote>{{970, 60, 130, 90}, {970, 64, 130, 90}, {970, 67, 130, 90}}));
}

TEST_F(NoteModifyRecordTest, TargetOneTakesTheNearestKeyAndFarKeysDoNothing) {
    CRecordRealtimeDlg* dialog = StartTake(1);
    ASSERT_NE(dialog, nullptr);
    At(100, Short(0x90, 62, 90)); // more than a quarter before the chord
    At(200, Short(0x80, 62, 0));
    At(950, Short(0x90, 65, 90));
    At(950, Short(0x80, 65, 0));
    dialog->GetRecorder().OnBeforeEdit();
    EXPECT_EQ(Notes(), (std::vector<SNote>{{950, 64, 1, 90}, {960, 60, 240, 100}, {960, 67, 240, 100}}));
}

TEST_F(NoteModifyRecordTest, KeysHeldAtTheStopKeepTheirNotes) {
    CRecordRealtimeDlg* dialog = StartTake(2);
    ASSERT_NE(dialog, nullptr);
    At(2000, Short(0x90, 40, 70)); // event order: the chord, however far away
    dialog->GetRecorder().OnBeforeEdit();
    const std::vector<SNote> notes = Notes();
    ASSERT_EQ(notes.size(), 3u) << "the held key's notes are not lost";
    for (const SNote& note : notes) {
        EXPECT_EQ(note.tick, 2000);
        EXPECT_EQ(note.velocity, 70);
        EXPECT_GE(note.gate, 1);
    }
}

TEST_F(NoteModifyRecordTest, TheSettingDialogCopiesItsChoicesBackOnOkAndTheyAreStored) {
    CRecordRealtimeDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    dialog->GetRecorder().Settings().mode = 1;
    RunLater(0, [&] {
        auto* settings = dynamic_cast<CRecordRealtimeNoteModifyDlg*>(GetActiveModalWindow());
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(settings->IsDlgButtonChecked(IDC_RECNM_TICK_PLAYED), BST_CHECKED);
        Check(*settings, IDC_RECNM_TARGET_ORDER);
        Check(*settings, IDC_RECNM_NOTE_PLAYED);
        Check(*settings, IDC_RECNM_GATE_KEEP);
        Click(*settings, IDOK);
    });
    Press(*dialog, IDC_RECRT_MODE_SETUP);
    const SNoteModifySettings& values = dialog->GetRecorder().NoteModifySettings();
    EXPECT_EQ(values.target, 2);
    EXPECT_TRUE(values.note);
    EXPECT_FALSE(values.gate);
    EXPECT_TRUE(values.tick);
    m_frame->CloseRecordDialog();
    EXPECT_EQ(Stored("Dialog\\RecordRT.ini", "NoteModify", "Target"), CString("2"));
    EXPECT_EQ(Stored("Dialog\\RecordRT.ini", "NoteModify", "Gate"), CString("0"));
}

namespace {

// Port A sends to a fake output device, and the MIDI thru echoes always.
class NoteModifyOutputTest : public NoteModifyRecordTest {
protected:
    void SetUp() override {
        auto backend = std::make_unique<CFakeMidiBackend>(std::vector<CString>{"Fake"});
        m_backend = backend.get();
        std::vector<std::unique_ptr<CMidiBackend>> backends;
        backends.push_back(std::move(backend));
        m_previous =
            CMidiDeviceRegistry::ReplaceInstance(std::make_unique<CMidiDeviceRegistry>(std::move(backends)));
        NoteModifyRecordTest::SetUp();
        if (HasFatalFailure())
            return;
        WriteFile("MidiOut.ini", "[PortA]\r\nDevName=\"Fake\"\r\nModuleName=GM Level1\r\n");
        WriteFile("MidiIn.ini", "[General]\r\nCh=0\r\nEchoBackMode=2\r\n");
        View().ExchangeMidiOutSettings(FALSE);
        View().ExchangeMidiInSettings(FALSE);
        Track()->SetPort(0);
        Track()->SetChannel(3);
    }
    void TearDown() override {
        NoteModifyRecordTest::TearDown();
        CMidiDeviceRegistry::ReplaceInstance(std::move(m_previous));
    }
    // The note messages sent to the device since the last call, as {status, key}.
    std::vector<std::pair<int, int>> SentNotes() {
        std::vector<std::pair<int, int>> notes;
        for (const auto& write : m_backend->m_recorder.Take())
            if (!write.block && write.bytes.size() == 3 && (write.bytes[0] & 0xE0) == 0x80)
                notes.emplace_back(write.bytes[0], write.bytes[1]);
        return notes;
    }

    CFakeMidiBackend* m_backend = nullptr;
    std::unique_ptr<CMidiDeviceRegistry> m_previous;
};

} // namespace

TEST_F(NoteModifyOutputTest, StartingAgainWhileAKeyIsHeldReleasesTheNotesItSounds) {
    CRecordRealtimeDlg* dialog = StartTake(0);
    ASSERT_NE(dialog, nullptr);
    At(970, Short(0x90, 72, 90));
    EXPECT_EQ(SentNotes(), (std::vector<std::pair<int, int>>{{0x93, 60}, {0x93, 64}, {0x93, 67}}));
    Press(*dialog, IDC_RECRT_START);
    ASSERT_TRUE(dialog->GetRecorder().IsRecording());
    std::vector<std::pair<int, int>> offs;
    for (const auto& sent : SentNotes())
        if (sent.first == 0x83)
            offs.push_back(sent);
    EXPECT_EQ(offs, (std::vector<std::pair<int, int>>{{0x83, 60}, {0x83, 64}, {0x83, 67}}));
    At(1100, Short(0x80, 72, 0)); // the key of the discarded take: nothing more
    dialog->GetRecorder().OnBeforeEdit();
    EXPECT_EQ(Notes(), (std::vector<SNote>{{960, 60, 240, 100}, {960, 64, 240, 100}, {960, 67, 240, 100}}));
}
