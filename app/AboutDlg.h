#pragma once

// The about box ("Version Information"): the program's version with its build date and its
// copyright, as the program file's version information gives them.

#include "platform/gui/Dialog.h"

class CAboutDlg : public CDialog {
public:
    explicit CAboutDlg(CWnd* parent = nullptr);

protected:
    BOOL OnInitDialog() override;
};
