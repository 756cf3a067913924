#include "panes/tracklist/TrackSelectWnd.h"

#include <algorithm>

#include "editing/CommandTrack.h"
#include "foundation/IniFile.h"
#include "panes/framework/PaletteQuad.h"
#include "panes/framework/PaneViewServices.h"
#include "panes/framework/TrackSheet.h"
#include "panes/tracklist/TrackListSheet.h"
#include "platform/gui/CmdUI.h"
#include "platform/gui/Cursor.h"
#include "platform/gui/Gdi.h"
#include "platform/gui/VirtualKeys.h"
#include "resources/CommandIds.h"
#include "song/CindelData.h"
#include "song/Track.h"
#include "ui/controls/BmpDC.h"
#include "ui/controls/CursorManager.h"
#include "ui/controls/TextFit.h"
#include "ui/controls/WindowHelpers.h"
#include "ui/frame/CommandMap.h"
#include "ui/frame/FrameServices.h"

namespace {

CTrackSelectWnd* g_trackSelect = nullptr;

constexpr const char* kSection = "TrackSelect";
constexpr int kCursorTrackDrag = 3;

const SCommandEntry<CTrackSelectWnd> kCommands[] = {
    {CTrackSelectWnd::kToggleCommand, CTrackSelectWnd::kToggleCommand, &CTrackSelectWnd::OnToggleCommand,
     &CTrackSelectWnd::OnUpdateToggleCommand},
};

} // namespace

CTrackSelectWnd::CTrackSelectWnd(CTrackSheet* sheet) : m_sheet(sheet) {
    g_trackSelect = this;
}

CTrackSelectWnd::~CTrackSelectWnd() {
    if (g_trackSelect == this)
        g_trackSelect = nullptr;
}

CTrackSelectWnd* CTrackSelectWnd::GetInstance() {
    return g_trackSelect;
}

BOOL CTrackSelectWnd::Create(CWnd* parent) {
    if (!CWnd::CreateEx(WS_EX_STATICEDGE, RegisterPlainWndClass(), "",
                        WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), parent, 0))
        return FALSE;
    m_vscroll.Create(CRect(0, 0, 0, 0), this, FALSE, this);
    SetTool(std::make_unique<CTrackSelectTool>(this));
    if (CTrackListSheet* list = CTrackListSheet::GetInstance())
        m_rowHeight = std::max(1, list->GetRowHeight());
    return TRUE;
}

void CTrackSelectWnd::ExchangeLayout(CIniFile* file, BOOL save) {
    STrackSheetSlots& slots = m_sheet->GetLayout();
    const bool store = save != FALSE;
    file->ExchangeBool(store, kSection, "Visible", &slots.trackSelectShown);
    BYTE position = static_cast<BYTE>(slots.trackSelectPosition);
    file->ExchangeByte(store, kSection, "Position", &position);
    file->ExchangeInt(store, kSection, "Width", &slots.trackSelectWidth);
    if (!store) {
        slots.trackSelectPosition =
            position <= STrackSheetSlots::kTrackSelectLeft ? position : STrackSheetSlots::kTrackSelectLeft;
        slots.trackSelectWidth = std::max(slots.trackSelectWidth, CTrackSheet::kMinimumPaneSize);
    }
}

bool CTrackSelectWnd::IsShown() const {
    return m_sheet->GetLayout().trackSelectShown && GetSafeHwnd() && IsWindowVisible();
}

int CTrackSelectWnd::GetHeaderHeight() const {
    return m_sheet->GetLayout().trackSelectPosition == STrackSheetSlots::kTrackSelectBelowList
               ? 0
               : kHeaderHeight;
}

int CTrackSelectWnd::GetPlayColumnWidth() const {
    return CTrackListSheet::kMuteWidth;
}

// --- Geometry -----------------------------------------------------------------------------------

int CTrackSelectWnd::HitTest(CPoint point) const {
    const int header = GetHeaderHeight();
    if (point.x < m_listRect.left || point.x >= m_listRect.right)
        return kAreaOutside;
    if (point.y < header)
        return point.y >= 0 ? kAreaHeader : kAreaOutside;
    const CCindelData* song = GetData();
    const int count = song ? song->GetTrackCount() : 0;
    if (point.y >= header + (count - GetFirstRow()) * m_rowHeight)
        return kAreaOutside;
    if (point.x >= m_listRect.right - GetPlayColumnWidth() - m_listRect.left)
        return kAreaPlayColumn;
    return kAreaRow;
}

int CTrackSelectWnd::RowFromY(int y, BOOL clamp) const {
    int row = GetFirstRow() + (y - GetHeaderHeight()) / m_rowHeight;
    if (clamp) {
        const CCindelData* song = GetData();
        row = std::clamp(row, 0, std::max(0, (song ? song->GetTrackCount() : 0) - 1));
    }
    return row;
}

int CTrackSelectWnd::InsertRowFromY(int y) const {
    const CCindelData* song = GetData();
    const int row = GetFirstRow() + (y + m_rowHeight / 2 - GetHeaderHeight()) / m_rowHeight;
    return std::clamp(row, 0, song ? song->GetTrackCount() : 0);
}

int CTrackSelectWnd::RowToY(int row) const {
    return GetHeaderHeight() + (row - GetFirstRow()) * m_rowHeight;
}

void CTrackSelectWnd::DrawInsertLine(int row) {
    if (m_surface.GetBitmap())
        m_surface.InvertRect(0, RowToY(row) - 1, m_surface.GetWidth(), 3);
}

void CTrackSelectWnd::Relayout() {
    if (!GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    const CCindelData* song = GetData();
    const int count = song ? song->GetTrackCount() : 0;
    const int visible = std::max(0, (client.Height() - GetHeaderHeight()) / m_rowHeight);
    const int max = std::max(0, count - visible);
    m_vscroll.SetScrollInfo(0, max, m_vscroll.GetPos(), visible, 1, std::max(1, visible), FALSE);
    m_listRect = client;
    if (max > 0) {
        const int bar = GetSystemMetrics(SM_CXVSCROLL);
        m_vscroll.SetWindowPos(nullptr, client.right - bar, 0, bar, client.Height(),
                               SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        m_listRect.right = std::max(m_listRect.left, client.right - bar);
    } else {
        m_vscroll.ShowWindow(SW_HIDE);
    }
    if (m_listRect.IsRectEmpty()) {
        m_surface.Destroy();
        return;
    }
    if (!m_surface.GetBitmap() || m_surface.GetWidth() != m_listRect.Width() ||
        m_surface.GetHeight() != m_listRect.Height()) {
        if (m_surface.Create(m_listRect.Width(), m_listRect.Height(), 8))
            ApplyPalette();
    }
}

void CTrackSelectWnd::ApplyPalette() {
    CTrackListSheet* list = CTrackListSheet::GetInstance();
    if (list && m_surface.GetBitmap())
        m_surface.SetColorTable(list->GetPalette());
}

// --- Drawing ------------------------------------------------------------------------------------

void CTrackSelectWnd::RenderRows() {
    CTrackListSheet* list = CTrackListSheet::GetInstance();
    const CCindelData* song = GetData();
    if (!list || !song || !m_surface.GetBitmap() || !m_sheet->GetLayout().trackSelectShown)
        return;
    using Sheet = CTrackListSheet;
    CDibSection_8& surface = m_surface;
    surface.ResetClip();
    const int width = surface.GetWidth();
    const int height = surface.GetHeight();
    const int header = GetHeaderHeight();
    const int h = m_rowHeight;
    const int play = GetPlayColumnWidth();
    const RGBQUAD* palette = list->GetPalette();

    CBmpDC dc(surface.GetBitmap());
    // The rows are the track list's name cells: the same height, the font fitted to it there
    // (a pixel smaller for the smallest rows, smaller still while the ink of both lines would
    // not fit) and the lines placed by where that font's ink falls.
    CFont* font = list->GetLabelFont();
    const SInkExtent nameInk = list->GetNameInk();
    const SInkExtent portInk = list->GetPortInk();
    const int nameHeight = list->GetLabelNameHeight(h);
    CFont* oldFont = font->GetSafeHandle() ? dc.SelectObject(font) : nullptr;
    dc.SetBkMode(TRANSPARENT);
    if (header > 0) {
        surface.FillRect(0, 0, width, header - 1, Sheet::kIndexFace);
        surface.DrawHLine(0, header - 1, width, Sheet::kIndexShadow);
    }
    const char* format = "  Port%c  Ch.%02d";
    CString sample;
    sample.Format(format, 'A', 0);
    if (dc.GetTextExtent(sample).cx >= width - play - 1)
        format = "  %c-%02d";

    const CTrack* current = song->GetCurrentTrack();
    const CPianoRollOnionskin* skin = current ? current->GetOnionskin() : nullptr;
    CWordArray skinTracks;
    if (skin && skin->m_bOn)
        skin->GetSkinTracks(&skinTracks, song, FALSE);

    const int count = song->GetTrackCount();
    int y = header;
    int bottom = header;
    for (int row = GetFirstRow(); row < count && y < height; ++row) {
        const CTrack* track = song->GetTrack(row);
        BYTE fill = (row & 1) ? Sheet::kIndexOddRow : Sheet::kIndexEvenRow;
        COLORREF text = QuadToColor(palette[Sheet::kIndexBlack]);
        COLORREF second = RGB(150, 150, 150);
        if (row == song->GetCurrentTrackIndex()) {
            fill = Sheet::kIndexCurrent;
            text = second = QuadToColor(palette[Sheet::kIndexEvenRow]);
        } else if (song->GetTrackLabels().Contains(static_cast<WORD>(row))) {
            fill = Sheet::kIndexLabelSelected;
            text = second = QuadToColor(palette[Sheet::kIndexEvenRow]);
        }
        surface.FillRect(0, y + 1, width, h - 1, fill);
        surface.DrawHLine(0, y, width, Sheet::kIndexSeparator);
        // The play column shows the onion-skin colour of a shown track.
        int onion = -1;
        if (skin && skin->m_bOn && skin->m_nMode == CPianoRollOnionskin::kModeSameColor) {
            if (track->GetOnionSkinColor() != 255)
                onion = track->GetOnionSkinColor() % 7;
        } else {
            for (int i = 0; i < skinTracks.GetSize(); ++i) {
                if (skinTracks[i] == row && row != song->GetCurrentTrackIndex())
                    onion = track->GetOnionSkinColor() != 255 ? track->GetOnionSkinColor() % 7 : i % 7;
            }
        }
        if (onion >= 0)
            surface.FillRect(width - play, y + 1, play, h - 1,
                             static_cast<BYTE>(Sheet::kIndexOnionFirst + onion));
        CString name = track->GetName();
        if (!track->GetProgramName().IsEmpty())
            name.Format("%s (%s)", track->GetName().GetString(), track->GetProgramName().GetString());
        const CRect upper(1, y + 1, width - play, y + 1 + nameHeight);
        dc.SetTextColor(text);
        DrawTextInBox(&dc, name, upper, nameInk, DT_END_ELLIPSIS);
        if (!track->IsConductor()) {
            CString port;
            port.Format(format, 'A' + std::clamp(track->GetPort(), 0, 25), track->GetChannel() + 1);
            const CRect lower(1, upper.bottom, width - play, y + h);
            dc.SetTextColor(second);
            DrawTextInBox(&dc, port, lower, portInk, DT_END_ELLIPSIS);
            if (track->IsPlay()) {
                if (CDibSection* icon = list->GetPerformIcon())
                    surface.CopyTransparent(width - play + (play - Sheet::kIconSize) / 2,
                                            y + (h - Sheet::kIconSize) / 2, Sheet::kIconSize,
                                            Sheet::kIconSize, icon, 0, 0, Sheet::kIndexIconKey);
            }
        }
        y += h;
        bottom = std::min(y, height);
    }
    if (y < height) {
        surface.DrawHLine(0, y, width, Sheet::kIndexShadow);
        surface.FillRect(0, y + 1, width, height - y - 1, Sheet::kIndexFace);
    }
    surface.DrawVLine(width - play - 1, header, bottom - header, Sheet::kIndexSeparator);
    if (oldFont)
        dc.SelectObject(oldFont);
}

void CTrackSelectWnd::Blit() {
    if (!GetSafeHwnd() || !m_surface.GetBitmap())
        return;
    CClientDC dc(this);
    m_surface.Draw(dc, m_listRect.left, m_listRect.top);
}

void CTrackSelectWnd::Refresh() {
    if (!IsShown())
        return;
    if (CTrackListSheet* list = CTrackListSheet::GetInstance())
        m_rowHeight = std::max(1, list->GetRowHeight());
    Relayout();
    RenderRows();
    Blit();
}

void CTrackSelectWnd::OnPaint() {
    CPaintDC dc(this);
    if (m_surface.GetPixels())
        m_surface.Draw(dc, m_listRect.left, m_listRect.top);
}

void CTrackSelectWnd::OnSize(UINT type, int cx, int cy) {
    CMouseWnd::OnSize(type, cx, cy);
    if (!m_vscroll.GetSafeHwnd())
        return;
    Relayout();
    RenderRows();
    Invalidate(FALSE);
}

void CTrackSelectWnd::OnScroll(CScrollWnd*) {
    RenderRows();
    Blit();
}

BOOL CTrackSelectWnd::OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) {
    if (DispatchCommandMap(this, kCommands, id, code, extra, handlerInfo))
        return TRUE;
    return CMouseWnd::OnCmdMsg(id, code, extra, handlerInfo);
}

void CTrackSelectWnd::OnToggleCommand(UINT) {
    STrackSheetSlots& slots = m_sheet->GetLayout();
    slots.trackSelectShown = !slots.trackSelectShown;
    m_sheet->RecalcLayout(FALSE);
    Refresh();
}

void CTrackSelectWnd::OnUpdateToggleCommand(CCmdUI* cmdUI) {
    cmdUI->Enable(TRUE);
    cmdUI->SetCheck(m_sheet->GetLayout().trackSelectShown ? 1 : 0);
}

// --- The tool -----------------------------------------------------------------------------------

CWnd* CTrackSelectTool::GetWnd() {
    return m_pane;
}

BOOL CTrackSelectTool::OnSetCursor() {
    CPoint point;
    GetCursorPos(&point);
    m_pane->ScreenToClient(&point);
    if (m_pane->HitTest(point) != CTrackSelectWnd::kAreaPlayColumn)
        return FALSE;
    SetCursor(LoadCursor(nullptr, IDC_HAND));
    return TRUE;
}

BOOL CTrackSelectTool::OnLButtonDown(UINT& flags, CPoint& point) {
    if (IsDragging(kButtonRight) || IsDragging(kButtonMiddle))
        return CancelDrag();
    IPaneViewServices* view = GetPaneViewServices();
    const CCindelData* song = GetData();
    const int area = m_pane->HitTest(point);
    const int row = m_pane->RowFromY(point.y, TRUE);
    if (area == CTrackSelectWnd::kAreaPlayColumn) {
        ToggleTrackMute(row);
        return TRUE;
    }
    if (area == CTrackSelectWnd::kAreaRow && view && song) {
        if (flags & (MK_CONTROL | MK_SHIFT)) {
            OnionskinGesture(row, (flags & MK_CONTROL) != 0);
            BeginDrag(kButtonLeft, kDragOnionskin);
            return TRUE;
        }
        m_pendingTrack = -1;
        if (row == song->GetCurrentTrackIndex() || song->GetTrackLabels().Contains(static_cast<WORD>(row)))
            m_pendingTrack = row;
        else
            view->SetCurrentTrack(row, TRUE);
        BeginDrag(kButtonLeft, kDragMove);
        m_judge.Start(point);
        m_insertRow = -1;
        return TRUE;
    }
    return CCindelTool::OnLButtonDown(flags, point);
}

BOOL CTrackSelectTool::OnLButtonDblClk(UINT& flags, CPoint& point) {
    const int area = m_pane->HitTest(point);
    const int row = m_pane->RowFromY(point.y, TRUE);
    if (area == CTrackSelectWnd::kAreaPlayColumn) {
        ToggleTrackMute(row);
        return TRUE;
    }
    if (area == CTrackSelectWnd::kAreaRow) {
        if (flags & (MK_CONTROL | MK_SHIFT)) {
            OnionskinGesture(row, (flags & MK_CONTROL) != 0);
            BeginDrag(kButtonLeft, kDragOnionskin);
        } else if (IPaneViewServices* view = GetPaneViewServices()) {
            view->SetCurrentTrack(row, TRUE);
        }
        return TRUE;
    }
    return CCindelTool::OnLButtonDblClk(flags, point);
}

BOOL CTrackSelectTool::OnRButtonDown(UINT& flags, CPoint& point) {
    if (IsDragging(kButtonAny))
        return CCindelTool::OnRButtonDown(flags, point);
    const int area = m_pane->HitTest(point);
    const int row = m_pane->RowFromY(point.y, TRUE);
    const CCindelData* song = GetData();
    if (area == CTrackSelectWnd::kAreaRow && song) {
        if (row != song->GetCurrentTrackIndex() && !song->GetTrackLabels().Contains(static_cast<WORD>(row))) {
            if (IPaneViewServices* view = GetPaneViewServices())
                view->SetCurrentTrack(row, TRUE);
        }
        if (IFrameServices* frame = GetFrameServices())
            frame->ShowContextMenu(kPopupTrackSelect);
        return TRUE;
    }
    if (area == CTrackSelectWnd::kAreaPlayColumn) {
        SoloTrack(row);
        return TRUE;
    }
    return CCindelTool::OnRButtonDown(flags, point);
}

BOOL CTrackSelectTool::OnRButtonDblClk(UINT& flags, CPoint& point) {
    if (m_pane->HitTest(point) == CTrackSelectWnd::kAreaPlayColumn) {
        SoloTrack(m_pane->RowFromY(point.y, TRUE));
        return TRUE;
    }
    return CCindelTool::OnRButtonDblClk(flags, point);
}

BOOL CTrackSelectTool::OnDragMove(CPoint& point) {
    if (GetDragOperation() == kDragMove) {
        if (!m_judge.IsStarted()) {
            if (!m_judge.Judge(point))
                return TRUE;
            CCursorManager* cursors = GetCursorManager();
            SetCursor(cursors ? cursors->GetCursor(kCursorTrackDrag) : LoadCursor(nullptr, IDC_ARROW));
        }
        const int row = m_pane->InsertRowFromY(point.y);
        if (row != m_insertRow) {
            if (m_insertRow >= 0)
                m_pane->DrawInsertLine(m_insertRow);
            m_insertRow = row;
            m_pane->DrawInsertLine(row);
            m_pane->Blit();
        }
        return TRUE;
    }
    if (GetDragOperation() == kDragOnionskin && m_rangeDrag) {
        const int target = m_pane->RowFromY(point.y, TRUE);
        while (m_anchorRow != target) {
            m_anchorRow += target > m_anchorRow ? 1 : -1;
            OnionskinStep(m_anchorRow);
        }
        return TRUE;
    }
    return FALSE;
}

BOOL CTrackSelectTool::OnDragEnd(CPoint&) {
    const WORD operation = GetDragOperation();
    EndDrag();
    m_dragOperation = kDragNone;
    if (operation == kDragMove) {
        if (!m_judge.IsStarted()) {
            if (m_pendingTrack >= 0) {
                if (IPaneViewServices* view = GetPaneViewServices())
                    view->SetCurrentTrack(m_pendingTrack, TRUE);
            }
        } else if (m_insertRow >= 0) {
            m_pane->DrawInsertLine(m_insertRow);
            m_pane->Blit();
            const int row = m_insertRow;
            m_insertRow = -1;
            ExecuteCommand(new CCommandTrackMove(row), true, true);
        }
        m_pendingTrack = -1;
        m_insertRow = -1;
        return TRUE;
    }
    return operation == kDragOnionskin;
}

BOOL CTrackSelectTool::CancelDrag() {
    const WORD operation = GetDragOperation();
    if (!IsDragging(kButtonAny))
        return FALSE;
    EndDrag();
    m_dragOperation = kDragNone;
    if (operation == kDragMove && m_insertRow >= 0) {
        m_pane->DrawInsertLine(m_insertRow);
        m_pane->Blit();
        m_insertRow = -1;
    } else if (operation == kDragOnionskin) {
        if (CTrackSheet* sheet = CTrackSheet::GetInstance())
            sheet->ApplyOnionskin(&m_savedSkin);
    }
    return TRUE;
}

BOOL CTrackSelectTool::DrawDragFeedback() {
    if (GetDragOperation() == kDragMove && m_insertRow >= 0)
        m_pane->DrawInsertLine(m_insertRow);
    return TRUE;
}

BOOL CTrackSelectTool::GetAutoScrollArea(CRect* area, BOOL* horizontal, BOOL* vertical) {
    if (GetDragOperation() != kDragMove && GetDragOperation() != kDragOnionskin)
        return FALSE;
    *area = m_pane->GetListRect();
    *horizontal = FALSE;
    *vertical = TRUE;
    return TRUE;
}

CPoint CTrackSelectTool::GetScrollPos() {
    return CPoint(0, m_pane->GetFirstRow());
}

CPoint CTrackSelectTool::GetAutoScrollPos() {
    CRect area;
    BOOL horizontal = FALSE;
    BOOL vertical = FALSE;
    CPoint position = GetScrollPos();
    if (!GetAutoScrollArea(&area, &horizontal, &vertical))
        return position;
    CPoint point;
    GetCursorPos(&point);
    m_pane->ScreenToClient(&point);
    CScrollWnd* bar = m_pane->GetScrollWnd();
    if (point.y < area.top)
        position.y = bar->ClampPos(position.y - 1);
    else if (point.y >= area.bottom)
        position.y = bar->ClampPos(position.y + 1);
    return position;
}

void CTrackSelectTool::SetScrollPos(int, int y) {
    if (!m_pane->GetScrollWnd()->SetPos(y, FALSE))
        return;
    m_pane->RenderRows();
    DrawDragFeedback();
    m_pane->Blit();
}

// --- Onion skin -----------------------------------------------------------------------------------

namespace {

// The current track's skin with tracks as its list, on and listed, applied through the sheet.
void ApplySkinTracks(const CWordArray& tracks) {
    const CTrack* current = CCindelAccessor::GetCurrentTrack();
    CTrackSheet* sheet = CTrackSheet::GetInstance();
    if (!current || !current->GetOnionskin() || !sheet)
        return;
    CPianoRollOnionskin skin(*current->GetOnionskin());
    skin.m_tracks.Copy(tracks);
    skin.m_nMode = CPianoRollOnionskin::kModeListed;
    skin.m_bOn = 1;
    skin.SortTracks();
    sheet->ApplyOnionskin(&skin);
}

} // namespace

bool CTrackSelectWnd::ClickOnionskinTrack(int track, bool control, bool* added) {
    *added = false;
    const CTrack* current = CCindelAccessor::GetCurrentTrack();
    const CPianoRollOnionskin* skin = current ? current->GetOnionskin() : nullptr;
    if (!skin || skin->m_nMode == CPianoRollOnionskin::kModeSameColor)
        return false;
    CWordArray shown;
    if (skin->m_bOn)
        skin->GetSkinTracks(&shown, CCindelAccessor::GetData(), FALSE);
    CWordArray tracks;
    if (control) {
        tracks.Copy(shown);
        int found = -1;
        for (int i = 0; i < tracks.GetSize(); ++i) {
            if (tracks[i] == track)
                found = i;
        }
        if (found >= 0) {
            tracks.RemoveAt(found);
        } else {
            tracks.Add(static_cast<WORD>(track));
            *added = true;
        }
    } else if (!(shown.GetSize() == 1 && shown[0] == track)) {
        tracks.Add(static_cast<WORD>(track));
    }
    ApplySkinTracks(tracks);
    return true;
}

void CTrackSelectTool::OnionskinGesture(int row, bool control) {
    m_rangeDrag = 0;
    m_adding = 0;
    const CTrack* current = GetCurrentTrack();
    const CPianoRollOnionskin* skin = current ? current->GetOnionskin() : nullptr;
    if (!skin)
        return;
    m_savedSkin = *skin;
    m_anchorRow = row;
    bool added = false;
    if (CTrackSelectWnd::ClickOnionskinTrack(row, control, &added) && control) {
        m_rangeDrag = 1;
        m_adding = added ? 1 : 0;
    }
}

void CTrackSelectTool::OnionskinStep(int row) {
    const CTrack* current = GetCurrentTrack();
    const CPianoRollOnionskin* skin = current ? current->GetOnionskin() : nullptr;
    if (!skin)
        return;
    CWordArray tracks;
    if (skin->m_bOn)
        skin->GetSkinTracks(&tracks, GetData(), FALSE);
    int found = -1;
    for (int i = 0; i < tracks.GetSize(); ++i) {
        if (tracks[i] == row)
            found = i;
    }
    if (m_adding && found < 0)
        tracks.Add(static_cast<WORD>(row));
    else if (!m_adding && found >= 0)
        tracks.RemoveAt(found);
    else
        return;
    ApplySkinTracks(tracks);
}
