#pragma once

// Chooses a folder with the desktop's folder browser.

#include "platform/core/String.h"

class CWnd;

class CFolderDialog {
public:
    // An empty title shows "フォルダを選択してください。"; a null owner means the main window.
    // The browser opens on initialFolder when it is not empty.
    CFolderDialog(const CString& title, const CString& initialFolder, CWnd* owner = nullptr);
    virtual ~CFolderDialog() = default;

    // IDOK with the chosen folder; IDCANCEL when cancelled or when the choice has no path in the
    // file system.
    int DoModal();
    CString GetPath() const { return m_path; }

private:
    CWnd* m_owner;
    CString m_title;
    CString m_initialFolder;
    CString m_path;
};
