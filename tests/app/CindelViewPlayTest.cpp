#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/CindelView.h"
#include "editing/SelectionTrack.h"
#include "foundation/HostServices.h"
#include "panes/framework/CindelTool.h"
#include "platform/gui/CmdUI.h"
#include "platform/gui/Menu.h"
#include "platform/gui/MenuTestSupport.h"
#include "platform/gui/TestSupport.h"
#include "platform/midi/MidiDeviceRegistry.h"
#include "resources/CommandIds.h"
#include "song/CindelData.h"
#include "song/EventMisc.h"
#include "song/EventNote.h"
#include "song/EventText.h"
#include "song/PianoRollOnionskin.h"
#include "song/ScaleChord.h"
#include "song/Track.h"
#include "tests/platform/midi/FakeMidiBackend.h"

namespace {

class CindelViewPlayTest : public CAppTest {
protected:
    void Run(UINT id) { m_frame->SendMessage(WM_COMMAND, id, 0); }

    void AddNote(int track, int tick, int key, int gate) {
        auto note = std::make_unique<CEventNote>();
        note->SetKey(key);
        note->SetGate(gate);
        note->SetVelocity(100);
        View().GetData()->GetTrack(track)->InsertEvent(tick, std::move(note));
    }
};

} // namespace

TEST_F(CindelViewPlayTest, TheQuantizeStepMovesByTheToolsUnitAndStopsAtZero) {
    const int row = CTrackTool::s_quantize.GetRow();
    CTrackTool::s_quantize.SetRow(5); // a quarter note
    View().SetPlayPosition(100, TRUE, nullptr, FALSE);
    Run(ID_PLAY_PREVIOUS_QUANTIZE_UNIT);
    EXPECT_EQ(View().GetPlayPosition(), 0);
    Run(ID_PLAY_NEXT_QUANTIZE_UNIT);
    EXPECT_EQ(View().GetPlayPosition(), 480);
    CTrackTool::s_quantize.SetRow(row);
}

TEST_F(CindelViewPlayTest, MarkStepsSkipTheMarkThePositionStandsOn) {
    CCindelData* song = View().GetData();
    CTrack* conductor = song->GetTrack(0);
    for (int tick : {0, 960, 1920})
        conductor->InsertEvent(tick, std::make_unique<CEventMark>(CString("m")));
    conductor->GetEvent(conductor->GetEventCount() - 1)->SetTick(3840);
    song->SetPendingUpdates(0xFFFFFFFF);
    song->RebuildDerivedLists();
    ASSERT_EQ(song->GetMarkCount(), 3);
    View().SetPlayPosition(960, TRUE, nullptr, FALSE);
    Run(ID_MARK_NEXT);
    EXPECT_EQ(View().GetPlayPosition(), 1920);
    Run(ID_MARK_NEXT);
    EXPECT_EQ(View().GetPlayPosition(), 1920);
    Run(ID_MARK_PREVIOUS);
    EXPECT_EQ(View().GetPlayPosition(), 960);
}

TEST_F(CindelViewPlayTest, BarLoopStartsAtItsBarAndAStopReturnsThere) {
    View().SetPlayPosition(1920 * 6 + 100, TRUE, nullptr, FALSE);
    Run(ID_PLAY_BAR_LOOP);
    EXPECT_TRUE(View().IsPlaying());
    EXPECT_EQ(View().GetPlayPosition(), 1920 * 6);
    View().SetPlayPosition(1920 * 6 + 900, TRUE, nullptr, FALSE);
    View().StopPlayback(FALSE);
    EXPECT_EQ(View().GetPlayPosition(), 1920 * 6 + 100);
}

TEST_F(CindelViewPlayTest, LoopMarkersComeFromTheSelectionAndGo) {
    View().SetSelection(new CSelectionAllTrack(480, 1440));
    Run(ID_PLAY_LOOP_MARKER_FROM_SELECTION);
    EXPECT_EQ(View().GetData()->GetLoopRange().begin, 480);
    EXPECT_EQ(View().GetData()->GetLoopRange().end, 1440);
    Run(ID_PLAY_LOOP_MARKER_END);
    EXPECT_EQ(View().GetPlayPosition(), 1440);
    Run(ID_PLAY_LOOP_MARKER_DELETE);
    EXPECT_FALSE(IsCommandEnabled(m_frame.get(), ID_PLAY_LOOP_MARKER_START, TRUE));
    EXPECT_FALSE(View().IsModified());
}

TEST_F(CindelViewPlayTest, TheChordAtThePositionCountsTheOnionSkinTracks) {
    View().SetCurrentTrack(2, FALSE);
    AddNote(2, 0, 60, 480);
    AddNote(2, 0, 64, 480);
    AddNote(2, 0, 67, 480);
    View().SetPlayPosition(240, TRUE, nullptr, FALSE);
    const CString triad = View().GetChordTextAtPlayPosition();
    EXPECT_EQ(triad.Find("コード : "), 0);
    EXPECT_GT(triad.GetLength(), CString("コード : ").GetLength());
    View().SetPlayPosition(960, TRUE, nullptr, FALSE);
    EXPECT_EQ(View().GetChordTextAtPlayPosition(), "コード : ");
}

TEST_F(CindelViewPlayTest, TheChordAtThePositionAddsTheNotesOfTheOnionSkinsTracksOnlyWhileItIsOn) {
    // C and E on the current track 3; G on track 2 and B on track 4, behind it by the skin's mode.
    View().SetCurrentTrack(3, FALSE);
    AddNote(3, 0, 60, 480);
    AddNote(3, 0, 64, 480);
    AddNote(2, 0, 67, 480);
    AddNote(4, 0, 71, 480);
    View().SetPlayPosition(240, TRUE, nullptr, FALSE);
    auto namesOf = [](int pitchClasses) {
        CString text = "コード : ";
        const auto& chords = CChordManager::GetInstance()->GetChordLinks(pitchClasses);
        for (size_t i = 0; i < chords.size(); ++i)
            text += (i > 0 ? ", " : "") + *chords[i].m_name;
        return text;
    };
    constexpr int kC = 1 << 0, kE = 1 << 4, kG = 1 << 7, kB = 1 << 11;
    ASSERT_NE(namesOf(kC | kE | kG), namesOf(kC | kE));
    const struct {
        const char* what;
        BYTE on;
        BYTE mode;
        std::vector<WORD> listed;
        int pitchClasses;
    } cases[] = {
        {"off", 0, CPianoRollOnionskin::kModePrevious, {}, kC | kE},
        {"the previous track", 1, CPianoRollOnionskin::kModePrevious, {}, kC | kE | kG},
        {"the next track", 1, CPianoRollOnionskin::kModeNext, {}, kC | kE | kB},
        {"listed tracks", 1, CPianoRollOnionskin::kModeListed, {2, 4}, kC | kE | kG | kB},
        {"listed but off", 0, CPianoRollOnionskin::kModeListed, {2, 4}, kC | kE},
    };
    for (const auto& c : cases) {
        CPianoRollOnionskin* skin = View().GetData()->GetTrack(3)->GetOnionskin();
        ASSERT_NE(skin, nullptr);
        skin->m_bOn = c.on;
        skin->m_nMode = c.mode;
        skin->m_tracks.RemoveAll();
        for (WORD track : c.listed)
            skin->m_tracks.Add(track);
        EXPECT_EQ(View().GetChordTextAtPlayPosition(), namesOf(c.pitchClasses)) << c.what;
    }
}

// Ports A and B on a fake device, to count what goes out.
class CindelViewPanicTest : public CFakePortsAppTest {
protected:
    void Run(UINT id) { m_frame->SendMessage(WM_COMMAND, id, 0); }
    std::string MidiOutIni() const override {
        return "[PortA]\r\nDevName=\"Port One\"\r\n[PortB]\r\nDevName=\"Port One\"\r\n";
    }
};

TEST_F(CindelViewPanicTest, PanicSendsAllSoundOffOnEveryChannelOfEveryPortWithADevice) {
    Run(ID_PLAY_PANIC);
    const auto writes = m_backend->m_recorder.Take();
    // Ports A and B share the device; the other fourteen have none.
    ASSERT_EQ(writes.size(), 32u);
    EXPECT_EQ(writes[0].bytes, (std::vector<BYTE>{0xB0, 120, 0}));
    EXPECT_EQ(writes[15].bytes, (std::vector<BYTE>{0xBF, 120, 0}));
    Run(ID_PLAY_GM_RESET);
    const auto reset = m_backend->m_recorder.Take();
    ASSERT_EQ(reset.size(), 1u);
    EXPECT_EQ(reset[0].bytes, (std::vector<BYTE>{0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}));
}

TEST_F(CindelViewPlayTest, PauseChosenFromTheMenuHoldsThePositionAndChosenAgainGoesOn) {
    AddNote(1, 1920 * 40, 60, 480);
    View().GetData()->SetPendingUpdates(0xFFFFFFFF);
    View().GetData()->RebuildDerivedLists();
    // The Performance menu as the user opens it: its update handlers run, then the item is chosen.
    auto choose = [this](UINT id) {
        const HMENU bar = m_frame->GetMenu()->GetSafeHmenu();
        bool chosen = false;
        for (int i = 0; i < GetMenuItemCount(bar) && !chosen; ++i)
            chosen = ChooseShownMenuItem(::GetSubMenu(bar, i), id);
        EXPECT_TRUE(chosen) << id;
    };
    choose(ID_PLAY_START_STOP);
    ProcessEvents(400);
    ASSERT_TRUE(View().IsPlaying());
    choose(ID_PLAY_PAUSE);
    ProcessEvents(50);
    EXPECT_FALSE(View().IsPlaying());
    const int paused = View().GetPlayPosition();
    EXPECT_GT(paused, 0);
    EXPECT_EQ(View().GetPausePosition(), paused);
    ProcessEvents(300);
    EXPECT_EQ(View().GetPlayPosition(), paused) << "the position ran on after the pause";
    choose(ID_PLAY_PAUSE);
    ProcessEvents(400);
    EXPECT_TRUE(View().IsPlaying());
    EXPECT_EQ(View().GetPausePosition(), 0);
    EXPECT_GT(View().GetPlayPosition(), paused);
    View().StopPlayback(TRUE);
}

TEST_F(CindelViewPlayTest, AltAndTheMenusLetterOpenItFromAPaneAndItsItemsLetterPauses) {
    AddNote(1, 1920 * 40, 60, 480);
    View().GetData()->SetPendingUpdates(0xFFFFFFFF);
    View().GetData()->RebuildDerivedLists();
    ShowAndActivate(m_frame.get());
    CWnd* pane = CWnd::GetFocus();
    ASSERT_NE(pane, nullptr);
    ASSERT_NE(pane, m_frame.get()) << "a pane of the view has the focus";
    Run(ID_PLAY_START_STOP);
    ProcessEvents(300);
    ASSERT_TRUE(View().IsPlaying());
    // Alt+P in the pane opens "&Performance", as on every desktop; P then chooses "&Pause".
    SimulateKey(pane, 'P', true, false, false, true, "p");
    SimulateKey(pane, 'P', false, false, false, true, "p");
    ProcessEvents(50);
    EXPECT_EQ(GetOpenMenuBarMenuTitle(), "Performance");
    EXPECT_TRUE(PressKeyInOpenMenu('p'));
    ProcessEvents(100);
    EXPECT_FALSE(View().IsPlaying()) << "the position ran on";
    EXPECT_EQ(GetOpenMenuBarMenuTitle(), "");
    const int paused = View().GetPlayPosition();
    EXPECT_EQ(View().GetPausePosition(), paused);
}
