#pragma once

// The chord search window: a small modeless tool window in which the user marks pitch classes on
// a one-octave key editor and searches all tracks for where they sound together (CSearchChord,
// whose hits are lines of the output pane). The main frame owns the one window: Edit > Search
// opens it and closes it again. The marks ("Dialog\Search.ini", [Chord] "Chord") and the
// window's place ("WinPos" of section "Search" in the per-resolution window ini file) survive
// closing.
// User-interface thread only.

#include "foundation/IniFile.h"
#include "platform/gui/Dialog.h"
#include "ui/controls/KeyboardWnd.h"

class CSearchDlg : public CDialog, public CKeyColorEditWndEvent {
public:
    // The window's icon in the main frame's command image list.
    static constexpr int kIconImage = 202;

    explicit CSearchDlg(CWnd* parent);
    ~CSearchDlg() override;

    void OnKeyColorClick(CKeyColorEditWnd* wnd, int pitchClass) override;
    CKeyColorEditWnd& GetKeys() { return m_keys; }

protected:
    BOOL OnInitDialog() override;
    // Search(&S): runs the search; the window stays open.
    void OnOK() override;
    // close up(&C), Escape and the close box: the frame closes it (IFrameServices::CloseSearchDialog).
    void OnCancel() override;
    void OnDestroy() override;

private:
    CIniFile m_ini;
    CKeyColorEditWnd m_keys;
    HICON m_icon = nullptr; // freed with the object, after its window
};
