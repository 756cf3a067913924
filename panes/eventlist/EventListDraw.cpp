// The event list's drawing: the palette, the rows with their texts and colours, the cursor frame
// that is put on and taken off without re-rendering, and the copies to the window.

#include <algorithm>

#include "panes/eventlist/EventListWnd.h"
#include "panes/framework/PaneViewServices.h"
#include "platform/gui/DC.h"
#include "platform/gui/Gdi.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"
#include "song/EventBase.h"
#include "song/EventNote.h"
#include "song/Track.h"
#include "ui/controls/BmpDC.h"

namespace {

constexpr COLORREF kExtraColors[] = {
    RGB(237, 243, 254), RGB(186, 210, 242), RGB(195, 195, 195), RGB(0, 0, 128),     RGB(210, 0, 0),
    RGB(160, 0, 0),     RGB(61, 128, 223),  RGB(255, 106, 0),   RGB(220, 220, 220),
};
constexpr COLORREF kFilteredText = RGB(180, 180, 180);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kCyan = RGB(0, 255, 255);

bool UseTie() {
    const IPaneViewServices* view = GetPaneViewServices();
    return view && view->GetSettings().useTie;
}

// Where a row's tick lies in the measure list.
struct SRowTime {
    int measure = 0;
    int beat = 0;
    int tickInMeasure = 0;
    int beatLength = 1;
};

// Walks the measure list along ascending ticks: looked up once, then advanced.
class CMeasureWalker {
public:
    explicit CMeasureWalker(const CCindelData* song) : m_song(song) {}

    SRowTime At(int tick) {
        SRowTime time;
        if (!m_song || m_song->GetMeasureCount() == 0)
            return time;
        if (m_index < 0) {
            m_index = std::max(0, m_song->FindMeasureByTick(tick));
        } else if (tick < m_song->GetMeasure(m_index)->m_start) {
            m_index = std::max(0, m_song->FindMeasureByTick(tick));
        }
        while (m_index + 1 < m_song->GetMeasureCount() && tick >= m_song->GetMeasure(m_index + 1)->m_start)
            ++m_index;
        const CMeasure* entry = m_song->GetMeasure(m_index);
        const long long measureLength = std::max(1, entry->GetMeasureLength());
        const long long offset = static_cast<long long>(tick) - entry->m_start;
        const long long measures = offset >= 0 ? offset / measureLength : 0;
        time.measure = static_cast<int>(measures + entry->m_measure);
        time.tickInMeasure = static_cast<int>(offset - measureLength * measures);
        time.beatLength = std::max(1, entry->GetBeatLength());
        time.beat = time.tickInMeasure / time.beatLength + 1;
        return time;
    }

private:
    const CCindelData* m_song;
    int m_index = -1;
};

CString Number(int value) {
    CString text;
    text.Format("%d", value);
    return text;
}

} // namespace

// One rendering of the list; it lives for one RenderList call.
class CEventListRenderer {
public:
    CEventListRenderer(CEventListWnd& list, BOOL rowsOnly) : m_list(list), m_rowsOnly(rowsOnly) {}

    void Run();

private:
    void FillBackground();
    void DrawRow(int row, const CEventBase* event, const SRowTime& time, int y);
    void DrawCell(int column, const CString& text, CRect rect, UINT align);
    COLORREF OverrideColor(int column, COLORREF color) const;

    CEventListWnd& m_list;
    BOOL m_rowsOnly;
    CDibSection_8* m_surface = nullptr;
    CDC* m_dc = nullptr;
    CTrack* m_track = nullptr;
    const CCindelData* m_song = nullptr;
    CRange m_previousColored;
    int m_cursorTick = 0;
    COLORREF m_plain = kBlack;
    COLORREF m_selectedFill = kBlack;
    COLORREF m_selectedText = kWhite;
    bool m_useBeat = false;
    bool m_useTie = false;
    int m_starWidth = 0;
    // Per row.
    int m_row = 0;
    const CEventBase* m_event = nullptr;
    bool m_selected = false;
    bool m_filtered = false;
    bool m_cursorColored = false;
    bool m_cursorRow = false;
    bool m_colorUnset = false;
    bool m_measureHidden = false;
    bool m_beatHidden = false;
    COLORREF m_color = kBlack;
};

void CEventListRenderer::FillBackground() {
    CDibSection_8& s = *m_surface;
    const int width = s.GetWidth();
    const int height = s.GetHeight();
    const int x4 = m_list.GetColumnRect(kColumnEvent).left;
    const int x5 = m_list.GetColumnRect(kColumnStepRight).left;
    const CRect gate = m_list.GetColumnRect(kColumnGate);
    switch (m_list.m_bgBlack) {
    case 1:
        s.FillRect(0, 0, width, height, m_list.GetColorIndex(kBlack));
        break;
    case 2:
        s.FillRect(0, 0, width, height, m_list.GetColorIndex(RGB(220, 220, 220)));
        s.DrawVLine(x4 - 2, 0, height, m_list.GetColorIndex(RGB(195, 195, 195)));
        break;
    default: {
        const BYTE tint = m_list.GetColorIndex(RGB(237, 243, 254));
        const BYTE line = m_list.GetColorIndex(RGB(186, 210, 242));
        s.FillRect(0, 0, std::max(0, x4 - 2), height, tint);
        s.FillRect(std::max(0, x4 - 2), 0, width, height, m_list.GetColorIndex(kWhite));
        s.DrawVLine(x4 - 2, 0, height, line);
        if (m_list.m_columnLineFill == 1) {
            if (!gate.IsRectEmpty()) {
                s.DrawVLine(gate.left - 2, 0, height, line);
                s.DrawVLine(gate.right - 2, 0, height, line);
            }
            if (m_list.m_stepColRight) {
                s.DrawVLine(x5 - 2, 0, height, line);
                s.FillRect(x5 - 1, 0, std::max(0, gate.left - x5 - 1), height, tint);
            }
        }
        break;
    }
    }
}

COLORREF CEventListRenderer::OverrideColor(int column, COLORREF color) const {
    if (m_selected)
        return m_selectedText;
    if (m_filtered)
        return kFilteredText;
    if (m_cursorColored) {
        bool qualifies = false;
        switch (m_list.m_curEventColoring) {
        case 1:
            qualifies = true;
            break;
        case 2:
            qualifies = column <= kColumnStep;
            break;
        case 3:
            qualifies = column <= kColumnStep || m_colorUnset;
            break;
        case 4:
            qualifies = column <= kColumnStep || m_event->GetType() == kEventTypeNote;
            break;
        default:
            break;
        }
        if (qualifies) {
            const bool black = m_list.m_bgBlack == 1;
            if (m_cursorRow)
                return black ? kWhite : RGB(61, 128, 223);
            return black ? RGB(255, 255, 0) : RGB(255, 106, 0);
        }
    }
    return color;
}

void CEventListRenderer::DrawCell(int column, const CString& text, CRect rect, UINT align) {
    if (text.IsEmpty())
        return;
    const COLORREF color = OverrideColor(column, m_color);
    m_dc->SetTextColor(color);
    if (m_cursorColored && color != m_color && !m_selected && !m_filtered) {
        m_list.m_coloredRows.Extend(m_row);
        if (m_cursorRow)
            m_list.m_coloredCursorRow = m_row;
    }
    m_dc->DrawText(text, &rect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | align);
}

void CEventListRenderer::DrawRow(int row, const CEventBase* event, const SRowTime& time, int y) {
    CEventListWnd& l = m_list;
    m_row = row;
    m_event = event;
    const int width = m_surface->GetWidth();
    const int height = l.m_rowHeight;
    m_selected = event->IsSelected() || (row >= l.m_pendingFirst && row < l.m_pendingEnd);
    if (m_selected)
        m_surface->FillRect(0, y, width, height, l.GetColorIndex(m_selectedFill));
    m_filtered = l.m_filter->IsOn() && !event->MatchesListFilter(l.m_filter.get());
    const bool end = event->GetType() == kEventTypeEndOfTrack;
    m_cursorRow = row == l.m_cursorRow;
    m_cursorColored = l.m_curEventColoring != 0 && !end &&
                      (m_cursorRow || (!l.m_curEventColoringCurOnly && event->GetTick() == m_cursorTick));
    m_colorUnset = false;
    const int step = m_track->GetStep(row);
    const bool hasGate = event->HasGate();
    const bool hasValue = event->HasValue();

    m_color = m_plain;
    for (int column = 0; column < CEventListWnd::kColumnCount; ++column) {
        const CRect span = l.GetColumnRect(column);
        if (span.IsRectEmpty())
            continue;
        CRect text(span.left + 3, y, span.right - 3, y + height);
        UINT align = DT_RIGHT;
        CString content;
        switch (column) {
        case kColumnMeasure:
            m_color = m_plain;
            if (!m_measureHidden)
                content = Number(time.measure);
            break;
        case kColumnBeat:
            if (!m_beatHidden)
                content = Number(time.beat);
            break;
        case kColumnTick: {
            const int tick = m_useBeat ? time.tickInMeasure % time.beatLength : time.tickInMeasure;
            content = tick > 9999 ? CString("----") : Number(tick);
            break;
        }
        case kColumnStep:
        case kColumnStepRight: {
            if (step < 0 || step > 9999)
                content = "----";
            else if (step == 0)
                content = l.m_visibleStep0 ? "0" : "";
            else
                content = Number(step);
            break;
        }
        case kColumnEvent:
            align = DT_LEFT;
            text.left += 1;
            content = event->GetNameText();
            m_color = event->GetColor();
            m_colorUnset = event->IsColorUnset();
            if (l.m_bgBlack == 1) {
                if (m_color == kWhite)
                    m_color = kBlack;
                else if (m_color == kBlack)
                    m_color = kCyan;
            }
            if (!l.m_stepColRight && !hasGate) {
                const CRect gate = l.GetColumnRect(kColumnGate);
                if (!gate.IsRectEmpty())
                    text.right = gate.right - 3;
                if (!hasValue) {
                    const CRect value = l.GetColumnRect(kColumnValue);
                    if (!value.IsRectEmpty())
                        text.right = value.right - 3;
                }
            }
            break;
        case kColumnGate:
            if (hasGate) {
                content = event->GetGateText();
                if (m_useTie && event->GetType() == kEventTypeNote) {
                    const auto* note = static_cast<const CEventNote*>(event);
                    const long long noteEnd = static_cast<long long>(note->GetTick()) + note->GetGate();
                    bool tied = false;
                    for (int next = row + 1; next < m_track->GetEventCount(); ++next) {
                        const CEventBase* later = m_track->GetEvent(next);
                        if (later->GetTick() >= noteEnd)
                            break;
                        // A later row of the same key at the same tick overlaps this note too.
                        if (later->GetType() == kEventTypeNote &&
                            static_cast<const CEventNote*>(later)->GetKey() == note->GetKey()) {
                            tied = true;
                            break;
                        }
                    }
                    if (tied)
                        content += "*";
                    else
                        text.right -= m_starWidth;
                }
            }
            break;
        case kColumnValue:
            if (hasValue)
                content = event->GetValueText();
            break;
        default:
            break;
        }
        if (column == kColumnStepRight && l.m_columnLineFill == 1) {
            const COLORREF saved = m_color;
            m_color = m_plain;
            DrawCell(column, content, text, align);
            m_color = saved;
        } else {
            DrawCell(column, content, text, align);
        }
    }
}

void CEventListRenderer::Run() {
    CEventListWnd& l = m_list;
    m_surface = l.m_listSurface.get();
    m_song = CCindelAccessor::GetData();
    m_track = l.CurrentTrack();
    if (!m_rowsOnly)
        FillBackground();
    l.m_cursorDrawn = FALSE;
    m_previousColored = l.m_coloredRows;
    l.m_coloredRows = CRange();
    l.m_coloredCursorRow = -1;
    if (!m_track) {
        l.RenderCursor();
        return;
    }
    m_track->ResolveDrumNames(true);
    const int count = m_track->GetEventCount();
    if (count > 0) {
        l.m_cursorRow = std::clamp(l.m_cursorRow, 0, count - 1);
        m_cursorTick = m_track->GetEvent(l.m_cursorRow)->GetTick();
    }
    if (l.m_bgBlack == 1) {
        m_plain = kCyan;
        m_selectedFill = kWhite;
        m_selectedText = kBlack;
    }
    m_useBeat = CCindelAccessor::UseBeat();
    m_useTie = UseTie();

    CBmpDC dc(m_surface->GetBitmap());
    m_dc = &dc;
    CFont* oldFont = dc.SelectObject(&l.m_listFont);
    dc.SetBkMode(TRANSPARENT);
    m_starWidth = static_cast<int>(dc.GetTextExtent("*").cx);

    const int top = l.GetTopRow();
    const int height = m_surface->GetHeight();
    const int rowHeight = std::max(1, l.m_rowHeight);
    const BYTE measureLine = l.GetColorIndex(RGB(195, 195, 195));
    const BYTE lockLine = l.GetColorIndex(RGB(160, 0, 0));
    const int stepLock = m_song ? m_song->GetStepLock() : 0;
    CMeasureWalker walker(m_song);
    int previousMeasure = 0;
    int previousBeat = 0;
    if (l.m_visibleMeaBtIfDiff == 2 && top > 0 && top - 1 < count) {
        CMeasureWalker before(m_song);
        const SRowTime time = before.At(m_track->GetEvent(top - 1)->GetTick());
        previousMeasure = time.measure;
        previousBeat = time.beat;
    }
    int lineMeasure = -1;
    int previousTick = 0;
    for (int row = top, y = 0; row < count && y < height; ++row, y += rowHeight) {
        const CEventBase* event = m_track->GetEvent(row);
        const SRowTime time = walker.At(event->GetTick());
        m_measureHidden = l.m_visibleMeaBtIfDiff != 0 && time.measure == previousMeasure;
        m_beatHidden = l.m_visibleMeaBtIfDiff != 0 && m_measureHidden && time.beat == previousBeat;
        const bool draw = !m_rowsOnly || event->GetTick() == m_cursorTick ||
                          (row >= m_previousColored.begin && row < m_previousColored.end);
        if (draw) {
            if (!m_rowsOnly) {
                if (lineMeasure != -1 && time.measure != lineMeasure)
                    m_surface->DrawHLine(0, y - 1, m_surface->GetWidth(), measureLine);
                if (stepLock > 0 && (row == top ? 0 : previousTick) < stepLock &&
                    event->GetTick() >= stepLock)
                    m_surface->DrawHLine(0, y - 1, m_surface->GetWidth(), lockLine);
            }
            DrawRow(row, event, time, y);
        }
        lineMeasure = time.measure;
        previousMeasure = time.measure;
        previousBeat = time.beat;
        previousTick = event->GetTick();
    }
    dc.SelectObject(oldFont);
    l.RenderCursor();
}

// --- CEventListWnd drawing ----------------------------------------------------------------------

const RGBQUAD* CEventListWnd::BuildPalette() {
    if (m_palette)
        return m_palette.get();
    m_palette = std::make_unique<RGBQUAD[]>(256);
    for (int i = 0; i < 256; ++i)
        m_palette[i] = RGBQUAD{0, 0, 0, 0};
    for (int r = 0; r < 6; ++r) {
        for (int g = 0; g < 6; ++g) {
            for (int b = 0; b < 6; ++b) {
                RGBQUAD& entry = m_palette[r * 36 + g * 6 + b];
                entry.rgbRed = static_cast<BYTE>(r * 51);
                entry.rgbGreen = static_cast<BYTE>(g * 51);
                entry.rgbBlue = static_cast<BYTE>(b * 51);
            }
        }
    }
    for (int i = 0; i < static_cast<int>(std::size(kExtraColors)); ++i) {
        RGBQUAD& entry = m_palette[kPaletteExtraFirst + i];
        entry.rgbRed = GetRValue(kExtraColors[i]);
        entry.rgbGreen = GetGValue(kExtraColors[i]);
        entry.rgbBlue = GetBValue(kExtraColors[i]);
    }
    return m_palette.get();
}

BYTE CEventListWnd::GetColorIndex(COLORREF color) {
    const RGBQUAD* palette = BuildPalette();
    int best = 0;
    long bestDistance = -1;
    for (int i = 0; i <= kPaletteExtraFirst + static_cast<int>(std::size(kExtraColors)) - 1; ++i) {
        const long dr = palette[i].rgbRed - GetRValue(color);
        const long dg = palette[i].rgbGreen - GetGValue(color);
        const long db = palette[i].rgbBlue - GetBValue(color);
        const long distance = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
            if (distance == 0)
                break;
        }
    }
    return static_cast<BYTE>(best);
}

void CEventListWnd::RenderList(BOOL rowsOnly) {
    if (!m_visible || !m_listSurface->GetBitmap() || !m_redrawEnabled)
        return;
    CEventListRenderer(*this, rowsOnly).Run();
}

CRect CEventListWnd::RestoreCursorCell() {
    if (!m_cursorDrawn)
        return CRect(0, 0, 0, 0);
    m_cursorDrawn = FALSE;
    m_listSurface->Copy(m_cursorRect.left, m_cursorRect.top, m_cursorRect.Width(), m_cursorRect.Height(),
                        m_cursorSurface.get(), m_cursorRect.left, 0);
    return m_cursorRect;
}

CRect CEventListWnd::RenderCursor() {
    if (!m_redrawEnabled || !m_listSurface->GetBitmap())
        return CRect(0, 0, 0, 0);
    const CRect restored = RestoreCursorCell();
    const CRect span = GetColumnRect(m_cursorColumn);
    const int y = m_rowHeight * (m_cursorRow - GetTopRow());
    CRect frame(span.left, y, span.right - 1, y + m_cursorFrameHeight);
    CRect visible;
    visible.IntersectRect(frame, CRect(0, 0, m_listSurface->GetWidth(), m_listSurface->GetHeight()));
    CRect result = restored;
    if (!span.IsRectEmpty() && !visible.IsRectEmpty() && m_cursorSurface->GetBitmap()) {
        m_cursorRect = visible;
        m_cursorSurface->Copy(visible.left, 0, visible.Width(), visible.Height(), m_listSurface.get(),
                              visible.left, visible.top);
        const CEventBase* event = GetCursorEvent();
        const bool selected = event && event->IsSelected();
        COLORREF color;
        if (m_bgBlack == 1)
            color = (m_hasFocus != FALSE) == selected ? RGB(80, 80, 80) : RGB(200, 200, 200);
        else if (m_hasFocus)
            color = selected ? RGB(200, 200, 200) : RGB(0, 0, 128);
        else
            color = selected ? RGB(50, 50, 50) : RGB(200, 200, 200);
        m_listSurface->SetClipRect(visible);
        m_listSurface->DrawFrame(frame.left, frame.top, frame.Width(), frame.Height(), GetColorIndex(color));
        m_listSurface->ResetClip();
        m_cursorDrawn = TRUE;
        if (result.IsRectEmpty())
            result = visible;
        else
            result.UnionRect(result, visible);
    }
    return result;
}

void CEventListWnd::BlitRect(CRect rect) {
    if (!GetSafeHwnd() || !m_listSurface->GetBitmap())
        return;
    rect.IntersectRect(rect, CRect(0, 0, m_listSurface->GetWidth(), m_listSurface->GetHeight()));
    if (rect.IsRectEmpty())
        return;
    CClientDC dc(this);
    CBmpDC source(m_listSurface->GetBitmap());
    dc.BitBlt(m_listRect.left + rect.left, m_listRect.top + rect.top, rect.Width(), rect.Height(), &source,
              rect.left, rect.top, SRCCOPY);
}

void CEventListWnd::BlitList() {
    if (!m_listSurface->GetBitmap())
        return;
    BlitRect(CRect(0, 0, m_listSurface->GetWidth(), m_listSurface->GetHeight()));
}

void CEventListWnd::OnPaint() {
    CPaintDC dc(this);
    if (!m_listSurface->GetBitmap())
        return;
    CBmpDC source(m_listSurface->GetBitmap());
    dc.BitBlt(m_listRect.left, m_listRect.top, m_listSurface->GetWidth(), m_listSurface->GetHeight(), &source,
              0, 0, SRCCOPY);
}

void CEventListWnd::RedrawCursor() {
    if (m_curEventColoring != 0 && (m_coloredCursorRow == -1 || m_coloredCursorRow != m_cursorRow)) {
        const CRect restored = RestoreCursorCell();
        const CRange oldRows = m_coloredRows;
        RenderList(TRUE);
        CRect rect = GetRowRect(m_cursorRow);
        for (const CRect& part :
             {restored, GetRowRangeRect(oldRows), GetRowRangeRect(m_coloredRows), m_cursorRect}) {
            if (!part.IsRectEmpty())
                rect.UnionRect(rect, part);
        }
        BlitRect(rect);
        return;
    }
    BlitRect(RenderCursor());
}

void CEventListWnd::SetFocusFlag(BOOL focus) {
    m_hasFocus = focus;
    BlitRect(RenderCursor());
}

void CEventListWnd::OnSetFocus(CWnd* oldWindow) {
    CMouseWnd::OnSetFocus(oldWindow);
    SetFocusFlag(TRUE);
}

void CEventListWnd::OnKillFocus(CWnd* newWindow) {
    CMouseWnd::OnKillFocus(newWindow);
    SetFocusFlag(FALSE);
}
