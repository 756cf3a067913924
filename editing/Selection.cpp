#include "editing/Selection.h"

#include <algorithm>

#include "editing/EditingServices.h"
#include "foundation/Range.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"
#include "song/EventNote.h"
#include "song/Track.h"

// Rectangles.

int CSelectionRects::Add(const CRect& rect) {
    const int key = GetCount();
    m_rects.emplace_back(key, rect);
    return key;
}

CRect CSelectionRects::GetRect(int key) const {
    if (key == -1) {
        if (m_rects.empty())
            return CRect();
        return CRect(GetMinLeft(), GetMinTop(), GetMaxRight(), GetMaxBottom());
    }
    for (const auto& [rectKey, rect] : m_rects)
        if (rectKey == key)
            return rect;
    return CRect();
}

namespace {

// One edge of the rectangles chosen by pick (std::min or std::max of two); 0 when there are none.
template <class Pick>
int ExtremeEdge(const std::vector<std::pair<int, CRect>>& rects, LONG RECT::*edge, Pick pick) {
    if (rects.empty())
        return 0;
    int value = rects.front().second.*edge;
    for (const auto& entry : rects)
        value = pick(value, static_cast<int>(entry.second.*edge));
    return value;
}

int Least(int a, int b) {
    return std::min(a, b);
}

int Greatest(int a, int b) {
    return std::max(a, b);
}

} // namespace

int CSelectionRects::GetMinLeft() const {
    return ExtremeEdge(m_rects, &RECT::left, Least);
}

int CSelectionRects::GetMaxRight() const {
    return ExtremeEdge(m_rects, &RECT::right, Greatest);
}

int CSelectionRects::GetMinTop() const {
    return ExtremeEdge(m_rects, &RECT::top, Least);
}

int CSelectionRects::GetMaxBottom() const {
    return ExtremeEdge(m_rects, &RECT::bottom, Greatest);
}

bool CSelectionRects::ContainsPoint(int x, int y) const {
    return FindRectContaining(x, y) >= 0;
}

bool CSelectionRects::ContainsTick(int x) const {
    for (const auto& entry : m_rects)
        if (entry.second.left <= x && x < entry.second.right)
            return true;
    return false;
}

bool CSelectionRects::ContainsRow(int y) const {
    for (const auto& entry : m_rects)
        if (entry.second.top <= y && y < entry.second.bottom)
            return true;
    return false;
}

bool CSelectionRects::HasEqualRect(const CRect& rect) const {
    for (const auto& entry : m_rects)
        if (entry.second == rect)
            return true;
    return false;
}

void CSelectionRects::Offset(int dx, int dy) {
    for (auto& entry : m_rects)
        entry.second.OffsetRect(dx, dy);
}

CRect CSelectionRects::GetFirstRect() const {
    return m_rects.empty() ? CRect() : m_rects.back().second;
}

int CSelectionRects::FindRectContaining(int x, int y) const {
    for (auto it = m_rects.rbegin(); it != m_rects.rend(); ++it)
        if (it->second.PtInRect(CPoint(x, y)))
            return it->first;
    return -1;
}

// Ranges.

void CSelectionRanges::Add(int fromTick, int toTick) {
    CRect range(fromTick, 0, toTick, 1);
    for (int i = GetCount() - 1; i >= 0; --i) {
        const CRect& stored = m_ranges[static_cast<size_t>(i)];
        const bool sharesTick = std::max(stored.left, range.left) < std::min(stored.right, range.right);
        if (sharesTick) {
            range.left = std::min(stored.left, range.left);
            range.right = std::max(stored.right, range.right);
            m_ranges.erase(m_ranges.begin() + i);
        }
    }
    m_ranges.push_back(range);
}

// Position.

CString SSelectionPosition::GetDescription() const {
    if (!valid)
        return CString();
    const CCindelData* song = CCindelAccessor::GetData();
    CString name;
    if (firstTrack == -1) {
        name = "全トラック";
    } else if (const CTrack* track = song ? song->GetTrack(static_cast<WORD>(firstTrack)) : nullptr) {
        name = track->GetDisplayName(false);
        name.TrimRight();
    }
    int measure = 1;
    CString text;
    if (CCindelAccessor::UseBeat()) {
        int beat = 1;
        int tickInBeat = tick;
        if (song)
            song->TickToMeasureBeatTick(tick, &measure, &beat, &tickInBeat);
        text.Format(" (%s, %d : %d : %d)", name.GetString(), measure, beat, tickInBeat);
    } else {
        int tickInMeasure = tick;
        if (song)
            song->TickToMeasureTick(tick, &measure, &tickInMeasure);
        text.Format(" (%s, %d : %d)", name.GetString(), measure, tickInMeasure);
    }
    return text;
}

// Base.

CCindelData* GetSelectionSong() {
    return CCindelAccessor::GetData();
}

CRect GetNoteSpan(const CEventBase* note, int row) {
    const int gate = static_cast<const CEventNote*>(note)->GetGate();
    return CRect(note->GetTick(), row, AddTicks(note->GetTick(), gate), row + 1);
}

CSelection::CSelection() : m_filter(std::make_unique<CSelectionFilter>()) {
    IEditingHost* host = GetEditingHost();
    m_hitKind = host->GetSelectionHitKind();
    m_lookBackBeats = host->GetSelectionLookBackBeats();
}

CSelection::~CSelection() = default;

void CSelection::ApplyMarks(bool) {}

void CSelection::ClearMarks() {
    CCindelData* song = GetSelectionSong();
    CUIntArray tracks;
    int from = 0;
    int to = 0;
    if (!song || !GetTracksAndRange(&tracks, &from, &to))
        return;
    for (UINT index : tracks) {
        CTrack* track = song->GetTrack(static_cast<int>(index));
        if (!track)
            continue;
        const int count = track->GetEventCount();
        for (int i = track->FindFirstEventAtTick(from); i < count; ++i) {
            CEventBase* event = track->GetEvent(i);
            if (event->GetTick() >= to)
                break;
            event->SetSelectionState(kNotSelected);
        }
    }
}

void CSelection::UpdateMark(WORD, int) {}

bool CSelection::Draw(BYTE) {
    return false;
}

bool CSelection::IsShownIn(BYTE) const {
    return false;
}

BYTE CSelection::HitTest(BYTE, int*) {
    return 0;
}

bool CSelection::SetHitCursor(BYTE pane) {
    const BYTE hit = HitTest(pane, nullptr);
    ISelectionPanes* panes = GetSelectionPanes();
    switch (hit) {
    case 1:
        panes->SetCursor(ISelectionPanes::kCursorSizeWestEast);
        return true;
    case 2:
        panes->SetCursor(ISelectionPanes::kCursorSizeNorthSouth);
        return true;
    case 3:
        panes->SetCursor(ISelectionPanes::kCursorSizeAll);
        return true;
    default:
        return false;
    }
}

bool CSelection::GetTracksAndRange(CUIntArray*, int*, int*) {
    return false;
}

void CSelection::Offset(const SelectionOffset*) {}

void CSelection::GetTickRange(int* from, int* to) {
    *from = 0;
    *to = -1;
}

bool CSelection::GetKeyMask(BYTE*) {
    return false;
}

bool CSelection::IsOnlyTrack(WORD) const {
    return false;
}

bool CSelection::ContainsEvent(WORD, int, const CEventBase*) const {
    return false;
}

bool CSelection::GetEndTick(int*) {
    return false;
}

bool CSelection::GetPosition(SSelectionPosition*) {
    return false;
}

void CSelection::ReapplyFilter() {
    CCindelData* song = GetSelectionSong();
    CUIntArray tracks;
    int from = 0;
    int to = 0;
    if (song && GetTracksAndRange(&tracks, &from, &to)) {
        for (UINT index : tracks) {
            CTrack* track = song->GetTrack(static_cast<int>(index));
            if (!track)
                continue;
            const int count = track->GetEventCount();
            for (int i = track->FindFirstEventAtTick(from); i < count; ++i) {
                CEventBase* event = track->GetEvent(i);
                if (event->GetTick() >= to)
                    break;
                const BYTE state = event->GetSelectionState();
                if (state != kSelected && state != kSelectedButFiltered)
                    continue;
                const bool accepted =
                    !m_filter->IsActive() || event->MatchesSelectionFilter(m_filter.get(), i, track);
                event->SetSelectionState(accepted ? kSelected : kSelectedButFiltered);
            }
        }
    }
    RedrawActiveSheet();
}

int CSelection::GetLookBackTicks() const {
    const CCindelData* song = GetSelectionSong();
    const long long ticks = static_cast<long long>(song ? song->GetResolution() : 480) * m_lookBackBeats;
    return static_cast<int>(std::clamp<long long>(ticks, 0, 1 << 30));
}

void CSelection::ExtendStartBack(const CUIntArray& tracks, int* from) const {
    if (m_hitKind != 1)
        return;
    const CCindelData* song = GetSelectionSong();
    if (!song)
        return;
    const int start = *from;
    const int windowStart = start - GetLookBackTicks();
    for (UINT index : tracks) {
        const CTrack* track = song->GetTrack(static_cast<int>(index));
        if (!track)
            continue;
        const int count = track->GetEventCount();
        for (int i = track->FindFirstEventAtTick(windowStart); i < count; ++i) {
            const CEventBase* event = track->GetEvent(i);
            if (event->GetTick() >= *from)
                break;
            const BYTE state = event->GetSelectionState();
            if (state == kSelected || state == kSelectedButFiltered) {
                *from = event->GetTick();
                break;
            }
        }
    }
}

void CSelection::Mark(CTrack* track, int eventIndex, bool inside) const {
    track->GetEvent(eventIndex)->SetSelectState(inside, m_filter.get(), eventIndex, track);
}

// Nothing selected.

void CSelectionNone::UpdateMark(WORD track, int eventIndex) {
    const CCindelData* song = GetSelectionSong();
    CTrack* owner = song ? song->GetTrack(track) : nullptr;
    if (owner && owner->IsValidIndex(eventIndex))
        Mark(owner, eventIndex, false);
}

void CSelectionNone::GetTickRange(int* from, int* to) {
    *from = 0;
    *to = -1;
}

bool CSelectionNone::GetPosition(SSelectionPosition* position) {
    position->valid = false;
    return true;
}
