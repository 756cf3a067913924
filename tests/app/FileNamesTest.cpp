// Names the file system holds that CP932 does not: through the real frame, its dialogs, its
// recent-file list across a restart, drops, the command line and the SMF import and export.

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "app/CindelApp.h"
#include "app/CindelView.h"
#include "editing/CommandEventSingle.h"
#include "foundation/FileHistory.h"
#include "platform/core/Charset.h"
#include "platform/gui/CommonDialogs.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/GuiTestSupport.h"
#include "platform/gui/InstanceChannel.h"
#include "platform/gui/TestSupport.h"
#include "resources/CommandIds.h"
#include "song/CindelData.h"
#include "song/EventMisc.h"
#include "song/EventNote.h"
#include "song/Track.h"

namespace {

// u8 literals are not touched by the execution character set.
std::string Utf8(const char8_t* text) {
    return reinterpret_cast<const char*>(text);
}

// The names of the tests, without extension: each holds characters CP932 lacks.
const std::vector<std::string>& ForeignNames() {
    static const std::vector<std::string> names = {
        Utf8(u8"録音テスト ü"), Utf8(u8"Café é"),    Utf8(u8"Straße ß"),
        Utf8(u8"Preis €"),      Utf8(u8"한국어 곡"), Utf8(u8"🎹 Klavier"),
    };
    return names;
}

// Not UTF-8 at all, as the file system allows.
const std::string kInvalidName = "bad\xFF\xFE name";

bool ExistsNative(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    if (DIR* directory = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(directory)) {
            const std::string name = entry->d_name;
            if (name != "." && name != ".." && name != "ini")
                names.push_back(name);
        }
        ::closedir(directory);
    }
    return names;
}

void WriteSong(const CString& path, const char* title, int notes = 0) {
    CCindelData song;
    for (int i = 0; i < 2; ++i) {
        CTrack* track = song.InsertTrack(i);
        track->SetConductor(i == 0);
        track->InsertEvent(1920, std::make_unique<CEventEndOfTrack>());
    }
    for (int i = 0; i < notes; ++i) {
        auto note = std::make_unique<CEventNote>();
        note->SetKey(60);
        note->SetGate(120);
        note->SetVelocity(100);
        song.GetTrack(1)->InsertEvent(i * 240, std::move(note));
    }
    song.SetTitle(title);
    ASSERT_TRUE(song.SaveToFile(path, nullptr));
}

int NoteCount(const CString& path) {
    CCindelData song;
    if (!song.LoadFromFile(path, nullptr) || song.GetTrackCount() < 2)
        return -1;
    return song.GetTrack(1)->GetEventCount() - 1;
}

void AddNote(CCindelView& view) {
    auto note = std::make_unique<CEventNote>();
    note->SetKey(64);
    note->SetGate(120);
    ASSERT_TRUE(view.ExecuteCommand(new CCommandEventInsertSingle(1, std::move(note), -1), TRUE, TRUE, TRUE));
}

class FileNamesTest : public CAppTest {
protected:
    void SetUp() override {
        CAppTest::SetUp();
        m_native = ToNativePath(m_folder->GetPath());
    }

    // Answers the next file dialog with a name typed into its name field (a full path), after
    // noting the folder it started in; null cancels it.
    void AnswerFileDialog(const CString* typed) {
        RunLater(30, [this, typed] {
            CWnd* modal = GetActiveModalWindow();
            ASSERT_NE(modal, nullptr);
            char folder[8192] = {};
            modal->SendMessage(CDM_GETFOLDERPATH, sizeof folder, reinterpret_cast<LPARAM>(folder));
            m_startFolder = folder;
            if (typed) {
                modal->SendMessage(CDM_SETCONTROLTEXT, kFileNameEditId,
                                   reinterpret_cast<LPARAM>(typed->GetString()));
                modal->SendMessage(WM_COMMAND, IDOK);
            } else {
                modal->SendMessage(WM_COMMAND, IDCANCEL);
            }
        });
    }

    // The folder as the dialogs give it (no trailing "/").
    CString Folder(const std::string& native) const {
        CString folder = FromNativePath(native);
        if (folder.GetLength() > 1 && folder[folder.GetLength() - 1] == '/')
            folder = folder.Left(folder.GetLength() - 1);
        return folder;
    }

    std::string m_native;
    CString m_startFolder;
};

} // namespace

TEST_F(FileNamesTest, SaveAsAndOpenThroughTheDialogsKeepTheNameAndShowItInTheTitleAndStatusBar) {
    for (const std::string& name : ForeignNames()) {
        SCOPED_TRACE(name);
        const std::string native = m_native + name + ".zms";
        const CString typed = FromNativePath(m_native + name);
        AnswerFileDialog(&typed);
        m_frame->SendMessage(WM_COMMAND, ID_FILE_SAVE_AS);
        ASSERT_TRUE(ExistsNative(native)) << "saved under another name";
        EXPECT_EQ(ToNativePath(View().GetSongPath()), native);
        EXPECT_NE(GetShownWindowTitle(m_frame.get()).find(name), std::string::npos)
            << GetShownWindowTitle(m_frame.get());
        EXPECT_EQ(Cp932ToUtf8(m_frame->GetPaneText(0)), Cp932ToUtf8("保存しました。 : ") + native);

        m_frame->SendMessage(WM_COMMAND, ID_FILE_NEW);
        ASSERT_NE(ToNativePath(View().GetSongPath()), native);
        const CString open = FromNativePath(native);
        AnswerFileDialog(&open);
        m_frame->SendMessage(WM_COMMAND, ID_FILE_OPEN);
        EXPECT_EQ(ToNativePath(View().GetSongPath()), native);
        EXPECT_NE(GetShownWindowTitle(m_frame.get()).find(name), std::string::npos);
        EXPECT_TRUE(m_messages->m_boxes.empty());
    }
    // Nothing under a mangled name beside them.
    EXPECT_EQ(FolderEntries(m_native).size(), ForeignNames().size());
}

TEST_F(FileNamesTest, TheRecentListReopensEveryNameAfterARestartAndCtrlSSavesBackUnderTheSameBytes) {
    std::vector<std::string> names = ForeignNames();
    names.push_back(kInvalidName);
    for (const std::string& name : names) {
        WriteSong(FromNativePath(m_native + name + ".zms"), "Song", 1);
        ASSERT_TRUE(View().OpenFile(FromNativePath(m_native + name + ".zms"))) << name;
    }
    // A restart: the list comes back from its settings file.
    DestroyFrame();
    MakeFrame();
    ASSERT_EQ(View().GetFileHistory().GetCount(), static_cast<int>(names.size()));
    HMENU file = OpenMenuBarPopup(m_frame.get(), 0);
    ASSERT_NE(file, nullptr);
    // File > Recent Files.
    HMENU recent = OpenShownSubMenu(file, 13);
    ASSERT_NE(recent, nullptr);
    for (size_t index = 0; index < names.size(); ++index) {
        // Most recent first; what the menu shows converts back to the name's own bytes.
        CString shown;
        bool enabled = false;
        bool checked = false;
        ASSERT_TRUE(GetShownMenuItem(recent, ID_FILE_MRU_FIRST + static_cast<UINT>(index), &shown, &enabled,
                                     &checked));
        EXPECT_NE(Cp932ToUtf8(shown).find(names[names.size() - 1 - index]), std::string::npos)
            << Cp932ToUtf8(shown);
    }
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const int index = View().GetFileHistory().Find(FromNativePath(m_native + name + ".zms"));
        ASSERT_GE(index, 0);
        m_frame->SendMessage(WM_COMMAND, ID_FILE_MRU_FIRST + static_cast<UINT>(index));
        ASSERT_EQ(ToNativePath(View().GetSongPath()), m_native + name + ".zms");
        const std::string title = GetShownWindowTitle(m_frame.get());
        if (name == kInvalidName) {
            // The bytes that are no character show as replacements, the rest as it is.
            EXPECT_NE(title.find("bad"), std::string::npos) << title;
            EXPECT_NE(title.find(" name.zms"), std::string::npos) << title;
            EXPECT_EQ(title.find_first_of("\xFF\xFE"), std::string::npos) << title;
        } else {
            EXPECT_NE(title.find(name), std::string::npos) << title;
        }
    }
    // Ctrl+S on the name that is not UTF-8 writes the same file, not a new one.
    ASSERT_TRUE(View().OpenFile(FromNativePath(m_native + kInvalidName + ".zms")));
    AddNote(View());
    SimulateKey(m_frame.get(), 'S', true, false, true);
    SimulateKey(m_frame.get(), 'S', false, false, true);
    ProcessEvents(20);
    EXPECT_FALSE(View().IsModified());
    EXPECT_EQ(NoteCount(FromNativePath(m_native + kInvalidName + ".zms")), 2);
    EXPECT_EQ(FolderEntries(m_native).size(), names.size());
    EXPECT_TRUE(m_messages->m_boxes.empty());
}

TEST_F(FileNamesTest, TheCommandLineAndTheSecondStartHandOverOpenEveryName) {
    std::vector<std::string> names = ForeignNames();
    names.push_back(kInvalidName);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::string native = m_native + name + ".zms";
        WriteSong(FromNativePath(native), "Handed");
        std::string program = "cindel";
        std::string argument = native;
        char* arguments[] = {program.data(), argument.data(), nullptr};
        CCindelCommandLineInfo commandLine;
        commandLine.Parse(2, arguments);
        EXPECT_EQ(ToNativePath(commandLine.m_strFileName), native);
        // The running instance is handed the same command line a second start sends.
        COPYDATASTRUCT copy;
        copy.cbData = static_cast<DWORD>(commandLine.m_commandLine.GetLength() + 1);
        copy.lpData = const_cast<char*>(commandLine.m_commandLine.GetString());
        EXPECT_TRUE(m_frame->SendMessage(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&copy)));
        EXPECT_EQ(ToNativePath(View().GetSongPath()), native);
    }
    EXPECT_TRUE(m_messages->m_boxes.empty());
}

TEST_F(FileNamesTest, ADroppedFileOpensByItsBytesAlsoWhenTheyAreNoUtf8) {
    std::vector<std::string> names = ForeignNames();
    names.push_back(kInvalidName);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::string native = m_native + name + ".zms";
        WriteSong(FromNativePath(native), "Dropped");
        // A file manager sends the name's bytes percent-encoded.
        std::string uri = "file://";
        static const char digits[] = "0123456789ABCDEF";
        for (const char byte : native) {
            const auto value = static_cast<unsigned char>(byte);
            if (value < 0x80 && value != ' ' && value != '%') {
                uri += byte;
            } else {
                uri += '%';
                uri += digits[value >> 4];
                uri += digits[value & 15];
            }
        }
        ASSERT_TRUE(SimulateUriDrop(m_frame.get(), uri + "\r\n"));
        ProcessEvents(10);
        EXPECT_EQ(ToNativePath(View().GetSongPath()), native);
    }
    EXPECT_TRUE(m_messages->m_boxes.empty());
}

TEST_F(FileNamesTest, AnImportedMidiFileOpensAndSaveAsAndCtrlSStartInItsFolder) {
    // "日本語の曲 ü.mid" in a folder of its own, away from the program's.
    const std::string folder = m_native + Utf8(u8"Müsik €");
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    const std::string midi = folder + "/" + Utf8(u8"日本語の曲 ü.mid");
    const unsigned char bytes[] = {'M',  'T',  'h',  'd',  0,    0,   0, 6, 0,    0,    0,    1,
                                   0x01, 0xE0, 'M',  'T',  'r',  'k', 0, 0, 0,    12,   0x00, 0x90,
                                   60,   100,  0x83, 0x60, 0x80, 60,  0, 0, 0xFF, 0x2F, 0x00};
    WriteTextFile(FromNativePath(midi), std::string(reinterpret_cast<const char*>(bytes), sizeof bytes));
    View().GetSettings().restoreCcmAtImpSmf = 0;
    const BOOL opened = View().OpenFile(FromNativePath(midi));
    for (const auto& box : m_messages->m_boxes)
        ADD_FAILURE() << Cp932ToUtf8(box.text);
    ASSERT_TRUE(opened);
    const std::string shownName = Utf8(u8"日本語の曲 ü");
    EXPECT_NE(GetShownWindowTitle(m_frame.get()).find(shownName), std::string::npos);

    AnswerFileDialog(nullptr);
    m_frame->SendMessage(WM_COMMAND, ID_FILE_SAVE_AS);
    EXPECT_EQ(ToNativePath(m_startFolder), folder);
    m_startFolder.Empty();
    AnswerFileDialog(nullptr);
    SimulateKey(m_frame.get(), 'S', true, false, true);
    SimulateKey(m_frame.get(), 'S', false, false, true);
    ProcessEvents(60);
    EXPECT_EQ(ToNativePath(m_startFolder), folder);

    // Saved as a song, then exported: the export goes beside the song under the song's name.
    const std::string song = folder + "/" + Utf8(u8"한국어 곡");
    const CString typed = FromNativePath(song);
    AnswerFileDialog(&typed);
    m_frame->SendMessage(WM_COMMAND, ID_FILE_SAVE_AS);
    ASSERT_TRUE(ExistsNative(song + ".zms"));
    View().GetData()->GetExportData()->SetSmfPath("");
    RunLater(30, [] {
        if (CWnd* modal = GetActiveModalWindow())
            modal->SendMessage(WM_COMMAND, IDOK);
    });
    EXPECT_TRUE(View().ExportSmf(FALSE));
    EXPECT_TRUE(ExistsNative(song + ".mid"));
    EXPECT_EQ(Cp932ToUtf8(m_frame->GetPaneText(0)), Cp932ToUtf8("書き出しました : ") + song + ".mid");
}

TEST_F(FileNamesTest, SaveAsOfASongNamedInBytesThatAreNotUtf8ProposesThatFileAndKeepsTypedBytes) {
    const std::string path = m_native + kInvalidName + ".zms";
    WriteSong(FromNativePath(path), "bytes", 1);
    // As the command line opens it.
    ASSERT_TRUE(View().OpenFile(FromNativePath(path)));
    CString proposed;
    RunLater(30, [&proposed] {
        CWnd* modal = GetActiveModalWindow();
        ASSERT_NE(modal, nullptr);
        char buffer[8192] = {};
        modal->SendMessage(CDM_GETFILEPATH, sizeof buffer, reinterpret_cast<LPARAM>(buffer));
        proposed = buffer;
        modal->SendMessage(WM_COMMAND, IDCANCEL);
    });
    m_frame->SendMessage(WM_COMMAND, ID_FILE_SAVE_AS);
    EXPECT_EQ(ToNativePath(proposed), path);

    // A name typed with such bytes is the file written, and the one the title and list name.
    const std::string other = m_native + "other\xFE\x80 song.zms";
    const CString typed = FromNativePath(other);
    AnswerFileDialog(&typed);
    m_frame->SendMessage(WM_COMMAND, ID_FILE_SAVE_AS);
    EXPECT_TRUE(ExistsNative(other));
    EXPECT_EQ(ToNativePath(View().GetSongPath()), other);
    for (const std::string& name : FolderEntries(m_native))
        EXPECT_EQ(name.find('?'), std::string::npos) << name;
}

TEST_F(FileNamesTest, ADialogWithoutAFolderStartsWhereTheLastFileWasChosen) {
    const std::string folder = m_native + Utf8(u8"Ordner ß");
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    const std::string first = folder + "/" + Utf8(u8"first é");
    const CString typed = FromNativePath(first);
    AnswerFileDialog(&typed);
    m_frame->SendMessage(WM_COMMAND, ID_FILE_SAVE_AS);
    ASSERT_TRUE(ExistsNative(first + ".zms"));
    // A new song has no folder: its Save As starts in the one used last.
    m_frame->SendMessage(WM_COMMAND, ID_FILE_NEW);
    AnswerFileDialog(nullptr);
    m_frame->SendMessage(WM_COMMAND, ID_FILE_SAVE_AS);
    EXPECT_EQ(ToNativePath(m_startFolder), folder);
}
