#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/TrackBar.h"
#include "editing/CommandTrack.h"
#include "platform/gui/GuiTestSupport.h"
#include "platform/gui/TestSupport.h"
#include "song/CindelData.h"
#include "song/PianoRollOnionskin.h"
#include "song/Track.h"

namespace {

class TrackBarTest : public CAppTest {
protected:
    void SetUp() override {
        CAppTest::SetUp();
        m_frame->ShowControlBar(&Bar(), TRUE, FALSE);
        ProcessEvents(10);
        ASSERT_GE(Song()->GetTrackCount(), 6);
    }
    CTrackBar& Bar() { return *m_frame->GetTrackBar(); }
    CTabCtrl& Tabs() { return Bar().GetTabCtrl(); }
    CCindelData* Song() { return View().GetData(); }
    CPianoRollOnionskin& Skin() { return *Song()->GetCurrentTrack()->GetOnionskin(); }
    // The tabs whose item data marks an onion-skin track, as a bit set.
    unsigned Marked() {
        unsigned bits = 0;
        for (int i = 0; i < Tabs().GetItemCount(); ++i)
            if (Bar().GetTabData(i) != 0)
                bits |= 1u << i;
        return bits;
    }
    void Click(UINT down, UINT up, int tab, UINT keys = 0) {
        CRect rect;
        ASSERT_TRUE(Tabs().GetItemRect(tab, &rect));
        SimulateMouse(&Tabs(), down, rect.CenterPoint(), keys);
        SimulateMouse(&Tabs(), up, rect.CenterPoint(), keys);
        ProcessEvents(5);
        ResetSimulatedInput();
    }
};

} // namespace

TEST_F(TrackBarTest, TabsFollowTheSongsTracks) {
    ASSERT_EQ(Tabs().GetItemCount(), Song()->GetTrackCount());
    for (int i = 0; i < Song()->GetTrackCount(); ++i)
        EXPECT_EQ(TabText(Tabs(), i), Song()->GetTrack(i)->GetDisplayName(false)) << i;
    // The conductor track shows its name alone; the others their port letter and channel.
    EXPECT_EQ(TabText(Tabs(), 0), Song()->GetTrack(0)->GetName());
    Song()->GetTrack(2)->SetName("Bass");
    CString expected;
    expected.Format("%c%d Bass", 'A' + Song()->GetTrack(2)->GetPort(), Song()->GetTrack(2)->GetChannel() + 1);
    View().OnTracksChanged();
    EXPECT_EQ(TabText(Tabs(), 2), expected);

    const int count = Song()->GetTrackCount();
    ASSERT_TRUE(View().ExecuteCommand(new CCommandTrackDeleteSingle(3), TRUE, TRUE, TRUE));
    EXPECT_EQ(Tabs().GetItemCount(), count - 1);
    EXPECT_EQ(Tabs().GetCurSel(), Song()->GetCurrentTrackIndex());
}

TEST_F(TrackBarTest, TheSelectedTabIsTheCurrentTrackBothWays) {
    View().SetCurrentTrack(3, TRUE);
    EXPECT_EQ(Tabs().GetCurSel(), 3);
    Click(WM_LBUTTONDOWN, WM_LBUTTONUP, 1);
    EXPECT_EQ(Song()->GetCurrentTrackIndex(), 1);
    EXPECT_EQ(Tabs().GetCurSel(), 1);
}

TEST_F(TrackBarTest, ARightClickChoosesTheOnionSkinTrack) {
    View().SetCurrentTrack(2, TRUE);
    Click(WM_RBUTTONDOWN, WM_RBUTTONUP, 4);
    EXPECT_EQ(Skin().m_bOn, 1);
    EXPECT_EQ(Skin().m_nMode, CPianoRollOnionskin::kModeListed);
    ASSERT_EQ(Skin().m_tracks.GetSize(), 1);
    EXPECT_EQ(Skin().m_tracks[0], 4);
    EXPECT_EQ(Marked(), 1u << 4);

    // Ctrl adds, in ascending order, and takes out again.
    Click(WM_RBUTTONDOWN, WM_RBUTTONUP, 1, MK_CONTROL);
    ASSERT_EQ(Skin().m_tracks.GetSize(), 2);
    EXPECT_EQ(Skin().m_tracks[0], 1);
    EXPECT_EQ(Skin().m_tracks[1], 4);
    EXPECT_EQ(Marked(), (1u << 1) | (1u << 4));
    Bar().ChooseOnionskinTrack(4, TRUE);
    EXPECT_EQ(Marked(), 1u << 1);
    // Taking out the last one turns the skin off.
    Bar().ChooseOnionskinTrack(1, TRUE);
    EXPECT_EQ(Skin().m_bOn, 0);
    EXPECT_EQ(Marked(), 0u);
}

TEST_F(TrackBarTest, TheCurrentTracksOwnTabIsNeverMarked) {
    View().SetCurrentTrack(3, TRUE);
    Bar().ChooseOnionskinTrack(3, FALSE);
    EXPECT_EQ(Skin().m_bOn, 1);
    ASSERT_EQ(Skin().m_tracks.GetSize(), 1);
    EXPECT_EQ(Skin().m_tracks[0], 3);
    EXPECT_EQ(Marked(), 0u);
}

TEST_F(TrackBarTest, TheSameColourModeIgnoresRightClicks) {
    View().SetCurrentTrack(2, TRUE);
    Skin().m_bOn = 1;
    Skin().m_nMode = CPianoRollOnionskin::kModeSameColor;
    Bar().ChooseOnionskinTrack(4, FALSE);
    Bar().ChooseOnionskinTrack(4, TRUE);
    EXPECT_EQ(Skin().m_nMode, CPianoRollOnionskin::kModeSameColor);
    EXPECT_EQ(Skin().m_tracks.GetSize(), 0);
}

TEST_F(TrackBarTest, CtrlOnTheShownPreviousTrackStartsTheListFromWhatIsShown) {
    View().SetCurrentTrack(3, TRUE);
    Skin().m_bOn = 1;
    Skin().m_nMode = CPianoRollOnionskin::kModePrevious;
    Bar().UpdateSelection();
    EXPECT_EQ(Marked(), 1u << 2);
    Bar().ChooseOnionskinTrack(5, TRUE);
    EXPECT_EQ(Skin().m_nMode, CPianoRollOnionskin::kModeListed);
    EXPECT_EQ(Marked(), (1u << 2) | (1u << 5));
}

namespace {

bool IsInk(COLORREF pixel) {
    return GetRValue(pixel) + GetGValue(pixel) + GetBValue(pixel) < 3 * 110;
}

// The longest run of text-coloured pixels along one row inside a tab.
int LongestInkRow(const SShownPicture& picture, const CRect& tab) {
    int longest = 0;
    for (int y = tab.top + 1; y < tab.bottom - 1; ++y) {
        int run = 0;
        for (int x = tab.left + 1; x < tab.right - 1; ++x) {
            run = IsInk(picture.At(x, y)) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    return longest;
}

} // namespace

TEST_F(TrackBarTest, TheBarDrawsTheNamesTheSelectedChequerAndUnderlinedOnionSkinTracks) {
    View().SetCurrentTrack(2, TRUE);
    Bar().ChooseOnionskinTrack(4, FALSE);
    ShowAndActivate(m_frame.get());
    ProcessEvents(20);
    const SShownPicture picture = GrabShownPicture(&Tabs());
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    ASSERT_NE(face, highlight);
    CRect rects[6];
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(Tabs().GetItemRect(i, &rects[i])) << i;
    for (int i = 0; i < 6; ++i) {
        const CRect& tab = rects[i];
        // Every tab shows its track's name.
        int ink = 0;
        for (int y = tab.top; y < tab.bottom; ++y)
            for (int x = tab.left; x < tab.right; ++x)
                ink += IsInk(picture.At(x, y)) ? 1 : 0;
        EXPECT_GE(ink, 25) << "tab " << i;
        // Only the onion-skin track's name is underlined: a long straight line of ink.
        const int line = LongestInkRow(picture, tab);
        if (i == 4)
            EXPECT_GE(line, 20) << "tab " << i;
        else
            EXPECT_LT(line, 12) << "tab " << i;
        // Left of the text: the chequer of the two button colours on the selected tab only.
        const int x = tab.left + 3, y = tab.top + 3;
        const COLORREF a = picture.At(x, y), b = picture.At(x + 1, y), c = picture.At(x + 1, y + 1);
        if (i == 2) {
            EXPECT_TRUE((a == face && b == highlight) || (a == highlight && b == face))
                << std::hex << a << " " << b;
            EXPECT_EQ(a, c);
        } else {
            EXPECT_EQ(a, face) << "tab " << i;
            EXPECT_EQ(b, face) << "tab " << i;
        }
    }
}
