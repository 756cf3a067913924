#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "AppTestSupport.h"
#include "app/BackupManager.h"
#include "app/CindelView.h"
#include "editing/CommandEventSingle.h"
#include "foundation/HostServices.h"
#include "platform/core/Charset.h"
#include "platform/core/Paths.h"
#include "song/CindelData.h"
#include "song/EventNote.h"

namespace {

class BackupManagerTest : public CAppTest {
protected:
    void SetUp() override {
        CAppTest::SetUp();
        CBackupManager* backup = CBackupManager::GetInstance();
        backup->m_enable = true;
        backup->m_nameMode = 0;
        backup->m_saveFolder = m_folder->File("backup");
        CreateDirectory(backup->m_saveFolder);
    }
    void TearDown() override {
        CBackupManager* backup = CBackupManager::GetInstance();
        backup->m_enable = false;
        backup->m_nameMode = 0;
        backup->m_saveFolder = "";
        backup->m_onlyWhenChanged = true;
        CAppTest::TearDown();
    }

    void Edit() {
        auto note = std::make_unique<CEventNote>();
        note->SetKey(60);
        note->SetGate(120);
        ASSERT_TRUE(
            View().ExecuteCommand(new CCommandEventInsertSingle(0, std::move(note), -1), TRUE, TRUE, TRUE));
    }
};

} // namespace

TEST_F(BackupManagerTest, ABackupIsTheSongsFileTitleInTheBackupFolder) {
    CBackupManager* backup = CBackupManager::GetInstance();
    backup->Backup();
    const CString path = m_folder->File("backup/noname.zms");
    EXPECT_TRUE(PathFileExists(path));
    EXPECT_EQ(m_frame->GetPaneText(0), "バックアップ保存 - " + path);
    // The song's own state is untouched.
    EXPECT_EQ(View().GetSongPath(), "noname.zms");
}

TEST_F(BackupManagerTest, TimeStampedBackupsAreSkippedWhileNothingChanged) {
    CBackupManager* backup = CBackupManager::GetInstance();
    backup->m_nameMode = 1;
    backup->Backup();
    EXPECT_TRUE(m_frame->GetPaneText(0).IsEmpty() || m_frame->GetPaneText(0).Find("バックアップ") < 0);
    Edit();
    backup->Backup();
    EXPECT_EQ(m_frame->GetPaneText(0).Find("バックアップ保存 - "), 0);
    EXPECT_FALSE(View().GetCommandManager()->IsChangedSinceBackup());
    // Still modified for saving.
    EXPECT_TRUE(View().IsModified());
}

TEST_F(BackupManagerTest, ADueBackupWhileLockedIsWrittenOnceAtTheLastUnlock) {
    CBackupManager* backup = CBackupManager::GetInstance();
    const CString path = m_folder->File("backup/noname.zms");
    backup->Lock();
    backup->Lock();
    backup->Backup();
    backup->Backup();
    EXPECT_FALSE(PathFileExists(path));
    backup->Unlock();
    EXPECT_FALSE(PathFileExists(path));
    backup->Unlock();
    EXPECT_TRUE(PathFileExists(path));
}

TEST_F(BackupManagerTest, AFailingFolderIsReportedOnceAsALine) {
    CBackupManager* backup = CBackupManager::GetInstance();
    backup->m_saveFolder = m_folder->File("missing/deeper");
    m_messages->Clear();
    backup->Backup();
    backup->Backup();
    backup->Backup();
    EXPECT_TRUE(m_messages->m_boxes.empty());
    ASSERT_EQ(m_messages->m_lines.size(), 1u);
    EXPECT_EQ(m_messages->m_lines[0].iconFlags, MB_ICONWARNING);
}

TEST_F(BackupManagerTest, ABackupNeverOverwritesTheSongItBacksUp) {
    const CString songPath = m_folder->File("backup/mine.zms");
    CCindelData song;
    song.InsertTrack(0)->SetConductor(true);
    song.InsertTrack(1);
    ASSERT_TRUE(song.SaveToFile(songPath, nullptr));
    ASSERT_TRUE(View().OpenFile(songPath));
    const std::string before = ReadTextFile(songPath);
    Edit();
    CBackupManager::GetInstance()->Backup();
    EXPECT_EQ(ReadTextFile(songPath), before);
    EXPECT_TRUE(PathFileExists(m_folder->File("backup/mine_backup.zms")));
}

TEST_F(BackupManagerTest, ASongAndAFolderNamedOutsideCp932BackUpUnderTheirOwnNames) {
    // u8 literals are not touched by the execution character set.
    const std::string folder =
        ToNativePath(m_folder->GetPath()) + reinterpret_cast<const char*>(u8"Sicherung € ü");
    ASSERT_TRUE(CreateDirectory(FromNativePath(folder)));
    CBackupManager* backup = CBackupManager::GetInstance();
    backup->m_saveFolder = FromNativePath(folder);
    for (const std::string& name :
         {std::string(reinterpret_cast<const char*>(u8"한국어 🎹 ß")), std::string("bad\xFF")}) {
        SCOPED_TRACE(name);
        const CString song = m_folder->File("") + FromNativePath(name + ".zms");
        ASSERT_TRUE(View().GetData()->SaveToFile(song, nullptr));
        ASSERT_TRUE(View().OpenFile(song));
        backup->Backup();
        const std::string written = folder + "/" + name + ".zms";
        EXPECT_TRUE(PathFileExists(FromNativePath(written)));
        EXPECT_EQ(Cp932ToUtf8(m_frame->GetPaneText(0)), Cp932ToUtf8("バックアップ保存 - ") + written);
    }
}

namespace {

// The session ends with a modified song where the backup folder cannot be written: a file
// stands where its folder would be, which refuses root too.
class SessionEndBackupTest : public BackupManagerTest {
protected:
    void SetUp() override {
        BackupManagerTest::SetUp();
        for (const char* variable : {"XDG_STATE_HOME", "TMPDIR"}) {
            const char* value = std::getenv(variable);
            m_environment.emplace_back(variable, value ? std::optional<std::string>(value) : std::nullopt);
        }
        WriteTextFile(m_folder->File("file"), "");
        CBackupManager::GetInstance()->m_saveFolder = m_folder->File("file/backup");
        ::setenv("XDG_STATE_HOME", ToNativePath(m_folder->File("state")).c_str(), 1);
    }
    void TearDown() override {
        for (const auto& [variable, value] : m_environment) {
            if (value)
                ::setenv(variable.c_str(), value->c_str(), 1);
            else
                ::unsetenv(variable.c_str());
        }
        SetIniFolder(m_folder->File("ini/"));
        BackupManagerTest::TearDown();
    }

    // KeepAtSessionEnd with what it wrote on standard error.
    bool Keep(std::string* line) {
        testing::internal::CaptureStderr();
        const bool kept = CBackupManager::GetInstance()->KeepAtSessionEnd();
        *line = testing::internal::GetCapturedStderr();
        return kept;
    }
    // The one box of the next start's report.
    CString Report() {
        m_messages->Clear();
        CBackupManager::ReportSessionEndBackup();
        EXPECT_EQ(m_messages->m_boxes.size(), 1u);
        const CString text = m_messages->m_boxes.empty() ? CString() : m_messages->m_boxes[0].text;
        m_messages->Clear();
        CBackupManager::ReportSessionEndBackup();
        EXPECT_TRUE(m_messages->m_boxes.empty()) << "the report comes once";
        return text;
    }

    std::vector<std::pair<std::string, std::optional<std::string>>> m_environment;
};

} // namespace

TEST_F(SessionEndBackupTest, AnUnwritableBackupFolderKeepsTheSongBesideItUnderANameThatReplacesNothing) {
    const CString songPath = m_folder->File("songs/mine.zms");
    ASSERT_TRUE(CreateDirectory(m_folder->File("songs")));
    ASSERT_TRUE(View().GetData()->SaveToFile(songPath, nullptr));
    ASSERT_TRUE(View().OpenFile(songPath));
    WriteTextFile(m_folder->File("songs/mine_backup.zms"), "the user's own file");
    const std::string song = ReadTextFile(songPath);
    Edit();

    std::string line;
    EXPECT_TRUE(Keep(&line));
    const CString kept = m_folder->File("songs/mine_backup(2).zms");
    EXPECT_EQ(ReadTextFile(kept).substr(0, 18), "CindelSequenceData");
    EXPECT_EQ(ReadTextFile(songPath), song);
    EXPECT_EQ(ReadTextFile(m_folder->File("songs/mine_backup.zms")), "the user's own file");
    EXPECT_EQ(line, "cindel: the modified song was kept in " + ToNativePath(kept) + "\n");
    EXPECT_NE(Report().Find(kept), -1);
}

// No folder of its own, and no settings folder to note it in: the state folder takes both.
TEST_F(SessionEndBackupTest, ASongWithoutAFolderGoesToTheStateFolderWhichAlsoHoldsTheNote) {
    Edit();
    SetIniFolder(m_folder->File("file/ini"));
    std::string line;
    EXPECT_TRUE(Keep(&line));
    const CString kept = m_folder->File("state/cindel/noname.zms");
    EXPECT_TRUE(PathFileExists(kept));
    EXPECT_NE(line.find(ToNativePath(kept)), std::string::npos) << line;
    EXPECT_NE(ReadTextFile(m_folder->File("state/cindel/Backup.ini")).find("SessionEndBackup="),
              std::string::npos);
    EXPECT_NE(Report().Find(kept), -1);
}

TEST_F(SessionEndBackupTest, ASongThatNoPlaceTakesIsSaidToBeLostNowAndAtTheNextStart) {
    Edit();
    ::setenv("XDG_STATE_HOME", ToNativePath(m_folder->File("file/state")).c_str(), 1);
    ::setenv("TMPDIR", ToNativePath(m_folder->File("file/tmp")).c_str(), 1);
    std::string line;
    EXPECT_FALSE(Keep(&line));
    EXPECT_EQ(line.rfind("cindel: the modified song could not be kept", 0), 0u) << line;
    EXPECT_EQ(line.find('\n'), line.size() - 1) << line;
    EXPECT_NE(line.find(ToNativePath(m_folder->File("file/tmp"))), std::string::npos) << line;
    const CString text = Report();
    EXPECT_NE(text.Find("どこにも残せませんでした"), -1) << Cp932ToUtf8(text);
    EXPECT_NE(text.Find(m_folder->File("file/backup")), -1) << Cp932ToUtf8(text);
}
