#include <gtest/gtest.h>

#include <vector>

#include "PianoRollTestSupport.h"
#include "foundation/IniFile.h"
#include "midi/MidiOutCaptureDevice.h"
#include "panes/pianoroll/PianoRollChordDlg.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/GuiTestSupport.h"
#include "platform/gui/ListBox.h"
#include "resources/ResourceIds.h"
#include "song/PianoRollChord.h"
#include "song/ScaleChord.h"

namespace {

// The roll's host with a current track on channel 3 (0-based 2) of a recording device.
class CGuideHost : public CPianoRollTestHost {
public:
    CGuideHost() {
        m_song->GetTrack(1)->SetChannel(2);
        m_song->GetTrack(1)->SetDefaultVelocity(80);
    }
    CMidiOutDevice* GetOutputDevice(int) override { return &m_device; }
    std::vector<DWORD> Sent() {
        std::vector<DWORD> sent;
        for (int i = 0; i < m_device.GetCount(); ++i)
            sent.push_back(m_device.GetAt(i).m_message);
        m_device.Clear();
        return sent;
    }
    CMidiOutCaptureDevice m_device;
};

DWORD NoteOn(int key) {
    return 0x92 | static_cast<DWORD>(key) << 8 | 80 << 16;
}
DWORD NoteOff(int key) {
    return 0x82 | static_cast<DWORD>(key) << 8;
}

class PianoRollChordTest : public PianoRollTest {
protected:
    void SetUp() override {
        PianoRollTest::SetUp();
        CCindelAccessor::SetHost(&m_guideHost);
        ASSERT_TRUE(CreateDirectory(m_folder.File("Dialog")));
        SizeRoll(400, 16 + 12 * 24);
        m_roll->GetVScrollWnd()->SetPos(127 - 71, TRUE); // key 71 (B) at the top
        ResetSimulatedInput();
    }
    CPianoRollChord& Guide() { return *m_guideHost.m_song->GetPianoRollChord(); }
    // The row colour of key in the roll at x.
    BYTE RowAt(int x, int key) { return RollPixel(x, m_roll->KeyToRollY(key) + 2); }
    static void Select(CDialog& dialog, int listId, int row) {
        auto* list = static_cast<CListBox*>(dialog.GetDlgItem(listId));
        list->SetCurSel(row);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(listId, LBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(list->m_hWnd));
    }
    static void Click(CDialog& dialog, int id) {
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                           reinterpret_cast<LPARAM>(dialog.GetDlgItem(id)->m_hWnd));
    }
    std::vector<BYTE> GuideColors() {
        return std::vector<BYTE>(m_roll->m_guideColors, m_roll->m_guideColors + 12);
    }

    CGuideHost m_guideHost;
};

const std::vector<BYTE> kPattern = {5, 6, 5, 6, 5, 5, 6, 5, 6, 5, 6, 5};

} // namespace

TEST_F(PianoRollChordTest, AFixedScaleColoursEveryRowOfThePitchClass) {
    Guide().m_bOn = 1;
    Guide().m_nScaleRoot = 2; // D major
    UpdateGuideColors();
    m_roll->DrawRoll();
    EXPECT_EQ(RowAt(10, 62), CScale::kCodeRoot);
    EXPECT_EQ(RowAt(300, 62), CScale::kCodeRoot);
    EXPECT_EQ(RowAt(10, 66), CScale::kCodeInside); // F#
    EXPECT_EQ(RowAt(10, 65), CScale::kCodeOutside);

    // Off again: the keyboard pattern.
    Guide().m_bOn = 0;
    UpdateGuideColors();
    EXPECT_EQ(GuideColors(), kPattern);
}

TEST_F(PianoRollChordTest, InSongScaleModeEachMeasureTakesTheEntryInEffect) {
    Guide().m_bOn = 1;
    Guide().m_nMode = CPianoRollChord::kModeSongScales;
    UpdateGuideColors();
    EXPECT_EQ(GuideColors(), kPattern);
    m_roll->DrawRoll();
    // Without scale events the rows show the keyboard.
    EXPECT_EQ(RowAt(10, 61), 6);
    EXPECT_EQ(RowAt(250, 61), 6);

    auto scale = std::make_unique<CScale>();
    scale->m_measure = 2;
    scale->m_root = 1; // C# major: C# is the root
    scale->m_typeId = 100;
    scale->BuildKeyColors();
    m_guideHost.m_song->AddScale(std::move(scale));
    m_roll->DrawRoll();
    const int measure2 = 4 * m_roll->m_nBeatWidth; // 4/4 from tick 0
    EXPECT_EQ(RowAt(measure2 - 2, 61), 6);
    EXPECT_EQ(RowAt(measure2 + 2, 61), CScale::kCodeRoot);
    EXPECT_EQ(RowAt(399, 61), CScale::kCodeRoot);
    EXPECT_EQ(RowAt(measure2 + 5, 60), CScale::kCodeInside); // B# = C
}

TEST_F(PianoRollChordTest, ChoosingAScaleSoundsItsRootAndCancelRestoresTheRoll) {
    CIniFile ini("Dialog\\PianoRollChord.ini", CIniFile::kUserFolder);
    ini.WriteInt("General", "SoundPreview", 1);
    CPianoRollChordDlg dialog(&m_frame);
    RunLater(0, [&] {
        EXPECT_FALSE(dialog.IsDlgButtonChecked(IDC_GUIDE_SHOW));
        EXPECT_TRUE(dialog.IsDlgButtonChecked(IDC_GUIDE_SOUND_PREVIEW));
        EXPECT_TRUE(dialog.IsDlgButtonChecked(IDC_GUIDE_MODE_SCALE));
        // In scale mode already the box stays off, and nothing sounds while it is off.
        Select(dialog, IDC_GUIDE_SCALE_ROOT, 4);
        EXPECT_FALSE(dialog.IsDlgButtonChecked(IDC_GUIDE_SHOW));
        EXPECT_TRUE(m_guideHost.Sent().empty());
        dialog.CheckDlgButton(IDC_GUIDE_SHOW, BST_CHECKED);
        Click(dialog, IDC_GUIDE_SHOW);
        Select(dialog, IDC_GUIDE_SCALE_ROOT, 2); // D
        EXPECT_EQ(m_guideHost.Sent(), (std::vector<DWORD>{NoteOn(62)}));
        EXPECT_EQ(dialog.GetKeyColors()->GetColors()[2], CScale::kCodeRoot);
        Click(dialog, IDC_GUIDE_PREVIEW);
        EXPECT_EQ(Guide().m_bOn, 1);
        EXPECT_EQ(Guide().m_nScaleRoot, 2);
        EXPECT_EQ(GuideColors()[2], CScale::kCodeRoot);
        EXPECT_EQ(RowAt(10, 62), CScale::kCodeRoot);
        dialog.SendMessage(WM_COMMAND, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // Closing ends the sounding preview; everything previewed is undone.
    EXPECT_EQ(m_guideHost.Sent(), (std::vector<DWORD>{NoteOff(62)}));
    EXPECT_EQ(Guide().m_bOn, 0);
    EXPECT_EQ(GuideColors(), kPattern);
    EXPECT_EQ(RowAt(10, 62), 5);
}

TEST_F(PianoRollChordTest, ChordsColoursAndTheEditorSwitchTheModeAndOkStoresTheGuide) {
    CIniFile ini("Dialog\\PianoRollChord.ini", CIniFile::kUserFolder);
    ini.WriteInt("General", "SoundPreview", 1);
    CPianoRollChordDlg dialog(&m_frame);
    RunLater(0, [&] {
        CKeyColorEditWnd* editor = dialog.GetKeyColors();
        const CPoint e(80, 1 + 12 * (11 - 4) + 5); // the row of E
        // A click on the editor chooses custom mode, ticks the box and paints with colour 5.
        SimulateMouse(editor, WM_LBUTTONDOWN, e, MK_LBUTTON);
        SimulateMouse(editor, WM_LBUTTONUP, e);
        EXPECT_TRUE(dialog.IsDlgButtonChecked(IDC_GUIDE_MODE_CUSTOM));
        EXPECT_TRUE(dialog.IsDlgButtonChecked(IDC_GUIDE_SHOW));
        EXPECT_EQ(editor->GetColors()[4], 5);

        // The chord root G sounds the chord's tones together (Maj: +4, +7).
        Select(dialog, IDC_GUIDE_CHORD_ROOT, 7);
        EXPECT_TRUE(dialog.IsDlgButtonChecked(IDC_GUIDE_MODE_CHORD));
        EXPECT_EQ(m_guideHost.Sent(), (std::vector<DWORD>{NoteOn(67), NoteOn(71), NoteOn(74)}));
        // In chord mode already, a new chord type keeps the show box as the user left it, and
        // with the box off nothing new sounds.
        dialog.CheckDlgButton(IDC_GUIDE_SHOW, BST_UNCHECKED);
        Click(dialog, IDC_GUIDE_SHOW);
        Select(dialog, IDC_GUIDE_CHORD_TYPE, 1);
        EXPECT_FALSE(dialog.IsDlgButtonChecked(IDC_GUIDE_SHOW));
        EXPECT_TRUE(m_guideHost.Sent().empty());

        // A colour button chooses custom mode without ticking the box.
        Click(dialog, IDC_GUIDE_COLOR_14);
        EXPECT_TRUE(dialog.IsDlgButtonChecked(IDC_GUIDE_MODE_CUSTOM));
        EXPECT_FALSE(dialog.IsDlgButtonChecked(IDC_GUIDE_SHOW));
        EXPECT_EQ(dialog.GetCurrentColor(), 14);
        SimulateMouse(editor, WM_LBUTTONDOWN, e, MK_LBUTTON);
        SimulateMouse(editor, WM_LBUTTONUP, e);
        EXPECT_EQ(editor->GetColors()[4], 14);
        dialog.CheckDlgButton(IDC_GUIDE_SHOW, BST_CHECKED);
        Click(dialog, IDC_GUIDE_SHOW);
        dialog.SendMessage(WM_COMMAND, IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(Guide().m_bOn, 1);
    EXPECT_EQ(Guide().m_nMode, CPianoRollChord::kModeCustom);
    EXPECT_EQ(Guide().m_nChordRoot, 7);
    EXPECT_EQ(Guide().m_customColors[4], 14);
    EXPECT_EQ(GuideColors()[4], 14);
    EXPECT_EQ(m_guideHost.Sent(), (std::vector<DWORD>{NoteOff(67), NoteOff(71), NoteOff(74)}));
    EXPECT_EQ(
        CIniFile("Dialog\\PianoRollChord.ini", CIniFile::kUserFolder).GetInt("General", "SoundPreview", 0),
        1);
}
