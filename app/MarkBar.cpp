#include "app/MarkBar.h"

#include "app/MainFrm.h"
#include "foundation/IniFile.h"
#include "platform/gui/Cursor.h"
#include "platform/gui/Gdi.h"
#include "resources/CommandIds.h"
#include "resources/ShellResourceIds.h"
#include "song/CindelData.h"
#include "song/EventBase.h"
#include "song/Mark.h"
#include "song/Track.h"

namespace {

CMarkBar* g_markBar = nullptr;

constexpr int kInsertImage = 82;
constexpr int kTabsLeft = 34;

CCindelData* CurrentSong() {
    CMainFrame* frame = GetMainFrame();
    return frame ? frame->GetView().GetData() : nullptr;
}

} // namespace

CMarkBar::CMarkBar() {
    g_markBar = this;
}

CMarkBar::~CMarkBar() {
    if (g_markBar == this)
        g_markBar = nullptr;
}

CMarkBar* CMarkBar::GetInstance() {
    return g_markBar;
}

void CMarkBar::OnInitBar() {
    SetWindowText("マークバー");
    m_sizeDefault = CSize(GetSystemMetrics(SM_CXSCREEN) + 4, 26);

    // The template's push button gives way to a flat one with the same command.
    if (CWnd* placeholder = GetDlgItem(ID_MARK_INSERT))
        placeholder->DestroyWindow();
    CMainFrame* frame = GetMainFrame();
    CImageList* images = frame ? &frame->GetImageList() : nullptr;
    if (images)
        m_button.CreateWithImage(CRect(9, 2, 9 + 22, 2 + 22), this, ID_MARK_INSERT, images, kInsertImage);

    if (m_tabs.SubclassDlgItem(IDC_MARK_BAR_TABS, this)) {
        m_tabs.ModifyStyle(0, TCS_FLATBUTTONS, SWP_FRAMECHANGED);
        m_tabs.SetExtendedStyle(TCS_EX_FLATSEPARATORS);
        m_tabs.SetMinTabWidth(32);
        m_tabs.InsertItem(0, "Start");
        m_tabs.InsertItem(1, "Setup");
        m_tabs.SetCurSel(-1);
        CRect first;
        m_tabs.GetItemRect(0, &first);
        m_rowHeight = first.Height();
    }

    m_labelMode = kLabelName;
    ExchangeSettings(FALSE);
}

void CMarkBar::ExchangeSettings(BOOL save) {
    CIniFile ini("MarkBar.ini", CIniFile::kUserFolder);
    ini.ExchangeByte(save != FALSE, "General", "LabelMode", &m_labelMode);
}

void CMarkBar::UpdateMarks() {
    if (!m_tabs.GetSafeHwnd())
        return;
    m_tabs.DeleteAllItems();
    const CCindelData* song = CurrentSong();
    if (song) {
        for (int i = 0; i < song->GetMarkCount(); ++i) {
            const CMark* mark = song->GetMark(i);
            if (!mark)
                continue;
            CString label;
            if (m_labelMode == kLabelBarAndName)
                label.Format("%d %s", mark->m_measure, mark->m_name.GetString());
            else
                label = mark->m_name;
            m_tabs.InsertItem(m_tabs.GetItemCount(), label);
        }
    }
    m_tabs.SetCurSel(-1);
}

int CMarkBar::GetRightClickedMarkEvent() const {
    const CCindelData* song = CurrentSong();
    if (!song || m_rightClicked < 0 || m_rightClicked >= song->GetMarkCount())
        return -1;
    const CMark* mark = song->GetMark(m_rightClicked);
    const CTrack* conductor = song->GetTrackCount() > 0 ? song->GetTrack(0) : nullptr;
    if (!mark || !conductor || !conductor->IsValidIndex(mark->m_eventIndex))
        return -1;
    const CEventBase* event = conductor->GetEvent(mark->m_eventIndex);
    if (!event || event->GetType() != kEventTypeMark)
        return -1;
    return mark->m_eventIndex;
}

CSize CMarkBar::CalcFixedLayout(BOOL stretch, BOOL horizontal) {
    PlaceTabs(m_tabs, kTabsLeft, m_rowHeight);
    return CCindelDialogBar::CalcFixedLayout(stretch, horizontal);
}

CSize CMarkBar::CalcDynamicLayout(int length, DWORD mode) {
    PlaceTabs(m_tabs, kTabsLeft, m_rowHeight);
    return CCindelDialogBar::CalcDynamicLayout(length, mode);
}

BOOL CMarkBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->idFrom == static_cast<UINT_PTR>(IDC_MARK_BAR_TABS)) {
        if (header->code == TCN_SELCHANGE) {
            OnTabChanged();
            if (result)
                *result = 0;
            return TRUE;
        }
        if (header->code == NM_RCLICK) {
            OnTabRightClick();
            if (result)
                *result = 0;
            return TRUE;
        }
    }
    return CCindelDialogBar::OnNotify(wParam, lParam, result);
}

void CMarkBar::OnTabChanged() {
    const int index = m_tabs.GetCurSel();
    // Without a selection every click, also on the same tab again, jumps.
    m_tabs.SetCurSel(-1);
    CMainFrame* frame = GetMainFrame();
    const CCindelData* song = CurrentSong();
    if (frame && song && index >= 0 && index < song->GetMarkCount())
        frame->GetView().JumpToMark(index);
}

void CMarkBar::OnTabRightClick() {
    CPoint point;
    GetCursorPos(&point);
    m_tabs.ScreenToClient(&point);
    TCHITTESTINFO hit;
    hit.pt = point;
    const int index = m_tabs.HitTest(&hit);
    if (index < 0)
        return;
    m_rightClicked = index;
    if (CMainFrame* frame = GetMainFrame())
        frame->ShowContextMenu(12);
}
