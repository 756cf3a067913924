#include "midi/RestoreControlChangeMacro.h"

#include <algorithm>

#include "instruments/ControlChangeMacro.h"
#include "instruments/Module.h"
#include "midi/EventControlChange.h"
#include "midi/EventExclusive.h"
#include "midi/MidiOutCaptureDevice.h"
#include "platform/core/Thread.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"
#include "song/Track.h"

namespace {

using SData = CControlChangeMacro::SData;

// The word of a check for one data word: a number as its byte (7 bits in a control change), any
// other word as its kind x 256.
WORD CheckWord(const SData& word, int mask) {
    if (word.m_kind == kMacroWordNumber)
        return static_cast<WORD>(word.m_value & mask);
    return static_cast<WORD>(word.m_kind << 8);
}

void AddControlChange(CRestoreControlChangeMacro::SCCMCheck& check, WORD controller, WORD value) {
    auto event = std::make_unique<CRestoreControlChangeMacro::SCCMCheckEvent>();
    event->m_controlChange = true;
    event->m_words.Add(controller);
    event->m_words.Add(value);
    check.m_events.push_back(std::move(event));
}

// Matches one word of a check against a byte and captures the variable words.
bool MatchWord(WORD word, int byte, int* value, int* gate) {
    if (word == CRestoreControlChangeMacro::kChecksumWord)
        return true;
    if (word < 256)
        return word == byte;
    const int bits = byte & 0x7F;
    switch (word >> 8) {
    case kMacroWordVL:
        *value |= bits;
        break;
    case kMacroWordVH:
        *value |= bits << 7;
        break;
    case kMacroWordGL:
        *gate |= bits;
        break;
    case kMacroWordGH:
        *gate |= bits << 7;
        break;
    case kMacroWordVF1:
    case kMacroWordVF2:
    case kMacroWordVF3:
    case kMacroWordVF4:
        *value |= (byte & 0x0F) << (4 * ((word >> 8) - kMacroWordVF1));
        break;
    default:
        break; // channel words, other variables: any byte
    }
    return true;
}

// The raw controller number and data byte of a plain control-change event: the stored value
// plus the value offset of the definition's macro for that controller, as the import took it
// off, cut to the 7 bits that the event sends. False for any other event.
bool RawControlChange(const CEventBase* event, const CModule& module, int* controller, int* data) {
    if (!event || event->GetType() != kEventTypeControlChange)
        return false;
    const auto* control = static_cast<const CEventControlChange*>(event);
    if (control->GetId() > CEventControlChange::kMaxPlainId)
        return false;
    const CControlChangeMacro* macro = module.GetMacro(control->GetId());
    *controller = control->GetId();
    *data = (control->GetValue() + (macro ? macro->m_value.m_offset : 0)) & 0x7F;
    return true;
}

const std::vector<BYTE>* RawExclusive(const CEventBase* event) {
    if (!event || event->GetType() != kEventTypeExclusive)
        return nullptr;
    const SExclusiveBytes& compiled = static_cast<const CEventExclusive*>(event)->GetCompiled();
    // A message with a checksum range is computed afresh at each send: never a macro's bytes.
    if (compiled.m_checksumStart != -1 || compiled.m_checksumEnd != -1)
        return nullptr;
    return &compiled.m_bytes;
}

// Where raw sequences may start: control changes other than the ones the definition's plain
// macros keep (1, 7, 10, 11, 64), and system-exclusive messages.
bool IsSequenceStart(const CEventBase* event) {
    if (event->GetType() == kEventTypeExclusive)
        return true;
    if (event->GetType() != kEventTypeControlChange)
        return false;
    const int id = static_cast<const CEventControlChange*>(event)->GetId();
    return id <= CEventControlChange::kMaxPlainId && id != 1 && id != 7 && id != 10 && id != 11 && id != 64;
}

} // namespace

CRestoreControlChangeMacro::CRestoreControlChangeMacro(CCindelData* song) : m_song(song) {}

CRestoreControlChangeMacro::~CRestoreControlChangeMacro() {
    // Run reads this object's members: the thread ends before they go.
    Stop();
}

void CRestoreControlChangeMacro::OnProgress(int) {}

void CRestoreControlChangeMacro::OnFinished() {}

std::unique_ptr<CRestoreControlChangeMacro::SCCMCheck>
CRestoreControlChangeMacro::BuildCheck(const CControlChangeMacro& macro) {
    auto check = std::make_unique<SCCMCheck>();
    const int count = macro.m_data.GetSize();
    int i = 0;
    while (i < count) {
        const SData& word = macro.m_data[i];
        switch (word.m_kind) {
        case kMacroWordCC:
            if (i + 2 >= count)
                return nullptr;
            AddControlChange(*check, CheckWord(macro.m_data[i + 1], 0x7F),
                             CheckWord(macro.m_data[i + 2], 0x7F));
            i += 3;
            break;
        case kMacroWordSysEx: {
            auto event = std::make_unique<SCCMCheckEvent>();
            bool opened = false;
            bool closed = false;
            for (++i; i < count;) {
                const SData& part = macro.m_data[i++];
                if (part.m_kind == kMacroWordChecksumBegin) {
                    if (opened)
                        return nullptr;
                    opened = true;
                } else if (part.m_kind == kMacroWordChecksumEnd) {
                    if (!opened || closed)
                        return nullptr;
                    closed = true;
                    event->m_words.Add(kChecksumWord);
                } else {
                    event->m_words.Add(CheckWord(part, 0xFF));
                    if (part.m_kind == kMacroWordNumber && (part.m_value & 0xFF) == 0xF7)
                        break;
                }
            }
            check->m_events.push_back(std::move(event));
            break;
        }
        case kMacroWordRPN:
        case kMacroWordNRPN: {
            if (i + 4 >= count)
                return nullptr;
            const bool registered = word.m_kind == kMacroWordRPN;
            AddControlChange(*check, registered ? 101 : 99, CheckWord(macro.m_data[i + 1], 0x7F));
            AddControlChange(*check, registered ? 100 : 98, CheckWord(macro.m_data[i + 2], 0x7F));
            if (macro.m_data[i + 3].m_kind != kMacroWordNone)
                AddControlChange(*check, 6, CheckWord(macro.m_data[i + 3], 0x7F));
            if (macro.m_data[i + 4].m_kind != kMacroWordNone)
                AddControlChange(*check, 38, CheckWord(macro.m_data[i + 4], 0x7F));
            i += 5;
            break;
        }
        default:
            // Pitch bend, pressures and stray words where a message should start.
            return nullptr;
        }
    }
    return check;
}

bool CRestoreControlChangeMacro::MatchCheck(const SCCMCheck* check, const CControlChangeMacro& macro,
                                            const CModule& module, const CTrack& track, int index,
                                            int bestLength, int* value, int* gate) {
    if (!check || check->m_events.empty())
        return false;
    const int length = static_cast<int>(check->m_events.size());
    if (bestLength >= 1 && bestLength >= length)
        return false;
    const CEventBase* first = track.GetEvent(index);
    if (!first)
        return false;
    int capturedValue = 0;
    int capturedGate = 0;
    for (int i = 0; i < length; ++i) {
        const CEventBase* event = track.GetEvent(index + i);
        if (!event || event->GetTick() != first->GetTick())
            return false;
        const SCCMCheckEvent& expected = *check->m_events[static_cast<size_t>(i)];
        if (expected.m_controlChange) {
            int controller = 0;
            int data = 0;
            if (!RawControlChange(event, module, &controller, &data) ||
                !MatchWord(expected.m_words[0], controller, &capturedValue, &capturedGate) ||
                !MatchWord(expected.m_words[1], data, &capturedValue, &capturedGate))
                return false;
        } else {
            const std::vector<BYTE>* bytes = RawExclusive(event);
            if (!bytes || static_cast<int>(bytes->size()) != expected.m_words.GetSize())
                return false;
            for (int b = 0; b < expected.m_words.GetSize(); ++b)
                if (!MatchWord(expected.m_words[b], (*bytes)[static_cast<size_t>(b)], &capturedValue,
                               &capturedGate))
                    return false;
        }
    }
    *value = capturedValue - macro.m_value.m_offset;
    *gate = capturedGate - macro.m_gate.m_offset;
    return true;
}

std::unique_ptr<CEventControlChange>
CRestoreControlChangeMacro::BuildCandidate(CCindelData& song, int trackIndex, int index,
                                           const CControlChangeMacro& macro, const CModule& module, int value,
                                           int gate, int* length) {
    const CTrack* track = song.GetTrack(trackIndex);
    const CEventBase* first = track ? track->GetEvent(index) : nullptr;
    if (!first)
        return nullptr;
    if (macro.m_value.m_defined && (value < macro.m_value.m_min || value > macro.m_value.m_max))
        value = macro.m_value.m_default;
    if (macro.m_gate.m_defined && (gate < macro.m_gate.m_min || gate > macro.m_gate.m_max))
        gate = macro.m_gate.m_default;

    CEventControlChange rendered(macro.m_id, gate, value);
    CMidiOutCaptureDevice capture;
    SPerformContext context;
    context.song = &song;
    context.device = &capture;
    context.channel = static_cast<BYTE>(track->GetChannel() & 0x0F);
    context.trackIndex = static_cast<WORD>(trackIndex);
    rendered.Perform(context);
    const int count = capture.GetCount();
    if (count == 0)
        return nullptr;
    for (int i = 0; i < count; ++i) {
        const CEventBase* event = track->GetEvent(index + i);
        if (!event || event->GetTick() != first->GetTick())
            return nullptr;
        const CMidiOutCaptureDevice::CCaptureData record = capture.GetAt(i);
        if (record.m_data) {
            const std::vector<BYTE>* bytes = RawExclusive(event);
            if (!bytes || static_cast<int>(bytes->size()) != record.m_length ||
                !std::equal(bytes->begin(), bytes->end(), record.m_data))
                return nullptr;
            continue;
        }
        int controller = 0;
        int data = 0;
        if ((record.m_message & 0xF0) != 0xB0 || !RawControlChange(event, module, &controller, &data) ||
            controller != static_cast<int>((record.m_message >> 8) & 0x7F) ||
            data != static_cast<int>((record.m_message >> 16) & 0x7F))
            return nullptr;
    }
    *length = count;
    return std::make_unique<CEventControlChange>(macro.m_id, gate, value);
}

const CRestoreControlChangeMacro::SCCMCheckArray&
CRestoreControlChangeMacro::GetCheckTable(const CModule& module) {
    std::unique_ptr<SCCMCheckArray>& table = m_checkTables[&module];
    if (!table) {
        table = std::make_unique<SCCMCheckArray>();
        table->m_checks.resize(kLastMacroId + 1);
        for (int id = kFirstMacroId; id <= kLastMacroId; ++id)
            if (const CControlChangeMacro* macro = module.GetMacro(id))
                table->m_checks[static_cast<size_t>(id)] = BuildCheck(*macro);
    }
    return *table;
}

bool CRestoreControlChangeMacro::RestoreTrack(int trackIndex, const CModule& module) {
    CTrack* track = m_song->GetTrack(trackIndex);
    const SCCMCheckArray& table = GetCheckTable(module);
    const double share = 100.0 / m_song->GetTrackCount();
    int lastPercent = -1;
    for (int index = 0; index < track->GetEventCount(); ++index) {
        if (IsStopRequested())
            return false;
        const int percent =
            static_cast<int>(share * (index + 1) / track->GetEventCount() + share * trackIndex);
        if (percent != lastPercent) {
            OnProgress(percent);
            lastPercent = percent;
        }
        // The analysis is slow on long songs; the pause keeps the rest of the program responsive.
        Sleep(1);
        if (!IsSequenceStart(track->GetEvent(index)))
            continue;
        std::unique_ptr<CEventControlChange> best;
        int bestLength = 0;
        for (int id = kFirstMacroId; id <= kLastMacroId && !IsStopRequested(); ++id) {
            const CControlChangeMacro* macro = module.GetMacro(id);
            if (!macro)
                continue;
            int value = 0;
            int gate = 0;
            if (!MatchCheck(table.m_checks[static_cast<size_t>(id)].get(), *macro, module, *track, index,
                            bestLength, &value, &gate))
                continue;
            int length = 0;
            if (auto candidate =
                    BuildCandidate(*m_song, trackIndex, index, *macro, module, value, gate, &length)) {
                best = std::move(candidate);
                bestLength = length;
            }
        }
        if (!best)
            continue;
        best->SetTick(track->GetEvent(index)->GetTick());
        for (int i = 1; i < bestLength; ++i)
            track->RemoveEvent(index + 1);
        track->ReplaceEvent(index, std::move(best));
    }
    return !IsStopRequested();
}

void CRestoreControlChangeMacro::Run() {
    ICindelHost* host = CCindelAccessor::GetHost();
    for (int trackIndex = 0; m_song && trackIndex < m_song->GetTrackCount() && !IsStopRequested();
         ++trackIndex) {
        const CTrack* track = m_song->GetTrack(trackIndex);
        if (track->IsConductor())
            continue;
        const CModule* module = host ? host->GetPortModule(track->GetPort()) : nullptr;
        if (!module || !module->HasMacroTable())
            continue;
        if (!RestoreTrack(trackIndex, *module))
            break;
    }
    OnFinished();
}
