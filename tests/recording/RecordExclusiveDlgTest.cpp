// The system-exclusive reception dialog on a real main frame, with fake input devices: the
// dumps of the chosen device land one step apart in the current track as one undo step.

#include <filesystem>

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
