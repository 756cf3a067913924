// The piano roll's eraser and the ruler and keyboard tables on a real roll.

#include <gtest/gtest.h>

#include "editing/SelectionKey.h"
#include "editing/SelectionRoll.h"
#include "panes/pianoroll/PianoRollToolEraser.h"
#include "tests/panes/pianoroll/PianoRollToolTestSupport.h"

namespace {

class PianoRollEraserTest : public PianoRollToolTest {
protected:
    void SetUp() override {
        PianoRollToolTest::SetUp();
        Sheet().SetTool(kToolIdEraser);
        ASSERT_NE(Eraser(), nullptr);
        AddNote(480, 60, 240);
        AddNote(720, 62, 240);
        AddNote(840, 61, 120);
        AddNote(1920, 60, 240);
    }
    CPianoRollToolEraser* Eraser() { return dynamic_cast<CPianoRollToolEraser*>(Roll().GetTool()); }
    CSelection* Selection() { return View().GetSelection(); }
    std::vector<UINT> Actions(CCindelTool& tool, UINT situation) {
        CUIntArray actions;
        tool.GetActions(situation, &actions);
        return std::vector<UINT>(actions.GetData(), actions.GetData() + actions.GetSize());
    }
};

TEST_F(PianoRollEraserTest, ABandOverThreeNotesDeletesThemAsOneUndoableDeleteRange) {
    Press(At(470, 63));
    Move(At(900, 59));
    Release(At(900, 59));

    EXPECT_EQ(Notes(), (std::vector<SNote>{{1920, 60, 240, 100}}));
    ASSERT_EQ(History().GetUndoCount(), 1);
    CString name;
    ASSERT_TRUE(History().Undo(&name));
    EXPECT_EQ(name.Find("範囲の削除"), 0) << name.GetString();
    EXPECT_EQ(Notes().size(), 4u);
}

TEST_F(PianoRollEraserTest, AClickWithoutMovingClearsTheSelectionAndDeletesNothing) {
    auto* selection = new CSelectionRoll(-1, 1800, 0, 3000, 128);
    View().SetSelection(selection);
    selection->ApplyMarks(true);
    Click(At(485, 60));
    EXPECT_FALSE(Selection()->HasSelection());
    EXPECT_EQ(Notes().size(), 4u);
    EXPECT_EQ(History().GetUndoCount(), 0);
}

TEST_F(PianoRollEraserTest, CtrlNeverAddsToTheSelectionButErasesTheNewBandAlone) {
    auto* selection = new CSelectionRoll(-1, 1900, 59, 2000, 62);
    View().SetSelection(selection);
    selection->ApplyMarks(true);
    SetKeyStateDown(VK_CONTROL, true);
    Drag(At(470, 61), At(600, 60), MK_CONTROL);
    SetKeyStateDown(VK_CONTROL, false);
    Key(VK_CONTROL, false);
    EXPECT_EQ(Notes(), (std::vector<SNote>{{720, 62, 240, 100}, {840, 61, 120, 100}, {1920, 60, 240, 100}}));
    EXPECT_EQ(History().GetUndoCount(), 1);
}

TEST_F(PianoRollEraserTest, ASecondButtonCancelsTheBandAndNothingIsDeleted) {
    Press(At(470, 63));
    Move(At(900, 59));
    SimulateMouse(&Roll(), WM_RBUTTONDOWN, At(900, 59));
    SimulateMouse(&Roll(), WM_RBUTTONUP, At(900, 59));
    Release(At(900, 59));
    EXPECT_EQ(Notes().size(), 4u);
    EXPECT_EQ(History().GetUndoCount(), 0);
}

TEST_F(PianoRollEraserTest, TheEraserSharesTheSelectToolsNameAndTable) {
    CPianoRollToolSelect select;
    EXPECT_EQ(Eraser()->GetToolName(), "ピアノロール - 選択ツール");
    EXPECT_EQ(Eraser()->GetToolMotion(), select.GetToolMotion());
    EXPECT_EQ(Actions(*Eraser(), 200), Actions(select, 200));
    EXPECT_FALSE(Eraser()->CanMoveSelection());
}

TEST_F(PianoRollEraserTest, TheRulerAndKeyboardToolsCarryTheirOwnTablesAndActionLists) {
    CPianoRollToolHeader header;
    CPianoRollToolKeyboard keyboard;
    EXPECT_EQ(header.GetToolName(), "ピアノロール - ヘッダー");
    EXPECT_EQ(keyboard.GetToolName(), "ピアノロール - 鍵盤");
    EXPECT_EQ(header.GetToolMotion()->GetFileName(), "PianoRollHeader.dat");
    EXPECT_EQ(keyboard.GetToolMotion()->GetFileName(), "PianoRollKeyboard.dat");
    EXPECT_EQ(header.GetToolMotion(), CPianoRollTool::GetHeaderToolMotion());
    EXPECT_EQ(keyboard.GetToolMotion(), CPianoRollTool::GetKeyboardToolMotion());
    EXPECT_EQ(Actions(header, 101),
              (std::vector<UINT>{0, 1, 11, 3, 4, 5, 6, 7, 8, 10, 150, 151, 152, 153, 154, 155}));
    EXPECT_EQ(Actions(header, 200),
              (std::vector<UINT>{0, 1, 11, 3, 4, 5, 6, 7, 8, 10, 100, 101, 150, 151, 152, 153, 154, 155}));
    EXPECT_EQ(Actions(keyboard, 104),
              (std::vector<UINT>{0, 1, 11, 2, 3, 4, 5, 6, 7, 8, 150, 151, 152, 153, 154, 155}));
    EXPECT_EQ(Actions(keyboard, 205),
              (std::vector<UINT>{0, 1, 11, 2, 3, 4, 5, 6, 7, 8, 100, 101, 150, 151, 152, 153, 154, 155}));
    // Situation and action names are the select tool's.
    EXPECT_EQ(keyboard.GetSituationName(200), "選択範囲上で左クリック");
    EXPECT_EQ(header.GetActionName(10), "スクラブ（部分再生）");
}

TEST_F(PianoRollEraserTest, TheDefaultKeyboardTableSelectsKeysSoundsAKeyAndTogglesTheTool) {
    Sheet().SetTool(kToolIdSelect);
    Click(OnKeyboard(60));
    ASSERT_EQ(Selection()->GetKind(), kSelectionKey);

    SimulateMouse(&Roll(), WM_RBUTTONDOWN, OnKeyboard(62));
    const std::vector<std::string> sent = Sent();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().substr(3, 2), "3E");
    SimulateMouse(&Roll(), WM_RBUTTONUP, OnKeyboard(62));

    SimulateMouse(&Roll(), WM_RBUTTONDBLCLK, OnKeyboard(62));
    SimulateMouse(&Roll(), WM_RBUTTONUP, OnKeyboard(62));
    EXPECT_NE(Pen(), nullptr);
}

} // namespace
