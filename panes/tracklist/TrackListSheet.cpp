#include "panes/tracklist/TrackListSheet.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <utility>
#include <vector>

#include "editing/EditingServices.h"
#include "editing/SelectionTrack.h"
#include "foundation/IniFile.h"
#include "panes/framework/CindelTool.h"
#include "panes/framework/PaneViewServices.h"
#include "panes/framework/TrackSheet.h"
#include "panes/tracklist/TrackListSelectionPanes.h"
#include "panes/tracklist/TrackListTool.h"
#include "panes/tracklist/TrackListToolSelect.h"
#include "platform/gui/CmdUI.h"
#include "platform/gui/FrameWnd.h"
#include "platform/gui/Gdi.h"
#include "platform/gui/VirtualKeys.h"
#include "resources/CommandIds.h"
#include "song/CindelData.h"
#include "song/Track.h"
#include "ui/controls/WindowHelpers.h"
#include "ui/frame/CommandMap.h"
#include "ui/frame/CustomToolBar.h"
#include "ui/frame/FrameServices.h"
#include "ui/frame/ToolBarButtons.h"

CQuantize CTrackListSheet::s_quantize(CTrackListSheet::kMeasureRow);
bool CTrackListSheet::s_tickQuantize = true;

const int CTrackListSheet::kXZoomSteps[6] = {1, 2, 3, 6, 12, 24};
const int CTrackListSheet::kYZoomSteps[10] = {20, 22, 24, 26, 28, 30, 34, 38, 48, 72};

namespace {

CTrackListSheet* g_trackListSheet = nullptr;

constexpr const char* kIniFileName = "TrackListSheet.ini";
constexpr const char* kSection = "General";
constexpr const char* kLayoutSection = "TrackList";
constexpr UINT kChildPlacement = SWP_NOZORDER | SWP_SHOWWINDOW | SWP_NOACTIVATE;

int TicksToUnits(long long tick, int resolution) {
    return static_cast<int>(std::clamp(tick * CTrackListSheet::kUnitsPerBeat / resolution, 0LL,
                                       static_cast<long long>(INT_MAX - CTrackListSheet::kScrollMargin)));
}

const SCommandEntry<CTrackListSheet> kCommands[] = {
    {CTrackListSheet::kZoomXInCommand, CTrackListSheet::kZoomYOutCommand, &CTrackListSheet::OnCmdZoom,
     &CTrackListSheet::OnCmdUpdateZoom},
    {ID_TOOLS_PEN, ID_TOOLS_PEN, &CTrackListSheet::OnCmdDisabled, &CTrackListSheet::OnCmdUpdateDisabled},
    {ID_TOOLS_SELECT, ID_TOOLS_ERASER, &CTrackListSheet::OnCmdTool, &CTrackListSheet::OnCmdUpdateTool},
    {ID_TOOLS_TICK_QUANTIZE, ID_TOOLS_TICK_QUANTIZE, &CTrackListSheet::OnCmdTickQuantize,
     &CTrackListSheet::OnCmdUpdateTickQuantize},
    {ID_TOOLS_GATE_QUANTIZE, ID_TOOLS_GATE_QUANTIZE, &CTrackListSheet::OnCmdDisabled,
     &CTrackListSheet::OnCmdUpdateDisabled},
    {ID_EDIT_SELECT_ALL, ID_EDIT_SELECT_ALL, &CTrackListSheet::OnCmdSelectAll, nullptr},
};

} // namespace

// --- Construction -------------------------------------------------------------------------------

CTrackListSheet::CTrackListSheet() {
    g_trackListSheet = this;
    m_xZoom.SetSteps(kXZoomSteps, 6);
    m_yZoom.SetSteps(kYZoomSteps, 10);
    ExchangeSettings(false);
}

CTrackListSheet::~CTrackListSheet() {
    ExchangeSettings(true);
    if (GetSelectionPanes() == GetTrackListSelectionPanes())
        SetSelectionPanes(m_previousSelectionPanes ? m_previousSelectionPanes : GetPianoRollSelectionPanes());
    if (g_trackListSheet == this)
        g_trackListSheet = nullptr;
}

CTrackListSheet* CTrackListSheet::GetInstance() {
    return g_trackListSheet;
}

void CTrackListSheet::ExchangeSettings(bool save) {
    CIniFile ini(kIniFileName, CIniFile::kUserFolder);
    ini.ExchangeBool(save, kSection, "BGLightOnEventMeas", &m_settings.bgLightOnEventMeasure);
    ini.ExchangeByte(save, kSection, "XZoomScroll", &m_settings.xZoomScroll);
    ini.ExchangeByte(save, kSection, "CursorMode", &m_settings.cursorMode);
    ini.ExchangeInt(save, kSection, "CYTrack", &m_cyTrack);
    if (!save) {
        // The row height divides every row computation; the other two choose among few cases.
        m_cyTrack = std::clamp(m_cyTrack, 1, 1000);
        m_settings.xZoomScroll = std::min<BYTE>(m_settings.xZoomScroll, 4);
        m_settings.cursorMode = std::min<BYTE>(m_settings.cursorMode, 2);
    }
}

void CTrackListSheet::ExchangeLayout(CIniFile& file, bool save) {
    file.ExchangeInt(save, kLayoutSection, "CXAllSel", &m_cxAllSel);
    file.ExchangeInt(save, kLayoutSection, "CXBeat", &m_cxBeat);
    if (!save) {
        m_cxAllSel = std::clamp(m_cxAllSel, 0, 48);
        m_cxBeat = std::clamp(m_cxBeat, 1, 24);
        if (GetSafeHwnd()) {
            UpdateHScrollRange(false);
            DrawRoll();
            DrawLabels();
            Blit(true, true);
        }
    }
}

BOOL CTrackListSheet::Create(CWnd* parent) {
    if (!CWnd::CreateEx(WS_EX_STATICEDGE, RegisterPlainWndClass(), "",
                        WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), parent, 0))
        return FALSE;
    SetTool(ID_TOOLS_SELECT);
    const CRect none(0, 0, 0, 0);
    m_hscroll.Create(none, this, TRUE, this);
    m_vscroll.Create(none, this, FALSE, this);
    if (IFrameServices* frame = GetFrameServices()) {
        CImageList* images = &frame->GetImageList();
        const UINT commands[4] = {kZoomXInCommand, kZoomXOutCommand, kZoomYInCommand, kZoomYOutCommand};
        for (int i = 0; i < 4; ++i) {
            CFlatButton& button = m_zoomButtons[i];
            if (button.CreateWithImage(CRect(0, 0, 1, 1), this, commands[i], images,
                                       i % 2 == 0 ? kZoomInImage : kZoomOutImage))
                button.SetStyle(button.GetFlatStyle() | CFlatButton::kStyleAlwaysRaised);
        }
    }
    m_corner.Create(RegisterPlainWndClass(), "", WS_CHILD | WS_VISIBLE, none, this, 0);
    m_font.CreateFont(12, 0, 0, 0, 400, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "MS UI Gothic");
    m_labelFontRowHeight = -1;
    return TRUE;
}

void CTrackListSheet::OnDestroy() {
    m_rollSurface.Destroy();
    m_labelSurface.Destroy();
    CCindelViewSheet::OnDestroy();
}

void CTrackListSheet::SetTool(UINT id) {
    const CMouseTool* current = GetTool();
    if (current && current->GetToolId() == id)
        return;
    std::unique_ptr<CMouseTool> tool;
    if (id == ID_TOOLS_SELECT)
        tool = std::make_unique<CTrackListToolSelect>(this);
    else if (id == ID_TOOLS_ERASER)
        tool = std::make_unique<CTrackListToolEraser>(this);
    else
        return;
    tool->SetToolId(id);
    CMouseWnd::SetTool(std::move(tool));
}

// --- Layout -------------------------------------------------------------------------------------

CRect CTrackListSheet::GetRollRect() const {
    return m_rollRect;
}

void CTrackListSheet::RecalcLayout() {
    CRect client;
    GetClientRect(&client);
    const int a = GetSystemMetrics(SM_CYHSCROLL);
    const int b = GetSystemMetrics(SM_CXVSCROLL);
    const int right = client.right;
    const int bottom = client.bottom;
    SetRedraw(FALSE);
    auto place = [](CWnd& window, int x, int y, int cx, int cy) {
        if (window.GetSafeHwnd())
            window.SetWindowPos(nullptr, x, y, std::max(0, cx), std::max(0, cy), kChildPlacement);
    };
    place(m_hscroll, 0, bottom - a, right - 2 * a - b, a);
    place(m_zoomButtons[0], right - 2 * a - b, bottom - a, a, a);
    place(m_zoomButtons[1], right - a - b, bottom - a, a, a);
    place(m_vscroll, right - b, 0, b, bottom - a - 2 * b);
    place(m_zoomButtons[2], right - b, bottom - a - 2 * b, b, b);
    place(m_zoomButtons[3], right - b, bottom - a - b, b, b);
    place(m_corner, right - b, bottom - a, b, a);
    const int paneRight = std::max(0, right - b);
    const int paneBottom = std::max(0, bottom - a);
    m_labelRect = CRect(0, 0, std::min(kLabelWidth, paneRight), paneBottom);
    m_rollRect = CRect(m_labelRect.right, 0, std::max(m_labelRect.right, paneRight), paneBottom);
    SetRedraw(TRUE);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void CTrackListSheet::RecreateSurfaces() {
    auto make = [this](CDibSection_8& surface, const CRect& rect) {
        if (rect.IsRectEmpty()) {
            surface.Destroy();
            return;
        }
        if (surface.GetBitmap() && surface.GetWidth() == rect.Width() && surface.GetHeight() == rect.Height())
            return;
        if (surface.Create(rect.Width(), rect.Height(), 8))
            surface.SetColorTable(GetPalette());
    };
    make(m_rollSurface, m_rollRect);
    make(m_labelSurface, m_labelRect);
}

void CTrackListSheet::OnSize(UINT type, int cx, int cy) {
    CCindelViewSheet::OnSize(type, cx, cy);
    if (!m_hscroll.GetSafeHwnd())
        return;
    RecalcLayout();
    UpdateVScrollRange();
    RecreateSurfaces();
    DrawRoll();
    DrawLabels();
    Invalidate(FALSE);
    UpdateHScrollRange(false);
}

void CTrackListSheet::OnPaint() {
    CPaintDC dc(this);
    if (m_rollSurface.GetPixels())
        m_rollSurface.Draw(dc, m_rollRect.left, m_rollRect.top);
    if (m_labelSurface.GetPixels())
        m_labelSurface.Draw(dc, m_labelRect.left, m_labelRect.top);
}

// --- Coordinates ----------------------------------------------------------------------------------

int CTrackListSheet::GetTrackCount() const {
    const CCindelData* song = GetData();
    return song ? song->GetTrackCount() : 0;
}

int CTrackListSheet::GetLeftTick() const {
    return static_cast<int>(static_cast<long long>(m_hscroll.GetPos()) * GetResolution() / kUnitsPerBeat);
}

int CTrackListSheet::TickToX(int tick) const {
    const long long x = (static_cast<long long>(tick) - GetLeftTick()) * m_cxBeat / GetResolution();
    return static_cast<int>(
        std::clamp(x, static_cast<long long>(INT_MIN / 2), static_cast<long long>(INT_MAX / 2)));
}

int CTrackListSheet::GetResolution() const {
    const CCindelData* song = GetData();
    return song ? std::max(1, song->GetResolution()) : CCindelData::kDefaultResolution;
}

int CTrackListSheet::XToTick(int x) const {
    const CCindelData* song = GetData();
    const int res = GetResolution();
    const int left = GetLeftTick();
    int start = 0;
    if (song) {
        int measure = 0;
        int inMeasure = 0;
        start = song->TickToMeasureTick(left, &measure, &inMeasure);
    }
    const long long beat = std::max(1, m_cxBeat);
    const long long value =
        start + res * ((static_cast<long long>(x) - kLabelWidth) + beat * (left - start) / res) / beat;
    return static_cast<int>(
        std::clamp(value, static_cast<long long>(INT_MIN / 2), static_cast<long long>(INT_MAX / 2)));
}

int CTrackListSheet::TrackToY(int track) const {
    return kHeaderHeight + (track - GetFirstTrack()) * m_cyTrack;
}

int CTrackListSheet::YToTrack(int y, bool clamp) const {
    // Rows above the header count as negative, as a division toward zero would not give.
    int track = (y - kHeaderHeight) / m_cyTrack + GetFirstTrack();
    if (clamp)
        track = std::clamp(track, 0, std::max(0, GetTrackCount() - 1));
    return track;
}

int CTrackListSheet::YToTrackBoundary(int y) const {
    const int boundary = (m_cyTrack / 2 + y - kHeaderHeight) / m_cyTrack + GetFirstTrack();
    return std::clamp(boundary, 0, GetTrackCount());
}

TrackListArea CTrackListSheet::HitTestArea(const CPoint& point) const {
    const int x = point.x;
    const int y = point.y;
    const int rollRight = m_rollRect.right;
    if (x >= kLabelWidth && x < rollRight && y >= 0 && y < kHeaderHeight)
        return kTrackListAreaHeader;
    const int rowsBottom = kHeaderHeight + (GetTrackCount() - GetFirstTrack()) * m_cyTrack;
    if (y >= kHeaderHeight && y < rowsBottom) {
        if (x >= 0 && x < kLabelWidth) {
            if (x < m_cxAllSel)
                return kTrackListAreaSelectStrip;
            return x < kLabelWidth - kMuteWidth ? kTrackListAreaName : kTrackListAreaMute;
        }
        if (x >= kLabelWidth && x < rollRight)
            return kTrackListAreaCells;
    }
    return kTrackListAreaNone;
}

// --- Scrolling ------------------------------------------------------------------------------------

void CTrackListSheet::UpdateVScrollRange() {
    if (!m_vscroll.GetSafeHwnd())
        return;
    const int visible = std::max(0, (m_rollRect.Height() - kHeaderHeight) / m_cyTrack);
    const int max = std::max(0, GetTrackCount() - visible);
    m_vscroll.SetScrollInfo(0, max, m_vscroll.GetPos(), visible, 1, std::max(1, visible), FALSE);
}

void CTrackListSheet::UpdateHScrollRange(bool reset) {
    const CCindelData* song = GetData();
    if (!song || !m_hscroll.GetSafeHwnd())
        return;
    const int res = GetResolution();
    int max = reset ? kScrollMargin : m_hscroll.GetMax();
    max = std::max(max, TicksToUnits(song->GetEndTick(), res) + kScrollMargin);
    const int pos = reset ? 0 : m_hscroll.GetPos();
    if (!reset) {
        max = std::max(max, TicksToUnits(GetEditingHost()->GetPlayPosition(), res) + kScrollMargin);
        if (max - kScrollMargin < pos)
            max = max > INT_MAX - kScrollMargin ? INT_MAX : max + kScrollMargin;
    }
    const long long ticks = static_cast<long long>(XToTick(m_rollRect.right)) - XToTick(m_rollRect.left);
    const int page = TicksToUnits(std::max(0LL, ticks), res);
    m_hscroll.SetScrollInfo(0, max, pos, page, 1, kScrollPageStep, FALSE);
}

bool CTrackListSheet::ScrollToTick(int tick, bool notify) {
    return m_hscroll.SetPos(TicksToUnits(tick, GetResolution()), notify ? TRUE : FALSE) != FALSE;
}

void CTrackListSheet::OnScroll(CScrollWnd* bar) {
    DrawRoll();
    if (bar == &m_vscroll)
        DrawLabels();
    Blit(true, bar == &m_vscroll);
}

void CTrackListSheet::OnScrollEnd(CScrollWnd* bar) {
    if (bar == &m_hscroll && m_hscroll.GetPos() >= m_hscroll.GetMax() - kScrollMargin)
        UpdateHScrollRange(false);
}

// --- Zoom ---------------------------------------------------------------------------------------

BOOL CTrackListSheet::CanZoom(UINT command) const {
    switch (command) {
    case kZoomXInCommand:
        return m_xZoom.HasLarger(m_cxBeat);
    case kZoomXOutCommand:
        return m_xZoom.HasSmaller(m_cxBeat);
    case kZoomYInCommand:
        return m_yZoom.HasLarger(m_cyTrack);
    case kZoomYOutCommand:
        return m_yZoom.HasSmaller(m_cyTrack);
    default:
        return FALSE;
    }
}

BOOL CTrackListSheet::Zoom(UINT command) {
    if (!CanZoom(command))
        return FALSE;
    if (command == kZoomYInCommand || command == kZoomYOutCommand) {
        m_cyTrack = command == kZoomYInCommand ? m_yZoom.GetLarger(m_cyTrack) : m_yZoom.GetSmaller(m_cyTrack);
        UpdateVScrollRange();
        DrawRoll();
        DrawLabels();
        Blit(true, true);
        return TRUE;
    }
    const int play = GetEditingHost()->GetPlayPosition();
    const int oldX = TickToX(play);
    m_cxBeat = command == kZoomXInCommand ? m_xZoom.GetLarger(m_cxBeat) : m_xZoom.GetSmaller(m_cxBeat);
    UpdateHScrollRange(false);
    const int res = GetResolution();
    std::optional<int> target; // client x where the play position should stand
    switch (m_settings.xZoomScroll) {
    case 1:
        target = kLabelWidth + oldX;
        break;
    case 2:
        m_hscroll.SetPos(TicksToUnits(play, res), FALSE);
        break;
    case 3:
        target = kLabelWidth + m_rollRect.Width() * 25 / 100;
        break;
    case 4:
        target = kLabelWidth + m_rollRect.Width() / 2;
        break;
    default:
        break;
    }
    if (target) {
        const long long position =
            m_hscroll.GetPos() + (static_cast<long long>(play) - XToTick(*target)) * kUnitsPerBeat / res;
        m_hscroll.SetPos(static_cast<int>(std::clamp(position, 0LL, static_cast<long long>(INT_MAX))), FALSE);
    }
    RedrawRollAndShow();
    return TRUE;
}

void CTrackListSheet::RedrawRollAndShow() {
    DrawRoll();
    Blit(true, false);
}

// --- Selection ----------------------------------------------------------------------------------

void CTrackListSheet::SelectAll() {
    IPaneViewServices* view = GetPaneViewServices();
    const CCindelData* song = GetData();
    if (!view || !song)
        return;
    view->ClearSelection(FALSE);
    auto* selection = new CSelectionAllTrack(0, song->GetEndTick() + 1);
    view->SetSelection(selection);
    selection->ApplyMarks(true);
}

// --- Notifications ------------------------------------------------------------------------------

void CTrackListSheet::OnCurrentTrackChanged() {
    DrawLabels();
    Blit(false, true);
    if (m_settings.cursorMode != 0)
        DrawCellCursor(true);
}

void CTrackListSheet::OnSongChanged(UINT updateFlags) {
    const bool labels = (updateFlags & 0x20) != 0;
    if (labels)
        DrawLabels();
    DrawRoll();
    Blit(true, labels);
}

void CTrackListSheet::OnActivate() {
    if (CCustomToolBarManager* toolBars = CCustomToolBarManager::GetInstance()) {
        toolBars->EnableChildren(kToolBarChildQuantize, TRUE);
        toolBars->SetComboSelection(kToolBarChildQuantize, GetQuantizePosition(GetQuantize()));
        for (UINT id :
             {kToolBarChildVelocity, kToolBarChildGate, kToolBarChildCurveInterval, kToolBarChildCurveShape,
              kToolBarChildGraphController1, kToolBarChildGraphController2})
            toolBars->EnableChildren(id, FALSE);
    }
    if (GetSelectionPanes() != GetTrackListSelectionPanes())
        m_previousSelectionPanes = GetSelectionPanes();
    SetSelectionPanes(GetTrackListSelectionPanes());
    UpdateVScrollRange();
    UpdateHScrollRange(false);
    TurnPageIfNeeded(false);
    DrawRoll();
    DrawLabels();
    Blit(true, true);
    if (GetSafeHwnd())
        SetFocus();
}

void CTrackListSheet::OnDeactivate() {
    if (GetSelectionPanes() == GetTrackListSelectionPanes())
        SetSelectionPanes(m_previousSelectionPanes ? m_previousSelectionPanes : GetPianoRollSelectionPanes());
}

void CTrackListSheet::SetQuantize(int row) {
    if (row >= 0 && row < kQuantizeRowCount)
        s_quantize.SetRow(row);
}

int CTrackListSheet::GetQuantize() {
    return s_quantize.GetRow();
}

void CTrackListSheet::OnSelectionChanged() {
    RedrawRollAndShow();
}

void CTrackListSheet::OnPlayPositionChanged(BOOL follow, BOOL) {
    const CMouseTool* tool = GetTool();
    const bool dragging = tool && tool->IsDragging(kButtonAny);
    const bool holdingScrollBar = m_hscroll.GetSafeHwnd() && CWnd::GetCapture() == &m_hscroll;
    if (follow && !dragging && !holdingScrollBar && TurnPageIfNeeded(true)) {
        OnScrollEnd(&m_hscroll);
        return;
    }
    BlitRoll(DrawPlayCursor());
}

void CTrackListSheet::OnTrackPlayStateChanged() {
    DrawLabels();
    Blit(false, true);
}

void CTrackListSheet::OnTrackLabelSelectionChanged() {
    DrawLabels();
    Blit(false, true);
}

void CTrackListSheet::OnTracksChanged() {
    UpdateVScrollRange();
    DrawLabels();
    DrawRoll();
    Blit(true, true);
}

BOOL CTrackListSheet::OnSheetMouseWheel(UINT flags, short delta, int x, int y) {
    if (CWnd::GetCapture())
        return FALSE;
    CWnd* under = CWnd::WindowFromPoint(CPoint(x, y));
    if (under != this)
        return FALSE;
    if (flags & MK_SHIFT) {
        m_hscroll.SetPos(m_hscroll.GetPos() - delta / 3, TRUE);
        OnScrollEnd(&m_hscroll);
    } else {
        m_vscroll.SetPos(m_vscroll.GetPos() - delta / 30, TRUE);
    }
    return TRUE;
}

BOOL CTrackListSheet::OnToolKey(UINT, BOOL) {
    return FALSE;
}

BOOL CTrackListSheet::OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) {
    if (DispatchCommandMap(this, kCommands, id, code, extra, handlerInfo))
        return TRUE;
    return CCindelViewSheet::OnCmdMsg(id, code, extra, handlerInfo);
}

void CTrackListSheet::OnCmdZoom(UINT id) {
    Zoom(id);
}

void CTrackListSheet::OnCmdUpdateZoom(CCmdUI* cmdUI) {
    cmdUI->Enable(CanZoom(cmdUI->m_nID));
}

void CTrackListSheet::OnCmdDisabled(UINT) {}

void CTrackListSheet::OnCmdUpdateDisabled(CCmdUI* cmdUI) {
    cmdUI->Enable(FALSE);
    cmdUI->SetCheck(0);
}

void CTrackListSheet::OnCmdTool(UINT id) {
    SetTool(id);
}

void CTrackListSheet::OnCmdUpdateTool(CCmdUI* cmdUI) {
    const CMouseTool* tool = GetTool();
    cmdUI->Enable(TRUE);
    cmdUI->SetCheck(tool && tool->GetToolId() == cmdUI->m_nID ? 1 : 0);
}

void CTrackListSheet::OnCmdTickQuantize(UINT) {
    s_tickQuantize = !s_tickQuantize;
}

void CTrackListSheet::OnCmdUpdateTickQuantize(CCmdUI* cmdUI) {
    cmdUI->Enable(TRUE);
    cmdUI->SetCheck(s_tickQuantize ? 1 : 0);
}

void CTrackListSheet::OnCmdSelectAll(UINT) {
    SelectAll();
}

void CTrackListSheet::OnContextMenu(CWnd*, CPoint) {
    CTrackListTool::ShowRollPopupMenu();
}

// --- Keyboard -----------------------------------------------------------------------------------

void CTrackListSheet::OnKeyDown(UINT virtualKey, UINT repeat, UINT flags) {
    IPaneViewServices* view = GetPaneViewServices();
    switch (virtualKey) {
    case VK_RETURN:
        if (view)
            view->ShowTrackSheet();
        return;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        OnArrowKey(virtualKey);
        return;
    default:
        CCindelViewSheet::OnKeyDown(virtualKey, repeat, flags);
    }
}

void CTrackListSheet::OnArrowKey(UINT virtualKey) {
    IPaneViewServices* view = GetPaneViewServices();
    CCindelData* song = GetData();
    if (!view || !song)
        return;
    const int oldPosition = view->GetPlayPosition();
    const UINT command = virtualKey == VK_LEFT    ? ID_PLAY_PREVIOUS_BAR
                         : virtualKey == VK_RIGHT ? ID_PLAY_NEXT_BAR
                         : virtualKey == VK_UP    ? ID_TRACK_PREVIOUS
                                                  : ID_TRACK_NEXT;
    if (IFrameServices* frame = GetFrameServices(); frame && frame->GetFrameWnd()->GetSafeHwnd())
        frame->OnCmdMsg(command, CN_COMMAND, nullptr, nullptr);
    else
        view->OnCmdMsg(command, CN_COMMAND, nullptr, nullptr);
    if (!(GetKeyState(VK_SHIFT) & 0x8000)) {
        view->ClearSelection(TRUE);
        return;
    }
    const int position = view->GetPlayPosition();
    const int current = song->GetCurrentTrackIndex();
    CSelection* selection = view->GetSelection();
    auto* trackSelection = selection && selection->GetKind() == kSelectionTrack
                               ? static_cast<CSelectionTrack*>(selection)
                               : nullptr;
    CRect rect;
    if (trackSelection && trackSelection->GetRects().GetCount() == 1) {
        rect = trackSelection->GetRects().GetRectAt(0);
        switch (virtualKey) {
        case VK_LEFT:
            (position < rect.left ? rect.left : rect.right) = position;
            break;
        case VK_RIGHT:
            (position > rect.right ? rect.right : rect.left) = position;
            break;
        case VK_UP:
            if (current < rect.top)
                rect.top = current;
            else
                rect.bottom = current + 1;
            break;
        default:
            if (current + 1 > rect.bottom)
                rect.bottom = current + 1;
            else
                rect.top = current;
            break;
        }
    } else if (virtualKey == VK_LEFT || virtualKey == VK_RIGHT) {
        rect = CRect(std::min(oldPosition, position), current, std::max(oldPosition, position), current + 1);
    } else {
        return;
    }
    rect.left = std::max<int>(0, rect.left);
    rect.top = std::max<int>(0, rect.top);
    rect.bottom = std::min<int>(rect.bottom, song->GetTrackCount());
    if (trackSelection && trackSelection->GetRects().GetCount() == 1 &&
        trackSelection->GetRects().GetRectAt(0) == rect)
        return;
    const bool empty = rect.left >= rect.right || rect.top >= rect.bottom;
    view->ClearSelection(empty ? TRUE : FALSE);
    if (empty)
        return;
    auto* next = new CSelectionTrack(rect.left, rect.top, rect.right, rect.bottom);
    view->SetSelection(next);
    next->ApplyMarks(true);
}

// --- Mute and solo --------------------------------------------------------------------------------

namespace {

void AfterPlayStateChange() {
    if (IPaneViewServices* view = GetPaneViewServices()) {
        view->ApplyMuteChange();
        if (CCindelViewSheet* sheet = view->GetActiveSheet())
            sheet->OnTrackPlayStateChanged();
    }
}

// The playing flags of a song's tracks as they were when a solo began, so that ending the solo
// gives back the mutes the user had set. Tracks are known by identity: a track added meanwhile
// plays, one deleted is skipped.
struct SSoloMemory {
    const CCindelData* song = nullptr;
    const CTrack* soloed = nullptr;
    std::vector<std::pair<const CTrack*, bool>> playing;
};

SSoloMemory& SoloMemory() {
    static SSoloMemory memory;
    return memory;
}

// Whether the track plays and every other track but the conductor is muted.
bool PlaysAlone(const CCindelData& song, int track) {
    const CTrack* owner = song.GetTrack(track);
    if (!owner || !owner->IsPlay())
        return false;
    for (int i = 0; i < song.GetTrackCount(); ++i) {
        const CTrack* other = song.GetTrack(i);
        if (i != track && !other->IsConductor() && other->IsPlay())
            return false;
    }
    return true;
}

} // namespace

void ToggleTrackMute(int track) {
    CCindelData* song = CCindelAccessor::GetData();
    CTrack* owner = song ? song->GetTrack(track) : nullptr;
    if (!owner || owner->IsConductor())
        return;
    owner->SetPlay(!owner->IsPlay());
    // A mute set by hand ends what a solo remembered.
    ForgetPlayStatesBeforeSolo();
    AfterPlayStateChange();
}

void RememberPlayStatesBeforeSolo(int track) {
    CCindelData* song = CCindelAccessor::GetData();
    SSoloMemory& memory = SoloMemory();
    // A repeated solo of the track that plays alone by it keeps what its first solo replaced.
    if (song && memory.song == song && memory.soloed == song->GetTrack(track) && PlaysAlone(*song, track))
        return;
    // A solo that moves on from a track still soloed keeps what the first solo of the chain
    // replaced, so that the end of the last one brings back the mutes from before the first.
    if (song && memory.song == song && memory.soloed && song->GetTrack(track)) {
        for (int i = 0; i < song->GetTrackCount(); ++i) {
            if (song->GetTrack(i) != memory.soloed)
                continue;
            if (PlaysAlone(*song, i)) {
                memory.soloed = song->GetTrack(track);
                return;
            }
            break;
        }
    }
    memory = SSoloMemory();
    if (!song || !song->GetTrack(track))
        return;
    memory.song = song;
    memory.soloed = song->GetTrack(track);
    for (int i = 0; i < song->GetTrackCount(); ++i)
        memory.playing.emplace_back(song->GetTrack(i), song->GetTrack(i)->IsPlay());
}

void ForgetPlayStatesBeforeSolo() {
    SoloMemory() = SSoloMemory();
}

void SoloTrack(int track) {
    CCindelData* song = CCindelAccessor::GetData();
    CTrack* owner = song ? song->GetTrack(track) : nullptr;
    if (!owner || owner->IsConductor())
        return;
    const bool restore = PlaysAlone(*song, track);
    SSoloMemory& memory = SoloMemory();
    if (restore && memory.song == song && memory.soloed == owner) {
        // The end of this track's solo: every track as it was before.
        for (int i = 0; i < song->GetTrackCount(); ++i) {
            CTrack* other = song->GetTrack(i);
            if (other->IsConductor())
                continue;
            const auto found = std::find_if(memory.playing.begin(), memory.playing.end(),
                                            [&](const auto& entry) { return entry.first == other; });
            other->SetPlay(found == memory.playing.end() || found->second);
        }
        ForgetPlayStatesBeforeSolo();
        AfterPlayStateChange();
        return;
    }
    if (restore)
        ForgetPlayStatesBeforeSolo();
    else
        RememberPlayStatesBeforeSolo(track);
    for (int i = 0; i < song->GetTrackCount(); ++i) {
        CTrack* other = song->GetTrack(i);
        if (!other->IsConductor())
            other->SetPlay(restore || i == track);
    }
    AfterPlayStateChange();
}
