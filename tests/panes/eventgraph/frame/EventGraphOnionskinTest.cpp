#include "panes/eventgraph/EventGraphOnionskin.h"

#include "foundation/ChunkFile.h"
#include "foundation/IniFile.h"
#include "panes/eventgraph/EventGraphOnionskinDlg.h"
#include "platform/core/File.h"
#include "resources/ResourceIds.h"
#include "tests/panes/eventgraph/EventGraphTestSupport.h"
#include "ui/controls/PresetDlg.h"

namespace {

using EventGraphOnionskinTest = EventGraphTest;

// The uncompressed chunk stream of a skin.
std::vector<BYTE> Stream(const CEventGraphOnionskin& skin) {
    CMemFile memory;
    CChunkFile file;
    file.Attach(&memory, false);
    skin.Write(file);
    const auto size = static_cast<size_t>(memory.GetLength());
    std::vector<BYTE> bytes(size);
    memory.SeekToBegin();
    memory.Read(bytes.data(), static_cast<UINT>(size));
    return bytes;
}

TEST_F(EventGraphOnionskinTest, TheFileHoldsTheOptionsThenOneThirtyThreeByteChunkPerEntry) {
    CEventGraphOnionskin skin(&Pane());
    skin.Add(std::make_unique<CEventGraphOnionskin::CSkinData>(7, 0x00112233, 0));
    const std::vector<BYTE> expected = {
        0xE9, 0x03, 1,    0,    0,    0,    1, // show anchors
        0xEA, 0x03, 1,    0,    0,    0,    0, // behind the grid
        0xE8, 0x03, 0x1B, 0,    0,    0,       // the entry
        0xE8, 0x03, 4,    0,    0,    0,    7,    0,    0, 0, 0xE9, 0x03, 4, 0,
        0,    0,    0x33, 0x22, 0x11, 0x00, 0xEA, 0x03, 1, 0, 0,    0,    0,
    };
    EXPECT_EQ(Stream(skin), expected);
    EXPECT_TRUE(skin.GetFilePath().Right(25) == "EventGraphOnionskin00.dat");
}

TEST_F(EventGraphOnionskinTest, AFileOfMoreThanSevenEntriesLoadsTheFirstSeven) {
    CEventGraphOnionskin many(&Pane());
    for (int i = 0; i < CEventGraphOnionskin::kMaxEntries; ++i)
        many.Add(std::make_unique<CEventGraphOnionskin::CSkinData>(i, 0, 1));
    EXPECT_FALSE(many.Add(std::make_unique<CEventGraphOnionskin::CSkinData>(99, 0, 1)));
    // A writer of another version: nine entry chunks.
    class CNine : public CEventGraphOnionskin {
    public:
        using CEventGraphOnionskin::CEventGraphOnionskin;
        void Write(CChunkFile& file) const override {
            CEventGraphOnionskin::Write(file);
            CSkinData extra(8, 0, 1);
            file.WriteObjectChunk(kChunkEntry, &extra);
            file.WriteObjectChunk(kChunkEntry, &extra);
        }
    } nine(&Pane());
    for (int i = 0; i < CEventGraphOnionskin::kMaxEntries; ++i)
        nine.Add(std::make_unique<CEventGraphOnionskin::CSkinData>(i, 0, i % 2));
    nine.m_behindGrid = 1;
    ASSERT_TRUE(nine.SaveToFile(nine.GetFilePath(), nullptr));
    CEventGraphOnionskin loaded(&Pane());
    loaded.Load();
    ASSERT_EQ(loaded.GetCount(), CEventGraphOnionskin::kMaxEntries);
    EXPECT_EQ(loaded.GetEntry(6)->m_id, 6);
    EXPECT_EQ(loaded.GetEntry(3)->m_visible, 1);
    EXPECT_EQ(loaded.m_behindGrid, 1);
    // A broken file leaves the defaults silently.
    WriteFile("EventGraphOnionskin00.dat", "EventGraphOnionskin\xff\xff\xff\xff garbage");
    CEventGraphOnionskin broken(&Pane());
    broken.Load();
    EXPECT_EQ(broken.GetCount(), 0);
    EXPECT_EQ(broken.m_showAnchors, 1);
}

TEST_F(EventGraphOnionskinTest, OtherLanesDrawInTheirColoursExceptThePaneOwnAndVelocityOnAVelocityPane) {
    AddController(0, 1, 30);
    AddController(0, 7, 127);
    AddNote(0, 60, 480, 80);
    CEventGraphOnionskin* skin = Pane().GetOnionskin();
    skin->Add(std::make_unique<CEventGraphOnionskin::CSkinData>(1, RGB(255, 0, 0), 1));
    skin->Add(std::make_unique<CEventGraphOnionskin::CSkinData>(-1, RGB(0, 255, 0), 1));
    skin->Add(std::make_unique<CEventGraphOnionskin::CSkinData>(7, RGB(0, 0, 255), 1));
    Pane().SetCCMacroID(7);
    Pane().UpdatePalette(TRUE);
    const int lane = Pane().ValueToY(30);
    const int bar = Pane().ValueToY(80) + 4;
    // Lane 0 (controller 1) in 15, the velocity lane in 18; the pane's own controller not as a lane.
    EXPECT_EQ(Pane().BuildPalette(FALSE)[15].rgbRed, 255);
    EXPECT_EQ(Pane().BuildPalette(FALSE)[16].rgbGreen, 50);
    EXPECT_EQ(Pixel(Pane().TickToX(960), lane), 15);
    EXPECT_EQ(Pixel(Pane().TickToX(0) + 1, bar), 18);
    // On the velocity pane the velocity lane does not show, controller 1 still does.
    Pane().SetCCMacroID(kEventGraphVelocity);
    Redraw();
    EXPECT_EQ(Pixel(Pane().TickToX(960), lane), 15);
    EXPECT_NE(Pixel(Pane().TickToX(0) + 1, bar), 18);
}

TEST_F(EventGraphOnionskinTest, PresetsRoundTripAndHoldAtMostSevenDistinctLanes) {
    CEventGraphOnionskinDlg dialog(0, m_frame.get());
    ASSERT_TRUE(dialog.Create(IDD_EVENT_GRAPH_ONIONSKIN, m_frame.get()));
    EXPECT_TRUE(dialog.InsertEntry(-1, 0));
    EXPECT_TRUE(dialog.InsertEntry(7, 1));
    EXPECT_FALSE(dialog.InsertEntry(7, 0));
    EXPECT_TRUE(dialog.InsertEntry(11, 0));
    CIniFile ini("Dialog\\EventGraphOnionskin.ini", CIniFile::kUserFolder);
    // Save "mine" through the preset row, then load it back over a changed list.
    dialog.GetDlgItem(IDC_PRESET_COMBO)->SetWindowText("mine");
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PRESET_SAVE, BN_CLICKED),
                       reinterpret_cast<LPARAM>(dialog.GetDlgItem(IDC_PRESET_SAVE)->GetSafeHwnd()));
    EXPECT_STREQ(CIniFile("Dialog\\EventGraphOnionskin.ini", CIniFile::kUserFolder)
                     .GetString("Preset\\mine", "Data000", ""),
                 "11,11053311,1");
    dialog.GetList().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
    dialog.DeleteSelected();
    EXPECT_EQ(dialog.GetEntryCount(), 2);

    // A preset file of nine lanes, one of them twice: seven distinct ones load.
    CIniFile file("Dialog\\EventGraphOnionskin.ini", CIniFile::kUserFolder);
    file.WriteInt("Preset\\big", "Count", 9);
    const char* const texts[] = {"1,0,1", "1,0,0", "2,0,1", "3,0,1", "bad",
                                 "4,0,1", "5,0,1", "6,0,1", "7,0,1"};
    for (int i = 0; i < 9; ++i) {
        CString key;
        key.Format("Data%03d", i);
        file.WriteString("Preset\\big", key, texts[i]);
    }
    CPresetComboBox* combo = static_cast<CPresetComboBox*>(dialog.GetDlgItem(IDC_PRESET_COMBO));
    combo->AddString("big");
    combo->SetCurSel(combo->FindStringExact(-1, "big"));
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PRESET_COMBO, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(combo->GetSafeHwnd()));
    ASSERT_EQ(dialog.GetEntryCount(), 5); // "Count" held to 7: 1, 2, 3 and 4, 5 (the bad text skipped)
    EXPECT_EQ(dialog.GetEntry(0)->m_id, 1);
    EXPECT_EQ(dialog.GetEntry(4)->m_id, 5);

    combo->SetCurSel(combo->FindStringExact(-1, "mine"));
    dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PRESET_COMBO, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(combo->GetSafeHwnd()));
    ASSERT_EQ(dialog.GetEntryCount(), 3);
    EXPECT_EQ(dialog.GetEntry(0)->m_id, 11);
    EXPECT_EQ(dialog.GetEntry(1)->m_id, -1);
    EXPECT_EQ(dialog.GetEntry(2)->m_id, 7);
    dialog.DestroyWindow();
}

TEST_F(EventGraphOnionskinTest, AnEighthLaneIsRefusedWithAMessageAndOkSavesThePaneSkin) {
    CEventGraphOnionskinDlg dialog(0, m_frame.get());
    ASSERT_TRUE(dialog.Create(IDD_EVENT_GRAPH_ONIONSKIN, m_frame.get()));
    for (int id = 0; id < 7; ++id)
        ASSERT_TRUE(dialog.InsertEntry(id, id));
    EXPECT_FALSE(dialog.InsertEntry(50, 0));
    ASSERT_EQ(m_messages->m_boxes.size(), 1u);
    EXPECT_STREQ(m_messages->m_boxes[0].text, "これ以上登録する事は出来ません。");
    dialog.SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_EQ(Pane().GetOnionskin()->GetCount(), 7);
    CEventGraphOnionskin loaded(&Pane());
    loaded.Load();
    EXPECT_EQ(loaded.GetCount(), 7);
}

} // namespace
