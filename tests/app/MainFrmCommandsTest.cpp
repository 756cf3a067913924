#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/MarkBar.h"
#include "foundation/IniFile.h"
#include "foundation/Utility.h"
#include "panes/eventgraph/EventGraphPanes.h"
#include "panes/eventlist/EventListWnd.h"
#include "panes/framework/TrackSheet.h"
#include "panes/monitors/TrackMonitorBar.h"
#include "panes/pianoroll/PianoRollWnd.h"
#include "panes/tracklist/TrackListSheet.h"
#include "panes/tracklist/TrackSelectWnd.h"
#include "platform/core/Charset.h"
#include "platform/gui/CmdUI.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/GuiTestSupport.h"
#include "platform/gui/Menu.h"
#include "platform/gui/TestSupport.h"
#include "preferences/ConfigDlg.h"
#include "preferences/ConfigSheetTable.h"
#include "resources/CommandIds.h"
#include "song/CindelData.h"
#include "song/EventBase.h"
#include "song/Track.h"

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

// The main menu's commands that the frame does not handle: About is the application's own
// command, which this frame-only check does not reach. The check prints the ones missing; a
// command that lacks a handler and is not listed here fails it, and so does a listed one that
// has found its handler.
const std::set<UINT> kPendingCommands = {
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

TEST_F(MainFrmCommandsTest, TheOfficialSiteOpensTheBuildsAddressAndIsDisabledWithoutOne) {
    std::vector<CString> opened;
    SetDesktopOpenHook([&](const CString& target) {
        opened.push_back(target);
        return true;
    });
    const bool enabled = IsCommandEnabled(m_frame.get(), ID_HELP_OFFICIAL_SITE, TRUE) != FALSE;
    m_frame->SendMessage(WM_COMMAND, ID_HELP_OFFICIAL_SITE);
    SetDesktopOpenHook(nullptr);
    const CString address = CMainFrame::GetOfficialSite();
    EXPECT_EQ(enabled, !address.IsEmpty());
    EXPECT_EQ(opened, address.IsEmpty() ? std::vector<CString>{} : std::vector<CString>{address});
}

TEST_F(MainFrmCommandsTest, TheManualBesideTheProgramIsHandedToTheDesktop) {
    CString target;
    SetDesktopOpenHook([&](const CString& address) {
        target = address;
        return true;
    });
    m_frame->SendMessage(WM_COMMAND, ID_HELP_MANUAL);
    EXPECT_EQ(target.Left(7), CString("file://"));
    EXPECT_EQ(target.Right(17), CString("/manual/index.htm"));
    EXPECT_TRUE(m_messages->m_boxes.empty());
}

TEST_F(MainFrmCommandsTest, AManualThatTheDesktopCannotShowIsReported) {
    SetDesktopOpenHook([](const CString&) { return false; });
    m_frame->SendMessage(WM_COMMAND, ID_HELP_MANUAL);
    ASSERT_EQ(m_messages->m_boxes.size(), 1U);
    EXPECT_EQ(m_messages->m_boxes[0].text,
              "取扱説明書の表示に失敗しました。\n" + CMainFrame::GetManualPath());
    EXPECT_EQ(CMainFrame::GetManualPath().Right(17), CString("/manual/index.htm"));
}

// The manual's pages as shipped (data/manual) and as copied beside the program: every page is
// copied, and every local link of a page (href or src) names a shipped file and, with a
// fragment, an id of that file. A broken manual fails here rather than in the user's browser.
TEST(MainFrmManual, EveryLocalLinkOfTheShippedManualLeadsToAShippedFileAndAnchor) {
    namespace fs = std::filesystem;
    const fs::path shipped = fs::path(CINDEL_SOURCE_DIR) / "data" / "manual";
    const fs::path beside = fs::path(ToNativePath(GetExeFolder())) / "manual";
    ASSERT_TRUE(fs::is_regular_file(shipped / "index.htm"));
    ASSERT_TRUE(fs::is_regular_file(beside / "index.htm"));

    const auto read = [](const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::regex linkPattern(R"re(\b(?:href|src)\s*=\s*"([^"]*)")re", std::regex::icase);
    const std::regex idPattern(R"re(\bid\s*=\s*"([^"]*)")re", std::regex::icase);
    std::string broken;
    int pages = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(shipped)) {
        if (entry.path().extension() != ".htm")
            continue;
        ++pages;
        const std::string name = entry.path().filename().string();
        if (!fs::is_regular_file(beside / name))
            broken += name + ": not copied beside the program\n";
        const std::string text = read(entry.path());
        for (std::sregex_iterator link(text.begin(), text.end(), linkPattern), end; link != end; ++link) {
            const std::string address = (*link)[1].str();
            // Addresses with a scheme (https:, mailto:) lead outside the manual.
            const size_t colon = address.find(':');
            if (colon != std::string::npos && address.find_first_of("/#") > colon)
                continue;
            const size_t hash = address.find('#');
            const std::string file = address.substr(0, hash);
            const fs::path target = file.empty() ? entry.path() : shipped / file;
            if (!fs::is_regular_file(target)) {
                broken += name + ": " + address + "\n";
                continue;
            }
            if (hash == std::string::npos || hash + 1 == address.size())
                continue;
            const std::string anchor = address.substr(hash + 1);
            const std::string targetText = read(target);
            bool found = false;
            for (std::sregex_iterator id(targetText.begin(), targetText.end(), idPattern);
                 id != end && !found; ++id)
                found = (*id)[1].str() == anchor;
            if (!found)
                broken += name + ": " + address + " (no such anchor)\n";
        }
    }
    EXPECT_GT(pages, 1);
    EXPECT_EQ(broken, "");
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

TEST_F(MainFrmCommandsTest, ANewOnionSkinBrightnessRecoloursTheShownTrackSelectPaneAtOnce) {
    m_frame->ShowWindow(SW_SHOW);
    m_frame->OnCmdMsg(CTrackSelectWnd::kToggleCommand, CN_COMMAND, nullptr, nullptr);
    ProcessEvents(10);
    CTrackSelectWnd* pane = CTrackSelectWnd::GetInstance();
    ASSERT_TRUE(pane && pane->IsShown());
    CDibSection_8* surface = pane->GetSurface();
    ASSERT_TRUE(surface->GetBitmap());
    // The onion-skin colour 0 of the pane's palette is the piano roll's entry 60.
    constexpr int kOnion = CTrackListSheet::kIndexOnionFirst;
    RGBQUAD before;
    surface->GetColorTable(&before, kOnion, 1);
    RunLater(30, [] {
        auto* dialog = dynamic_cast<CConfigDlg*>(GetActiveModalWindow());
        ASSERT_NE(dialog, nullptr);
        dialog->SelectPage(17);
        if (auto* page = dynamic_cast<CConfigSheetTable*>(dialog->GetPage(17)))
            page->SetDlgItemText(1418, "200");
        dialog->OnOK();
    });
    m_frame->SendMessage(WM_COMMAND, ID_FILE_PREFERENCES);
    ASSERT_NE(g_pPianoRollWnd, nullptr);
    const RGBQUAD roll = g_pPianoRollWnd->GetPalette()[60];
    RGBQUAD after;
    surface->GetColorTable(&after, kOnion, 1);
    EXPECT_NE(std::make_tuple(after.rgbRed, after.rgbGreen, after.rgbBlue),
              std::make_tuple(before.rgbRed, before.rgbGreen, before.rgbBlue));
    EXPECT_EQ(std::make_tuple(after.rgbRed, after.rgbGreen, after.rgbBlue),
              std::make_tuple(roll.rgbRed, roll.rgbGreen, roll.rgbBlue));
}

TEST_F(MainFrmCommandsTest, EveryApplyOfTheDefaultGateVelocityPageSharesTheCurrentTracksDefaults) {
    CTrackSheet* sheet = View().GetTrackSheet();
    // Common to all tracks already; the frame writes it before the page reads it.
    sheet->GetSettings().saveDefGateVelPerTrack = false;
    CCindelData* song = View().GetData();
    while (song->GetTrackCount() < 3)
        song->InsertTrack(song->GetTrackCount());
    View().SetCurrentTrack(1, FALSE);
    song->GetTrack(1)->SetDefaultVelocity(33);
    song->GetTrack(1)->SetDefaultGate(77);
    song->GetTrack(2)->SetDefaultVelocity(100);
    song->GetTrack(2)->SetDefaultGate(480);
    // The page is shown and confirmed without a change: nothing is written, the defaults are shared.
    OnPreferencesPage<CConfigSheetTable>(
        8, [](CConfigSheetTable*) {}, true);
    EXPECT_EQ(song->GetTrack(2)->GetDefaultVelocity(), 33);
    EXPECT_EQ(song->GetTrack(2)->GetDefaultGate(), 77);
}

TEST_F(MainFrmCommandsTest, TheTrackMonitorStandsStillAndNoPreviewSoundsForTheWholePreferencesDialog) {
    m_frame->ShowWindow(SW_SHOW);
    CTrackMonitorBar* bar = CTrackMonitorBar::GetInstance();
    ASSERT_NE(bar, nullptr);
    bar->UpdateTarget(FALSE);
    ASSERT_TRUE(bar->GetMonitorWnd()->IsRunning());
    CEventListWnd* list = View().GetTrackSheet()->GetEventList();
    ASSERT_NE(list, nullptr);
    for (const bool ok : {false, true}) {
        // A note the event list auditions ends before the dialog opens.
        list->StartPreviewNote(false, 60, 100, 60000);
        ASSERT_FALSE(list->GetPreviewKeys().empty());
        bool runningInDialog = true;
        bool runningAfterPorts = true;
        bool previewInDialog = true;
        OnPreferencesPage<CConfigSheet>(
            1,
            [&](CConfigSheet*) {
                previewInDialog = !list->GetPreviewKeys().empty();
                runningInDialog = bar->GetMonitorWnd()->IsRunning();
                // Reopening the output ports inside the dialog does not start it either.
                View().ExchangeMidiOutSettings(FALSE);
                runningAfterPorts = bar->GetMonitorWnd()->IsRunning();
            },
            ok);
        EXPECT_FALSE(previewInDialog) << ok;
        EXPECT_FALSE(runningInDialog) << ok;
        EXPECT_FALSE(runningAfterPorts) << ok;
        EXPECT_TRUE(bar->GetMonitorWnd()->IsRunning()) << ok;
    }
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
