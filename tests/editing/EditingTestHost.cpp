#include "tests/editing/EditingTestHost.h"

#include <random>

#include "foundation/ChunkFile.h"
#include "platform/core/File.h"
#include "song/EventSignature.h"
#include "song/EventTempo.h"
#include "song/EventText.h"
#include "song/Track.h"

CEditingTestHost::CEditingTestHost() : m_manager(std::make_unique<CCommandManager>()) {
    m_song = CreateTestSong(2);
    m_selection = std::make_unique<CSelectionNone>();
    CCindelAccessor::SetHost(this);
    SetEditingHost(this);
    SetSelectionPanes(this);
}

CEditingTestHost::~CEditingTestHost() {
    m_manager.reset();
    m_selection.reset();
    SetSelectionPanes(nullptr);
    SetEditingHost(nullptr);
    CCindelAccessor::SetHost(nullptr);
}

bool CEditingTestHost::DrawPianoRollRanges(const CSelectionRanges& ranges) {
    for (int i = 0; i < ranges.GetCount(); ++i)
        m_drawnRects.push_back(ranges.GetAt(i));
    return ranges.GetCount() > 0;
}

bool CEditingTestHost::DrawTrackListRanges(const CSelectionRanges& ranges) {
    return DrawPianoRollRanges(ranges);
}

void CEditingTestHost::Select(std::unique_ptr<CSelection> selection) {
    ClearSelection();
    m_selection = std::move(selection);
    m_selection->ApplyMarks(true);
}

void CEditingTestHost::ClearSelection() {
    if (m_selection && m_selection->HasSelection())
        m_selection->ClearMarks();
    m_selection = std::make_unique<CSelectionNone>();
}

void CEditingTestHost::SetSong(std::unique_ptr<CCindelData> song) {
    m_selection = std::make_unique<CSelectionNone>();
    m_song = std::move(song);
    ResetManager();
}

std::unique_ptr<CCindelData> CreateTestSong(int normalTracks) {
    auto song = std::make_unique<CCindelData>();
    song->SetTitle("Test");
    song->SetCopyright("");
    for (int i = 0; i <= normalTracks; ++i) {
        CTrack* track = song->InsertTrack(i);
        if (i == 0) {
            track->SetConductor(true);
            track->SetName("Conductor");
        } else {
            CString name;
            name.Format("Track %d", i);
            track->SetName(name);
            track->SetChannel(i - 1);
        }
        track->AppendEvent(std::make_unique<CEventEndOfTrack>());
    }
    song->SetPendingUpdates(kUpdateAll);
    song->RebuildDerivedLists();
    return song;
}

CEventBase* AddEvent(CCindelData& song, int track, int tick, std::unique_ptr<CEventBase> event) {
    CTrack* owner = song.GetTrack(track);
    const int index = owner->InsertEventKeepEnd(tick, std::move(event));
    return owner->GetEvent(index);
}

CEventNote* AddNote(CCindelData& song, int track, int tick, int key, int velocity, int gate) {
    return static_cast<CEventNote*>(
        AddEvent(song, track, tick, std::make_unique<CEventNote>(key, velocity, gate)));
}

void SetEndOfTrack(CCindelData& song, int track, int tick) {
    CTrack* owner = song.GetTrack(track);
    owner->GetEvent(owner->GetEventCount() - 1)->SetTick(tick);
}

std::string DescribeTrack(const CTrack& track) {
    std::string text;
    for (int i = 0; i < track.GetEventCount(); ++i) {
        const CEventBase* event = track.GetEvent(i);
        if (!text.empty())
            text += ' ';
        switch (event->GetType()) {
        case kEventTypeNote:
            text += "N" + std::to_string(static_cast<const CEventNote*>(event)->GetKey());
            break;
        case kEventTypeRest:
            text += "R";
            break;
        case kEventTypeEndOfTrack:
            text += "E";
            break;
        case kEventTypeTempo:
            text += "T";
            break;
        case kEventTypeText:
        case kEventTypeLyrics:
            text += "X";
            break;
        case kEventTypeMark:
            text += "M";
            break;
        case kEventTypeMeasureLink:
            text += "L";
            break;
        case kEventTypeTimeSignature:
            text += "S";
            break;
        case kEventTypeKeySignature:
            text += "K";
            break;
        default:
            text += "?" + std::to_string(event->GetType());
            break;
        }
        text += "@" + std::to_string(event->GetTick());
    }
    return text;
}

std::string DescribeSelection(const CTrack& track) {
    std::string text;
    for (int i = 0; i < track.GetEventCount(); ++i)
        text += static_cast<char>('0' + track.GetEvent(i)->GetSelectionState());
    return text;
}

std::vector<BYTE> SerializeSong(const CCindelData& song) {
    CMemFile memory;
    {
        CChunkFile file;
        file.Attach(&memory, false);
        song.Write(file);
        file.Detach();
    }
    return memory.Detach();
}

std::unique_ptr<CCindelData> CreateFixtureSong(unsigned seed, int normalTracks, int notesPerTrack) {
    std::mt19937 random(seed);
    auto song = CreateTestSong(normalTracks);
    const int bar = 1920;
    AddEvent(*song, 0, 0, std::make_unique<CEventTempo>(120.0f));
    AddEvent(*song, 0, bar * 2, std::make_unique<CEventTimeSignature>(3, 4));
    AddEvent(*song, 0, bar * 2, std::make_unique<CEventTempo>(96.5f));
    AddEvent(*song, 0, bar, std::make_unique<CEventMark>("Verse"));
    AddEvent(*song, 0, 0, std::make_unique<CEventKeySignature>(2));
    for (int t = 1; t <= normalTracks; ++t) {
        AddEvent(*song, t, 0, std::make_unique<CEventRest>(40, 0, 0));
        AddEvent(*song, t, 10, std::make_unique<CEventText>("intro"));
        int tick = 0;
        for (int n = 0; n < notesPerTrack; ++n) {
            tick += std::uniform_int_distribution<int>(0, 3)(random) * 120;
            const int key = std::uniform_int_distribution<int>(48, 72)(random);
            AddNote(*song, t, tick, key, std::uniform_int_distribution<int>(1, 127)(random),
                    std::uniform_int_distribution<int>(30, 960)(random));
            if (n % 5 == 0)
                AddNote(*song, t, tick, key + 4, 90, 240); // a chord
            if (n % 7 == 3)
                AddEvent(*song, t, tick, std::make_unique<CEventLyrics>("la"));
        }
        if (t == 1) {
            auto link = std::make_unique<CEventMeasureLink>();
            link->SetLinkedBar(1);
            AddEvent(*song, t, tick + bar, std::move(link));
        }
        SetEndOfTrack(*song, t, tick + bar * 2);
    }
    SetEndOfTrack(*song, 0, song->GetEndTick());
    song->SetPendingUpdates(kUpdateAll);
    song->RebuildDerivedLists();
    return song;
}
