#pragma once

// The base of the modeless recording dialogs. Each is a MIDI input listener of the main frame
// while its window exists, comes back where it was closed (per screen resolution), and hears
// from the main frame and the view through the operations below. The main frame holds at most
// one of them and deletes it when it closes.

#include "midi/RecordingServices.h"
#include "platform/gui/Dialog.h"

class CMidiInEventListener;
class CRecordStepKeyboardWnd;
class CRecordStepKeyboardWndEvent;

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
    // Before the song is asked about for saving, closed or replaced: what the dialog holds goes
    // into the song's history now. By default as before another edit.
    virtual void OnSongClosing() { OnBeforeEdit(); }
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

    // The rectangle of a child in client coordinates, empty when there is no such child.
    CRect GetChildRect(int id);
    // Creates the on-screen keyboard at the place of the hidden control placeId and returns the
    // window size that shows all of it with margin right of and below it.
    CSize CreateOnScreenKeyboard(CRecordStepKeyboardWnd& keyboard, CRecordStepKeyboardWndEvent* owner,
                                 int placeId, int margin);
    // The PC-keyboard layout: the controls at or right of the separator (except the keyboard's
    // place) are shown with show; the window keeps its height and takes fullSize with them, a
    // client width of narrowWidth without.
    void ShowPcKeyboardPart(bool show, int separatorId, int placeId, CSize fullSize, int narrowWidth);
    // Where the PC keys and the on-screen keyboard send their notes: the main frame's listeners,
    // on the view's MIDI-IN receive channel.
    static CMidiInEventListener* GetInputSink();
    static BYTE GetInputChannel();
    // Whether the control with the focus is a text field of this dialog that needs the key as
    // typed now: number fields their digits and minus sign, position fields every key that types
    // a character (a position may be a formula with variable names), both the keys that move and
    // delete in the text. Such keys stay in the field instead of playing notes or steps.
    bool IsFieldKey(BYTE virtualKey);

private:
    HICON m_icon = nullptr;
};
