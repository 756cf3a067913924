#pragma once

// The song's own data: title, copyright, resolution, the SMF save destination, the editing
// time, the song's MIDI-OUT port assignment and the notes. Title, copyright, resolution, ports
// and notes change through one CCommandFileProperty; the SMF destination is set directly (and
// then marks the song modified, as it is saved with it). Two buttons edit the defaults of new
// songs.

#include "midi/MidiOutPortSet.h"
#include "platform/gui/Dialog.h"
#include "song/CindelAccessor.h"

class CFilePropertyDlg : public CDialog, public CCindelAccessor {
public:
    static constexpr int kMinimumPortRows = 16;

    explicit CFilePropertyDlg(CWnd* parent = nullptr);
    ~CFilePropertyDlg() override;

    // " %d時間 %d分 %d秒" of a number of seconds.
    static CString FormatWorkTime(int seconds);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void FillPortList();
    void ShowWorkTime();
    void EditDefault(bool copyright);

    CMidiOutPorts m_ports;
    CString m_title;
    CString m_copyright;
    CString m_notes;
};
