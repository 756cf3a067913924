// The track monitor bar in a main frame, its customisation and presets, and the play monitor
// sheet of the view.

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <vector>

#include "app/CindelView.h"
#include "app/MainFrm.h"
#include "foundation/IniFile.h"
#include "midi/MidiOutDevice.h"
#include "panes/monitors/PlayMonitorSheet.h"
#include "panes/monitors/TrackMonitorBar.h"
#include "panes/monitors/TrackMonitorBarCustomizeDlg.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/GuiTestSupport.h"
#include "platform/gui/InsertMark.h"
#include "platform/gui/TestSupport.h"
#include "resources/CommandIds.h"
#include "resources/TrackMonitorResourceIds.h"
#include "song/CindelData.h"
#include "song/PianoRollOnionskin.h"
#include "song/Track.h"
#include "tests/panes/framework/SheetTestSupport.h"
#include "tests/platform/gui/ModalDialogDriver.h"

namespace {

using SPartInfo = CTrackMonitorBarCustomizeDlg::SPartInfo;

// Writes down what is sent and keeps the mirror, from any thread.
class CRecordingDevice : public CMidiOutDevice {
public:
    bool SendShort(DWORD message) override {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_sent.push_back(message);
        }
        GetState().Update(message);
        return true;
    }
    std::vector<DWORD> Take() {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<DWORD> sent;
        sent.swap(m_sent);
        return sent;
    }

private:
    std::mutex m_mutex;
    std::vector<DWORD> m_sent;
};

class TrackMonitorBarTest : public CSheetFrameTest {
protected:
    CTrackMonitorBar* Bar() { return CTrackMonitorBar::GetInstance(); }
    CTrackMonitorWnd* Strip() { return Bar()->GetMonitorWnd(); }
    // Runs the customisation with parts in use and presses OK, which closes the dialog unless
    // refused says it must stay open; the boxes it showed.
    std::vector<CString> CustomizeAndConfirm(std::vector<SPartInfo> parts, bool refused = false) {
        m_messages->m_boxes.clear();
        CModalDialogDriver().Run(
            [&] { m_frame->OnCmdMsg(ID_VIEW_CUSTOMIZE_TRACK_MONITOR_BAR, CN_COMMAND, nullptr, nullptr); },
            [&](CDialog& opened) {
                auto* dialog = dynamic_cast<CTrackMonitorBarCustomizeDlg*>(&opened);
                EXPECT_NE(dialog, nullptr);
                if (!dialog)
                    return static_cast<int>(IDCANCEL);
                dialog->SetUsedParts(parts);
                dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
                return refused ? CModalDialogDriver::kStaysOpen : 0;
            });
        std::vector<CString> boxes;
        for (const auto& box : m_messages->m_boxes)
            boxes.push_back(box.text);
        return boxes;
    }
};

} // namespace

TEST_F(TrackMonitorBarTest, AFirstStartShowsTheFourteenDefaultPartsInABarOf908Pixels) {
    ASSERT_NE(Bar(), nullptr);
    EXPECT_EQ(Strip()->GetPartCount(), 14);
    EXPECT_EQ(Bar()->CalcFixedLayout(FALSE, TRUE).cx, 908);
    EXPECT_EQ(Bar()->CalcFixedLayout(FALSE, TRUE).cy, 30);
    CString title;
    Bar()->GetWindowText(title);
    EXPECT_EQ(title, "トラックモニターバー");
}

TEST_F(TrackMonitorBarTest, TheBarToggleHidesAndShowsItAndRunsTheLoopOnlyWhileVisible) {
    Bar()->UpdateTarget(FALSE);
    const bool visible = Bar()->IsVisible() != FALSE;
    EXPECT_EQ(Strip()->HasThread(), visible);
    m_frame->OnCmdMsg(ID_VIEW_TRACK_MONITOR_BAR, CN_COMMAND, nullptr, nullptr);
    ProcessEvents(10);
    EXPECT_NE(Bar()->IsVisible() != FALSE, visible);
    EXPECT_EQ(Strip()->HasThread(), !visible);
    m_frame->OnCmdMsg(ID_VIEW_TRACK_MONITOR_BAR, CN_COMMAND, nullptr, nullptr);
    ProcessEvents(10);
    EXPECT_EQ(Bar()->IsVisible() != FALSE, visible);
}

TEST_F(TrackMonitorBarTest, TheCustomisationRefusesNoPartsAndMoreThanAHundred) {
    const SPartInfo velocity{CTrackMonitorPart::kTypeVelocity, 20, "V", 0x123456, 0};
    EXPECT_EQ(CustomizeAndConfirm({}, true), std::vector<CString>{"１つ以上のパーツが必要です。"});
    EXPECT_EQ(CustomizeAndConfirm(std::vector<SPartInfo>(101, velocity), true),
              std::vector<CString>{"パーツが多すぎです。"});
    EXPECT_EQ(Strip()->GetPartCount(), 14);
    EXPECT_TRUE(CustomizeAndConfirm(std::vector<SPartInfo>(100, velocity)).empty());
    EXPECT_EQ(Strip()->GetPartCount(), 100);
    // The layout file holds the new list.
    CTrackMonitorWnd reread;
    ASSERT_TRUE(reread.LoadLayoutFrom(CTrackMonitorWnd::GetLayoutPath(), nullptr));
    ASSERT_EQ(reread.GetPartCount(), 100);
    EXPECT_EQ(SPartInfo::FromPart(reread.GetPart(99)), velocity);
}

TEST_F(TrackMonitorBarTest, AnotherWindowTakingTheMouseEndsAPartDragWithoutADrop) {
    RunLater(0, [] {
        auto* dialog = dynamic_cast<CTrackMonitorBarCustomizeDlg*>(GetActiveModalWindow());
        ASSERT_NE(dialog, nullptr);
        auto* list = dynamic_cast<CListCtrl*>(dialog->GetDlgItem(IDC_TMB_USED));
        ASSERT_NE(list, nullptr);
        const std::vector<SPartInfo> before = dialog->GetUsedParts();
        CRect row;
        ASSERT_TRUE(list->GetItemRect(1, &row, LVIR_BOUNDS));
        const CPoint at(30, row.CenterPoint().y);
        SimulateMouse(list, WM_LBUTTONDOWN, at);
        SimulateMouse(list, WM_MOUSEMOVE, at + CPoint(12, 0), MK_LBUTTON);
        ASSERT_EQ(CWnd::GetCapture(), dialog);
        ASSERT_TRUE(list->GetItemRect(4, &row, LVIR_BOUNDS));
        CPoint over(30, row.CenterPoint().y);
        list->ClientToScreen(&over);
        dialog->ScreenToClient(&over);
        SimulateMouse(dialog, WM_MOUSEMOVE, over, MK_LBUTTON);
        RECT mark;
        EXPECT_TRUE(GetInsertMarkRect(list, &mark));

        list->SetCapture();
        EXPECT_FALSE(GetInsertMarkRect(list, &mark));
        ReleaseCapture();
        SimulateMouse(dialog, WM_LBUTTONUP, over);
        EXPECT_EQ(dialog->GetUsedParts(), before);
        dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });
    m_frame->OnCmdMsg(ID_VIEW_CUSTOMIZE_TRACK_MONITOR_BAR, CN_COMMAND, nullptr, nullptr);
}

TEST_F(TrackMonitorBarTest, PresetEntriesRoundTripAndBadOnesAreSkipped) {
    CIniFile ini("Dialog\\TrackMonitorBarCustomize.ini", CIniFile::kUserFolder);
    const std::vector<SPartInfo> parts = {
        {3, 28, "a,b", 0xFFD9B3, 10}, {1, 158, "", 0, 0}, {4, 376, "", 0, 0}};
    CTrackMonitorBarCustomizeDlg::WriteParts(&ini, "Preset\\Mine", parts);
    EXPECT_EQ(ini.GetString("Preset\\Mine", "Data000", ""), "3,28,a__COMMA__b,16767411,10");
    EXPECT_EQ(CTrackMonitorBarCustomizeDlg::ReadParts(&ini, "Preset\\Mine"), parts);

    ini.WriteInt("Broken", "Count", 100000);
    ini.WriteString("Broken", "Data000", "3,28,x,255");       // four fields
    ini.WriteString("Broken", "Data001", "3,28,x,255,7,9");   // six fields
    ini.WriteString("Broken", "Data002", "9,9999,y,255,300"); // held to its ranges
    const auto read = CTrackMonitorBarCustomizeDlg::ReadParts(&ini, "Broken");
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0], (SPartInfo{5, 128, "y", 255, 127}));
    EXPECT_EQ(read[0].CreatePart()->GetType(), CTrackMonitorPart::kTypeVelocity);
}

TEST_F(TrackMonitorBarTest, ThePlayMonitorShowsARowPerChannelOfEveryOpenPortWithLiveParts) {
    CRecordingDevice portA;
    CRecordingDevice portB;
    auto* sheet = static_cast<CPlayMonitorSheet*>(View().GetPlayMonitorSheet());
    sheet->SetPorts({{0, &portA, nullptr}, {1, &portB, nullptr}});
    CCindelData* song = View().GetData();
    ASSERT_GE(song->GetTrackCount(), 2);
    CTrack* track = song->GetTrack(1);
    track->SetPort(1);
    track->SetChannel(2);
    track->SetName("");
    View().OnCmdMsg(ID_VIEW_PERFORMANCE_MONITOR, CN_COMMAND, nullptr, nullptr);
    ProcessEvents(10);
    ASSERT_TRUE(sheet->IsShown());
    EXPECT_EQ(View().GetActiveSheet(), sheet);
    ASSERT_EQ(sheet->GetRowCount(), 32);
    const auto& row = sheet->GetRow(16 + 2);
    EXPECT_EQ(row.port, 1);
    EXPECT_EQ(row.channel, 2);
    EXPECT_EQ(row.tracks, std::vector<int>{1});
    EXPECT_EQ(row.parts.size(), 14u);
    EXPECT_TRUE(sheet->GetRow(0).tracks.empty());
    EXPECT_EQ(sheet->GetContentWidth(), sheet->GetPartsWidth() + 128);
    EXPECT_EQ(sheet->GetPartsWidth(), 32 + 895 + 2);

    // Port A channel 1 gets volume 77: the first row's VOL gauge shows it on the next frame.
    portA.SendShort(0x4D07B0);
    CRect dirty;
    sheet->DrawFrame(&dirty);
    EXPECT_EQ(sheet->GetRow(0).parts[2]->GetItemValue(1), 77);
    EXPECT_FALSE(dirty.IsRectEmpty());
    // A step of the first row's pan, taken by the drawing thread.
    sheet->GetRow(0).parts[4]->SetPressState(CTrackMonitorPart::kPressSingleDown);
    for (int wait = 0; wait < 100 && sheet->GetRow(0).parts[4]->GetItemValue(1) != 63; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(portA.Take(), (std::vector<DWORD>{0x4D07B0, 0x3F0AB0}));

    // Hiding the sheet stops its thread and gives the bar back to the current track.
    View().OnCmdMsg(ID_VIEW_PERFORMANCE_MONITOR, CN_COMMAND, nullptr, nullptr);
    ProcessEvents(10);
    EXPECT_FALSE(sheet->IsShown());
    EXPECT_FALSE(sheet->HasThread());
    EXPECT_EQ(sheet->GetRowCount(), 0);
}

TEST_F(TrackMonitorBarTest, ThePlayMonitorsLabelsMuteAndSelectTracks) {
    CRecordingDevice portA;
    auto* sheet = static_cast<CPlayMonitorSheet*>(View().GetPlayMonitorSheet());
    sheet->SetPorts({{0, &portA, nullptr}});
    CCindelData* song = View().GetData();
    while (song->GetTrackCount() < 3)
        song->InsertTrack(song->GetTrackCount());
    for (int index = 1; index < 3; ++index) {
        song->GetTrack(index)->SetPort(0);
        song->GetTrack(index)->SetChannel(0);
    }
    View().OnCmdMsg(ID_VIEW_PERFORMANCE_MONITOR, CN_COMMAND, nullptr, nullptr);
    ProcessEvents(10);
    ASSERT_EQ(sheet->GetRow(0).tracks, (std::vector<int>{1, 2}));
    const int left = sheet->GetPartsWidth();
    // The icon box of the second label mutes track 2; a click on the first one's name selects it.
    SimulateMouse(sheet, WM_LBUTTONDOWN, CPoint(left + 128 + 8, 14));
    SimulateMouse(sheet, WM_LBUTTONUP, CPoint(left + 128 + 8, 14));
    EXPECT_FALSE(song->GetTrack(2)->IsPlay());
    SimulateMouse(sheet, WM_LBUTTONDOWN, CPoint(left + 60, 14));
    SimulateMouse(sheet, WM_LBUTTONUP, CPoint(left + 60, 14));
    EXPECT_EQ(song->GetCurrentTrackIndex(), 1);
    View().OnCmdMsg(ID_VIEW_PERFORMANCE_MONITOR, CN_COMMAND, nullptr, nullptr);
    ProcessEvents(10);
}

TEST_F(TrackMonitorBarTest, CtrlAndShiftOnAPlayMonitorLabelPickOnionSkinTracksForEveryTrackWhenShared) {
    CRecordingDevice portA;
    auto* sheet = static_cast<CPlayMonitorSheet*>(View().GetPlayMonitorSheet());
    sheet->SetPorts({{0, &portA, nullptr}});
    CCindelData* song = View().GetData();
    while (song->GetTrackCount() < 4)
        song->InsertTrack(song->GetTrackCount());
    for (int index = 1; index < 4; ++index) {
        song->GetTrack(index)->SetPort(0);
        song->GetTrack(index)->SetChannel(0);
        song->GetTrack(index)->SetRhythm(false);
    }
    View().SetCurrentTrack(1, FALSE);
    View().GetTrackSheet()->GetSettings().saveOnionskinPerTrack = false;
    View().OnCmdMsg(ID_VIEW_PERFORMANCE_MONITOR, CN_COMMAND, nullptr, nullptr);
    ProcessEvents(10);
    ASSERT_EQ(sheet->GetRow(0).tracks, (std::vector<int>{1, 2, 3}));
    const auto name = [&](int column) { return CPoint(sheet->GetPartsWidth() + 128 * column + 60, 14); };
    const auto listed = [&](int track) {
        const CPianoRollOnionskin* skin = song->GetTrack(track)->GetOnionskin();
        std::vector<int> tracks;
        for (int i = 0; i < skin->m_tracks.GetSize(); ++i)
            tracks.push_back(skin->m_tracks[i]);
        return skin->m_bOn && skin->m_nMode == CPianoRollOnionskin::kModeListed ? tracks
                                                                                : std::vector<int>{-1};
    };

    // Ctrl toggles a track in the list, Shift shows it alone; one setting serves every track.
    SimulateMouse(sheet, WM_LBUTTONDOWN, name(2), MK_CONTROL);
    SimulateMouse(sheet, WM_LBUTTONUP, name(2));
    SimulateMouse(sheet, WM_LBUTTONDOWN, name(1), MK_CONTROL);
    SimulateMouse(sheet, WM_LBUTTONUP, name(1));
    for (int track = 0; track < song->GetTrackCount(); ++track)
        EXPECT_EQ(listed(track), (std::vector<int>{2, 3})) << track;
    SimulateMouse(sheet, WM_LBUTTONDOWN, name(1), MK_SHIFT);
    SimulateMouse(sheet, WM_LBUTTONUP, name(1));
    EXPECT_EQ(listed(0), std::vector<int>{2});
    EXPECT_EQ(listed(3), std::vector<int>{2});
    EXPECT_EQ(song->GetCurrentTrackIndex(), 1);
    View().OnCmdMsg(ID_VIEW_PERFORMANCE_MONITOR, CN_COMMAND, nullptr, nullptr);
    ProcessEvents(10);
}
