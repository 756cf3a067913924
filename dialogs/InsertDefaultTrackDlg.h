#pragma once

// Picks default tracks that the instrument definition of an output port declares. OK prepares a
// new track for every checked line; the view then runs CCommandTrackInsertDefault, which takes
// them out one by one.

#include <deque>
#include <memory>

#include "editing/CommandTrack.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/ListBox.h"

class CDefaultTrack;

class CInsertDefaultTrackDlg : public CDialog, public IDefaultTrackSource {
public:
    explicit CInsertDefaultTrackDlg(CWnd* parent = nullptr);
    ~CInsertDefaultTrackDlg() override;

    // IDefaultTrackSource: the prepared tracks in the order OK made them.
    int GetPreparedTrackCount() const override { return static_cast<int>(m_prepared.size()); }
    std::unique_ptr<CTrack> RemoveHeadTrack() override;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void ListPort(int port);

    CCheckListBox m_tracks;
    std::deque<std::unique_ptr<CTrack>> m_prepared;
    int m_listedPort = -1;
};
