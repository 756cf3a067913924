#include <functional>

#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/ConfigSheetMouse.h"
#include "panes/framework/CindelTool.h"
#include "panes/pianoroll/PianoRollToolPen.h"
#include "platform/core/Paths.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/GuiTestSupport.h"
#include "platform/gui/ListCtrl.h"
#include "preferences/ConfigDlg.h"
#include "resources/CommandIds.h"

namespace {

class ConfigSheetMouseTest : public CAppTest {
protected:
    void OnPage(const std::function<void(CConfigSheetMouse*)>& action, bool ok) {
        OnPreferencesPage<CConfigSheetMouse>(6, action, ok);
    }
    // Chooses, for row 1 (the pen's first situation, no modifier), an allowed action other than
    // its own; returns it (-1 when the tool allows no other).
    static int ChooseOther(CConfigSheetMouse* page) {
        page->OnCellClicked(1, 1);
        CComboBox* combo = page->GetActionList();
        for (int i = 0; i < combo->GetCount(); ++i) {
            const int action = static_cast<int>(combo->GetItemData(i));
            if (action != page->GetRowData(1)->action) {
                page->OnActionChosen(i);
                return action;
            }
        }
        return -1;
    }
};

TEST_F(ConfigSheetMouseTest,
       RowsListEachToolsSituationsWithTheirModifiersAndOnlyTheActionColumnOpensTheList) {
    OnPage(
        [](CConfigSheetMouse* page) {
            CListCtrl* list = page->GetList();
            CPianoRollToolPen pen;
            EXPECT_EQ(list->GetItemText(0, 0), "▼" + pen.GetToolName());
            EXPECT_EQ(page->GetRowData(0), nullptr);
            const CConfigSheetMouse::SItemData* first = page->GetRowData(1);
            ASSERT_NE(first, nullptr);
            EXPECT_EQ(list->GetItemText(1, 0), "     " + pen.GetSituationName(first->situation));
            EXPECT_EQ(list->GetItemText(2, 0), CString("         + Ctrl"));
            EXPECT_EQ(list->GetItemText(3, 0), CString("         + Shift"));
            EXPECT_EQ(list->GetItemText(1, 1), pen.GetActionName(static_cast<UINT>(first->action)));
            page->OnCellClicked(0, 1);
            page->OnCellClicked(1, 0);
            EXPECT_FALSE(page->GetActionList()->IsWindowVisible());
            page->OnCellClicked(1, 1);
            EXPECT_TRUE(page->GetActionList()->IsWindowVisible());
            CUIntArray allowed;
            pen.GetActions(first->situation, &allowed);
            EXPECT_EQ(page->GetActionList()->GetCount(), allowed.GetSize());
        },
        false);
}

TEST_F(ConfigSheetMouseTest, CancelKeepsTheTablesAndOkWritesThem) {
    CPianoRollToolPen pen;
    CCindelToolMotion* motion = pen.GetToolMotion();
    ASSERT_NE(motion, nullptr);
    const WORD situation = motion->GetDefaults()[0].situation;
    const int before = motion->GetAction(situation, 0);
    OnPage([](CConfigSheetMouse* page) { EXPECT_GE(ChooseOther(page), 0); }, false);
    EXPECT_EQ(motion->GetAction(situation, 0), before);
    EXPECT_FALSE(PathFileExists(motion->GetFilePath()));
    int chosen = -1;
    OnPage([&](CConfigSheetMouse* page) { chosen = ChooseOther(page); }, true);
    EXPECT_EQ(motion->GetAction(situation, 0), chosen);
    EXPECT_TRUE(PathFileExists(motion->GetFilePath()));
    motion->SetAction(situation, 0, static_cast<BYTE>(before));
}

} // namespace
