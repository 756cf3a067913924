#include "dialogs/PartFileDlg.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editing/CommandPaste.h"
#include "platform/core/Charset.h"
#include "platform/core/MessageSink.h"
#include "platform/core/Paths.h"
#include "platform/gui/Cursor.h"
#include "resources/EditDialogIds.h"
#include "resources/ResourceIds.h"
#include "ui/frame/FrameServices.h"

namespace {

const char kFilter[] = "ZMP - Melvokパーツ形式|*.zmp||";
const char* const kPasteModes[] = {"通常の貼り付け", "挿入貼り付け", "置換貼り付け"};

// A subfolder of native whose name does not begin with ".": a directory, also one reached
// through a symbolic link. A link back up cannot loop: folders are read only when they are
// expanded, and never deeper than the tree's depth bound.
bool IsShownSubfolder(const std::string& native, const char* name) {
    if (name[0] == '.')
        return false;
    struct stat info {};
    const std::string full = native + "/" + name;
    return ::stat(full.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool HasSubfolder(const CString& folder) {
    const std::string native = ToNativePath(folder);
    DIR* directory = ::opendir(native.c_str());
    if (!directory)
        return false;
    bool found = false;
    while (const dirent* entry = ::readdir(directory)) {
        if (IsShownSubfolder(native, entry->d_name)) {
            found = true;
            break;
        }
    }
    ::closedir(directory);
    return found;
}

CString JoinPath(CString folder, const CString& name) {
    PathRemoveBackslash(folder);
    if (folder.IsEmpty() || !IsPathSeparatorAt(folder, folder.GetLength() - 1))
        folder += kPathSeparator;
    return folder + name;
}

} // namespace

// --- The registered folders' tree ------------------------------------------------------------------

int CPartFolderTree::GetRootIndex(HTREEITEM item) const {
    if (!item || GetParentItem(item))
        return -1;
    int index = 0;
    for (HTREEITEM previous = GetPrevSiblingItem(item); previous; previous = GetPrevSiblingItem(previous))
        ++index;
    return index;
}

int CPartFolderTree::GetDepth(HTREEITEM item) const {
    int depth = 0;
    for (HTREEITEM parent = GetParentItem(item); parent; parent = GetParentItem(parent))
        ++depth;
    return depth;
}

CString CPartFolderTree::GetItemPath(HTREEITEM item) const {
    if (!item)
        return CString();
    std::vector<CString> names;
    HTREEITEM root = item;
    for (HTREEITEM parent = GetParentItem(root); parent; parent = GetParentItem(parent)) {
        names.push_back(GetItemText(root));
        root = parent;
    }
    const int index = GetRootIndex(root);
    const CStringArray& folders = m_owner.GetRegisteredFolders();
    if (index < 0 || index >= folders.GetSize())
        return CString();
    CString path = folders[index];
    for (auto name = names.rbegin(); name != names.rend(); ++name)
        path = JoinPath(path, *name);
    if (path.GetLength() > 1)
        PathRemoveBackslash(path);
    return path;
}

HTREEITEM CPartFolderTree::AddRootFolder(const CString& path) {
    CString trimmed = path;
    if (trimmed.GetLength() > 1)
        PathRemoveBackslash(trimmed);
    CString text = PathFindFileName(trimmed);
    if (text.IsEmpty())
        text = trimmed;
    const HTREEITEM item = InsertFolderItem(text, CPartFileDlg::kFolderImage, TVI_ROOT, TVI_LAST,
                                            HasSubfolder(trimmed), nullptr);
    // One level is read: the registered folder shows its subfolders at once.
    if (item) {
        ExpandLazy(item);
        Expand(item, TVE_EXPAND);
    }
    return item;
}

void CPartFolderTree::FillChildren(HTREEITEM parent) {
    if (!parent || parent == TVI_ROOT)
        return;
    const int depth = GetDepth(parent);
    if (depth >= kMaxFolderDepth)
        return;
    const CString folder = GetItemPath(parent);
    if (folder.IsEmpty())
        return;
    const CStringArray names = CPartFileDlg::FindSubfolders(folder);
    for (int i = 0; i < names.GetSize(); ++i) {
        const bool deeper = depth + 1 < kMaxFolderDepth && HasSubfolder(JoinPath(folder, names[i]));
        InsertFolderItem(names[i], CPartFileDlg::kFolderImage, parent, TVI_LAST, deeper, nullptr);
    }
}

// --- The dialog ----------------------------------------------------------------------------------

CStringArray CPartFileDlg::FindSubfolders(const CString& folder) {
    CStringArray names;
    const std::string native = ToNativePath(folder);
    DIR* directory = ::opendir(native.c_str());
    if (!directory)
        return names;
    std::vector<CString> found;
    while (const dirent* entry = ::readdir(directory)) {
        if (IsShownSubfolder(native, entry->d_name))
            found.push_back(FromNativePath(entry->d_name));
    }
    ::closedir(directory);
    std::sort(found.begin(), found.end(),
              [](const CString& left, const CString& right) { return left.CompareNoCase(right) < 0; });
    for (const CString& name : found)
        names.Add(name);
    return names;
}

CPartFileDlg::CPartFileDlg(BOOL open)
    : CFavoriteFileDialog(open, "zmp", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kFilter, nullptr,
                          open ? IDD_PART_FILE_OPEN : IDD_PART_FILE_SAVE),
      m_partIni("Dialog\\PartFile.ini", CIniFile::kUserFolder) {
    m_title = open ? "パーツ読み込み" : "パーツ書き出し";
    m_ofn.lpstrTitle = m_title.GetString();
    LoadSettings();
    // The dialog reads the folder once, when it starts.
    m_initialDirectory = m_initialFolder;
    if (!m_initialDirectory.IsEmpty())
        m_ofn.lpstrInitialDir = m_initialDirectory.GetString();
}

void CPartFileDlg::LoadSettings() {
    m_initialFolder = m_partIni.GetString("General", "InitFolder", "");
    m_pasteMode = std::clamp(m_partIni.GetInt("General", "PasteMode", 0), 0, 2);
    m_folders.RemoveAll();
    const int count = std::clamp(m_partIni.GetInt("Folder", "Count", 0), 0, kMaxRegisteredFolders);
    for (int i = 0; i < count; ++i) {
        CString key;
        key.Format("Data%03d", i);
        const CString folder = m_partIni.GetString("Folder", key, "");
        if (!folder.IsEmpty())
            m_folders.Add(folder);
    }
}

void CPartFileDlg::SaveSettings() {
    m_partIni.WriteString("General", "InitFolder", m_initialFolder);
    m_partIni.WriteInt("General", "PasteMode", m_pasteMode);
    m_partIni.WriteInt("Folder", "Count", m_folders.GetSize());
    for (int i = 0; i < m_folders.GetSize(); ++i) {
        CString key;
        key.Format("Data%03d", i);
        m_partIni.WriteString("Folder", key, m_folders[i]);
    }
}

INT_PTR CPartFileDlg::DoModal() {
    const INT_PTR result = CFavoriteFileDialog::DoModal();
    EndPreview(true);
    return result;
}

void CPartFileDlg::OnInitDone() {
    CFavoriteFileDialog::OnInitDone();
    InitPreviewButton(this);
    if (GetDlgItem(IDC_PART_FILE_PASTE_MODE)) {
        m_pasteModeCombo.SubclassDlgItem(IDC_PART_FILE_PASTE_MODE, this);
        for (const char* mode : kPasteModes)
            m_pasteModeCombo.AddString(mode);
        m_pasteModeCombo.SetCurSel(m_pasteMode);
    }
    m_tree.SubclassDlgItem(IDC_PART_FILE_TREE, this);
    {
        // Registered folders may lie on slow disks.
        CWaitCursor wait;
        if (IFrameServices* frame = GetFrameServices())
            m_tree.SetImageList(&frame->GetImageList(), TVSIL_NORMAL);
        for (int i = 0; i < m_folders.GetSize(); ++i)
            m_tree.AddRootFolder(m_folders[i]);
    }
    Relayout();
}

LRESULT CPartFileDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (PreWindowProc(message, wParam, lParam, &result))
        return result;
    if (message == WM_SIZE) {
        result = CFavoriteFileDialog::WindowProc(message, wParam, lParam);
        Relayout();
        return result;
    }
    return CFavoriteFileDialog::WindowProc(message, wParam, lParam);
}

BOOL CPartFileDlg::PreTranslateMessage(MSG* message) {
    if (CCommandPreviewDlg::PreTranslateMessage(message))
        return TRUE;
    return CFavoriteFileDialog::PreTranslateMessage(message);
}

void CPartFileDlg::Relayout() {
    if (!m_tree.GetSafeHwnd())
        return;
    auto placeOf = [this](int id) {
        CRect rect;
        if (CWnd* control = GetDlgItem(id)) {
            control->GetWindowRect(&rect);
            ScreenToClient(&rect);
        }
        return rect;
    };
    CRect client;
    GetClientRect(&client);
    CWnd* audition = GetDlgItem(IDC_PREVIEW_AUDITION);
    const int bottom = audition ? placeOf(IDC_PREVIEW_AUDITION).top : client.bottom - 8;
    if (CWnd* separator = GetDlgItem(IDC_PART_FILE_SEPARATOR)) {
        CRect rect = placeOf(IDC_PART_FILE_SEPARATOR);
        separator->MoveWindow(rect.left, rect.top, rect.Width(), std::max(0, bottom - rect.top));
    }
    int buttonsTop = bottom;
    for (const int id : {IDC_PART_FILE_REGISTER, IDC_PART_FILE_UNREGISTER}) {
        if (CWnd* button = GetDlgItem(id)) {
            const CRect rect = placeOf(id);
            button->MoveWindow(rect.left, bottom - rect.Height(), rect.Width(), rect.Height());
            buttonsTop = std::min(buttonsTop, bottom - rect.Height());
        }
    }
    const CRect tree = placeOf(IDC_PART_FILE_TREE);
    m_tree.MoveWindow(tree.left, tree.top, tree.Width(), std::max(0, buttonsTop - kTreeGap - tree.top));
}

BOOL CPartFileDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->idFrom == IDC_PART_FILE_TREE && header->code == TVN_SELCHANGED) {
        const auto* change = reinterpret_cast<const NMTREEVIEW*>(lParam);
        if (change->itemNew.hItem)
            GoToFolder(m_tree.GetItemPath(change->itemNew.hItem));
        *result = 0;
        return TRUE;
    }
    return CFavoriteFileDialog::OnNotify(wParam, lParam, result);
}

BOOL CPartFileDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id == IDC_PART_FILE_PASTE_MODE && code == CBN_SELCHANGE) {
        m_pasteMode = std::max(0, m_pasteModeCombo.GetCurSel());
        return TRUE;
    }
    if (code == BN_CLICKED) {
        switch (id) {
        case IDC_PART_FILE_INITIAL_FOLDER:
            OnInitialFolder();
            return TRUE;
        case IDC_PART_FILE_REGISTER:
            OnRegisterFolder();
            return TRUE;
        case IDC_PART_FILE_UNREGISTER:
            OnUnregisterFolder();
            return TRUE;
        case IDC_PREVIEW_AUDITION:
            OnAudition();
            return TRUE;
        default:
            break;
        }
    }
    return CFavoriteFileDialog::OnCommand(wParam, lParam);
}

void CPartFileDlg::OnInitialFolder() {
    const CString folder = GetCurrentFolder();
    if (folder.IsEmpty()) {
        AfxMessageBox("フォルダパスの取得に失敗しました。", MB_OK);
        return;
    }
    m_initialFolder = folder;
    SaveSettings();
    AfxMessageBox("記憶しました。", MB_OK | MB_ICONINFORMATION);
}

void CPartFileDlg::OnRegisterFolder() {
    const CString folder = GetCurrentFolder();
    if (folder.IsEmpty()) {
        AfxMessageBox("フォルダパスの取得に失敗しました。", MB_OK);
        return;
    }
    m_folders.Add(folder);
    SaveSettings();
    m_tree.AddRootFolder(folder);
}

void CPartFileDlg::OnUnregisterFolder() {
    const HTREEITEM item = m_tree.GetSelectedItem();
    if (!item)
        return;
    m_tree.SelectItem(nullptr);
    const int index = m_tree.GetRootIndex(item);
    if (index < 0) {
        AfxMessageBox("ルートのフォルダを選択してください。", MB_OK);
        return;
    }
    m_tree.DeleteItem(item);
    if (index < m_folders.GetSize())
        m_folders.RemoveAt(index);
    SaveSettings();
}

void CPartFileDlg::OnAudition() {
    CWnd* system = GetParent();
    if (!system)
        return;
    auto query = [system](UINT message) {
        const LRESULT needed = system->SendMessage(message, 0, 0);
        if (needed <= 1)
            return CString();
        std::vector<char> buffer(static_cast<size_t>(needed) + 1, 0);
        system->SendMessage(message, static_cast<WPARAM>(buffer.size()),
                            reinterpret_cast<LPARAM>(buffer.data()));
        return CString(buffer.data());
    };
    const CString typed = query(CDM_GETSPEC);
    if (typed.IsEmpty())
        return;
    CString path = PathIsRelative(typed) ? query(CDM_GETFILEPATH) : typed;
    // The name as typed, or with the parts extension that the dialog would add on OK.
    if (!PathFileExists(path) && PathFindExtension(path).IsEmpty())
        path += ".zmp";
    Preview(new CCommandEventPartOpen(path, m_pasteMode), true);
}
