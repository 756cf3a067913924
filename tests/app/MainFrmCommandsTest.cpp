#include <iostream>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/MarkBar.h"
#include "foundation/IniFile.h"
#include "panes/eventgraph/EventGraphPanes.h"
#include "panes/eventlist/EventListWnd.h"
#include "panes/framework/TrackSheet.h"
#include "platform/gui/CmdUI.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/GuiTestSupport.h"
#include "platform/gui/Menu.h"
#include "preferences/ConfigDlg.h"
#include "preferences/ConfigSheetTable.h"
#include "resources/CommandIds.h"
#include "song/EventBase.h"

namespace {

class MainFrmCommandsTest : public CAppTest {
protected:
    void TearDown() override {
        SetDesktopOpenHook(nullptr);
        CAppTest::TearDown();
    }

    // The command items of the menu and its sub-menus.
    static void Collect(HMENU menu, std::set<UINT>& commands) {
        const int count = GetMenuItemCount(menu);
        for (int position = 0; position < count; ++position) {
            if (HMENU sub = GetSubMenu(menu, position)) {
                Collect(sub, commands);
                continue;
            }
            if (const UINT id = GetMenuItemID(menu, position); id != 0 && id != static_cast<UINT>(-1))
                commands.insert(id);
        }
    }
};

// The main menu's commands that have no handler yet: the official site (its address is not
// known). About is the application's own command, which this frame-only check does not reach.
// The check prints the ones still missing; a command that lacks a handler and is not listed
// here fails it, and so does a listed one that has found its handler.
const std::set<UINT> kPendingCommands = {
    ID_HELP_OFFICIAL_SITE,
    ID_APP_ABOUT,
};

TEST_F(MainFrmCommandsTest, EveryItemOfTheMainMenuHasAHandler) {
    HMENU menu = LoadMenu(nullptr, 128);
    ASSERT_NE(menu, nullptr);
    std::set<UINT> commands;
    Collect(menu, commands);
    DestroyMenu(menu);
    ASSERT_GT(commands.size(), 100U);
    std::string missing;
    std::string unexpected;
    std::string stale;
    for (UINT id : commands) {
        AFX_CMDHANDLERINFO info{};
        if (m_frame->OnCmdMsg(id, CN_COMMAND, nullptr, &info)) {
            if (kPendingCommands.count(id))
                stale += std::to_string(id) + " ";
            continue;
        }
        missing += std::to_string(id) + " ";
        if (!kPendingCommands.count(id))
            unexpected += std::to_string(id) + " ";
    }
    if (!missing.empty())
        std::cout << "Main menu items without a handler: " << missing << "\n";
    EXPECT_EQ(unexpected, "");
    EXPECT_EQ(stale, "");
}

TEST_F(MainFrmCommandsTest, TheMarkBarToggleHidesAndShowsTheBarWithItsCheckMark) {
    CMarkBar* bar = m_frame->GetMarkBar();
    ASSERT_TRUE(bar->GetSafeHwnd());
    const bool before = bar->IsWindowVisible() != FALSE;
    m_frame->SendMessage(WM_COMMAND, ID_VIEW_MARK_BAR);
    EXPECT_NE(bar->IsWindowVisible() != FALSE, before);
    m_frame->SendMessage(WM_COMMAND, ID_VIEW_MARK_BAR);
    EXPECT_EQ(bar->IsWindowVisible() != FALSE, before);
}

TEST_F(MainFrmCommandsTest, AManualThatCannotBeShownIsReported) {
    // The page beside the test program does not exist: nothing is handed to the desktop.
    bool handedOver = false;
    SetDesktopOpenHook([&](const CString&) {
        handedOver = true;
        return true;
    });
    EXPECT_EQ(CMainFrame::GetManualPath().Right(17), CString("/manual/index.htm"));
    m_frame->SendMessage(WM_COMMAND, ID_HELP_MANUAL);
    EXPECT_FALSE(handedOver);
    ASSERT_EQ(m_messages->m_boxes.size(), 1U);
    EXPECT_EQ(m_messages->m_boxes[0].text, CString("取扱説明書の表示に失敗しました。"));
}

TEST_F(MainFrmCommandsTest, PreferencesOkHandsTheChangedValuesToTheirOwnersAndCancelChangesNothing) {
    ASSERT_EQ(View().GetSettings().restTickOnStop, 1);
    // Sets "Move Performance Line to Stop Playback" and ends the dialog.
    auto change = [](bool ok) {
        auto* dialog = dynamic_cast<CConfigDlg*>(GetActiveModalWindow());
        ASSERT_NE(dialog, nullptr);
        dialog->SelectPage(1);
        auto* page = dynamic_cast<CConfigSheetTable*>(dialog->GetPage(1));
        if (page)
            dynamic_cast<CComboBox*>(page->GetDlgItem(1305))->SetCurSel(3);
        if (ok)
            dialog->OnOK();
        else
            dialog->OnCancel();
        ASSERT_NE(page, nullptr);
    };
    RunLater(30, [&] { change(false); });
    m_frame->SendMessage(WM_COMMAND, ID_FILE_PREFERENCES);
    EXPECT_EQ(View().GetSettings().restTickOnStop, 1);

    RunLater(30, [&] { change(true); });
    m_frame->SendMessage(WM_COMMAND, ID_FILE_PREFERENCES);
    EXPECT_EQ(View().GetSettings().restTickOnStop, 3);
    CIniFile system("System.ini", CIniFile::kUserFolder);
    EXPECT_EQ(system.GetInt("General", "RestTickOnStop", -1), 3);
}

TEST_F(MainFrmCommandsTest, ANewEventGraphColourSchemeRebuildsTheShownGraphsPalettes) {
    auto* graphs = dynamic_cast<CEventGraphPanes*>(View().GetTrackSheet()->GetEventGraphs());
    ASSERT_NE(graphs, nullptr);
    CDibSection_8* buffer = graphs->GetPane(0)->GetBackBuffer();
    ASSERT_TRUE(buffer && buffer->GetPixels());
    RGBQUAD background;
    buffer->GetColorTable(&background, 3, 1);
    ASSERT_EQ(background.rgbRed, 255); // the default scheme's white
    RunLater(30, [] {
        auto* dialog = dynamic_cast<CConfigDlg*>(GetActiveModalWindow());
        ASSERT_NE(dialog, nullptr);
        dialog->SelectPage(7);
        if (auto* page = dynamic_cast<CConfigSheetTable*>(dialog->GetPage(7)))
            dynamic_cast<CComboBox*>(page->GetDlgItem(1300))->SetCurSel(2);
        dialog->OnOK();
    });
    m_frame->SendMessage(WM_COMMAND, ID_FILE_PREFERENCES);
    buffer->GetColorTable(&background, 3, 1);
    // The dark grey scheme, without the graph being drawn again first.
    EXPECT_EQ(background.rgbRed, 65);
    EXPECT_EQ(background.rgbGreen, 67);
    EXPECT_EQ(background.rgbBlue, 88);
    g_eventGraphOptions.colorScheme = 0;
}

class MainFrmCommandsBeatTest : public MainFrmCommandsTest {
protected:
    void SetUp() override {
        m_deferFrame = true;
        CAppTest::SetUp();
        WriteSetting("UseBeat", "1");
        MakeFrame();
    }
};

TEST_F(MainFrmCommandsBeatTest, HidingTheBeatColumnKeepsTheEventListCursorOnItsRowInAShownColumn) {
    CEventListWnd* list = View().GetTrackSheet()->GetEventList();
    ASSERT_TRUE(list && list->GetSafeHwnd());
    ASSERT_TRUE(list->IsColumnShown(kColumnBeat));
    list->MoveCursorTo(0, kColumnBeat, TRUE, TRUE, FALSE, FALSE, FALSE);
    ASSERT_EQ(list->GetCursorColumn(), kColumnBeat);
    const int row = list->GetCursorRow();
    RunLater(30, [] {
        auto* dialog = dynamic_cast<CConfigDlg*>(GetActiveModalWindow());
        ASSERT_NE(dialog, nullptr);
        dialog->SelectPage(1);
        if (auto* page = dynamic_cast<CConfigSheetTable*>(dialog->GetPage(1)))
            dynamic_cast<CComboBox*>(page->GetDlgItem(1262))->SetCurSel(0);
        dialog->OnOK();
    });
    m_frame->SendMessage(WM_COMMAND, ID_FILE_PREFERENCES);
    EXPECT_FALSE(View().GetSettings().useBeat);
    EXPECT_FALSE(list->IsColumnShown(kColumnBeat));
    EXPECT_TRUE(list->IsColumnShown(list->GetCursorColumn()));
    EXPECT_EQ(list->GetCursorRow(), row);
}

} // namespace
