// The event list's MIDI input and note audition: notes played on a MIDI keyboard are written at
// the cursor (replacing, inserting before it, adding at its tick, or appending at End of Track),
// singly or as a chord once every key is up; and the notes under the cursor are sounded for
// their own length, one window timer per key.

#include <algorithm>
#include <vector>

#include "editing/CommandEventSingle.h"
#include "editing/CommandInput.h"
#include "editing/CommandTime.h"
#include "editing/EditingServices.h"
#include "foundation/Range.h"
#include "midi/MidiInHost.h"
#include "midi/MidiOutDevice.h"
#include "panes/eventlist/EventListWnd.h"
#include "platform/gui/VirtualKeys.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"
#include "song/EventNote.h"
#include "song/Track.h"

namespace {

bool IsDown(int key) {
    return GetKeyState(key) < 0;
}

bool IsEnd(const CEventBase* event) {
    return event && event->GetType() == kEventTypeEndOfTrack;
}

} // namespace

// --- Entry --------------------------------------------------------------------------------------

bool CEventListWnd::IsMidiInEntryActive() const {
    if (!GetSafeHwnd() || CWnd::GetFocus() != this)
        return false;
    if (GetEditingHost()->GetOpenRecordingDialog() != IEditingHost::kRecordingDialogNone)
        return false;
    return (m_midiInOpt & kMidiInOn) || IsDown(VK_SHIFT) || IsDown(VK_MENU) || IsDown(VK_CONTROL);
}

int CEventListWnd::GetMidiInEntryMode() const {
    if (IsDown(VK_SHIFT))
        return kMidiInReplace;
    if (IsDown(VK_MENU))
        return kMidiInInsert;
    if (IsDown(VK_CONTROL))
        return kMidiInAdd;
    return m_midiInMode;
}

void CEventListWnd::OnNoteOn(HMIDIIN, BYTE channel, BYTE key, BYTE velocity) {
    if (!GetMidiInHost()->IsInputChannel(channel) || !IsMidiInEntryActive() ||
        !(m_midiInOpt & (kMidiInVelocity | kMidiInKey)))
        return;
    key &= 0x7F;
    if (!(m_midiInOpt & kMidiInSingle)) {
        if (!m_midiInHeld)
            m_midiInHeld = std::make_unique<BYTE[]>(128);
        m_midiInHeld[key] = static_cast<BYTE>(velocity | 0x80);
        return;
    }
    m_midiInHeld.reset();
    EnterMidiNotes({{key, velocity}}, true);
}

void CEventListWnd::OnNoteOff(HMIDIIN, BYTE channel, BYTE key) {
    if (!GetMidiInHost()->IsInputChannel(channel) || !IsMidiInEntryActive() || !m_midiInHeld)
        return;
    m_midiInHeld[key & 0x7F] &= 0x7F;
    for (int index = 0; index < 128; ++index) {
        if (m_midiInHeld[index] & 0x80)
            return;
    }
    std::vector<SMidiInKey> keys;
    for (int index = 0; index < 128; ++index) {
        if (m_midiInHeld[index])
            keys.push_back({static_cast<BYTE>(index), m_midiInHeld[index]});
    }
    m_midiInHeld.reset();
    if (!keys.empty())
        EnterMidiNotes(keys, false);
}

void CEventListWnd::DiscardMidiInChord() {
    m_midiInHeld.reset();
}

void CEventListWnd::EnterMidiNotes(const std::vector<SMidiInKey>& keys, bool single) {
    CTrack* track = CurrentTrack();
    CEventBase* event = GetCursorEvent();
    if (!track || keys.empty())
        return;
    const bool restAutoInsert = m_restAutoIns;
    const int mode = GetMidiInEntryMode();
    const int trackIndex = CurrentTrackIndex();
    auto command = std::make_unique<CCommandEventEventListMidiIn>();
    if (event)
        m_redrawEnabled = FALSE;

    // The previous note's values before row, then the MIDI key and velocity as the options say.
    int key = 60;
    int gate = 0;
    int velocity = 0;
    int step = 0;
    auto lastNote = [&](int beforeRow) {
        key = 60;
        gate = 0;
        velocity = 0;
        step = 0;
        track->GetLastNoteParams(&key, &gate, &velocity, &step, beforeRow);
    };
    auto makeNote = [&](const SMidiInKey& played) {
        const int noteKey = (m_midiInOpt & kMidiInKey) ? played.key : key;
        const int noteVelocity = (m_midiInOpt & kMidiInVelocity) ? (played.velocity & 0x7F) : velocity;
        return std::make_unique<CEventNote>(noteKey, noteVelocity, gate);
    };
    auto makeNotes = [&] {
        std::vector<std::unique_ptr<CEventBase>> notes;
        for (const SMidiInKey& played : keys)
            notes.push_back(makeNote(played));
        return notes;
    };
    const auto add = [&](std::unique_ptr<CCommand> sub) { command->AddSubCommand(std::move(sub), false); };
    enum class EAfter { kNone, kNextNote, kEnd, kRow, kTick, kDown };
    EAfter after = EAfter::kNone;
    int afterValue = -1;

    if (!event) {
        // Nothing to enter at.
    } else if (mode == kMidiInReplace) {
        const int tick = event->GetTick();
        if (IsEnd(event)) {
            lastNote(-1);
            AddEntryCommands(add, tick, makeNotes(), false, step, trackIndex);
            after = EAfter::kEnd;
        } else if (single) {
            if (event->GetType() == kEventTypeNote) {
                auto clone = event->Clone();
                auto* note = static_cast<CEventNote*>(clone.get());
                if (m_midiInOpt & kMidiInVelocity)
                    note->SetVelocity(std::clamp<int>(keys[0].velocity & 0x7F, 1, 127));
                if (m_midiInOpt & kMidiInKey)
                    note->SetKey(keys[0].key);
                command->AddSubCommand(
                    std::make_unique<CCommandEventPropertySingle>(std::move(clone), m_cursorRow, trackIndex),
                    false);
            }
            after = EAfter::kNextNote;
            afterValue = -1;
        } else {
            // The notes that start at the cursor tick, from the first event there on.
            std::vector<SMidiInPolyReplaceNote> replaced;
            int first = m_cursorRow;
            while (first > 0 && track->GetEvent(first - 1)->GetTick() == tick)
                --first;
            for (int row = first; track->IsValidIndex(row) && track->GetEvent(row)->GetTick() == tick;
                 ++row) {
                const CEventBase* at = track->GetEvent(row);
                if (at->GetType() != kEventTypeNote)
                    continue;
                const auto* note = static_cast<const CEventNote*>(at);
                replaced.push_back({row, note->GetKey(), note->GetGate(), note->GetVelocity()});
            }
            if (!replaced.empty()) {
                for (auto it = replaced.rbegin(); it != replaced.rend(); ++it)
                    command->AddSubCommand(
                        std::make_unique<CCommandEventDeleteSingle>(it->eventIndex, trackIndex), false);
                for (size_t n = 0; n < keys.size(); ++n) {
                    const SMidiInPolyReplaceNote& old = replaced[std::min(n, replaced.size() - 1)];
                    key = old.key;
                    gate = old.gate;
                    velocity = old.velocity;
                    command->AddSubCommand(std::make_unique<CCommandEventInsertSingle>(
                                               tick, makeNote(keys[n]), trackIndex, kInsertPlaced),
                                           false);
                }
            }
            after = EAfter::kTick;
            afterValue = tick;
        }
    } else if (mode == kMidiInInsert) {
        const int tick = event->GetTick();
        lastNote(m_cursorRow);
        AddEntryCommands(add, tick, makeNotes(), true, step, trackIndex);
        if (step < 1) {
            m_restAutoIns = false;
            if (single) {
                after = EAfter::kDown;
            } else {
                after = EAfter::kRow;
                afterValue = m_cursorRow + static_cast<int>(keys.size());
            }
        } else {
            after = EAfter::kRow;
            afterValue = -1;
            m_midiInAfterTick = AddTicks(tick, step);
        }
    } else {
        const int tick = event->GetTick();
        lastNote(m_cursorRow);
        if (!single)
            m_restAutoIns = false;
        // Before the cursor event, at its tick.
        AddEntryCommands(add, tick, makeNotes(), true, 0, trackIndex);
        after = EAfter::kNextNote;
        afterValue = tick;
        m_midiInAfterRow = m_cursorRow + static_cast<int>(keys.size()) - 1;
    }

    if (!command->IsEmpty())
        GetEditingHost()->ExecuteViewCommand(command.release(), true, true, true);

    switch (after) {
    case EAfter::kNone:
        break;
    case EAfter::kEnd:
        MoveCursorTo(EventCount() - 1, m_cursorColumn, TRUE, TRUE, TRUE, TRUE, TRUE);
        break;
    case EAfter::kNextNote:
        if (mode == kMidiInAdd && m_midiInAfterRow >= 0)
            m_cursorRow = std::clamp(m_midiInAfterRow, 0, std::max(0, EventCount() - 1));
        MoveToNextNoteAfter(afterValue);
        break;
    case EAfter::kTick:
        SetCursorRow(FirstRowAtTick(afterValue), FALSE);
        MoveToNextNoteAfter(afterValue);
        break;
    case EAfter::kRow:
        if (afterValue < 0)
            afterValue = FirstRowAtTick(m_midiInAfterTick);
        MoveCursorTo(afterValue, m_cursorColumn, TRUE, TRUE, TRUE, TRUE, TRUE);
        break;
    case EAfter::kDown:
        if (!MoveToEotIfNext(true))
            MoveCursorBy(1, 0, true, true);
        break;
    }
    m_midiInAfterRow = -1;
    if (!m_redrawEnabled) {
        m_redrawEnabled = TRUE;
        UpdateScrollBar();
        ScrollRowIntoView(m_cursorRow, FALSE, FALSE);
        RenderList(FALSE);
        BlitList();
    }
    m_restAutoIns = restAutoInsert;
}

void CEventListWnd::AddEntryCommands(const std::function<void(std::unique_ptr<CCommand>)>& add, int tick,
                                     std::vector<std::unique_ptr<CEventBase>> events, bool insert, int step,
                                     int trackIndex) const {
    if (events.empty())
        return;
    if (!insert) {
        add(std::make_unique<CCommandEventAddToLast>(tick, std::move(events[0]), step, trackIndex));
        for (size_t n = 1; n < events.size(); ++n)
            add(std::make_unique<CCommandEventInsertSingle>(tick, std::move(events[n]), trackIndex,
                                                            kInsertPlaced));
    } else if (step < 1) {
        for (size_t n = 0; n < events.size(); ++n)
            add(std::make_unique<CCommandEventInsertSingle>(tick, std::move(events[n]), trackIndex,
                                                            m_cursorRow + static_cast<int>(n)));
    } else {
        add(std::make_unique<CCommandEventInsertTimeEL>(m_cursorRow, step));
        for (auto& entered : events)
            add(std::make_unique<CCommandEventInsertSingle>(tick, std::move(entered), trackIndex,
                                                            kInsertByTick));
    }
}

int CEventListWnd::FirstRowAtTick(int tick) const {
    const CTrack* track = CurrentTrack();
    if (!track || track->GetEventCount() == 0)
        return 0;
    return std::min(track->FindFirstEventAtTick(tick), track->GetEventCount() - 1);
}

void CEventListWnd::MoveToNextNoteAfter(int tick) {
    const CTrack* track = CurrentTrack();
    if (!track)
        return;
    for (int row = m_cursorRow + 1; track->IsValidIndex(row); ++row) {
        const CEventBase* event = track->GetEvent(row);
        if (IsEnd(event)) {
            MoveCursorTo(row, m_cursorColumn, TRUE, TRUE, TRUE, TRUE, TRUE);
            return;
        }
        if (event->GetType() == kEventTypeNote && (tick < 0 || event->GetTick() > tick)) {
            MoveCursorTo(row, m_cursorColumn, TRUE, TRUE, TRUE, FALSE, TRUE);
            return;
        }
    }
}

// --- Audition -----------------------------------------------------------------------------------

int CEventListWnd::GetNoteDuration(int gate, int tick) const {
    const CCindelData* song = CCindelAccessor::GetData();
    const CTrack* track = CurrentTrack();
    if (!song || !track)
        return 0;
    const long long sounding = static_cast<long long>(gate) * track->GetGatePercentage() / 100;
    const double tempo = song->GetTempoAt(tick, true);
    const double divisor = static_cast<double>(std::max(1, song->GetResolution())) * tempo;
    if (divisor <= 0)
        return 0;
    return static_cast<int>(std::clamp(static_cast<double>(sounding) * 60000.0 / divisor, 0.0, 2.0e9));
}

void CEventListWnd::StartPreviewNote(bool stopOthers, int key, int velocity, int milliseconds) {
    const CTrack* track = CurrentTrack();
    const int channel = track ? track->GetChannel() & 0x0F : 0;
    // The sounding notes share one output: notes of another port or channel end first.
    if (stopOthers || (track && (track->GetPort() != m_previewPort || channel != m_previewChannel)))
        StopPreviewNotes();
    if (key < 0 || key > 127 || !track)
        return;
    key = std::clamp(key + track->GetKeyShift(), 0, 127);
    m_previewPort = track->GetPort();
    m_previewChannel = channel;
    m_previewKeys.push_back(static_cast<BYTE>(key));
    if (CMidiOutDevice* device = CCindelAccessor::GetCurrentOutputDevice())
        device->SendShort(static_cast<DWORD>(0x90 | channel) | static_cast<DWORD>(key) << 8 |
                          static_cast<DWORD>(std::clamp(velocity, 0, 127)) << 16);
    if (GetSafeHwnd())
        SetTimer(kPreviewTimerFirst + key, static_cast<UINT>(std::max(0, milliseconds)));
}

void CEventListWnd::SendPreviewNoteOff(BYTE key) {
    // To where the note was sounded: the current track may have changed since.
    ICindelHost* host = CCindelAccessor::GetHost();
    if (CMidiOutDevice* device = host ? host->GetOutputDevice(m_previewPort) : nullptr)
        device->SendShort(static_cast<DWORD>(0x80 | m_previewChannel) | static_cast<DWORD>(key) << 8);
}

void CEventListWnd::StopPreviewNotes() {
    for (const BYTE key : m_previewKeys) {
        SendPreviewNoteOff(key);
        if (GetSafeHwnd())
            KillTimer(kPreviewTimerFirst + key);
    }
    m_previewKeys.clear();
}

void CEventListWnd::OnTimer(UINT_PTR id) {
    if (id < kPreviewTimerFirst || id > kPreviewTimerFirst + 127) {
        CMouseWnd::OnTimer(id);
        return;
    }
    KillTimer(id);
    const auto key = static_cast<BYTE>(id - kPreviewTimerFirst);
    const auto found = std::find(m_previewKeys.begin(), m_previewKeys.end(), key);
    if (found == m_previewKeys.end())
        return;
    m_previewKeys.erase(found);
    SendPreviewNoteOff(key);
}

bool CEventListWnd::PreviewCursorNote() {
    const CEventBase* event = GetCursorEvent();
    if (!event || event->GetType() != kEventTypeNote)
        return false;
    const auto* note = static_cast<const CEventNote*>(event);
    StartPreviewNote(true, note->GetKey(), note->GetVelocity(),
                     GetNoteDuration(note->GetGate(), note->GetTick()));
    return true;
}

void CEventListWnd::PreviewCursorChord() {
    StopPreviewNotes();
    const CTrack* track = CurrentTrack();
    const CEventBase* event = GetCursorEvent();
    if (!track || !event)
        return;
    const int tick = event->GetTick();
    for (int row = FirstRowAtTick(tick); track->IsValidIndex(row); ++row) {
        const CEventBase* at = track->GetEvent(row);
        if (at->GetTick() != tick)
            break;
        if (at->GetType() != kEventTypeNote)
            continue;
        const auto* note = static_cast<const CEventNote*>(at);
        StartPreviewNote(false, note->GetKey(), note->GetVelocity(), GetNoteDuration(note->GetGate(), tick));
    }
}
