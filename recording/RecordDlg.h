#pragma once

// The base of the modeless recording dialogs. Each is a MIDI input listener of the main frame
// while its window exists, comes back where it was closed (per screen resolution), and hears
// from the main frame and the view through the operations below. The main frame holds at most
// one of them and deletes it when it closes.

#include "midi/RecordingServices.h"
#include "platform/gui/Dialog.h"

class CRecordDlg : public CDialog, public IRecordingDialog {
public:
    explicit CRecordDlg(UINT templateId, CWnd* parent = nullptr);
    ~CRecordDlg() override;

    // The menu command that opens and toggles this dialog.
    virtual UINT GetCommandId() const = 0;
    // The window's icon in the main frame's command image list.
    virtual int GetIconIndex() const = 0;
    // The section of the per-resolution window settings that holds the dialog's position.
    virtual const char* GetSectionName() const = 0;
    virtual void OnPlaybackStarted() {}
    virtual void OnPlaybackStopped() {}
    // Before every command, undo, redo and change of the current track.
    virtual void OnBeforeEdit() {}
    // A key-down of the main window that no shortcut took: true consumes it. The base moves the
    // focus into the dialog on Ctrl+Tab.
    virtual bool PreTranslateKey(BYTE virtualKey);

    BOOL PreTranslateMessage(MSG* message) override;

protected:
    BOOL OnInitDialog() override;
    void OnDestroy() override;
    // Both close the dialog through the main frame, which deletes it.
    void OnOK() override;
    void OnCancel() override;

private:
    HICON m_icon = nullptr;
};
