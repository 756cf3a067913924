#include "panes/eventlist/EventListWnd.h"

#include <algorithm>
#include <climits>

#include "editing/EditingServices.h"
#include "foundation/HostServices.h"
#include "foundation/IniFile.h"
#include "midi/EventControlChange.h"
#include "midi/ExclusiveText.h"
#include "midi/MidiInEventListenerManager.h"
#include "panes/eventlist/EventListTool.h"
#include "panes/framework/TrackSheet.h"
#include "panes/pianoroll/PianoRollWnd.h"
#include "platform/gui/Gdi.h"
#include "platform/gui/WindowProps.h"
#include "resources/CommandIds.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"
#include "song/EventBase.h"
#include "song/NoteName.h"
#include "song/Track.h"
#include "ui/controls/BmpDC.h"
#include "ui/controls/WindowHelpers.h"
#include "ui/frame/FrameServices.h"
#include "ui/frame/PopupMenuData.h"

CEventListWnd* g_pEventListWnd = nullptr;

namespace {

constexpr const char* kSettingsFile = "EventList.ini";
constexpr const char* kSettingsSection = "General";
constexpr const char* kLayoutSection = "EventList";
constexpr const char* kFilterFile = "EventListFilter.dat";

struct SColumnDefinition {
    const char* title;
    int width;
    BYTE alignment;
    const char* layoutKey;
};

const SColumnDefinition kColumns[CEventListWnd::kColumnCount] = {
    {"Mea", 30, CHeaderWnd::kAlignRight, "Hdr_Meas"},
    {"Bt", 20, CHeaderWnd::kAlignRight, "Hdr_Bt"},
    {"Tick", 30, CHeaderWnd::kAlignRight, "Hdr_Tick"},
    {"Step", 30, CHeaderWnd::kAlignRight, "Hdr_Step"},
    {"Event", 100, CHeaderWnd::kAlignLeft, "Hdr_Event"},
    {"Step", 30, CHeaderWnd::kAlignRight, "Hdr_StepR"},
    {"Gate", 30, CHeaderWnd::kAlignRight, "Hdr_Gate"},
    {"Vel/Value", 60, CHeaderWnd::kAlignRight, "Hdr_Value"},
};

CString FilterPath() {
    return GetIniFolder() + kFilterFile;
}

} // namespace

CEventListWnd::CEventListWnd()
    : m_filter(std::make_unique<CEventListFilter>()), m_listSurface(std::make_unique<CDibSection_8>()),
      m_cursorSurface(std::make_unique<CDibSection_8>()) {
    g_pEventListWnd = this;
    LoadSaveSettings(false);
}

CEventListWnd::~CEventListWnd() {
    LoadSaveSettings(true);
    if (m_editor) {
        m_editor->Close();
        m_editor.reset();
    }
    m_retiredEditor.reset();
    if (GetSafeHwnd())
        DestroyWindow();
    if (g_pEventListWnd == this)
        g_pEventListWnd = nullptr;
}

CEventListWnd* CEventListWnd::GetInstance() {
    return g_pEventListWnd;
}

// --- Settings -----------------------------------------------------------------------------------

void CEventListWnd::LoadSaveSettings(bool save) {
    CIniFile ini(kSettingsFile, CIniFile::kUserFolder);
    const char* s = kSettingsSection;
    ini.ExchangeBool(save, s, "SyncPerform", &m_syncPerform);
    ini.ExchangeByte(save, s, "SyncPerMode", &m_syncPerMode);
    ini.ExchangeBool(save, s, "VisibleStep0", &m_visibleStep0);
    ini.ExchangeBool(save, s, "StepColRight", &m_stepColRight);
    ini.ExchangeByte(save, s, "MovColOnEditLRKey", &m_movColOnEditLRKey);
    ini.ExchangeByte(save, s, "EdEnterMode", &m_edEnterMode);
    ini.ExchangeInt(save, s, "BGBlack", &m_bgBlack);
    ini.ExchangeByte(save, s, "ColumnLineFill", &m_columnLineFill);
    ini.ExchangeByte(save, s, "CurEventColoring", &m_curEventColoring);
    ini.ExchangeBool(save, s, "CurEventColoring_CurOnly", &m_curEventColoringCurOnly);
    ini.ExchangeByte(save, s, "VisibleMeaBtIfDiff", &m_visibleMeaBtIfDiff);
    ini.ExchangeBool(save, s, "KeyAutoFocus", &m_keyAutoFocus);
    ini.ExchangeBool(save, s, "RestAutoIns", &m_restAutoIns);
    ini.ExchangeByte(save, s, "MidiInMode", &m_midiInMode);
    ini.ExchangeByte(save, s, "MidiInOpt", &m_midiInOpt);
    ini.ExchangeByte(save, s, "InputKeta", &m_inputKeta);
    ini.ExchangeByte(save, s, "NoteInsertSort", &m_noteInsertSort);
    ini.ExchangeBool(save, s, "NoteInsertOnEotLR", &m_noteInsertOnEotLR);
    ini.ExchangeBool(save, s, "MoveCurOnSFSel", &m_moveCurOnSFSel);
    if (!save) {
        // Values that index tables or count digits stay in their ranges whatever the file says.
        m_inputKeta = static_cast<BYTE>(std::clamp<int>(m_inputKeta, 1, 4));
        m_bgBlack = std::clamp(m_bgBlack, 0, 2);
        m_curEventColoring = static_cast<BYTE>(std::min<int>(m_curEventColoring, 4));
        m_visibleMeaBtIfDiff = static_cast<BYTE>(std::min<int>(m_visibleMeaBtIfDiff, 2));
        m_movColOnEditLRKey = static_cast<BYTE>(std::min<int>(m_movColOnEditLRKey, 2));
        LoadSaveEventListColors(false);
    }
    LoadSaveNoteNameSettings(save, &ini);
    ExchangeControlChangeSettings(save, &ini);
    ExchangeSysExSettings(save, &ini);
    if (save)
        m_filter->SaveToFile(FilterPath());
    else
        m_filter->LoadFromFile(FilterPath());
}

void CEventListWnd::LoadSaveLayout(CIniFile* ini, bool save) {
    if (!ini)
        return;
    const char* s = kLayoutSection;
    ini->ExchangeBool(save, s, "Visible", &m_visible);
    ini->ExchangeInt(save, s, "Width", &m_width, 0, kMaxStoredExtent);
    ini->ExchangeInt(save, s, "Height", &m_height, 0, kMaxStoredExtent);
    ini->ExchangeString(save, s, "FontFace", &m_fontFace);
    ini->ExchangeInt(save, s, "FontSize", &m_fontSize);
    ini->ExchangeByte(save, s, "NoteAtPrev", &m_noteAtPrev);
    for (int column = 0; column < kColumnCount; ++column) {
        CHeaderWnd::CColumn* entry = m_header.GetColumn(column);
        int width = entry ? entry->m_width : kColumns[column].width;
        ini->ExchangeInt(save, s, kColumns[column].layoutKey, &width, 0, kMaxStoredExtent);
        if (!save && entry)
            m_header.SetColumnWidth(column, width);
    }
    if (!save) {
        m_noteAtPrev = static_cast<BYTE>(std::min<int>(m_noteAtPrev, 2));
        m_fontSize = std::clamp(m_fontSize, 4, 96);
        CreateListFont();
    }
}

void CEventListWnd::SetListFont(const CString& face, int size) {
    m_fontFace = face;
    m_fontSize = size;
    CreateListFont();
}

void CEventListWnd::CreateListFont() {
    m_listFont.DeleteObject();
    m_listFont.CreateFont(m_fontSize, 0, 0, 0, 400, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, m_fontFace);
    CBmpDC dc(nullptr);
    CFont* old = dc.SelectObject(&m_listFont);
    const CSize size = dc.GetTextExtent(kRowHeightSample);
    dc.SelectObject(old);
    m_rowHeight = std::max(1, static_cast<int>(size.cy) + 3);
    m_cursorFrameHeight = m_rowHeight - 1;
    if (m_listRect.Width() > 0 && m_listRect.Height() > 0)
        m_cursorSurface->Create(m_listRect.Width(), m_rowHeight, 8);
    m_cursorDrawn = FALSE;
}

// --- Window -------------------------------------------------------------------------------------

BOOL CEventListWnd::Create(CRect rect, CWnd* parent, UINT id) {
    if (!CWnd::CreateEx(WS_EX_STATICEDGE, RegisterPlainWndClass(), "",
                        WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rect, parent, id))
        return FALSE;
    m_header.Create(CRect(0, 0, 1, 1), this, this);
    m_headerFont.CreateFont(12, 0, 0, 0, 400, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "MS UI Gothic");
    m_header.SetHeaderFont(&m_headerFont);
    for (int column = 0; column < kColumnCount; ++column)
        m_header.AddColumn(kColumns[column].title, kColumns[column].width, kColumns[column].alignment, TRUE);
    UpdateColumnVisibility();
    m_scroll.Create(CRect(0, 0, 5, 5), this, FALSE, this);
    CreateListFont();
    // Text composed with the input method opens the editor (EventListIme.cpp).
    ImmSetOpenStatus(GetSafeHwnd(), TRUE);
    SetTool(std::make_unique<CEventListTool>(this));
    // MIDI notes played reach the list through the frame's input listeners.
    if (IFrameServices* frame = GetFrameServices(); frame && frame->GetMidiInListeners())
        frame->GetMidiInListeners()->AddListener(this);
    return TRUE;
}

void CEventListWnd::OnDestroy() {
    StopPreviewNotes();
    m_midiInHeld.reset();
    // Asked again: the frame may be going away, and its list with it.
    if (IFrameServices* frame = GetFrameServices(); frame && frame->GetMidiInListeners())
        frame->GetMidiInListeners()->RemoveListener(this);
    CMouseWnd::OnDestroy();
}

void CEventListWnd::UpdateColumnVisibility() {
    if (!m_header.GetSafeHwnd())
        return;
    const BOOL shown[kColumnCount] = {
        TRUE, CCindelAccessor::UseBeat() ? TRUE : FALSE, TRUE, !m_stepColRight, TRUE, m_stepColRight, TRUE,
        TRUE};
    for (int column = 0; column < kColumnCount; ++column) {
        if (IsColumnShown(column) != shown[column])
            m_header.SetColumnVisible(column, shown[column]);
    }
}

void CEventListWnd::OnSize(UINT type, int cx, int cy) {
    CMouseWnd::OnSize(type, cx, cy);
    if (!m_header.GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    const int bar = GetSystemMetrics(SM_CXVSCROLL);
    m_scroll.MoveWindow(client.right - bar, client.top, bar, client.Height());
    m_header.MoveWindow(client.left, client.top, std::max(0, static_cast<int>(client.Width()) - bar),
                        kHeaderHeight);
    m_listRect = CRect(client.left, client.top + kHeaderHeight, client.right - bar, client.bottom);
    m_listSurface->Destroy();
    m_cursorSurface->Destroy();
    m_cursorDrawn = FALSE;
    if (m_listRect.Width() > 0 && m_listRect.Height() > 0) {
        m_listSurface->Create(m_listRect.Width(), m_listRect.Height(), 8);
        m_cursorSurface->Create(m_listRect.Width(), m_rowHeight, 8);
        m_listSurface->SetColorTable(BuildPalette());
        m_cursorSurface->SetColorTable(BuildPalette());
    }
    UpdateScrollBar();
    RenderList(FALSE);
    Invalidate(FALSE);
}

void CEventListWnd::OnMouseMove(UINT flags, CPoint point) {
    if (IFrameServices* frame = GetFrameServices())
        frame->TakeFocusFromToolBars(this);
    CMouseWnd::OnMouseMove(flags, point);
}

void CEventListWnd::OnContextMenu(CWnd*, CPoint) {
    if (IFrameServices* frame = GetFrameServices())
        frame->ShowCustomPopupMenu(&GetEventListPopupMenu());
}

UINT CEventListWnd::OnGetDlgCode() {
    return DLGC_WANTALLKEYS;
}

BOOL CEventListWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    if (message == kReleaseEditorMessage) {
        ReleaseRetiredEditor();
        if (result)
            *result = 0;
        return TRUE;
    }
    if (OnInputMethodMessage(message, lParam)) {
        if (result)
            *result = 0;
        return TRUE;
    }
    return CMouseWnd::OnWndMsg(message, wParam, lParam, result);
}

void CEventListWnd::ReleaseRetiredEditor() {
    m_retiredEditor.reset();
}

void CEventListWnd::OnHeaderColumnResized(CHeaderWnd*, int) {
    RenderList(FALSE);
    BlitList();
}

void CEventListWnd::OnScroll(CScrollWnd*) {
    RenderList(FALSE);
    BlitList();
}

void CEventListWnd::OnScrollEnd(CScrollWnd*) {}

// --- Rows, columns and scrolling ----------------------------------------------------------------

CTrack* CEventListWnd::CurrentTrack() const {
    return CCindelAccessor::GetCurrentTrack();
}

int CEventListWnd::CurrentTrackIndex() {
    const CCindelData* song = CCindelAccessor::GetData();
    return song ? song->GetCurrentTrackIndex() : -1;
}

int CEventListWnd::EventCount() const {
    const CTrack* track = CurrentTrack();
    return track ? track->GetEventCount() : 0;
}

bool CEventListWnd::IsSongPlaying() const {
    return CCindelAccessor::IsPlaying();
}

BOOL CEventListWnd::IsColumnShown(int column) const {
    const CHeaderWnd::CColumn* entry = m_header.GetColumn(column);
    return entry && entry->m_visible ? TRUE : FALSE;
}

CRect CEventListWnd::GetColumnRect(int column) const {
    return m_header.GetColumnRect(column);
}

int CEventListWnd::GetVisibleRowCount() const {
    return m_rowHeight > 0 ? m_listRect.Height() / m_rowHeight : 0;
}

void CEventListWnd::UpdateScrollBar() {
    if (!m_scroll.GetSafeHwnd())
        return;
    const int visible = GetVisibleRowCount();
    const int maximum = std::max(0, EventCount() - visible);
    m_scroll.SetScrollInfo(0, maximum, m_scroll.GetPos(), visible, 1, std::max(visible - 1, 0), FALSE);
    if (m_scroll.IsRangeEmpty())
        m_scroll.SetPos(0, FALSE);
}

BOOL CEventListWnd::ScrollRowIntoView(int row, BOOL toTop, BOOL redraw) {
    if (!m_scroll.GetSafeHwnd() || m_scroll.IsRangeEmpty())
        return FALSE;
    const int top = m_scroll.GetPos();
    const int surfaceRows = m_listSurface->GetHeight() / std::max(1, m_rowHeight);
    const int last = std::max(top, top + surfaceRows - 1);
    const int count = last - top + 1;
    const int margin = count >= 6 ? 3 : 0;
    int newTop = top;
    if (row < top + margin)
        newTop = row - margin;
    else if (row > last - margin)
        newTop = toTop ? row - margin : top + row - (last - margin);
    if (newTop != top && m_scroll.SetPos(newTop, FALSE) && redraw) {
        RenderList(FALSE);
        BlitList();
    }
    return FALSE;
}

int CEventListWnd::RowFromPoint(const CPoint* point, BOOL clamp) const {
    const int count = EventCount();
    const int y = point->y - kHeaderHeight;
    if (y < 0)
        return clamp ? 0 : -1;
    const int row = y / std::max(1, m_rowHeight) + GetTopRow();
    if (row >= count)
        return clamp ? std::max(0, count - 1) : -1;
    return row;
}

CRect CEventListWnd::GetRowRect(int row) const {
    const int y = m_rowHeight * (row - GetTopRow());
    return CRect(0, y, m_listRect.Width(), y + m_rowHeight);
}

CRect CEventListWnd::GetRowRangeRect(const CRange& rows) const {
    if (rows.IsEmpty())
        return CRect(0, 0, 0, 0);
    CRect rect;
    rect.UnionRect(GetRowRect(rows.begin), GetRowRect(rows.end - 1));
    return rect;
}

// --- Cursor -------------------------------------------------------------------------------------

CEventBase* CEventListWnd::GetCursorEvent() const {
    const CTrack* track = CurrentTrack();
    return track && track->IsValidIndex(m_cursorRow) ? track->GetEvent(m_cursorRow) : nullptr;
}

void CEventListWnd::SetCursorRow(int row, BOOL takeTick) {
    m_cursorRow = row;
    const CTrack* track = CurrentTrack();
    if (takeTick && track && track->IsValidIndex(row))
        m_cursorTick = track->GetEvent(row)->GetTick();
}

void CEventListWnd::ShowStatus(const CString& text) {
    if (IFrameServices* frame = GetFrameServices())
        frame->SetMessageText(text);
}

void CEventListWnd::MoveCursorTo(int row, int column, BOOL setAnchor, BOOL update, BOOL showStatus,
                                 BOOL eotColumnFix, BOOL onlyIfChanged) {
    const int count = EventCount();
    row = std::clamp(row, 0, std::max(0, count - 1));
    const CTrack* track = CurrentTrack();
    const bool targetIsEnd =
        track && track->IsValidIndex(row) && track->GetEvent(row)->GetType() == kEventTypeEndOfTrack;
    if (eotColumnFix && targetIsEnd && (m_cursorColumn == kColumnGate || m_cursorColumn == kColumnValue))
        column = kColumnEvent;
    if (onlyIfChanged && row == m_cursorRow && column == m_cursorColumn)
        return;
    if (m_editor)
        CommitEdit(nullptr);
    const int oldRow = m_cursorRow;
    const int oldColumn = m_cursorColumn;
    SetCursorRow(row, TRUE);
    m_cursorColumn = std::clamp(column, 0, kColumnCount - 1);
    // The function-key bar shows velocities in the value column.
    if (IFrameServices* frame = GetFrameServices(); frame && oldColumn != m_cursorColumn)
        frame->RedrawFunctionKeys();
    if (setAnchor)
        m_anchorRow = m_cursorRow;
    ScrollRowIntoView(row, FALSE, update);
    if (update)
        RedrawCursor();
    if (showStatus) {
        if (const CEventBase* event = GetCursorEvent())
            ShowStatus(event->GetDescription());
    }
    if (!IsSongPlaying())
        SyncPlayPositionToCursor(update);
    if (oldRow != m_cursorRow && g_pPianoRollWnd && g_pPianoRollWnd->GetSafeHwnd())
        g_pPianoRollWnd->DrawEventListCursorFrame(TRUE);
}

void CEventListWnd::MoveCursorToTick(int tick, BOOL redraw, BOOL takeTick) {
    const CTrack* track = CurrentTrack();
    if (!track)
        return;
    // The last event at or before tick, found by halving: the row before the first event after
    // it, row 0 when none lies at or before it, and never End of Track while another event is there.
    const int count = track->GetEventCount();
    const int after = tick == INT_MAX ? count : track->FindFirstEventAtTick(tick + 1);
    int i = std::max(after - 1, 0);
    if (i >= count - 1 && count >= 2)
        i = count - 2;
    if (!track->IsValidIndex(i) || i == m_cursorRow)
        return;
    SetCursorRow(i, takeTick);
    m_anchorRow = m_cursorRow;
    ScrollRowIntoView(i, TRUE, redraw);
    if (redraw) {
        RedrawCursor();
        if (g_pPianoRollWnd && g_pPianoRollWnd->GetSafeHwnd())
            g_pPianoRollWnd->DrawEventListCursorFrame(TRUE);
    }
}

BOOL CEventListWnd::IsSyncWithPlayback() const {
    if (m_syncPerMode != 1)
        return m_syncPerform ? TRUE : FALSE;
    return m_syncPerform || !IsSongPlaying() ? TRUE : FALSE;
}

void CEventListWnd::SyncPlayPositionToCursor(BOOL redraw) {
    if (!IsSyncWithPlayback())
        return;
    const CEventBase* event = GetCursorEvent();
    IEditingHost* host = GetEditingHost();
    if (!event || event->GetTick() == host->GetPlayPosition())
        return;
    host->StorePlayPosition(event->GetTick());
    host->UpdateCurrentTimeWnds(false);
    if (CTrackSheet* sheet = CTrackSheet::GetInstance(); sheet && sheet->GetSafeHwnd())
        sheet->UpdatePlayCursor(TRUE, redraw, FALSE);
}

BOOL CEventListWnd::SetPendingRange(int first, int end, int row) {
    if (first == m_pendingFirst && end == m_pendingEnd)
        return FALSE;
    SetCursorRow(row, TRUE);
    m_anchorRow = m_cursorRow;
    m_pendingFirst = first;
    m_pendingEnd = end;
    RenderList(FALSE);
    BlitList();
    SyncPlayPositionToCursor(TRUE);
    return TRUE;
}

BOOL CEventListWnd::TakePendingRange(int* first, int* end, BOOL clear) {
    if (m_pendingFirst >= m_pendingEnd)
        return FALSE;
    *first = m_pendingFirst;
    *end = m_pendingEnd;
    if (clear)
        m_pendingFirst = m_pendingEnd = 0;
    return TRUE;
}

void CEventListWnd::Refresh(BOOL relocate) {
    // "UseBeat" and StepColRight may have changed in the preferences.
    UpdateColumnVisibility();
    UpdateScrollBar();
    if (relocate) {
        // The row number of the old cursor means nothing in another track: find the place again.
        const int previous = m_cursorRow;
        m_cursorRow = -1;
        if (IsSyncWithPlayback())
            MoveCursorToTick(GetEditingHost()->GetPlayPosition(), FALSE, TRUE);
        else
            MoveCursorToTick(m_cursorTick, FALSE, FALSE);
        if (m_cursorRow < 0)
            m_cursorRow = std::clamp(previous, 0, std::max(0, EventCount() - 1));
        m_anchorRow = m_cursorRow;
    }
    RenderList(FALSE);
    BlitList();
}
