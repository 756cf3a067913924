#include "ui/controls/FolderDialog.h"

#include "platform/core/MessageSink.h"
#include "platform/gui/CommonDialogs.h"
#include "platform/gui/WinApp.h"

CFolderDialog::CFolderDialog(const CString& title, const CString& initialFolder, CWnd* owner)
    : m_owner(owner), m_title(title), m_initialFolder(initialFolder) {}

int CFolderDialog::DoModal() {
    const CString title = m_title.IsEmpty() ? CString("フォルダを選択してください。") : m_title;
    CWnd* owner = m_owner ? m_owner : AfxGetMainWnd();
    CString chosen;
    const int result = BrowseForFolder(owner, title, m_initialFolder, chosen);
    if (result != IDOK || chosen.IsEmpty())
        return IDCANCEL;
    m_path = chosen;
    return IDOK;
}
