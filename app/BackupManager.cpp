#include "app/BackupManager.h"

#include <algorithm>
#include <ctime>

#include "app/CindelView.h"
#include "app/MainFrm.h"
#include "foundation/HostServices.h"
#include "foundation/IniFile.h"
#include "foundation/Utility.h"
#include "platform/core/MessageSink.h"
#include "platform/core/Paths.h"
#include "platform/core/Profile.h"
#include "song/CindelData.h"

namespace {

// The backup written when the session ended without leave to ask; told to the user at the next
// start, then removed.
constexpr const char* kSessionEndKey = "SessionEndBackup";

} // namespace

CBackupManager::CBackupManager() {
    ExchangeSettings(false);
}

CBackupManager* CBackupManager::GetInstance() {
    static CBackupManager manager;
    return &manager;
}

void CBackupManager::ExchangeSettings(bool save) {
    CIniFile ini("Backup.ini", CIniFile::kUserFolder);
    ini.ExchangeBool(save, "General", "Enable", &m_enable);
    int nameMode = m_nameMode;
    ini.ExchangeInt(save, "General", "NameMode", &nameMode);
    m_nameMode = nameMode == 1 ? 1 : 0;
    ini.ExchangeInt(save, "General", "Interval", &m_interval);
    // A hand-edited interval of 0 or less would fire without pause.
    if (m_interval < 1)
        m_interval = 1;
    ini.ExchangeString(save, "General", "SaveFolder", &m_saveFolder);
}

void CBackupManager::ResetTimer() {
    CCindelView* view = CCindelView::GetInstance();
    if (!view || !view->GetSafeHwnd())
        return;
    view->KillTimer(kBackupTimerId);
    if (m_enable) {
        const long long milliseconds = static_cast<long long>(m_interval) * 60000;
        view->SetTimer(kBackupTimerId, static_cast<UINT>(std::min<long long>(milliseconds, 0x7FFFFFFF)));
    }
}

CString CBackupManager::GetDefaultBackupFolder() {
    return GetIniFolder() + "Backup/";
}

CString CBackupManager::GetBackupPath() const {
    CCindelView* view = CCindelView::GetInstance();
    if (!view)
        return CString();
    CString name = PathFindFileName(view->GetSongPath());
    const int dot = name.ReverseFind('.');
    if (dot > 0)
        name = name.Left(dot);
    if (m_nameMode == 1) {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        CString stamped;
        stamped.Format("%s_%04d%02d%02d_%02d%02d", name.GetString(), local.tm_year + 1900, local.tm_mon + 1,
                       local.tm_mday, local.tm_hour, local.tm_min);
        name = stamped;
    }
    CString folder = m_saveFolder.IsEmpty() ? GetDefaultBackupFolder() : m_saveFolder;
    PathAddBackslash(folder);
    CString extension;
    CCindelView::GetSongFileExtension(&extension, TRUE, FALSE);
    CString path;
    path.Format("%s%s%s", folder.GetString(), name.GetString(), extension.GetString());
    // A backup folder that is the song's own folder would write over the song itself.
    if (path.CompareNoCase(view->GetSongPath()) == 0)
        path.Format("%s%s_backup%s", folder.GetString(), name.GetString(), extension.GetString());
    return path;
}

void CBackupManager::Backup() {
    if (!m_enable)
        return;
    if (m_lockCount != 0) {
        m_pending = true;
        return;
    }
    CCindelView* view = CCindelView::GetInstance();
    if (!view || !view->GetData() || !view->GetCommandManager())
        return;
    CCommandManager* commands = view->GetCommandManager();
    if (m_nameMode == 1 && m_onlyWhenChanged && !commands->IsChangedSinceBackup())
        return;
    const CString path = GetBackupPath();
    if (m_saveFolder.IsEmpty())
        CreateDirectories(GetDefaultBackupFolder());
    CString error;
    if (!view->GetData()->SaveToFile(path, &error)) {
        // The timer comes back every interval: one line, not a box each time.
        if (!m_failureReported)
            OutputMessage(MB_ICONWARNING, "バックアップ保存に失敗しました。 : %s\n%s", path.GetString(),
                          error.GetString());
        m_failureReported = true;
        return;
    }
    m_failureReported = false;
    if (CMainFrame* frame = GetMainFrame()) {
        CString text;
        text.Format("バックアップ保存 - %s", path.GetString());
        frame->SetMessageText(text);
    }
    commands->OnBackedUp();
}

bool CBackupManager::KeepAtSessionEnd() {
    CCindelView* view = CCindelView::GetInstance();
    if (!view || !view->GetData())
        return false;
    const CString path = GetBackupPath();
    if (m_saveFolder.IsEmpty())
        CreateDirectories(GetDefaultBackupFolder());
    CString error;
    if (!view->GetData()->SaveToFile(path, &error))
        return false;
    CIniFile ini("Backup.ini", CIniFile::kUserFolder);
    ini.WriteString("General", kSessionEndKey, path);
    return true;
}

void CBackupManager::ReportSessionEndBackup() {
    CIniFile ini("Backup.ini", CIniFile::kUserFolder);
    const CString path = ini.GetString("General", kSessionEndKey, "");
    if (path.IsEmpty())
        return;
    WritePrivateProfileString("General", kSessionEndKey, nullptr, ini.GetPath());
    CString text;
    text.Format("前回はセッションの終了により保存せずに終了したため、変更された曲をバックアップファイルに残し"
                "ました。\n%s",
                path.GetString());
    AfxMessageBox(text, MB_OK | MB_ICONINFORMATION);
}

void CBackupManager::Lock() {
    ++m_lockCount;
    m_pending = false;
}

void CBackupManager::Unlock() {
    if (m_lockCount <= 0)
        return;
    --m_lockCount;
    if (m_lockCount == 0 && m_pending) {
        m_pending = false;
        Backup();
    }
}
