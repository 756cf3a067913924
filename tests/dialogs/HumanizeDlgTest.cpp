#include "dialogs/HumanizeDlg.h"

#include <utility>

#include "DialogTestSupport.h"
#include "platform/gui/ComboBox.h"
#include "resources/CommandIds.h"
#include "resources/EditDialogIds.h"
#include "resources/ResourceIds.h"
#include "ui/controls/FlatButton.h"

namespace {

class HumanizeDlgTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        for (int i = 0; i < 8; ++i)
            AddNote(480 * (i + 1), 60 + i, 120, 64);
        Select(0, 480 * 10);
        m_original = Notes();
    }
    std::vector<SNote> m_original;
};

} // namespace

TEST_F(HumanizeDlgTest, OkAfterAnAuditionKeepsTheAuditionedOffsetsAsOneStep) {
    std::vector<SNote> auditioned;
    RunCommand(ID_EVENTS_HUMANIZE, [&](CDialog& dialog) {
        // A range entered the wrong way round counts as the swapped one.
        dialog.SetDlgItemText(IDC_HUMANIZE_TICK_MIN, "40");
        dialog.SetDlgItemText(IDC_HUMANIZE_TICK_MAX, "1");
        dialog.SetDlgItemText(IDC_HUMANIZE_VALUE_MIN, "-20");
        dialog.SetDlgItemText(IDC_HUMANIZE_VALUE_MAX, "20");
        Click(dialog, IDC_PREVIEW_AUDITION);
        auditioned = Notes();
        EXPECT_NE(auditioned, m_original);
        return IDOK;
    });
    EXPECT_EQ(Notes(), auditioned);
    ASSERT_EQ(History().GetUndoCount(), 1);
    EXPECT_EQ(History().GetUndoCommand()->GetName(), "ヒューマナイズ");
    EXPECT_EQ(Stored("Dialog\\Humanize.ini", "Default", "TickMin"), "40");
    EXPECT_EQ(Stored("Dialog\\Humanize.ini", "Default", "VelMax"), "20");
    for (size_t i = 0; i < auditioned.size(); ++i) {
        EXPECT_GE(auditioned[i].tick - m_original[i].tick, 1);
        EXPECT_LE(auditioned[i].tick - m_original[i].tick, 40);
    }
    ASSERT_TRUE(History().Undo(nullptr));
    EXPECT_EQ(Notes(), m_original);
}

TEST_F(HumanizeDlgTest, AChangedRangeAfterTheAuditionRunsAFreshCommand) {
    RunCommand(ID_EVENTS_HUMANIZE, [&](CDialog& dialog) {
        EXPECT_EQ(Text(dialog, IDC_HUMANIZE_TICK_MIN), "0");
        dialog.SetDlgItemText(IDC_HUMANIZE_TICK_MAX, "30");
        Click(dialog, IDC_PREVIEW_AUDITION);
        // Only the gate moves now.
        dialog.SetDlgItemText(IDC_HUMANIZE_TICK_MAX, "0");
        dialog.SetDlgItemText(IDC_HUMANIZE_GATE_MIN, "5");
        dialog.SetDlgItemText(IDC_HUMANIZE_GATE_MAX, "10");
        return IDOK;
    });
    ASSERT_EQ(History().GetUndoCount(), 1);
    const std::vector<SNote> notes = Notes();
    for (size_t i = 0; i < notes.size(); ++i) {
        EXPECT_EQ(notes[i].tick, m_original[i].tick);
        EXPECT_GE(notes[i].gate, 125);
        EXPECT_LE(notes[i].gate, 130);
    }
}

TEST_F(HumanizeDlgTest, EqualEndsChangeNothingAndAllEqualIsRefusedWithoutAStep) {
    WriteFile("Dialog/Humanize.ini", "[Default]\r\nTickMin=7\r\nTickMax=7\r\nGateMin=3\r\nGateMax=3\r\n");
    RunCommand(ID_EVENTS_HUMANIZE, [&](CDialog& dialog) {
        EXPECT_EQ(Text(dialog, IDC_HUMANIZE_TICK_MIN), "7");
        Click(dialog, IDC_PREVIEW_AUDITION);
        return IDOK;
    });
    EXPECT_EQ(Notes(), m_original);
    EXPECT_EQ(History().GetUndoCount(), 0);
    EXPECT_TRUE(m_messages->m_boxes.empty());
}

TEST_F(HumanizeDlgTest, APresetIsSavedAndLoadedThroughThePresetRow) {
    RunCommand(ID_EVENTS_HUMANIZE, [&](CDialog& dialog) {
        auto* combo = static_cast<CComboBox*>(dialog.GetDlgItem(IDC_PRESET_COMBO));
        // The row's buttons are flat picture buttons of the frame's command pictures.
        for (const auto& [id, image] : {std::pair{IDC_PRESET_SAVE, 3}, std::pair{IDC_PRESET_DELETE, 14}}) {
            auto* button = dynamic_cast<CFlatButton*>(dialog.GetDlgItem(id));
            if (!button) {
                ADD_FAILURE() << id;
                continue;
            }
            EXPECT_EQ(button->GetImage(), image);
            EXPECT_EQ(button->GetFlatStyle() & CFlatButton::kStyleImage, CFlatButton::kStyleImage);
        }
        dialog.SetDlgItemText(IDC_HUMANIZE_GATE_MIN, "-12");
        dialog.SetDlgItemText(IDC_HUMANIZE_GATE_MAX, "12");
        combo->SetWindowText("wide");
        Click(dialog, IDC_PRESET_SAVE);
        EXPECT_EQ(Stored("Dialog\\Humanize.ini", "Preset\\wide", "GateMin"), "-12");

        dialog.SetDlgItemText(IDC_HUMANIZE_GATE_MIN, "0");
        combo->SetCurSel(0);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PRESET_COMBO, CBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(combo->GetSafeHwnd()));
        EXPECT_EQ(Text(dialog, IDC_HUMANIZE_GATE_MIN), "-12");
        return IDCANCEL;
    });
    EXPECT_EQ(History().GetUndoCount(), 0);
    EXPECT_EQ(Stored("Dialog\\Humanize.ini", "Default", "GateMin"), "<none>")
        << "Cancel keeps no last values";
}
