#include "app/TrackBar.h"

#include "app/MainFrm.h"
#include "panes/framework/TrackSheet.h"
#include "platform/gui/Cursor.h"
#include "platform/gui/DC.h"
#include "platform/gui/Gdi.h"
#include "platform/gui/VirtualKeys.h"
#include "resources/ShellResourceIds.h"
#include "song/CindelData.h"
#include "song/PianoRollOnionskin.h"
#include "song/Track.h"
#include "ui/controls/BmpDC.h"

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

    CBitmap checker;
    if (checker.CreateCompatibleBitmap(nullptr, 2, 2)) {
        {
            CBmpDC dc(&checker);
            const COLORREF face = GetSysColor(COLOR_BTNFACE);
            const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
            dc.SetPixel(0, 0, highlight);
            dc.SetPixel(1, 0, face);
            dc.SetPixel(0, 1, face);
            dc.SetPixel(1, 1, highlight);
        }
        m_selectedBrush.CreatePatternBrush(&checker);
    }
    LOGFONT font{};
    if (CFont* own = GetFont(); own && own->GetLogFont(&font)) {
        font.lfUnderline = TRUE;
        m_underlinedFont.CreateFontIndirect(&font);
    }
}

LRESULT CTrackBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DRAWITEM && wParam == static_cast<WPARAM>(IDC_TRACK_BAR_TABS) && lParam) {
        DrawTab(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    }
    return CCindelDialogBar::WindowProc(message, wParam, lParam);
}

void CTrackBar::DrawTab(const DRAWITEMSTRUCT& drawItem) {
    CDC* dc = CDC::FromHandle(drawItem.hDC);
    const int tab = static_cast<int>(drawItem.itemID);
    if (!dc || tab < 0 || tab >= m_tabs.GetItemCount())
        return;
    CRect rect(drawItem.rcItem);
    const bool selected = (drawItem.itemState & ODS_SELECTED) != 0;
    if (selected && m_selectedBrush.GetSafeHandle())
        dc->FillRect(&rect, &m_selectedBrush);
    else
        dc->FillSolidRect(&rect, GetSysColor(COLOR_BTNFACE));

    char text[255] = {};
    TCITEM item;
    item.mask = TCIF_TEXT | TCIF_STATE | TCIF_PARAM;
    item.pszText = text;
    item.cchTextMax = sizeof(text);
    item.dwStateMask = TCIS_BUTTONPRESSED;
    if (!m_tabs.GetItem(tab, &item))
        return;
    if (selected || (item.dwState & TCIS_BUTTONPRESSED))
        rect.OffsetRect(1, 0);
    else
        rect.OffsetRect(0, -1);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(GetSysColor(COLOR_BTNTEXT));
    CFont* oldFont =
        item.lParam != 0 && m_underlinedFont.GetSafeHandle() ? dc->SelectObject(&m_underlinedFont) : nullptr;
    dc->DrawText(text, -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (oldFont)
        dc->SelectObject(oldFont);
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
