// The frame's commands of the preferences subsystem: exporting and importing the preferences
// through a relaunch, the problem report and the definition information.

#include <unistd.h>

#include "app/MainFrm.h"
#include "midi/MidiOutPort.h"
#include "platform/core/MessageSink.h"
#include "platform/gui/Shell.h"
#include "preferences/BugReportDlg.h"
#include "preferences/ModuleFileInfoDlg.h"
#include "preferences/archive/ConfigManager.h"
#include "resources/CommandIds.h"
#include "resources/ResourceIds.h"
#include "ui/controls/FavoriteFileDialog.h"
#include "ui/frame/CommandMap.h"

namespace {

const SCommandEntry<CMainFrame> kPreferencesCommands[] = {
    {ID_FILE_EXPORT_PREFERENCES, ID_FILE_EXPORT_PREFERENCES, &CMainFrame::OnExportPreferences, nullptr},
    {ID_FILE_IMPORT_PREFERENCES, ID_FILE_IMPORT_PREFERENCES, &CMainFrame::OnImportPreferences, nullptr},
    {ID_HELP_BUG_REPORT, ID_HELP_BUG_REPORT, &CMainFrame::OnBugReport, nullptr},
    {ID_HELP_SOUND_SOURCE_INFO, ID_HELP_SOUND_SOURCE_INFO, &CMainFrame::OnModuleFileInfo, nullptr},
    {ID_FILE_PREFERENCES, ID_FILE_PREFERENCES, &CMainFrame::OnPreferences, nullptr},
    {ID_HELP_MANUAL, ID_HELP_MANUAL, &CMainFrame::OnHelpManual, nullptr},
    {ID_HELP_OFFICIAL_SITE, ID_HELP_OFFICIAL_SITE, &CMainFrame::OnHelpOfficialSite,
     &CMainFrame::OnUpdateHelpOfficialSite},
    {ID_VIEW_MARK_BAR, ID_VIEW_MARK_BAR, &CMainFrame::OnToggleBar, &CMainFrame::OnUpdateToggleBar},
    {ID_VIEW_TRACK_BAR, ID_VIEW_TRACK_BAR, &CMainFrame::OnToggleBar, &CMainFrame::OnUpdateToggleBar},
};

constexpr const char* kArchiveExtension = "zmc";

} // namespace

BOOL CMainFrame::OnPreferencesCommandMsg(UINT id, int code, void* extra, void* handlerInfo) {
    return DispatchCommandMap(this, kPreferencesCommands, id, code, extra, handlerInfo);
}

void CMainFrame::OnExportPreferences(UINT) {
    RelaunchForPreferences(true);
}

void CMainFrame::OnImportPreferences(UINT) {
    RelaunchForPreferences(false);
}

void CMainFrame::RelaunchForPreferences(bool exportMode) {
    if (!CConfigManager::IsSupportedPlatform())
        return;
    if (m_view.QuerySaveChanges() == IDCANCEL)
        return;
    CString filter;
    filter.Format("Melvok専用環境設定ファイル(*.%s)|*.%s||", kArchiveExtension, kArchiveExtension);
    // Export asks before it overwrites; import takes only a file that exists, so that the program
    // does not close and start again merely to report a missing file.
    const DWORD flags =
        OFN_HIDEREADONLY | (exportMode ? OFN_OVERWRITEPROMPT : OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST);
    CFavoriteFileDialog dialog(exportMode ? FALSE : TRUE, kArchiveExtension, nullptr, flags, filter, this,
                               IDD_FILE_FAVORITES);
    dialog.m_ofn.lpstrTitle = exportMode ? "環境設定のエクスポート" : "環境設定のインポート";
    if (dialog.DoModal() != IDOK)
        return;
    // The path is one argument of its own: no quotes are needed, and a quote in a name stays.
    CStringArray arguments;
    arguments.Add("/config" + dialog.GetPathName());
    arguments.Add(FormatText("/wp%d", static_cast<int>(::getpid())));
    if (exportMode)
        arguments.Add("/exportconfig");
    SetClosingForRelaunch(true);
    if (!RelaunchProgram(arguments)) {
        // Closing now would lose the export or import without a word: stay open and say so.
        SetClosingForRelaunch(false);
        AfxMessageBox(exportMode ? "プログラムを起動できなかったため、環境設定の書き出しを中止しました。"
                                 : "プログラムを起動できなかったため、環境設定のインポートを中止しました。",
                      MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    SendMessage(WM_CLOSE);
}

void CMainFrame::OnBugReport(UINT) {
    CBugReportDlg dialog(m_view.GetMidiOutPorts(), this);
    dialog.DoModal();
}

void CMainFrame::OnModuleFileInfo(UINT) {
    CModuleFileInfoDlg dialog(nullptr, this);
    dialog.DoModal();
}
