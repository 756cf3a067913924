#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/CindelView.h"
#include "panes/framework/CindelViewSheet.h"
#include "platform/gui/CmdUI.h"
#include "platform/gui/GuiTestSupport.h"
#include "platform/gui/Menu.h"
#include "resources/CommandIds.h"
#include "song/CindelData.h"
#include "song/Track.h"

namespace {

class CindelViewTrackTest : public CAppTest {
protected:
    bool Enabled(UINT id) { return IsCommandEnabled(m_frame.get(), id, TRUE) != FALSE; }
    void Run(UINT id) { m_frame->SendMessage(WM_COMMAND, id, 0); }
};

} // namespace

TEST_F(CindelViewTrackTest, PreviousAndNextStopAtTheEnds) {
    CCindelData* song = View().GetData();
    View().SetCurrentTrack(0, FALSE);
    EXPECT_FALSE(Enabled(ID_TRACK_PREVIOUS));
    EXPECT_TRUE(Enabled(ID_TRACK_NEXT));
    Run(ID_TRACK_NEXT);
    EXPECT_EQ(song->GetCurrentTrackIndex(), 1);
    View().SetCurrentTrack(song->GetTrackCount() - 1, FALSE);
    EXPECT_FALSE(Enabled(ID_TRACK_NEXT));
    Run(ID_TRACK_FIRST + 2);
    EXPECT_EQ(song->GetCurrentTrackIndex(), 2);
}

TEST_F(CindelViewTrackTest, TheTrackMenuShowsAnAmpersandAsItself) {
    CCindelData* song = View().GetData();
    song->GetTrack(1)->SetName("Bass & Drums");
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, ID_TRACK_FIRST, "placeholder");
    UpdateMenuCommandUI(m_frame.get(), &menu, TRUE);
    CString text;
    ASSERT_GT(menu.GetMenuString(ID_TRACK_FIRST + 1, text, MF_BYCOMMAND), 0);
    EXPECT_NE(text.Find("Bass && Drums"), -1);
    EXPECT_EQ(static_cast<int>(menu.GetMenuItemCount()), song->GetTrackCount());
}

TEST_F(CindelViewTrackTest, SoloMutesTheOthersAndAllTracksUnmutesEveryTrack) {
    CCindelData* song = View().GetData();
    View().SetCurrentTrack(2, FALSE);
    Run(ID_PLAY_SOLO_TRACK);
    for (int i = 1; i < song->GetTrackCount(); ++i)
        EXPECT_EQ(song->GetTrack(i)->IsPlay(), i == 2) << i;
    EXPECT_TRUE(song->GetTrack(0)->IsPlay());
    Run(ID_PLAY_TRACK);
    EXPECT_FALSE(song->GetTrack(2)->IsPlay());
    Run(ID_PLAY_ALL_TRACKS);
    for (int i = 0; i < song->GetTrackCount(); ++i)
        EXPECT_TRUE(song->GetTrack(i)->IsPlay());
    View().SetCurrentTrack(0, FALSE);
    EXPECT_FALSE(Enabled(ID_PLAY_SOLO_TRACK));
    EXPECT_FALSE(Enabled(ID_PLAY_TRACK));
}

TEST_F(CindelViewTrackTest, TheQuantizeUnitGoesToTheSheet) {
    Run(ID_TOOLS_QUANTIZE_FIRST + 8);
    EXPECT_EQ(View().GetActiveSheet()->GetQuantize(), 8);
    Run(ID_TOOLS_QUANTIZE_MEASURE);
    EXPECT_EQ(View().GetActiveSheet()->GetQuantize(), 17);
}
