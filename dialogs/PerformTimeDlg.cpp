#include "dialogs/PerformTimeDlg.h"

#include <algorithm>

#include "editing/Selection.h"
#include "resources/PerformDialogIds.h"
#include "song/CindelData.h"
#include "ui/frame/ViewServices.h"

CPerformTimeDlg::CPerformTimeDlg(CWnd* parent) : CDialog(IDD_PERFORM_TIME, parent) {}

CString CPerformTimeDlg::FormatTime(double seconds) {
    const int whole = static_cast<int>(std::clamp(seconds, 0.0, 2147483647.0));
    CString text;
    text.Format("%d 分 %d 秒", whole / 60, whole % 60);
    return text;
}

int CPerformTimeDlg::FindMeasureAtTime(const CCindelData& song, double seconds) {
    // Measure start times never fall as the measure grows, so the first measure not starting before
    // the time is found by halving. Measures run on past the song's end with its last time signature
    // and tempo; the search ends at the song's measure limit, which also bounds a song whose start
    // times stop growing (no measure list, no conductor track).
    const int limit = static_cast<int>(CCindelData::kMaximumMeasure);
    auto reaches = [&](int measure) { return song.TickToSeconds(0, song.MeasureToTick(measure)) >= seconds; };
    if (!reaches(limit))
        return kNoMeasure;
    int low = 0;
    int high = limit;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (reaches(middle))
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

BOOL CPerformTimeDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_minutes.SubclassDlgItem(IDC_PERFORM_TIME_MINUTES, this);
    m_minutes.InitWithSpin(nullptr, nullptr, nullptr, 0, 0, 999, IDC_PERFORM_TIME_MINUTES_SPIN);
    m_seconds.SubclassDlgItem(IDC_PERFORM_TIME_SECONDS, this);
    m_seconds.InitWithSpin(nullptr, nullptr, nullptr, 0, 0, 60, IDC_PERFORM_TIME_SECONDS_SPIN);
    if (const CCindelData* song = GetData()) {
        SetDlgItemText(IDC_PERFORM_TIME_OVERALL, FormatTime(song->TickToSeconds(0, song->GetEndTick())));
        int position = 0;
        if (IViewServices* view = GetViewServices())
            position = view->GetPlayPosition();
        SetDlgItemText(IDC_PERFORM_TIME_PLAY_POSITION, FormatTime(song->TickToSeconds(0, position)));
        CSelection* selection = GetSelection();
        if (selection && selection->HasSelection()) {
            int from = 0;
            int to = 0;
            selection->GetTickRange(&from, &to);
            SetDlgItemText(IDC_PERFORM_TIME_RANGE, FormatTime(song->TickToSeconds(from, to)));
        }
    }
    ShowMeasure();
    return TRUE;
}

void CPerformTimeDlg::ShowMeasure() {
    const CCindelData* song = GetData();
    if (!song)
        return;
    const double seconds = m_minutes.GetValue() * 60.0 + m_seconds.GetValue();
    const int measure = FindMeasureAtTime(*song, seconds);
    // Past the measure limit the search says it found none rather than showing the limit.
    SetDlgItemText(IDC_PERFORM_TIME_MEASURE,
                   measure == kNoMeasure ? CString("該当なし") : FormatText("%d", measure));
}

BOOL CPerformTimeDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == EN_CHANGE && (id == IDC_PERFORM_TIME_MINUTES || id == IDC_PERFORM_TIME_SECONDS)) {
        if ((id == IDC_PERFORM_TIME_MINUTES ? m_minutes : m_seconds).OnChange())
            ShowMeasure();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}
