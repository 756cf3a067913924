#include "dialogs/TemplateDlg.h"

#include "midi/EventControlChange.h"
#include "panes/eventlist/EventListWnd.h"
#include "panes/framework/TrackSheet.h"
#include "platform/gui/ListBox.h"
#include "platform/gui/TreeCtrl.h"
#include "resources/CommandIds.h"
#include "resources/ResourceIds.h"
#include "tests/dialogs/DialogTestSupport.h"
#include "tests/foundation/TestClipboard.h"

namespace {

class TemplateDlgTest : public DialogTest {
protected:
    struct SEvent {
        int tick, type, id;
        bool operator==(const SEvent& other) const {
            return tick == other.tick && type == other.type && id == other.id;
        }
    };

    static CTreeCtrl& Tree(CDialog& dialog) {
        return *static_cast<CTreeCtrl*>(dialog.GetDlgItem(IDC_TEMPLATE_TREE));
    }
    static CCheckListBox& Items(CDialog& dialog) {
        return *static_cast<CCheckListBox*>(dialog.GetDlgItem(IDC_TEMPLATE_ITEMS));
    }
    // Selects the template of that name in the folder "Setup" of the definition.
    static void Choose(CDialog& dialog, const char* name) {
        CTreeCtrl& tree = Tree(dialog);
        const HTREEITEM folder = tree.GetRootItem();
        ASSERT_NE(folder, nullptr);
        for (HTREEITEM item = tree.GetChildItem(folder); item; item = tree.GetNextSiblingItem(item)) {
            if (tree.GetItemText(item) == name) {
                tree.SelectItem(item);
                return;
            }
        }
        FAIL() << name;
    }
    static std::vector<SEvent> Events(const CTrack* track) {
        std::vector<SEvent> events;
        for (int i = 0; i < track->GetEventCount(); ++i) {
            const CEventBase* event = track->GetEvent(i);
            const int id = event->GetType() == kEventTypeControlChange
                               ? static_cast<const CEventControlChange*>(event)->GetId()
                               : -1;
            events.push_back({event->GetTick(), event->GetType(), id});
        }
        return events;
    }
    std::unique_ptr<CCindelData> ClipboardSong() {
        auto song = std::make_unique<CCindelData>();
        return m_clipboard.LoadContainer(View().GetClipboardFormat(), song.get()) ? std::move(song) : nullptr;
    }

    CTestClipboard m_clipboard;
};

} // namespace

TEST_F(TemplateDlgTest, TheTreeShowsTheDefinitionsTemplatesAndAChosenTemplateListsItsItemsChecked) {
    RunCommand(ID_INSERT_TEMPLATE, [&](CDialog& dialog) {
        CTreeCtrl& tree = Tree(dialog);
        const HTREEITEM folder = tree.GetRootItem();
        EXPECT_EQ(tree.GetItemText(folder), "Setup");
        EXPECT_EQ(tree.GetItemData(folder), 0u);
        int image = 0;
        int selected = 0;
        tree.GetItemImage(folder, image, selected);
        EXPECT_EQ(image, CTemplateDlg::kFolderImage);
        EXPECT_EQ(tree.GetItemState(folder, TVIS_EXPANDED) & TVIS_EXPANDED, 0u);
        tree.GetItemImage(tree.GetChildItem(folder), image, selected);
        EXPECT_EQ(image, CTemplateDlg::kTemplateImage);
        EXPECT_EQ(Text(dialog, IDC_TEMPLATE_STEP), "60");

        Choose(dialog, "Channel Defaults");
        CCheckListBox& items = Items(dialog);
        EXPECT_EQ(items.GetCount(), 7);
        for (int i = 0; i < items.GetCount(); ++i)
            EXPECT_EQ(items.GetCheck(i), BST_CHECKED) << i;
        EXPECT_EQ(Text(dialog, IDC_TEMPLATE_COMMENT),
                  "Volume, pan, expression, pedal, effects and pitch bend range of one channel.");
        // Choosing the folder leaves the list as it was.
        tree.SelectItem(folder);
        EXPECT_EQ(items.GetCount(), 7);
        SaveWindowSnapshot(&dialog, "TemplateDialog");
        dialog.SetDlgItemText(IDC_TEMPLATE_STEP, "200");
        return IDCANCEL;
    });
    // The step is kept even after Cancel; the clipboard choice only on OK.
    EXPECT_EQ(Stored("Dialog\\Template.ini", "General", "Step"), "200");
    EXPECT_EQ(Stored("Dialog\\Template.ini", "General", "SaveToClipboard"), "<none>");
    EXPECT_EQ(History().GetUndoCount(), 0);
}

TEST_F(TemplateDlgTest, CheckedItemsLandOneStepApartFromTheInsertTickAndOnTheClipboardFromZero) {
    View().SetPlayPosition(960, FALSE, nullptr, TRUE);
    RunCommand(ID_INSERT_TEMPLATE, [&](CDialog& dialog) {
        Choose(dialog, "Channel Defaults");
        CCheckListBox& items = Items(dialog);
        for (int i = 3; i < items.GetCount(); ++i)
            items.SetCheck(i, BST_UNCHECKED);
        dialog.SetDlgItemText(IDC_TEMPLATE_STEP, "120");
        Check(dialog, IDC_TEMPLATE_CLIPBOARD);
        return IDOK;
    });
    std::vector<SEvent> inserted;
    for (const SEvent& event : Events(Track()))
        if (event.type == kEventTypeControlChange && event.tick >= 960) // the track's own set-up comes first
            inserted.push_back(event);
    const std::vector<SEvent> expected = {{960, kEventTypeControlChange, 7},
                                          {1080, kEventTypeControlChange, 10},
                                          {1200, kEventTypeControlChange, 11}};
    EXPECT_EQ(inserted, expected);
    EXPECT_EQ(History().GetUndoCount(), 1);
    EXPECT_EQ(Stored("Dialog\\Template.ini", "General", "Step"), "120");
    EXPECT_EQ(Stored("Dialog\\Template.ini", "General", "SaveToClipboard"), "1");

    const std::unique_ptr<CCindelData> copy = ClipboardSong();
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->GetTrackCount(), 1);
    const std::vector<SEvent> copied = {{0, kEventTypeControlChange, 7},
                                        {120, kEventTypeControlChange, 10},
                                        {240, kEventTypeControlChange, 11},
                                        {360, kEventTypeEndOfTrack, -1}};
    EXPECT_EQ(Events(copy->GetTrack(0)), copied);
}

TEST_F(TemplateDlgTest, WithTheEventListFocusedBeforehandTheItemsGoToItsCursorEvent) {
    AddNote(1920, 60, 120, 100, false);
    int row = 0;
    while (Track()->GetEvent(row)->GetTick() < 1920)
        ++row;
    CEventListWnd* list = View().GetTrackSheet()->GetEventList();
    ASSERT_TRUE(list && list->GetSafeHwnd());
    list->SetFocus();
    list->MoveCursorTo(row, kColumnEvent, TRUE, TRUE, FALSE, FALSE, FALSE);
    View().SetPlayPosition(960, FALSE, nullptr, TRUE);
    RunCommand(ID_INSERT_TEMPLATE, [&](CDialog& dialog) {
        Choose(dialog, "Channel Defaults");
        CCheckListBox& items = Items(dialog);
        for (int i = 1; i < items.GetCount(); ++i)
            items.SetCheck(i, BST_UNCHECKED);
        return IDOK;
    });
    std::vector<SEvent> inserted;
    for (const SEvent& event : Events(Track()))
        if (event.type == kEventTypeControlChange && event.tick >= 960)
            inserted.push_back(event);
    EXPECT_EQ(inserted, (std::vector<SEvent>{{1920, kEventTypeControlChange, 7}}));
}

TEST_F(TemplateDlgTest, AnEmptyChoiceIsRefusedAndPutsAnEmptySongOnTheClipboard) {
    RunCommand(ID_INSERT_TEMPLATE, [&](CDialog& dialog) {
        Choose(dialog, "Reset Controllers");
        CCheckListBox& items = Items(dialog);
        for (int i = 0; i < items.GetCount(); ++i)
            items.SetCheck(i, BST_UNCHECKED);
        Check(dialog, IDC_TEMPLATE_CLIPBOARD);
        return IDOK;
    });
    EXPECT_EQ(History().GetUndoCount(), 0);
    const std::unique_ptr<CCindelData> copy = ClipboardSong();
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->GetTrackCount(), 1);
    EXPECT_EQ(Events(copy->GetTrack(0)), (std::vector<SEvent>{{0, kEventTypeEndOfTrack, -1}}));
}

TEST_F(TemplateDlgTest, OkWithoutATemplateKeepsTheDialogOpen) {
    RunCommand(ID_INSERT_TEMPLATE, [&](CDialog& dialog) {
        Tree(dialog).SelectItem(Tree(dialog).GetRootItem());
        Click(dialog, IDOK);
        EXPECT_EQ(GetActiveModalWindow(), &dialog);
        return IDCANCEL;
    });
    EXPECT_EQ(History().GetUndoCount(), 0);
    EXPECT_EQ(Stored("Dialog\\Template.ini", "General", "SaveToClipboard"), "<none>");
}
