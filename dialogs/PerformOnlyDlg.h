#pragma once

// The low-load performance dialog: plays the song from its start with a playback thread of its
// own, at the tempo, without loop, metronome or messages to the view, so that nothing on screen
// follows it. The caller holds everything that draws live while it is open.

#include <memory>

#include "platform/gui/Dialog.h"
#include "song/CindelAccessor.h"

class CPerformThread;

class CPerformOnlyDlg : public CDialog, public CCindelAccessor {
public:
    explicit CPerformOnlyDlg(CWnd* parent = nullptr);
    ~CPerformOnlyDlg() override;

    CPerformThread& GetThread() { return *m_thread; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void Play();

    std::unique_ptr<CPerformThread> m_thread;
};
