#include "dialogs/SelectDlg.h"

#include <algorithm>
#include <memory>

#include "editing/EditingServices.h"
#include "editing/SelectionEventList.h"
#include "editing/SelectionRoll.h"
#include "editing/SelectionTrack.h"
#include "instruments/ControlChangeMacro.h"
#include "instruments/Module.h"
#include "platform/core/MessageSink.h"
#include "resources/ResourceIds.h"
#include "song/CindelData.h"
#include "song/EventBase.h"
#include "song/TimeText.h"
#include "song/Track.h"
#include "ui/frame/ViewServices.h"

namespace {

constexpr int kKindRadios[] = {IDC_SELECT_KIND_TRACK_LIST, IDC_SELECT_KIND_EVENT_LIST, IDC_SELECT_KIND_GRAPH2,
                               IDC_SELECT_KIND_GRAPH1};
constexpr int kTrackRadios[] = {IDC_SELECT_TRACK_CURRENT, IDC_SELECT_TRACK_RANGE, IDC_SELECT_TRACK_ALL};

template <int N> int CheckedIndex(const CWnd& dialog, const int (&ids)[N], int fallback) {
    for (int i = 0; i < N; ++i)
        if (dialog.IsDlgButtonChecked(ids[i]) == BST_CHECKED)
            return i;
    return fallback;
}

} // namespace

CSelectDlg::CSelectDlg(CWnd* parent)
    : CDialog(IDD_SELECT, parent), m_ini("Dialog\\Select.ini", CIniFile::kUserFolder) {
    m_kind = std::clamp(m_ini.GetInt("General", "Kind", kTrackList), 0, 3);
}

CString CSelectDlg::FormatPosition(int tick) {
    CString text;
    const CCindelData* song = GetData();
    if (!song)
        return text;
    int measure = 0;
    if (UseBeat()) {
        int beat = 0;
        int tickInBeat = 0;
        song->TickToMeasureBeatTick(tick, &measure, &beat, &tickInBeat);
        text.Format("%d:%d:%d", measure, beat, tickInBeat);
    } else {
        int tickInMeasure = 0;
        song->TickToMeasureTick(tick, &measure, &tickInMeasure);
        text.Format("%d:%d", measure, tickInMeasure);
    }
    return text;
}

BOOL CSelectDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_firstTrack.SubclassDlgItem(IDC_SELECT_FIRST_TRACK, this);
    m_lastTrack.SubclassDlgItem(IDC_SELECT_LAST_TRACK, this);
    CCindelData* song = GetData();
    IViewServices* view = GetViewServices();
    CUIntArray tracks;
    int from = 0;
    int to = 0;
    CSelection* selection = GetSelection();
    if (selection && selection->HasSelection() && selection->GetTracksAndRange(&tracks, &from, &to)) {
        m_fromText = FormatPosition(from);
        m_toText = FormatPosition(to);
    } else if (song) {
        const int position = view ? view->GetPlayPosition() : 0;
        m_fromText = FormatPosition(position);
        m_toText.Format("%d", song->GetMeasureAt(position) + 1);
    }
    if (song) {
        for (int i = 0; i < song->GetTrackCount(); ++i) {
            const CString name = song->GetTrack(i)->GetDisplayName(true);
            m_firstTrack.AddString(name);
            m_lastTrack.AddString(name);
        }
        m_firstTrack.SetCurSel(song->GetCurrentTrackIndex());
        m_lastTrack.SetCurSel(song->GetCurrentTrackIndex());
    }
    ShowControls();
    Enable();
    return TRUE;
}

void CSelectDlg::ShowControls() {
    SetDlgItemText(IDC_SELECT_FROM, m_fromText);
    SetDlgItemText(IDC_SELECT_TO, m_toText);
    for (int i = 0; i < 4; ++i)
        CheckDlgButton(kKindRadios[i], i == m_kind ? BST_CHECKED : BST_UNCHECKED);
    for (int i = 0; i < 3; ++i)
        CheckDlgButton(kTrackRadios[i], i == m_trackMode ? BST_CHECKED : BST_UNCHECKED);
}

void CSelectDlg::StoreControls() {
    GetDlgItemText(IDC_SELECT_FROM, m_fromText);
    GetDlgItemText(IDC_SELECT_TO, m_toText);
    m_kind = CheckedIndex(*this, kKindRadios, m_kind);
    m_trackMode = CheckedIndex(*this, kTrackRadios, m_trackMode);
}

void CSelectDlg::Enable() {
    const BOOL trackList = m_kind == kTrackList;
    for (const int id :
         {IDC_SELECT_TRACK_GROUP, IDC_SELECT_TRACK_CURRENT, IDC_SELECT_TRACK_RANGE, IDC_SELECT_TRACK_ALL})
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(trackList);
    const BOOL range = trackList && m_trackMode == kTrackRange;
    for (const int id :
         {IDC_SELECT_FIRST_TRACK, IDC_SELECT_LAST_TRACK, IDC_SELECT_FIRST_LABEL, IDC_SELECT_LAST_LABEL})
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(range);
}

BOOL CSelectDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED) {
        if (std::find(std::begin(kKindRadios), std::end(kKindRadios), id) != std::end(kKindRadios) ||
            std::find(std::begin(kTrackRadios), std::end(kTrackRadios), id) != std::end(kTrackRadios)) {
            StoreControls();
            Enable();
            return TRUE;
        }
        if (id == IDC_SELECT_APPLY) {
            Apply();
            return TRUE;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

CSelection* CSelectDlg::CreateSelection(int from, int to) {
    switch (m_kind) {
    case kTrackList:
        if (m_trackMode == kAllTracks)
            return new CSelectionAllTrack(from, to);
        if (m_trackMode == kTrackRange) {
            const int first = std::max(0, m_firstTrack.GetCurSel());
            const int last = std::max(0, m_lastTrack.GetCurSel());
            return new CSelectionTrack(from, std::min(first, last), to, std::max(first, last) + 1);
        }
        return new CSelectionTrack(-1, from, to);
    case kEventList: {
        const CTrack* track = GetCurrentTrack();
        if (!track)
            return nullptr;
        // The rows of [from, to), End of Track (the last event) excluded.
        const int lastEvent = track->GetEventCount() - 1;
        const int first = track->FindFirstEventAtTick(from);
        if (first < 0 || first >= lastEvent || track->GetEvent(first)->GetTick() < from)
            return nullptr;
        int last = std::min(track->FindFirstEventAtTick(to), lastEvent) - 1;
        if (last < first || track->GetEvent(last)->GetTick() >= to)
            return nullptr;
        return new CSelectionEventList(-1, first, last + 1);
    }
    default: {
        // Kind 2 is the lower pane (graph 1), kind 3 the upper one (graph 0).
        const int graph = m_kind == kEventGraph2 ? 1 : 0;
        const int content = GetSelectionPanes()->GetEventGraphContent(graph);
        // The graph's own range, so that the selection covers what the pane shows.
        int minimum = 0;
        int maximum = 0;
        GetSelectionPanes()->GetEventGraphValueRange(graph, &minimum, &maximum);
        return new CSelectionEventGraph(-1, from, minimum, to, maximum + 1, content);
    }
    }
}

bool CSelectDlg::Apply() {
    StoreControls();
    m_fromText.Trim();
    m_toText.Trim();
    if (m_fromText.IsEmpty() || m_toText.IsEmpty()) {
        AfxMessageBox("小節を指定してください。", MB_OK);
        return false;
    }
    // A text that does not evaluate has been reported by the parser; nothing is selected then.
    int from = 0;
    int to = 0;
    if (!ParseTimeText(&from, m_fromText, true) || !ParseTimeText(&to, m_toText, true))
        return false;
    if (from == to) {
        AfxMessageBox("小節範囲が空です。", MB_OK);
        return false;
    }
    if (from > to)
        std::swap(from, to);
    std::unique_ptr<CSelection> selection(CreateSelection(from, to));
    IViewServices* view = GetViewServices();
    if (!selection || !view)
        return false;
    view->ClearSelection(FALSE);
    CSelection* installed = selection.release();
    view->SetSelection(installed);
    installed->ApplyMarks(true);
    return true;
}

void CSelectDlg::OnOK() {
    if (!Apply())
        return;
    m_ini.WriteInt("General", "Kind", m_kind);
    EndDialog(IDOK);
}
