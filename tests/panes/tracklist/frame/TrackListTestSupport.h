#pragma once

// A main frame with its view for the track list's tests: settings in a scratch folder under
// TMPDIR, every port without a device, boxes recorded, and a song of a few tracks read from a
// Standard MIDI File the fixture writes.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "app/CindelApp.h"
#include "app/CindelView.h"
#include "app/MainFrm.h"
#include "foundation/HostServices.h"
#include "midi/MidiEventKinds.h"
#include "midi/SmfSerializer.h"
#include "panes/tracklist/TrackListSheet.h"
#include "platform/core/MessageSink.h"
#include "platform/gui/TestSupport.h"
#include "resources/CommandIds.h"
#include "song/CindelData.h"
#include "song/EventMisc.h"
#include "song/EventNote.h"
#include "song/EventTempo.h"
#include "song/Track.h"
#include "tests/platform/core/TempFolder.h"

class TrackListTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterMidiEventKinds(); }

    void SetUp() override {
        EnsureGuiApplication();
        SetIniFolder(m_folder.File("ini/"));
        CreateIniFolders();
        Write(GetIniFolder() + "MidiOut.ini", "[PortA]\r\nDevName=\"\"\r\nModuleName=GM Level1\r\n");
        m_messages = std::make_unique<CMessageRecorder>();
        m_frame = std::make_unique<CMainFrame>();
        ASSERT_TRUE(m_frame->LoadFrame(128, WS_OVERLAPPEDWINDOW, nullptr, nullptr));
        m_frame->RestoreWindowState();
        ProcessEvents(20);
        CTrackListSheet::s_quantize.SetRow(CTrackListSheet::kMeasureRow);
        CTrackListSheet::s_tickQuantize = true;
    }
    void TearDown() override {
        ResetSimulatedInput();
        if (m_frame && m_frame->GetSafeHwnd())
            m_frame->DestroyWindow();
        ProcessEvents(10);
        m_frame.reset();
        m_messages.reset();
        SetIniFolder("");
    }

    static void Write(const CString& path, const std::string& text) {
        std::ofstream out(path.GetString(), std::ios::binary | std::ios::trunc);
        out << text;
    }

    // A 4/4 song at 480 ticks per quarter with a conductor and `tracks` tracks, track i holding
    // a note of key 60 + i in measure i (one measure = 1920 ticks), every track ending at bar 9;
    // written as an SMF and opened by the view.
    void OpenSong(int tracks, const char* title = "Tune") {
        CCindelData song;
        CTrack* conductor = song.InsertTrack(0);
        conductor->SetConductor(true);
        conductor->SetName("Conductor");
        conductor->InsertEvent(0, std::make_unique<CEventTempo>(120.0f));
        conductor->InsertEvent(kEnd, std::make_unique<CEventEndOfTrack>());
        for (int i = 1; i <= tracks; ++i) {
            CTrack* track = song.InsertTrack(i);
            CString name;
            name.Format("Track %d", i);
            track->SetName(name);
            track->SetChannel((i - 1) % 16);
            auto note = std::make_unique<CEventNote>();
            note->SetKey(static_cast<BYTE>(60 + i % 60));
            note->SetGate(480);
            note->SetVelocity(100);
            track->InsertEvent(kMeasure * ((i - 1) % 8), std::move(note));
            track->InsertEvent(kEnd, std::make_unique<CEventEndOfTrack>());
        }
        song.SetTitle(title);
        song.SetPendingUpdates(0xFFFFFFFF);
        song.RebuildDerivedLists();
        const CString path = m_folder.File("song.mid");
        CSerializerSMF writer;
        ASSERT_TRUE(writer.Save(&song, path));
        View().GetSettings().restoreCcmAtImpSmf = 0;
        ASSERT_TRUE(View().OpenFile(path));
        m_messages->Clear();
    }
    // Lays the view out and shows the track list.
    void ShowTrackList(int width = 800, int height = 400) {
        m_frame->ShowWindow(SW_SHOW);
        View().HideOutputPane();
        View().SetWindowPos(nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
        if (!View().IsTrackListShown())
            Command(ID_VIEW_TRACK_LIST);
        ProcessEvents(10);
        ASSERT_TRUE(View().IsTrackListShown());
    }
    void Command(UINT id) { m_frame->OnCmdMsg(id, CN_COMMAND, nullptr, nullptr); }

    CCindelView& View() { return m_frame->GetView(); }
    CCindelData* Song() { return View().GetData(); }
    CTrackListSheet& Sheet() { return *CTrackListSheet::GetInstance(); }
    BYTE RollPixel(int x, int y) { return *Sheet().GetRollSurface()->PixelAt(x, y); }
    BYTE LabelPixel(int x, int y) { return *Sheet().GetLabelSurface()->PixelAt(x, y); }
    // Client point of tick (roll x from the left tick) in the row of track.
    CPoint CellPoint(int tick, int track) {
        return CPoint(CTrackListSheet::kLabelWidth + Sheet().TickToX(tick) + 2, Sheet().TrackToY(track) + 5);
    }
    void Mouse(UINT message, CPoint point, UINT keys = 0) { SimulateMouse(&Sheet(), message, point, keys); }
    void Drag(CPoint from, CPoint to, UINT keys = 0) {
        Mouse(WM_LBUTTONDOWN, from, keys);
        Mouse(WM_MOUSEMOVE, CPoint((from.x + to.x) / 2, (from.y + to.y) / 2), keys);
        Mouse(WM_MOUSEMOVE, to, keys);
        Mouse(WM_LBUTTONUP, to, keys);
    }
    int NoteCount(int track) {
        int count = 0;
        const CTrack* owner = Song()->GetTrack(track);
        for (int i = 0; owner && i < owner->GetEventCount(); ++i)
            count += owner->GetEvent(i)->GetType() == kEventTypeNote ? 1 : 0;
        return count;
    }

    static constexpr int kMeasure = 1920;
    static constexpr int kEnd = kMeasure * 8;

    CTempFolder m_folder;
    std::unique_ptr<CMessageRecorder> m_messages;
    std::unique_ptr<CMainFrame> m_frame;
};
