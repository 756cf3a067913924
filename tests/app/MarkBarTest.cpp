#include <gtest/gtest.h>

#include <memory>

#include "AppTestSupport.h"
#include "app/MarkBar.h"
#include "app/TrackBar.h"
#include "editing/CommandEndOfTrack.h"
#include "editing/CommandEventSingle.h"
#include "editing/CommandManager.h"
#include "foundation/IniFile.h"
#include "platform/gui/CmdUI.h"
#include "platform/gui/GuiTestSupport.h"
#include "platform/gui/Menu.h"
#include "platform/gui/TestSupport.h"
#include "resources/CommandIds.h"
#include "song/CindelData.h"
#include "song/EventText.h"
#include "song/Mark.h"
#include "song/Track.h"

namespace {

class MarkBarTest : public CAppTest {
protected:
    CMarkBar& Bar() { return *m_frame->GetMarkBar(); }
    CTabCtrl& Tabs() { return Bar().GetTabCtrl(); }
    int Resolution() { return View().GetData()->GetResolution(); }

    void InsertMark(int tick, const char* name) {
        ASSERT_TRUE(View().ExecuteCommand(
            new CCommandEventInsertMark(tick, std::make_unique<CEventMark>(name)), TRUE, TRUE, TRUE));
    }
    CPoint TabCenter(int index) {
        CRect rect;
        EXPECT_TRUE(Tabs().GetItemRect(index, &rect));
        return rect.CenterPoint();
    }
    void Click(UINT down, UINT up, CPoint point) {
        SimulateMouse(&Tabs(), down, point);
        SimulateMouse(&Tabs(), up, point);
        ProcessEvents(5);
    }
};

} // namespace

TEST_F(MarkBarTest, TheFrameShowsTheMarkBarAtFirstStartAndHidesTheTrackBar) {
    ASSERT_NE(m_frame->GetMarkBar(), nullptr);
    EXPECT_EQ(CMarkBar::GetInstance(), m_frame->GetMarkBar());
    ASSERT_TRUE(Bar().GetSafeHwnd());
    EXPECT_TRUE(IsBarShown(&Bar()));
    EXPECT_EQ(GetBarDockSide(&Bar()), 1);
    CString text;
    Bar().GetWindowText(text);
    EXPECT_EQ(text, "マークバー");
    ASSERT_TRUE(m_frame->GetTrackBar()->GetSafeHwnd());
    EXPECT_FALSE(IsBarShown(m_frame->GetTrackBar()));
    EXPECT_EQ(GetBarDockSide(m_frame->GetTrackBar()), 1);
    // The insert button carries the menu's command.
    EXPECT_TRUE(Bar().GetInsertButton().GetSafeHwnd());
    EXPECT_EQ(Bar().GetInsertButton().GetDlgCtrlID(), static_cast<int>(ID_MARK_INSERT));
}

TEST_F(MarkBarTest, TabsFollowTheSongsMarksInEveryLabelMode) {
    const int start = Tabs().GetItemCount();
    EXPECT_EQ(start, View().GetData()->GetMarkCount());
    InsertMark(Resolution() * 4 * 8, "Intro");
    InsertMark(Resolution() * 4 * 2, "Count");
    ASSERT_EQ(Tabs().GetItemCount(), start + 2);
    // Mark-list order, which is time order.
    const CCindelData* song = View().GetData();
    for (int i = 0; i < song->GetMarkCount(); ++i)
        EXPECT_EQ(TabText(Tabs(), i), song->GetMark(i)->m_name) << i;
    EXPECT_EQ(Tabs().GetCurSel(), -1);

    Bar().SetLabelMode(CMarkBar::kLabelBarAndName);
    Bar().UpdateMarks();
    const int intro = song->FindMarkByTick(Resolution() * 4 * 8);
    ASSERT_GE(intro, 0);
    EXPECT_EQ(TabText(Tabs(), intro), "9 Intro");

    // Undo takes the tabs with the marks.
    m_frame->SendMessage(WM_COMMAND, ID_EDIT_UNDO, 0);
    m_frame->SendMessage(WM_COMMAND, ID_EDIT_UNDO, 0);
    EXPECT_EQ(Tabs().GetItemCount(), start);
}

TEST_F(MarkBarTest, TheLabelModeIsReadFromItsIniFileWhenTheBarStarts) {
    DestroyFrame();
    CIniFile ini("MarkBar.ini", CIniFile::kUserFolder);
    ini.WriteString("General", "LabelMode", "1");
    MakeFrame();
    EXPECT_EQ(Bar().GetLabelMode(), CMarkBar::kLabelBarAndName);
    Bar().SetLabelMode(CMarkBar::kLabelName);
    Bar().ExchangeSettings(TRUE);
    BYTE stored = 9;
    CIniFile again("MarkBar.ini", CIniFile::kUserFolder);
    again.ExchangeByte(false, "General", "LabelMode", &stored);
    EXPECT_EQ(stored, 0);
}

TEST_F(MarkBarTest, EveryClickOnATabJumpsAlsoOnTheSameTabTwice) {
    const int tick = Resolution() * 4 * 3;
    InsertMark(tick, "Verse");
    const int index = View().GetData()->FindMarkByTick(tick);
    ASSERT_GE(index, 0);
    View().SetPlayPosition(5, FALSE, nullptr, FALSE);
    Click(WM_LBUTTONDOWN, WM_LBUTTONUP, TabCenter(index));
    EXPECT_EQ(View().GetPlayPosition(), tick);
    EXPECT_EQ(Tabs().GetCurSel(), -1);
    View().SetPlayPosition(7, FALSE, nullptr, FALSE);
    Click(WM_LBUTTONDOWN, WM_LBUTTONUP, TabCenter(index));
    EXPECT_EQ(View().GetPlayPosition(), tick);
}

TEST_F(MarkBarTest, ARightClickOnATabOffersTheMarkAndOffTheTabsNothing) {
    InsertMark(Resolution() * 4, "A");
    InsertMark(Resolution() * 8, "B");
    const CCindelData* song = View().GetData();
    const int b = song->FindMarkByTick(Resolution() * 8);
    ASSERT_GE(b, 0);
    int menus = 0;
    CString editText;
    SetMenuTrackHook([&](HMENU menu) -> UINT {
        ++menus;
        bool enabled = false;
        bool checked = false;
        GetShownMenuItem(menu, ID_MARK_EDIT, &editText, &enabled, &checked);
        return 0;
    });
    Click(WM_RBUTTONDOWN, WM_RBUTTONUP, TabCenter(b));
    EXPECT_EQ(menus, 1);
    EXPECT_NE(editText.Find("Edit Mark"), -1);
    EXPECT_EQ(Bar().GetRightClickedMarkEvent(), song->GetMark(b)->m_eventIndex);
    const CEventBase* event = song->GetTrack(0)->GetEvent(Bar().GetRightClickedMarkEvent());
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->GetType(), kEventTypeMark);

    // Right of the last tab.
    CRect last;
    ASSERT_TRUE(Tabs().GetItemRect(Tabs().GetItemCount() - 1, &last));
    Click(WM_RBUTTONDOWN, WM_RBUTTONUP, CPoint(last.right + 20, last.CenterPoint().y));
    EXPECT_EQ(menus, 1);
    SetMenuTrackHook(nullptr);

    // When the marks shrink below the remembered tab, it names no mark.
    while (View().GetData()->GetMarkCount() > b)
        ASSERT_TRUE(View().ExecuteCommand(
            new CCommandEventDeleteSingle(
                View().GetData()->GetMark(View().GetData()->GetMarkCount() - 1)->m_eventIndex, 0),
            TRUE, TRUE, TRUE));
    EXPECT_EQ(Bar().GetRightClickedMarkEvent(), -1);
}

TEST_F(MarkBarTest, ANewSongBringsItsOwnMarks) {
    InsertMark(Resolution() * 4 * 5, "Only in the old song");
    const int before = Tabs().GetItemCount();
    m_messages->QueueReply(IDNO);
    m_frame->SendMessage(WM_COMMAND, ID_FILE_NEW, 0);
    ProcessEvents(5);
    EXPECT_EQ(Tabs().GetItemCount(), View().GetData()->GetMarkCount());
    EXPECT_LT(Tabs().GetItemCount(), before);
}

TEST_F(MarkBarTest, DockedTabsCentreOneRowRightOfTheButtonAcrossTheFrame) {
    m_frame->RecalcLayout();
    ProcessEvents(10);
    Bar().CalcFixedLayout(TRUE, TRUE);
    CRect tabs;
    Tabs().GetWindowRect(&tabs);
    Bar().ScreenToClient(&tabs);
    CRect bar;
    Bar().GetClientRect(&bar);
    CRect frame;
    m_frame->GetClientRect(&frame);
    EXPECT_EQ(tabs.left, 34);
    EXPECT_EQ(tabs.right, frame.Width());
    // One row, centred in what is left below the top pixel.
    EXPECT_NEAR(tabs.top - 1, bar.bottom - tabs.bottom, 1);
}

TEST_F(MarkBarTest, DeleteMarkFromTheTabsMenuDeletesThatMarkAsOneUndoableStep) {
    InsertMark(Resolution() * 4, "A");
    InsertMark(Resolution() * 8, "B");
    const CCindelData* song = View().GetData();
    const int b = song->FindMarkByTick(Resolution() * 8);
    ASSERT_GE(b, 0);
    const int undoBefore = View().GetCommandManager()->GetUndoCount();
    bool enabled = false;
    // The menu's choice goes through the frame's routing, as a user's click on the item does.
    SetMenuTrackHook([&](HMENU menu) -> UINT {
        GetShownMenuItem(menu, ID_MARK_DELETE, nullptr, &enabled, nullptr);
        return ID_MARK_DELETE;
    });
    Click(WM_RBUTTONDOWN, WM_RBUTTONUP, TabCenter(b));
    SetMenuTrackHook(nullptr);
    ProcessEvents(5);
    EXPECT_TRUE(enabled);
    ASSERT_EQ(song->GetMarkCount(), 1);
    EXPECT_EQ(song->GetMark(0)->m_name, "A");
    EXPECT_EQ(View().GetCommandManager()->GetUndoCount(), undoBefore + 1);
    View().OnCmdMsg(ID_EDIT_UNDO, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(View().GetData()->GetMarkCount(), 2);
    // Off any mark the command is disabled and does nothing.
    while (View().GetData()->GetMarkCount() > 0)
        ASSERT_TRUE(View().ExecuteCommand(
            new CCommandEventDeleteSingle(View().GetData()->GetMark(0)->m_eventIndex, 0), TRUE, TRUE, TRUE));
    EXPECT_FALSE(IsCommandEnabled(m_frame.get(), ID_MARK_DELETE, TRUE));
}

TEST_F(MarkBarTest, AMarksTabShowsItsName) {
    InsertMark(Resolution() * 4, "Verse");
    ShowAndActivate(m_frame.get());
    ProcessEvents(20);
    ASSERT_EQ(Tabs().GetItemCount(), 1);
    CRect tab;
    ASSERT_TRUE(Tabs().GetItemRect(0, &tab));
    const SShownPicture picture = GrabShownPicture(&Tabs());
    // The text is drawn in the text colour, in the middle of the tab; the drop-down arrow that
    // used to stand there instead is not.
    int text = 0, columns = 0;
    const COLORREF ink = GetSysColor(COLOR_BTNTEXT);
    for (int x = tab.left + 2; x < tab.right - 2; ++x) {
        bool inColumn = false;
        for (int y = tab.top + 2; y < tab.bottom - 2; ++y) {
            const COLORREF pixel = picture.At(x, y);
            if (GetRValue(pixel) + GetGValue(pixel) + GetBValue(pixel) <
                GetRValue(ink) + GetGValue(ink) + GetBValue(ink) + 200)
                ++text, inColumn = true;
        }
        columns += inColumn ? 1 : 0;
    }
    EXPECT_GE(text, 30);
    // "Verse" spreads over most of its tab, an arrow over a few columns.
    EXPECT_GE(columns, tab.Width() / 2);
}
