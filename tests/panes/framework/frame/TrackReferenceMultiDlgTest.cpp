// The track reference dialog through the track sheet's onion-skin command, on a real frame.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "panes/framework/TrackReferenceMultiDlg.h"
#include "platform/gui/ControlStyles.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/GuiTestSupport.h"
#include "platform/gui/TestSupport.h"
#include "resources/CommandIds.h"
#include "song/CindelData.h"
#include "song/PianoRollOnionskin.h"
#include "song/Track.h"
#include "tests/panes/framework/SheetTestSupport.h"
#include "tests/platform/gui/ModalDialogDriver.h"

namespace {

class TrackReferenceMultiDlgTest : public CSheetFrameTest {
protected:
    void SetUp() override {
        CSheetFrameTest::SetUp();
        if (HasFatalFailure())
            return;
        CCindelData* song = Song();
        while (song->GetTrackCount() < 5)
            song->InsertTrack(song->GetTrackCount());
        song->GetTrack(2)->SetRhythm(true);
        View().SetCurrentTrack(1, FALSE);
    }
    CCindelData* Song() { return View().GetData(); }
    CPianoRollOnionskin& Skin() { return *Song()->GetCurrentTrack()->GetOnionskin(); }

    // Runs the onion-skin command; action works in the dialog and answers the closing button.
    void Choose(const std::function<int(CTrackReferenceMultiDlg&)>& action) {
        CModalDialogDriver().Run(
            [&] { m_frame->SendMessage(WM_COMMAND, ID_VIEW_ONIONSKIN_CHOSEN_TRACKS, 0); },
            [&](CDialog& opened) {
                auto* dialog = dynamic_cast<CTrackReferenceMultiDlg*>(&opened);
                EXPECT_NE(dialog, nullptr);
                return dialog ? action(*dialog) : static_cast<int>(IDCANCEL);
            });
    }
    static std::vector<int> Selected(CListCtrl& list) {
        std::vector<int> rows;
        for (int i = list.GetNextItem(-1, LVNI_SELECTED); i >= 0; i = list.GetNextItem(i, LVNI_SELECTED))
            rows.push_back(i);
        return rows;
    }
    static std::vector<WORD> Words(const CWordArray& array) {
        std::vector<WORD> words;
        for (int i = 0; i < array.GetSize(); ++i)
            words.push_back(array[i]);
        return words;
    }
};

TEST_F(TrackReferenceMultiDlgTest, ListsTheTracksWithTheirPicturesAndReturnsTheChoiceInListOrder) {
    Skin().m_bOn = 0;
    Skin().m_nMode = CPianoRollOnionskin::kModePrevious;
    Skin().m_tracks.RemoveAll();
    Skin().m_tracks.Add(3);
    Skin().m_tracks.Add(77); // no such track: selects nothing
    Choose([&](CTrackReferenceMultiDlg& dialog) -> int {
        CListCtrl& list = dialog.GetList();
        EXPECT_EQ(list.GetItemCount(), Song()->GetTrackCount());
        const int expectedIcons[] = {96, 97, 98, 97, 97};
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(list.GetItemText(i, 0), Song()->GetTrack(i)->GetDisplayName(true)) << i;
            LVITEM item;
            item.mask = LVIF_IMAGE;
            item.iItem = i;
            EXPECT_TRUE(list.GetItem(&item));
            EXPECT_EQ(item.iImage, expectedIcons[i]) << i;
        }
        EXPECT_EQ(Selected(list), std::vector<int>{3});
        SaveWindowSnapshot(&dialog, "track_reference");
        EXPECT_NE(list.GetExtendedStyle() & LVS_EX_FULLROWSELECT, 0u);
        list.SetItemState(4, LVIS_SELECTED, LVIS_SELECTED);
        list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
        list.SetItemState(3, 0, LVIS_SELECTED);
        return IDOK;
    });
    EXPECT_EQ(Skin().m_bOn, 1);
    EXPECT_EQ(Skin().m_nMode, CPianoRollOnionskin::kModeListed);
    EXPECT_EQ(Words(Skin().m_tracks), (std::vector<WORD>{0, 4}));
}

TEST_F(TrackReferenceMultiDlgTest, OkWithoutAChoiceKeepsTheDialogOpenAndCancelChangesNothing) {
    Skin().m_bOn = 0;
    Skin().m_nMode = CPianoRollOnionskin::kModeNext;
    Skin().m_tracks.RemoveAll();
    Choose([&](CTrackReferenceMultiDlg& dialog) -> int {
        EXPECT_TRUE(Selected(dialog.GetList()).empty());
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        EXPECT_TRUE(dialog.IsWindowVisible());
        EXPECT_TRUE(m_messages->m_boxes.empty());
        dialog.GetList().SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
        return IDCANCEL;
    });
    EXPECT_EQ(Skin().m_bOn, 0);
    EXPECT_EQ(Skin().m_nMode, CPianoRollOnionskin::kModeNext);
    EXPECT_EQ(Skin().m_tracks.GetSize(), 0);
}

} // namespace
