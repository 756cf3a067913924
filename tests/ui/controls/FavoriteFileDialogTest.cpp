#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "foundation/HostServices.h"
#include "foundation/IniFile.h"
#include "platform/core/Charset.h"
#include "platform/core/MessageSink.h"
#include "platform/core/Paths.h"
#include "platform/gui/Button.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/GuiTestSupport.h"
#include "resources/ResourceIds.h"
#include "tests/platform/core/TempFolder.h"
#include "ui/controls/FavoriteFileDialog.h"

namespace {

class FavoriteFileDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetIniFolder(m_folder.File("ini"));
        ASSERT_TRUE(CreateDirectories(m_folder.File("ini/Dialog")));
        ASSERT_TRUE(CreateDirectory(m_songs));
        ASSERT_TRUE(CreateDirectory(m_inner));
        std::ofstream(ToNativePath(m_plainFile)) << "x";
        m_ini = std::make_unique<CIniFile>("Dialog\\FileDialog.ini", CIniFile::kUserFolder);
    }
    void TearDown() override { SetIniFolder(""); }

    static CString TypedName(CFavoriteFileDialog& dialog) {
        char text[260] = {};
        dialog.GetParent()->SendMessage(CDM_GETSPEC, sizeof(text), reinterpret_cast<LPARAM>(text));
        return text;
    }
    static void TypeName(CFavoriteFileDialog& dialog, const char* name) {
        dialog.GetParent()->SendMessage(CDM_SETCONTROLTEXT, kFileNameEditId, reinterpret_cast<LPARAM>(name));
    }
    static CComboBox* Favorites(CFavoriteFileDialog& dialog) {
        return static_cast<CComboBox*>(dialog.GetDlgItem(IDC_PRESET_COMBO));
    }
    static void Cancel(CFavoriteFileDialog& dialog) { dialog.GetParent()->SendMessage(WM_COMMAND, IDCANCEL); }

    CTempFolder m_folder;
    CMessageRecorder m_messages;
    const CString m_songs = m_folder.File("Songs");
    const CString m_inner = m_folder.File("Songs/inner");
    const CString m_plainFile = m_folder.File("plain.txt");
    std::unique_ptr<CIniFile> m_ini; // made once the settings folder is the test's
};

TEST_F(FavoriteFileDialogTest, SavingAFavouriteStoresItsNameAndTheFolderShown) {
    CFavoriteFileDialog dialog(TRUE, "zms", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                               "Songs (*.zms)|*.zms||", nullptr, IDD_FILE_FAVORITES);
    dialog.m_ofn.lpstrInitialDir = m_songs;
    RunLater(0, [&] {
        EXPECT_EQ(dialog.GetCurrentFolder(), m_songs);
        Favorites(dialog)->SetWindowText("Songs");
        static_cast<CButton*>(dialog.GetDlgItem(IDC_PRESET_SAVE))->Click();
        Cancel(dialog);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(m_messages.m_boxes.empty());
    EXPECT_EQ(m_ini->GetInt("PresetList", "Count", 0), 1);
    EXPECT_EQ(m_ini->GetString("PresetList", "Data000", ""), "Songs");
    EXPECT_EQ(m_ini->GetString("Preset\\Songs", "Folder", ""), m_songs);
}

TEST_F(FavoriteFileDialogTest, AFavouriteOpensItsFolderKeepingTheTypedNameOrSaysWhyItCannot) {
    m_ini->WriteInt("PresetList", "Count", 3);
    m_ini->WriteString("PresetList", "Data000", "inner");
    m_ini->WriteString("Preset\\inner", "Folder", m_inner);
    m_ini->WriteString("PresetList", "Data001", "gone");
    m_ini->WriteString("Preset\\gone", "Folder", m_folder.File("gone"));
    m_ini->WriteString("PresetList", "Data002", "file");
    m_ini->WriteString("Preset\\file", "Folder", m_plainFile);
    CFavoriteFileDialog dialog(FALSE, "mid", nullptr, OFN_HIDEREADONLY, nullptr, nullptr, IDD_FILE_FAVORITES);
    dialog.m_ofn.lpstrInitialDir = m_songs;
    const auto choose = [&](int index) {
        Favorites(dialog)->SetCurSel(index);
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PRESET_COMBO, CBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(Favorites(dialog)->GetSafeHwnd()));
    };
    RunLater(0, [&] {
        ASSERT_EQ(Favorites(dialog)->GetCount(), 3);
        TypeName(dialog, "take1.mid");
        choose(1);
        choose(2);
        EXPECT_EQ(dialog.GetCurrentFolder(), m_songs);
        choose(0);
        EXPECT_EQ(dialog.GetCurrentFolder(), m_inner);
        EXPECT_EQ(TypedName(dialog), "take1.mid");
        dialog.GoToFolder(""); // nothing
        EXPECT_EQ(dialog.GetCurrentFolder(), m_inner);
        Cancel(dialog);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_EQ(m_messages.m_boxes.size(), 2u);
    EXPECT_EQ(m_messages.m_boxes[0].text, "フォルダが存在しません。\n\n" + m_folder.File("gone"));
    EXPECT_EQ(m_messages.m_boxes[1].text, "登録されたパスはディレクトリではありません。\n\n" + m_plainFile);
    EXPECT_EQ(m_messages.m_boxes[1].type, static_cast<UINT>(MB_OK));
}

} // namespace

TEST_F(FavoriteFileDialogTest, GoingToTheFolderShownLeavesANameTypedAfterwardsAccepted) {
    std::ofstream(ToNativePath(m_folder.File("Songs/take.zms"))) << "x";
    CFavoriteFileDialog dialog(TRUE, "zms", nullptr, OFN_HIDEREADONLY, "Songs (*.zms)|*.zms||", nullptr,
                               IDD_FILE_FAVORITES);
    dialog.m_ofn.lpstrInitialDir = m_songs;
    RunLater(0, [&] {
        dialog.GoToFolder(m_songs);
        TypeName(dialog, "take.zms");
        dialog.GetParent()->SendMessage(WM_COMMAND, IDOK);
    });
    // A guard against a dialog that stays open: it must not reach the dialog once the test has
    // ended, so it forgets the dialog when the test leaves.
    auto open = std::make_shared<CFavoriteFileDialog*>(&dialog);
    struct SForget {
        std::shared_ptr<CFavoriteFileDialog*> dialog;
        ~SForget() { *dialog = nullptr; }
    } forget{open};
    RunLater(2000, [open] {
        if (*open && (*open)->GetSafeHwnd())
            Cancel(**open);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetPathName(), m_folder.File("Songs/take.zms"));
}
