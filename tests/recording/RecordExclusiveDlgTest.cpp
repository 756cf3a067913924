// The system-exclusive reception dialog on a real main frame, with fake input devices: the
// dumps of the chosen device land one step apart in the current track as one undo step.

#include <filesystem>

#include "editing/CommandEventSingle.h"
#include "platform/gui/SpinButtonCtrl.h"
#include "song/EventMisc.h"
#include "ui/controls/EditInt.h"

#include "midi/EventExclusive.h"
#include "midi/MidiInDevice.h"
#include "platform/midi/MidiDeviceRegistry.h"
#include "recording/RecordExclusiveDlg.h"
#include "tests/midi/MidiInTestSupport.h"
#include "tests/recording/RecordingTestSupport.h"

namespace {

class RecordExclusiveDlgTest : public RecordingTest {
protected:
    void SetUp() override {
        std::vector<std::unique_ptr<CMidiBackend>> backends;
        backends.push_back(
            std::make_unique<midi_in_test::CFakeInputBackend>(std::vector<CString>{"Keyboard", "Pads"}));
        m_previous =
            CMidiDeviceRegistry::ReplaceInstance(std::make_unique<CMidiDeviceRegistry>(std::move(backends)));
        RecordingTest::SetUp();
    }
    void TearDown() override {
        RecordingTest::TearDown();
        CMidiDeviceRegistry::ReplaceInstance(std::move(m_previous));
    }

    CRecordExclusiveDlg* OpenWith(const std::string& device) {
        std::filesystem::create_directories((GetIniFolder() + "Dialog").GetString());
        WriteFile("Dialog/RecordExc.ini", "[General]\r\nMidiInDevice=" + device + "\r\nStep=10\r\n");
        m_frame->OnCmdMsg(CRecordExclusiveDlg::kCommandId, CN_COMMAND, nullptr, nullptr);
        return dynamic_cast<CRecordExclusiveDlg*>(m_frame->GetRecordDialog());
    }
    static void Dump(CRecordExclusiveDlg& dialog, HMIDIIN device) {
        const BYTE bytes[] = {0xF0, 0x43, 0x10, 0xF7};
        dialog.OnLongMessage(device, bytes, sizeof bytes);
    }
    // The system-exclusive events of track 1: {tick, text}.
    std::vector<std::pair<int, CString>> Dumps() {
        std::vector<std::pair<int, CString>> dumps;
        for (int i = 0; i < Track()->GetEventCount(); ++i)
            if (auto* event = dynamic_cast<CEventExclusive*>(Track()->GetEvent(i)))
                dumps.emplace_back(event->GetTick(), event->GetDataText());
        return dumps;
    }

    std::unique_ptr<CMidiDeviceRegistry> m_previous;
};

} // namespace

TEST(RecordExclusiveText, BytesBecomeLowerCaseHexadecimalWords) {
    const BYTE bytes[] = {0xF0, 0x43, 0x10, 0xF7};
    EXPECT_EQ(CRecordExclusiveDlg::MakeDataText(bytes, 4), CString("f0h 43h 10h f7h"));
    EXPECT_EQ(CRecordExclusiveDlg::MakeDataText(bytes, 0), CString(""));
}

TEST_F(RecordExclusiveDlgTest, ThreeDumpsLandOneStepApartAsOneUndoStep) {
    View().SetPlayPosition(0, FALSE, nullptr, TRUE);
    CRecordExclusiveDlg* dialog = OpenWith("Keyboard");
    ASSERT_NE(dialog, nullptr);
    HMIDIIN device = dialog->GetDevice()->GetHandle();
    ASSERT_NE(device, nullptr);
    const int undo = History().GetUndoCount();
    for (int i = 0; i < 3; ++i)
        Dump(*dialog, device);
    const std::vector<std::pair<int, CString>> expected = {
        {0, "f0h 43h 10h f7h"}, {10, "f0h 43h 10h f7h"}, {20, "f0h 43h 10h f7h"}};
    EXPECT_EQ(Dumps(), expected);
    EXPECT_EQ(View().GetPlayPosition(), 30);
    // Closing commits the take as one step.
    m_frame->CloseRecordDialog();
    ASSERT_EQ(History().GetUndoCount(), undo + 1);
    EXPECT_EQ(History().GetUndoCommand()->GetName(), CString("エクスクルーシブ受信"));
    View().OnCmdMsg(57643, CN_COMMAND, nullptr, nullptr);
    EXPECT_TRUE(Dumps().empty());
}

TEST_F(RecordExclusiveDlgTest, OtherDevicesAndAnUnconnectedChoiceRecordNothing) {
    CRecordExclusiveDlg* dialog = OpenWith("Keyboard");
    ASSERT_NE(dialog, nullptr);
    CMidiInDevice* pads = CMidiInDeviceManager::GetInstance().OpenByName("Pads");
    ASSERT_NE(pads->GetHandle(), nullptr);
    Dump(*dialog, pads->GetHandle());
    Dump(*dialog, nullptr);
    CMidiInDevice::Release(pads);
    EXPECT_TRUE(Dumps().empty());
    EXPECT_FALSE(dialog->IsCollecting());

    m_frame->CloseRecordDialog();
    dialog = OpenWith("Gone");
    ASSERT_NE(dialog, nullptr);
    auto* combo = static_cast<CComboBox*>(dialog->GetDlgItem(IDC_RECEXC_DEVICE));
    CString selected;
    combo->GetLBText(combo->GetCurSel(), selected);
    EXPECT_EQ(selected, CString("Gone"));
    EXPECT_EQ(combo->GetCount(), 3);
    Dump(*dialog, dialog->GetDevice()->GetHandle());
    EXPECT_TRUE(Dumps().empty());
}

TEST_F(RecordExclusiveDlgTest, DumpsNotYetCommittedAreAskedAboutAndCancelKeepsSongAndDumps) {
    CRecordExclusiveDlg* dialog = OpenWith("Keyboard");
    ASSERT_NE(dialog, nullptr);
    HMIDIIN device = dialog->GetDevice()->GetHandle();
    size_t dumps = 0;
    for (const SLeaveSong& way : WaysToLeaveTheSong()) {
        Dump(*dialog, device);
        Dump(*dialog, device);
        dumps += 2;
        const int undo = History().GetUndoCount();
        m_messages->Clear();
        m_messages->QueueReply(IDCANCEL);
        way.run();
        ProcessEvents(20);
        ASSERT_TRUE(m_frame->GetSafeHwnd()) << way.name << ": closed without asking";
        EXPECT_TRUE(AskedToSave()) << way.name;
        EXPECT_EQ(Dumps().size(), dumps) << way.name;
        EXPECT_FALSE(dialog->IsCollecting()) << way.name;
        ASSERT_EQ(History().GetUndoCount(), undo + 1) << way.name;
        EXPECT_EQ(History().GetUndoCommand()->GetName(), CString("エクスクルーシブ受信")) << way.name;
    }
}

namespace {

// Answers the save question with No, as a dump arrives while it is shown.
class CDumpDuringQuestion : public CMessageRecorder {
public:
    int ShowMessageBox(const CString& text, UINT type) override {
        if (m_during)
            m_during();
        QueueReply(IDNO);
        return CMessageRecorder::ShowMessageBox(text, type);
    }
    std::function<void()> m_during;
};

} // namespace

TEST_F(RecordExclusiveDlgTest, DumpsOfAReplacedSongNeverEnterTheNewOne) {
    // The old recorder gives up its place first, so that the new one is the sink.
    m_messages.reset();
    auto recorder = std::make_unique<CDumpDuringQuestion>();
    CDumpDuringQuestion* question = recorder.get();
    m_messages = std::move(recorder);
    CRecordExclusiveDlg* dialog = OpenWith("Keyboard");
    ASSERT_NE(dialog, nullptr);
    HMIDIIN device = dialog->GetDevice()->GetHandle();
    Dump(*dialog, device);
    question->m_during = [&] { Dump(*dialog, device); };
    View().OnCmdMsg(ID_FILE_NEW, CN_COMMAND, nullptr, nullptr);
    ASSERT_EQ(m_messages->m_boxes.size(), 1u);
    ASSERT_FALSE(dialog->IsCollecting()) << "the dump that came during the question went with the old song";
    EXPECT_EQ(History().GetUndoCount(), 0);

    // A song opened without a question (as from the command line) takes none of them either.
    const CString path = m_folder.File("opened.zms");
    {
        CCindelData song;
        song.InsertTrack(0)->SetConductor(true);
        song.InsertTrack(1)->InsertEvent(1920, std::make_unique<CEventEndOfTrack>());
        ASSERT_TRUE(song.SaveToFile(path, nullptr));
    }
    View().SetCurrentTrack(1, FALSE);
    Dump(*dialog, device);
    ASSERT_TRUE(View().OpenFile(path));
    ASSERT_FALSE(dialog->IsCollecting());

    // The next edit is the new song's first step, and undoing it keeps the track's end.
    View().SetCurrentTrack(1, FALSE);
    auto note = std::make_unique<CEventNote>(60, 100, 120);
    ASSERT_TRUE(
        View().ExecuteCommand(new CCommandEventInsertSingle(0, std::move(note), -1), TRUE, TRUE, TRUE));
    ASSERT_EQ(History().GetUndoCount(), 1);
    EXPECT_NE(History().GetUndoCommand()->GetName(), CString("エクスクルーシブ受信"));
    View().OnCmdMsg(57643, CN_COMMAND, nullptr, nullptr);
    const CTrack* track = Song()->GetTrack(1);
    ASSERT_GT(track->GetEventCount(), 0);
    EXPECT_EQ(track->GetEvent(track->GetEventCount() - 1)->GetType(), kEventTypeEndOfTrack);
}

TEST_F(RecordExclusiveDlgTest, TheStepFieldSetsTheStepTypedOrSpunAndIsStored) {
    View().SetPlayPosition(0, FALSE, nullptr, TRUE);
    CRecordExclusiveDlg* dialog = OpenWith("Keyboard");
    ASSERT_NE(dialog, nullptr);
    HMIDIIN device = dialog->GetDevice()->GetHandle();
    static_cast<CEdit*>(dialog->GetDlgItem(IDC_RECEXC_STEP))->SetWindowText("25");
    Dump(*dialog, device);
    static_cast<CSpinButtonCtrl*>(dialog->GetDlgItem(IDC_RECEXC_STEP_SPIN))->Step(TRUE);
    Dump(*dialog, device);
    static_cast<CEdit*>(dialog->GetDlgItem(IDC_RECEXC_STEP))->SetWindowText("20000"); // above 9999
    Dump(*dialog, device);
    std::vector<int> ticks;
    for (const auto& dump : Dumps())
        ticks.push_back(dump.first);
    EXPECT_EQ(ticks, (std::vector<int>{0, 25, 51}));
    EXPECT_EQ(View().GetPlayPosition(), 51 + 9999);
    m_frame->CloseRecordDialog();
    EXPECT_EQ(Stored("Dialog\\RecordExc.ini", "General", "Step"), CString("9999"));
}

TEST_F(RecordExclusiveDlgTest, AMessageOfNoBytesIsNoEvent) {
    View().SetPlayPosition(0, FALSE, nullptr, TRUE);
    CRecordExclusiveDlg* dialog = OpenWith("Keyboard");
    ASSERT_NE(dialog, nullptr);
    const BYTE none[] = {0xF0};
    dialog->OnLongMessage(dialog->GetDevice()->GetHandle(), none, 0);
    EXPECT_TRUE(Dumps().empty());
    EXPECT_FALSE(dialog->IsCollecting());
    EXPECT_EQ(View().GetPlayPosition(), 0);
}
