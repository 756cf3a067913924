#include "PropertyDialogTestSupport.h"
#include "dialogs/EventChordPropertyDlg.h"
#include "dialogs/EventScalePropertyDlg.h"
#include "resources/CommandIds.h"
#include "resources/ResourceIds.h"
#include "song/EventScaleChord.h"

namespace {

class EventScaleChordPropertyDlgTest : public PropertyDialogTest {
protected:
    void SetUp() override {
        PropertyDialogTest::SetUp();
        // Chords and scales belong to the conductor track.
        View().SetCurrentTrack(0, FALSE);
    }
    CEventScaleChordBase* At(int index) {
        return static_cast<CEventScaleChordBase*>(Song()->GetTrack(0)->GetEvent(index));
    }
    void Open(int index, std::function<int(CDialog&)> action) {
        RunOpen([&] { At(index)->ShowPropertyDialog(index, 0); }, std::move(action));
    }
    static void Paint(CDialog& dialog, int pitchClass) {
        auto& base = dynamic_cast<CEventScaleChordDlgBase&>(dialog);
        static_cast<CKeyColorEditWndEvent&>(base).OnKeyColorClick(base.GetKeyColors(), pitchClass);
    }
};

} // namespace

TEST_F(EventScaleChordPropertyDlgTest, AChordFromTheListKeepsItsRootAndTypeAndPaintingMakesACustomSet) {
    auto chord = std::make_unique<CEventChord>();
    chord->SetRoot(2);
    chord->SetTypeId(101);
    const int index = Put(0, 0, std::move(chord));
    Open(index, [&](CDialog& dialog) {
        EXPECT_EQ(Caption(dialog), "コードイベントのプロパティ");
        EXPECT_TRUE(dialog.IsDlgButtonChecked(IDC_SCALE_CHORD_MODE_LIST));
        CListBox* roots = ListOf(dialog, IDC_SCALE_CHORD_ROOT);
        EXPECT_EQ(roots->GetCount(), 12);
        const char* names[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(ListText(roots, i), names[i]);
        EXPECT_EQ(roots->GetCurSel(), 2);
        EXPECT_EQ(ListOf(dialog, IDC_CHORD_TYPE)->GetCount(), 35);
        EXPECT_FALSE(Enabled(dialog, IDC_SCALE_CHORD_NAME));
        return IDOK;
    });
    EXPECT_EQ(At(index)->GetRoot(), 2);
    EXPECT_EQ(At(index)->GetTypeId(), 101);
    EXPECT_EQ(At(index)->GetCustomKeySet(), nullptr);
    EXPECT_EQ(UndoCount(), 0);

    BYTE shown[12] = {};
    Open(index, [&](CDialog& dialog) {
        Click(dialog, IDC_CHORD_COLOR_13);
        Paint(dialog, 7);
        EXPECT_TRUE(dialog.IsDlgButtonChecked(IDC_SCALE_CHORD_MODE_CUSTOM));
        EXPECT_TRUE(Enabled(dialog, IDC_SCALE_CHORD_NAME));
        SetText(dialog, IDC_SCALE_CHORD_NAME, "Mine");
        const BYTE* colors = dynamic_cast<CEventScaleChordDlgBase&>(dialog).GetKeyColors()->GetColors();
        std::copy(colors, colors + 12, shown);
        return IDOK;
    });
    ASSERT_NE(At(index)->GetCustomKeySet(), nullptr);
    EXPECT_TRUE(std::equal(shown, shown + 12, At(index)->GetCustomKeySet()));
    EXPECT_EQ(At(index)->GetCustomKeySet()[7], 13);
    EXPECT_EQ(At(index)->GetCustomName(), "Mine");
    EXPECT_EQ(UndoCount(), 1);

    // A list choice after painting returns to the list and drops the painted set.
    Open(index, [&](CDialog& dialog) {
        EXPECT_TRUE(dialog.IsDlgButtonChecked(IDC_SCALE_CHORD_MODE_CUSTOM));
        Paint(dialog, 1);
        SelectListItem(dialog, IDC_CHORD_TYPE, 0);
        EXPECT_TRUE(dialog.IsDlgButtonChecked(IDC_SCALE_CHORD_MODE_LIST));
        return IDOK;
    });
    EXPECT_EQ(At(index)->GetCustomKeySet(), nullptr);
    EXPECT_EQ(At(index)->GetTypeId(), 100);
}

TEST_F(EventScaleChordPropertyDlgTest, TheInsertCommandsNameTheirCaptionsAndInsertAtThePlayBar) {
    const int before = Song()->GetTrack(0)->GetEventCount();
    RunCommand(ID_INSERT_SCALE, [&](CDialog& dialog) {
        EXPECT_EQ(Caption(dialog), "スケールの挿入");
        EXPECT_EQ(ListOf(dialog, IDC_SCALE_TYPE)->GetCount(), 33);
        SelectListItem(dialog, IDC_SCALE_CHORD_ROOT, 9);
        return IDOK;
    });
    RunCommand(ID_INSERT_CHORD, [&](CDialog& dialog) {
        EXPECT_EQ(Caption(dialog), "コードの挿入");
        return IDCANCEL;
    });
    EXPECT_EQ(Song()->GetTrack(0)->GetEventCount(), before + 1);
    EXPECT_EQ(UndoCount(), 1);
    bool found = false;
    for (int i = 0; i < Song()->GetTrack(0)->GetEventCount(); ++i) {
        const CEventBase* event = Song()->GetTrack(0)->GetEvent(i);
        if (event->GetType() == kEventTypeScale)
            found = found || static_cast<const CEventScale*>(event)->GetRoot() == 9;
    }
    EXPECT_TRUE(found);
}

TEST_F(EventScaleChordPropertyDlgTest, AChordPreviewSoundsTheChordOnListChoices) {
    auto chord = std::make_unique<CEventChord>();
    const int index = Put(0, 0, std::move(chord));
    Open(index, [&](CDialog& dialog) {
        Check(dialog, IDC_SCALE_CHORD_PREVIEW);
        SelectListItem(dialog, IDC_SCALE_CHORD_ROOT, 2);
        const auto& keys = dynamic_cast<CEventChordPropertyDlg&>(dialog).GetSoundingKeys();
        EXPECT_GE(keys.size(), 3u);
        EXPECT_EQ(keys.empty() ? -1 : keys.front(), 62);
        return IDCANCEL;
    });
    EXPECT_EQ(Stored("Dialog\\ChordEdit.ini", "General", "AutoPreview"), "1");
}
