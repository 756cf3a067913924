#include <string>
#include <vector>

#include "EditDialogTestSupport.h"
#include "dialogs/CCReplaceDlg.h"
#include "dialogs/CCReplaceMultiDlg.h"
#include "foundation/IniFile.h"
#include "midi/EventControlChange.h"
#include "resources/CommandIds.h"
#include "resources/ResourceIds.h"

namespace {

class CCReplaceDlgTest : public EditDialogTest {
protected:
    void SetUp() override {
        EditDialogTest::SetUp();
        // The song's set-up events lie at tick 0; these two stand alone.
        AddEvent(480, std::make_unique<CEventControlChange>(7, 0, 100));
        AddEvent(720, std::make_unique<CEventControlChange>(10, 0, 64));
        SelectRange(480, 960);
    }
    std::vector<int> ControllerIds() {
        std::vector<int> ids;
        for (int i = 0; i < Track()->GetEventCount(); ++i) {
            if (Track()->GetEvent(i)->GetType() == kEventTypeControlChange &&
                Track()->GetEvent(i)->GetTick() >= 480)
                ids.push_back(static_cast<const CEventControlChange*>(Track()->GetEvent(i))->GetId());
        }
        return ids;
    }
};

std::vector<std::pair<int, int>> Pairs(const CArray<CCCReplaceMultiDlg::SReplace>& pairs) {
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < pairs.GetSize(); ++i)
        out.emplace_back(pairs[i].searchId, pairs[i].replacementId);
    return out;
}

} // namespace

TEST(CCReplaceMultiPairTextTest, PastedLinesGiveClampedPairsAndSkipLinesWithoutTwoParts) {
    const struct {
        const char* text;
        std::vector<std::pair<int, int>> pairs;
    } cases[] = {
        {"1\t2\r\n3,,4\r\nx", {{1, 2}, {3, 4}}},
        {"5,6\n\n7", {{5, 6}}},
        {"-4,2000,9", {{0, 1300}}},
        {"12abc,\t\t\t8", {{12, 8}}},
        {"", {}},
    };
    for (const auto& entry : cases) {
        CArray<CCCReplaceMultiDlg::SReplace> pairs;
        CCCReplaceMultiDlg::ParsePairs(entry.text, &pairs);
        EXPECT_EQ(Pairs(pairs), entry.pairs) << entry.text;
    }
}

TEST_F(CCReplaceDlgTest, BulkAddFillsTheListAndEachApplyIsOneUndoStep) {
    const int undos = Undos();
    RunWithDialog(ID_EVENTS_REPLACE_CONTROL_CHANGES, [&](CDialog& dialog) {
        auto& multi = static_cast<CCCReplaceMultiDlg&>(dialog);
        RunLater(0, [] {
            auto* tool = static_cast<CDialog*>(GetActiveModalWindow());
            ASSERT_NE(tool, nullptr);
            EXPECT_NE(Text(*tool, IDC_CCREPLACE_BULK_HELP).Find("区切りはカンマまたはタブ"), -1);
            tool->SetDlgItemText(IDC_CCREPLACE_BULK_TEXT, "7\t10\r\n3,,4\r\nx");
            tool->SendMessage(WM_COMMAND, IDOK);
        });
        Click(dialog, IDC_CCREPLACE_BULK);
        EXPECT_EQ(Pairs(multi.GetPairs()), (std::vector<std::pair<int, int>>{{7, 10}, {3, 4}}));
        ASSERT_EQ(multi.GetList().GetItemCount(), 2);
        EXPECT_EQ(multi.GetList().GetItemText(0, 0), "[7] Volume");
        EXPECT_EQ(multi.GetList().GetItemText(0, 1), "[10] Panpot");
        EXPECT_EQ(multi.GetList().GetItemText(1, 0), "[3] ");
        SaveWindowSnapshot(&dialog, "CCReplaceMultiDlg");
        Click(dialog, IDC_CCREPLACE_APPLY);
        EXPECT_EQ(ControllerIds(), (std::vector<int>{10, 10}));
        Click(dialog, IDC_CCREPLACE_APPLY);
        dialog.EndDialog(IDCANCEL);
    });
    // The second apply found nothing to replace: the undo manager refused it.
    EXPECT_EQ(Undos(), undos + 1);
    EXPECT_EQ(ControllerIds(), (std::vector<int>{10, 10}));
}

TEST_F(CCReplaceDlgTest, OkWithoutPairsAsksForThemAndStaysOpen) {
    bool stillOpen = false;
    RunWithDialog(
        ID_EVENTS_REPLACE_CONTROL_CHANGES,
        [&](CDialog& dialog) {
            dialog.SendMessage(WM_COMMAND, IDOK);
            stillOpen = GetActiveModalWindow() == &dialog;
        },
        EEnd::kStaysOpen);
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(BoxShown("置換内容を設定してください。"));
}

TEST_F(CCReplaceDlgTest, DeletingRemovesEverySelectedRowAndOkStoresTheRemainingPairs) {
    RunWithDialog(ID_EVENTS_REPLACE_CONTROL_CHANGES, [&](CDialog& dialog) {
        auto& multi = static_cast<CCCReplaceMultiDlg&>(dialog);
        RunLater(0, [] {
            auto* tool = static_cast<CDialog*>(GetActiveModalWindow());
            tool->SetDlgItemText(IDC_CCREPLACE_BULK_TEXT, "1,2\n3,4\n5,6\n7,10");
            tool->SendMessage(WM_COMMAND, IDOK);
        });
        Click(dialog, IDC_CCREPLACE_BULK);
        CListCtrl& list = multi.GetList();
        for (int row = 0; row < 4; ++row)
            list.SetItemState(row, row % 2 == 0 ? LVIS_SELECTED : 0, LVIS_SELECTED);
        Click(dialog, IDC_CCREPLACE_DELETE);
        EXPECT_EQ(Pairs(multi.GetPairs()), (std::vector<std::pair<int, int>>{{3, 4}, {7, 10}}));
        EXPECT_EQ(list.GetItemCount(), 2);
        dialog.SendMessage(WM_COMMAND, IDOK);
    });
    EXPECT_EQ(ControllerIds(), (std::vector<int>{10, 10}));
    CIniFile ini("Dialog\\CCReplaceMulti.ini", CIniFile::kUserFolder);
    EXPECT_EQ(ini.GetInt("Default", "DataCount", -1), 2);
    EXPECT_EQ(ini.GetString("Default", "Data001", "", false), "7,10");
}

TEST_F(CCReplaceDlgTest, APresetSavedWithFewerPairsLeavesNoOldPairKeys) {
    CIniFile ini("Dialog\\CCReplaceMulti.ini", CIniFile::kUserFolder);
    ini.WriteInt("Default", "DataCount", 3);
    for (int i = 0; i < 3; ++i)
        ini.WriteString("Default", FormatText("Data%03d", i), FormatText("%d,%d", i, i + 1));
    RunWithDialog(ID_EVENTS_REPLACE_CONTROL_CHANGES, [&](CDialog& dialog) {
        auto& multi = static_cast<CCCReplaceMultiDlg&>(dialog);
        EXPECT_EQ(multi.GetPairs().GetSize(), 3);
        multi.GetList().SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
        multi.GetList().SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
        Click(dialog, IDC_CCREPLACE_DELETE);
        dialog.SendMessage(WM_COMMAND, IDOK);
    });
    CIniFile reread("Dialog\\CCReplaceMulti.ini", CIniFile::kUserFolder);
    EXPECT_EQ(reread.GetInt("Default", "DataCount", -1), 1);
    EXPECT_EQ(reread.GetString("Default", "Data000", "", false), "2,3");
    EXPECT_EQ(reread.GetString("Default", "Data001", "gone", false), "gone");
    EXPECT_EQ(reread.GetString("Default", "Data002", "gone", false), "gone");
}

TEST_F(CCReplaceDlgTest, AHugeStoredPairCountIsBounded) {
    CIniFile ini("Dialog\\CCReplaceMulti.ini", CIniFile::kUserFolder);
    ini.WriteInt("Default", "DataCount", 2000000000);
    ini.WriteString("Default", "Data000", "1,2");
    RunWithDialog(ID_EVENTS_REPLACE_CONTROL_CHANGES, [&](CDialog& dialog) {
        auto& multi = static_cast<CCCReplaceMultiDlg&>(dialog);
        EXPECT_EQ(Pairs(multi.GetPairs()), (std::vector<std::pair<int, int>>{{1, 2}}));
        dialog.SendMessage(WM_COMMAND, IDCANCEL);
    });
}

TEST_F(CCReplaceDlgTest, TheSingleReplaceTakesIdsFromTheTreesAndAFolderGivesZero) {
    const int undos = Undos();
    RunWithDialog(ID_EVENTS_REPLACE_CONTROL_CHANGE, [&](CDialog& dialog) {
        auto* searchTree = static_cast<CTreeCtrl*>(dialog.GetDlgItem(IDC_CCREPLACE_SEARCH_TREE));
        auto* afterTree = static_cast<CTreeCtrl*>(dialog.GetDlgItem(IDC_CCREPLACE_AFTER_TREE));
        const HTREEITEM folder = FindTreeItem(*searchTree, "Control Change");
        ASSERT_NE(folder, nullptr);
        searchTree->Expand(folder, TVE_EXPAND);
        searchTree->SelectItem(FindTreeItem(*searchTree, "Volume"));
        EXPECT_EQ(Text(dialog, IDC_CCREPLACE_SEARCH), "7");
        afterTree->SelectItem(FindTreeItem(*afterTree, "Control Change"));
        EXPECT_EQ(Text(dialog, IDC_CCREPLACE_AFTER), "0");
        Type(dialog, IDC_CCREPLACE_AFTER, "11");
        Click(dialog, IDC_CCREPLACE_APPLY);
        EXPECT_EQ(ControllerIds(), (std::vector<int>{11, 10}));
        Type(dialog, IDC_CCREPLACE_SEARCH, "10");
        dialog.SendMessage(WM_COMMAND, IDOK);
    });
    EXPECT_EQ(ControllerIds(), (std::vector<int>{11, 11}));
    EXPECT_EQ(Undos(), undos + 2);
    // The last values come back, the trees showing them.
    RunWithDialog(ID_EVENTS_REPLACE_CONTROL_CHANGE, [&](CDialog& dialog) {
        EXPECT_EQ(Text(dialog, IDC_CCREPLACE_SEARCH), "10");
        EXPECT_EQ(Text(dialog, IDC_CCREPLACE_AFTER), "11");
        auto* afterTree = static_cast<CTreeCtrl*>(dialog.GetDlgItem(IDC_CCREPLACE_AFTER_TREE));
        const HTREEITEM selected = afterTree->GetSelectedItem();
        ASSERT_NE(selected, nullptr);
        EXPECT_EQ(afterTree->GetItemText(selected), "Expression");
        dialog.SendMessage(WM_COMMAND, IDCANCEL);
    });
}

TEST_F(CCReplaceDlgTest, ThePairEditorAddsAndEditsOnePairWithItsModeInTheCaption) {
    RunWithDialog(ID_EVENTS_REPLACE_CONTROL_CHANGES, [&](CDialog& dialog) {
        auto& multi = static_cast<CCCReplaceMultiDlg&>(dialog);
        RunLater(0, [] {
            auto* editor = static_cast<CDialog*>(GetActiveModalWindow());
            CString caption;
            editor->GetWindowText(caption);
            EXPECT_EQ(caption, "Control change substitution (s) - 追加");
            EXPECT_EQ(Text(*editor, IDC_CCREPLACE_SEARCH), "0");
            Type(*editor, IDC_CCREPLACE_SEARCH, "7");
            Type(*editor, IDC_CCREPLACE_AFTER, "1");
            editor->SendMessage(WM_COMMAND, IDOK);
        });
        Click(dialog, IDC_CCREPLACE_ADD);
        EXPECT_EQ(Pairs(multi.GetPairs()), (std::vector<std::pair<int, int>>{{7, 1}}));
        ASSERT_EQ(multi.GetList().GetItemCount(), 1);
        EXPECT_EQ(multi.GetList().GetItemState(0, LVIS_SELECTED), static_cast<UINT>(LVIS_SELECTED));
        RunLater(0, [] {
            auto* editor = static_cast<CDialog*>(GetActiveModalWindow());
            CString caption;
            editor->GetWindowText(caption);
            EXPECT_EQ(caption, "Control change substitution (s) - 編集");
            EXPECT_EQ(Text(*editor, IDC_CCREPLACE_SEARCH), "7");
            auto* tree = static_cast<CTreeCtrl*>(editor->GetDlgItem(IDC_CCREPLACE_AFTER_TREE));
            ASSERT_NE(tree->GetSelectedItem(), nullptr);
            EXPECT_EQ(tree->GetItemText(tree->GetSelectedItem()), "Modulation");
            Type(*editor, IDC_CCREPLACE_AFTER, "11");
            editor->SendMessage(WM_COMMAND, IDOK);
        });
        Click(dialog, IDC_CCREPLACE_EDIT);
        EXPECT_EQ(Pairs(multi.GetPairs()), (std::vector<std::pair<int, int>>{{7, 11}}));
        EXPECT_EQ(multi.GetList().GetItemText(0, 1), "[11] Expression");
        dialog.SendMessage(WM_COMMAND, IDOK);
    });
    EXPECT_EQ(ControllerIds(), (std::vector<int>{11, 10}));
}
