#include "PropertyDialogTestSupport.h"
#include "dialogs/FilePropertyDlg.h"
#include "dialogs/InsertDefaultTrackDlg.h"
#include "dialogs/ParameterDlg.h"
#include "dialogs/TrackPropertyDlg.h"
#include "dialogs/TrackSyncMidiStateDlg.h"
#include "editing/CommandTrack.h"
#include "midi/MidiOutPort.h"
#include "resources/CommandIds.h"
#include "resources/EditDialogIds.h"
#include "resources/ResourceIds.h"
#include "song/SongVariables.h"
#include "ui/controls/PopupTreeDlg.h"
#include "ui/controls/TreeComboBox.h"

namespace {

class SongPropertyDlgTest : public PropertyDialogTest {
protected:
    void SaveSong() { History().OnSaved(); }
    static void SelectReportRow(CDialog& dialog, int id, int row) {
        CListCtrl* list = ReportOf(dialog, id);
        list->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
};

} // namespace

TEST_F(SongPropertyDlgTest, TwoTracksChangedInTheTrackDialogAreOneUndoStep) {
    const CString name1 = Song()->GetTrack(1)->GetName();
    const int channel2 = Song()->GetTrack(2)->GetChannel();
    RunCommand(ID_TRACK_PROPERTY, [&](CDialog& dialog) {
        EXPECT_EQ(Caption(dialog), "Track properties");
        auto& track = dynamic_cast<CTrackPropertyDlg&>(dialog);
        EXPECT_EQ(track.GetTarget(), 1);
        EXPECT_EQ(ComboText(ComboOf(dialog, IDC_TRACK_PROPERTY_PORT), 0).Left(3), "A: ");
        EXPECT_EQ(ComboOf(dialog, IDC_TRACK_PROPERTY_PORT)->GetCount(), 16);
        // "自動" (data 255) and the colours 0 to 6.
        CComboBox* onion = ComboOf(dialog, IDC_TRACK_PROPERTY_ONION);
        EXPECT_EQ(onion->GetCount(), 8);
        EXPECT_EQ(onion->GetItemData(0), 255u);
        EXPECT_EQ(onion->GetItemData(7), 6u);
        SetText(dialog, IDC_TRACK_PROPERTY_NAME, "Lead");
        Click(dialog, IDC_TRACK_PROPERTY_NEXT);
        EXPECT_EQ(track.GetTarget(), 2);
        SetText(dialog, IDC_TRACK_PROPERTY_CHANNEL, "9");
        return IDOK;
    });
    EXPECT_EQ(Song()->GetTrack(1)->GetName(), "Lead");
    EXPECT_EQ(Song()->GetTrack(2)->GetChannel(), 8);
    EXPECT_EQ(UndoCount(), 1);
    History().Undo(nullptr);
    EXPECT_EQ(Song()->GetTrack(1)->GetName(), name1);
    EXPECT_EQ(Song()->GetTrack(2)->GetChannel(), channel2);
}

TEST_F(SongPropertyDlgTest, TheConductorTrackOffersOnlyItsNameAndOkWithoutAChangeMakesNoStep) {
    View().SetCurrentTrack(0, FALSE);
    RunCommand(ID_TRACK_PROPERTY, [&](CDialog& dialog) {
        EXPECT_TRUE(Enabled(dialog, IDC_TRACK_PROPERTY_NAME));
        for (int id : {IDC_TRACK_PROPERTY_PORT, IDC_TRACK_PROPERTY_CHANNEL, IDC_TRACK_PROPERTY_KEY,
                       IDC_TRACK_PROPERTY_GATE, IDC_TRACK_PROPERTY_ONION, IDC_TRACK_PROPERTY_LOW})
            EXPECT_FALSE(Enabled(dialog, id)) << id;
        EXPECT_FALSE(Enabled(dialog, IDC_TRACK_PROPERTY_PREVIOUS));
        return IDOK;
    });
    EXPECT_EQ(UndoCount(), 0);
    CTrack copy;
    CopyTrackProperties(&copy, Song()->GetTrack(0));
    copy.SetChannel(5);
    EXPECT_TRUE(TrackPropertiesEqual(Song()->GetTrack(0), &copy));
    copy.SetName("Other");
    EXPECT_FALSE(TrackPropertiesEqual(Song()->GetTrack(0), &copy));
}

TEST_F(SongPropertyDlgTest, TheSongDialogAddsAnUnlistedResolutionAndFormatsTheWorkTime) {
    EXPECT_EQ(CFilePropertyDlg::FormatWorkTime(3723), " 1時間 2分 3秒");
    Song()->SetResolution(100);
    RunCommand(ID_FILE_SONG_PROPERTIES, [&](CDialog& dialog) {
        CComboBox* resolutions = ComboOf(dialog, IDC_FILE_PROPERTY_RESOLUTION);
        EXPECT_EQ(resolutions->GetCount(), 11);
        EXPECT_EQ(ComboText(resolutions, resolutions->GetCurSel()), "100");
        EXPECT_EQ(ReportOf(dialog, IDC_FILE_PROPERTY_PORTS)->GetItemCount(), 16);
        EXPECT_EQ(ReportOf(dialog, IDC_FILE_PROPERTY_PORTS)->GetItemText(15, 0), "P");
        // The columns share the list's width as on the MIDI-OUT page: 14, 43 and 43 percent.
        CListCtrl* ports = ReportOf(dialog, IDC_FILE_PROPERTY_PORTS);
        CRect client;
        ports->GetClientRect(&client);
        const int width = client.Width() - GetSystemMetrics(SM_CXVSCROLL) - 3;
        EXPECT_EQ(ports->GetColumnWidth(0), width * 14 / 100);
        EXPECT_EQ(ports->GetColumnWidth(1), width * 43 / 100);
        EXPECT_EQ(ports->GetColumnWidth(2), width * 43 / 100);
        SetText(dialog, IDC_FILE_PROPERTY_TITLE, "Song A");
        return IDOK;
    });
    EXPECT_EQ(Song()->GetResolution(), 100);
    EXPECT_EQ(Song()->GetTitle(), "Song A");
    EXPECT_EQ(UndoCount(), 1);
}

TEST_F(SongPropertyDlgTest, ClearingTheSmfDestinationMarksTheSongModifiedWithoutAStep) {
    Song()->GetExportData()->SetSmfPath("/tmp/out.mid");
    SaveSong();
    RunCommand(ID_FILE_SONG_PROPERTIES, [&](CDialog& dialog) {
        EXPECT_EQ(Text(dialog, IDC_FILE_PROPERTY_SMF_PATH), "/tmp/out.mid");
        Click(dialog, IDC_FILE_PROPERTY_SMF_CLEAR);
        return IDOK;
    });
    EXPECT_EQ(Song()->GetExportData()->GetSmfPath(), "");
    EXPECT_EQ(UndoCount(), 0);
    EXPECT_TRUE(View().IsModified());
}

TEST_F(SongPropertyDlgTest, SavingTheCurrentPortsPutsThemIntoTheSong) {
    RunCommand(ID_FILE_SONG_PROPERTIES, [&](CDialog& dialog) {
        Click(dialog, IDC_FILE_PROPERTY_PORTS_SAVE);
        EXPECT_EQ(ReportOf(dialog, IDC_FILE_PROPERTY_PORTS)->GetItemText(0, 2), "GM Level1");
        return IDOK;
    });
    CMidiOutPorts ports;
    ports.ReadFromSong(*Song());
    ASSERT_EQ(ports.GetCount(), 16);
    EXPECT_EQ(ports.GetPort(0)->GetModuleName(), "GM Level1");
    EXPECT_EQ(UndoCount(), 1);
}

TEST_F(SongPropertyDlgTest, DefaultTracksOfAPortAreAddedInOneStepAndNoneWhenAllAreUnchecked) {
    const int before = Song()->GetTrackCount();
    RunCommand(ID_TRACK_ADD_DEFAULT, [&](CDialog& dialog) {
        CListCtrl* ports = ReportOf(dialog, IDC_DEFAULT_TRACK_PORTS);
        EXPECT_EQ(ports->GetItemCount(), 1);
        EXPECT_EQ(ports->GetItemText(0, 0), "PortA GM Level1");
        SelectReportRow(dialog, IDC_DEFAULT_TRACK_PORTS, 0);
        CListBox* tracks = ListOf(dialog, IDC_DEFAULT_TRACK_TRACKS);
        EXPECT_EQ(tracks->GetCount(), 16); // the conductor entry is not offered
        EXPECT_EQ(ListText(tracks, 0), "A1 Track 1");
        Click(dialog, IDC_DEFAULT_TRACK_NONE);
        return IDOK;
    });
    EXPECT_EQ(Song()->GetTrackCount(), before);
    EXPECT_EQ(UndoCount(), 0);
    RunCommand(ID_TRACK_ADD_DEFAULT, [&](CDialog& dialog) {
        SelectReportRow(dialog, IDC_DEFAULT_TRACK_PORTS, 0);
        auto* tracks = dynamic_cast<CCheckListBox*>(ListOf(dialog, IDC_DEFAULT_TRACK_TRACKS));
        Click(dialog, IDC_DEFAULT_TRACK_NONE);
        tracks->SetCheck(1, 1);
        tracks->SetCheck(9, 1);
        return IDOK;
    });
    ASSERT_EQ(Song()->GetTrackCount(), before + 2);
    EXPECT_EQ(Song()->GetTrack(before)->GetChannel(), 1);
    EXPECT_EQ(Song()->GetTrack(before + 1)->GetChannel(), 9);
    EXPECT_EQ(UndoCount(), 1);
}

TEST_F(SongPropertyDlgTest, TheVariableTableShowsSixDecimalsAndReplacesTheTableOnOk) {
    CParameterMap table;
    table.SetValue("half", 0.5f);
    EXPECT_EQ(CParameterDlg::FormatTable(table), "half = 0.500000");
    CParameterDlg::ParseTable("A = 1.5\r\nnoequals\r\n = 4\r\na = 2\r\nb = text", &table);
    EXPECT_EQ(table.GetCount(), 2);
    EXPECT_FLOAT_EQ(table.GetValue("a"), 2.0f);
    EXPECT_FLOAT_EQ(table.GetValue("b"), 0.0f);
    EXPECT_EQ(CParameterDlg::FormatTable(table), "a = 2.000000\r\nb = 0.000000");

    Song()->GetVariables()->SetValue("x", 3.0f);
    SaveSong();
    RunCommand(ID_EDIT_VARIABLE_TABLE, [&](CDialog& dialog) {
        EXPECT_EQ(Text(dialog, IDC_PARAMETER_TEXT), "x = 3.000000");
        SetText(dialog, IDC_PARAMETER_TEXT, "");
        return IDOK;
    });
    EXPECT_EQ(Song()->GetVariables()->GetCount(), 0);
    EXPECT_TRUE(View().IsModified());
    EXPECT_EQ(UndoCount(), 0);
}

TEST_F(SongPropertyDlgTest, TheSyncDialogWritesModesOnOkAndCancelKeepsEveryTrack) {
    EXPECT_EQ(CTrackSyncMidiStateDlg::FormatMode({0, 1}), "処理しない");
    EXPECT_EQ(CTrackSyncMidiStateDlg::FormatMode({1, 1}), "処理する");
    EXPECT_EQ(CTrackSyncMidiStateDlg::FormatMode({2, 5}), "5小節以降を処理する");
    Track()->SetDeviceStateMode(1);
    SaveSong();
    RunCommand(ID_PLAY_TRACK_SYNC_SETTINGS, [&](CDialog& dialog) {
        auto& sync = dynamic_cast<CTrackSyncMidiStateDlg&>(dialog);
        EXPECT_EQ(sync.GetShownRow(), 1);
        EXPECT_FALSE(Enabled(dialog, IDC_TRACK_SYNC_MEASURE));
        Check(dialog, IDC_TRACK_SYNC_FROM);
        EXPECT_TRUE(Enabled(dialog, IDC_TRACK_SYNC_MEASURE));
        SetText(dialog, IDC_TRACK_SYNC_MEASURE, "5");
        EXPECT_EQ(ReportOf(dialog, IDC_TRACK_SYNC_LIST)->GetItemText(1, 1), "5小節以降を処理する");
        Check(dialog, IDC_TRACK_SYNC_OFF);
        Check(dialog, IDC_TRACK_SYNC_FROM);
        EXPECT_EQ(Text(dialog, IDC_TRACK_SYNC_MEASURE), "5");
        // Without a selected row nothing can be edited.
        ReportOf(dialog, IDC_TRACK_SYNC_LIST)->SetItemState(1, 0, LVIS_SELECTED | LVIS_FOCUSED);
        EXPECT_EQ(sync.GetShownRow(), -1);
        EXPECT_FALSE(Enabled(dialog, IDC_TRACK_SYNC_OFF));
        EXPECT_FALSE(Enabled(dialog, IDC_TRACK_SYNC_MEASURE));
        return IDCANCEL;
    });
    EXPECT_EQ(Track()->GetDeviceStateMode(), 1);
    EXPECT_FALSE(View().IsModified());
    RunCommand(ID_PLAY_TRACK_SYNC_SETTINGS, [&](CDialog& dialog) {
        Check(dialog, IDC_TRACK_SYNC_FROM);
        SetText(dialog, IDC_TRACK_SYNC_MEASURE, "5");
        return IDOK;
    });
    EXPECT_EQ(Track()->GetDeviceStateMode(), 2);
    EXPECT_EQ(Track()->GetDeviceStateMeasure(), 5);
    EXPECT_TRUE(View().IsModified());
    EXPECT_EQ(UndoCount(), 0);
}

TEST_F(SongPropertyDlgTest, AnAuditionAppliesTheChangeOutsideTheHistoryAndCancelTakesItBack) {
    const CString name = Track()->GetName();
    RunCommand(ID_TRACK_PROPERTY, [&](CDialog& dialog) {
        SetText(dialog, IDC_TRACK_PROPERTY_NAME, "Heard");
        Click(dialog, IDC_PREVIEW_AUDITION);
        EXPECT_TRUE(dynamic_cast<CTrackPropertyDlg&>(dialog).IsAuditioning());
        EXPECT_EQ(Track()->GetName(), "Heard");
        EXPECT_EQ(UndoCount(), 0);
        Click(dialog, IDC_PREVIEW_CANCEL);
        EXPECT_EQ(Track()->GetName(), name);
        // With no change at all the audition still runs (a forced command).
        SetText(dialog, IDC_TRACK_PROPERTY_NAME, name.GetString());
        Click(dialog, IDC_PREVIEW_AUDITION);
        EXPECT_TRUE(dynamic_cast<CTrackPropertyDlg&>(dialog).IsAuditioning());
        SetText(dialog, IDC_TRACK_PROPERTY_NAME, "Heard");
        Click(dialog, IDC_PREVIEW_AUDITION);
        // A second and a third audition keep the change in the song.
        for (int pass = 0; pass < 2; ++pass) {
            Click(dialog, IDC_PREVIEW_AUDITION);
            EXPECT_TRUE(dynamic_cast<CTrackPropertyDlg&>(dialog).IsAuditioning());
            EXPECT_EQ(Track()->GetName(), "Heard") << pass;
        }
        return IDCANCEL;
    });
    EXPECT_EQ(Track()->GetName(), name);
    EXPECT_EQ(UndoCount(), 0);
}

TEST_F(SongPropertyDlgTest, TheDrumSetTreeOffersTheDefinitionsSetsAndTakesTheirThreeNames) {
    Track()->SetRhythm(true);
    RunCommand(ID_TRACK_PROPERTY, [&](CDialog& dialog) {
        auto& track = dynamic_cast<CTrackPropertyDlg&>(dialog);
        CTreeComboBox* combo = &track.GetDrumSetCombo();
        EXPECT_EQ(combo->GetText(), "General MIDI Drum");
        CPopupTreeDlg popup;
        EXPECT_TRUE(popup.Create(&dialog));
        track.OnTreeComboDropDown(combo, &popup);
        CTreeCtrl* tree = popup.GetTree();
        const HTREEITEM map = tree->GetRootItem();
        EXPECT_EQ(tree->GetItemText(map), "GM");
        const HTREEITEM last = tree->GetNextSiblingItem(map);
        EXPECT_EQ(tree->GetItemText(last), "General MIDI Drum");
        EXPECT_EQ(tree->GetSelectedItem(), last);
        // A program item with one bank stands for that bank; a map with a program does not.
        tree->SelectItem(map);
        EXPECT_FALSE(track.OnTreeComboSelect(combo, &popup));
        tree->SelectItem(tree->GetChildItem(map));
        EXPECT_TRUE(track.OnTreeComboSelect(combo, &popup));
        EXPECT_EQ(track.GetDrumSetName(), "GM\nDrum Set\nRhythm");
        EXPECT_EQ(combo->GetText(), "Rhythm");
        popup.DestroyWindow();
        return IDOK;
    });
    EXPECT_EQ(Track()->GetDrumMapName(), "GM\nDrum Set\nRhythm");
    EXPECT_EQ(UndoCount(), 1);
}
