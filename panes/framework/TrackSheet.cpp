#include "panes/framework/TrackSheet.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <tuple>

#include "editing/EditingServices.h"
#include "editing/Quantize.h"
#include "foundation/IniFile.h"
#include "panes/eventlist/EventListWnd.h"
#include "panes/framework/CindelTool.h"
#include "panes/framework/PaneViewServices.h"
#include "panes/pianoroll/PianoRollChordDlg.h"
#include "panes/tracklist/TrackSelectWnd.h"
#include "platform/gui/CmdUI.h"
#include "platform/gui/FrameWnd.h"
#include "platform/gui/Gdi.h"
#include "resources/CommandIds.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"
#include "song/PianoRollOnionskin.h"
#include "song/Track.h"
#include "ui/controls/WindowHelpers.h"
#include "ui/frame/CommandMap.h"
#include "ui/frame/CustomToolBar.h"
#include "ui/frame/FrameServices.h"
#include "ui/frame/ToolBarButtons.h"

namespace {

CTrackSheet* g_trackSheet = nullptr;

constexpr const char* kIniFileName = "TrackSheet.ini";
constexpr const char* kSection = "General";
constexpr int kDynaMarkCount = 8;
constexpr UINT kChildPlacement = SWP_NOZORDER | SWP_SHOWWINDOW | SWP_NOACTIVATE;
constexpr UINT kEventListId = 2;

CCindelData* Song() {
    return CCindelAccessor::GetData();
}

int Resolution(const CCindelData* song) {
    return song ? std::max(1, song->GetResolution()) : CCindelData::kDefaultResolution;
}

// Ticks to scroll units and back, in 64 bits and kept inside int.
int TicksToUnits(long long tick, int resolution) {
    return static_cast<int>(std::clamp(tick * CTrackSheet::kUnitsPerBeat / resolution, 0LL,
                                       static_cast<long long>(INT_MAX - CTrackSheet::kScrollMargin)));
}

int UnitsToTicks(long long units, int resolution) {
    return static_cast<int>(
        std::clamp(units * resolution / CTrackSheet::kUnitsPerBeat, 0LL, static_cast<long long>(INT_MAX)));
}

bool IsToolId(int id) {
    return id == kToolIdPen || id == kToolIdSelect || id == kToolIdEraser;
}

// The leading integer of text (blanks, an optional sign, digits; none reads as 0), held to the
// int range.
int LeadingInt(const char* text) {
    while (*text == ' ' || *text == '\t')
        ++text;
    bool negative = false;
    if (*text == '+' || *text == '-')
        negative = *text++ == '-';
    long long value = 0;
    while (*text >= '0' && *text <= '9') {
        value = std::min(value * 10 + (*text++ - '0'), static_cast<long long>(INT_MAX));
    }
    return static_cast<int>(negative ? -value : value);
}

const SCommandEntry<CTrackSheet> kSheetCommands[] = {
    {CTrackSheet::kZoomXInCommand, CTrackSheet::kZoomXOutCommand, &CTrackSheet::OnZoomCommand,
     &CTrackSheet::OnUpdateZoomCommand},
    {CPianoRollWnd::kZoomInCommand, CPianoRollWnd::kZoomOutCommand, &CTrackSheet::OnZoomCommand,
     &CTrackSheet::OnUpdateZoomCommand},
    {ID_VIEW_ONIONSKIN_CHOSEN_TRACKS, ID_VIEW_ONIONSKIN_CHOSEN_TRACKS, &CTrackSheet::OnOnionskinChosenTracks,
     &CTrackSheet::OnUpdateOnionskinChosenTracks},
};

} // namespace

int GetTrackSheetLeftTick() {
    return g_trackSheet ? g_trackSheet->GetLeftTick() : 0;
}

void ParseDynaMark(const CString& text, BYTE marks[8]) {
    // Only the first eight parts count, and whether there are eight.
    CStringArray parts;
    int start = 0;
    while (parts.GetSize() < kDynaMarkCount) {
        const int comma = text.Find(',', start);
        parts.Add(comma < 0 ? text.Mid(start) : text.Mid(start, comma - start));
        if (comma < 0)
            break;
        start = comma + 1;
    }
    if (parts.GetSize() < kDynaMarkCount)
        return;
    for (int i = 0; i < kDynaMarkCount; ++i)
        marks[i] = static_cast<BYTE>(LeadingInt(parts[i].GetString()) & 0x7F);
}

CString FormatDynaMark(const BYTE marks[8]) {
    CString text;
    text.Format("%d,%d,%d,%d,%d,%d,%d,%d", marks[0], marks[1], marks[2], marks[3], marks[4], marks[5],
                marks[6], marks[7]);
    return text;
}

// --- Layout -------------------------------------------------------------------------------------

STrackSheetPlacement ComputeTrackSheetLayout(const CRect& client, const STrackSheetSlots& slots) {
    constexpr int margin = CTrackSheet::kPaneMargin;
    const int bar = CTrackSheet::kSplitterSize;
    // A pane leaves `margin` pixels beside it; in a window too small even for that it gets no
    // width rather than a negative one.
    auto fit = [](int size, int room) { return std::max(0, std::min(size, room - margin)); };
    STrackSheetPlacement p;
    CRect free = client;
    const bool trackSelect = slots.trackSelectShown;
    const int position = slots.trackSelectPosition;

    if (trackSelect && position == STrackSheetSlots::kTrackSelectLeft) {
        const int width = fit(slots.trackSelectWidth, free.Width());
        p.trackSelect = CRect(free.left, free.top, free.left + width, free.bottom);
        p.trackSelectSplitter = CRect(p.trackSelect.right, free.top, p.trackSelect.right + bar, free.bottom);
        p.trackSelectPlaced = true;
        free.left = p.trackSelectSplitter.right;
    }
    if (slots.eventListShown) {
        const int width = fit(slots.eventListWidth, free.Width());
        if (trackSelect && position == STrackSheetSlots::kTrackSelectBelowList) {
            const int height = fit(slots.eventListHeight, free.Height());
            p.eventList = CRect(free.left, free.top, free.left + width, free.top + height);
            p.eventListBottomSplitter =
                CRect(free.left, p.eventList.bottom, p.eventList.right, p.eventList.bottom + bar);
            p.trackSelect =
                CRect(free.left, p.eventListBottomSplitter.bottom, p.eventList.right, free.bottom);
            p.trackSelectPlaced = true;
        } else {
            p.eventList = CRect(free.left, free.top, free.left + width, free.bottom);
        }
        p.eventListSplitter = CRect(p.eventList.right, free.top, p.eventList.right + bar, free.bottom);
        free.left = p.eventListSplitter.right;
    }
    if (trackSelect && position == STrackSheetSlots::kTrackSelectRight) {
        const int width = fit(slots.trackSelectWidth, free.Width());
        p.trackSelect = CRect(free.right - width, free.top, free.right, free.bottom);
        p.trackSelectSplitter = CRect(p.trackSelect.left - bar, free.top, p.trackSelect.left, free.bottom);
        p.trackSelectPlaced = true;
        free.right = p.trackSelectSplitter.left;
    }

    const int h = slots.scrollBarHeight;
    p.hscroll = CRect(free.left, free.bottom - h, std::max(free.left, free.right - 2 * h), free.bottom);
    p.zoomIn = CRect(free.right - 2 * h, free.bottom - h, free.right - h, free.bottom);
    p.zoomOut = CRect(free.right - h, free.bottom - h, free.right, free.bottom);
    free.bottom -= h;

    for (int i = 0; i < 2; ++i) {
        if (!slots.graphShown[i])
            continue;
        p.graph[i] = CRect(free.left, free.bottom - slots.graphHeight[i], free.right, free.bottom);
        p.graphToolBar[i] =
            CRect(free.left, p.graph[i].top - slots.graphToolBarHeight[i], free.right, p.graph[i].top);
        p.graphSplitter[i] = CRect(free.left, p.graphToolBar[i].top - bar, free.right, p.graphToolBar[i].top);
        free.bottom = p.graphSplitter[i].top;
    }
    p.roll = free;
    return p;
}

// --- Construction -------------------------------------------------------------------------------

namespace {

// The default buttons of the two event-graph toolbars: the line and curve shapes, curve input,
// the anchors, select and eraser, the pane's content combo and the content commands.
constexpr UINT kGraphToolBarButtons[2][26] = {
    {32857, 32858, 32859, 32861, 33337, 32862, 32843, 0,     32973, 0,     32851, 32852, 0,
     1010,  0,     32819, 32988, 32989, 32990, 32991, 32992, 32993, 32994, 32995, 32996, kToolBarListEnd},
    {32857, 32858, 32859, 32861, 33337, 32862, 32843, 0,     32974, 0,     32851, 32852, 0,
     1011,  0,     32820, 32977, 32979, 32980, 32982, 32983, 32984, 32985, 32986, 32987, kToolBarListEnd},
};

} // namespace

CTrackSheet::CTrackSheet()
    : m_pianoRoll(std::make_unique<CPianoRollWnd>()), m_eventList(std::make_unique<CEventListWnd>()),
      m_trackSelect(std::make_unique<CTrackSelectWnd>(this)) {
    g_trackSheet = this;
    m_xZoom.SetSteps(CPianoRollWnd::kBeatWidthSteps, CPianoRollWnd::kBeatWidthStepCount);
    m_yZoom.SetSteps(CPianoRollWnd::kKeyHeightSteps, CPianoRollWnd::kKeyHeightStepCount);
    ExchangeSettings(FALSE);
    m_eventGraphs = CreateTrackSheetEventGraphs(this);
}

CCustomToolBar* CTrackSheet::GetGraphToolBar(int index) const {
    return index == 0 || index == 1 ? m_graphToolBars[index].get() : nullptr;
}

CTrackSheet::~CTrackSheet() {
    ExchangeSettings(TRUE);
    m_eventGraphs.reset();
    m_eventList.reset();
    if (m_pianoRoll) {
        m_pianoRoll->SetListener(nullptr);
        if (m_pianoRoll->GetSafeHwnd())
            m_pianoRoll->DestroyWindow();
        m_pianoRoll.reset();
    }
    if (m_trackSelect && m_trackSelect->GetSafeHwnd())
        m_trackSelect->DestroyWindow();
    m_trackSelect.reset();
    if (g_trackSheet == this)
        g_trackSheet = nullptr;
}

CTrackSheet* CTrackSheet::GetInstance() {
    return g_trackSheet;
}

void CTrackSheet::ExchangeSettings(BOOL save) {
    CIniFile ini(kIniFileName, CIniFile::kUserFolder);
    const bool store = save != FALSE;
    STrackSheetSettings& s = m_settings;
    ini.ExchangeByte(store, kSection, "DefGateRatio", &s.defGateRatio);
    ini.ExchangeBool(store, kSection, "SaveDefGateVelET", &s.saveDefGateVelPerTrack);
    ini.ExchangeBool(store, kSection, "SaveOnionskinET", &s.saveOnionskinPerTrack);
    ini.ExchangeInt(store, kSection, "NextPageJudgeWidth", &s.nextPageJudgeWidth);
    ini.ExchangeBool(store, kSection, "NextPageJudgeRightMeas", &s.nextPageJudgeRightMeasure);
    ini.ExchangeBool(store, kSection, "LeftMeasOnNextPage", &s.leftMeasureOnNextPage);
    ini.ExchangeIntPair(store, kSection, "ScrollCmdRatio", s.scrollCommandRatio);
    ini.ExchangeByte(store, kSection, "XZoomScroll", &s.xZoomScroll);
    ini.ExchangeByte(store, kSection, "DefVelOffset", &s.defVelocityOffset);
    ini.ExchangeBool(store, kSection, "ChangeDefVelGateAuto", &s.changeDefVelGateAuto);
    ini.ExchangeWord(store, kSection, "DefTool", &s.defTool);
    ini.ExchangeBool(store, kSection, "ToolQuanSyncDefGate", &s.toolQuantizeSyncDefGate);
    ini.ExchangeBool(store, kSection, "AutoNextPage", &s.autoNextPage);
    if (store) {
        ini.WriteString(kSection, "DynaMark", FormatDynaMark(s.dynaMark));
    } else {
        const CString text = ini.GetString(kSection, "DynaMark", FormatDynaMark(s.dynaMark));
        ParseDynaMark(text, s.dynaMark);
    }
}

BOOL CTrackSheet::Create(CWnd* parent) {
    if (!CWnd::Create(RegisterPlainWndClass(), "", WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                      CRect(0, 0, 0, 0), parent, 0))
        return FALSE;
    m_pianoRoll->SetListener(this);
    m_pianoRoll->Create(this);
    m_trackSelect->Create(this);
    const CRect none(0, 0, 0, 0);
    m_eventList->Create(none, this, kEventListId);
    m_eventListSplitter.Create(this, this, none, CSplitterBar::kHorizontalMove);
    m_trackSelectSplitter.Create(this, this, none, CSplitterBar::kHorizontalMove);
    m_eventListBottomSplitter.Create(this, this, none, CSplitterBar::kVerticalMove);
    m_hscroll.Create(none, this, TRUE, this);
    if (IFrameServices* frame = GetFrameServices()) {
        CImageList* images = &frame->GetImageList();
        for (auto [button, command, image] :
             {std::tuple{&m_zoomInButton, kZoomXInCommand, kZoomXInImage},
              std::tuple{&m_zoomOutButton, kZoomXOutCommand, kZoomXOutImage}}) {
            if (button->CreateWithImage(CRect(0, 0, 1, 1), this, command, images, image))
                button->SetStyle(button->GetFlatStyle() | CFlatButton::kStyleAlwaysRaised);
        }
    }
    for (CSplitterBar& splitter : m_graphSplitter)
        splitter.Create(this, this, none, CSplitterBar::kVerticalMove);
    m_eventGraphs->Create();
    if (CCustomToolBarManager* toolBars = CCustomToolBarManager::GetInstance()) {
        for (int i = 0; i < 2; ++i) {
            auto bar = std::make_unique<CCustomToolBar>();
            if (!toolBars->CreateToolBar(
                    bar.get(), this, kGraphToolBarButtons[i], i == 0 ? "イベントグラフ1" : "イベントグラフ2",
                    i == 0 ? "CustomToolBar\\EventGraphBar1.dat" : "CustomToolBar\\EventGraphBar2.dat",
                    0x52002034, TRUE, '0', 48))
                continue;
            // Its buttons and controls route their commands through the frame.
            bar->SetOwner(GetFrameWindow());
            m_graphToolBars[i] = std::move(bar);
        }
    }
    // A stored tool id that names no tool would leave the panes without a working tool.
    SetTool(IsToolId(m_settings.defTool) ? m_settings.defTool : kToolIdPen);
    return TRUE;
}

void CTrackSheet::OnSize(UINT type, int cx, int cy) {
    CCindelViewSheet::OnSize(type, cx, cy);
    if (m_hscroll.GetSafeHwnd())
        RecalcLayout(FALSE);
}

void CTrackSheet::RecalcLayout(BOOL resetRoll) {
    if (!GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    SetRedraw(FALSE);
    m_slots.eventListShown = m_eventList->GetSafeHwnd() && m_eventList->m_visible;
    for (int i = 0; i < 2; ++i) {
        m_slots.graphShown[i] = m_eventGraphs->IsShown(i);
        m_eventGraphs->SetHeight(i, m_slots.graphHeight[i]);
        CCustomToolBar* bar = m_graphToolBars[i].get();
        m_slots.graphToolBarHeight[i] =
            bar && bar->GetSafeHwnd() ? bar->CToolBar::CalcFixedLayout(FALSE, TRUE).cy : 0;
    }
    m_slots.scrollBarHeight = GetSystemMetrics(SM_CYHSCROLL);
    m_placement = ComputeTrackSheetLayout(client, m_slots);
    for (int i = 0; i < 2; ++i)
        m_graphHeightChanged[i] = m_slots.graphHeight[i] != kDefaultGraphHeight;
    m_eventList->m_width = m_slots.eventListWidth;
    m_eventList->m_height = m_slots.eventListHeight;

    // Every child that gets no place is hidden; the others are shown where they belong (hiding
    // them first as well would take the focus from the roll at every layout).
    const STrackSheetPlacement& p = m_placement;
    const struct {
        CWnd* window;
        const CRect* rect;
    } children[] = {
        {m_eventList.get(), &p.eventList},
        {&m_eventListSplitter, &p.eventListSplitter},
        {&m_eventListBottomSplitter, &p.eventListBottomSplitter},
        {&m_trackSelectSplitter, &p.trackSelectSplitter},
        {&m_graphSplitter[0], &p.graphSplitter[0]},
        {&m_graphSplitter[1], &p.graphSplitter[1]},
        {&m_hscroll, &p.hscroll},
        {&m_zoomInButton, &p.zoomIn},
        {&m_zoomOutButton, &p.zoomOut},
        {m_pianoRoll.get(), &p.roll},
        {m_trackSelect.get(), &p.trackSelect},
        {m_graphToolBars[0].get(), &p.graphToolBar[0]},
        {m_graphToolBars[1].get(), &p.graphToolBar[1]},
    };
    for (const auto& child : children) {
        if (!child.window || !child.window->GetSafeHwnd())
            continue;
        CWnd& window = *child.window;
        const CRect& rect = *child.rect;
        if (rect.IsRectEmpty())
            window.ShowWindow(SW_HIDE);
        else
            window.SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), kChildPlacement);
    }
    for (int i = 0; i < 2; ++i)
        m_eventGraphs->Place(i, p.graph[i]);
    // The same keyboard width runs the roll's whole size steps (layout, surfaces, drawing).
    if (resetRoll && m_pianoRoll->GetSafeHwnd())
        m_pianoRoll->SetKeyboardWidth(m_pianoRoll->GetKeyboardWidth(), TRUE);
    SetRedraw(TRUE);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

CSplitterBar* CTrackSheet::GetSplitter(ESplitter which) {
    switch (which) {
    case kEventListSplitter:
        return &m_eventListSplitter;
    case kEventListBottomSplitter:
        return &m_eventListBottomSplitter;
    case kTrackSelectSplitter:
        return &m_trackSelectSplitter;
    case kGraphSplitter0:
        return &m_graphSplitter[0];
    case kGraphSplitter1:
        return &m_graphSplitter[1];
    }
    return nullptr;
}

void CTrackSheet::OnSplitterMove(CSplitterBar* bar, int left, int top, int right, int bottom) {
    ApplySplitterMove(bar, CRect(left, top, right, bottom));
}

void CTrackSheet::ApplySplitterMove(CSplitterBar* bar, const CRect& rect) {
    CRect client;
    GetClientRect(&client);
    STrackSheetSlots& l = m_slots;
    const STrackSheetPlacement& p = m_placement;
    auto atLeast = [](long size) { return std::max(static_cast<int>(size), kMinimumPaneSize); };
    int* size = nullptr;
    int value = 0;
    if (bar == &m_eventListSplitter) {
        size = &l.eventListWidth;
        value = atLeast(rect.left - p.eventList.left);
    } else if (bar == &m_eventListBottomSplitter) {
        size = &l.eventListHeight;
        value = atLeast(rect.top);
    } else if (bar == &m_trackSelectSplitter) {
        size = &l.trackSelectWidth;
        value =
            atLeast(l.trackSelectPosition == STrackSheetSlots::kTrackSelectRight ? client.right - rect.right
                                                                                 : rect.left);
    } else {
        for (int i = 0; i < 2; ++i) {
            if (bar == &m_graphSplitter[i]) {
                size = &l.graphHeight[i];
                value = atLeast(p.graph[i].bottom - l.graphToolBarHeight[i] - rect.bottom);
            }
        }
    }
    if (size && *size != value) {
        *size = value;
        RecalcLayout(FALSE);
    }
}

void CTrackSheet::OnSplitterReset(CSplitterBar* bar) {
    STrackSheetSlots& l = m_slots;
    if (bar == &m_eventListSplitter)
        l.eventListWidth = kDefaultEventListWidth;
    else if (bar == &m_eventListBottomSplitter)
        l.eventListHeight = kDefaultEventListHeight;
    else if (bar == &m_trackSelectSplitter)
        l.trackSelectWidth = kDefaultTrackSelectWidth;
    else if (bar == &m_graphSplitter[0] || bar == &m_graphSplitter[1])
        l.graphHeight[bar == &m_graphSplitter[0] ? 0 : 1] = kDefaultGraphHeight;
    else
        return;
    RecalcLayout(FALSE);
}

// --- Horizontal position ------------------------------------------------------------------------

BOOL CTrackSheet::UpdateHScroll(BOOL fromSongEnd) {
    const CCindelData* song = Song();
    if (!song || !m_hscroll.GetSafeHwnd())
        return FALSE;
    const int resolution = Resolution(song);
    int max = m_hscroll.GetMax();
    int pos = m_hscroll.GetPos();
    if (fromSongEnd) {
        max = std::max(kScrollMargin, TicksToUnits(song->GetEndTick(), resolution) + kScrollMargin);
        pos = 0;
    } else {
        if (const CTrack* track = song->GetCurrentTrack())
            max = std::max(max, TicksToUnits(track->GetLastTick(), resolution) + kScrollMargin);
        max = std::max(max, TicksToUnits(GetEditingHost()->GetPlayPosition(), resolution) + kScrollMargin);
        if (max - kScrollMargin < pos)
            max = max > INT_MAX - kScrollMargin ? INT_MAX : max + kScrollMargin;
    }
    int page = 0;
    if (m_pianoRoll->GetSafeHwnd()) {
        const CRect& roll = m_pianoRoll->GetRollRect();
        const long long ticks =
            static_cast<long long>(m_pianoRoll->XToTick(roll.right)) - m_pianoRoll->XToTick(roll.left);
        page = TicksToUnits(std::max(0LL, ticks), resolution);
    }
    const bool changed = max != m_hscroll.GetMax() || m_hscroll.ClampPos(pos) != m_hscroll.GetPos() ||
                         page != m_hscroll.GetPage() || m_hscroll.GetMin() != 0;
    m_hscroll.SetScrollInfo(0, max, pos, page, 1, kScrollPageStep, FALSE);
    return changed ? TRUE : FALSE;
}

int CTrackSheet::GetLeftTick() const {
    return UnitsToTicks(m_hscroll.GetPos(), Resolution(Song()));
}

BOOL CTrackSheet::ScrollToTick(int tick, BOOL redraw) {
    return m_hscroll.SetPos(TicksToUnits(tick, Resolution(Song())), redraw);
}

void CTrackSheet::OnScroll(CScrollWnd*) {
    RedrawPanes(FALSE);
}

void CTrackSheet::OnScrollEnd(CScrollWnd*) {
    if (m_hscroll.GetPos() > m_hscroll.GetMax() - kScrollMargin)
        UpdateHScroll(FALSE);
}

void CTrackSheet::OnPianoRollSized(CPianoRollWnd*) {
    UpdateHScroll(FALSE);
}

void CTrackSheet::OnPianoRollKeyboardWidthChanged(CPianoRollWnd*) {
    m_eventGraphs->OnKeyboardWidthChanged();
}

// --- Play cursor --------------------------------------------------------------------------------

BOOL CTrackSheet::TurnPage(BOOL redraw) {
    const CCindelData* song = Song();
    if (!song || !m_pianoRoll->GetSafeHwnd())
        return FALSE;
    const int play = GetEditingHost()->GetPlayPosition();
    const CRect& roll = m_pianoRoll->GetRollRect();
    const int x = m_pianoRoll->TickToX(play);
    const int judge = std::max(0, m_settings.nextPageJudgeWidth);
    int width = roll.Width();
    if (width > judge)
        width -= judge;
    bool turn = x < 0 || x >= width;
    if (!turn && m_settings.nextPageJudgeRightMeasure) {
        const int lastMeasure = song->GetMeasureAt(m_pianoRoll->XToTick(roll.right - 1));
        turn = lastMeasure > song->GetMeasureAt(GetLeftTick()) && play >= song->MeasureToTick(lastMeasure);
    }
    if (!turn)
        return FALSE;
    const int left = m_settings.leftMeasureOnNextPage ? song->MeasureToTick(song->GetMeasureAt(play)) : play;
    ScrollToTick(left, redraw);
    return TRUE;
}

void CTrackSheet::UpdatePlayCursor(BOOL follow, BOOL redraw, BOOL moveListCursor) {
    if (follow && moveListCursor && m_eventList->GetSafeHwnd() && m_eventList->IsSyncWithPlayback())
        m_eventList->MoveCursorToTick(GetEditingHost()->GetPlayPosition(), TRUE, TRUE);
    BOOL turned = FALSE;
    const CMouseTool* tool = m_pianoRoll->GetTool();
    const bool dragging = tool && tool->IsDragging(kButtonAny);
    const bool holdingScrollBar = m_hscroll.GetSafeHwnd() && CWnd::GetCapture() == &m_hscroll;
    if (follow && !dragging && !holdingScrollBar)
        turned = TurnPage(redraw);
    if (!redraw)
        return;
    if (turned)
        OnScrollEnd(&m_hscroll);
    else if (m_pianoRoll->GetSafeHwnd())
        m_pianoRoll->DrawPlayCursor(TRUE);
    if (!turned)
        m_eventGraphs->UpdatePlayCursor();
}

// --- Zoom ---------------------------------------------------------------------------------------

BOOL CTrackSheet::CanZoomX(BOOL in) const {
    const int current = m_pianoRoll->m_nBeatWidth;
    return in ? m_xZoom.HasLarger(current) : m_xZoom.HasSmaller(current);
}

BOOL CTrackSheet::CanZoomY(BOOL in) const {
    const int current = m_pianoRoll->m_nKeyHeight;
    return in ? m_yZoom.HasLarger(current) : m_yZoom.HasSmaller(current);
}

BOOL CTrackSheet::ZoomX(BOOL in) {
    if (!CanZoomX(in))
        return FALSE;
    CPianoRollWnd& roll = *m_pianoRoll;
    const int play = GetEditingHost()->GetPlayPosition();
    const int oldX = roll.TickToX(play);
    const int current = roll.m_nBeatWidth;
    roll.m_nBeatWidth = in ? m_xZoom.GetLarger(current) : m_xZoom.GetSmaller(current);
    UpdateHScroll(FALSE);
    const int width = roll.GetRollRect().Width();
    // The x (roll-area pixels) where the play position should stay.
    std::optional<int> anchor;
    switch (m_settings.xZoomScroll) {
    case 1:
        anchor = oldX;
        break;
    case 2:
        ScrollToTick(play, FALSE);
        break;
    case 3:
        anchor = width * 25 / 100;
        break;
    case 4:
        anchor = width / 2;
        break;
    default:
        break;
    }
    if (anchor) {
        const long long tickAtAnchor = roll.XToTick(roll.GetRollRect().left + *anchor);
        const long long position =
            (play - tickAtAnchor) * kUnitsPerBeat / Resolution(Song()) + m_hscroll.GetPos();
        m_hscroll.SetPos(static_cast<int>(std::clamp(position, 0LL, static_cast<long long>(INT_MAX))), FALSE);
    }
    RedrawPanes(FALSE);
    return TRUE;
}

BOOL CTrackSheet::ZoomY(BOOL in) {
    if (!CanZoomY(in))
        return FALSE;
    CPianoRollWnd& roll = *m_pianoRoll;
    const int current = roll.m_nKeyHeight;
    roll.m_nKeyHeight = in ? m_yZoom.GetLarger(current) : m_yZoom.GetSmaller(current);
    if (roll.GetSafeHwnd()) {
        roll.UpdateVScroll();
        roll.DrawRoll();
        roll.DrawKeyboard();
        roll.Redraw(TRUE, TRUE, FALSE);
    }
    return TRUE;
}

void CTrackSheet::OnZoomCommand(UINT id) {
    if (id == kZoomXInCommand || id == kZoomXOutCommand)
        ZoomX(id == kZoomXInCommand);
    else
        ZoomY(id == CPianoRollWnd::kZoomInCommand);
}

void CTrackSheet::OnUpdateZoomCommand(CCmdUI* cmdUI) {
    const UINT id = cmdUI->m_nID;
    if (id == kZoomXInCommand || id == kZoomXOutCommand)
        cmdUI->Enable(CanZoomX(id == kZoomXInCommand));
    else
        cmdUI->Enable(CanZoomY(id == CPianoRollWnd::kZoomInCommand));
}

BOOL CTrackSheet::OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) {
    if (DispatchCommandMap(this, kSheetCommands, id, code, extra, handlerInfo))
        return TRUE;
    if (m_eventGraphs->OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    if (OnSheetCommandMsg(id, code, extra, handlerInfo))
        return TRUE;
    if (OnEventListCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    if (m_trackSelect->GetSafeHwnd() && m_trackSelect->OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    return CCindelViewSheet::OnCmdMsg(id, code, extra, handlerInfo);
}

// --- Tools --------------------------------------------------------------------------------------

void CTrackSheet::SetTool(int id) {
    const CMouseTool* current = m_pianoRoll->GetTool();
    if ((current && current->GetToolId() == static_cast<DWORD>(id)) || !IsToolId(id))
        return;
    m_settings.defTool = static_cast<WORD>(id);
    if (std::unique_ptr<CMouseTool> tool = CreatePianoRollTool(id)) {
        tool->SetToolId(static_cast<DWORD>(id));
        m_pianoRoll->SetTool(std::move(tool));
    }
    if (m_pianoRoll->GetSafeHwnd())
        m_pianoRoll->ErasePenCursorFrames(TRUE);
    m_eventGraphs->SetTool(id);
}

void CTrackSheet::TogglePenSelectTool() {
    const CMouseTool* current = m_pianoRoll->GetTool();
    SetTool(current && current->GetToolId() == kToolIdPen ? kToolIdSelect : kToolIdPen);
}

// --- Default velocity and gate ------------------------------------------------------------------

int CTrackSheet::StepVelocity(int velocity, int step, BOOL increase) {
    step = std::max(step, 1);
    const int multiple = velocity - ((velocity % step) + step) % step;
    const int next = increase ? multiple + step : (multiple == velocity ? velocity - step : multiple);
    return std::clamp(next, 1, 127);
}

int CTrackSheet::StepGate(int gate, int length, BOOL increase) {
    const long long next =
        increase ? static_cast<long long>(gate) + length
                 : std::max(static_cast<long long>(gate) - length, static_cast<long long>(length));
    return static_cast<int>(std::clamp(next, 1LL, static_cast<long long>(INT_MAX)));
}

BOOL CTrackSheet::SetDefaultVelocityGate(int velocity, int gate, BOOL onlyIfAuto) {
    if (onlyIfAuto && !m_settings.changeDefVelGateAuto)
        return FALSE;
    CCindelData* song = Song();
    if (!song)
        return FALSE;
    if (velocity != -1)
        velocity = std::clamp(velocity, 0, 127);
    auto apply = [&](CTrack* track) {
        if (!track)
            return;
        if (velocity != -1)
            track->SetDefaultVelocity(static_cast<BYTE>(velocity));
        if (gate != -1)
            track->SetDefaultGate(gate);
    };
    if (m_settings.saveDefGateVelPerTrack) {
        apply(song->GetCurrentTrack());
    } else {
        for (int i = 0; i < song->GetTrackCount(); ++i)
            apply(song->GetTrack(i));
    }
    if (CCustomToolBarManager* toolBars = CCustomToolBarManager::GetInstance()) {
        if (velocity != -1)
            toolBars->SetEditIntValue(kToolBarChildVelocity, velocity);
        if (gate != -1)
            toolBars->SetEditIntValue(kToolBarChildGate, gate);
    }
    return TRUE;
}

void CTrackSheet::SetDefaultVelocityMark(int index) {
    if (index >= 0 && index < kDynaMarkCount)
        SetDefaultVelocityGate(m_settings.dynaMark[index], -1, FALSE);
}

void CTrackSheet::StepDefaultVelocity(BOOL increase) {
    const CTrack* track = CCindelAccessor::GetCurrentTrack();
    if (track)
        SetDefaultVelocityGate(
            StepVelocity(track->GetDefaultVelocity(), m_settings.defVelocityOffset, increase), -1, FALSE);
}

void CTrackSheet::SetDefaultGateRow(int row) {
    const CCindelData* song = Song();
    if (!song || row < 0 || row >= kQuantizeUserRow)
        return;
    const long long gate =
        static_cast<long long>(GetQuantizeLength(song, row)) * m_settings.defGateRatio / 100;
    SetDefaultVelocityGate(-1, static_cast<int>(gate), FALSE);
    if (m_settings.toolQuantizeSyncDefGate) {
        CTrackTool::s_quantize.SetRow(row);
        if (CCustomToolBarManager* toolBars = CCustomToolBarManager::GetInstance())
            toolBars->SetComboSelection(kToolBarChildQuantize, GetQuantizePosition(row));
    }
    AfterGateChange();
}

void CTrackSheet::StepDefaultGate(BOOL increase) {
    const CTrack* track = CCindelAccessor::GetCurrentTrack();
    if (!track)
        return;
    const int length = GetQuantizeLength(Song(), CTrackTool::s_quantize.GetRow());
    SetDefaultVelocityGate(-1, StepGate(track->GetDefaultGate(), length, increase), FALSE);
    AfterGateChange();
}

void CTrackSheet::AfterGateChange() {
    // The pen's cursor frames show the default gate.
    if (m_pianoRoll->GetSafeHwnd())
        m_pianoRoll->DrawPenCursorFrames(TRUE);
}

void CTrackSheet::SetQuantize(int row) {
    if (row < 0 || row >= kQuantizeRowCount)
        return;
    CTrackTool::s_quantize.SetRow(row);
    if (m_settings.toolQuantizeSyncDefGate)
        SetDefaultVelocityGate(-1, GetQuantizeLength(Song(), row), FALSE);
}

int CTrackSheet::GetQuantize() {
    return CTrackTool::s_quantize.GetRow();
}

void CTrackSheet::ShowDefaultsInToolBar() {
    CCustomToolBarManager* toolBars = CCustomToolBarManager::GetInstance();
    const CTrack* track = CCindelAccessor::GetCurrentTrack();
    if (!toolBars || !track)
        return;
    toolBars->SetEditIntValue(kToolBarChildVelocity, track->GetDefaultVelocity());
    toolBars->SetEditIntValue(kToolBarChildGate, track->GetDefaultGate());
    toolBars->EnableChildren(kToolBarChildGate, track->IsRhythm() ? FALSE : TRUE);
}

// --- Onion skin, layout exchange, redraw --------------------------------------------------------

void CTrackSheet::ApplyOnionskin(const CPianoRollOnionskin* skin) {
    CCindelData* song = Song();
    if (!song || !skin)
        return;
    auto apply = [skin](CTrack* track) {
        if (track && track->GetOnionskin())
            *track->GetOnionskin() = *skin;
    };
    if (m_settings.saveOnionskinPerTrack) {
        apply(song->GetCurrentTrack());
    } else {
        for (int i = 0; i < song->GetTrackCount(); ++i)
            apply(song->GetTrack(i));
    }
    if (IFrameServices* frame = GetFrameServices())
        frame->UpdateTrackBarSelection();
    if (IPaneViewServices* view = GetPaneViewServices()) {
        if (CCindelViewSheet* sheet = view->GetActiveSheet())
            sheet->OnOnionskinChanged();
    }
}

void CTrackSheet::ExchangeLayout(CIniFile& file, BOOL save) {
    m_pianoRoll->ExchangeLayout(file, save);
    for (int i = 0; i < 2; ++i)
        if (save)
            m_eventGraphs->SetHeight(i, m_slots.graphHeight[i]);
    m_eventGraphs->ExchangeLayout(file, save);
    for (int i = 0; i < 2; ++i)
        m_slots.graphHeight[i] = m_eventGraphs->GetHeight(i);
    m_trackSelect->ExchangeLayout(&file, save);
    m_eventList->LoadSaveLayout(&file, save != FALSE);
    if (!save) {
        m_slots.eventListWidth = std::max(static_cast<int>(kMinimumPaneSize), m_eventList->m_width);
        m_slots.eventListHeight = std::max(static_cast<int>(kMinimumPaneSize), m_eventList->m_height);
    }
    if (!save && GetSafeHwnd())
        RecalcLayout(TRUE);
}

void CTrackSheet::RedrawPanes(BOOL full) {
    if (!m_pianoRoll->GetSafeHwnd())
        return;
    m_pianoRoll->DrawRoll();
    if (full)
        m_pianoRoll->DrawKeyboard();
    m_pianoRoll->Redraw(TRUE, full, FALSE);
    m_eventGraphs->Redraw(FALSE);
}

void CTrackSheet::UpdateEventGraphPalettes(BOOL redraw) {
    if (m_eventGraphs)
        m_eventGraphs->UpdatePalettes(redraw);
}

// --- Notifications ------------------------------------------------------------------------------

void CTrackSheet::OnCurrentTrackChanged() {
    // The guide belongs to the song, which may have been replaced.
    UpdateGuideColors();
    if (m_eventList->GetSafeHwnd())
        m_eventList->Refresh(TRUE);
    if (m_pianoRoll->GetSafeHwnd()) {
        m_pianoRoll->UpdateVScroll();
        m_pianoRoll->ApplyKeyboardPalette();
        m_pianoRoll->DrawRoll();
        m_pianoRoll->DrawKeyboard();
        m_pianoRoll->Redraw(TRUE, TRUE, FALSE);
    }
    m_eventGraphs->Redraw(TRUE);
    m_trackSelect->Refresh();
    ShowDefaultsInToolBar();
}

void CTrackSheet::OnTracksChanged() {
    OnCurrentTrackChanged();
}

void CTrackSheet::OnSongChanged(UINT updateFlags) {
    if (m_eventList->GetSafeHwnd()) {
        // Edits change the number of rows.
        m_eventList->UpdateScrollBar();
        m_eventList->RenderList(FALSE);
        m_eventList->BlitList();
    }
    RedrawPanes(TRUE);
    if (updateFlags & 0x20)
        m_trackSelect->Refresh();
}

void CTrackSheet::OnActivate() {
    if (CCustomToolBarManager* toolBars = CCustomToolBarManager::GetInstance()) {
        for (UINT id :
             {kToolBarChildQuantize, kToolBarChildVelocity, kToolBarChildCurveInterval,
              kToolBarChildCurveShape, kToolBarChildGraphController1, kToolBarChildGraphController2})
            toolBars->EnableChildren(id, TRUE);
        toolBars->SetComboSelection(kToolBarChildQuantize, GetQuantizePosition(GetQuantize()));
    }
    UpdateHScroll(FALSE);
    TurnPage(FALSE);
    if (m_layoutDirty) {
        m_layoutDirty = FALSE;
        RecalcLayout(TRUE);
    }
    OnCurrentTrackChanged();
}

void CTrackSheet::OnSelectionChanged() {
    if (m_eventList->GetSafeHwnd()) {
        m_eventList->RenderList(FALSE);
        m_eventList->BlitList();
    }
    RedrawPanes(TRUE);
}

void CTrackSheet::OnPlayPositionChanged(BOOL follow, BOOL force) {
    // "AutoNextPage" concerns the roll's pages; the list follows playback by its own setting.
    if (follow && !force && !m_settings.autoNextPage && m_eventList->GetSafeHwnd() &&
        m_eventList->IsSyncWithPlayback())
        m_eventList->MoveCursorToTick(GetEditingHost()->GetPlayPosition(), TRUE, TRUE);
    if (!force && !m_settings.autoNextPage)
        follow = FALSE;
    UpdatePlayCursor(follow, TRUE, TRUE);
}

void CTrackSheet::OnTrackPlayStateChanged() {
    m_trackSelect->Refresh();
}

void CTrackSheet::OnTrackLabelSelectionChanged() {
    m_trackSelect->Refresh();
}

void CTrackSheet::OnOnionskinChanged() {
    m_trackSelect->Refresh();
    if (m_pianoRoll->GetSafeHwnd()) {
        m_pianoRoll->DrawRoll();
        m_pianoRoll->Redraw(TRUE, FALSE, FALSE);
    }
}

BOOL CTrackSheet::OnSheetMouseWheel(UINT flags, short delta, int x, int y) {
    CPoint point(x, y);
    if (CWnd::GetCapture()) {
        CMouseTool* tool = m_pianoRoll->GetTool();
        return tool ? tool->OnMouseWheel(flags, delta, &point) : FALSE;
    }
    CWnd* under = CWnd::WindowFromPoint(point);
    CEventListWnd* list = m_eventList.get();
    if (under && list->GetSafeHwnd() && (under == list || list->IsChild(under))) {
        CScrollWnd& bar = list->GetScrollBar();
        bar.SetPos(bar.GetPos() - delta / 30, TRUE);
        return TRUE;
    }
    CPianoRollWnd* roll = m_pianoRoll.get();
    if (!under || !roll->GetSafeHwnd() || (under != roll && !roll->IsChild(under)))
        return FALSE;
    if (flags & MK_SHIFT) {
        m_hscroll.SetPos(m_hscroll.GetPos() - delta / 3, TRUE);
        OnScrollEnd(&m_hscroll);
    } else {
        CScrollWnd* vscroll = roll->GetVScrollWnd();
        vscroll->SetPos(vscroll->GetPos() - delta / 30, TRUE);
    }
    return TRUE;
}

BOOL CTrackSheet::OnToolKey(UINT virtualKey, BOOL down) {
    auto* tool = dynamic_cast<CCindelTool*>(m_pianoRoll->GetTool());
    const BOOL graphs = m_eventGraphs->OnToolKey(virtualKey, down);
    return (tool ? tool->OnKey(virtualKey, down) : FALSE) || graphs;
}
