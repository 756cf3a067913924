#include <gtest/gtest.h>

#include <set>
#include <string>

#include "AppTestSupport.h"
#include "platform/gui/GuiTestSupport.h"
#include "platform/gui/Menu.h"
#include "platform/gui/MenuTestSupport.h"
#include "platform/gui/ToolBar.h"
#include "resources/CommandIds.h"
#include "ui/controls/IconMenu.h"
#include "ui/frame/Accelerator.h"
#include "ui/frame/CustomToolBar.h"
#include "ui/frame/ToolBarButtons.h"

namespace {

class MainFrmMenusTest : public CAppTest {
protected:
    // The commands with a picture in the button table.
    static std::set<UINT> PicturedCommands() {
        std::set<UINT> commands;
        for (const SToolBarButton* row = kToolBarButtons; row->command != 0; ++row)
            commands.insert(row->command);
        return commands;
    }

    struct SWalk {
        int pictured = 0;
        int keyed = 0;
        std::string failures;
    };
    // Opens menu's sub-menus as the user would and checks every command item shown.
    void Walk(HMENU menu, SWalk& walk) {
        static const std::set<UINT> pictured = PicturedCommands();
        const CAccelerator* keys = m_frame->GetAccelerator();
        const int count = GetMenuItemCount(menu);
        for (int position = 0; position < count; ++position) {
            if (HMENU sub = GetSubMenu(menu, position)) {
                PrepareMenuForShow(sub, m_frame->GetSafeHwnd(), position);
                Walk(sub, walk);
                continue;
            }
            const UINT id = GetMenuItemID(menu, position);
            if (id == 0)
                continue;
            const bool expectPicture = pictured.count(id) != 0;
            if (GetShownMenuItemPicture(menu, id, false, 16, 16, nullptr) != expectPicture)
                walk.failures += "picture of " + std::to_string(id) + "; ";
            walk.pictured += expectPicture ? 1 : 0;
            const CString key = keys->GetKeyText(static_cast<WORD>(id), TRUE);
            CString text;
            bool enabled = false;
            bool checked = false;
            GetShownMenuItem(menu, id, &text, &enabled, &checked);
            const int tab = text.Find('\t');
            const CString shown = tab >= 0 ? text.Mid(tab + 1) : CString();
            if (shown != key)
                walk.failures += "keys of " + std::to_string(id) + " \"" + shown.GetString() + "\"; ";
            walk.keyed += key.IsEmpty() ? 0 : 1;
        }
    }
};

TEST_F(MainFrmMenusTest, EveryMainMenuCommandShowsItsPictureAndItsKeysWhenItsMenuOpens) {
    const int bars = GetShownMenuBarCount(m_frame.get());
    ASSERT_GT(bars, 3);
    SWalk walk;
    for (int index = 0; index < bars; ++index) {
        HMENU popup = OpenMenuBarPopup(m_frame.get(), index);
        ASSERT_NE(popup, nullptr);
        Walk(popup, walk);
    }
    EXPECT_EQ(walk.failures, "");
    EXPECT_GT(walk.pictured, 50);
    EXPECT_GT(walk.keyed, 20);

    HMENU file = OpenMenuBarPopup(m_frame.get(), 0);
    CString text;
    bool enabled = false;
    bool checked = false;
    ASSERT_TRUE(GetShownMenuItem(file, ID_FILE_SAVE, &text, &enabled, &checked));
    EXPECT_NE(text.Find("\tCtrl+S"), -1) << text.GetString();
    EXPECT_TRUE(GetShownMenuItemPicture(file, ID_FILE_SAVE, false, 16, 16, nullptr));
}

TEST_F(MainFrmMenusTest, AContextMenuShowsPicturesButNoKeysAndTheMainMenuKeepsItsKeys) {
    CString copyText = "<not shown>";
    bool copyPicture = false;
    SetMenuTrackHook([&](HMENU menu) -> UINT {
        bool enabled = false;
        bool checked = false;
        GetShownMenuItem(menu, ID_EDIT_COPY, &copyText, &enabled, &checked);
        copyPicture = GetShownMenuItemPicture(menu, ID_EDIT_COPY, false, 16, 16, nullptr);
        return 0;
    });
    m_frame->ShowContextMenu(kPopupPianoRoll);
    SetMenuTrackHook(nullptr);
    EXPECT_EQ(copyText, CString("&Copy"));
    EXPECT_TRUE(copyPicture);
    ASSERT_NE(m_frame->GetIconMenu(), nullptr);
    EXPECT_TRUE(m_frame->GetIconMenu()->IsMainMenu());

    HMENU edit = nullptr;
    for (int index = 0; index < GetShownMenuBarCount(m_frame.get()) && !edit; ++index) {
        HMENU popup = OpenMenuBarPopup(m_frame.get(), index);
        CString text;
        bool enabled = false;
        bool checked = false;
        if (GetShownMenuItem(popup, ID_EDIT_COPY, &text, &enabled, &checked)) {
            edit = popup;
            EXPECT_NE(text.Find("\tCtrl+C"), -1) << text.GetString();
        }
    }
    EXPECT_NE(edit, nullptr);
}

TEST_F(MainFrmMenusTest, AToolBarDropDownMenuIsAPopupWithPicturesAndNoKeys) {
    int shown = 0;
    int withKeys = 0;
    int pictured = 0;
    bool asPopup = false;
    SetMenuTrackHook([&](HMENU menu) -> UINT {
        asPopup = !m_frame->GetIconMenu()->IsMainMenu();
        for (int position = 0; position < GetMenuItemCount(menu); ++position) {
            const UINT id = GetMenuItemID(menu, position);
            CString text;
            bool enabled = false;
            bool checked = false;
            if (id == 0 || !GetShownMenuItem(menu, id, &text, &enabled, &checked))
                continue;
            ++shown;
            withKeys += text.Find('\t') >= 0 ? 1 : 0;
            pictured += GetShownMenuItemPicture(menu, id, false, 16, 16, nullptr) ? 1 : 0;
        }
        return 0;
    });
    NMTOOLBAR notification;
    notification.hdr.hwndFrom = m_frame->GetToolBar(0)->GetSafeHwnd();
    notification.hdr.code = TBN_DROPDOWN;
    notification.iItem = static_cast<int>(ID_TOOLS_STRAIGHT_LINE);
    m_frame->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notification));
    SetMenuTrackHook(nullptr);
    EXPECT_GT(shown, 5);
    EXPECT_TRUE(asPopup);
    EXPECT_EQ(withKeys, 0);
    EXPECT_GT(pictured, 3);
    EXPECT_TRUE(m_frame->GetIconMenu()->IsMainMenu());
}

TEST_F(MainFrmMenusTest, TheFrameDecoratesWithTheClassicRendererAsNoThemeExists) {
    EXPECT_NE(dynamic_cast<CIconMenuClassic*>(m_frame->GetIconMenu()), nullptr);
}

} // namespace
