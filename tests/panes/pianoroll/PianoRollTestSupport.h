#pragma once

// A piano roll in a small top-level window over a song of a fake host, with the left-edge tick
// set by the test and the settings in a temporary folder.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "editing/Selection.h"
#include "foundation/HostServices.h"
#include "panes/pianoroll/PianoRollWnd.h"
#include "platform/core/Paths.h"
#include "platform/gui/TestSupport.h"
#include "platform/gui/Wnd.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"
#include "song/EventNote.h"
#include "song/Track.h"
#include "tests/platform/core/TempFolder.h"

// The roll without a track edit sheet: the test sets the left-edge tick.
class CTestPianoRoll : public CPianoRollWnd {
public:
    int GetLeftTick() const override { return m_leftTick; }
    int m_leftTick = 0;
};

class CPianoRollTestHost : public ICindelHost {
public:
    CPianoRollTestHost() : m_song(std::make_unique<CCindelData>()) {
        m_song->InsertTrack(0)->SetConductor(true);
        m_song->InsertTrack(1);
        m_song->InsertTrack(2);
        m_song->SetCurrentTrackIndex(1);
        CCindelAccessor::SetHost(this);
    }
    ~CPianoRollTestHost() override { CCindelAccessor::SetHost(nullptr); }
    CPianoRollTestHost(const CPianoRollTestHost&) = delete;
    CPianoRollTestHost& operator=(const CPianoRollTestHost&) = delete;

    CCindelData* GetData() override { return m_song.get(); }
    CSelection* GetSelection() override { return m_selection.get(); }

    std::unique_ptr<CCindelData> m_song;
    std::unique_ptr<CSelection> m_selection;
};

// The play position and the event-list cursor that the overlays read.
class CPianoRollTestEditingHost : public IEditingHost {
public:
    CPianoRollTestEditingHost() { SetEditingHost(this); }
    ~CPianoRollTestEditingHost() override { SetEditingHost(nullptr); }
    CPianoRollTestEditingHost(const CPianoRollTestEditingHost&) = delete;
    CPianoRollTestEditingHost& operator=(const CPianoRollTestEditingHost&) = delete;

    int GetPlayPosition() override { return m_playPosition; }
    int GetEventListCursorRow() override { return m_eventListRow; }

    // Far left of every roll the tests show, so that no play cursor stands in their pictures.
    int m_playPosition = -100000;
    int m_eventListRow = -1;
};

class PianoRollTest : public ::testing::Test {
protected:
    // Client size of the roll window; the roll area is this minus the scroll bar and keyboard.
    static constexpr int kWidth = 600;
    static constexpr int kHeight = 400;

    void SetUp() override {
        SetIniFolder(m_folder.Native().c_str());
        ASSERT_TRUE(m_frame.CreateEx(0, nullptr, "roll", WS_POPUP, CRect(0, 0, kWidth + 40, kHeight + 40),
                                     nullptr, 0));
        m_roll = std::make_unique<CTestPianoRoll>();
        ASSERT_TRUE(m_roll->Create(&m_frame));
    }
    void TearDown() override {
        m_roll.reset();
        SetIniFolder("");
    }

    // Sizes the window so that the roll surface is width x height pixels (ruler included).
    void SizeRoll(int width, int height) {
        const int bar = GetSystemMetrics(SM_CXVSCROLL);
        // The window's edge takes what the client area lacks of the window's size.
        CRect window;
        CRect client;
        m_roll->GetWindowRect(&window);
        m_roll->GetClientRect(&client);
        const CSize edge(window.Width() - client.Width(), window.Height() - client.Height());
        m_roll->MoveWindow(0, 0, width + m_roll->GetKeyboardWidth() + bar + edge.cx, height + edge.cy, TRUE);
        ASSERT_EQ(m_roll->GetRollSurface()->GetWidth(), width);
        ASSERT_EQ(m_roll->GetRollSurface()->GetHeight(), height);
    }
    CTrack* Track(int index = 1) { return m_host.m_song->GetTrack(index); }
    CEventNote* AddNote(int tick, int key, int gate, int velocity = 100, int track = 1) {
        auto note = std::make_unique<CEventNote>(key, velocity, gate);
        CEventNote* result = note.get();
        Track(track)->InsertEventKeepEnd(tick, std::move(note));
        return result;
    }
    BYTE RollPixel(int x, int y) const { return *m_roll->GetRollSurface()->PixelAt(x, y); }
    BYTE KeyboardPixel(int x, int y) const { return *m_roll->GetKeyboardSurface()->PixelAt(x, y); }
    std::vector<BYTE> RollPixels() const {
        const CDibSection_8* surface = m_roll->GetRollSurface();
        return std::vector<BYTE>(surface->GetPixels(), surface->GetPixels() + surface->GetImageSize());
    }
    std::vector<BYTE> KeyboardPixels() const {
        const CDibSection_8* surface = m_roll->GetKeyboardSurface();
        return std::vector<BYTE>(surface->GetPixels(), surface->GetPixels() + surface->GetImageSize());
    }
    // The bounding box of the pixels that differ between two copies of a surface.
    static CRect ChangedArea(const CDibSection_8* surface, const std::vector<BYTE>& before,
                             const std::vector<BYTE>& after) {
        CRect box;
        for (int y = 0; y < surface->GetHeight(); ++y) {
            for (int x = 0; x < surface->GetWidth(); ++x) {
                const size_t offset = static_cast<size_t>(surface->PixelAt(x, y) - surface->GetPixels());
                if (before[offset] != after[offset])
                    box.UnionRect(box, CRect(x, y, x + 1, y + 1));
            }
        }
        return box;
    }

    CTempFolder m_folder;
    CPianoRollTestHost m_host;
    CPianoRollTestEditingHost m_editing;
    CWnd m_frame;
    std::unique_ptr<CTestPianoRoll> m_roll;
};
