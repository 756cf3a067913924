#pragma once

// The file dialog of parts files (".zmp", a selection saved with its tracks and range): "File >
// Export Parts..." saves with it, "File > Read Parts..." opens with it and pastes the file with
// the chosen paste method, and can audition the paste first. Beside the favourite folders of its
// base it keeps registered folders, shown as a folder tree below the system part, and an initial
// folder. Settings in "Dialog\PartFile.ini": [General] "InitFolder" and "PasteMode", [Folder]
// "Count" and "Data%03d". Registered folders and the initial folder are written as soon as they
// change, the paste method when a parts file is read (SaveSettings).
//
// The tree reads a folder's subfolders only when the folder is expanded, never follows a
// symbolic link and stops kMaxFolderDepth levels below a registered folder, so that a home or
// root folder opens at once and a link loop cannot recurse. User-interface thread only.

#include "dialogs/CommandPreviewDlg.h"
#include "foundation/IniFile.h"
#include "platform/core/Collections.h"
#include "platform/gui/ComboBox.h"
#include "ui/controls/FavoriteFileDialog.h"
#include "ui/controls/TreeCtrlEx.h"

class CPartFileDlg;

// The registered folders' tree: each root item is a registered folder, the items below it its
// subfolders, filled on first expansion.
class CPartFolderTree : public CTreeCtrlEx {
public:
    // The levels of subfolders shown below a registered folder.
    static constexpr int kMaxFolderDepth = 16;

    explicit CPartFolderTree(CPartFileDlg& owner) : m_owner(owner) {}

    // The folder an item stands for: the registered folder of its root item followed by the
    // texts of the items below it; empty for no item.
    CString GetItemPath(HTREEITEM item) const;
    // The position of a root item among the root items; -1 for another item.
    int GetRootIndex(HTREEITEM item) const;
    // Appends a root item for path with the folder picture.
    HTREEITEM AddRootFolder(const CString& path);

protected:
    void FillChildren(HTREEITEM parent) override;

private:
    int GetDepth(HTREEITEM item) const;

    CPartFileDlg& m_owner;
};

class CPartFileDlg : public CFavoriteFileDialog, public CCommandPreviewDlg {
public:
    // The picture of folders in the main frame's command image list.
    static constexpr int kFolderImage = 115;
    // Registered folders read from the settings at most.
    static constexpr int kMaxRegisteredFolders = 256;
    // Pixels between the tree and the buttons below it.
    static constexpr int kTreeGap = 5;

    // open: the read dialog with the paste method and the audition (template 317), else the
    // export dialog (template 316).
    explicit CPartFileDlg(BOOL open);

    // Runs the file dialog; an audition still applied is taken back afterwards, with notification.
    INT_PTR DoModal() override;

    void LoadSettings();
    void SaveSettings();
    // 0 normal paste, 1 insert paste, 2 replace paste.
    int GetPasteMode() const { return m_pasteMode; }
    const CStringArray& GetRegisteredFolders() const { return m_folders; }
    CPartFolderTree& GetTree() { return m_tree; }

    // The subfolders of folder that the tree shows, sorted by name: no names beginning with ".",
    // no symbolic links.
    static CStringArray FindSubfolders(const CString& folder);

protected:
    void OnInitDone() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    BOOL PreTranslateMessage(MSG* message) override;

private:
    void OnRegisterFolder();
    void OnUnregisterFolder();
    void OnInitialFolder();
    void OnAudition();
    void Relayout();

    CIniFile m_partIni;
    CString m_title;
    CString m_initialDirectory; // what the file dialog opens on
    CString m_initialFolder;
    int m_pasteMode = 0;
    CStringArray m_folders;
    CPartFolderTree m_tree{*this};
    CComboBox m_pasteModeCombo;
};
