#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <functional>

#include "AppTestSupport.h"
#include "app/BackupManager.h"
#include "app/CindelView.h"
#include "app/LongJob.h"
#include "app/OutputWnd.h"
#include "editing/CommandEventSingle.h"
#include "editing/CommandPaste.h"
#include "editing/CommandTransform.h"
#include "editing/SelectionTrack.h"
#include "foundation/IniFile.h"
#include "instruments/XMLParser.h"
#include "midi/PerformThread.h"
#include "midi/SmfSerializer.h"
#include "panes/framework/CindelViewSheet.h"
#include "platform/core/Charset.h"
#include "platform/core/File.h"
#include "platform/core/Paths.h"
#include "platform/core/Profile.h"
#include "platform/core/Thread.h"
#include "platform/gui/BusyScope.h"
#include "platform/gui/CommonDialogs.h"
#include "platform/gui/Cursor.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/GuiTestSupport.h"
#include "platform/gui/InstanceChannel.h"
#include "platform/gui/TestSupport.h"
#include "platform/gui/WinApp.h"
#include "platform/gui/WindowProps.h"
#include "preferences/archive/ConfigManager.h"
#include "resources/CommandIds.h"
#include "song/CindelData.h"
#include "song/EventMisc.h"
#include "song/EventNote.h"
#include "song/EventTempo.h"
#include "song/Track.h"
#include "tests/FifoProbe.h"

namespace {

class CindelViewTest : public CAppTest {};

std::unique_ptr<CEventNote> MakeNote(int tick, int key, int gate = 240) {
    auto note = std::make_unique<CEventNote>();
    note->SetTick(tick);
    note->SetKey(key);
    note->SetVelocity(100);
    note->SetGate(gate);
    return note;
}

} // namespace

TEST_F(CindelViewTest, TheFirstSongIsTheDefinitionsNewSongOnPortA) {
    // For a person to look at (only when CINDEL_SNAPSHOT_DIR is set).
    FlushWindow(m_frame.get());
    SaveWindowSnapshot(m_frame.get(), "main-frame");
    const CCindelData* song = View().GetData();
    ASSERT_NE(song, nullptr);
    ASSERT_GE(song->GetTrackCount(), 2);
    EXPECT_TRUE(song->GetTrack(0)->IsConductor());
    EXPECT_FALSE(View().IsModified());
    EXPECT_EQ(View().GetSongPath(), "noname.zms");
}

TEST_F(CindelViewTest, TheBuiltInDefaultSongHasAConductorASetupTrackAndSixteenChannels) {
    std::unique_ptr<CCindelData> song(View().CreateDefaultSong());
    ASSERT_EQ(song->GetTrackCount(), 18);
    EXPECT_TRUE(song->GetTrack(0)->IsConductor());
    EXPECT_EQ(song->GetTrack(0)->GetName(), "Conductor");
    EXPECT_EQ(song->GetTrack(0)->GetEvent(0)->GetType(), kEventTypeTempo);
    EXPECT_EQ(song->GetTrack(1)->GetName(), "Setup");
    for (int channel = 0; channel < 16; ++channel) {
        const CTrack* track = song->GetTrack(2 + channel);
        EXPECT_EQ(track->GetChannel(), channel);
        EXPECT_EQ(track->IsRhythm(), channel == 9);
        EXPECT_EQ(track->GetDefaultGate(), 480);
    }
    for (int i = 0; i < song->GetTrackCount(); ++i)
        EXPECT_EQ(song->GetTrack(i)->GetLastTick(), 1920);
    EXPECT_EQ(song->GetCurrentTrackIndex(), 2);
    EXPECT_EQ(song->GetPointInterval(), 48);
}

TEST_F(CindelViewTest, TheOutputPaneSitsBelowTheSheetAndKeepsTenPixels) {
    COutputWnd* pane = View().GetOutputWnd();
    View().SetWindowPos(nullptr, 0, 0, 400, 300, SWP_NOZORDER | SWP_NOACTIVATE);
    CRect client;
    View().GetClientRect(&client);
    ASSERT_EQ(client.Height(), 300);
    pane->SetHeight(100);
    View().ShowOutputPane();
    View().RecalcLayout();
    CRect paneRect;
    pane->GetWindowRect(&paneRect);
    View().ScreenToClient(&paneRect);
    EXPECT_EQ(paneRect.top, 200);
    EXPECT_EQ(paneRect.bottom, 300);
    CRect sheetRect;
    View().GetActiveSheet()->GetWindowRect(&sheetRect);
    View().ScreenToClient(&sheetRect);
    EXPECT_EQ(sheetRect.bottom, 196);

    pane->SetHeight(295);
    View().RecalcLayout();
    pane->GetWindowRect(&paneRect);
    View().ScreenToClient(&paneRect);
    EXPECT_EQ(paneRect.top, 10);

    // A splitter dragged to the bottom leaves ten pixels; a double click gives 100 back.
    View().OnSplitterMove(nullptr, 0, 296, 400, 300);
    EXPECT_EQ(pane->GetHeight(), 10);
    View().OnSplitterReset(nullptr);
    EXPECT_EQ(pane->GetHeight(), 100);
}

TEST_F(CindelViewTest, TheTitleNamesTheSongTheFileAndTheModifiedMark) {
    CString title;
    m_frame->GetWindowText(title);
    EXPECT_EQ(title, CString("無題 [noname.zms] - ") + AfxGetAppName());
    CTrack* track = View().GetData()->GetCurrentTrack();
    ASSERT_TRUE(
        View().ExecuteCommand(new CCommandEventInsertSingle(0, MakeNote(0, 60), -1), TRUE, TRUE, TRUE));
    (void)track;
    m_frame->GetWindowText(title);
    EXPECT_EQ(title, CString("無題 [noname.zms *] - ") + AfxGetAppName());
}

TEST_F(CindelViewTest, ReselectingTheCurrentTrackOnlyClearsTheLabelSelection) {
    CCindelData* song = View().GetData();
    const int current = song->GetCurrentTrackIndex();
    View().SetCurrentTrack(current, TRUE);
    EXPECT_EQ(song->GetCurrentTrackIndex(), current);
    song->GetTrackLabels().Add(1);
    View().SetCurrentTrack(current, TRUE);
    EXPECT_TRUE(song->GetTrackLabels().IsEmpty());
    View().SetCurrentTrack(song->GetTrackCount(), FALSE);
    EXPECT_EQ(song->GetCurrentTrackIndex(), current);
    View().SetCurrentTrack(1, FALSE);
    EXPECT_EQ(song->GetCurrentTrackIndex(), 1);
}

TEST_F(CindelViewTest, ACopiedSelectionHoldsItsEventsRelativeToTheRangeStart) {
    CCindelData* song = View().GetData();
    CTrack* track = song->GetTrack(2);
    track->InsertEvent(960, MakeNote(960, 60));
    track->InsertEvent(1920, MakeNote(1920, 62));
    // A longer track so that the note at 1920 lies inside it.
    track->GetEvent(track->GetEventCount() - 1)->SetTick(3840);
    for (int i = 0; i < track->GetEventCount(); ++i) {
        if (track->GetEvent(i)->GetType() == kEventTypeNote)
            track->GetEvent(i)->SetSelectionState(1);
    }
    song->SetCurrentTrackIndex(2);
    auto* selection = new CSelectionAllTrack(480, 1920);
    View().SetSelection(selection);
    std::unique_ptr<CCindelData> copy(View().CreateSelectionData(FALSE, FALSE, FALSE, FALSE));
    ASSERT_NE(copy, nullptr);
    const CTrack* copied = nullptr;
    for (int i = 0; i < copy->GetTrackCount(); ++i) {
        if (copy->GetTrack(i)->GetEventCount() > 1)
            copied = copy->GetTrack(i);
    }
    ASSERT_NE(copied, nullptr);
    ASSERT_EQ(copied->GetEventCount(), 2);
    EXPECT_EQ(copied->GetEvent(0)->GetTick(), 480);
    EXPECT_EQ(copied->GetEvent(1)->GetType(), kEventTypeEndOfTrack);
    EXPECT_EQ(copied->GetEvent(1)->GetTick(), 1440);
}

TEST_F(CindelViewTest, AFreshSettingsFolderGivesTheDefaultsAndSavingWritesThem) {
    const SViewSettings& s = View().GetSettings();
    EXPECT_TRUE(s.msgsVolCtrl);
    EXPECT_TRUE(s.loopSel);
    EXPECT_EQ(s.restoreCcmAtImpSmf, 2);
    EXPECT_EQ(s.msgsVol, 30);
    EXPECT_EQ(s.selNotePrevBeat, 32);
    EXPECT_EQ(s.egStep, 48);
    EXPECT_EQ(s.restTickOnStop, 1);
    EXPECT_EQ(s.pausePlayMode, 1);
    View().LoadSettings(TRUE);
    CIniFile ini("System.ini", CIniFile::kUserFolder);
    EXPECT_EQ(ini.GetInt("General", "EGStep", 0), 48);
    EXPECT_EQ(ini.GetString("General", "OpenLastPath", "x"), "");
    EXPECT_EQ(ini.GetString("General", "UseOrgCursor", ""), "1");
}

TEST_F(CindelViewTest, OnlyALeadingOneIsTrueInAHandEditedFlag) {
    WriteSetting("UseBeat", "2");
    WriteSetting("LoopSel", "1x");
    View().LoadSettings(FALSE);
    EXPECT_FALSE(View().GetSettings().useBeat);
    EXPECT_TRUE(View().GetSettings().loopSel);
}

TEST_F(CindelViewTest, StopRulesPutThePositionBackOrLeaveIt) {
    struct SCase {
        BYTE rule;
        int expected;
    };
    const SCase cases[] = {{1, 1920}, {3, 1920}, {0, -1}};
    for (const SCase& c : cases) {
        View().GetSettings().restTickOnStop = c.rule;
        View().SetPlayPosition(1920, TRUE, nullptr, FALSE);
        View().StartPlayback(FALSE, FALSE, FALSE, FALSE);
        ASSERT_TRUE(View().IsPlaying());
        EXPECT_EQ(View().GetStartTick(), 1920);
        // Progress from the thread moves the position on.
        const float tempo = 120.0f;
        DWORD bits = 0;
        std::memcpy(&bits, &tempo, sizeof(bits));
        View().OnPlayProgress(2400, bits);
        View().StopPlayback(FALSE);
        EXPECT_FALSE(View().IsPlaying());
        EXPECT_EQ(View().GetPlayPosition(), c.expected == -1 ? 2400 : c.expected) << int(c.rule);
    }
}

TEST_F(CindelViewTest, PauseResumesFromThePausedPositionOnlyInModeOne) {
    for (BYTE mode : {BYTE(1), BYTE(0)}) {
        View().GetSettings().pausePlayMode = mode;
        View().SetPlayPosition(960, TRUE, nullptr, FALSE);
        View().OnPause(0);
        ASSERT_TRUE(View().IsPlaying());
        View().OnPause(0);
        EXPECT_FALSE(View().IsPlaying());
        const int paused = View().GetPausePosition();
        EXPECT_EQ(paused, View().GetPlayPosition());
        View().SetPlayPosition(3840, TRUE, nullptr, FALSE);
        View().OnPlayStop(0);
        ASSERT_TRUE(View().IsPlaying());
        EXPECT_EQ(View().GetPausePosition(), 0);
        EXPECT_EQ(View().GetPlayPosition(), mode == 1 ? paused : 3840);
        View().StopPlayback(TRUE);
    }
}

TEST_F(CindelViewTest, PreRollStartsEarlyForATrackWithANegativeOffset) {
    CCindelData* song = View().GetData();
    song->GetTrack(2)->SetPlayOffset(-240);
    song->GetTrack(2)->SetPlayOffsetStart(1);
    View().GetSettings().restTickOnStop = 1;
    View().SetPlayPosition(960, TRUE, nullptr, FALSE);
    View().StartPlayback(FALSE, FALSE, FALSE, TRUE);
    EXPECT_EQ(View().GetStartTick(), 960);
    EXPECT_EQ(View().GetPlayPosition(), 720);
    View().StopPlayback(FALSE);
    EXPECT_EQ(View().GetPlayPosition(), 960);

    View().SetPlayPosition(0, TRUE, nullptr, FALSE);
    View().StartPlayback(FALSE, FALSE, FALSE, TRUE);
    EXPECT_EQ(View().GetPlayPosition(), 0);
    EXPECT_EQ(View().GetStartTick(), 0);
    View().StopPlayback(FALSE);
}

TEST_F(CindelViewTest, PreviousBarAtTheFirstBarStopsAtZero) {
    View().SetPlayPosition(0, TRUE, nullptr, FALSE);
    View().OnPreviousBar(0);
    EXPECT_EQ(View().GetPlayPosition(), 0);
    View().OnNextBar(0);
    EXPECT_EQ(View().GetPlayPosition(), 1920);
    View().SetPlayPosition(2000, TRUE, nullptr, FALSE);
    View().OnPreviousBar(0);
    EXPECT_EQ(View().GetPlayPosition(), 1920);
    View().OnPreviousBar(0);
    EXPECT_EQ(View().GetPlayPosition(), 0);
}

TEST_F(CindelViewTest, AnEditWhilePlayingKeepsPlaying) {
    View().StartPlayback(FALSE, FALSE, FALSE, FALSE);
    ASSERT_TRUE(View().IsPlaying());
    ASSERT_TRUE(
        View().ExecuteCommand(new CCommandEventInsertSingle(0, MakeNote(0, 64), -1), TRUE, TRUE, TRUE));
    EXPECT_TRUE(View().IsPlaying());
    View().StopPlayback(TRUE);
    EXPECT_FALSE(View().GetPerformThread()->IsRunning());
}

TEST_F(CindelViewTest, LoopRangeComesFromTheSelectionOrTheMarkersByLoopSel) {
    int begin = 0;
    int end = 0;
    View().GetLoopRange(&begin, &end);
    EXPECT_EQ(begin, 0);
    EXPECT_EQ(end, -1);
    View().GetData()->SetLoopRange(CRange(960, 1920));
    View().SetSelection(new CSelectionAllTrack(0, 480));
    View().GetLoopRange(&begin, &end);
    EXPECT_EQ(begin, 0);
    EXPECT_EQ(end, 480);
    View().GetSettings().loopSel = false;
    View().GetLoopRange(&begin, &end);
    EXPECT_EQ(begin, 960);
    EXPECT_EQ(end, 1920);
}

TEST_F(CindelViewTest, AnUnsupportedFileIsRefusedAndLeavesTheRecentList) {
    const CString path = m_folder->File("notes.txt");
    WriteTextFile(path, "text");
    View().GetFileHistory().Add(path);
    EXPECT_FALSE(View().OpenFile(path));
    ASSERT_EQ(m_messages->m_boxes.size(), 1u);
    EXPECT_EQ(m_messages->m_boxes[0].text, "この形式には対応していません。\n\n" + path);
    EXPECT_EQ(View().GetFileHistory().Find(path), -1);
}

TEST_F(CindelViewTest, EveryReaderRefusesAFifoAtOnceAsAFileThatCannotBeOpened) {
    // The import takes the file's ports without asking, whatever an earlier test of this process set.
    const int readPortMode = GetSmfSettings().m_readPortMode;
    GetSmfSettings().m_readPortMode = 1;
    View().GetSettings().msgAtImpSmf = false;
    struct Case {
        const char* name;
        std::function<bool(const CString&)> read;
        // The box the reader shows, with the path after it where the reader names it; none
        // when empty.
        CString box;
        bool namesPath = true;
    };
    const Case cases[] = {
        {"song.zms", [&](const CString& path) { return View().OpenFile(path) != FALSE; },
         "ファイルのオープンに失敗しました。"},
        {"tune.mid", [&](const CString& path) { return View().OpenFile(path) != FALSE; },
         "ファイルを開けませんでした。"},
        {"phrase.zmp",
         [&](const CString& path) {
             return View().ExecuteCommand(new CCommandEventPartOpen(path, CCommandEventPaste::kPaste), TRUE,
                                          TRUE, TRUE) != FALSE;
         },
         "ファイルのオープンに失敗しました。"},
        {"System.ini",
         [](const CString& path) {
             // A settings file that cannot be read gives the default and is never replaced.
             return GetPrivateProfileInt("General", "MultiBoot", 7, path) != 7 ||
                    WritePrivateProfileString("General", "MultiBoot", "1", path) != FALSE;
         },
         ""},
        {"settings.zmc", [](const CString& path) { return CConfigManager::ImportConfig(path); },
         "インポートに失敗しました。", false},
        {"GM Level1.xml",
         [](const CString& path) {
             CXMLParser parser;
             return parser.Load(path) != FALSE || parser.GetErrorText().Find(path) < 0;
         },
         ""},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const CString path = m_folder->File(test.name);
        ASSERT_TRUE(MakeFifo(ToNativePath(path)));
        View().GetFileHistory().Add(path);
        m_messages->Clear();
        bool read = true;
        EXPECT_TRUE(ReturnsWithoutAWriter(ToNativePath(path), [&] { read = test.read(path); }));
        EXPECT_FALSE(read);
        if (test.box.IsEmpty()) {
            EXPECT_TRUE(m_messages->m_boxes.empty());
        } else {
            ASSERT_EQ(m_messages->m_boxes.size(), 1u);
            EXPECT_EQ(m_messages->m_boxes[0].text.Left(test.box.GetLength()), test.box);
            if (test.namesPath) {
                EXPECT_GE(m_messages->m_boxes[0].text.Find(path), 0);
            }
        }
    }
    EXPECT_EQ(View().GetFileHistory().Find(m_folder->File("song.zms")), -1);
    GetSmfSettings().m_readPortMode = readPortMode;
}

TEST_F(CindelViewTest, ASavedSongOpensAgainWithItsPathAndTheLastTrackCurrent) {
    const CString path = m_folder->File("song.zms");
    auto song = std::make_unique<CCindelData>();
    for (int i = 0; i < 3; ++i) {
        CTrack* track = song->InsertTrack(i);
        track->SetConductor(i == 0);
        track->InsertEvent(1920, std::make_unique<CEventEndOfTrack>());
    }
    song->SetTitle("Etude");
    ASSERT_TRUE(song->SaveToFile(path, nullptr));
    View().SetCurrentTrack(10, FALSE);
    ASSERT_TRUE(View().OpenFile(path));
    EXPECT_EQ(View().GetSongPath(), path);
    EXPECT_EQ(View().GetData()->GetCurrentTrackIndex(), 2);
    EXPECT_EQ(View().GetFileHistory().GetAt(0), path);
    CString title;
    m_frame->GetWindowText(title);
    EXPECT_EQ(title, CString("Etude [song.zms] - ") + AfxGetAppName());

    ASSERT_TRUE(
        View().ExecuteCommand(new CCommandEventInsertSingle(0, MakeNote(0, 64), 1), TRUE, TRUE, TRUE));
    EXPECT_TRUE(View().IsModified());
    ASSERT_TRUE(View().SaveFile());
    EXPECT_FALSE(View().IsModified());
    EXPECT_EQ(m_frame->GetPaneText(0), "保存しました。 : " + path);
    CCindelData reread;
    ASSERT_TRUE(reread.LoadFromFile(path, nullptr));
    EXPECT_EQ(reread.GetTrack(1)->GetEventCount(), 2);
}

TEST_F(CindelViewTest, AnImportedMidiFileGetsASongNameAndAsksForOneOnSave) {
    // A format 0 file with one note.
    const unsigned char bytes[] = {'M',  'T',  'h',  'd',  0,    0,   0, 6,    0,    0,   0,    1,
                                   0x01, 0xE0, 'M',  'T',  'r',  'k', 0, 0,    0,    12,  0x00, 0x90,
                                   60,   100,  0x83, 0x60, 0x80, 60,  0, 0x00, 0xFF, 0x2F};
    const CString path = m_folder->File("tune.MID");
    WriteTextFile(path,
                  std::string(reinterpret_cast<const char*>(bytes), sizeof(bytes)) + std::string(1, '\0'));
    View().GetSettings().restoreCcmAtImpSmf = 0;
    ASSERT_TRUE(View().OpenFile(path));
    EXPECT_EQ(View().GetSongPath(), "tune.zms");
    EXPECT_EQ(View().GetData()->GetExportData()->GetSmfPath(), path);
    EXPECT_TRUE(PathIsRelative(View().GetSongPath()));
}

TEST_F(CindelViewTest, TheSaveQuestionCancelsOnlyOnCancelOrAFailedSave) {
    EXPECT_EQ(View().QuerySaveChanges(), IDOK);
    ASSERT_TRUE(
        View().ExecuteCommand(new CCommandEventInsertSingle(0, MakeNote(0, 64), -1), TRUE, TRUE, TRUE));
    m_messages->QueueReply(IDNO);
    EXPECT_EQ(View().QuerySaveChanges(), IDNO);
    EXPECT_EQ(m_messages->m_boxes.back().text, "noname.zms への変更を保存しますか？");
    EXPECT_EQ(m_messages->m_boxes.back().type, MB_YESNOCANCEL | MB_ICONWARNING);
    m_messages->QueueReply(IDCANCEL);
    EXPECT_EQ(View().QuerySaveChanges(), IDCANCEL);
}

TEST_F(CindelViewTest, YesSavesAndAFailedSaveCountsAsCancel) {
    const CString folder = m_folder->File("songs");
    ASSERT_TRUE(CreateDirectory(folder));
    const CString path = folder + "/a.zms";
    CCindelData song;
    song.InsertTrack(0)->SetConductor(true);
    song.InsertTrack(1)->InsertEvent(1920, std::make_unique<CEventEndOfTrack>());
    ASSERT_TRUE(song.SaveToFile(path, nullptr));
    ASSERT_TRUE(View().OpenFile(path));
    ASSERT_TRUE(
        View().ExecuteCommand(new CCommandEventInsertSingle(0, MakeNote(0, 64), 1), TRUE, TRUE, TRUE));
    m_messages->QueueReply(IDYES);
    EXPECT_EQ(View().QuerySaveChanges(), IDYES);
    EXPECT_FALSE(View().IsModified());

    ASSERT_TRUE(
        View().ExecuteCommand(new CCommandEventInsertSingle(0, MakeNote(0, 65), 1), TRUE, TRUE, TRUE));
    CFile::Remove(path);
    ASSERT_EQ(rmdir(folder.GetString()), 0);
    m_messages->QueueReply(IDYES);
    EXPECT_EQ(View().QuerySaveChanges(), IDCANCEL);
    EXPECT_TRUE(View().IsModified());
}

TEST_F(CindelViewTest, ASecondStartsCommandLineOpensItsFileHere) {
    const CString path = m_folder->File("handed.zms");
    CCindelData song;
    song.InsertTrack(0)->SetConductor(true);
    song.InsertTrack(1)->InsertEvent(1920, std::make_unique<CEventEndOfTrack>());
    ASSERT_TRUE(song.SaveToFile(path, nullptr));
    const CString commandLine = "\"" + path + "\"";
    COPYDATASTRUCT data;
    data.dwData = 0;
    data.cbData = static_cast<DWORD>(commandLine.GetLength() + 1);
    data.lpData = const_cast<char*>(commandLine.GetString());
    EXPECT_TRUE(m_frame->SendMessage(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)));
    EXPECT_EQ(View().GetSongPath(), path);
    // Anything but an existing file is refused before the view hears of it.
    const CString bogus = "\"" + m_folder->File("missing.zms") + "\"";
    data.cbData = static_cast<DWORD>(bogus.GetLength() + 1);
    data.lpData = const_cast<char*>(bogus.GetString());
    EXPECT_FALSE(m_frame->SendMessage(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)));
    EXPECT_EQ(View().GetSongPath(), path);
}

TEST_F(CindelViewTest, ClosingStoresThePlacementTheSettingsAndTheRecentList) {
    View().GetFileHistory().Add("/tmp/a.zms");
    m_frame->SendMessage(WM_CLOSE);
    ProcessEvents(20);
    EXPECT_FALSE(m_frame->GetSafeHwnd());
    CIniFile window(CMainFrame::GetWindowIniName(), CIniFile::kUserFolder);
    WINDOWPLACEMENT placement;
    EXPECT_TRUE(window.GetStruct("MainFrm", "WindowPlacement", &placement, sizeof(placement)));
    CIniFile system("System.ini", CIniFile::kUserFolder);
    EXPECT_EQ(system.GetInt("General", "EGStep", 0), 48);
    CIniFile history("FileHistory.ini", CIniFile::kUserFolder);
    EXPECT_NE(ReadTextFile(history.GetPath()).find("/tmp/a.zms"), std::string::npos);
}

TEST_F(CindelViewTest, CancellingTheSaveQuestionKeepsTheWindowOpen) {
    ASSERT_TRUE(
        View().ExecuteCommand(new CCommandEventInsertSingle(0, MakeNote(0, 64), -1), TRUE, TRUE, TRUE));
    m_messages->QueueReply(IDCANCEL);
    m_frame->SendMessage(WM_CLOSE);
    ProcessEvents(20);
    EXPECT_TRUE(m_frame->GetSafeHwnd());
}

TEST_F(CindelViewTest, TheMenuBarShowsTheShortcutsOfItsCommands) {
    HMENU file = OpenMenuBarPopup(m_frame.get(), 0);
    ASSERT_NE(file, nullptr);
    CString text;
    bool enabled = false;
    bool checked = false;
    ASSERT_TRUE(GetShownMenuItem(file, ID_FILE_SAVE, &text, &enabled, &checked));
    EXPECT_NE(text.Find("Ctrl+S"), -1) << text.GetString();
}

namespace {

TEST_F(CindelViewTest, LongEditsLoadsAndSavesShowTheirProgressAndKeepTheWindowPainted) {
    // Every job shows its progress from its first report here, so that nothing waits on a clock.
    CLongJob::SetShowAtOnceForTests(true);
    struct SRestore {
        ~SRestore() { CLongJob::SetShowAtOnceForTests(false); }
    } restore;
    const CString path = m_folder->File("long.zms");
    const CString midiPath = m_folder->File("long.mid");
    {
        auto song = std::make_unique<CCindelData>();
        for (int t = 0; t < 3; ++t) {
            CTrack* track = song->InsertTrack(t);
            track->SetConductor(t == 0);
            if (t == 1)
                for (int i = 0; i < 20000; ++i)
                    track->AppendEvent(MakeNote(i * 60, 40 + i % 40, 30));
            auto end = std::make_unique<CEventEndOfTrack>();
            end->SetTick(20000 * 60);
            track->AppendEvent(std::move(end));
        }
        ASSERT_TRUE(song->SaveToFile(path, nullptr));
        CSerializerSMF writer;
        ASSERT_TRUE(writer.Save(song.get(), midiPath));
    }
    View().GetSettings().restoreCcmAtImpSmf = 0;
    struct SStep {
        CString caption;
        std::function<bool()> run;
    } steps[] = {
        {"読み込んでいます : " + midiPath, [&] { return View().OpenFile(midiPath) != FALSE; }},
        {"読み込んでいます : " + path, [&] { return View().OpenFile(path) != FALSE; }},
        {"実行しています : トランスポーズ",
         [&] {
             return View().ExecuteCommand(new CCommandEventTranspose(1, 0, 0), TRUE, TRUE, TRUE) != FALSE;
         }},
        {"元に戻しています : トランスポーズ",
         [&] { return View().OnCmdMsg(ID_EDIT_UNDO, CN_COMMAND, nullptr, nullptr) && !View().IsModified(); }},
        {"やり直しています : トランスポーズ",
         [&] { return View().OnCmdMsg(ID_EDIT_REDO, CN_COMMAND, nullptr, nullptr) && View().IsModified(); }},
        {"保存しています : " + path, [&] { return View().SaveFile() != FALSE; }},
    };
    for (const SStep& step : steps) {
        const long shown = CLongJob::GetShownCount();
        const long waits = CWaitCursor::GetShownCount();
        const long paints = CBusyScope::GetPaintCount();
        ASSERT_TRUE(step.run()) << step.caption;
        EXPECT_EQ(CLongJob::GetShownCount(), shown + 1) << step.caption;
        EXPECT_EQ(CLongJob::GetLastShownText().Find(step.caption), 0)
            << step.caption << " / " << CLongJob::GetLastShownText().GetString();
        EXPECT_GT(CWaitCursor::GetShownCount(), waits) << step.caption;
        EXPECT_GT(CBusyScope::GetPaintCount(), paints)
            << "the status bar was painted during " << step.caption;
        // The caption does not outlive its job.
        CString status;
        ASSERT_NE(m_frame->GetMessageBar(), nullptr);
        m_frame->GetMessageBar()->GetWindowText(status);
        EXPECT_EQ(status.Find(step.caption), -1) << status.GetString();
    }
    EXPECT_EQ(View().GetData()->GetTrack(1)->GetEventCount(), 20001);
}

} // namespace
