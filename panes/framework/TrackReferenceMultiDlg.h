#pragma once

// Picks several tracks of the song at once: one row per track with its picture and display name,
// the given tracks selected at the start. After OK the list holds the selected tracks in list
// (track) order; OK with nothing selected keeps the dialog open.

#include "platform/core/Collections.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/ListCtrl.h"

class CTrackReferenceMultiDlg : public CDialog {
public:
    // Copies the indices; those that name no track of the song select nothing.
    explicit CTrackReferenceMultiDlg(const CWordArray* tracks, CWnd* parent = nullptr);

    const CWordArray& GetTracks() const { return m_tracks; }
    CListCtrl& GetList() { return m_list; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* exchange) override;
    void OnOK() override;

private:
    CWordArray m_tracks;
    CListCtrl m_list;
};
