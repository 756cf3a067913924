#include <gtest/gtest.h>

#include <string>

#include "foundation/Utility.h"
#include "foundation/VersionInfo.h"
#include "midi/MidiOutPort.h"
#include "platform/core/Charset.h"
#include "platform/gui/Button.h"
#include "platform/gui/Edit.h"
#include "platform/gui/GuiTestSupport.h"
#include "platform/gui/Monitor.h"
#include "platform/gui/WinApp.h"
#include "preferences/BugReportDlg.h"
#include "resources/PreferencesResourceIds.h"

namespace {

const CBugReportDlg::SSystemFacts kFacts{"Debian GNU/Linux 12 (bookworm) (Linux 6.1.0 x86_64), 64-bit",
                                         "100 / 200 MB （仮想 3 / 4 MB）", "1920x1080, 24Bit", "xcb (i915)"};

CString Expected(const CString& portLines) {
    CVersionInfo version;
    version.Load(GetExePath());
    const CString rule('-', 64);
    CString text =
        rule + "\r\n不具合報告\r\n" +
        FormatText("%s Version %s (%s) \r\n", AfxGetAppName(), version.GetFileVersion().GetString(),
                   GetBuildDate().GetString()) +
        rule + "\r\n\r\n\r\n  （症状や、再現する手順をここへ書き込んでください）\r\n\r\n\r\n\r\n\r\n\r\n" +
        rule + "\r\nOS : " + kFacts.os + "\r\nメモリ : " + kFacts.memory + "\r\nモニタ : " + kFacts.screen +
        "\r\nディスプレイドライバ : " + kFacts.driver + "\r\n" + portLines + rule + "\r\n";
    return text;
}

TEST(BugReportDlgTest, TheTemplateListsOnlyThePortsWithADeviceAndEndsLinesWithCrLf) {
    CMidiOutPort ports[CMidiOutPort::kPortCount];
    EXPECT_EQ(CBugReportDlg::BuildReport(kFacts, ports), Expected(""));
    ports[0].SetDevName("Port One");
    ports[0].SetModuleName("GM Level1");
    ports[2].SetDevName("Synth");
    ports[3].SetModuleName("No device"); // a definition without a device is no port in use
    EXPECT_EQ(CBugReportDlg::BuildReport(kFacts, ports),
              Expected("PortA Device: Port One\r\nPortA Module: GM Level1\r\nPortC Device: Synth\r\nPortC "
                       "Module: \r\n"));
}

TEST(BugReportDlgTest, TheSystemFactsComeFromOsReleaseTheKernelAndTheMemoryInWholeMegabytes) {
    const struct {
        const char* osRelease;
        const char* release;
        const char* machine;
        const char* expected;
    } cases[] = {
        {"NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n", "6.1.0-13-amd64",
         "x86_64", "Debian GNU/Linux 12 (bookworm) (Linux 6.1.0-13-amd64 x86_64), 64-bit"},
        {"NAME=Fedora\r\n", "6.5.6", "i686", "Fedora (Linux 6.5.6 i686), 32-bit"},
        {"", "6.1.0", "aarch64", "Linux (Linux 6.1.0 aarch64), 64-bit"},
        {"", "", "", "不明"},
    };
    for (const auto& test : cases)
        EXPECT_EQ(CBugReportDlg::FormatOsText(test.osRelease, test.release, test.machine), test.expected)
            << test.osRelease;

    const unsigned long long megabyte = 1048576;
    EXPECT_EQ(CBugReportDlg::FormatMemoryText(0, megabyte, megabyte + 1, 3 * megabyte - 1),
              "0 / 1 MB （仮想 2 / 3 MB）");
    EXPECT_EQ(CBugReportDlg::FormatMemoryText(1, 16384 * megabyte, 0, 0), "1 / 16384 MB （仮想 0 / 0 MB）");

    const CBugReportDlg::SSystemFacts facts = CBugReportDlg::ReadSystemFacts();
    EXPECT_NE(facts.os, "不明");
    EXPECT_NE(facts.memory.Find(" MB （仮想 "), -1) << Cp932ToUtf8(facts.memory);
    EXPECT_NE(facts.screen.Find("Bit"), -1);
    EXPECT_EQ(facts.driver.Left(GetDisplayPlatformName().GetLength()), GetDisplayPlatformName())
        << Cp932ToUtf8(facts.driver);
}

TEST(BugReportDlgTest, TheDialogShowsTheTemplateAndCopiesAllOfItKeepingTheSelection) {
    CMidiOutPort ports[CMidiOutPort::kPortCount];
    ports[1].SetDevName("Port Two");
    CBugReportDlg dialog(ports);
    RunLater(0, [&] {
        CString caption;
        dialog.GetWindowText(caption);
        EXPECT_EQ(caption, "Bug report template");
        auto* edit = dynamic_cast<CEdit*>(dialog.GetDlgItem(IDC_BUG_REPORT_TEXT));
        ASSERT_NE(edit, nullptr);
        CString text;
        edit->GetWindowText(text);
        EXPECT_EQ(text.Left(66), CString('-', 64) + "\r\n");
        EXPECT_NE(text.Find("PortB Device: Port Two\r\nPortB Module: \r\n"), -1);
        EXPECT_NE(text.Find("OS : "), -1);
        edit->SetSel(3, 7);
        SetDesktopClipboardText("");
        static_cast<CButton*>(dialog.GetDlgItem(IDC_BUG_REPORT_COPY))->Click();
        // The whole text; the desktop's plain text has its own line ends (LF).
        CString desktopText = text;
        desktopText.Replace("\r\n", "\n");
        EXPECT_EQ(GetDesktopClipboardText(), Cp932ToUtf8(desktopText));
        int start = 0;
        int end = 0;
        edit->GetSel(start, end);
        EXPECT_EQ(start, 3);
        EXPECT_EQ(end, 7);
        static_cast<CButton*>(dialog.GetDlgItem(IDCANCEL))->Click();
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

} // namespace
