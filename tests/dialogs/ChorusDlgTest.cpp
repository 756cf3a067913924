#include "dialogs/ChorusDlg.h"

#include <algorithm>
#include <vector>

#include "EditDialogTestSupport.h"
#include "foundation/IniFile.h"
#include "resources/CommandIds.h"
#include "resources/ResourceIds.h"
#include "song/EventScaleChord.h"

namespace {

class ChorusDlgTest : public EditDialogTest {
protected:
    // C major from the bar of tick.
    void AddScale(int tick) {
        auto scale = std::make_unique<CEventScale>();
        scale->SetRoot(0);
        scale->SetTypeId(100);
        scale->SetTick(tick);
        Track(0)->InsertEvent(tick, std::move(scale));
        Song()->RebuildScales();
    }
    int NotesOf(int track) { return CountEvents(kEventTypeNote, track); }
    const CEventNote* FirstNote(int track) {
        for (int i = 0; i < Track(track)->GetEventCount(); ++i) {
            if (Track(track)->GetEvent(i)->GetType() == kEventTypeNote)
                return static_cast<const CEventNote*>(Track(track)->GetEvent(i));
        }
        return nullptr;
    }
};

} // namespace

TEST_F(ChorusDlgTest, VoicesAFewDegreesUpAndDownGoToTheirTracksWithTheirVelocitiesAsOneStep) {
    AddScale(0);
    AddNote(480, 60);
    SelectRange(480, 960);
    const int undos = Undos();
    RunWithDialog(ID_EVENTS_HARMONY_PARTS, [&](CDialog& dialog) {
        for (int row = 0; row < CChorusDlg::kVoiceCount; ++row) {
            EXPECT_EQ(Text(dialog, IDC_CHORUS_SHIFT_FIRST + row), "1");
            EXPECT_EQ(Text(dialog, IDC_CHORUS_VELOCITY_FIRST + row), "100");
            EXPECT_EQ(static_cast<CComboBox*>(dialog.GetDlgItem(IDC_CHORUS_TRACK_FIRST + row))->GetCurSel(),
                      kTrack);
        }
        Type(dialog, IDC_CHORUS_SHIFT_FIRST, "3");
        Type(dialog, IDC_CHORUS_VELOCITY_FIRST, "50");
        SelectCombo(dialog, IDC_CHORUS_TRACK_FIRST, 3);
        Type(dialog, IDC_CHORUS_SHIFT_FIRST + 1, "2");
        SelectCombo(dialog, IDC_CHORUS_DIRECTION_FIRST + 1, 1);
        SaveWindowSnapshot(&dialog, "ChorusDlg");
        dialog.SendMessage(WM_COMMAND, IDOK);
    });
    EXPECT_EQ(Undos(), undos + 1);
    ASSERT_EQ(NotesOf(3), 1);
    EXPECT_EQ(FirstNote(3)->GetKey(), 64); // a third up in C major
    EXPECT_EQ(FirstNote(3)->GetVelocity(), 50);
    ASSERT_EQ(NotesOf(kTrack), 2); // the source and a second down (B)
    std::vector<int> keys;
    for (int i = 0; i < Track(kTrack)->GetEventCount(); ++i)
        if (Track(kTrack)->GetEvent(i)->GetType() == kEventTypeNote)
            keys.push_back(static_cast<const CEventNote*>(Track(kTrack)->GetEvent(i))->GetKey());
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<int>{59, 60}));
    CIniFile ini("Dialog\\Chorus.ini", CIniFile::kUserFolder);
    EXPECT_EQ(ini.GetInt("General", "Shift0", 0), 3);
    EXPECT_EQ(ini.GetInt("General", "Dir1", 0), 1);
    EXPECT_EQ(ini.GetInt("General", "Velocity0", 0), 50);
    // The destinations start on the current track again.
    RunWithDialog(ID_EVENTS_HARMONY_PARTS, [&](CDialog& dialog) {
        EXPECT_EQ(Text(dialog, IDC_CHORUS_SHIFT_FIRST), "3");
        EXPECT_EQ(static_cast<CComboBox*>(dialog.GetDlgItem(IDC_CHORUS_DIRECTION_FIRST))->GetCurSel(), 0);
        EXPECT_EQ(static_cast<CComboBox*>(dialog.GetDlgItem(IDC_CHORUS_DIRECTION_FIRST + 1))->GetCurSel(), 1);
        EXPECT_EQ(static_cast<CComboBox*>(dialog.GetDlgItem(IDC_CHORUS_TRACK_FIRST))->GetCurSel(), kTrack);
        dialog.SendMessage(WM_COMMAND, IDCANCEL);
    });
}

TEST_F(ChorusDlgTest, AllDegreesAtOneAddNoVoiceAndLeaveNoUndoStep) {
    AddScale(0);
    AddNote(480, 60);
    SelectRange(480, 960);
    const int undos = Undos();
    RunWithDialog(ID_EVENTS_HARMONY_PARTS, [&](CDialog& dialog) { dialog.SendMessage(WM_COMMAND, IDOK); });
    EXPECT_EQ(Undos(), undos);
    EXPECT_EQ(NotesOf(kTrack), 1);
}

TEST_F(ChorusDlgTest, ANoteBeforeTheFirstScaleNamesItsBarAndChangesNothing) {
    AddScale(1920); // from bar 2
    AddNote(480, 60);
    SelectRange(0, 960);
    CChorusDlg dialog(nullptr);
    const INT_PTR result = RunModal(
        dialog,
        [](CDialog& shown) {
            Type(shown, IDC_CHORUS_SHIFT_FIRST, "3");
            shown.SendMessage(WM_COMMAND, IDOK);
        },
        EEnd::kStaysOpen);
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(BoxShown("小節 1 にスケールが設定されていません。"));
    EXPECT_EQ(NotesOf(kTrack), 1);
}

TEST_F(ChorusDlgTest, NotesOutsideTheScaleAreConfirmedOnceAndNoKeepsTheSong) {
    AddScale(0);
    AddNote(480, 61);
    AddNote(600, 63);
    SelectRange(480, 960);
    m_messages->QueueReply(IDNO);
    CChorusDlg dialog(nullptr);
    const INT_PTR result = RunModal(
        dialog,
        [](CDialog& shown) {
            Type(shown, IDC_CHORUS_SHIFT_FIRST, "3");
            shown.SendMessage(WM_COMMAND, IDOK);
        },
        EEnd::kStaysOpen);
    EXPECT_EQ(result, IDCANCEL);
    int questions = 0;
    for (const auto& box : m_messages->m_boxes)
        questions += box.text == "スケール外のノートが存在します。\n続行しますか？" ? 1 : 0;
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(NotesOf(kTrack), 2);
}
