#include "tests/editing/ViewCommandFactories.h"

#include <cstdio>
#include <deque>
#include <string>

#include "editing/CommandBatchChange.h"
#include "editing/CommandEndOfTrack.h"
#include "editing/CommandSelectionMove.h"
#include "editing/CommandStep.h"
#include "editing/CommandTime.h"
#include "editing/CommandTrack.h"
#include "editing/CommandTransform.h"
#include "editing/SelectionEventList.h"
#include "editing/SelectionKey.h"
#include "editing/SelectionRoll.h"
#include "editing/SelectionTrack.h"
#include "song/EventSignature.h"
#include "song/EventTempo.h"
#include "song/EventText.h"

namespace {

int Random(std::mt19937& random, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
}

bool Chance(std::mt19937& random, double probability) {
    return std::uniform_real_distribution<double>(0.0, 1.0)(random) < probability;
}

CViewTestHost& View(CEditingTestHost& host) {
    return static_cast<CViewTestHost&>(host);
}

// A track other than the conductor when there is one.
int AnyTrack(const CCindelData& song, std::mt19937& random) {
    return song.GetTrackCount() > 1 ? Random(random, 1, song.GetTrackCount() - 1) : 0;
}

// Makes a random track current and puts the event-list cursor somewhere on it (or beside it).
void MoveCursor(CViewTestHost& host, std::mt19937& random) {
    CCindelData& song = *host.m_song;
    song.SetCurrentTrackIndex(Chance(random, 0.1) ? 0 : AnyTrack(song, random));
    host.m_cursorRow = Random(random, -1, song.GetCurrentTrack()->GetEventCount());
    host.m_eventListFocused = Chance(random, 0.7);
}

std::unique_ptr<CCindelData> RandomClip(std::mt19937& random, int songTracks, bool part) {
    std::unique_ptr<CCindelData> clip =
        part ? std::make_unique<CCindelPartData>() : std::make_unique<CCindelData>();
    const int choices[] = {1, 1, 2, 3, songTracks};
    const int count = choices[Random(random, 0, 4)];
    const bool atZero = Chance(random, 0.25);
    for (int t = 0; t < count; ++t) {
        CTrack* track = clip->InsertTrack(t);
        track->AppendEvent(std::make_unique<CEventEndOfTrack>());
        const int notes = Random(random, 0, 6);
        for (int n = 0; n < notes; ++n) {
            const int tick = atZero ? 0 : Random(random, 0, 16) * 120;
            AddNote(*clip, t, tick, Random(random, 48, 72), Random(random, 1, 127), Random(random, 30, 480));
        }
        if (Chance(random, 0.3))
            AddEvent(*clip, t, atZero ? 0 : 240, std::make_unique<CEventText>("clip"));
        if (Chance(random, 0.2))
            AddEvent(*clip, t, 0, std::make_unique<CEventTempo>(100.0f)); // refused outside the conductor
        if (!atZero)
            SetEndOfTrack(*clip, t, std::max(track->GetLastTick(), Random(random, 0, 3000)));
    }
    return clip;
}

CBatchChangeInfo RandomRule(std::mt19937& random) {
    if (Chance(random, 0.5))
        return CBatchChangeInfo();
    // Values that keep the song small; the arithmetic limits have their own tests.
    const float sets[] = {0.0f, 64.0f, 480.0f};
    const float percents[] = {50.0f, 150.0f};
    const float factors[] = {0.0f, 0.5f, 2.0f};
    const float amounts[] = {10.0f, 120.0f, 1000.0f};
    const int type = Random(random, 1, 6);
    switch (type) {
    case CBatchChangeInfo::kSet:
        return CBatchChangeInfo(type, sets[Random(random, 0, 2)]);
    case CBatchChangeInfo::kPercent:
        return CBatchChangeInfo(type, percents[Random(random, 0, 1)]);
    case CBatchChangeInfo::kMultiply:
    case CBatchChangeInfo::kDivide:
        return CBatchChangeInfo(type, factors[Random(random, 0, 2)]);
    default:
        return CBatchChangeInfo(type, amounts[Random(random, 0, 2)]);
    }
}

// The prepared tracks of a default-track dialog.
class CPreparedTracks : public IDefaultTrackSource {
public:
    int GetPreparedTrackCount() const override { return static_cast<int>(m_tracks.size()); }
    std::unique_ptr<CTrack> RemoveHeadTrack() override {
        if (m_tracks.empty())
            return nullptr;
        std::unique_ptr<CTrack> track = std::move(m_tracks.front());
        m_tracks.pop_front();
        return track;
    }
    std::deque<std::unique_ptr<CTrack>> m_tracks;
};

} // namespace

void SelectAnything(CEditingTestHost& host, std::mt19937& random) {
    const CCindelData& song = *host.m_song;
    const int track = AnyTrack(song, random);
    const int left = Random(random, 0, 6000);
    const int right = left + Random(random, 0, 4000);
    std::unique_ptr<CSelection> selection;
    switch (Random(random, 0, 6)) {
    case 0:
        selection = std::make_unique<CSelectionNone>();
        break;
    case 1:
        selection = std::make_unique<CSelectionRoll>(track, left, Random(random, 40, 60), right,
                                                     Random(random, 60, 90));
        break;
    case 2:
        selection = std::make_unique<CSelectionKey>(track, Random(random, 40, 60), Random(random, 60, 90));
        break;
    case 3:
        selection =
            std::make_unique<CSelectionTrack>(left, 0, right, Random(random, 1, song.GetTrackCount()));
        break;
    case 4:
        selection = std::make_unique<CSelectionAllTrack>(left, right);
        break;
    default: {
        const int count = song.GetTrack(track)->GetEventCount();
        const int first = Random(random, 0, count - 1);
        selection = std::make_unique<CSelectionEventList>(track, first, Random(random, first + 1, count));
        break;
    }
    }
    host.Select(std::move(selection));
}

void AddOnionskinLists(CCindelData& song, unsigned seed) {
    std::mt19937 random(seed);
    for (int t = 1; t < song.GetTrackCount(); ++t) {
        CPianoRollOnionskin* setting = song.GetTrack(t)->GetOnionskin();
        setting->m_bOn = 1;
        setting->m_nMode = CPianoRollOnionskin::kModeListed;
        setting->m_tracks.RemoveAll();
        for (int other = 0; other < song.GetTrackCount() + 1; ++other)
            if (other != t && Chance(random, 0.5))
                setting->m_tracks.Add(static_cast<WORD>(other));
    }
}

std::vector<CommandFactory> GetEndOfTrackFactories() {
    std::vector<CommandFactory> factories;
    factories.push_back([](CEditingTestHost&, std::mt19937& random) -> std::unique_ptr<CCommand> {
        return std::make_unique<CCommandEventEndofTrack>(Random(random, -100, 12000));
    });
    factories.push_back([](CEditingTestHost& host, std::mt19937& random) -> std::unique_ptr<CCommand> {
        const BYTE flags[] = {CCommandEventMoveEndofTrack::kAllowEarlier,
                              CCommandEventMoveEndofTrack::kAllowLater,
                              CCommandEventMoveEndofTrack::kAllowBoth};
        return std::make_unique<CCommandEventMoveEndofTrack>(
            Random(random, -100, 12000), Random(random, 0, host.m_song->GetTrackCount() - 1),
            flags[Random(random, 0, 2)]);
    });
    factories.push_back([](CEditingTestHost&, std::mt19937& random) -> std::unique_ptr<CCommand> {
        std::unique_ptr<CEventBase> event;
        if (Chance(random, 0.5))
            event = std::make_unique<CEventTimeSignature>(Random(random, 2, 7), 4);
        else
            event = std::make_unique<CEventKeySignature>(static_cast<BYTE>(Random(random, 0, 14)));
        return std::make_unique<CCommandEventInsertMeasureSingle>(Random(random, 1, 8), std::move(event));
    });
    factories.push_back([](CEditingTestHost& host, std::mt19937& random) -> std::unique_ptr<CCommand> {
        const int tick = Chance(random, 0.5) ? host.m_song->MeasureToTick(Random(random, 1, 5))
                                             : Random(random, -10, 8000);
        return std::make_unique<CCommandEventInsertMark>(tick, std::make_unique<CEventMark>("mark"));
    });
    factories.push_back([](CEditingTestHost& host, std::mt19937& random) -> std::unique_ptr<CCommand> {
        MoveCursor(View(host), random);
        return std::make_unique<CCommandEventMeasureLinkRestore>();
    });
    return factories;
}

std::vector<CommandFactory> GetStepFactories() {
    std::vector<CommandFactory> factories;
    factories.push_back([](CEditingTestHost& host, std::mt19937& random) -> std::unique_ptr<CCommand> {
        MoveCursor(View(host), random);
        return std::make_unique<CCommandEventStep>(Random(random, -1, 960));
    });
    factories.push_back([](CEditingTestHost& host, std::mt19937& random) -> std::unique_ptr<CCommand> {
        MoveCursor(View(host), random);
        const CTrack* track = host.m_song->GetCurrentTrack();
        const CEventBase* event = track->GetEvent(Random(random, 0, track->GetEventCount() - 1));
        if (event->GetType() != kEventTypeNote)
            return nullptr;
        const auto* note = static_cast<const CEventNote*>(event);
        CByteArray keys;
        keys.Add(note->GetKey());
        if (Chance(random, 0.5))
            keys.Add(static_cast<BYTE>(note->GetKey() + 4));
        const int oldGate = Chance(random, 0.8) ? note->GetGate() : note->GetGate() + 1;
        return std::make_unique<CCommandEventStepRecordAfterTie>(note->GetTick(), &keys, oldGate,
                                                                 Random(random, 1, 2000), 0, 0);
    });
    return factories;
}

std::vector<CommandFactory> GetTimeFactories() {
    std::vector<CommandFactory> factories;
    factories.push_back([](CEditingTestHost& host, std::mt19937& random) -> std::unique_ptr<CCommand> {
        MoveCursor(View(host), random);
        return std::make_unique<CCommandEventDeleteSelection>();
    });
    factories.push_back([](CEditingTestHost&, std::mt19937&) -> std::unique_ptr<CCommand> {
        return std::make_unique<CCommandEventInsertTime>();
    });
    factories.push_back([](CEditingTestHost&, std::mt19937&) -> std::unique_ptr<CCommand> {
        return std::make_unique<CCommandEventDeleteTime>();
    });
    factories.push_back([](CEditingTestHost& host, std::mt19937& random) -> std::unique_ptr<CCommand> {
        MoveCursor(View(host), random);
        return std::make_unique<CCommandEventDeleteStep0>();
    });
    factories.push_back([](CEditingTestHost& host, std::mt19937& random) -> std::unique_ptr<CCommand> {
        MoveCursor(View(host), random);
        const int count = host.m_song->GetCurrentTrack()->GetEventCount();
        return std::make_unique<CCommandEventInsertTimeEL>(Random(random, -1, count),
                                                           Random(random, -10, 960));
    });
    factories.push_back([](CEditingTestHost& host, std::mt19937& random) -> std::unique_ptr<CCommand> {
        MoveCursor(View(host), random);
        return std::make_unique<CCommandEventDeletePrev>(Chance(random, 0.5));
    });
    return factories;
}

std::vector<CommandFactory> GetPasteFactories(CSongClipboard* clipboard) {
    std::vector<CommandFactory> factories;
    factories.push_back([clipboard](CEditingTestHost& host,
                                    std::mt19937& random) -> std::unique_ptr<CCommand> {
        CViewTestHost& view = View(host);
        MoveCursor(view, random);
        view.m_insertTick = Random(random, 0, 6000);
        view.m_trackListShown = Chance(random, 0.2);
        const std::unique_ptr<CCindelData> clip = RandomClip(random, host.m_song->GetTrackCount(), false);
        if (Chance(random, 0.1)) {
            CMemFile file;
            clip->Save(file, nullptr);
            std::vector<BYTE> bytes = file.Detach();
            // Damaged data: cut short, or with flipped bytes.
            if (Chance(random, 0.5))
                bytes.resize(static_cast<size_t>(Random(random, 0, static_cast<int>(bytes.size()))));
            else
                for (int i = 0; i < 4 && !bytes.empty(); ++i)
                    bytes[static_cast<size_t>(Random(random, 0, static_cast<int>(bytes.size()) - 1))] ^= 0x5A;
            clipboard->PutBytes(bytes);
        } else {
            clipboard->PutSong(*clip);
        }
        return std::make_unique<CCommandEventPaste>(Random(random, 0, 2));
    });
    factories.push_back([](CEditingTestHost& host, std::mt19937& random) -> std::unique_ptr<CCommand> {
        CViewTestHost& view = View(host);
        MoveCursor(view, random);
        view.m_insertTick = Random(random, 0, 6000);
        const std::string path = ::testing::TempDir() + "paste_part.zmp";
        if (Chance(random, 0.9))
            RandomClip(random, host.m_song->GetTrackCount(), true)->SaveToFile(path.c_str(), nullptr);
        else
            std::remove(path.c_str());
        return std::make_unique<CCommandEventPartOpen>(path.c_str(), Random(random, 0, 2));
    });
    return factories;
}

std::vector<CommandFactory> GetTrackFactories() {
    std::vector<CommandFactory> factories;
    // The current track and the labels change before every command, as a user would click.
    auto chooseTracks = [](CEditingTestHost& host, std::mt19937& random) {
        CCindelData& song = *host.m_song;
        const int current = Chance(random, 0.1) ? 0 : AnyTrack(song, random);
        song.SetCurrentTrackIndex(current);
        song.GetTrackLabels().Clear();
        for (int t = 0; t < song.GetTrackCount(); ++t)
            if (t != current && Chance(random, t == 0 ? 0.05 : 0.25))
                song.GetTrackLabels().Add(static_cast<WORD>(t));
    };
    factories.push_back(
        [chooseTracks](CEditingTestHost& host, std::mt19937& random) -> std::unique_ptr<CCommand> {
            chooseTracks(host, random);
            if (host.m_song->GetTrackCount() <= 3)
                return nullptr;
            return std::make_unique<CCommandTrackDelete>();
        });
    factories.push_back([](CEditingTestHost& host, std::mt19937& random) -> std::unique_ptr<CCommand> {
        if (host.m_song->GetTrackCount() <= 3)
            return nullptr;
        return std::make_unique<CCommandTrackDeleteSingle>(
            static_cast<WORD>(Random(random, 0, host.m_song->GetTrackCount())));
    });
    factories.push_back(
        [chooseTracks](CEditingTestHost& host, std::mt19937& random) -> std::unique_ptr<CCommand> {
            chooseTracks(host, random);
            View(host).m_saveDefaultsPerTrack = Chance(random, 0.5);
            View(host).m_saveOnionskinPerTrack = Chance(random, 0.5);
            if (host.m_song->GetTrackCount() >= 9)
                return nullptr;
            return std::make_unique<CCommandTrackInsert>();
        });
    auto source = std::make_shared<CPreparedTracks>();
    factories.push_back([chooseTracks, source](CEditingTestHost& host,
                                               std::mt19937& random) -> std::unique_ptr<CCommand> {
        chooseTracks(host, random);
        View(host).m_saveOnionskinPerTrack = Chance(random, 0.5);
        if (host.m_song->GetTrackCount() >= 9)
            return nullptr;
        source->m_tracks.clear();
        for (int n = Random(random, 0, 2); n > 0; --n) {
            auto track = std::make_unique<CTrack>();
            track->SetName("Prepared");
            track->SetChannel(Random(random, 0, 15));
            track->AppendEvent(std::make_unique<CEventEndOfTrack>());
            track->InsertEventKeepEnd(Random(random, 0, 2000), std::make_unique<CEventNote>(60, 100, 120));
            source->m_tracks.push_back(std::move(track));
        }
        return std::make_unique<CCommandTrackInsertDefault>(source.get());
    });
    factories.push_back(
        [chooseTracks](CEditingTestHost& host, std::mt19937& random) -> std::unique_ptr<CCommand> {
            chooseTracks(host, random);
            return std::make_unique<CCommandTrackMove>(Random(random, -1, host.m_song->GetTrackCount() + 1));
        });
    factories.push_back([](CEditingTestHost& host, std::mt19937& random) -> std::unique_ptr<CCommand> {
        const CCindelData& song = *host.m_song;
        auto command = std::make_unique<CCommandTrackProperty>(Chance(random, 0.2));
        for (int n = Random(random, 0, 2); n > 0; --n) {
            const int track = Random(random, 0, song.GetTrackCount());
            CTrack copy;
            if (const CTrack* original = song.GetTrack(track))
                CopyTrackProperties(&copy, original);
            copy.SetName(Chance(random, 0.5) ? "Renamed" : "Other");
            copy.SetPort(Random(random, 0, 15));
            copy.SetKeyShift(Random(random, -12, 12));
            copy.SetOnionSkinColor(static_cast<BYTE>(Random(random, 0, 6)));
            command->AddProperty(track, copy);
        }
        return command;
    });
    return factories;
}

std::vector<CommandFactory> GetSelectionMoveFactories() {
    std::vector<CommandFactory> factories;
    factories.push_back([](CEditingTestHost&, std::mt19937& random) -> std::unique_ptr<CCommand> {
        return std::make_unique<CCommandEventMoveNoteSelection>(Random(random, -2, 4) * 120,
                                                                Random(random, -13, 13), Chance(random, 0.3));
    });
    factories.push_back([](CEditingTestHost&, std::mt19937& random) -> std::unique_ptr<CCommand> {
        return std::make_unique<CCommandEventMoveTickSelection>(
            Random(random, -2, 4) * 120, Random(random, -1, 1), Chance(random, 0.3), -1,
            Chance(random, 0.5) ? 0 : Random(random, -10, 10));
    });
    factories.push_back([](CEditingTestHost&, std::mt19937& random) -> std::unique_ptr<CCommand> {
        return std::make_unique<CCommandEventNoteOctave>(Chance(random, 0.5));
    });
    return factories;
}

std::vector<CommandFactory> GetTransformFactories() {
    std::vector<CommandFactory> factories;
    factories.push_back([](CEditingTestHost&, std::mt19937& random) -> std::unique_ptr<CCommand> {
        const BYTE gates[] = {0, 50, 100};
        return std::make_unique<CCommandEventQuantize>(
            CQuantize(Random(random, 0, 17)), static_cast<BYTE>(Random(random, 0, 100)),
            gates[Random(random, 0, 2)], Chance(random, 0.5) ? 50 : 60);
    });
    factories.push_back([](CEditingTestHost&, std::mt19937& random) -> std::unique_ptr<CCommand> {
        const double factors[] = {0.25, 0.5, 1.5, 2.0, 1e12};
        return std::make_unique<CCommandEventTimeStretch>(Random(random, 0, 3000),
                                                          factors[Random(random, 0, 4)]);
    });
    factories.push_back([](CEditingTestHost&, std::mt19937&) -> std::unique_ptr<CCommand> {
        return std::make_unique<CCommandEventReverseHorz>();
    });
    factories.push_back([](CEditingTestHost&, std::mt19937& random) -> std::unique_ptr<CCommand> {
        return std::make_unique<CCommandEventTranspose>(Random(random, -5, 5), Chance(random, 0.1) ? 1 : 0,
                                                        Chance(random, 0.5) ? 1 : 0);
    });
    return factories;
}

std::vector<CommandFactory> GetBatchChangeFactories() {
    std::vector<CommandFactory> factories;
    factories.push_back([](CEditingTestHost&, std::mt19937& random) -> std::unique_ptr<CCommand> {
        return std::make_unique<CCommandEventBatchChange>(RandomRule(random), RandomRule(random),
                                                          RandomRule(random), RandomRule(random),
                                                          RandomRule(random));
    });
    factories.push_back([](CEditingTestHost&, std::mt19937& random) -> std::unique_ptr<CCommand> {
        return std::make_unique<CCommandEventBatchChange_Property>(RandomRule(random), RandomRule(random));
    });
    return factories;
}
