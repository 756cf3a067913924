#pragma once

// A main frame with its view for the event list's tests: settings in a folder of their own, no
// output device, "UseBeat" on, and a song imported from a small MIDI file whose second track
// holds a program change, two control changes and three notes.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/CindelApp.h"
#include "app/CindelView.h"
#include "app/MainFrm.h"
#include "foundation/HostServices.h"
#include "foundation/IniFile.h"
#include "midi/MidiEventKinds.h"
#include "panes/eventlist/EventListWnd.h"
#include "platform/core/MessageSink.h"
#include "platform/gui/CmdUI.h"
#include "platform/gui/TestSupport.h"
#include "song/CindelData.h"
#include "song/EventMisc.h"
#include "song/EventNote.h"
#include "song/Track.h"
#include "tests/panes/framework/SheetTestSupport.h"
#include "tests/platform/core/TempFolder.h"

// The bytes of the test song: format 1, 480 ticks per quarter note, a conductor track (tempo 120,
// 4/4) and one track: at 0 a program change and volume 100, notes 60, 64, 67 of 480 ticks from
// 0, 480 and 960 at velocity 100, a pan at 1440, End of Track at 1920.
inline std::string MakeTestSmf() {
    auto track = [](const std::vector<unsigned char>& events) {
        std::string bytes = "MTrk";
        const size_t n = events.size();
        bytes += static_cast<char>(n >> 24);
        bytes += static_cast<char>(n >> 16);
        bytes += static_cast<char>(n >> 8);
        bytes += static_cast<char>(n);
        bytes.append(events.begin(), events.end());
        return bytes;
    };
    std::string smf("MThd\0\0\0\6\0\1\0\2\x01\xE0", 14);
    smf += track({0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20, 0x00, 0xFF, 0x58, 0x04, 0x04, 0x02, 0x18, 0x08,
                  0x00, 0xFF, 0x2F, 0x00});
    smf += track({0x00, 0xC0, 0x00, 0x00, 0xB0, 0x07, 100,  0x00, 0x90, 60,   100,  0x83, 0x60, 0x80, 60,
                  0,    0x00, 0x90, 64,   100,  0x83, 0x60, 0x80, 64,   0,    0x00, 0x90, 67,   100,  0x83,
                  0x60, 0x80, 67,   0,    0x00, 0xB0, 0x0A, 64,   0x83, 0x60, 0xFF, 0x2F, 0x00});
    return smf;
}

class CEventListViewTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        EnsureGuiApplication();
        RegisterMidiEventKinds();
    }

    void SetUp() override {
        SetIniFolder(m_folder.File("ini/"));
        CreateIniFolders();
        WriteFile(GetIniFolder() + "MidiOut.ini", "[PortA]\r\nDevName=\"\"\r\nModuleName=GM Level1\r\n");
        WriteFile(GetIniFolder() + "System.ini", "[General]\r\nUseBeat=1\r\n");
        m_messages = std::make_unique<CMessageRecorder>();
        m_frame = std::make_unique<CMainFrame>();
        ASSERT_TRUE(m_frame->LoadFrame(128, WS_OVERLAPPEDWINDOW, nullptr, nullptr));
        m_frame->RestoreWindowState();
        ShowAndActivate(m_frame.get());
        View().HideOutputPane();
        m_frame->SetWindowPos(nullptr, 0, 0, 1000, 600, SWP_NOZORDER | SWP_NOACTIVATE);
        ProcessEvents(20);
        ASSERT_NE(g_pEventListWnd, nullptr);
    }
    void TearDown() override {
        if (m_frame && m_frame->GetSafeHwnd())
            m_frame->DestroyWindow();
        ProcessEvents(10);
        m_frame.reset();
        m_messages.reset();
        ResetSimulatedInput();
        SetIniFolder("");
    }

    static void WriteFile(const CString& path, const std::string& bytes) {
        std::ofstream out(path.GetString(), std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    CCindelView& View() { return m_frame->GetView(); }
    CEventListWnd& List() { return *g_pEventListWnd; }
    CTrack* Track() { return View().GetData()->GetCurrentTrack(); }

    // Imports the test song and makes its track with notes the current one.
    void OpenTestSong() {
        const CString path = m_folder.File("song.mid");
        WriteFile(path, MakeTestSmf());
        View().GetSettings().restoreCcmAtImpSmf = 0;
        ASSERT_TRUE(View().OpenFile(path));
        CCindelData* song = View().GetData();
        for (int i = 0; i < song->GetTrackCount(); ++i) {
            const CTrack* track = song->GetTrack(i);
            if (!track->IsConductor() && track->GetEventCount() > 1) {
                View().SetCurrentTrack(i, FALSE);
                break;
            }
        }
        ProcessEvents(10);
        List().SetFocus();
        ProcessEvents(5);
    }
    // A new track that holds only its End of Track, at the end of the song.
    int AddEmptyTrack() {
        CCindelData* song = View().GetData();
        const int index = song->GetTrackCount();
        song->InsertTrack(index)->InsertEvent(0, std::make_unique<CEventEndOfTrack>());
        View().OnTracksChanged();
        return index;
    }
    int FirstNoteRow() {
        for (int i = 0; i < Track()->GetEventCount(); ++i) {
            if (Track()->GetEvent(i)->GetType() == kEventTypeNote)
                return i;
        }
        return -1;
    }

    // Replaces the current track's events by count notes of key 60, `spacing` ticks apart, and
    // End of Track one spacing after the last.
    void FillCurrentTrack(int count, int spacing, int gate) {
        CTrack* track = Track();
        track->DeleteAllEvents();
        for (int i = 0; i < count; ++i)
            track->InsertEvent(i * spacing, std::make_unique<CEventNote>(60, 100, gate));
        track->InsertEvent(count * spacing, std::make_unique<CEventEndOfTrack>());
        List().Refresh(TRUE);
    }
    SCommandState CommandState(UINT id) { return ViewCommandState(View(), id); }
    void Run(UINT id) { RunViewCommand(View(), id); }
    // The rightmost x of the pixels of index in rect; -1 when there is none.
    static int RightmostPixel(CDibSection_8* surface, const CRect& rect, BYTE index) {
        for (int x = rect.right - 1; x >= rect.left; --x) {
            for (int y = rect.top; y < rect.bottom; ++y) {
                if (*surface->PixelAt(x, y) == index)
                    return x;
            }
        }
        return -1;
    }
    // The text pixels of a cell: anything that is not the background at its top-left corner.
    static bool HasText(CDibSection_8* surface, const CRect& rect) {
        const BYTE background = *surface->PixelAt(rect.left, rect.top);
        for (int y = rect.top; y < rect.bottom; ++y) {
            for (int x = rect.left; x < rect.right; ++x) {
                if (*surface->PixelAt(x, y) != background)
                    return true;
            }
        }
        return false;
    }
    // The inner rectangle of a cell of the list surface (inside any cursor frame).
    CRect Cell(int row, int column) {
        const CRect span = List().GetColumnRect(column);
        const int y = List().GetRowHeight() * (row - List().GetTopRow());
        return CRect(span.left + 2, y + 2, span.right - 3, y + List().GetRowHeight() - 3);
    }

    // A key pressed and released on window, as the user's keyboard sends it.
    void Press(CWnd* window, UINT key, bool shift = false) {
        SimulateKey(window, key, true, shift);
        SimulateKey(window, key, false, shift);
        ProcessEvents(5);
    }
    // Characters typed where the keyboard focus would be: the editor while it is open.
    void Type(const char* text) {
        for (const char* c = text; *c; ++c) {
            const char typed[2] = {*c, 0};
            CWnd* target = List().IsEditorOpen() ? static_cast<CWnd*>(List().GetEditor()) : &List();
            const UINT key = static_cast<UINT>(*c >= 'a' && *c <= 'z' ? *c - 32 : *c);
            SimulateKey(target, key, true, false, false, false, typed);
            SimulateKey(target, key, false);
            ProcessEvents(5);
        }
    }
    static bool HasPixelOf(CDibSection_8* surface, CRect rect, BYTE index) {
        rect.IntersectRect(rect, CRect(0, 0, surface->GetWidth(), surface->GetHeight()));
        for (int y = rect.top; y < rect.bottom; ++y) {
            for (int x = rect.left; x < rect.right; ++x) {
                if (*surface->PixelAt(x, y) == index)
                    return true;
            }
        }
        return false;
    }

    CTempFolder m_folder;
    std::unique_ptr<CMessageRecorder> m_messages;
    std::unique_ptr<CMainFrame> m_frame;
};
