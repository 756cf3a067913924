#pragma once

// The automatic backup: at a set interval the open song is written as a song file, either always
// to the same file per song name or to a new time-stamped file when something changed. A modal
// operation that must not be interrupted locks it; a backup that falls due meanwhile is written
// when the last lock goes. Settings in "Backup.ini" (per-user folder, section "General").
// User-interface thread only.

#include "platform/core/String.h"

class CBackupManager {
public:
    CBackupManager();
    CBackupManager(const CBackupManager&) = delete;
    CBackupManager& operator=(const CBackupManager&) = delete;
    virtual ~CBackupManager() = default;

    // The one instance, made (and its settings read) on the first call.
    static CBackupManager* GetInstance();

    // "Enable", "NameMode", "Interval" and "SaveFolder"; the current values are the defaults.
    void ExchangeSettings(bool save);
    // Sets the view's timer again from "Enable" and "Interval".
    void ResetTimer();
    void Backup();
    // Writes the view's song to GetBackupPath(), whether or not backups are enabled; when that
    // fails, beside the song under a name no file has ("<title>_backup.zms", then numbered), in
    // GetStateFolder(), then in the temporary folder. Says in one line on standard error where the
    // song went or that it could not be kept, and notes the same for ReportSessionEndBackup in
    // "Backup.ini" (the state folder's when the settings folder cannot be written). FALSE when no
    // place took the song.
    bool KeepAtSessionEnd();
    // At start: tells the user of a song kept by KeepAtSessionEnd, or that it could not be kept,
    // once.
    static void ReportSessionEndBackup();
    void Lock();
    void Unlock();

    // The path a backup of the view's song would be written to now.
    CString GetBackupPath() const;
    // Where backups go without a "SaveFolder": "Backup/" in the per-user settings folder (the
    // program's own folder may not be the user's to write).
    static CString GetDefaultBackupFolder();

    bool m_enable = false;
    // 0: named after the song file; 1: with a time stamp.
    BYTE m_nameMode = 0;
    int m_interval = 10;  // minutes
    CString m_saveFolder; // empty: GetDefaultBackupFolder()
    // With name mode 1: skip the backup when nothing changed since the last one (not stored).
    bool m_onlyWhenChanged = true;

private:
    int m_lockCount = 0;
    bool m_pending = false;
    // A failure is reported once until a backup succeeds again.
    bool m_failureReported = false;
};
