#include "dialogs/TrackSyncMidiStateDlg.h"

#include <algorithm>

#include "dialogs/PropertyDialogSupport.h"
#include "platform/gui/ListCtrl.h"
#include "resources/ResourceIds.h"
#include "song/CindelData.h"
#include "song/Track.h"
#include "ui/controls/WindowHelpers.h"
#include "ui/frame/FrameServices.h"

namespace {

// Radio ids by mode.
constexpr int kModeRadios[] = {IDC_TRACK_SYNC_OFF, IDC_TRACK_SYNC_ON, IDC_TRACK_SYNC_FROM};

CListCtrl* TrackList(CWnd* dialog) {
    return dynamic_cast<CListCtrl*>(dialog->GetDlgItem(IDC_TRACK_SYNC_LIST));
}

} // namespace

CTrackSyncMidiStateDlg::CTrackSyncMidiStateDlg(CWnd* parent) : CDialog(IDD_TRACK_SYNC_MIDI_STATE, parent) {}

CString CTrackSyncMidiStateDlg::FormatMode(const CTrackInfo& info) {
    switch (info.mode) {
    case 0:
        return "処理しない";
    case 1:
        return "処理する";
    default:
        return FormatText("%d小節以降を処理する", info.measure);
    }
}

BOOL CTrackSyncMidiStateDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CListCtrl* list = TrackList(this);
    const CCindelData* song = GetData();
    m_measure.SubclassDlgItem(IDC_TRACK_SYNC_MEASURE, this);
    m_measure.InitWithSpin(nullptr, nullptr, nullptr, 1, 1, 10000, IDC_TRACK_SYNC_MEASURE_SPIN);
    if (list && song) {
        if (IFrameServices* frame = GetFrameServices())
            frame->AttachMainImageList(list);
        list->SetExtendedStyle(list->GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
        CRect client;
        list->GetClientRect(&client);
        const int width = std::max(0, client.Width() - GetSystemMetrics(SM_CXVSCROLL));
        list->InsertColumn(0, "トラック", LVCFMT_LEFT, width / 2);
        list->InsertColumn(1, "設定", LVCFMT_LEFT, width - width / 2);
        for (int i = 0; i < song->GetTrackCount(); ++i) {
            const CTrack* track = song->GetTrack(i);
            CTrackInfo info;
            info.mode = track->GetDeviceStateMode();
            info.measure = track->GetDeviceStateMeasure();
            m_rows.push_back(info);
            const int item = list->InsertItem(i, track->GetDisplayName(false), track->GetIconIndex());
            list->SetItemText(item, 1, FormatMode(info));
        }
        const int current = song->GetCurrentTrackIndex();
        if (current >= 0 && current < song->GetTrackCount()) {
            list->SetItemState(current, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            ShowRow(current);
        }
    }
    UpdateEnables();
    return TRUE;
}

void CTrackSyncMidiStateDlg::ShowRow(int row) {
    if (row == m_shown)
        return;
    m_shown = row;
    if (row >= 0 && row < static_cast<int>(m_rows.size())) {
        m_radio = std::min<int>(m_rows[row].mode, 2);
        for (int mode = 0; mode < 3; ++mode)
            CheckDlgButton(kModeRadios[mode], mode == m_radio ? BST_CHECKED : BST_UNCHECKED);
        m_measure.SetValue(m_rows[row].measure, false, false);
    }
    UpdateEnables();
}

void CTrackSyncMidiStateDlg::UpdateEnables() {
    const bool row = m_shown >= 0;
    const BOOL measure = row && m_radio == 2 ? TRUE : FALSE;
    for (int id : {IDC_TRACK_SYNC_GROUP, IDC_TRACK_SYNC_OFF, IDC_TRACK_SYNC_ON, IDC_TRACK_SYNC_FROM}) {
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(row ? TRUE : FALSE);
    }
    for (int id : {IDC_TRACK_SYNC_MEASURE, IDC_TRACK_SYNC_MEASURE_SPIN, IDC_TRACK_SYNC_MEASURE_LABEL}) {
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(measure);
    }
}

void CTrackSyncMidiStateDlg::StoreShownRow() {
    if (m_shown < 0 || m_shown >= static_cast<int>(m_rows.size()))
        return;
    m_rows[m_shown].mode = static_cast<BYTE>(m_radio);
    m_rows[m_shown].measure = m_measure.GetValue();
    if (CListCtrl* list = TrackList(this))
        list->SetItemText(m_shown, 1, FormatMode(m_rows[m_shown]));
}

BOOL CTrackSyncMidiStateDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED &&
        (id == IDC_TRACK_SYNC_OFF || id == IDC_TRACK_SYNC_ON || id == IDC_TRACK_SYNC_FROM)) {
        for (int mode = 0; mode < 3; ++mode) {
            if (IsDlgButtonChecked(kModeRadios[mode]))
                m_radio = mode;
        }
        UpdateEnables();
        StoreShownRow();
        return TRUE;
    }
    if (HIWORD(wParam) == EN_CHANGE && id == IDC_TRACK_SYNC_MEASURE) {
        if (m_measure.OnChange())
            StoreShownRow();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CTrackSyncMidiStateDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->idFrom == static_cast<UINT_PTR>(IDC_TRACK_SYNC_LIST) &&
        header->code == LVN_ITEMCHANGED) {
        ShowRow(GetSelectedListCtrlItem(TrackList(this)));
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, result);
}

void CTrackSyncMidiStateDlg::OnOK() {
    CCindelData* song = GetData();
    bool changed = false;
    for (int i = 0; song && i < song->GetTrackCount() && i < static_cast<int>(m_rows.size()); ++i) {
        CTrack* track = song->GetTrack(i);
        const WORD measure = static_cast<WORD>(std::clamp(m_rows[i].measure, 0, 0xFFFF));
        if (track->GetDeviceStateMode() != m_rows[i].mode || track->GetDeviceStateMeasure() != measure)
            changed = true;
        track->SetDeviceStateMode(m_rows[i].mode);
        track->SetDeviceStateMeasure(measure);
    }
    if (changed)
        MarkSongModifiedWithoutCommand();
    EndDialog(IDOK);
}
