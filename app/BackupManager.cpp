#include "app/BackupManager.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include "app/CindelView.h"
#include "app/MainFrm.h"
#include "foundation/HostServices.h"
#include "foundation/IniFile.h"
#include "foundation/Utility.h"
#include "platform/core/Charset.h"
#include "platform/core/MessageSink.h"
#include "platform/core/Paths.h"
#include "platform/core/Profile.h"
#include "song/CindelData.h"

namespace {

// The backup written when the session ended without leave to ask; told to the user at the next
// start, then removed.
constexpr const char* kSessionEndKey = "SessionEndBackup";
// Why the song could not be kept at all, told at the next start in the same way.
constexpr const char* kSessionEndFailedKey = "SessionEndBackupFailed";
// Numbered names tried in one folder before it is passed over.
constexpr int kNumberedNames = 100;

// A path in folder that holds no file yet: stem + extension, else stem + "(2)" + extension...
// Empty when every numbered name is taken.
CString UnusedPath(const CString& folder, const CString& stem, const CString& extension) {
    for (int number = 1; number <= kNumberedNames; ++number) {
        CString path;
        if (number == 1)
            path.Format("%s%s%s", folder.GetString(), stem.GetString(), extension.GetString());
        else
            path.Format("%s%s(%d)%s", folder.GetString(), stem.GetString(), number, extension.GetString());
        if (!PathFileExists(path))
            return path;
    }
    return CString();
}

// The notes for the next start: "Backup.ini" in the settings folder and, for when that folder
// cannot be written, the same file in the state folder.
std::vector<CString> SessionEndNotePaths() {
    return {CIniFile("Backup.ini", CIniFile::kUserFolder).GetPath(), GetStateFolder() + "Backup.ini"};
}

void WriteSessionEndNote(const char* key, const CString& value, bool multiLine) {
    for (const CString& path : SessionEndNotePaths()) {
        CString folder = path;
        PathRemoveFileSpec(folder);
        CreateDirectories(folder);
        if (CIniFile(path, 0).WriteString("General", key, value, multiLine))
            return;
    }
}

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
    // Where a user would look for the song, in order: the backup folder, beside the song under
    // a name that replaces nothing, the state folder, the temporary folder.
    const CString songPath = view->GetSongPath();
    CString stem = PathFindFileName(songPath);
    if (const int dot = stem.ReverseFind('.'); dot > 0)
        stem = stem.Left(dot);
    CString extension;
    CCindelView::GetSongFileExtension(&extension, TRUE, FALSE);
    struct SPlace {
        CString path;
        bool makeFolder; // the program's own folders are made; the user's must exist
    };
    std::vector<SPlace> places{{GetBackupPath(), m_saveFolder.IsEmpty()}};
    if (!songPath.IsEmpty() && !PathIsRelative(songPath)) {
        CString songFolder = songPath;
        PathRemoveFileSpec(songFolder);
        PathAddBackslash(songFolder);
        places.push_back({UnusedPath(songFolder, stem + "_backup", extension), false});
    }
    places.push_back({UnusedPath(GetStateFolder(), stem, extension), true});
    places.push_back({UnusedPath(GetTemporaryFolder(), "cindel_" + stem, extension), false});

    CString kept;
    CString reasons;
    for (const SPlace& place : places) {
        if (place.path.IsEmpty())
            continue;
        if (place.makeFolder) {
            CString folder = place.path;
            PathRemoveFileSpec(folder);
            CreateDirectories(folder);
        }
        CString error;
        if (view->GetData()->SaveToFile(place.path, &error)) {
            kept = place.path;
            break;
        }
        error.Replace("\n\n", " : ");
        error.Replace("\n", " ");
        reasons += (reasons.IsEmpty() ? "" : "\n") + place.path + " : " + error;
    }
    // Told at once to whoever ended the program, in one line, and to the user at the next start.
    if (!kept.IsEmpty()) {
        std::fprintf(stderr, "cindel: the modified song was kept in %s\n", ToNativePath(kept).c_str());
        WriteSessionEndNote(kSessionEndKey, kept, false);
    } else {
        std::fprintf(stderr, "cindel: the modified song could not be kept anywhere: %s\n",
                     Cp932ToUtf8([&] {
                         CString line = reasons;
                         line.Replace("\n", "; ");
                         return line;
                     }())
                         .c_str());
        WriteSessionEndNote(kSessionEndFailedKey, reasons, true);
    }
    std::fflush(stderr);
    return !kept.IsEmpty();
}

void CBackupManager::ReportSessionEndBackup() {
    for (const CString& note : SessionEndNotePaths()) {
        CIniFile ini(note, 0);
        const CString path = ini.GetString("General", kSessionEndKey, "");
        const CString failure = ini.GetString("General", kSessionEndFailedKey, "", true);
        if (path.IsEmpty() && failure.IsEmpty())
            continue;
        WritePrivateProfileString("General", kSessionEndKey, nullptr, note);
        WritePrivateProfileString("General", kSessionEndFailedKey, nullptr, note);
        CString text;
        if (!path.IsEmpty())
            text.Format(
                "前回はセッションの終了により保存せずに終了したため、変更された曲をバックアップファイルに"
                "残しました。\n%s",
                path.GetString());
        else
            text.Format(
                "前回はセッションの終了により保存せずに終了しましたが、変更された曲はどこにも残せません"
                "でした。\n%s",
                failure.GetString());
        AfxMessageBox(text, MB_OK | (path.IsEmpty() ? MB_ICONEXCLAMATION : MB_ICONINFORMATION));
    }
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
