#include <gtest/gtest.h>

#include "AppTestSupport.h"
#include "app/BackupManager.h"
#include "app/CindelView.h"
#include "editing/CommandEventSingle.h"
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
