#include "dialogs/PartFileDlg.h"

#include <unistd.h>

#include <algorithm>

#include "editing/SelectionTrack.h"
#include "platform/core/Charset.h"
#include "platform/core/Paths.h"
#include "platform/gui/CmdUI.h"
#include "platform/gui/ComboBox.h"
#include "platform/gui/CommonDialogs.h"
#include "platform/gui/Cursor.h"
#include "resources/CommandIds.h"
#include "resources/EditDialogIds.h"
#include "resources/ResourceIds.h"
#include "tests/dialogs/DialogTestSupport.h"

namespace {

class PartFileDlgTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        ASSERT_TRUE(CreateDirectories(m_folder.File("parts/a/b/c")));
        ASSERT_TRUE(CreateDirectories(m_folder.File("parts/a/.hidden")));
        ASSERT_TRUE(CreateDirectories(m_folder.File("parts/x")));
        // A link back up: shown, and followed only as far as the user expands it.
        ASSERT_EQ(::symlink(m_folder.Native().c_str(), (m_folder.Native() + "/parts/a/loop").c_str()), 0);
    }

    CString Folder(const char* name) { return m_folder.File(name); }
    void WriteSettings(const std::string& text) { WriteFile("Dialog/PartFile.ini", text); }

    // The parts dialog inside the file dialog that runs modally.
    static CPartFileDlg* OpenDialog() {
        CWnd* part = GetActiveModalWindow();
        for (CWnd* child = part ? part->GetWindow(GW_CHILD) : nullptr; child;
             child = child->GetWindow(GW_HWNDNEXT))
            if (auto* dialog = dynamic_cast<CPartFileDlg*>(child))
                return dialog;
        return nullptr;
    }
    // Types name into the file dialog and confirms.
    static void Accept(CFileDialog& dialog, const CString& name) {
        CWnd* system = dialog.GetParent();
        system->SendMessage(CDM_SETCONTROLTEXT, kFileNameEditId, reinterpret_cast<LPARAM>(name.GetString()));
        system->SendMessage(WM_COMMAND, IDOK);
    }
    static void Cancel(CFileDialog& dialog) { dialog.GetParent()->SendMessage(WM_COMMAND, IDCANCEL); }
    // Runs the view's command; action works in its parts dialog and closes it.
    void RunFileCommand(UINT command, const std::function<void(CPartFileDlg&)>& action) {
        bool ran = false;
        RunLater(0, [&] {
            CPartFileDlg* dialog = OpenDialog();
            ASSERT_NE(dialog, nullptr);
            ran = true;
            action(*dialog);
        });
        View().OnCmdMsg(command, CN_COMMAND, nullptr, nullptr);
        EXPECT_TRUE(ran);
        EXPECT_EQ(GetModalDepth(), 0);
    }
    std::vector<CString> Roots(CPartFileDlg& dialog) {
        std::vector<CString> texts;
        CTreeCtrl& tree = dialog.GetTree();
        for (HTREEITEM item = tree.GetRootItem(); item; item = tree.GetNextSiblingItem(item))
            texts.push_back(tree.GetItemText(item));
        return texts;
    }
    static std::vector<CString> Children(CTreeCtrl& tree, HTREEITEM parent) {
        std::vector<CString> texts;
        for (HTREEITEM item = tree.GetChildItem(parent); item; item = tree.GetNextSiblingItem(item))
            texts.push_back(tree.GetItemText(item));
        return texts;
    }
    static HTREEITEM Child(CTreeCtrl& tree, HTREEITEM parent, const char* text) {
        for (HTREEITEM item = tree.GetChildItem(parent); item; item = tree.GetNextSiblingItem(item))
            if (tree.GetItemText(item) == text)
                return item;
        return nullptr;
    }
    std::vector<int> NoteTicks(int key) {
        std::vector<int> ticks;
        for (const SNote& note : Notes())
            if (note.key == key)
                ticks.push_back(note.tick);
        return ticks;
    }
    CString Status() { return m_frame->GetPaneText(CMainFrame::kPaneMessage); }
};

} // namespace

TEST_F(PartFileDlgTest, RegisteredFoldersAreReadBoundedAndTheirSubfoldersFilledOnlyWhenExpanded) {
    WriteSettings("[Folder]\r\nCount=1000\r\nData000=" + std::string(Folder("parts/a").GetString()) +
                  "\r\nData001=\r\nData002=" + Folder("parts/x").GetString() +
                  "\r\nData300=" + Folder("parts").GetString() + "\r\n");
    CPartFileDlg dialog(TRUE);
    // The empty entry is skipped and nothing is read past the bound.
    ASSERT_EQ(dialog.GetRegisteredFolders().GetSize(), 2);
    RunLater(0, [&] {
        EXPECT_EQ(Roots(dialog), (std::vector<CString>{"a", "x"}));
        CTreeCtrl& tree = dialog.GetTree();
        const HTREEITEM a = tree.GetRootItem();
        // No hidden folder; a linked folder shows as any other. "b" holds a placeholder until it
        // is expanded.
        EXPECT_EQ(Children(tree, a), (std::vector<CString>{"b", "loop"}));
        const HTREEITEM loop = Child(tree, a, "loop");
        ASSERT_NE(loop, nullptr);
        dialog.GetTree().ExpandLazy(loop);
        const std::vector<CString> linked = Children(tree, loop);
        EXPECT_NE(std::find(linked.begin(), linked.end(), CString("parts")), linked.end());
        const HTREEITEM b = Child(tree, a, "b");
        EXPECT_TRUE(dialog.GetTree().HasDummyChild(b));
        dialog.GetTree().ExpandLazy(b);
        EXPECT_EQ(Children(tree, b), std::vector<CString>{"c"});
        EXPECT_EQ(dialog.GetTree().GetItemPath(Child(tree, b, "c")), Folder("parts/a/b/c"));
        // Choosing a folder of the tree opens it in the file dialog.
        tree.SelectItem(b);
        EXPECT_EQ(dialog.GetCurrentFolder(), Folder("parts/a/b"));
        SaveWindowSnapshot(dialog.GetParent(), "PartFileOpenDialog");
        // The tree ends a gap above the register buttons, whose bottoms meet the audition's top.
        auto placeOf = [&](int id) {
            CRect rect;
            dialog.GetDlgItem(id)->GetWindowRect(&rect);
            dialog.ScreenToClient(&rect);
            return rect;
        };
        EXPECT_EQ(placeOf(IDC_PART_FILE_TREE).bottom + CPartFileDlg::kTreeGap,
                  placeOf(IDC_PART_FILE_REGISTER).top);
        EXPECT_EQ(placeOf(IDC_PART_FILE_UNREGISTER).bottom, placeOf(IDC_PREVIEW_AUDITION).top);
        EXPECT_EQ(placeOf(IDC_PART_FILE_SEPARATOR).bottom, placeOf(IDC_PREVIEW_AUDITION).top);
        Cancel(dialog);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(PartFileDlgTest, TheTreeStopsAtItsDepthBound) {
    CString deep = Folder("deep");
    for (int i = 0; i < CPartFolderTree::kMaxFolderDepth + 4; ++i)
        deep += "/d";
    ASSERT_TRUE(CreateDirectories(deep));
    WriteSettings("[Folder]\r\nCount=1\r\nData000=" + std::string(Folder("deep").GetString()) + "\r\n");
    CPartFileDlg dialog(FALSE);
    RunLater(0, [&] {
        CPartFolderTree& tree = dialog.GetTree();
        int depth = 0;
        for (HTREEITEM item = tree.GetRootItem(); item; item = tree.GetChildItem(item)) {
            tree.ExpandLazy(item);
            ++depth;
        }
        EXPECT_EQ(depth, CPartFolderTree::kMaxFolderDepth + 1);
        Cancel(dialog);
    });
    dialog.DoModal();
}

TEST_F(PartFileDlgTest, RegisteringAndUnregisteringFoldersKeepsTheListAndTheSettingsInStep) {
    CPartFileDlg dialog(FALSE);
    RunLater(0, [&] {
        dialog.GoToFolder(Folder("parts/x"));
        Click(dialog, IDC_PART_FILE_REGISTER);
        Click(dialog, IDC_PART_FILE_REGISTER);
        EXPECT_EQ(Roots(dialog), (std::vector<CString>{"x", "x"}));
        EXPECT_EQ(Stored("Dialog\\PartFile.ini", "Folder", "Count"), "2");
        dialog.GoToFolder(Folder("parts/a"));
        Click(dialog, IDC_PART_FILE_REGISTER);

        CTreeCtrl& tree = dialog.GetTree();
        const HTREEITEM second = tree.GetNextSiblingItem(tree.GetRootItem());
        tree.SelectItem(second);
        Click(dialog, IDC_PART_FILE_UNREGISTER);
        EXPECT_EQ(Roots(dialog), (std::vector<CString>{"x", "a"}));
        EXPECT_EQ(Stored("Dialog\\PartFile.ini", "Folder", "Count"), "2");
        EXPECT_EQ(Stored("Dialog\\PartFile.ini", "Folder", "Data001"), Folder("parts/a"));

        // Only a registered folder itself can go; choosing the subfolder opened it.
        tree.SelectItem(Child(tree, tree.GetNextSiblingItem(tree.GetRootItem()), "b"));
        Click(dialog, IDC_PART_FILE_UNREGISTER);
        EXPECT_EQ(Roots(dialog).size(), 2u);

        Click(dialog, IDC_PART_FILE_INITIAL_FOLDER);
        Cancel(dialog);
    });
    dialog.DoModal();
    EXPECT_EQ(Boxes(), (std::vector<CString>{"ルートのフォルダを選択してください。", "記憶しました。"}));
    EXPECT_EQ(Stored("Dialog\\PartFile.ini", "General", "InitFolder"), Folder("parts/a/b"));
    // The next dialog opens in the initial folder.
    CPartFileDlg next(TRUE);
    RunLater(0, [&] {
        EXPECT_EQ(next.GetCurrentFolder(), Folder("parts/a/b"));
        Cancel(next);
    });
    next.DoModal();
}

TEST_F(PartFileDlgTest, AMissingRegisteredFolderStaysListedAndSaysSoWhenChosen) {
    WriteSettings("[Folder]\r\nCount=1\r\nData000=" + std::string(Folder("gone").GetString()) + "\r\n");
    CPartFileDlg dialog(TRUE);
    RunLater(0, [&] {
        EXPECT_EQ(Roots(dialog), std::vector<CString>{"gone"});
        dialog.GetTree().SelectItem(dialog.GetTree().GetRootItem());
        Cancel(dialog);
    });
    dialog.DoModal();
    EXPECT_EQ(Boxes(), std::vector<CString>{"フォルダが存在しません。\n\n" + Folder("gone")});
}

TEST_F(PartFileDlgTest, OnlyTheReadDialogOffersThePasteMethodsAndTheAudition) {
    WriteSettings("[General]\r\nPasteMode=2\r\n");
    for (const BOOL open : {TRUE, FALSE}) {
        CPartFileDlg dialog(open);
        RunLater(0, [&] {
            CString title;
            dialog.GetParent()->GetWindowText(title);
            EXPECT_EQ(title, open ? "パーツ読み込み" : "パーツ書き出し");
            auto* modes = static_cast<CComboBox*>(dialog.GetDlgItem(IDC_PART_FILE_PASTE_MODE));
            EXPECT_EQ(modes != nullptr, open != FALSE);
            EXPECT_EQ(dialog.GetDlgItem(IDC_PREVIEW_AUDITION) != nullptr, open != FALSE);
            if (modes) {
                ASSERT_EQ(modes->GetCount(), 3);
                CString text;
                modes->GetLBText(1, text);
                EXPECT_EQ(text, "挿入貼り付け");
                EXPECT_EQ(modes->GetCurSel(), 2);
            }
            Cancel(dialog);
        });
        dialog.DoModal();
    }
}

TEST_F(PartFileDlgTest, ExportIsDisabledWithoutASelectionAndThenWritesAndSaysNothing) {
    EXPECT_FALSE(IsCommandEnabled(&View(), ID_FILE_EXPORT_PARTS, TRUE));
    const CString path = Folder("parts/x/none.zmp");
    const long waits = CWaitCursor::GetShownCount();
    RunFileCommand(ID_FILE_EXPORT_PARTS, [&](CPartFileDlg& dialog) {
        dialog.GoToFolder(Folder("parts/x"));
        Accept(dialog, "none");
    });
    EXPECT_FALSE(PathFileExists(path));
    EXPECT_TRUE(Boxes().empty());
    EXPECT_GT(CWaitCursor::GetShownCount(), waits) << "the folder tree fills under the wait cursor";
    View().SetSelection(new CSelectionTrack(1, 0, 960));
    EXPECT_TRUE(IsCommandEnabled(&View(), ID_FILE_EXPORT_PARTS, TRUE));
}

TEST_F(PartFileDlgTest, ExportedPartsReadBackWithEachPasteMethod) {
    AddNote(0, 60, 120, 100);
    AddNote(480, 62, 120, 100);
    View().SetSelection(new CSelectionTrack(1, 0, 960));
    View().GetSelection()->ApplyMarks(false);
    const CString path = Folder("parts/x/two.zmp");
    RunFileCommand(ID_FILE_EXPORT_PARTS, [&](CPartFileDlg& dialog) {
        dialog.GoToFolder(Folder("parts/x"));
        Accept(dialog, "two");
    });
    ASSERT_TRUE(PathFileExists(path));
    EXPECT_EQ(Status(), "パーツ保存しました。 : " + path);
    // The export keeps no paste method.
    EXPECT_EQ(Stored("Dialog\\PartFile.ini", "General", "PasteMode"), "<none>");

    struct SCase {
        int mode;
        std::vector<int> pasted;   // ticks of key 60
        std::vector<int> existing; // ticks of key 70, which sat at 1920 before
    };
    const SCase cases[] = {
        {0, {0, 1920}, {1920}},
        {1, {0, 1920}, {2880}}, // insert paste moves what follows by the stored range
        {2, {0, 1920}, {}},     // replace paste clears the stored range first
    };
    for (const SCase& test : cases) {
        View().ClearSelection(FALSE);
        AddNote(1920, 70, 120, 100, false);
        View().SetPlayPosition(1920, FALSE, nullptr, TRUE);
        RunFileCommand(ID_FILE_READ_PARTS, [&](CPartFileDlg& dialog) {
            auto* modes = static_cast<CComboBox*>(dialog.GetDlgItem(IDC_PART_FILE_PASTE_MODE));
            modes->SetCurSel(test.mode);
            dialog.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PART_FILE_PASTE_MODE, CBN_SELCHANGE),
                               reinterpret_cast<LPARAM>(modes->GetSafeHwnd()));
            dialog.GoToFolder(Folder("parts/x"));
            Accept(dialog, "two.zmp");
        });
        EXPECT_EQ(NoteTicks(60), test.pasted) << test.mode;
        EXPECT_EQ(NoteTicks(70), test.existing) << test.mode;
        EXPECT_EQ(Stored("Dialog\\PartFile.ini", "General", "PasteMode"),
                  CString(std::to_string(test.mode).c_str()));
        // One undo step takes the paste back.
        View().OnCmdMsg(ID_EDIT_UNDO, CN_COMMAND, nullptr, nullptr);
        EXPECT_EQ(NoteTicks(60), std::vector<int>{0}) << test.mode;
        EXPECT_EQ(NoteTicks(70), std::vector<int>{1920}) << test.mode;
        for (int i = Track()->GetEventCount() - 1; i >= 0; --i)
            if (Track()->GetEvent(i)->GetType() == kEventTypeNote && Track()->GetEvent(i)->GetTick() == 1920)
                Track()->RemoveEvent(i);
    }
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(PartFileDlgTest, AnAuditionIsTakenBackWhenTheDialogIsCancelled) {
    AddNote(0, 60, 120, 100);
    View().SetSelection(new CSelectionTrack(1, 0, 480));
    const std::unique_ptr<CCindelData> parts(View().CreateSelectionData(FALSE, FALSE, TRUE, FALSE));
    ASSERT_TRUE(parts->SaveToFile(Folder("parts/one.zmp"), nullptr));
    View().ClearSelection(FALSE);
    View().SetPlayPosition(960, FALSE, nullptr, TRUE);
    RunFileCommand(ID_FILE_READ_PARTS, [&](CPartFileDlg& dialog) {
        dialog.GoToFolder(Folder("parts"));
        Click(dialog, IDC_PREVIEW_AUDITION); // no name typed: nothing
        EXPECT_EQ(NoteTicks(60), std::vector<int>{0});
        dialog.GetParent()->SendMessage(CDM_SETCONTROLTEXT, kFileNameEditId, reinterpret_cast<LPARAM>("one"));
        Click(dialog, IDC_PREVIEW_AUDITION);
        Click(dialog, IDC_PREVIEW_AUDITION); // the second replaces the first
        View().StopPlayback(FALSE);
        EXPECT_EQ(NoteTicks(60), (std::vector<int>{0, 960}));
        Cancel(dialog);
    });
    EXPECT_EQ(NoteTicks(60), std::vector<int>{0});
    EXPECT_EQ(History().GetUndoCount(), 0);
}

TEST_F(PartFileDlgTest, FoldersAndPartsNamedOutsideCp932ShowInTheTreeAndExportAndReadBack) {
    // u8 literals are not touched by the execution character set.
    const std::string root = reinterpret_cast<const char*>(u8"Teile ü €");
    const std::string korean = reinterpret_cast<const char*>(u8"한국어 🎹");
    const std::string invalid = "bad\xFF";
    const std::string native = m_folder.Native() + "/" + root;
    ASSERT_TRUE(CreateDirectories(FromNativePath(native + "/" + korean)));
    ASSERT_TRUE(CreateDirectories(FromNativePath(native + "/" + invalid)));
    WriteSettings("[Folder]\r\nCount=1\r\nData000=" + FromNativePath(native).Str() + "\r\n");
    AddNote(0, 60, 120, 100);
    View().SetSelection(new CSelectionTrack(1, 0, 960));
    View().GetSelection()->ApplyMarks(false);
    const std::string part = native + "/" + korean + "/" + reinterpret_cast<const char*>(u8"Straße ß");
    RunFileCommand(ID_FILE_EXPORT_PARTS, [&](CPartFileDlg& dialog) {
        auto& tree = dialog.GetTree();
        const HTREEITEM top = tree.GetRootItem();
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(Cp932ToUtf8(tree.GetItemText(top)), root);
        tree.ExpandLazy(top);
        std::vector<std::string> shown;
        for (const CString& text : Children(tree, top))
            shown.push_back(Cp932ToUtf8(text));
        EXPECT_EQ(shown, (std::vector<std::string>{invalid, korean}));
        const HTREEITEM folder = tree.GetNextSiblingItem(tree.GetChildItem(top));
        ASSERT_NE(folder, nullptr);
        EXPECT_EQ(ToNativePath(tree.GetItemPath(folder)), native + "/" + korean);
        tree.SelectItem(folder);
        EXPECT_EQ(ToNativePath(dialog.GetCurrentFolder()), native + "/" + korean);
        Accept(dialog, FromNativePath(part));
    });
    ASSERT_TRUE(PathFileExists(FromNativePath(part + ".zmp")));
    EXPECT_EQ(Cp932ToUtf8(Status()), Cp932ToUtf8("パーツ保存しました。 : ") + part + ".zmp");
    EXPECT_TRUE(Boxes().empty());
}
