// The event list's function keys: F1 to F12, with the modifier row, enter a note length in one
// stroke. On End of Track a key appends a note (or the chord held on the MIDI input); in insert
// entry it puts one before the cursor; elsewhere the cursor column decides: the tick in the
// measure, the gates and step of the notes at the cursor tick, or the velocity.

#include <vector>

#include "editing/CommandEventSingle.h"
#include "editing/CommandInput.h"
#include "editing/CommandTime.h"
#include "editing/EditingServices.h"
#include "foundation/Range.h"
#include "panes/eventlist/EventListWnd.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"
#include "song/EventListFunctionKey.h"
#include "song/EventMisc.h"
#include "song/EventNote.h"
#include "song/Track.h"

namespace {

// The keys held on the MIDI input in ascending order, each with its velocity.
std::vector<CEventListWnd::SMidiInKey> HeldKeys() {
    BYTE velocities[128];
    GetEditingHost()->GetHeldKeyVelocities(velocities);
    std::vector<CEventListWnd::SMidiInKey> keys;
    for (int key = 0; key < 128; ++key) {
        if (velocities[key])
            keys.push_back({static_cast<BYTE>(key), velocities[key]});
    }
    return keys;
}

} // namespace

bool CEventListWnd::OnFunctionKey(int key, int modifier) {
    const CEventListFunctionKey* keys = CEventListFunctionKey::GetInstance();
    CEventBase* event = GetCursorEvent();
    CTrack* track = CurrentTrack();
    if (!keys->m_enabled || !event || !track)
        return false;
    int step = -1;
    int gate = -1;
    int velocity = -1;
    keys->GetEntry(modifier, key, &step, &gate, &velocity);
    const int trackIndex = CurrentTrackIndex();
    const int tick = event->GetTick();
    const bool atEnd = event->GetType() == kEventTypeEndOfTrack;
    const bool insert = GetMidiInEntryMode() == kMidiInInsert && IsMidiInEntryActive();
    auto command = std::make_unique<CCommandEventFunctionKey>();
    m_redrawEnabled = FALSE;

    if (insert || atEnd) {
        int prevKey = 60;
        int prevGate = 0;
        int prevVelocity = 0;
        int prevStep = 0;
        track->GetLastNoteParams(&prevKey, &prevGate, &prevVelocity, &prevStep,
                                 atEnd && !insert ? -1 : m_cursorRow);
        const int noteGate = gate < 0 ? prevGate : gate;
        const int noteStep = step < 0 ? prevStep : step;
        const std::vector<SMidiInKey> held = HeldKeys();
        std::vector<std::unique_ptr<CEventBase>> events;
        for (const SMidiInKey& played : held)
            events.push_back(std::make_unique<CEventNote>(played.key, played.velocity, noteGate));
        if (events.empty()) {
            if (prevVelocity == 0 || noteGate == 0)
                events.push_back(std::make_unique<CEventRest>(prevKey, prevVelocity, noteGate));
            else
                events.push_back(std::make_unique<CEventNote>(prevKey, prevVelocity, noteGate));
        }
        const int count = static_cast<int>(events.size());
        const bool restAutoInsert = m_restAutoIns;
        if (insert && noteStep < 1)
            m_restAutoIns = false;
        AddEntryCommands([&](std::unique_ptr<CCommand> sub) { command->AddSubCommand(std::move(sub)); }, tick,
                         std::move(events), insert, noteStep, trackIndex);
        const int cursorRow = m_cursorRow;
        GetEditingHost()->ExecuteViewCommand(command.release(), true, true, true);
        m_restAutoIns = restAutoInsert;
        if (!insert)
            MoveCursorTo(EventCount() - 1, m_cursorColumn, TRUE, TRUE, TRUE, TRUE, TRUE);
        else if (noteStep < 1)
            MoveCursorTo(cursorRow + count, m_cursorColumn, TRUE, TRUE, TRUE, TRUE, TRUE);
        else
            MoveCursorTo(FirstRowAtTick(AddTicks(tick, noteStep)), m_cursorColumn, TRUE, TRUE, TRUE, TRUE,
                         TRUE);
        if (!held.empty())
            DiscardMidiInChord();
    } else {
        switch (m_cursorColumn) {
        case kColumnTick:
            if (event->IsMovable() && step >= 0) {
                GetEditingHost()->ClearSelection(true);
                m_redrawEnabled = TRUE;
                EditCursorValue(step, false);
            }
            break;
        case kColumnStep:
        case kColumnEvent:
        case kColumnStepRight:
        case kColumnGate:
            GetEditingHost()->ClearSelection(true);
            command->Fill(m_cursorColumn == kColumnGate ? -1 : step, gate);
            if (!command->IsEmpty())
                GetEditingHost()->ExecuteViewCommand(command.release(), true, true, true);
            if (!MoveToEotIfNext(true))
                MoveCursorBy(1, 0, true, true);
            break;
        case kColumnValue:
            GetEditingHost()->ClearSelection(true);
            if (event->GetType() == kEventTypeNote && velocity >= 0) {
                CString text;
                text.Format("%d", velocity);
                event->SetValueText(text, m_cursorRow);
                PreviewAfterEdit();
            }
            if (!MoveToEotIfNext(true))
                MoveCursorBy(1, 0, true, true);
            break;
        default:
            break;
        }
        DiscardMidiInChord();
    }
    if (!m_redrawEnabled) {
        m_redrawEnabled = TRUE;
        UpdateScrollBar();
        ScrollRowIntoView(m_cursorRow, FALSE, FALSE);
        RenderList(FALSE);
        BlitList();
    }
    return true;
}
