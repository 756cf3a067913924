#include "ui/controls/FavoriteFileDialog.h"

#include <cstdint>
#include <vector>

#include "platform/core/MessageSink.h"
#include "platform/core/Paths.h"

CFavoriteFileDialog::CFavoriteFileDialog(BOOL open, LPCTSTR defaultExt, LPCTSTR fileName, DWORD flags,
                                         LPCTSTR filter, CWnd* parent, UINT templateId)
    : CFileDialog(open, defaultExt, fileName, flags, filter, parent),
      m_ini("Dialog\\FileDialog.ini", CIniFile::kUserFolder) {
    m_ofn.Flags |= OFN_ENABLETEMPLATE;
    m_ofn.lpTemplateName = reinterpret_cast<LPCTSTR>(static_cast<std::uintptr_t>(templateId));
}

void CFavoriteFileDialog::OnInitDone() {
    CFileDialog::OnInitDone();
    InitPresets(this, &m_ini);
    if (CWnd* system = GetParent()) {
        if (CWnd* name = system->GetDlgItem(kFileNameEditId))
            name->SetFocus();
    }
}

LRESULT CFavoriteFileDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (HandlePresetCommand(message, wParam, lParam, &result))
        return result;
    return CFileDialog::WindowProc(message, wParam, lParam);
}

CString CFavoriteFileDialog::QuerySystemText(UINT message) {
    CWnd* system = GetParent();
    if (!system)
        return CString();
    // The answer without a buffer is the length the text needs, its terminator included.
    const LRESULT needed = system->SendMessage(message, 0, 0);
    if (needed <= 1)
        return CString();
    std::vector<char> buffer(static_cast<size_t>(needed) + 1, 0);
    system->SendMessage(message, static_cast<WPARAM>(buffer.size()), reinterpret_cast<LPARAM>(buffer.data()));
    return CString(buffer.data());
}

void CFavoriteFileDialog::SavePreset(LPCTSTR section) {
    const CString folder = QuerySystemText(CDM_GETFOLDERPATH);
    if (folder.IsEmpty()) {
        AfxMessageBox("フォルダパスの取得に失敗しました。", MB_OK);
        return;
    }
    m_ini.WriteString(section, "Folder", folder, false, false);
}

void CFavoriteFileDialog::LoadPreset(LPCTSTR section) {
    GoToFolder(m_ini.GetString(section, "Folder", ""));
}

void CFavoriteFileDialog::GoToFolder(const CString& path) {
    if (path.IsEmpty())
        return;
    if (!PathFileExists(path)) {
        AfxMessageBox("フォルダが存在しません。\n\n" + path, MB_OK);
        return;
    }
    if (!PathIsDirectory(path)) {
        AfxMessageBox("登録されたパスはディレクトリではありません。\n\n" + path, MB_OK);
        return;
    }
    CWnd* system = GetParent();
    if (!system)
        return;
    // The folder shown already: opening it again through OK would leave the toolkit's dialog
    // refusing the next name typed.
    CString wanted = NormalizePath(path);
    if (wanted.GetLength() > 1)
        PathRemoveBackslash(wanted);
    if (wanted == GetCurrentFolder())
        return;
    // OK with a folder in the name field opens the folder instead of closing the dialog.
    const CString typed = QuerySystemText(CDM_GETSPEC);
    system->SendMessage(CDM_SETCONTROLTEXT, kFileNameEditId, reinterpret_cast<LPARAM>(path.GetString()));
    system->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    system->SendMessage(CDM_SETCONTROLTEXT, kFileNameEditId, reinterpret_cast<LPARAM>(typed.GetString()));
}

CString CFavoriteFileDialog::GetCurrentFolder() {
    CString folder = QuerySystemText(CDM_GETFOLDERPATH);
    if (folder.GetLength() > 1)
        PathRemoveBackslash(folder);
    return folder;
}
