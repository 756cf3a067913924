// The multi-channel recording routes: rows read from the settings file, devices opened at the
// take's start, input of two fake devices recorded into the tracks of their routes, and the
// routes' editor opened by the real-time dialog's mode-setting button.

#include <filesystem>
#include <functional>

#include "midi/MidiInDevice.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/GuiTestSupport.h"
#include "platform/midi/MidiDeviceRegistry.h"
#include "recording/RecordRealtimeMultiDlg.h"
#include "recording/RecordRealtimeMultiSetting.h"
#include "resources/ResourceIds.h"
#include "tests/midi/MidiInTestSupport.h"
#include "tests/recording/RecordingTestSupport.h"
#include "ui/controls/PopupListDlg.h"

namespace {

class RecordRealtimeMultiTest : public RecordingTest {
protected:
    void SetUp() override {
        std::vector<std::unique_ptr<CMidiBackend>> backends;
        backends.push_back(std::make_unique<midi_in_test::CFakeInputBackend>(InputDeviceNames()));
        m_previous =
            CMidiDeviceRegistry::ReplaceInstance(std::make_unique<CMidiDeviceRegistry>(std::move(backends)));
        RecordingTest::SetUp();
    }
    void TearDown() override {
        RecordingTest::TearDown();
        CMidiDeviceRegistry::ReplaceInstance(std::move(m_previous));
    }
    virtual std::vector<CString> InputDeviceNames() const { return {"Keyboard", "Pads"}; }

    // Opens the dialog in the multi-channel mode, chosen in its mode list.
    CRecordRealtimeDlg* OpenMultiChannel() {
        CRecordRealtimeDlg* dialog = Open();
        if (!dialog)
            return nullptr;
        auto* mode = static_cast<CComboBox*>(dialog->GetDlgItem(IDC_RECRT_MODE));
        mode->SetCurSel(2);
        dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_RECRT_MODE, CBN_SELCHANGE),
                            reinterpret_cast<LPARAM>(mode->GetSafeHwnd()));
        return dialog;
    }
    // Runs the routes' editor by the mode-setting button; action works in it while it is open and
    // button then closes it (0: the action closed it).
    void Edit(CRecordRealtimeDlg& dialog, const std::function<void(CRecordRealtimeMultiDlg&)>& action,
              int button) {
        CModalDialogDriver().Run([&] { Click(dialog, IDC_RECRT_MODE_SETUP); },
                                 [&](CDialog& opened) {
                                     auto* editor = dynamic_cast<CRecordRealtimeMultiDlg*>(&opened);
                                     EXPECT_NE(editor, nullptr)
                                         << "the mode-setting button did not open the routes' editor";
                                     if (editor)
                                         action(*editor);
                                     return editor ? button : IDCANCEL;
                                 });
    }
    // The cells of the editor's list: device, channel, track.
    static std::vector<std::vector<CString>> Cells(CRecordRealtimeMultiDlg& editor) {
        std::vector<std::vector<CString>> cells;
        CListCtrl& list = editor.GetList();
        for (int i = 0; i < list.GetItemCount(); ++i)
            cells.push_back({list.GetItemText(i, 0), list.GetItemText(i, 1), list.GetItemText(i, 2)});
        return cells;
    }
    CString TrackName(int track) { return Song()->GetTrack(track)->GetDisplayName(true); }
    struct SRow {
        CString device;
        int channel, track;
        bool operator==(const SRow&) const = default;
    };
    static std::vector<SRow> Rows(const CRecordRealtimeMultiSetting& table) {
        std::vector<SRow> rows;
        for (int i = 0; i < table.GetRowCount(); ++i)
            rows.push_back({table.GetRow(i).deviceName, table.GetRow(i).channel, table.GetRow(i).track});
        return rows;
    }

    std::unique_ptr<CMidiDeviceRegistry> m_previous;
};

class RecordRealtimeMultiWithoutInputTest : public RecordRealtimeMultiTest {
protected:
    std::vector<CString> InputDeviceNames() const override { return {}; }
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

TEST_F(RecordRealtimeMultiTest, AddingRowsFollowsTheLastRowWrapsTheChannelAndLeavesTheTrackEmptyPastTheLast) {
    const int trackCount = Song()->GetTrackCount();
    ASSERT_LE(trackCount, 17) << "eighteen rows from track 2 pass the last track";
    CRecordRealtimeDlg* dialog = OpenMultiChannel();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(Enabled(*dialog, IDC_RECRT_MODE_SETUP));
    dialog->GetRoutes().AddRow("Pads", 0, 2);
    Edit(
        *dialog,
        [&](CRecordRealtimeMultiDlg& editor) {
            CListCtrl& list = editor.GetList();
            ASSERT_EQ(list.GetColumnCount(), 3);
            EXPECT_EQ(Cells(editor), (std::vector<std::vector<CString>>{{"Pads", "1", TrackName(2)}}));
            for (int i = 0; i < 17; ++i)
                Click(editor, IDC_RECMULTI_ADD);
            const auto cells = Cells(editor);
            ASSERT_EQ(cells.size(), 18u);
            int track = 2;
            for (int k = 0; k < 18; ++k) {
                CString channel;
                channel.Format("%d", k % 16 + 1);
                EXPECT_EQ(cells[k][0], CString("Pads")) << k;
                EXPECT_EQ(cells[k][1], channel) << k;
                EXPECT_EQ(cells[k][2], track >= 0 ? TrackName(track) : CString()) << k;
                EXPECT_EQ(static_cast<int>(list.GetItemData(k)), track) << k;
                track = track < 0 || track + 1 >= trackCount ? -1 : track + 1;
            }
        },
        IDOK);
    // The list shows channels 1..16; the table stores 0..15.
    const std::vector<SRow> rows = Rows(dialog->GetRoutes());
    ASSERT_EQ(rows.size(), 18u);
    EXPECT_EQ(rows[0], (SRow{"Pads", 0, 2}));
    EXPECT_EQ(rows[1], (SRow{"Pads", 1, 3}));
    EXPECT_EQ(rows[15], (SRow{"Pads", 15, -1}));
    EXPECT_EQ(rows[16], (SRow{"Pads", 0, -1}));
    EXPECT_EQ(rows[17], (SRow{"Pads", 1, -1}));
    EXPECT_EQ(rows[trackCount - 3].track, trackCount - 1);
    EXPECT_EQ(rows[trackCount - 2].track, -1);
}

TEST_F(RecordRealtimeMultiTest, ClearDeleteAndAddEditTheListWhileCancelKeepsTheTable) {
    CRecordRealtimeDlg* dialog = OpenMultiChannel();
    ASSERT_NE(dialog, nullptr);
    dialog->GetRoutes().AddRow("Pads", 9, 2);
    Edit(
        *dialog,
        [&](CRecordRealtimeMultiDlg& editor) {
            Click(editor, IDC_RECMULTI_CLEAR);
            EXPECT_TRUE(Cells(editor).empty());
            // The first row: the first input device, channel 1, the first track after the conductor.
            Click(editor, IDC_RECMULTI_ADD);
            Click(editor, IDC_RECMULTI_ADD);
            Click(editor, IDC_RECMULTI_ADD);
            CListCtrl& list = editor.GetList();
            list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
            list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
            Click(editor, IDC_RECMULTI_DELETE);
            EXPECT_EQ(Cells(editor), (std::vector<std::vector<CString>>{{"Keyboard", "2", TrackName(2)}}));
            EXPECT_TRUE(Boxes().empty());
        },
        IDCANCEL);
    EXPECT_EQ(Rows(dialog->GetRoutes()), (std::vector<SRow>{{"Pads", 9, 2}}));
}

TEST_F(RecordRealtimeMultiWithoutInputTest, AddingTheFirstRowWithoutAnInputDeviceWarnsAndAddsNothing) {
    CRecordRealtimeDlg* dialog = OpenMultiChannel();
    ASSERT_NE(dialog, nullptr);
    Edit(
        *dialog,
        [&](CRecordRealtimeMultiDlg& editor) {
            Click(editor, IDC_RECMULTI_ADD);
            EXPECT_TRUE(Cells(editor).empty());
        },
        IDOK);
    EXPECT_EQ(Boxes(), (std::vector<CString>{"MIDI-INデバイスが一つもありません。"}));
    EXPECT_EQ(dialog->GetRoutes().GetRowCount(), 0);
}

TEST_F(RecordRealtimeMultiTest, APresetSavedFromTheListLoadsItsRowsBack) {
    CRecordRealtimeDlg* dialog = OpenMultiChannel();
    ASSERT_NE(dialog, nullptr);
    dialog->GetRoutes().AddRow("Pads", 9, 2);
    dialog->GetRoutes().AddRow("Keyboard", 15, -1);
    Edit(
        *dialog,
        [&](CRecordRealtimeMultiDlg& editor) {
            auto* combo = static_cast<CPresetComboBox*>(editor.GetDlgItem(IDC_PRESET_COMBO));
            combo->SetWindowText("two [players]");
            Click(editor, IDC_PRESET_SAVE);
            const CString section = "Preset\\two ___SECST___players___SECED___";
            EXPECT_EQ(Stored("Dialog\\RecordRTMulti.ini", section, "Count"), CString("2"));
            EXPECT_EQ(Stored("Dialog\\RecordRTMulti.ini", section, "dat0_name"), CString("Pads"));
            EXPECT_EQ(Stored("Dialog\\RecordRTMulti.ini", section, "dat0_ch"), CString("9"));
            EXPECT_EQ(Stored("Dialog\\RecordRTMulti.ini", section, "dat1_tr"), CString("-1"));
            Click(editor, IDC_RECMULTI_CLEAR);
            combo->SetCurSel(combo->FindStringExact(-1, "two [players]"));
            editor.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PRESET_COMBO, CBN_SELCHANGE),
                               reinterpret_cast<LPARAM>(combo->GetSafeHwnd()));
            EXPECT_EQ(Cells(editor), (std::vector<std::vector<CString>>{{"Pads", "10", TrackName(2)},
                                                                        {"Keyboard", "16", ""}}));
            Click(editor, IDC_RECMULTI_CLEAR);
        },
        IDOK);
    EXPECT_EQ(dialog->GetRoutes().GetRowCount(), 0);
}

TEST_F(RecordRealtimeMultiTest, ADropDownBelowTheCellSetsItsValueAndClosesEitherWay) {
    CRecordRealtimeDlg* dialog = OpenMultiChannel();
    ASSERT_NE(dialog, nullptr);
    dialog->GetRoutes().AddRow("Gone", 4, 1);
    Edit(
        *dialog,
        [&](CRecordRealtimeMultiDlg& editor) {
            using EColumn = CRecordRealtimeMultiDlg::EColumn;
            // An unknown device name is appended to the device list and selected.
            editor.OnCellClicked(0, EColumn::kColumnDevice);
            CPopupListDlg* devices = editor.GetPopup(EColumn::kColumnDevice);
            ASSERT_NE(devices, nullptr);
            CListCtrl& deviceList = devices->GetList();
            ASSERT_EQ(deviceList.GetItemCount(), 3);
            EXPECT_EQ(deviceList.GetItemText(2, 0), CString("Gone"));
            EXPECT_EQ(deviceList.GetNextItem(-1, LVNI_SELECTED), 2);
            CRect cell;
            editor.GetList().GetSubItemRect(0, 0, LVIR_BOUNDS, cell);
            editor.GetList().ClientToScreen(&cell);
            CRect shown;
            devices->GetWindowRect(&shown);
            EXPECT_EQ(shown.Width(), 230);
            EXPECT_EQ(shown.Height(), 230);
            EXPECT_EQ(shown.top, cell.bottom) << "right below the cell";
            devices->SelectItem(1);
            devices->SendMessage(WM_COMMAND, IDOK);
            EXPECT_EQ(editor.GetPopup(EColumn::kColumnDevice), nullptr);

            // The channel list selects the cell's channel; a cancelled one changes nothing.
            editor.OnCellClicked(0, EColumn::kColumnChannel);
            CPopupListDlg* channels = editor.GetPopup(EColumn::kColumnChannel);
            ASSERT_NE(channels, nullptr);
            ASSERT_EQ(channels->GetList().GetItemCount(), 16);
            EXPECT_EQ(channels->GetList().GetItemText(15, 0), CString("16"));
            EXPECT_EQ(channels->GetList().GetNextItem(-1, LVNI_SELECTED), 4);
            channels->SelectItem(11);
            channels->SendMessage(WM_COMMAND, IDCANCEL);
            ProcessEvents(20);
            EXPECT_EQ(editor.GetPopup(EColumn::kColumnChannel), nullptr);
            EXPECT_EQ(editor.GetList().GetItemText(0, 1), CString("5"));
            editor.OnCellClicked(0, EColumn::kColumnChannel);
            channels = editor.GetPopup(EColumn::kColumnChannel);
            ASSERT_NE(channels, nullptr);
            channels->SelectItem(11);
            channels->SendMessage(WM_COMMAND, IDOK);

            // The tracks after the conductor track, with their icons; the row's track selected.
            editor.OnCellClicked(0, EColumn::kColumnTrack);
            CPopupListDlg* tracks = editor.GetPopup(EColumn::kColumnTrack);
            ASSERT_NE(tracks, nullptr);
            CListCtrl& trackList = tracks->GetList();
            ASSERT_EQ(trackList.GetItemCount(), Song()->GetTrackCount() - 1);
            EXPECT_EQ(trackList.GetItemText(0, 0), TrackName(1));
            EXPECT_EQ(trackList.GetItemData(1), 2u);
            EXPECT_EQ(trackList.GetNextItem(-1, LVNI_SELECTED), 0);
            LVITEM item{};
            item.mask = LVIF_IMAGE;
            item.iItem = 1;
            ASSERT_TRUE(trackList.GetItem(&item));
            EXPECT_EQ(item.iImage, Song()->GetTrack(2)->GetIconIndex());
            tracks->SelectItem(1);
            tracks->SendMessage(WM_COMMAND, IDOK);
            EXPECT_EQ(editor.GetPopup(EColumn::kColumnTrack), nullptr);
            EXPECT_EQ(Cells(editor), (std::vector<std::vector<CString>>{{"Pads", "12", TrackName(2)}}));
        },
        IDOK);
    EXPECT_EQ(Rows(dialog->GetRoutes()), (std::vector<SRow>{{"Pads", 11, 2}}));
}
