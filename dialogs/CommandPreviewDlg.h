#pragma once

// The audition of the edit-operation dialogs: the dialog builds its command from its controls,
// the command is applied to the song outside the undo history (and playback may start so that
// the result is heard), and the change is taken back when the user auditions again, takes the
// audition back (button IDC_PREVIEW_CANCEL), cancels or confirms. A dialog derives from CDialog
// first and from this mix-in second, offers every message to PreWindowProc first and every
// pre-translated message to PreTranslateMessage (Space auditions, or stops a running playback).
// User-interface thread only; the dialogs are modal, so nothing else edits the song meanwhile.

#include <memory>

#include "editing/Command.h"
#include "platform/gui/Dialog.h"
#include "ui/controls/IconButton.h"

class CCommandPreviewDlg {
public:
    // The picture of the audition button in the main frame's command image list.
    static constexpr int kAuditionImage = 75;

    CCommandPreviewDlg() = default;
    CCommandPreviewDlg(const CCommandPreviewDlg&) = delete;
    CCommandPreviewDlg& operator=(const CCommandPreviewDlg&) = delete;
    // Ends an audition that is still applied, with notification.
    virtual ~CCommandPreviewDlg();

    // Takes over the dialog's audition button when it has one (with the main frame's command
    // image list, image 75); after the framework's initialisation of the dialog.
    void InitPreviewButton(CDialog* dialog);
    // Auditions command (owned from the call on): the running audition is taken back silently,
    // the command runs outside the history and the views refresh once; with play the song plays
    // from the selection's start (from 0 when nothing is selected and the play position lies at
    // or after the song's end). A refused command is deleted and nothing plays. Null only ends
    // the running audition, with notification.
    void Preview(CCommand* command, bool play);
    // Takes the running audition back (nothing when none): playback stops, the command is undone
    // outside the history (refreshing the views when notify) and deleted.
    void EndPreview(bool notify);
    // The command under audition, which stays applied and now belongs to the caller; playback
    // stops. Null when nothing is auditioned.
    CCommand* DetachPreview();
    const CCommand* GetPreviewCommand() const { return m_previewCommand.get(); }

    // The button that takes the audition back: handled (result 0) when message is its click.
    bool PreWindowProc(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // Space: stops playback while the view plays, else clicks the audition button (posted);
    // TRUE for that key, FALSE for every other message and in a dialog without the button.
    BOOL PreTranslateMessage(MSG* message);

private:
    // The exception of a command run outside the history is reported like the history's own,
    // and the command is dropped.
    void OnCommandException(std::unique_ptr<CCommand> command, bool undo);

    std::unique_ptr<CCommand> m_previewCommand;
    CIconButton m_previewButton;
    CDialog* m_dialog = nullptr; // the dialog whose button this is; null before InitPreviewButton
};
