#include "app/AboutDlg.h"

#include "foundation/Utility.h"
#include "foundation/VersionInfo.h"
#include "resources/ResourceIds.h"

CAboutDlg::CAboutDlg(CWnd* parent) : CDialog(IDD_ABOUTBOX, parent) {}

BOOL CAboutDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CVersionInfo version;
    version.Load(GetExePath());
    SetDlgItemText(IDC_ABOUT_VERSION, FormatText("Version %s (%s)", version.GetFileVersion().GetString(),
                                                 GetBuildDate().GetString()));
    SetDlgItemText(IDC_ABOUT_COPYRIGHT, version.GetLegalCopyright());
    return TRUE;
}
