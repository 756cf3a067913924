#include <gtest/gtest.h>

#include "platform/gui/CommonDialogs.h"
#include "platform/gui/GuiTestSupport.h"
#include "tests/platform/core/TempFolder.h"
#include "ui/controls/FolderDialog.h"

namespace {

TEST(FolderDialogTest, TheBrowserOpensOnTheInitialFolderAndReturnsTheChoice) {
    CTempFolder folder;
    const CString start = folder.File("");
    const CString initial = start.Left(start.GetLength() - 1);
    CFolderDialog dialog("", initial, nullptr);
    RunLater(0, [&] {
        CWnd* browser = GetActiveModalWindow();
        ASSERT_NE(browser, nullptr);
        CString title;
        browser->GetWindowText(title);
        EXPECT_EQ(title, "フォルダを選択してください。");
        char shown[260] = {};
        browser->SendMessage(CDM_GETFOLDERPATH, sizeof(shown), reinterpret_cast<LPARAM>(shown));
        EXPECT_EQ(CString(shown), initial);
        browser->SendMessage(CDM_SETCONTROLTEXT, kFileNameEditId,
                             reinterpret_cast<LPARAM>(initial.GetString()));
        browser->SendMessage(WM_COMMAND, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetPath(), initial);

    CFolderDialog cancelled("Where?", "", nullptr);
    RunLater(0, [] { GetActiveModalWindow()->SendMessage(WM_COMMAND, IDCANCEL); });
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_EQ(cancelled.GetPath(), "");
}

} // namespace
