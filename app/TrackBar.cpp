#include "app/TrackBar.h"

#include "app/MainFrm.h"
#include "panes/framework/TrackSheet.h"
#include "platform/gui/Cursor.h"
#include "platform/gui/Gdi.h"
#include "platform/gui/VirtualKeys.h"
#include "resources/ShellResourceIds.h"
#include "song/CindelData.h"
#include "song/PianoRollOnionskin.h"
#include "song/Track.h"

namespace {

CTrackBar* g_trackBar = nullptr;

constexpr int kTabsLeft = 9;

CCindelData* CurrentSong() {
    CMainFrame* frame = GetMainFrame();
    return frame ? frame->GetView().GetData() : nullptr;
}

} // namespace

CTrackBar::CTrackBar() {
    g_trackBar = this;
}

CTrackBar::~CTrackBar() {
    if (g_trackBar == this)
        g_trackBar = nullptr;
}

CTrackBar* CTrackBar::GetInstance() {
    return g_trackBar;
}

void CTrackBar::OnInitBar() {
    SetWindowText("トラックバー");
    m_sizeDefault = CSize(GetSystemMetrics(SM_CXSCREEN) + 4, 26);
    if (!m_tabs.SubclassDlgItem(IDC_TRACK_BAR_TABS, this))
        return;
    m_tabs.ModifyStyle(0, TCS_FLATBUTTONS, SWP_FRAMECHANGED);
    m_tabs.SetExtendedStyle(TCS_EX_FLATSEPARATORS);
    m_tabs.SetMinTabWidth(32);
    m_tabs.InsertItem(0, "Track1");
    m_tabs.InsertItem(1, "Track2");
    m_tabs.SetCurSel(0);
    CRect first;
    m_tabs.GetItemRect(0, &first);
    m_rowHeight = first.Height();
}

void CTrackBar::UpdateTracks() {
    if (!m_tabs.GetSafeHwnd())
        return;
    m_tabs.DeleteAllItems();
    const CCindelData* song = CurrentSong();
    if (!song)
        return;
    for (int i = 0; i < song->GetTrackCount(); ++i) {
        const CTrack* track = song->GetTrack(i);
        m_tabs.InsertItem(i, track ? track->GetDisplayName(false) : CString());
    }
}

LPARAM CTrackBar::GetTabData(int tab) const {
    TCITEM item;
    item.mask = TCIF_PARAM;
    item.lParam = 0;
    if (!m_tabs.GetSafeHwnd() || !m_tabs.GetItem(tab, &item))
        return 0;
    return item.lParam;
}

void CTrackBar::SetTabData(int tab, LPARAM data) {
    TCITEM item;
    item.mask = TCIF_PARAM;
    item.lParam = data;
    m_tabs.SetItem(tab, &item);
}

void CTrackBar::UpdateSelection() {
    if (!m_tabs.GetSafeHwnd())
        return;
    const CCindelData* song = CurrentSong();
    if (!song)
        return;
    m_tabs.SetCurSel(song->GetCurrentTrackIndex());
    for (int i = 0; i < m_tabs.GetItemCount(); ++i)
        SetTabData(i, 0);
    const CTrack* current = song->GetCurrentTrack();
    const CPianoRollOnionskin* skin = current ? current->GetOnionskin() : nullptr;
    if (skin && skin->m_bOn) {
        CWordArray tracks;
        skin->GetSkinTracks(&tracks, song, TRUE);
        for (int i = 0; i < tracks.GetSize(); ++i) {
            if (tracks[i] < m_tabs.GetItemCount())
                SetTabData(tracks[i], 1);
        }
    }
    Invalidate();
}

void CTrackBar::ChooseOnionskinTrack(int tab, BOOL ctrl) {
    CMainFrame* frame = GetMainFrame();
    CCindelData* song = CurrentSong();
    if (!frame || !song || tab < 0 || tab >= song->GetTrackCount())
        return;
    const CTrack* current = song->GetCurrentTrack();
    if (!current || !current->GetOnionskin())
        return;
    CPianoRollOnionskin skin(*current->GetOnionskin());
    if (skin.m_nMode == CPianoRollOnionskin::kModeSameColor)
        return;
    CWordArray tracks;
    if (ctrl && skin.m_bOn) {
        skin.GetSkinTracks(&tracks, song, FALSE);
        int found = -1;
        for (int i = 0; i < tracks.GetSize(); ++i) {
            if (tracks[i] == tab) {
                found = i;
                break;
            }
        }
        if (found >= 0)
            tracks.RemoveAt(found);
        else
            tracks.Add(static_cast<WORD>(tab));
    } else {
        tracks.Add(static_cast<WORD>(tab));
    }
    skin.m_tracks.RemoveAll();
    for (int i = 0; i < tracks.GetSize(); ++i)
        skin.m_tracks.Add(tracks[i]);
    skin.m_bOn = 1;
    skin.m_nMode = CPianoRollOnionskin::kModeListed;
    skin.SortTracks();
    if (CTrackSheet* sheet = frame->GetView().GetTrackSheet())
        sheet->ApplyOnionskin(&skin);
    UpdateSelection();
}

CSize CTrackBar::CalcFixedLayout(BOOL stretch, BOOL horizontal) {
    PlaceTabs(m_tabs, kTabsLeft, m_rowHeight);
    return CCindelDialogBar::CalcFixedLayout(stretch, horizontal);
}

CSize CTrackBar::CalcDynamicLayout(int length, DWORD mode) {
    PlaceTabs(m_tabs, kTabsLeft, m_rowHeight);
    return CCindelDialogBar::CalcDynamicLayout(length, mode);
}

BOOL CTrackBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->idFrom == static_cast<UINT_PTR>(IDC_TRACK_BAR_TABS)) {
        if (header->code == TCN_SELCHANGE) {
            if (CMainFrame* frame = GetMainFrame())
                frame->GetView().SetCurrentTrack(m_tabs.GetCurSel(), TRUE);
            if (result)
                *result = 0;
            return TRUE;
        }
        if (header->code == NM_RCLICK) {
            CPoint point;
            GetCursorPos(&point);
            m_tabs.ScreenToClient(&point);
            TCHITTESTINFO hit;
            hit.pt = point;
            const int tab = m_tabs.HitTest(&hit);
            if (tab >= 0)
                ChooseOnionskinTrack(tab, (GetKeyState(VK_CONTROL) & 0x8000) != 0);
            if (result)
                *result = 0;
            return TRUE;
        }
    }
    return CCindelDialogBar::OnNotify(wParam, lParam, result);
}
