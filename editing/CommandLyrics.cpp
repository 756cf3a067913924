#include "editing/CommandLyrics.h"

#include <limits>
#include <vector>

#include "editing/CommandEventSingle.h"
#include "editing/EditingServices.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"
#include "song/EventText.h"
#include "song/Track.h"

namespace {

std::vector<CString> SplitLines(const CString& text) {
    std::vector<CString> lines;
    int start = 0;
    for (;;) {
        const int end = text.Find("\r\n", start);
        if (end < 0) {
            lines.push_back(text.Mid(start));
            return lines;
        }
        lines.push_back(text.Mid(start, end - start));
        start = end + 2;
    }
}

} // namespace

// Lyrics pouring.

CCommandEventPourLyrics::CCommandEventPourLyrics(const CString& text, BYTE placement, int startTick,
                                                 int interval, bool deleteExisting)
    : m_text(text), m_placement(placement), m_startTick(startTick), m_interval(interval),
      m_deleteExisting(deleteExisting ? 1 : 0) {}

CCommandEventPourLyrics::~CCommandEventPourLyrics() = default;

bool CCommandEventPourLyrics::Execute() {
    const CTrack* track = CCindelAccessor::GetCurrentTrack();
    if (!track)
        return false;
    m_list = std::make_unique<CCommandList>();
    m_list->SetNotify(false);
    if (m_deleteExisting) {
        for (int i = track->GetEventCount() - 1; i >= 0 && track->GetEvent(i)->GetTick() >= m_startTick;
             --i) {
            if (track->GetEvent(i)->GetType() != kEventTypeLyrics)
                continue;
            auto remove = std::make_unique<CCommandEventDeleteSingle>(i, -1);
            remove->SetNotify(false);
            m_list->Add(std::move(remove));
        }
    }
    const std::vector<CString> lines = SplitLines(m_text);
    m_text.Empty();

    auto insertLyric = [this](int tick, const CString& line, int indexMode) -> CCommandEventInsertSingle* {
        auto insert = std::make_unique<CCommandEventInsertSingle>(tick, std::make_unique<CEventLyrics>(line),
                                                                  -1, indexMode);
        insert->SetNotify(false);
        CCommandEventInsertSingle* added = insert.get();
        return m_list->Add(std::move(insert)) ? added : nullptr;
    };

    if (m_placement == kEvenlySpaced) {
        long long tick = m_startTick;
        for (const CString& line : lines) {
            if (tick > std::numeric_limits<int>::max())
                break;
            if (!line.IsEmpty())
                insertLyric(static_cast<int>(tick), line, kInsertPlaced);
            tick += m_interval;
        }
    } else {
        int lastTick = -1;
        size_t next = 0;
        for (int i = track->FindFirstEventAtTick(m_startTick);
             i < track->GetEventCount() && next < lines.size(); ++i) {
            const CEventBase* event = track->GetEvent(i);
            if (event->GetType() != kEventTypeNote || event->GetTick() <= lastTick)
                continue;
            lastTick = event->GetTick();
            const CString& line = lines[next++];
            if (line.IsEmpty())
                continue;
            const int indexMode = m_placement == kBeforeNote ? i : static_cast<int>(kInsertPlaced);
            const CCommandEventInsertSingle* insert = insertLyric(lastTick, line, indexMode);
            // A lyric put at or before the note moves the note (and the walk) on by one.
            if (insert && insert->GetInsertedIndex() <= i)
                ++i;
        }
    }
    if (m_list->IsEmpty()) {
        m_list.reset();
        return false;
    }
    Notify();
    return true;
}

int CCommandEventPourLyrics::GetSize() const {
    return static_cast<int>(sizeof(*this)) + m_text.GetLength() + GetListSize();
}

// Drum program change.

CCommandEventProgramChangeEx::CCommandEventProgramChangeEx(const CString& drumMapName,
                                                           std::unique_ptr<CEventBase> newEvent,
                                                           int eventIndex, int track)
    : m_track(ResolveTrackIndex(track)), m_drumMapName(drumMapName),
      m_propertyChange(
          std::make_unique<CCommandEventPropertySingle>(std::move(newEvent), eventIndex, track)) {}

CCommandEventProgramChangeEx::~CCommandEventProgramChangeEx() = default;

bool CCommandEventProgramChangeEx::Execute() {
    m_propertyChange->SetNotify(false);
    if (!m_propertyChange->Execute())
        m_propertyChange.reset();
    Swap();
    return true;
}

void CCommandEventProgramChangeEx::Undo() {
    if (m_propertyChange)
        m_propertyChange->Undo();
    Swap();
}

void CCommandEventProgramChangeEx::Redo() {
    if (m_propertyChange)
        m_propertyChange->Redo();
    Swap();
}

int CCommandEventProgramChangeEx::GetSize() const {
    return static_cast<int>(sizeof(*this)) + m_drumMapName.GetLength() +
           (m_propertyChange ? m_propertyChange->GetSize() : 0);
}

void CCommandEventProgramChangeEx::Notify() {
    if (!m_notify)
        return;
    if (CCindelData* song = CCindelAccessor::GetData())
        song->RebuildDerivedLists();
    GetEditingHost()->OnTracksChanged();
}

void CCommandEventProgramChangeEx::Swap() {
    if (CTrack* track = GetSongTrack(static_cast<WORD>(m_track))) {
        const BYTE rhythm = track->IsRhythm() ? 1 : 0;
        track->SetRhythm(m_rhythm != 0);
        m_rhythm = rhythm;
        const CString name = track->GetDrumMapName();
        track->SetDrumMapName(m_drumMapName);
        m_drumMapName = name;
    }
    Notify();
}
