// The marks drawn over the piano roll between full repaints. Inverting marks add 128 to the
// palette index of every pixel they cover (the second inversion restores the picture); the ghost
// note and the move preview save the pixels they cover. Every mark remembers where it is and
// every operation answers the rectangle it changed.

#include <algorithm>

#include "editing/EditingServices.h"
#include "editing/Quantize.h"
#include "editing/Selection.h"
#include "editing/SelectionRoll.h"
#include "editing/SelectionTrack.h"
#include "panes/pianoroll/PenChord.h"
#include "panes/pianoroll/PianoRollWnd.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"
#include "song/EventNote.h"
#include "song/Track.h"
#include "ui/controls/WindowHelpers.h"

namespace {

constexpr BYTE kIndexRulerBack = 2;
constexpr BYTE kIndexNoteOutline = 18;
constexpr BYTE kIndexSelectedOutline = 50;
constexpr BYTE kIndexLoopOutline = 121;
constexpr BYTE kIndexLoopFlag = 122;
constexpr BYTE kIndexLoopBand = 123;

// Adds b to a; empty rectangles add nothing.
void Unite(CRect& a, const CRect& b) {
    a.UnionRect(a, b);
}

bool IsRhythmTrack() {
    const CTrack* track = CCindelAccessor::GetCurrentTrack();
    return track && track->IsRhythm();
}

} // namespace

void CPianoRollWnd::ForgetOverlays() {
    m_pGhost.reset();
    m_rcGhost.SetRectEmpty();
    m_pMovePreview.reset();
    m_rcMovePreview.SetRectEmpty();
    m_nPlayCursorX = -1;
    m_nPlayCursorWidth = 0;
    m_nScrubLineX = -1;
    m_rollRects.clear();
    m_rulerRanges.clear();
    m_rcLoopMarker.SetRectEmpty();
    m_rcEventListFrame.SetRectEmpty();
    m_penFrames.clear();
}

// --- Cursor lines ----------------------------------------------------------------------------

CRect CPianoRollWnd::ErasePlayCursor() {
    CRect changed;
    CDibSection_8* surface = m_pRollSurface.get();
    if (m_nPlayCursorX >= 0 && surface->GetPixels()) {
        const int height = surface->GetHeight();
        for (int column = 0; column < m_nPlayCursorWidth; ++column)
            surface->InvertVLine(m_nPlayCursorX + column, 0, height);
        changed = CRect(m_nPlayCursorX, 0, m_nPlayCursorX + m_nPlayCursorWidth, height);
    }
    m_nPlayCursorX = -1;
    m_nPlayCursorWidth = 0;
    return changed;
}

CRect CPianoRollWnd::DrawPlayCursor(BOOL blit) {
    CRect changed = ErasePlayCursor();
    CDibSection_8* surface = m_pRollSurface.get();
    if (surface->GetPixels()) {
        const int width = surface->GetWidth();
        const int height = surface->GetHeight();
        const int x = TickToX(GetEditingHost()->GetPlayPosition());
        if (x >= 0 && x < width) {
            const int columns = m_nPerfLineBold && x + 1 < width ? 2 : 1;
            surface->ResetClip();
            for (int column = 0; column < columns; ++column)
                surface->InvertVLine(x + column, 0, height);
            m_nPlayCursorX = x;
            m_nPlayCursorWidth = columns;
            Unite(changed, CRect(x, 0, x + columns, height));
        }
    }
    if (blit)
        BlitRect(changed);
    return changed;
}

CRect CPianoRollWnd::EraseScrubLine() {
    CRect changed;
    CDibSection_8* surface = m_pRollSurface.get();
    if (m_nScrubLineX >= 0 && surface->GetPixels()) {
        surface->InvertVLine(m_nScrubLineX, 0, surface->GetHeight());
        changed = CRect(m_nScrubLineX, 0, m_nScrubLineX + 1, surface->GetHeight());
    }
    m_nScrubLineX = -1;
    return changed;
}

CRect CPianoRollWnd::DrawScrubLine(int tick, BOOL blit) {
    CRect changed = EraseScrubLine();
    CDibSection_8* surface = m_pRollSurface.get();
    if (surface->GetPixels()) {
        const int x = TickToX(tick);
        if (x >= 0 && x < surface->GetWidth()) {
            surface->ResetClip();
            surface->InvertVLine(x, 0, surface->GetHeight());
            m_nScrubLineX = x;
            Unite(changed, CRect(x, 0, x + 1, surface->GetHeight()));
        }
    }
    if (blit)
        BlitRect(changed);
    return changed;
}

// --- Selection frames and ranges -------------------------------------------------------------

CRect CPianoRollWnd::InvertSelectionFrame(const CRect& rect) {
    CDibSection_8* surface = m_pRollSurface.get();
    CRect widened = rect;
    widened.InflateRect(1, 0);
    surface->SetClipRect(CRect(0, kRulerHeight, surface->GetWidth(), surface->GetHeight()));
    surface->InvertThickFrame(widened, 3);
    surface->ResetClip();
    return widened;
}

CRect CPianoRollWnd::EraseSelectionRect(int id) {
    CRect changed;
    if (!m_pRollSurface->GetPixels()) {
        m_rollRects.clear();
        return changed;
    }
    if (id == -1) {
        for (const auto& entry : m_rollRects)
            Unite(changed, InvertSelectionFrame(entry.second));
        m_rollRects.clear();
        return changed;
    }
    auto found = m_rollRects.find(id);
    if (found != m_rollRects.end()) {
        changed = InvertSelectionFrame(found->second);
        m_rollRects.erase(found);
    }
    return changed;
}

CRect CPianoRollWnd::DrawSelectionRect(int id, const CRect& tickKeyRect) {
    CRect changed = EraseSelectionRect(id);
    if (!m_pRollSurface->GetPixels())
        return changed;
    const CRect rect = TickKeyRectToRect(tickKeyRect);
    if (!tickKeyRect.IsRectEmpty() && !rect.IsRectEmpty()) {
        m_rollRects[id] = rect;
        Unite(changed, InvertSelectionFrame(rect));
    }
    return changed;
}

CRect CPianoRollWnd::EraseRulerRange(int id) {
    CRect changed;
    CDibSection_8* surface = m_pRollSurface.get();
    auto invert = [&](const CRect& rect) {
        if (surface->GetPixels()) {
            surface->ResetClip();
            surface->InvertRect(rect);
        }
        Unite(changed, rect);
    };
    if (id == -1) {
        for (const auto& entry : m_rulerRanges)
            invert(entry.second);
        m_rulerRanges.clear();
        return changed;
    }
    auto found = m_rulerRanges.find(id);
    if (found != m_rulerRanges.end()) {
        invert(found->second);
        m_rulerRanges.erase(found);
    }
    return changed;
}

CRect CPianoRollWnd::DrawRulerRange(int id, int fromTick, int toTick) {
    CRect changed = EraseRulerRange(id);
    CDibSection_8* surface = m_pRollSurface.get();
    if (fromTick >= toTick || !surface->GetPixels())
        return changed;
    const CRect rect(TickToX(fromTick), 0, TickToX(toTick) + 1, kRulerHeight);
    if (rect.IsRectEmpty())
        return changed;
    m_rulerRanges[id] = rect;
    surface->ResetClip();
    surface->InvertRect(rect);
    Unite(changed, rect);
    return changed;
}

CRect CPianoRollWnd::DrawSelectionRulerRanges(int offset) {
    CRect changed = EraseRulerRange(-1);
    CSelection* selection = CCindelAccessor::GetSelection();
    const CCindelData* song = CCindelAccessor::GetData();
    if (!selection || !song || selection->GetKind() != kSelectionTrack)
        return changed;
    const CSelectionRects* rects = &static_cast<CSelectionTrack*>(selection)->GetRects();
    const int current = song->GetCurrentTrackIndex();
    CSelectionRanges ranges;
    // Oldest first, so that the merged list keeps the order in which the ranges were made.
    for (int position = rects->GetCount() - 1; position >= 0; --position) {
        const CRect& rect = rects->GetRectAt(position);
        if (rect.top <= current && current < rect.bottom)
            ranges.Add(rect.left + offset, rect.right + offset);
    }
    for (int i = 0; i < ranges.GetCount(); ++i)
        Unite(changed, DrawRulerRange(i, ranges.GetAt(i).left, ranges.GetAt(i).right));
    return changed;
}

// --- Keyboard ranges -------------------------------------------------------------------------

CRect CPianoRollWnd::DrawKeyboardRange(int lowKey, int endKey) {
    CDibSection_8* surface = m_pKeyboardSurface.get();
    if (lowKey >= endKey || !surface->GetPixels())
        return CRect();
    const CRect rect(0, KeyToY(endKey - 1), surface->GetWidth(), KeyToY(lowKey - 1));
    surface->ResetClip();
    surface->InvertRect(rect);
    m_keyboardRanges.push_back(rect);
    return rect;
}

CRect CPianoRollWnd::EraseKeyboardRanges() {
    CRect changed;
    CDibSection_8* surface = m_pKeyboardSurface.get();
    for (const CRect& rect : m_keyboardRanges) {
        if (surface->GetPixels()) {
            surface->ResetClip();
            surface->InvertRect(rect);
        }
        Unite(changed, rect);
    }
    m_keyboardRanges.clear();
    return changed;
}

CRect CPianoRollWnd::DrawKeyMask(const BYTE mask[128], int offset) {
    CRect changed = EraseKeyboardRanges();
    for (int key = 0; key < 128;) {
        if (!mask[key]) {
            ++key;
            continue;
        }
        int last = key;
        while (last + 1 < 128 && mask[last + 1])
            ++last;
        Unite(changed, DrawKeyboardRange(key + offset, last + offset + 1));
        key = last + 1;
    }
    return changed;
}

// --- Loop range ------------------------------------------------------------------------------

void CPianoRollWnd::DrawLoopMarker(const CRect& r, const CRect& v) {
    CDibSection_8* surface = m_pRollSurface.get();
    if (!surface->GetPixels())
        return;
    CRect visible;
    visible.IntersectRect(v, CRect(0, 0, surface->GetWidth(), surface->GetHeight()));
    // Only the ruler's background changes, so the measure labels stay readable.
    auto paint = [&](int x, int y, BYTE index) {
        if (visible.PtInRect(CPoint(x, y))) {
            BYTE* pixel = surface->PixelAt(x, y);
            if (*pixel == kIndexRulerBack)
                *pixel = index;
        }
    };
    for (int y = r.top; y < r.bottom; ++y) {
        paint(r.left, y, kIndexLoopOutline);
        paint(r.right - 1, y, kIndexLoopOutline);
    }
    for (int k = 0; k <= 10; ++k) {
        const int y = r.top + k;
        const int last = r.left + 11 - k;
        for (int x = r.left + 1; x <= last; ++x)
            paint(x, y, k == 0 || x == last ? kIndexLoopOutline : kIndexLoopFlag);
        const int mirrorLast = r.right - 12 + k;
        for (int x = r.right - 2; x >= mirrorLast; --x)
            paint(x, y, k == 0 || x == mirrorLast ? kIndexLoopOutline : kIndexLoopFlag);
    }
    if (!visible.IsRectEmpty())
        surface->ReplaceColorRange(visible.left, visible.top, visible.Width(), visible.Height(),
                                   kIndexRulerBack, kIndexRulerBack, kIndexLoopBand);
}

CRect CPianoRollWnd::DrawLoopRange(BOOL blit, BOOL withCursor) {
    CRect changed;
    CDibSection_8* surface = m_pRollSurface.get();
    CSelection* selection = CCindelAccessor::GetSelection();
    bool rangesRemoved = false;
    if (withCursor) {
        Unite(changed, ErasePlayCursor());
        if (selection && selection->GetKind() == kSelectionTrack && selection->IsShownIn(kPanePianoRoll)) {
            Unite(changed, EraseRulerRange(-1));
            rangesRemoved = true;
        }
    }
    if (!m_rcLoopMarker.IsRectEmpty()) {
        if (surface->GetPixels())
            surface->ReplaceColorRange(m_rcLoopMarker.left, m_rcLoopMarker.top, m_rcLoopMarker.Width(),
                                       m_rcLoopMarker.Height(), kIndexLoopOutline, kIndexLoopBand,
                                       kIndexRulerBack);
        Unite(changed, m_rcLoopMarker);
        m_rcLoopMarker.SetRectEmpty();
    }
    const CCindelData* song = CCindelAccessor::GetData();
    if (song && surface->GetPixels()) {
        const CRange loop = song->GetLoopRange();
        if (loop.begin < loop.end) {
            surface->ResetClip();
            const CRect r(TickToX(loop.begin), 0, TickToX(loop.end) + 1, 15);
            CRect v;
            if (v.IntersectRect(r, surface->GetClipRect())) {
                DrawLoopMarker(r, v);
                m_rcLoopMarker = v;
                Unite(changed, v);
            }
        }
    }
    if (withCursor) {
        Unite(changed, DrawPlayCursor(FALSE));
        if (rangesRemoved) {
            selection->Draw(kPanePianoRoll);
            if (surface->GetPixels())
                Unite(changed, CRect(0, 0, surface->GetWidth(), kRulerHeight));
        }
    }
    if (blit)
        BlitRect(changed);
    return changed;
}

// --- Event-list cursor frame -----------------------------------------------------------------

CRect CPianoRollWnd::DrawEventListCursorFrame(BOOL blit) {
    CRect changed;
    CDibSection_8* surface = m_pRollSurface.get();
    const CRect roll(0, kRulerHeight, surface->GetWidth(), surface->GetHeight());
    if (!m_rcEventListFrame.IsRectEmpty()) {
        if (surface->GetPixels()) {
            surface->SetClipRect(roll);
            surface->InvertFrame(m_rcEventListFrame);
            surface->ResetClip();
        }
        changed = m_rcEventListFrame;
        m_rcEventListFrame.SetRectEmpty();
    }
    const CTrack* track = CCindelAccessor::GetCurrentTrack();
    if (m_bShowEvListCursorFrame && track && surface->GetPixels()) {
        const CEventBase* event = track->GetEvent(GetEditingHost()->GetEventListCursorRow());
        if (event && event->GetType() == kEventTypeNote) {
            const CEventNote* note = static_cast<const CEventNote*>(event);
            CRect rect = GetNoteRect(note->GetTick(), note->GetKey(), note->GetGate());
            rect.InflateRect(2, 2);
            CRect meets;
            if (meets.IntersectRect(rect, roll)) {
                surface->SetClipRect(roll);
                surface->InvertFrame(rect);
                surface->ResetClip();
                m_rcEventListFrame = rect;
                Unite(changed, rect);
            }
        }
    }
    if (blit)
        BlitRect(changed);
    return changed;
}

// --- Pen cursor frames -----------------------------------------------------------------------

void CPianoRollWnd::CollectChordRects(int tick, int key, int gate, BOOL withChord, std::vector<CRect>* out) {
    out->clear();
    const CPenChord* chord = withChord ? CPenChordManager::GetInstance()->GetCurrentChord() : nullptr;
    if (!chord) {
        out->push_back(GetNoteRect(tick, key, gate));
        return;
    }
    const int topKey = 127 - GetVScrollPos();
    for (int offset : chord->GetOffsets()) {
        const int chordKey = key + offset;
        if (chordKey >= 0 && chordKey <= topKey)
            out->push_back(GetNoteRect(tick, chordKey, gate));
    }
}

CRect CPianoRollWnd::ErasePenCursorFrames(BOOL blit) {
    CRect changed;
    CDibSection_8* surface = m_pRollSurface.get();
    const bool rhythm = IsRhythmTrack();
    CDibSection* drum = rhythm ? GetRhythmImage() : nullptr;
    for (const CRect& rect : m_penFrames) {
        if (surface->GetPixels()) {
            surface->ResetClip();
            if (rhythm)
                InvertRhythmNote(surface, rect.left, rect.top, drum);
            else
                surface->InvertFrame(rect);
        }
        Unite(changed, rect);
    }
    m_penFrames.clear();
    if (blit)
        BlitRect(changed);
    return changed;
}

CRect CPianoRollWnd::DrawPenCursorFrames(BOOL force) {
    CDibSection_8* surface = m_pRollSurface.get();
    CPianoRollPenCursor* pen = dynamic_cast<CPianoRollPenCursor*>(GetTool());
    const CTrack* track = CCindelAccessor::GetCurrentTrack();
    const CPoint point = GetSafeHwnd() ? GetCursorClientPos(this) : CPoint(-1, -1);
    if (!pen || !pen->IsCursorFrameVisible() || !track || !surface->GetPixels() ||
        HitTestPianoRoll(point) != kPianoRollAreaRoll)
        return ErasePenCursorFrames(TRUE);
    int key = 0;
    int tick = 0;
    pen->GetPenPointerPosition(&point, &key, &tick);
    std::vector<CRect> rects;
    CollectChordRects(tick, key, track->GetDefaultGate(), TRUE, &rects);
    const CRect roll(0, 0, surface->GetWidth(), surface->GetHeight());
    rects.erase(std::remove_if(rects.begin(), rects.end(),
                               [&](const CRect& rect) {
                                   CRect meets;
                                   return !meets.IntersectRect(rect, roll);
                               }),
                rects.end());
    if (!force && rects == m_penFrames)
        return CRect();
    CRect changed = ErasePenCursorFrames(FALSE);
    const bool rhythm = track->IsRhythm();
    CDibSection* drum = rhythm ? GetRhythmImage() : nullptr;
    surface->ResetClip();
    for (const CRect& rect : rects) {
        if (rhythm)
            InvertRhythmNote(surface, rect.left, rect.top, drum);
        else
            surface->InvertFrame(rect);
        Unite(changed, rect);
    }
    m_penFrames = std::move(rects);
    BlitRect(changed);
    return changed;
}

// --- Ghost note and move preview -------------------------------------------------------------

void CPianoRollWnd::DrawNoteAt(const CRect& rect, BYTE outline, BYTE fill, CDibSection* rhythmImage) {
    CDibSection_8* surface = m_pRollSurface.get();
    if (rhythmImage) {
        DrawRhythmNote(surface, rect.left, rect.top, rhythmImage, outline, fill);
        return;
    }
    DrawNoteBox(surface, rect.left, rect.top, rect.Width(), rect.Height(), outline, fill);
}

namespace {

// A copy of area of surface; null for an empty area.
std::unique_ptr<CDibSection_8> SavePixels(CDibSection_8* surface, const CRect& area) {
    if (area.IsRectEmpty())
        return nullptr;
    auto copy = std::make_unique<CDibSection_8>();
    if (!copy->Create(area.Width(), area.Height(), 8))
        return nullptr;
    copy->Copy(0, 0, area.Width(), area.Height(), surface, area.left, area.top);
    return copy;
}

} // namespace

CRect CPianoRollWnd::EraseGhost(BOOL withCursor) {
    CRect changed;
    if (withCursor)
        Unite(changed, ErasePlayCursor());
    if (m_pGhost) {
        CDibSection_8* surface = m_pRollSurface.get();
        surface->ResetClip();
        surface->Copy(m_rcGhost.left, m_rcGhost.top, m_rcGhost.Width(), m_rcGhost.Height(), m_pGhost.get(), 0,
                      0);
        Unite(changed, m_rcGhost);
        m_pGhost.reset();
        m_rcGhost.SetRectEmpty();
    }
    if (withCursor)
        Unite(changed, DrawPlayCursor(FALSE));
    return changed;
}

void CPianoRollWnd::DrawGhost(int tick, int gate, int key, int velocity, BOOL blit, BOOL selected,
                              BOOL withChord) {
    CDibSection_8* surface = m_pRollSurface.get();
    CRect changed = ErasePlayCursor();
    Unite(changed, EraseGhost(FALSE));
    if (surface->GetPixels()) {
        std::vector<CRect> rects;
        CollectChordRects(tick, key, gate, withChord, &rects);
        CRect area;
        for (const CRect& rect : rects)
            Unite(area, rect);
        area.IntersectRect(area, CRect(0, 0, surface->GetWidth(), surface->GetHeight()));
        m_pGhost = SavePixels(surface, area);
        if (m_pGhost) {
            m_rcGhost = area;
            CDibSection* drum = IsRhythmTrack() ? GetRhythmImage() : nullptr;
            const BYTE outline = selected ? kIndexSelectedOutline : kIndexNoteOutline;
            const BYTE fill = GetNoteFillIndex(selected, velocity, m_bNoteGradient ? TRUE : FALSE);
            surface->ResetClip();
            for (const CRect& rect : rects)
                DrawNoteAt(rect, outline, fill, drum);
            Unite(changed, area);
        }
    }
    Unite(changed, DrawPlayCursor(FALSE));
    if (blit)
        BlitRect(changed);
}

void CPianoRollWnd::DrawMovePreview(CTrack* notes, int dTick, int dKey, BOOL blit, int dGate) {
    CDibSection_8* surface = m_pRollSurface.get();
    CRect changed = ErasePlayCursor();
    Unite(changed, EraseSelectionRect(-1));
    if (m_pMovePreview) {
        surface->ResetClip();
        surface->Copy(m_rcMovePreview.left, m_rcMovePreview.top, m_rcMovePreview.Width(),
                      m_rcMovePreview.Height(), m_pMovePreview.get(), 0, 0);
        Unite(changed, m_rcMovePreview);
        m_pMovePreview.reset();
        m_rcMovePreview.SetRectEmpty();
    }
    const CCindelData* song = CCindelAccessor::GetData();
    if (notes && song && surface->GetPixels()) {
        const bool rhythm = IsRhythmTrack();
        CDibSection* drum = rhythm ? GetRhythmImage() : nullptr;
        const int drumWidth = drum ? drum->GetWidth() : 0;
        const bool gateQuantize = GetEditingHost()->IsGateQuantizeOn(true);
        const CQuantize quantize(GetEditingHost()->GetToolQuantizeRow());
        struct SMoved {
            CRect rect;
            int velocity;
        };
        std::vector<SMoved> moved;
        CRect area;
        const int count = notes->GetEventCount();
        for (int i = 0; i < count; ++i) {
            const CEventBase* event = notes->GetEvent(i);
            if (event->GetType() != kEventTypeNote)
                continue;
            const CEventNote* note = static_cast<const CEventNote*>(event);
            const int key = std::clamp(note->GetKey() + dKey, 0, 127);
            const long long tick = static_cast<long long>(note->GetTick()) + dTick;
            const int newTick = static_cast<int>(std::clamp(tick, 0LL, static_cast<long long>(INT_MAX)));
            const int top = KeyToRollY(key);
            CRect rect;
            if (rhythm) {
                const int x = TickToX(newTick);
                rect = CRect(x - drumWidth / 2, top, x - drumWidth / 2 + drumWidth, top + m_nKeyHeight);
            } else {
                long long gate = note->GetGate();
                if (dGate != 0)
                    gate += dGate;
                const long long minimum =
                    gateQuantize
                        ? std::max(1LL,
                                   static_cast<long long>(quantize.GetCellEnd(song, newTick, 50)) - newTick)
                        : 1LL;
                gate = std::max(gate, minimum);
                const long long end =
                    std::min(static_cast<long long>(newTick) + gate, static_cast<long long>(INT_MAX));
                rect = CRect(TickToX(newTick), top, TickToX(static_cast<int>(end)), top + m_nKeyHeight);
            }
            moved.push_back({rect, note->GetVelocity()});
            Unite(area, rect);
        }
        area.IntersectRect(area, CRect(0, kRulerHeight, surface->GetWidth(), surface->GetHeight()));
        m_pMovePreview = SavePixels(surface, area);
        if (m_pMovePreview) {
            m_rcMovePreview = area;
            Unite(changed, area);
            const BOOL gradient = m_bNoteGradient ? TRUE : FALSE;
            surface->ResetClip();
            for (const SMoved& note : moved) {
                if (note.rect.top >= kRulerHeight)
                    DrawNoteAt(note.rect, kIndexNoteOutline, GetNoteFillIndex(FALSE, note.velocity, gradient),
                               drum);
            }
        }
    }
    CSelection* selection = CCindelAccessor::GetSelection();
    if (selection && selection->GetKind() == kSelectionRoll) {
        const CSelectionRects& rects = static_cast<CSelectionRoll*>(selection)->GetRects();
        for (int position = 0; position < rects.GetCount(); ++position) {
            CRect rect = rects.GetRectAt(position);
            rect.OffsetRect(dTick, dKey);
            rect.right += dGate;
            Unite(changed, DrawSelectionRect(rects.GetKeyAt(position), rect));
        }
    }
    Unite(changed, DrawPlayCursor(FALSE));
    if (blit)
        BlitRect(changed);
}
