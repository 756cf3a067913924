// The view's Track menu, the track play switches of the Performance menu and the quantize unit
// of the Tools menu.

#include "app/CindelView.h"
#include "editing/Quantize.h"
#include "panes/framework/CindelViewSheet.h"
#include "panes/tracklist/TrackListSheet.h"
#include "platform/gui/CmdUI.h"
#include "platform/gui/NumberedMenu.h"
#include "resources/CommandIds.h"
#include "song/CindelData.h"
#include "song/Track.h"
#include "ui/frame/CustomToolBar.h"

namespace {

constexpr UINT kQuantizeComboId = 1004;
// The grid row of the Measure item.
constexpr int kQuantizeRowMeasure = 17;

// The row of a quantize command: 33000..33015 are rows 0..15, 33359 the measure.
int QuantizeRowOf(UINT id) {
    return id == ID_TOOLS_QUANTIZE_MEASURE ? kQuantizeRowMeasure
                                           : static_cast<int>(id - ID_TOOLS_QUANTIZE_FIRST);
}

// A track's item: its display name without the program name, "&" shown as itself.
bool TrackMenuEntry(int index, CString* text, bool* check, void* context) {
    const auto* song = static_cast<const CCindelData*>(context);
    const CTrack* track = song ? song->GetTrack(index) : nullptr;
    if (!track)
        return false;
    *text = track->GetDisplayName(false);
    text->Replace("&", "&&");
    *check = index == song->GetCurrentTrackIndex();
    return true;
}

} // namespace

void CCindelView::OnPreviousTrack(UINT) {
    SetCurrentTrack(m_song->GetCurrentTrackIndex() - 1, TRUE);
}

void CCindelView::OnUpdatePreviousTrack(CCmdUI* cmdUI) {
    cmdUI->Enable(m_song && m_song->GetCurrentTrackIndex() - 1 >= 0 ? TRUE : FALSE);
}

void CCindelView::OnNextTrack(UINT) {
    SetCurrentTrack(m_song->GetCurrentTrackIndex() + 1, TRUE);
}

void CCindelView::OnUpdateNextTrack(CCmdUI* cmdUI) {
    cmdUI->Enable(m_song && m_song->GetCurrentTrackIndex() + 1 < m_song->GetTrackCount() ? TRUE : FALSE);
}

void CCindelView::OnTrackItem(UINT id) {
    SetCurrentTrack(static_cast<int>(id - ID_TRACK_FIRST), TRUE);
}

void CCindelView::OnUpdateTrackItem(CCmdUI* cmdUI) {
    UpdateNumberedMenu(cmdUI, ID_TRACK_FIRST, ID_TRACK_LAST, TrackMenuEntry, m_song.get(), -1,
                       "指定したトラックの表示", TRUE, FALSE);
}

namespace {

// After a play switch: the playback thread silences what was muted, the sheet shows the state.
void AfterPlayStateChange(CCindelView& view) {
    view.ApplyMuteChange();
    if (CCindelViewSheet* sheet = view.GetActiveSheet())
        sheet->OnTrackPlayStateChanged();
}

} // namespace

void CCindelView::OnTrackPlay(UINT) {
    CTrack* track = m_song->GetCurrentTrack();
    if (!track || track->IsConductor())
        return;
    track->SetPlay(!track->IsPlay());
    ForgetPlayStatesBeforeSolo();
    AfterPlayStateChange(*this);
}

void CCindelView::OnUpdateTrackPlay(CCmdUI* cmdUI) {
    const CTrack* track = m_song ? m_song->GetCurrentTrack() : nullptr;
    cmdUI->Enable(track && !track->IsConductor() ? TRUE : FALSE);
    cmdUI->SetCheck(track && track->IsPlay() ? 1 : 0);
}

void CCindelView::OnSoloTrack(UINT) {
    const CTrack* current = m_song->GetCurrentTrack();
    if (!current || current->IsConductor())
        return;
    RememberPlayStatesBeforeSolo(m_song->GetCurrentTrackIndex());
    for (int i = 0; i < m_song->GetTrackCount(); ++i) {
        CTrack* track = m_song->GetTrack(i);
        if (!track->IsConductor())
            track->SetPlay(track == current);
    }
    AfterPlayStateChange(*this);
}

void CCindelView::OnUpdateSoloTrack(CCmdUI* cmdUI) {
    const CTrack* track = m_song ? m_song->GetCurrentTrack() : nullptr;
    cmdUI->Enable(track && !track->IsConductor() ? TRUE : FALSE);
}

void CCindelView::OnAllTracksPlay(UINT) {
    for (int i = 0; i < m_song->GetTrackCount(); ++i)
        m_song->GetTrack(i)->SetPlay(true);
    ForgetPlayStatesBeforeSolo();
    AfterPlayStateChange(*this);
}

void CCindelView::OnQuantizeUnit(UINT id) {
    const int row = QuantizeRowOf(id);
    if (CCindelViewSheet* sheet = GetActiveSheet())
        sheet->SetQuantize(row);
    if (CCustomToolBarManager* toolBars = CCustomToolBarManager::GetInstance())
        toolBars->SetComboSelection(kQuantizeComboId, GetQuantizePosition(row));
}

void CCindelView::OnUpdateQuantizeUnit(CCmdUI* cmdUI) {
    CCindelViewSheet* sheet = GetActiveSheet();
    const int row = sheet ? sheet->GetQuantize() : -1;
    cmdUI->SetCheck(row == QuantizeRowOf(cmdUI->m_nID) ? 1 : 0);
}
