// The track monitor strip and its parts against a song that plays on the stepped clock: what the
// parts show after playback sent it, what a press and a drag send, the layout file, and the
// drawing thread (also run under ThreadSanitizer).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "midi/EventControlChange.h"
#include "midi/EventProgramChange.h"
#include "midi/MidiEventKinds.h"
#include "panes/monitors/PlayMonitorSheet.h"
#include "panes/monitors/TrackMonitorBar.h"
#include "panes/monitors/TrackMonitorPartInstrument.h"
#include "panes/monitors/TrackMonitorPartKeyboard.h"
#include "panes/monitors/TrackMonitorWnd.h"
#include "platform/gui/TestSupport.h"
#include "song/EventTempo.h"
#include "tests/TestTempFolder.h"
#include "tests/midi/PlaybackTestSupport.h"
#include "ui/controls/BmpDC.h"

using namespace playback_test;

namespace {

using Timeline = std::vector<STimedMessage>;

class TrackMonitorWndTest : public testing::Test {
protected:
    static void SetUpTestSuite() { RegisterMidiEventKinds(); }

    void SetUp() override {
        EnsureGuiApplication();
        // One tick a millisecond, track 1 on port A.
        m_host.MakeSong(1, 400);
        m_host.Track(0)->InsertEvent(0, std::make_unique<CEventTempo>(125.0f));
        m_channel = static_cast<BYTE>(m_host.Track(1)->GetChannel());
        CTrackMonitorBar::AddDefaultParts(&m_strip);
        m_strip.Layout();
        m_strip.ResetPalette();
        AttachToPortA();
        m_strip.RedrawStatic();
        m_strip.RedrawAll();
    }
    void AttachToPortA() {
        m_strip.SetTarget(&m_host.m_portA.GetState().GetChannel(m_channel), &m_host.m_portA, m_channel,
                          nullptr, FALSE);
    }
    void Frame() {
        CRect dirty;
        m_strip.DrawFrame(&dirty);
    }
    template <class T> T* Part(int index) { return dynamic_cast<T*>(m_strip.GetPart(index)); }
    Timeline TakeA() { return m_host.m_portA.Take(); }

    CPlaybackTestHost m_host;
    CTrackMonitorWnd m_strip;
    BYTE m_channel = 0;
};

// The default parts, left to right: instrument, velocity, VOL, EXP, PAN, pitch bend, MOD, HOLD,
// CUT, RESO, REV, CHO, DLY, keyboard.
constexpr int kInstrument = 0;
constexpr int kVelocity = 1;
constexpr int kVolume = 2;
constexpr int kPan = 4;
constexpr int kBend = 5;
constexpr int kKeyboard = 13;

} // namespace

TEST_F(TrackMonitorWndTest, TheFourteenDefaultPartsMakeAStripOf895Pixels) {
    EXPECT_EQ(m_strip.GetPartCount(), 14);
    EXPECT_EQ(m_strip.Layout(), CSize(895, 24));
    EXPECT_EQ(m_strip.GetPart(kKeyboard)->GetRect(), CRect(519, 0, 895, 24));
    EXPECT_EQ(m_strip.GetMode(), 0);
}

TEST_F(TrackMonitorWndTest, PartsShowWhatPlaybackSentAndFlashTheChange) {
    m_host.Track(1)->InsertEvent(10, std::make_unique<CEventProgramChange>(25));
    m_host.Track(1)->InsertEvent(10, std::make_unique<CEventControlChange>(7, 0, 90));
    m_host.Track(1)->InsertEvent(10, std::make_unique<CEventControlChange>(10, 0, 0));
    m_host.AddNote(1, 20, 60, 110, 200);
    m_host.AddNote(1, 20, 64, 80, 200);
    m_host.Play(100);
    Frame();
    EXPECT_EQ(m_strip.GetPart(kVolume)->GetItemValue(1), 90);
    EXPECT_EQ(m_strip.GetPart(kVolume)->GetHighlight(), 1000);
    EXPECT_EQ(m_strip.GetPart(kPan)->GetItemValue(1), 0); // shown as -64
    EXPECT_EQ(Part<CTrackMonitorPartInstrument>(kInstrument)->GetShownProgram() & 0xFF, 24u);
    EXPECT_EQ(Part<CTrackMonitorPartVelocity>(kVelocity)->GetShownValue(), 110);
    auto* keyboard = Part<CTrackMonitorPartKeyboard>(kKeyboard);
    EXPECT_TRUE(keyboard->IsKeyShownOn(60));
    EXPECT_TRUE(keyboard->IsKeyShownOn(64));
    EXPECT_FALSE(keyboard->IsKeyShownOn(62));
    // The flash fades by 50 a frame.
    Frame();
    EXPECT_EQ(m_strip.GetPart(kVolume)->GetHighlight(), 950);
    // The number box is red at once and button face when the flash is over.
    const CRect box = m_strip.GetPart(kVolume)->GetRect();
    for (int frame = 0; frame < 19; ++frame)
        Frame();
    EXPECT_EQ(*m_strip.GetSurface()->PixelAt(box.left + 2, box.top + 17), CTrackMonitorPart::kIndexFace);
    // After the notes end the meter falls by 8 a frame.
    m_host.RunUntil(300);
    Frame();
    EXPECT_EQ(Part<CTrackMonitorPartVelocity>(kVelocity)->GetShownValue(), 102);
    EXPECT_FALSE(keyboard->IsKeyShownOn(60));
    m_host.StopPlayer();
}

TEST_F(TrackMonitorWndTest, TheNumberBoxesAndLabelStripsHoldAllTheirTextsInk) {
    // The widest number there is, mirrored from the port.
    m_host.m_portA.SendShort(static_cast<DWORD>(0xE0 + m_channel));
    Frame();
    ASSERT_EQ(m_strip.GetPart(kBend)->GetItemValue(1), -8192);
    const CRect part = m_strip.GetPart(kBend)->GetRect();
    const CDibSection_8& strip = *m_strip.GetSurface();
    // Pixels other than background in rows y0..y1 of surface between x0 and x1.
    auto inkIn = [](const CDibSection_8& surface, int x0, int x1, int y0, int y1, BYTE background) {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                count += *surface.PixelAt(x, y) != background ? 1 : 0;
        return count;
    };
    // The same text drawn with room to spare.
    auto freeInk = [&](CFont* font, const char* text, BYTE background) {
        CDibSection_8 free;
        free.Create(100, 40, 8);
        free.SetColorTable(m_strip.GetPalette());
        free.FillRect(0, 0, 100, 40, background);
        CBmpDC dc(free.GetBitmap());
        CFont* old = dc.SelectObject(font);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(CTrackMonitorPart::GetTextColor());
        CRect rect(2, 10, 100, 40);
        dc.DrawText(text, &rect, DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
        dc.SelectObject(old);
        return inkIn(free, 0, 100, 0, 40, background);
    };
    const BYTE flash = CTrackMonitorPart::GetHighlightIndex(1000);
    const int number = inkIn(strip, part.left + 1, part.right - 1, part.top + 16, part.top + 23, flash);
    EXPECT_GT(number, 0);
    EXPECT_EQ(number, freeInk(CTrackMonitorPart::GetNumberFont(), "-8192", flash));
    const BYTE face = CTrackMonitorPart::kIndexFace;
    const int label = inkIn(strip, part.left, part.right, part.top, part.top + 6, face);
    EXPECT_GT(label, 0);
    EXPECT_EQ(label, freeInk(CTrackMonitorPart::GetLabelFont(), "P.BEND", face));
}

TEST_F(TrackMonitorWndTest, AStepOfTheBankBoxSendsBankSelectThenTheProgram) {
    auto* instrument = Part<CTrackMonitorPartInstrument>(kInstrument);
    const CRect rect = instrument->GetRect();
    // The L box is the second field of the lower row.
    const CPoint lsbBox(rect.left + 46 + 30, rect.top + 19);
    ASSERT_EQ(instrument->HitTestItem(lsbBox), CTrackMonitorPartInstrument::kItemBankLsb);
    instrument->SetPressedItem(instrument->HitTestItem(lsbBox));
    instrument->SetPressState(CTrackMonitorPart::kPressSingleUp);
    Frame();
    const BYTE cc = static_cast<BYTE>(0xB0 + m_channel);
    const BYTE pc = static_cast<BYTE>(0xC0 + m_channel);
    EXPECT_EQ(TakeA(), (Timeline{At(0, {cc, 0, 0}), At(0, {cc, 32, 1}), At(0, {pc, 0})}));
    Frame();
    EXPECT_EQ(instrument->GetItemValue(CTrackMonitorPartInstrument::kItemBankLsb), 1);
    EXPECT_EQ(instrument->GetHighlight(), 950);
    // A drag sends the same three messages with the dragged value.
    instrument->SendItemValue(nullptr, &m_host.m_portA, m_channel, CTrackMonitorPartInstrument::kItemProgram,
                              instrument->DragItemValue(3, 0, 200), FALSE);
    EXPECT_EQ(TakeA(), (Timeline{At(0, {cc, 0, 0}), At(0, {cc, 32, 1}), At(0, {pc, 127})}));
}

TEST_F(TrackMonitorWndTest, HeldButtonsStepEveryFourthFrameOrEveryFrame) {
    CTrackMonitorPart* volume = m_strip.GetPart(kVolume);
    const BYTE start = volume->GetItemValue(1) & 0xFF;
    volume->SetPressState(CTrackMonitorPart::kPressRepeatUp);
    for (int frame = 0; frame < 8; ++frame)
        Frame();
    EXPECT_EQ(volume->GetItemValue(1), start + 2);
    volume->SetPressState(CTrackMonitorPart::kPressFastDown);
    for (int frame = 0; frame < 3; ++frame)
        Frame();
    EXPECT_EQ(volume->GetItemValue(1), start - 1);
    volume->SetPressState(CTrackMonitorPart::kPressIdle);
    Frame();
    EXPECT_EQ(volume->GetItemValue(1), start - 1);
}

TEST_F(TrackMonitorWndTest, PitchBendDragsInTwelfthsAndResetsPanToTheMiddle) {
    CTrackMonitorPart* bend = m_strip.GetPart(kBend);
    struct SCase {
        int distance;
        int value;
    };
    for (const SCase& c : {SCase{0, 0}, SCase{3, 0}, SCase{4, 682}, SCase{7, 682}, SCase{11, 1365},
                           SCase{-4, -682}, SCase{1000, 8191}, SCase{-1000, -8192}})
        EXPECT_EQ(bend->DragItemValue(1, 0, c.distance), c.value) << c.distance;
    bend->SendItemValue(nullptr, &m_host.m_portA, m_channel, 1, 8191, FALSE);
    m_strip.GetPart(kPan)->SendItemValue(nullptr, &m_host.m_portA, m_channel, 1, 5, TRUE);
    const BYTE channel = m_channel;
    EXPECT_EQ(TakeA(), (Timeline{At(0, {static_cast<BYTE>(0xE0 + channel), 0x7F, 0x7F}),
                                 At(0, {static_cast<BYTE>(0xB0 + channel), 10, 64})}));
}

TEST_F(TrackMonitorWndTest, TheAllTracksKeyboardUnitesTheSnapshotAndTheGaugesRestAtNeutral) {
    CMidiOutDeviceState other;
    other.Update(0x7F3091); // key 48 on channel 1 of another device
    auto channels = std::make_shared<CTrackMonitorPartKeyboard::CChannelList>();
    channels->push_back(&other.GetChannel(1));
    channels->push_back(&m_host.m_portA.GetState().GetChannel(m_channel));
    CTrackMonitorPartKeyboard::SetAllTracksChannels(channels);
    m_host.m_portA.SendShort(0x7F3C90u + m_channel);
    m_host.m_portA.SendShort(0x4007B0u + m_channel);
    for (int index = 0; index < m_strip.GetPartCount(); ++index)
        m_strip.GetPart(index)->SetAllTracks(true);
    Frame();
    auto* keyboard = Part<CTrackMonitorPartKeyboard>(kKeyboard);
    EXPECT_TRUE(keyboard->IsKeyShownOn(48));
    EXPECT_TRUE(keyboard->IsKeyShownOn(60));
    EXPECT_EQ(m_strip.GetPart(kPan)->GetItemValue(1), 64);
    EXPECT_EQ(Part<CTrackMonitorPartInstrument>(kInstrument)->GetShownProgram(), 0u);
    CTrackMonitorPartKeyboard::SetAllTracksChannels(nullptr);
}

TEST_F(TrackMonitorWndTest, SoundingThenSustainedKeysAreRedThenBlueWithTheirChordNames) {
    auto* keyboard = Part<CTrackMonitorPartKeyboard>(kKeyboard);
    const BYTE on = static_cast<BYTE>(0x90 + m_channel);
    m_host.m_portA.SendShort(static_cast<DWORD>(0x7F40B0u + m_channel)); // hold pedal
    for (int key : {60, 64, 67})
        m_host.m_portA.SendShort(on | (key << 8) | (100 << 16));
    Frame();
    const CRect rect = keyboard->GetRect();
    // C5 is white key 35: 5 pixels a white key from one pixel in.
    const int cX = rect.left + 1 + 35 * 5 + 1;
    EXPECT_EQ(*m_strip.GetSurface()->PixelAt(cX, rect.top + 9), CTrackMonitorPart::kIndexKeyOn);
    EXPECT_TRUE(keyboard->AreChordsShown());
    for (int key : {60, 64, 67})
        m_host.m_portA.SendShort(on | (key << 8));
    Frame();
    EXPECT_TRUE(keyboard->IsKeyShownSustained(60));
    EXPECT_EQ(*m_strip.GetSurface()->PixelAt(cX, rect.top + 9), CTrackMonitorPart::kIndexKeySustained);
    EXPECT_TRUE(keyboard->AreChordsShown());
}

TEST_F(TrackMonitorWndTest, TheLayoutFileRoundTripsAndAHostileOneIsBounded) {
    std::string folder = TempPattern("monitor-layout-");
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    const CString path = CString(folder.c_str()) + "/TrackMonitor.dat";
    m_strip.SetMode(2);
    m_strip.SetAllTracksOption(false);
    auto* pan = m_strip.GetPart(kPan);
    CString label = "PA,N";
    pan->ExchangeLabel(TRUE, &label);
    ASSERT_TRUE(m_strip.SaveLayoutTo(path, nullptr));

    CTrackMonitorWnd loaded;
    ASSERT_TRUE(loaded.LoadLayoutFrom(path, nullptr));
    EXPECT_EQ(loaded.GetMode(), 2);
    EXPECT_FALSE(loaded.GetAllTracksOption());
    ASSERT_EQ(loaded.GetPartCount(), 14);
    CString readLabel;
    loaded.GetPart(kPan)->ExchangeLabel(FALSE, &readLabel);
    EXPECT_EQ(readLabel, "PA,N");
    EXPECT_EQ(loaded.GetPart(kPan)->GetController(), 10);
    EXPECT_EQ(loaded.Layout(), CSize(895, 24));

    // 150 velocity parts of width 60000 and one of an unknown type.
    CTrackMonitorWnd hostile;
    for (int index = 0; index < 150; ++index) {
        auto part = std::make_unique<CTrackMonitorPartVelocity>();
        int width = 60000;
        part->ExchangeWidth(TRUE, &width);
        hostile.AddPart(std::move(part));
    }
    ASSERT_TRUE(hostile.SaveLayoutTo(path, nullptr));
    ASSERT_TRUE(loaded.LoadLayoutFrom(path, nullptr));
    EXPECT_EQ(loaded.GetPartCount(), CTrackMonitorWnd::kMaxParts);
    EXPECT_EQ(loaded.GetPart(0)->GetWidth(), 128);

    // Instrument and keyboard parts, whose widths are not editable, saved with width 65535:
    // they read back with the widths they are made with.
    struct SWideKeyboard : CTrackMonitorPartKeyboard {
        SWideKeyboard() { m_width = 65535; }
    };
    struct SWideInstrument : CTrackMonitorPartInstrument {
        SWideInstrument() { m_width = 65535; }
    };
    CTrackMonitorWnd fixed;
    for (int index = 0; index < 50; ++index) {
        fixed.AddPart(std::make_unique<SWideKeyboard>());
        fixed.AddPart(std::make_unique<SWideInstrument>());
    }
    ASSERT_TRUE(fixed.SaveLayoutTo(path, nullptr));
    ASSERT_TRUE(loaded.LoadLayoutFrom(path, nullptr));
    ASSERT_EQ(loaded.GetPartCount(), CTrackMonitorWnd::kMaxParts);
    EXPECT_EQ(loaded.GetPart(0)->GetWidth(), CTrackMonitorPartKeyboard().GetWidth());
    EXPECT_EQ(loaded.GetPart(1)->GetWidth(), CTrackMonitorPartInstrument().GetWidth());

    // Bytes that are no layout at all.
    std::ofstream(path.GetString(), std::ios::binary) << "TrackMonitorData\x05garbage";
    EXPECT_FALSE(loaded.LoadLayoutFrom(path, nullptr));
    std::filesystem::remove_all(folder);
}

TEST_F(TrackMonitorWndTest, EveryGaugeKeepsItsLabelAndColourThroughACloneAndTheLayoutFile) {
    std::string folder = TempPattern("monitor-gauges-");
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    const CString path = CString(folder.c_str()) + "/TrackMonitor.dat";
    CTrackMonitorWnd gauges;
    for (int type : {CTrackMonitorPart::kTypeControlChange, CTrackMonitorPart::kTypePitchBend,
                     CTrackMonitorPart::kTypeVelocity}) {
        auto part = CTrackMonitorPart::CreatePart(type);
        CString label = FormatText("G%d", type);
        COLORREF color = RGB(type, 2, 3);
        part->ExchangeLabel(TRUE, &label);
        part->ExchangeColor(TRUE, &color);
        part->SetController(7);
        gauges.AddPart(part->Clone());
    }
    ASSERT_TRUE(gauges.SaveLayoutTo(path, nullptr));
    CTrackMonitorWnd loaded;
    ASSERT_TRUE(loaded.LoadLayoutFrom(path, nullptr));
    ASSERT_EQ(loaded.GetPartCount(), 3);
    for (int index = 0; index < 3; ++index) {
        CTrackMonitorPart* part = loaded.GetPart(index);
        CString label;
        COLORREF color = 0;
        ASSERT_TRUE(part->ExchangeLabel(FALSE, &label));
        ASSERT_TRUE(part->ExchangeColor(FALSE, &color));
        EXPECT_EQ(label, FormatText("G%d", part->GetType()));
        EXPECT_EQ(color, RGB(part->GetType(), 2, 3));
        EXPECT_EQ(part->GetController(), part->GetType() == CTrackMonitorPart::kTypeControlChange ? 7 : 0);
    }
    std::filesystem::remove_all(folder);
}

TEST_F(TrackMonitorWndTest, PartsOfTheFactoryAndThePaletteRequests) {
    EXPECT_EQ(CTrackMonitorPart::CreatePart(0), nullptr);
    EXPECT_EQ(CTrackMonitorPart::CreatePart(6), nullptr);
    struct SKind {
        int type;
        int width;
        const char* name;
    };
    for (const SKind& kind : {SKind{1, 158, "音色"}, SKind{2, 40, "ピッチベンド"}, SKind{3, 20, "CC0 "},
                              SKind{4, 376, "鍵盤"}, SKind{5, 28, "ベロシティメーター"}}) {
        auto part = CTrackMonitorPart::CreatePart(kind.type);
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->GetType(), kind.type);
        EXPECT_EQ(part->GetWidth(), kind.width);
        EXPECT_EQ(part->GetName(), kind.name);
        EXPECT_EQ(part->Clone()->GetType(), kind.type);
    }
    CTrackMonitorWnd many;
    for (int index = 0; index < 160; ++index)
        many.AddPart(std::make_unique<CTrackMonitorPartControlChange>(10, 1, "", RGB(1, 2, 3)));
    many.Layout();
    many.ResetPalette();
    EXPECT_EQ(many.GetPalette()[255].rgbRed, 1);
    EXPECT_EQ(many.GetPalette()[41].rgbRed, 255);
    EXPECT_EQ(many.GetPalette()[43].rgbBlue, 255);
    // The 157th part found the table full and draws in black.
    many.AttachToCurrentTrack();
    many.RedrawStatic();
    many.RedrawAll();
    CRect dirty;
    many.DrawFrame(&dirty);
}

TEST_F(TrackMonitorWndTest, TheDrawingThreadShowsWhatPlaybackSendsWhileItRuns) {
    m_host.Track(1)->InsertEvent(30, std::make_unique<CEventControlChange>(7, 0, 33));
    m_host.AddNote(1, 40, 72, 90, 100);
    m_strip.Start();
    m_host.Play(60);
    // The press state crosses from this thread while the loop runs.
    m_strip.GetPart(kBend)->SetPressState(CTrackMonitorPart::kPressSingleUp);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline &&
           (m_strip.GetPart(kVolume)->GetItemValue(1) != 33 || m_strip.GetPart(kBend)->GetItemValue(1) != 1))
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(m_strip.GetPart(kVolume)->GetItemValue(1), 33);
    EXPECT_EQ(m_strip.GetPart(kBend)->GetItemValue(1), 1);
    m_strip.Stop();
    m_host.StopPlayer();
    EXPECT_TRUE(Part<CTrackMonitorPartKeyboard>(kKeyboard)->IsKeyShownOn(72));
}

TEST_F(TrackMonitorWndTest, TheAllTracksSnapshotIsReplacedWhileTheDrawingThreadReadsIt) {
    for (int index = 0; index < m_strip.GetPartCount(); ++index)
        m_strip.GetPart(index)->SetAllTracks(true);
    m_strip.Start();
    auto* keyboard = Part<CTrackMonitorPartKeyboard>(kKeyboard);
    for (int round = 0; round < 6; ++round) {
        // As a tracks-changed refresh does: a new list, the old one left to the thread's copy.
        auto channels = std::make_shared<CTrackMonitorPartKeyboard::CChannelList>();
        channels->push_back(
            &m_host.m_portA.GetState().GetChannel(round % 2 == 0 ? m_channel : (m_channel + 1) % 16));
        CTrackMonitorPartKeyboard::SetAllTracksChannels(channels);
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
    m_host.m_portA.SendShort(static_cast<DWORD>(0x7F4590 + ((m_channel + 1) % 16)));
    std::this_thread::sleep_for(std::chrono::milliseconds(120));
    m_strip.Stop();
    EXPECT_TRUE(keyboard->IsKeyShownOn(0x45));
    CTrackMonitorPartKeyboard::SetAllTracksChannels(nullptr);
}

TEST_F(TrackMonitorWndTest, ThePlayMonitorsThreadDrawsPlaybackAndHandsItsRectanglesToTheWindow) {
    m_host.Track(1)->InsertEvent(30, std::make_unique<CEventControlChange>(11, 0, 45));
    m_host.AddNote(1, 40, 65, 90, 100);
    CWnd parent;
    ASSERT_TRUE(
        parent.CreateEx(0, nullptr, "monitor", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1200, 600), nullptr, 0));
    CPlayMonitorSheet sheet;
    sheet.SetPartSource(&m_strip);
    sheet.SetPorts({{0, &m_host.m_portA, nullptr}});
    ASSERT_TRUE(sheet.Create(&parent));
    sheet.MoveWindow(0, 0, 1200, 600, TRUE);
    sheet.ShowWindow(SW_SHOW);
    sheet.OnActivate();
    ASSERT_TRUE(sheet.HasThread());
    ASSERT_EQ(sheet.GetRowCount(), 16);
    const auto& row = sheet.GetRow(m_channel);
    m_host.Play(60);
    row.parts[kBend]->SetPressState(CTrackMonitorPart::kPressSingleDown);
    for (int wait = 0;
         wait < 200 && (row.parts[3]->GetItemValue(1) != 45 || row.parts[kBend]->GetItemValue(1) != -1);
         ++wait)
        ProcessEvents(5);
    EXPECT_EQ(row.parts[3]->GetItemValue(1), 45);
    EXPECT_EQ(row.parts[kBend]->GetItemValue(1), -1);
    ProcessEvents(50);
    sheet.OnDeactivate();
    m_host.StopPlayer();
    EXPECT_FALSE(sheet.HasThread());
    EXPECT_EQ(sheet.GetRowCount(), 0);
    sheet.DestroyWindow();
    parent.DestroyWindow();
}
