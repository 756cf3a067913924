#include "panes/framework/TrackReferenceMultiDlg.h"

#include "panes/framework/TrackSheet.h"
#include "platform/gui/CmdUI.h"
#include "platform/gui/ControlStyles.h"
#include "platform/gui/FrameWnd.h"
#include "platform/gui/Gdi.h"
#include "resources/CustomizeResourceIds.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"
#include "song/PianoRollOnionskin.h"
#include "song/Track.h"
#include "ui/frame/FrameServices.h"

CTrackReferenceMultiDlg::CTrackReferenceMultiDlg(const CWordArray* tracks, CWnd* parent)
    : CDialog(IDD_TRACK_REFERENCE_MULTI, parent) {
    if (tracks)
        m_tracks.Copy(*tracks);
}

void CTrackReferenceMultiDlg::DoDataExchange(CDataExchange* exchange) {
    CDialog::DoDataExchange(exchange);
    DDX_Control(exchange, IDC_TRACK_REFERENCE_LIST, m_list);
}

BOOL CTrackReferenceMultiDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (IFrameServices* frame = GetFrameServices())
        frame->AttachMainImageList(&m_list);
    CRect client;
    m_list.GetClientRect(&client);
    m_list.InsertColumn(0, "", LVCFMT_LEFT, client.Width() - GetSystemMetrics(SM_CXVSCROLL));
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    const CCindelData* song = CCindelAccessor::GetData();
    const int count = song ? song->GetTrackCount() : 0;
    for (int i = 0; i < count; ++i) {
        const CTrack* track = song->GetTrack(i);
        m_list.InsertItem(i, track->GetDisplayName(true), track->GetIconIndex());
    }
    for (int i = 0; i < m_tracks.GetSize(); ++i) {
        if (m_tracks[i] < count)
            m_list.SetItemState(m_tracks[i], LVIS_SELECTED, LVIS_SELECTED);
    }
    return TRUE;
}

void CTrackReferenceMultiDlg::OnOK() {
    if (m_list.GetNextItem(-1, LVNI_SELECTED) < 0)
        return;
    m_tracks.RemoveAll();
    for (int i = m_list.GetNextItem(-1, LVNI_SELECTED); i >= 0; i = m_list.GetNextItem(i, LVNI_SELECTED))
        m_tracks.Add(static_cast<WORD>(i));
    CDialog::OnOK();
}

// --- The track sheet's command -------------------------------------------------------------------

void CTrackSheet::OnOnionskinChosenTracks(UINT) {
    const CCindelData* song = CCindelAccessor::GetData();
    const CTrack* current = song ? song->GetCurrentTrack() : nullptr;
    if (!current || !current->GetOnionskin())
        return;
    CPianoRollOnionskin skin(*current->GetOnionskin());
    CTrackReferenceMultiDlg dialog(&skin.m_tracks, GetFrameWindow());
    if (dialog.DoModal() != IDOK)
        return;
    skin.m_tracks.Copy(dialog.GetTracks());
    skin.m_nMode = CPianoRollOnionskin::kModeListed;
    skin.m_bOn = 1;
    ApplyOnionskin(&skin);
}

void CTrackSheet::OnUpdateOnionskinChosenTracks(CCmdUI* cmdUI) {
    const CCindelData* song = CCindelAccessor::GetData();
    const CTrack* current = song ? song->GetCurrentTrack() : nullptr;
    const CPianoRollOnionskin* skin = current ? current->GetOnionskin() : nullptr;
    cmdUI->Enable(skin != nullptr);
    cmdUI->SetCheck(skin && skin->m_nMode == CPianoRollOnionskin::kModeListed ? 1 : 0);
}
