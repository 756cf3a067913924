#include <gtest/gtest.h>

#include "app/AboutDlg.h"
#include "foundation/Utility.h"
#include "foundation/VersionInfo.h"
#include "platform/gui/Button.h"
#include "platform/gui/GuiTestSupport.h"
#include "resources/ResourceIds.h"

namespace {

TEST(AboutDlgTest, TheBoxShowsTheVersionWithTheBuildDateAndTheCopyright) {
    CVersionInfo version;
    version.Load(GetExePath());
    CAboutDlg dialog;
    RunLater(0, [&] {
        CString caption, line, copyright;
        dialog.GetWindowText(caption);
        dialog.GetDlgItemText(IDC_ABOUT_VERSION, line);
        dialog.GetDlgItemText(IDC_ABOUT_COPYRIGHT, copyright);
        EXPECT_EQ(caption, "Version Information");
        EXPECT_EQ(line, "Version " + version.GetFileVersion() + " (" + GetBuildDate() + ")");
        EXPECT_EQ(copyright, version.GetLegalCopyright());
        static_cast<CButton*>(dialog.GetDlgItem(IDOK))->Click();
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
}

} // namespace
