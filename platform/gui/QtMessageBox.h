#pragma once

// Real message boxes: the sink that the program installs for AfxMessageBox (platform/core), and
// the free MessageBox. The box is modal over the active window, titled with the application's
// name, with the buttons, icon and default button of its type; Escape chooses Cancel (or the only
// button). Tests keep the recorder of platform/core instead.

#include "platform/core/MessageSink.h"
#include "platform/gui/Handles.h"

class CQtMessageBoxSink : public IMessageBoxSink {
public:
    int ShowMessageBox(const CString& text, UINT type) override;
};

// Installs the sink (null restores the one that was installed before).
void InstallGuiMessageBoxSink(CQtMessageBoxSink* sink);

// A box over owner with a caption (null: the application's name); returns IDOK, IDYES...
int MessageBox(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type);
