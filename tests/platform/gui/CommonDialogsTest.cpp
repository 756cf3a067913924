#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/core/Charset.h"
#include "platform/core/MessageSink.h"
#include "platform/core/Paths.h"
#include "platform/gui/CommonDialogs.h"
#include "platform/gui/GuiTestSupport.h"
#include "platform/gui/QtMessageBox.h"
#include "platform/gui/Resource.h"
#include "platform/gui/TestSupport.h"
#include "tests/TestTempFolder.h"

namespace {

constexpr UINT kChildTemplate = 9301;
constexpr int kPresetCombo = 1033;

const SDialogItemTemplate kChildItems[] = {
    LText("Favourites", -1, 7, 4, 50, 8),
    ComboBox(kPresetCombo, 60, 2, 120, 80),
};
const SDialogTemplate kChild = DialogResource(kChildTemplate, "", 0, 0, 200, 18, WS_CHILD | DS_CONTROL,
                                              kChildItems, CountOf(kChildItems));
// Rows as high as those of the parts file dialogs.
constexpr UINT kTallChildTemplate = 9302;
const SDialogTemplate kTallChild = DialogResource(kTallChildTemplate, "", 0, 0, 320, 152,
                                                  WS_CHILD | DS_CONTROL, kChildItems, CountOf(kChildItems));
const SDialogTemplate* const kDialogs[] = {&kChild, &kTallChild};
const SResourceTable kTable{kDialogs, 2, nullptr, 0, nullptr, 0};

class CTemporaryFolder {
public:
    CTemporaryFolder() {
        std::string pattern = TempPattern("cindel-dialogs-");
        m_path = FromNativePath(::mkdtemp(pattern.data()) ? pattern : "");
    }
    ~CTemporaryFolder() { std::system(("rm -rf '" + ToNativePath(m_path) + "'").c_str()); }
    CString File(const char* name) const {
        const CString path = m_path + "/" + name;
        const int descriptor = ::open(ToNativePath(path).c_str(), O_CREAT | O_WRONLY, 0600);
        ::close(descriptor);
        return path;
    }
    const CString& Path() const { return m_path; }

private:
    CString m_path;
};

// A file dialog with the favourites row of a child template.
class CFavouritesDialog : public CFileDialog {
public:
    CFavouritesDialog(BOOL open, LPCTSTR filter)
        : CFileDialog(open, "zms", nullptr, OFN_HIDEREADONLY | OFN_ENABLETEMPLATE, filter) {
        m_ofn.lpTemplateName = MAKEINTRESOURCE_ID(kChildTemplate);
    }
    static LPCTSTR MAKEINTRESOURCE_ID(UINT id) {
        return reinterpret_cast<LPCTSTR>(static_cast<std::uintptr_t>(id));
    }
    bool m_initDone = false;
    bool m_presetFound = false;
    int m_refusals = 0;

protected:
    void OnInitDone() override {
        m_initDone = true;
        m_presetFound = GetDlgItem(kPresetCombo) != nullptr && GetParent() != nullptr;
    }
    BOOL OnFileNameOK() override { return m_refusals-- > 0; }
};

class CommonDialogsTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterResources(&kTable); }
    void TearDown() override { UnregisterResources(&kTable); }
    CTemporaryFolder m_folder;
};

TEST_F(CommonDialogsTest, AnOpenDialogReturnsTheChosenFileAndTheFileType) {
    const CString song = m_folder.File("first.zms");
    CFavouritesDialog dialog(TRUE, "A (*.zms)|*.zms|B (*.mid)|*.mid||");
    dialog.m_ofn.nFilterIndex = 1;
    dialog.m_ofn.lpstrInitialDir = m_folder.Path();
    RunLater(0, [&] {
        CWnd* system = dialog.GetParent();
        ASSERT_NE(system, nullptr);
        char folder[260] = {};
        system->SendMessage(CDM_GETFOLDERPATH, sizeof(folder), reinterpret_cast<LPARAM>(folder));
        EXPECT_EQ(CString(folder), m_folder.Path());
        system->SendMessage(CDM_SETCONTROLTEXT, kFileNameEditId, reinterpret_cast<LPARAM>(song.GetString()));
        system->SendMessage(WM_COMMAND, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(dialog.m_initDone);
    EXPECT_TRUE(dialog.m_presetFound);
    EXPECT_EQ(dialog.GetPathName(), song);
    EXPECT_EQ(dialog.GetFileName(), "first.zms");
    EXPECT_EQ(dialog.GetFileExt(), "zms");
    EXPECT_EQ(dialog.GetFileTitle(), "first");
    EXPECT_EQ(dialog.m_ofn.nFilterIndex, 1u);
}

TEST_F(CommonDialogsTest, TallRowsBelowAddToTheDialogAndLeaveTheFileViewItsRoom) {
    auto dialogHeight = [this](bool withRows) {
        CFavouritesDialog dialog(TRUE, nullptr);
        dialog.m_ofn.lpstrInitialDir = m_folder.Path();
        if (withRows)
            dialog.m_ofn.lpTemplateName = CFavouritesDialog::MAKEINTRESOURCE_ID(kTallChildTemplate);
        else
            dialog.m_ofn.Flags &= ~static_cast<DWORD>(OFN_ENABLETEMPLATE);
        int height = 0;
        RunLater(0, [&] {
            CWnd* system = dialog.GetParent();
            ASSERT_NE(system, nullptr);
            CRect window;
            system->GetWindowRect(&window);
            height = window.Height();
            system->SendMessage(WM_COMMAND, IDCANCEL);
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        return height;
    };
    const int plain = dialogHeight(false);
    ASSERT_GT(plain, 100);
    // 152 dialog units are well over 150 pixels.
    EXPECT_GE(dialogHeight(true), plain + 150);
}

TEST_F(CommonDialogsTest, OkWithAFolderInTheNameFieldOpensTheFolderAndKeepsTheDialog) {
    CFavouritesDialog dialog(TRUE, nullptr);
    const CString inner = m_folder.Path() + "/inner";
    ASSERT_TRUE(CreateDirectory(inner));
    RunLater(0, [&] {
        CWnd* system = dialog.GetParent();
        system->SendMessage(CDM_SETCONTROLTEXT, kFileNameEditId, reinterpret_cast<LPARAM>(inner.GetString()));
        system->SendMessage(WM_COMMAND, IDOK);
        EXPECT_TRUE(dialog.GetSafeHwnd());
        EXPECT_EQ(dialog.GetFolderPath(), inner);
        system->SendMessage(WM_COMMAND, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.GetPathName(), "");
}

TEST_F(CommonDialogsTest, ASaveDialogAddsTheDefaultExtensionAndHonoursARefusal) {
    CFavouritesDialog dialog(FALSE, "Songs (*.zms)|*.zms||");
    dialog.m_ofn.lpstrInitialDir = m_folder.Path();
    dialog.m_refusals = 1;
    RunLater(0, [&] {
        CWnd* system = dialog.GetParent();
        system->SendMessage(CDM_SETCONTROLTEXT, kFileNameEditId, reinterpret_cast<LPARAM>("new song"));
        system->SendMessage(WM_COMMAND, IDOK);
        EXPECT_TRUE(dialog.GetSafeHwnd()); // OnFileNameOK kept it open once
        system->SendMessage(WM_COMMAND, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetPathName(), m_folder.Path() + "/new song.zms");
}

TEST_F(CommonDialogsTest, TheFolderBrowserReturnsTheChosenFolder) {
    CString chosen;
    RunLater(0, [&] {
        CWnd* browser = GetActiveModalWindow();
        ASSERT_NE(browser, nullptr);
        browser->SendMessage(CDM_SETCONTROLTEXT, kFileNameEditId,
                             reinterpret_cast<LPARAM>(m_folder.Path().GetString()));
        browser->SendMessage(WM_COMMAND, IDOK);
    });
    EXPECT_EQ(BrowseForFolder(nullptr, "", m_folder.Path(), chosen), IDOK);
    EXPECT_EQ(chosen, m_folder.Path());
    RunLater(0, [] { GetActiveModalWindow()->SendMessage(WM_COMMAND, IDCANCEL); });
    EXPECT_EQ(BrowseForFolder(nullptr, "title", "", chosen), IDCANCEL);
    EXPECT_EQ(chosen, "");
}

TEST_F(CommonDialogsTest, TheColourDialogReturnsTheChosenColourOnlyOnOk) {
    CColorDialog dialog(RGB(10, 20, 30), CC_RGBINIT | CC_FULLOPEN);
    RunLater(0, [&] {
        dialog.SetCurrentColor(RGB(200, 100, 50));
        dialog.SendMessage(WM_COMMAND, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetColor(), RGB(200, 100, 50));
    CColorDialog cancelled(RGB(1, 2, 3), CC_RGBINIT);
    RunLater(0, [&] {
        cancelled.SetCurrentColor(RGB(9, 9, 9));
        cancelled.SendMessage(WM_COMMAND, IDCANCEL);
    });
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_EQ(cancelled.GetColor(), RGB(1, 2, 3));
}

TEST(QtMessageBoxTest, TheRealBoxShowsTheTextAndAnswersWithTheChosenButton) {
    CQtMessageBoxSink sink;
    InstallGuiMessageBoxSink(&sink);
    CString shown;
    RunLater(0, [&] {
        EXPECT_TRUE(IsMessageBoxOpen());
        shown = GetOpenMessageBoxText();
        EXPECT_FALSE(AnswerMessageBox(IDOK)); // a Yes/No/Cancel box has no OK
        EXPECT_TRUE(AnswerMessageBox(IDNO));
    });
    EXPECT_EQ(AfxMessageBox("曲.zms への変更を保存しますか？", MB_YESNOCANCEL | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(shown, "曲.zms への変更を保存しますか？");
    EXPECT_FALSE(IsMessageBoxOpen());
    RunLater(0, [] { AnswerMessageBox(IDOK); });
    EXPECT_EQ(AfxMessageBox("done"), IDOK);
    InstallGuiMessageBoxSink(nullptr);
}

} // namespace
