// The piano roll's right-click menu on a real roll: the customisable menu opens through the frame
// and the command chosen in it runs on the view.

#include <gtest/gtest.h>

#include "platform/gui/GuiTestSupport.h"
#include "platform/gui/Menu.h"
#include "resources/CommandIds.h"
#include "tests/panes/pianoroll/PianoRollToolTestSupport.h"
#include "ui/frame/PopupMenuData.h"

namespace {

class PianoRollPopupMenuTest : public PianoRollToolTest {
protected:
    void SetUp() override {
        PianoRollToolTest::SetUp();
        // The process's menu, read again from this test's folder.
        Menu().ClearCustomItems();
        Menu().LoadFile();
    }
    void TearDown() override {
        SetMenuTrackHook(nullptr);
        Menu().ClearCustomItems();
        PianoRollToolTest::TearDown();
    }
    static CPopupMenuData& Menu() { return GetPianoRollPopupMenu(); }

    // Right-clicks at point; the menu that opens (if any) is answered with choose.
    void RightClickChoosing(CPoint point, UINT choose) {
        m_shownCount = -1;
        SetMenuTrackHook([this, choose](HMENU menu) -> UINT {
            m_shownCount = GetMenuItemCount(menu);
            m_firstShown = GetMenuItemID(menu, 0);
            return choose;
        });
        SimulateMouse(&Roll(), WM_RBUTTONDOWN, point);
        SimulateMouse(&Roll(), WM_RBUTTONUP, point);
        SetMenuTrackHook(nullptr);
        ProcessEvents(10);
    }
    CPoint Corner() { return CPoint(4, 6); }

    int m_shownCount = -1;
    UINT m_firstShown = 0;
};

TEST_F(PianoRollPopupMenuTest, ARightClickOnTheCornerOpensTheMenuAndItsCommandRuns) {
    AddNote(480, 60, 240);
    AddNote(960, 64, 240);
    // A left click on the corner selects the whole track.
    Click(Corner());
    ASSERT_NE(View().GetSelection(), nullptr);

    RightClickChoosing(Corner(), ID_EVENTS_OCTAVE_UP);
    EXPECT_GT(m_shownCount, 20);
    EXPECT_EQ(m_firstShown, ID_EDIT_UNDO);
    EXPECT_EQ(Notes(), (std::vector<SNote>{{480, 72, 240, 100}, {960, 76, 240, 100}}));
    EXPECT_EQ(History().GetUndoCount(), 1);
}

TEST_F(PianoRollPopupMenuTest, ATableEntryForTheMenuOpensTheCustomisedLayoutInTheRoll) {
    CCindelToolMotion* motion = CPianoRollToolPen::GetPenToolMotion();
    const int before = motion->GetAction(kSituationRightClick, 0);
    motion->SetAction(kSituationRightClick, 0, CPianoRollToolPen::kPenActionPopupMenu);

    auto layout = std::make_unique<CPopupMenuData::MenuItemList>();
    layout->count = 2;
    layout->items = std::make_unique<CPopupMenuData::MenuItem[]>(2);
    layout->items[0].id = static_cast<WORD>(ID_EDIT_REDO);
    layout->items[1].id = static_cast<WORD>(ID_EDIT_UNDO);
    Menu().SetCustomItems(std::move(layout));

    AddNote(480, 60, 240);
    Click(Corner());
    RightClickChoosing(Corner(), ID_EVENTS_OCTAVE_UP);
    ASSERT_EQ(Notes()[0].key, 72);
    RightClickChoosing(At(2400, 50), ID_EDIT_UNDO);
    motion->SetAction(kSituationRightClick, 0, static_cast<BYTE>(before));
    EXPECT_EQ(m_shownCount, 2);
    EXPECT_EQ(m_firstShown, ID_EDIT_REDO);
    EXPECT_EQ(Notes()[0].key, 60);
}

} // namespace
