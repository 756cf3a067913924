#pragma once

// The instrument-definition information: every definition file the registry knows, and for the
// chosen one its name, creator, version, web site and path, its 1301 controller-macro ids with
// their names, and the entries of its value tables. It opens the file with the desktop's handler
// or as plain text in the text editor. It only reads; choosing a file loads its definition
// through the registry when it is not loaded yet.

#include <map>

#include "platform/gui/Dialog.h"
#include "ui/controls/StaticURL.h"

class CModule;
class CModuleManager;

class CModuleFileInfoDlg : public CDialog {
public:
    // registry: the definitions to show (the program's registry when null).
    explicit CModuleFileInfoDlg(CModuleManager* registry = nullptr, CWnd* parent = nullptr);

    // The path shown for the chosen file: the registry's folder and the file name.
    CString GetSelectedPath() const;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // The chosen definition; null with no choice or a file the map does not know.
    CModule* GetSelectedModule() const;
    void ShowSelection();
    void ShowValueList();

    CModuleManager& m_registry;
    // File name to definition name, filled while the list is built.
    std::map<CString, CString> m_fileToName;
    CStaticURL m_link;
};
