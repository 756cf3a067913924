#include <utility>
#include <vector>

#include "EditDialogTestSupport.h"
#include "app/CindelViewHost.h"
#include "dialogs/InsertControlChangeMultiDlg.h"
#include "editing/EditingServices.h"
#include "foundation/IniFile.h"
#include "midi/EventControlChange.h"
#include "resources/CommandIds.h"
#include "resources/ResourceIds.h"

namespace {

// The view's host with the event list focused and its cursor on a row.
class CEventListFocusHost : public CCindelViewHost {
public:
    CEventListFocusHost(CCindelView& view, int row) : CCindelViewHost(view), m_row(row) {}
    bool IsEventListFocused() override { return true; }
    int GetEventListCursorRow() override { return m_row; }
    int GetInsertTick(bool) override { return CCindelAccessor::GetCurrentTrackEvent(m_row)->GetTick(); }
    int m_row;
};

class InsertControlChangeMultiDlgTest : public EditDialogTest {
protected:
    // {tick, id} of the control changes from tick 480 on, in track order.
    std::vector<std::pair<int, int>> Inserted() {
        std::vector<std::pair<int, int>> out;
        for (int i = 0; i < Track()->GetEventCount(); ++i) {
            const CEventBase* event = Track()->GetEvent(i);
            if (event->GetType() == kEventTypeControlChange && event->GetTick() >= 480)
                out.emplace_back(event->GetTick(), static_cast<const CEventControlChange*>(event)->GetId());
        }
        return out;
    }
    static void Tick(CDialog& dialog, const char* text) {
        CControlChangeMacroTreeCtrl& tree = static_cast<CInsertControlChangeMultiDlg&>(dialog).GetTree();
        const HTREEITEM item = FindTreeItem(tree, text);
        ASSERT_NE(item, nullptr) << text;
        tree.SetCheckRecursive(item, TRUE);
        tree.UpdateParentChecks(TVI_ROOT);
    }
};

} // namespace

TEST_F(InsertControlChangeMultiDlgTest, TickedMacrosGoInFromThePlayPositionSpacedByTheStepInTreeOrder) {
    View().SetPlayPosition(480, FALSE, nullptr, TRUE);
    const int undos = Undos();
    RunWithDialog(ID_INSERT_CONTROL_CHANGES, [&](CDialog& dialog) {
        EXPECT_EQ(Text(dialog, IDC_INSERTCC_STEP), "10");
        auto& tree = static_cast<CInsertControlChangeMultiDlg&>(dialog).GetTree();
        tree.SelectItem(FindTreeItem(tree, "Registered Parameters"));
        EXPECT_EQ(Text(dialog, IDC_INSERTCC_MEMO), "Registered Parameters");
        Tick(dialog, "Panpot");
        Tick(dialog, "Registered Parameters");
        Tick(dialog, "Volume");
        SaveWindowSnapshot(&dialog, "InsertControlChangeMultiDlg");
        dialog.SendMessage(WM_COMMAND, IDOK);
    });
    // The folder itself adds nothing; its macros come before it, and the tree's order decides.
    EXPECT_EQ(Inserted(),
              (std::vector<std::pair<int, int>>{{480, 7}, {490, 10}, {500, 1010}, {510, 1011}, {520, 1012}}));
    EXPECT_EQ(Undos(), undos + 1);
}

TEST_F(InsertControlChangeMultiDlgTest, StepZeroWithTheEventListActiveInsertsAtTheCursorRowInTreeOrder) {
    AddNote(480, 60);
    AddNote(960, 62);
    int row = 0;
    while (Track()->GetEvent(row)->GetTick() < 960)
        ++row;
    CEventListFocusHost host(View(), row);
    IEditingHost* previous = GetEditingHost();
    SetEditingHost(&host);
    RunWithDialog(ID_INSERT_CONTROL_CHANGES, [&](CDialog& dialog) {
        Type(dialog, IDC_INSERTCC_STEP, "0");
        Tick(dialog, "Volume");
        Tick(dialog, "Modulation");
        dialog.SendMessage(WM_COMMAND, IDOK);
    });
    SetEditingHost(previous);
    EXPECT_EQ(Inserted(), (std::vector<std::pair<int, int>>{{960, 1}, {960, 7}}));
    // Both stand where the cursor was, before the note of that tick.
    EXPECT_EQ(Track()->GetEvent(row)->GetType(), kEventTypeControlChange);
    EXPECT_EQ(Track()->GetEvent(row + 2)->GetType(), kEventTypeNote);
}

TEST_F(InsertControlChangeMultiDlgTest, CancelStillStoresTheStep) {
    RunWithDialog(ID_INSERT_CONTROL_CHANGES, [&](CDialog& dialog) {
        Type(dialog, IDC_INSERTCC_STEP, "25");
        dialog.SendMessage(WM_COMMAND, IDCANCEL);
    });
    CIniFile ini("Dialog\\InsertCC.ini", CIniFile::kUserFolder);
    EXPECT_EQ(ini.GetInt("General", "Step", 0), 25);
    EXPECT_TRUE(IsCommandEnabled(&View(), ID_INSERT_CONTROL_CHANGES, TRUE));
    View().SetCurrentTrack(0, FALSE);
    EXPECT_FALSE(IsCommandEnabled(&View(), ID_INSERT_CONTROL_CHANGES, TRUE));
}
