#pragma once

// The common dialogs: choosing files to open or save (with extra controls from a child template
// below the system part), choosing a folder, and choosing a colour. They are the toolkit's own
// dialogs (never the desktop's native ones, so that the child template can live inside); the
// system part is a window of the layer that answers the CDM_ messages and WM_COMMAND IDOK (which
// opens a folder typed into the file-name field instead of closing). Paths are program paths
// (Charset.h), so every name the file system holds comes back as itself. A file dialog given no
// folder starts in the folder of the last file chosen.

#include <memory>
#include <vector>

#include "platform/core/Collections.h"
#include "platform/gui/Dialog.h"

constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_ENABLEHOOK = 0x00000020;
constexpr DWORD OFN_ENABLETEMPLATE = 0x00000040;
constexpr DWORD OFN_NOVALIDATE = 0x00000100;
constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_CREATEPROMPT = 0x00002000;
constexpr DWORD OFN_NOREADONLYRETURN = 0x00008000;
constexpr DWORD OFN_EXPLORER = 0x00080000;
constexpr DWORD OFN_ENABLESIZING = 0x00800000;

constexpr UINT CDM_GETSPEC = WM_USER + 100;
constexpr UINT CDM_GETFILEPATH = WM_USER + 101;
constexpr UINT CDM_GETFOLDERPATH = WM_USER + 102;
constexpr UINT CDM_SETCONTROLTEXT = WM_USER + 104;
constexpr UINT CDM_HIDECONTROL = WM_USER + 105;
constexpr UINT CDM_SETDEFEXT = WM_USER + 106;

// Controls of the system part: the file-name field, the file-type list, the file-name label.
constexpr int kFileNameEditId = 0x0480;
constexpr int kFileNameComboId = 0x047C;
constexpr int kFileTypeComboId = 0x0470;
constexpr int kFileNameLabelId = 0x0442;

struct OPENFILENAME {
    DWORD lStructSize = sizeof(OPENFILENAME);
    HWND hwndOwner = nullptr;
    LPCTSTR lpstrFilter = nullptr;
    DWORD nFilterIndex = 1;
    LPTSTR lpstrFile = nullptr;
    DWORD nMaxFile = 0;
    LPCTSTR lpstrInitialDir = nullptr;
    LPCTSTR lpstrTitle = nullptr;
    DWORD Flags = 0;
    LPCTSTR lpstrDefExt = nullptr;
    // A child template id as MAKEINTRESOURCE (with OFN_ENABLETEMPLATE).
    LPCTSTR lpTemplateName = nullptr;
};

class CFileDialogPart;

class CFileDialog : public CDialog {
public:
    // filter: "Description|*.ext;*.ext2|...||" as in the framework.
    explicit CFileDialog(BOOL openFileDialog, LPCTSTR defaultExt = nullptr, LPCTSTR fileName = nullptr,
                         DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR filter = nullptr,
                         CWnd* parent = nullptr, DWORD size = 0, BOOL vistaStyle = FALSE);
    ~CFileDialog() override;

    INT_PTR DoModal() override;

    CString GetPathName() const;
    CString GetFileName() const;
    CString GetFileExt() const;
    CString GetFileTitle() const;
    // While the dialog runs: the folder shown; afterwards the folder of the chosen file.
    CString GetFolderPath() const;
    // The chosen files of a multiple selection.
    POSITION GetStartPosition() const;
    CString GetNextPathName(POSITION& position) const;
    BOOL GetReadOnlyPref() const { return FALSE; }
    void SetControlText(int id, LPCTSTR text);
    void HideControl(int id);
    void SetDefExt(LPCTSTR extension);

    OPENFILENAME m_ofn;
    BOOL m_bOpenFileDialog;

protected:
    // Called when the dialog is ready (the child template's controls exist), when the chosen file
    // or the folder or the file type changed, and before it closes with OK (TRUE keeps it open).
    virtual void OnInitDone();
    virtual void OnFileNameChange();
    virtual void OnFolderChange();
    virtual void OnTypeChange();
    virtual BOOL OnFileNameOK();

private:
    friend class CFileDialogPart;
    CString m_initialName;
    CString m_filter;
    std::vector<CString> m_chosen;
    CString m_defaultExt;
    std::unique_ptr<CFileDialogPart> m_part;
    CString m_fileBuffer;
};

// Chooses a folder: title is shown by the dialog (an empty one shows the default), it opens on
// initialFolder when that is not empty. IDOK with path set, or IDCANCEL.
int BrowseForFolder(CWnd* owner, const CString& title, const CString& initialFolder, CString& path);

constexpr DWORD CC_RGBINIT = 0x00000001;
constexpr DWORD CC_FULLOPEN = 0x00000002;
constexpr DWORD CC_PREVENTFULLOPEN = 0x00000004;
constexpr DWORD CC_SOLIDCOLOR = 0x00000080;
constexpr DWORD CC_ANYCOLOR = 0x00000100;

struct CHOOSECOLOR {
    DWORD lStructSize = sizeof(CHOOSECOLOR);
    HWND hwndOwner = nullptr;
    COLORREF rgbResult = 0;
    COLORREF* lpCustColors = nullptr;
    DWORD Flags = 0;
};

class CColorDialog : public CDialog {
public:
    explicit CColorDialog(COLORREF initial = 0, DWORD flags = 0, CWnd* parent = nullptr);

    INT_PTR DoModal() override;
    COLORREF GetColor() const { return m_cc.rgbResult; }
    // While the dialog runs: changes the colour it shows.
    void SetCurrentColor(COLORREF color);
    // The 16 custom colours that the dialogs share for the process.
    static COLORREF* GetSavedCustomColors();

    CHOOSECOLOR m_cc;

protected:
    QWidget* CreateWidget(QWidget* parentWidget, const CREATESTRUCT& create) override;
    void OnOK() override;
    void OnCancel() override;
};
