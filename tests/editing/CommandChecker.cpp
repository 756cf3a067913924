#include "tests/editing/CommandChecker.h"

#include <sstream>

#include "editing/CommandEventSingle.h"
#include "editing/SelectionEventList.h"
#include "editing/SelectionKey.h"
#include "editing/SelectionRoll.h"
#include "editing/SelectionTrack.h"
#include "song/EventSignature.h"
#include "song/EventTempo.h"
#include "song/EventText.h"
#include "song/Track.h"
#include "tests/editing/TestCommands.h"

namespace {

int Random(std::mt19937& random, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
}

bool Chance(std::mt19937& random, double probability) {
    return std::uniform_real_distribution<double>(0.0, 1.0)(random) < probability;
}

int RandomTrack(const CCindelData& song, std::mt19937& random) {
    return Random(random, 0, song.GetTrackCount() - 1);
}

std::unique_ptr<CEventNote> RandomNote(std::mt19937& random) {
    return std::make_unique<CEventNote>(Random(random, 40, 80), Random(random, 1, 127),
                                        Random(random, 1, 960));
}

// A new event of a random kind, allowed in the track or (sometimes) not.
std::unique_ptr<CEventBase> RandomEvent(std::mt19937& random) {
    switch (Random(random, 0, 7)) {
    case 0:
        return std::make_unique<CEventTempo>(static_cast<float>(Random(random, 40, 240)));
    case 1:
        return std::make_unique<CEventText>("text");
    case 2:
        return std::make_unique<CEventRest>(40, 0, 0);
    case 3:
        return std::make_unique<CEventMark>("mark");
    case 4:
        return std::make_unique<CEventTimeSignature>(Random(random, 2, 7), 4);
    case 5:
        return std::make_unique<CEventKeySignature>(static_cast<BYTE>(Random(random, 0, 14)));
    default:
        return RandomNote(random);
    }
}

// A changed copy of event (or, sometimes, an equal one or one of another kind).
std::unique_ptr<CEventBase> ChangedCopy(const CEventBase* event, std::mt19937& random) {
    std::unique_ptr<CEventBase> copy = event ? event->Clone() : nullptr;
    if (!copy)
        return RandomNote(random);
    const int choice = Random(random, 0, 9);
    if (choice == 0)
        return copy; // equal: refused
    if (choice == 1 && copy->GetType() == kEventTypeNote) {
        auto rest = std::make_unique<CEventRest>(40, 0, 0);
        rest->SetTick(copy->GetTick());
        return rest;
    }
    switch (copy->GetType()) {
    case kEventTypeNote: {
        auto* note = static_cast<CEventNote*>(copy.get());
        note->SetKey(note->GetKey() + Random(random, -3, 3));
        note->SetVelocity(Random(random, 1, 127));
        note->SetGate(Random(random, 1, 960));
        break;
    }
    case kEventTypeTempo:
        static_cast<CEventTempo*>(copy.get())->SetTempo(static_cast<float>(Random(random, 40, 240)));
        break;
    case kEventTypeText:
    case kEventTypeLyrics:
    case kEventTypeMark:
        static_cast<CEventText*>(copy.get())->SetText("changed");
        break;
    default:
        break;
    }
    return copy;
}

std::string DescribeDifference(const SSongSnapshot& expected, const SSongSnapshot& actual,
                               const CCindelData& song) {
    std::ostringstream text;
    if (expected.bytes != actual.bytes)
        text << "stored form differs (" << expected.bytes.size() << " bytes expected, " << actual.bytes.size()
             << " found)";
    else
        text << "selection states differ: expected " << expected.selection << ", found " << actual.selection;
    text << "\nsong now:";
    for (int t = 0; t < song.GetTrackCount(); ++t)
        text << "\n  " << t << ": " << DescribeTrack(*song.GetTrack(t));
    return text.str();
}

} // namespace

SSongSnapshot TakeSnapshot(const CCindelData& song, bool withSelection) {
    SSongSnapshot snapshot;
    snapshot.bytes = SerializeSong(song);
    if (withSelection) {
        for (int t = 0; t < song.GetTrackCount(); ++t)
            snapshot.selection += DescribeSelection(*song.GetTrack(t)) + "|";
    }
    return snapshot;
}

std::string CheckTrackInvariants(const CCindelData& song) {
    for (int t = 0; t < song.GetTrackCount(); ++t) {
        const CTrack& track = *song.GetTrack(t);
        const int count = track.GetEventCount();
        if (count == 0)
            return "track " + std::to_string(t) + " has no End of Track";
        for (int i = 0; i < count; ++i) {
            const CEventBase* event = track.GetEvent(i);
            if (i > 0 && event->GetTick() < track.GetEvent(i - 1)->GetTick())
                return "track " + std::to_string(t) + " is not sorted at " + std::to_string(i) + ": " +
                       DescribeTrack(track);
            if (event->GetTick() < 0)
                return "track " + std::to_string(t) + " holds a negative tick";
            const bool endOfTrack = event->GetType() == kEventTypeEndOfTrack;
            if (endOfTrack != (i == count - 1))
                return "track " + std::to_string(t) +
                       " has its End of Track out of place: " + DescribeTrack(track);
        }
    }
    return std::string();
}

::testing::AssertionResult CheckCommandUndoRedo(CEditingTestHost& host,
                                                const std::vector<CommandFactory>& factories,
                                                const SCommandCheckOptions& options,
                                                SCommandCheckReport* report) {
    std::mt19937 random(options.seed);
    SCommandCheckReport counts;
    bool withSelection = options.compareSelection && options.selectionChangeProbability <= 0.0;
    host.ResetManager();
    CCommandManager& manager = *host.m_manager;
    std::vector<SSongSnapshot> history{TakeSnapshot(*host.m_song, withSelection)};
    size_t position = 0;

    auto fail = [&](int step, const std::string& what) {
        return ::testing::AssertionFailure() << "seed " << options.seed << ", step " << step << ": " << what;
    };
    auto checkState = [&](int step, const SSongSnapshot& expected,
                          const char* after) -> ::testing::AssertionResult {
        const SSongSnapshot actual = TakeSnapshot(*host.m_song, withSelection);
        if (!(actual == expected))
            return fail(step, std::string(after) + ": " + DescribeDifference(expected, actual, *host.m_song));
        const std::string fault = CheckTrackInvariants(*host.m_song);
        if (!fault.empty())
            return fail(step, std::string(after) + ": " + fault);
        if (manager.GetUndoCount() != static_cast<int>(position) ||
            manager.GetRedoCount() != static_cast<int>(history.size() - 1 - position))
            return fail(step, std::string(after) + ": the undo and redo lists do not match the history");
        return ::testing::AssertionSuccess();
    };

    for (int step = 0; step < options.steps; ++step) {
        if (options.changeSelection && Chance(random, options.selectionChangeProbability))
            options.changeSelection(host, random);
        const double roll = std::uniform_real_distribution<double>(0.0, 1.0)(random);
        if (roll < options.undoProbability && position > 0) {
            CString name;
            if (!manager.Undo(&name))
                return fail(step, "Undo failed");
            --position;
            ++counts.undone;
            if (auto result = checkState(step, history[position], ("after undoing " + name.Str()).c_str());
                !result)
                return result;
        } else if (roll < options.undoProbability + options.redoProbability &&
                   position + 1 < history.size()) {
            CString name;
            if (!manager.Redo(&name))
                return fail(step, "Redo failed");
            ++position;
            ++counts.redone;
            if (auto result = checkState(step, history[position], ("after redoing " + name.Str()).c_str());
                !result)
                return result;
        } else {
            const CommandFactory& factory =
                factories[static_cast<size_t>(Random(random, 0, static_cast<int>(factories.size()) - 1))];
            std::unique_ptr<CCommand> command = factory(host, random);
            if (!command)
                continue;
            const std::string name = command->GetName().Str();
            // The state before the command, as marks may have been changed by a new selection.
            const SSongSnapshot before = TakeSnapshot(*host.m_song, withSelection);
            if (withSelection && !(before == history[position]))
                return fail(step, "the song changed outside a command");
            if (!manager.Execute(std::move(command), false, true)) {
                ++counts.refused;
                if (auto result = checkState(step, before, ("after the refusal of " + name).c_str()); !result)
                    return result;
                continue;
            }
            ++counts.executed;
            history.resize(position + 1);
            history[position] = before;
            history.push_back(TakeSnapshot(*host.m_song, withSelection));
            ++position;
            if (auto result = checkState(step, history[position], ("after " + name).c_str()); !result)
                return result;
            if (manager.GetUndoCommand()->GetSize(true) <= 0)
                return fail(step, name + " reports no size");
        }
    }

    while (manager.GetUndoCount() > 0) {
        if (!manager.Undo(nullptr))
            return fail(options.steps, "Undo failed while undoing everything");
        --position;
    }
    if (auto result = checkState(options.steps, history.front(), "after undoing everything"); !result)
        return result;
    while (manager.GetRedoCount() > 0) {
        if (!manager.Redo(nullptr))
            return fail(options.steps, "Redo failed while redoing everything");
        ++position;
    }
    if (auto result = checkState(options.steps, history.back(), "after redoing everything"); !result)
        return result;
    if (report)
        *report = counts;
    return ::testing::AssertionSuccess();
}

std::vector<CommandFactory> GetSingleEventFactories() {
    std::vector<CommandFactory> factories;
    // Insert a note, with each index mode (some refused: conductor track, negative tick, bad
    // index, same key at the same tick).
    factories.push_back([](CEditingTestHost& host, std::mt19937& random) -> std::unique_ptr<CCommand> {
        const CCindelData& song = *host.m_song;
        const int track = RandomTrack(song, random);
        const int count = song.GetTrack(track)->GetEventCount();
        const int modes[] = {kInsertByTick, kInsertPlaced, Random(random, 0, count), -7};
        const int mode = modes[Random(random, 0, 3)];
        return std::make_unique<CCommandEventInsertSingle>(Random(random, -100, 9000), RandomNote(random),
                                                           track, mode);
    });
    // Insert another kind, allowed in the track or not.
    factories.push_back([](CEditingTestHost& host, std::mt19937& random) -> std::unique_ptr<CCommand> {
        const CCindelData& song = *host.m_song;
        const int track = RandomTrack(song, random);
        const int tick =
            Chance(random, 0.5) ? song.MeasureToTick(Random(random, 1, 6)) : Random(random, 0, 9000);
        return std::make_unique<CCommandEventInsertSingle>(
            tick, RandomEvent(random), track, Chance(random, 0.5) ? kInsertPlaced : kInsertByTick);
    });
    // Same key at the tick of an existing note (refused unless the note switch allows it).
    factories.push_back([](CEditingTestHost& host, std::mt19937& random) -> std::unique_ptr<CCommand> {
        const CCindelData& song = *host.m_song;
        const int track = RandomTrack(song, random);
        const CTrack* owner = song.GetTrack(track);
        const CEventBase* event = owner->GetEvent(Random(random, 0, owner->GetEventCount() - 1));
        if (event->GetType() != kEventTypeNote)
            return nullptr;
        return std::make_unique<CCommandEventInsertSingle>(event->GetTick(), event->Clone(), track);
    });
    // Delete, the End of Track and bad indexes included.
    factories.push_back([](CEditingTestHost& host, std::mt19937& random) -> std::unique_ptr<CCommand> {
        const CCindelData& song = *host.m_song;
        const int track = RandomTrack(song, random);
        return std::make_unique<CCommandEventDeleteSingle>(
            Random(random, -1, song.GetTrack(track)->GetEventCount()), track);
    });
    // Replace in place.
    factories.push_back([](CEditingTestHost& host, std::mt19937& random) -> std::unique_ptr<CCommand> {
        const CCindelData& song = *host.m_song;
        const int track = RandomTrack(song, random);
        const CTrack* owner = song.GetTrack(track);
        const int index = Random(random, -1, owner->GetEventCount());
        return std::make_unique<CCommandEventPropertySingle>(ChangedCopy(owner->GetEvent(index), random),
                                                             index, track);
    });
    // Move to another tick (sometimes negative or onto a same-key note).
    factories.push_back([](CEditingTestHost& host, std::mt19937& random) -> std::unique_ptr<CCommand> {
        const CCindelData& song = *host.m_song;
        const int track = RandomTrack(song, random);
        const CTrack* owner = song.GetTrack(track);
        const int index = Random(random, 0, owner->GetEventCount() - 1);
        std::unique_ptr<CEventBase> copy = ChangedCopy(owner->GetEvent(index), random);
        copy->SetTick(Random(random, -50, 9000));
        return std::make_unique<CCommandEventMoveSingle>(std::move(copy), index, track, Chance(random, 0.5));
    });
    // Append at the End of Track.
    factories.push_back([](CEditingTestHost& host, std::mt19937& random) -> std::unique_ptr<CCommand> {
        const CCindelData& song = *host.m_song;
        const int track = RandomTrack(song, random);
        const int end = song.GetTrack(track)->GetLastTick();
        return std::make_unique<CCommandEventAddToLast>(Chance(random, 0.9) ? end : end + 1,
                                                        RandomNote(random), Random(random, -1, 480), track);
    });
    // Step insertion before a row of the current track.
    factories.push_back([](CEditingTestHost& host, std::mt19937& random) -> std::unique_ptr<CCommand> {
        CCindelData& song = *host.m_song;
        song.SetCurrentTrackIndex(RandomTrack(song, random));
        const CTrack* owner = song.GetCurrentTrack();
        const int index = Random(random, 0, owner->GetEventCount() - 1);
        const int step = Chance(random, 0.3) ? 240 : Random(random, -1, 0);
        return std::make_unique<CCommandEventInsertSingleStep>(owner->GetEvent(index)->GetTick(), index,
                                                               RandomNote(random), step);
    });
    return factories;
}

std::vector<CommandFactory> GetBuilderFactories() {
    std::vector<CommandFactory> factories;
    factories.push_back([](CEditingTestHost&, std::mt19937& random) -> std::unique_ptr<CCommand> {
        return std::make_unique<CTestShiftCommand>(Random(random, -2, 8) * 120, Random(random, -12, 12),
                                                   Chance(random, 0.3));
    });
    factories.push_back([](CEditingTestHost&, std::mt19937& random) -> std::unique_ptr<CCommand> {
        return std::make_unique<CTestSnapCommand>(Random(random, 0, 17), Chance(random, 0.5) ? 50 : 62);
    });
    factories.push_back([](CEditingTestHost&, std::mt19937&) -> std::unique_ptr<CCommand> {
        return std::make_unique<CTestDeleteCommand>();
    });
    factories.push_back([](CEditingTestHost&, std::mt19937& random) -> std::unique_ptr<CCommand> {
        return std::make_unique<CTestNotePropertyCommand>(Random(random, -30, 30), Random(random, -2, 2));
    });
    return factories;
}

void SelectRandomly(CEditingTestHost& host, std::mt19937& random) {
    const CCindelData& song = *host.m_song;
    const int track = Random(random, 1, song.GetTrackCount() - 1);
    const int left = Random(random, 0, 6000);
    const int right = left + Random(random, 0, 4000);
    std::unique_ptr<CSelection> selection;
    switch (Random(random, 0, 7)) {
    case 0:
        selection = std::make_unique<CSelectionNone>();
        break;
    case 1:
        selection = std::make_unique<CSelectionRoll>(track, left, Random(random, 40, 60), right,
                                                     Random(random, 60, 90));
        break;
    case 2:
        selection =
            std::make_unique<CSelectionEventGraph>(track, left, Random(random, 0, 60), right, 128, -1);
        break;
    case 3:
        selection = std::make_unique<CSelectionKey>(track, Random(random, 40, 60), Random(random, 60, 90));
        break;
    case 4:
        selection =
            std::make_unique<CSelectionTrack>(left, 0, right, Random(random, 1, song.GetTrackCount()));
        break;
    case 5:
        selection = std::make_unique<CSelectionAllTrack>(left, right);
        break;
    case 6: {
        const int count = song.GetTrack(track)->GetEventCount();
        const int first = Random(random, 0, count - 1);
        selection = std::make_unique<CSelectionEventList>(track, first, Random(random, first + 1, count));
        break;
    }
    default:
        selection = std::make_unique<CSelectionEventGraph>(0, left, 0, right, 600, -2);
        break;
    }
    if (Chance(random, 0.25)) {
        // Notes only, within a velocity range.
        selection->GetFilter()->m_flags = CSelectionFilter::kNote | CSelectionFilter::kValue;
        selection->GetFilter()->m_valueRange = CRange(40, 110);
    }
    host.Select(std::move(selection));
}
