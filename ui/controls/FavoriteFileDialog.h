#pragma once

// The program's file open and save dialog: the file dialog with a row of favourite folders
// below it, kept as presets (PresetDlg.h) in "Dialog\FileDialog.ini" of the per-user folder. Each
// favourite's section holds one key, "Folder", the folder's full path; choosing a favourite opens
// its folder, keeping the file name typed so far. The row lives in the child template given to
// the constructor, which derived dialogs extend with controls of their own.

#include "foundation/IniFile.h"
#include "platform/gui/CommonDialogs.h"
#include "ui/controls/PresetDlg.h"

class CFavoriteFileDialog : public CFileDialog, public CPresetDlg {
public:
    // templateId: the child template with the preset row (IDC_PRESET_COMBO, IDC_PRESET_SAVE,
    // IDC_PRESET_DELETE) and the derived dialog's controls.
    CFavoriteFileDialog(BOOL open, LPCTSTR defaultExt, LPCTSTR fileName, DWORD flags, LPCTSTR filter,
                        CWnd* parent, UINT templateId);

    // Opens path in the dialog. An empty path does nothing; a path that does not exist or is no
    // folder is reported in a message box and the dialog stays where it is.
    void GoToFolder(const CString& path);
    // The folder the dialog shows, without a trailing separator.
    CString GetCurrentFolder();

protected:
    // Derived dialogs call this first in their own OnInitDone.
    void OnInitDone() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void SavePreset(LPCTSTR section) override;
    void LoadPreset(LPCTSTR section) override;

    CIniFile m_ini;

private:
    // A text that the system part answers (CDM_GETFOLDERPATH, CDM_GETSPEC), however long.
    CString QuerySystemText(UINT message);
};
