#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "foundation/HostServices.h"
#include "foundation/IniFile.h"
#include "midi/MidiOutCaptureDevice.h"
#include "panes/pianoroll/PenChordDlg.h"
#include "platform/core/Paths.h"
#include "platform/gui/GuiTestSupport.h"
#include "platform/gui/ListBox.h"
#include "platform/gui/TestSupport.h"
#include "resources/ResourceIds.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"
#include "song/Track.h"
#include "tests/platform/core/TempFolder.h"

namespace {

// A song whose current track plays on channel 4 of a port whose device records what it gets.
class CAuditionHost : public ICindelHost {
public:
    CAuditionHost() {
        m_song.InsertTrack(0)->SetConductor(true);
        m_song.InsertTrack(1)->SetChannel(3);
        m_song.SetCurrentTrackIndex(1);
        CCindelAccessor::SetHost(this);
    }
    ~CAuditionHost() override { CCindelAccessor::SetHost(nullptr); }
    CCindelData* GetData() override { return &m_song; }
    CMidiOutDevice* GetOutputDevice(int) override { return &m_device; }

    std::vector<DWORD> Sent() {
        std::vector<DWORD> sent;
        for (int i = 0; i < m_device.GetCount(); ++i)
            sent.push_back(m_device.GetAt(i).m_message);
        m_device.Clear();
        return sent;
    }

    CCindelData m_song;
    CMidiOutCaptureDevice m_device;
};

DWORD NoteOn(int key) {
    return 0x93 | static_cast<DWORD>(key) << 8 | 100 << 16;
}
DWORD NoteOff(int key) {
    return 0x83 | static_cast<DWORD>(key) << 8;
}

class PenChordDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSimulatedInput();
        SetIniFolder(m_folder.Native().c_str());
        ASSERT_TRUE(CreateDirectory(m_folder.File("MouseTool")));
        m_manager.GetChord(0)->SetName("Major");
        m_manager.GetChord(0)->SetText("0 +4 +7");
        m_manager.GetChord(1)->SetText("0 +5");
        m_manager.GetChord(2)->SetName("Empty");
    }
    void TearDown() override {
        SetIniFolder("");
        ResetSimulatedInput();
    }
    // Runs the dialog; while it is open, action works in it and returns how to close it.
    INT_PTR Run(std::function<int()> action) {
        CPenChordDlg dialog(nullptr, &m_manager);
        m_dialog = &dialog;
        RunLater(0, [&] {
            const int result = action();
            dialog.SendMessage(WM_COMMAND, MAKEWPARAM(result, BN_CLICKED), 0);
        });
        const INT_PTR result = dialog.DoModal();
        m_dialog = nullptr;
        return result;
    }
    CListBox* List(int id) const { return static_cast<CListBox*>(m_dialog->GetDlgItem(id)); }
    CString Row(int index) const {
        CString text;
        List(IDC_PEN_CHORD_LIST)->GetText(index, text);
        return text;
    }
    CString Text(int id) const {
        CString text;
        m_dialog->GetDlgItemText(id, text);
        return text;
    }
    // A user's click on a row of a list.
    void ClickRow(int id, int index) {
        CListBox* list = List(id);
        CRect rect;
        list->GetItemRect(index, &rect);
        SimulateMouse(list, WM_LBUTTONDOWN, rect.CenterPoint());
        SimulateMouse(list, WM_LBUTTONUP, rect.CenterPoint());
    }
    void Press(int id) {
        m_dialog->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                              reinterpret_cast<LPARAM>(m_dialog->GetDlgItem(id)->GetSafeHwnd()));
    }
    CString Stored(const char* key) const {
        return CIniFile(CPenChordManager::kIniFileName, CIniFile::kUserFolder)
            .GetString(CPenChordManager::kSection, key, "<none>");
    }

    CTempFolder m_folder;
    CPenChordManager m_manager;
    CPenChordDlg* m_dialog = nullptr;
};

TEST_F(PenChordDlgTest, TheListShowsEverySlotAndTheEditsChangeOnlyTheCopies) {
    EXPECT_EQ(Run([&] {
                  CListBox* slots = List(IDC_PEN_CHORD_LIST);
                  EXPECT_EQ(slots->GetCount(), 120);
                  EXPECT_EQ(Row(0), "No.001 Major");
                  EXPECT_EQ(Row(1), "No.002 ");
                  EXPECT_EQ(Row(2), "No.003 Empty");
                  EXPECT_EQ(Row(3), "No.004 未登録");
                  EXPECT_EQ(Row(119), "No.120 未登録");
                  EXPECT_EQ(slots->GetCurSel(), 0);
                  EXPECT_EQ(Text(IDC_PEN_CHORD_NAME), "Major");
                  EXPECT_EQ(Text(IDC_PEN_CHORD_OFFSETS), "0 +4 +7");

                  ClickRow(IDC_PEN_CHORD_LIST, 3);
                  EXPECT_EQ(slots->GetCurSel(), 3);
                  EXPECT_EQ(Text(IDC_PEN_CHORD_NAME), "");
                  EXPECT_EQ(Text(IDC_PEN_CHORD_OFFSETS), "");
                  // Offsets alone register the slot; the row says so at once.
                  m_dialog->SetDlgItemText(IDC_PEN_CHORD_OFFSETS, "７ ０");
                  EXPECT_EQ(Row(3), "No.004 ");
                  EXPECT_EQ(m_dialog->GetSlotCopy(3)->GetOffsets(), (std::vector<int>{0, 7}));
                  m_dialog->SetDlgItemText(IDC_PEN_CHORD_NAME, "Fifth");
                  EXPECT_EQ(Row(3), "No.004 Fifth");
                  EXPECT_EQ(slots->GetCurSel(), 3);
                  m_dialog->SetDlgItemText(IDC_PEN_CHORD_NAME, "");
                  m_dialog->SetDlgItemText(IDC_PEN_CHORD_OFFSETS, "");
                  EXPECT_EQ(Row(3), "No.004 未登録");
                  m_dialog->SetDlgItemText(IDC_PEN_CHORD_NAME, "Fifth");

                  ClickRow(IDC_PEN_CHORD_LIST, 0);
                  EXPECT_EQ(Text(IDC_PEN_CHORD_NAME), "Major");
                  // Showing a slot is no edit: the copy keeps its own text.
                  EXPECT_EQ(m_dialog->GetSlotCopy(0)->GetText(), "0 +4 +7");
                  EXPECT_EQ(m_manager.GetChord(3)->GetName(), "");
                  return IDCANCEL;
              }),
              IDCANCEL);
    EXPECT_FALSE(m_manager.GetChord(3)->IsRegistered());
    EXPECT_EQ(Stored("Name_04"), "<none>");

    EXPECT_EQ(Run([&] {
                  ClickRow(IDC_PEN_CHORD_LIST, 3);
                  m_dialog->SetDlgItemText(IDC_PEN_CHORD_NAME, "Fifth");
                  m_dialog->SetDlgItemText(IDC_PEN_CHORD_OFFSETS, "0 7");
                  return IDOK;
              }),
              IDOK);
    EXPECT_EQ(m_manager.GetChord(3)->GetName(), "Fifth");
    EXPECT_EQ(Stored("Name_04"), "Fifth");
    EXPECT_EQ(Stored("Data_04"), "0 +7");
    EXPECT_EQ(Stored("Data_01"), "0 +4 +7");
}

TEST_F(PenChordDlgTest, AChosenSampleShowsItsOffsetsWithoutTouchingTheSlot) {
    Run([&] {
        ClickRow(IDC_PEN_CHORD_SAMPLES, 3); // "7th"
        EXPECT_EQ(Text(IDC_PEN_CHORD_SAMPLE_OFFSETS), "0 +4 +7 +10");
        ClickRow(IDC_PEN_CHORD_SAMPLES, 2); // "5"
        EXPECT_EQ(Text(IDC_PEN_CHORD_SAMPLE_OFFSETS), "0 +7");
        EXPECT_EQ(Text(IDC_PEN_CHORD_OFFSETS), "0 +4 +7");
        EXPECT_EQ(List(IDC_PEN_CHORD_SAMPLES)->GetCount(), 35);
        return IDCANCEL;
    });
}

TEST_F(PenChordDlgTest, ADraggedSlotTakesItsNewNumberAndOkStoresTheNewOrder) {
    EXPECT_EQ(Run([&] {
                  CListBox* slots = List(IDC_PEN_CHORD_LIST);
                  CRect first, fourth;
                  slots->GetItemRect(0, &first);
                  slots->GetItemRect(3, &fourth);
                  SimulateMouse(slots, WM_LBUTTONDOWN, first.CenterPoint());
                  SimulateMouse(slots, WM_MOUSEMOVE, first.CenterPoint() + CPoint(0, 8), MK_LBUTTON);
                  SimulateMouse(slots, WM_MOUSEMOVE, fourth.CenterPoint(), MK_LBUTTON);
                  SimulateMouse(slots, WM_LBUTTONUP, fourth.CenterPoint());
                  EXPECT_EQ(Row(0), "No.001 ");
                  EXPECT_EQ(Row(1), "No.002 Empty");
                  EXPECT_EQ(Row(2), "No.003 Major");
                  EXPECT_EQ(Row(3), "No.004 未登録");
                  EXPECT_EQ(slots->GetCurSel(), 2);
                  EXPECT_EQ(Text(IDC_PEN_CHORD_NAME), "Major");
                  return IDOK;
              }),
              IDOK);
    EXPECT_EQ(m_manager.GetChord(2)->GetName(), "Major");
    EXPECT_EQ(m_manager.GetChord(0)->GetOffsets(), (std::vector<int>{0, 5}));
    EXPECT_EQ(Stored("Name_03"), "Major");
    EXPECT_EQ(Stored("Data_01"), "0 +5");
}

TEST_F(PenChordDlgTest, TheAuditionSoundsTheBaseKeyAndTheChordAndReleasesThemLater) {
    CAuditionHost host;
    m_manager.GetChord(1)->SetText("0 +4 +100 -200");
    Run([&] {
        EXPECT_EQ(Text(IDC_PEN_CHORD_BASE_KEY), "60");
        Press(IDC_PEN_CHORD_AUDITION);
        // The base key always sounds, so the offset 0 sounds it twice.
        EXPECT_EQ(host.Sent(), (std::vector<DWORD>{NoteOn(60), NoteOn(60), NoteOn(64), NoteOn(67)}));
        EXPECT_EQ(m_dialog->GetTimerElapse(CPenChordDlg::kAuditionTimer), 400u);
        // A second audition first releases what still sounds.
        ClickRow(IDC_PEN_CHORD_LIST, 1);
        m_dialog->SetDlgItemText(IDC_PEN_CHORD_BASE_KEY, "１２０");
        Press(IDC_PEN_CHORD_AUDITION);
        EXPECT_EQ(host.Sent(), (std::vector<DWORD>{NoteOff(60), NoteOff(60), NoteOff(64), NoteOff(67),
                                                   NoteOn(120), NoteOn(120), NoteOn(124)}));
        m_dialog->SendMessage(WM_TIMER, CPenChordDlg::kAuditionTimer);
        EXPECT_EQ(host.Sent(), (std::vector<DWORD>{NoteOff(120), NoteOff(120), NoteOff(124)}));
        m_dialog->SendMessage(WM_TIMER, CPenChordDlg::kAuditionTimer);
        EXPECT_TRUE(host.Sent().empty());

        // Notes still sounding when the dialog closes are released.
        Press(IDC_PEN_CHORD_AUDITION);
        host.Sent();
        return IDCANCEL;
    });
    EXPECT_EQ(host.Sent(), (std::vector<DWORD>{NoteOff(120), NoteOff(120), NoteOff(124)}));
}

TEST_F(PenChordDlgTest, WithoutACurrentTrackTheAuditionIsSilent) {
    Run([&] {
        Press(IDC_PEN_CHORD_AUDITION);
        EXPECT_EQ(m_dialog->GetTimerElapse(CPenChordDlg::kAuditionTimer), 0u);
        return IDCANCEL;
    });
}

} // namespace
