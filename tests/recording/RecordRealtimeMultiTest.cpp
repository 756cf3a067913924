// The multi-channel recording routes: rows read from the settings file, devices opened at the
// take's start, and input of two fake devices recorded into the tracks of their routes.

#include <filesystem>

#include "midi/MidiInDevice.h"
#include "platform/midi/MidiDeviceRegistry.h"
#include "recording/RecordRealtimeMultiSetting.h"
#include "tests/midi/MidiInTestSupport.h"
#include "tests/recording/RecordingTestSupport.h"

namespace {

class RecordRealtimeMultiTest : public RecordingTest {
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

    std::unique_ptr<CMidiDeviceRegistry> m_previous;
};

int NoteCount(const CTrack* track) {
    int count = 0;
    for (int i = 0; i < track->GetEventCount(); ++i)
        count += track->GetEvent(i)->GetType() == kEventTypeNote ? 1 : 0;
    return count;
}

} // namespace

TEST_F(RecordRealtimeMultiTest, RoutesOfTwoDevicesRecordIntoTheirTracks) {
    std::filesystem::create_directories((GetIniFolder() + "Dialog").GetString());
    WriteFile("Dialog/RecordRT.ini", "[Multi]\r\nCount=4\r\ndat0_name=Keyboard\r\ndat0_ch=0\r\ndat0_tr=1\r\n"
                                     "dat1_name=Pads\r\ndat1_ch=9\r\ndat1_tr=1\r\n"
                                     "dat2_name=\r\ndat2_ch=3\r\ndat2_tr=1\r\n"
                                     "dat3_name=Pads\r\ndat3_ch=9\r\ndat3_tr=2\r\n");
    CRecordRealtimeDlg* dialog = Open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetRoutes().GetRowCount(), 3) << "the row without a device name is skipped";
    dialog->GetRecorder().Settings().mode = 2;
    dialog->GetRecorder().StartRecording();
    ASSERT_NE(dialog->GetRoutes().GetRow(0).device, nullptr);
    HMIDIIN keyboard = dialog->GetRoutes().GetRow(0).device->GetHandle();
    HMIDIIN pads = dialog->GetRoutes().GetRow(1).device->GetHandle();
    ASSERT_NE(keyboard, nullptr);
    ASSERT_NE(pads, nullptr);
    EXPECT_EQ(dialog->GetRoutes().FindTrack(pads, 9), 2) << "the later row of a device and channel wins";
    Send(Short(0x90, 60, 90), 100, keyboard);
    Send(Short(0x99, 36, 90), 100, pads);
    Send(Short(0x91, 62, 90), 100, keyboard); // channel 2 of the keyboard has no route
    Send(Short(0x90, 64, 90), 100, nullptr);  // the PC keys find no route
    Send(Short(0x80, 60, 0), 300, keyboard);
    Send(Short(0x89, 36, 0), 300, pads);
    Send(Short(0x81, 62, 0), 300, keyboard);
    Send(Short(0x80, 64, 0), 300, nullptr);
    Press(*dialog, IDC_RECRT_STOP);
    EXPECT_EQ(NoteCount(Song()->GetTrack(1)), 1);
    EXPECT_EQ(NoteCount(Song()->GetTrack(2)), 1);
}

TEST(RecordRealtimeMultiSetting, CountIsHeldToTheLimitAndRowsRoundTrip) {
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "multi_setting_XXXXXX";
    std::string pattern = folder.string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::string path = pattern + "/routes.ini";
    {
        FILE* file = fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        fputs("[P]\r\nCount=2000000000\r\ndat0_name=X\r\ndat0_ch=99\r\ndat0_tr=2\r\n", file);
        fclose(file);
    }
    CIniFile ini(path.c_str(), 0);
    CRecordRealtimeMultiSetting routes;
    routes.Exchange(false, &ini, "P");
    ASSERT_EQ(routes.GetRowCount(), 1);
    EXPECT_EQ(routes.GetRow(0).channel, 15);
    routes.AddRow("Y", 4, -1);
    routes.Exchange(true, &ini, "Q");
    CRecordRealtimeMultiSetting again;
    again.Exchange(false, &ini, "Q");
    ASSERT_EQ(again.GetRowCount(), 2);
    EXPECT_EQ(again.GetRow(1).deviceName, CString("Y"));
    EXPECT_EQ(again.GetRow(1).channel, 4);
    EXPECT_EQ(again.GetRow(1).track, -1);
    std::filesystem::remove_all(pattern);
}
