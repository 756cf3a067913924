#include "song/CindelAccessor.h"

#include <atomic>

#include "platform/core/MessageSink.h"
#include "song/CindelData.h"
#include "song/EventBase.h"
#include "song/Track.h"

namespace {

// Installed once at start (or by a test); read from the playback thread too.
std::atomic<ICindelHost*> g_host{nullptr};

} // namespace

// Default answers of a host that does not offer a service.

bool ICindelHost::ExecuteCommand(CCommand*, bool, bool) {
    return false;
}

CCommand* ICindelHost::CreatePropertyCommand(std::unique_ptr<CEventBase>, int, int) {
    return nullptr;
}

CCommand* ICindelHost::CreateAddToLastCommand(int, std::unique_ptr<CEventBase>, int, int) {
    return nullptr;
}

CMidiOutDevice* ICindelHost::GetOutputDevice(int) {
    return nullptr;
}

CModule* ICindelHost::GetPortModule(int) {
    return nullptr;
}

const CStringArray* ICindelHost::FindDrumKeyNames(int, const CString&, const CString&, const CString&) {
    return nullptr;
}

const CStringArray* ICindelHost::GetDefaultDrumKeyNames() {
    return nullptr;
}

void ICindelHost::SetPlayPosition(int, bool) {}

void ICindelHost::GetToolSettings(SToolSettings*) {}

void ICindelHost::SetToolSettings(const SToolSettings&) {}

bool ICindelHost::SetDefaultVelocityGate(int, int, bool) {
    return false;
}

void ICindelHost::ShowEventPropertyDialog(CEventBase*, int, int) {}

bool ICindelHost::ShowKeySignatureDialog(BYTE*, bool) {
    return false;
}

bool ICindelHost::ShowTimeSignatureDialog(int*, int*, bool) {
    return false;
}

bool ICindelHost::ShowScaleDialog(CEventBase*, bool) {
    return false;
}

bool ICindelHost::ShowChordDialog(CEventBase*, bool) {
    return false;
}

void ICindelHost::ShowTextDialog(int, int, const CString&, const CString&) {}

bool ICindelHost::ApplyTempoEdit(int, bool, const CString&, bool, const CString&) {
    return false;
}

bool ICindelHost::ApplyControlChangeEdit(int, int, bool, const CString&, bool, const CString&, int,
                                         CCommand**, bool) {
    return false;
}

bool ICindelHost::ApplyFormulaText(int, const CString&) {
    return false;
}

void ICindelHost::OutputEventJumpLine(UINT iconFlags, const CString& text, int, int) {
    OutputLine(iconFlags, text);
}

void CCindelAccessor::SetHost(ICindelHost* host) {
    g_host.store(host);
}

ICindelHost* CCindelAccessor::GetHost() {
    return g_host.load();
}

CCindelData* CCindelAccessor::GetData() {
    ICindelHost* host = GetHost();
    return host ? host->GetData() : nullptr;
}

CTrack* CCindelAccessor::GetCurrentTrack() {
    CCindelData* song = GetData();
    return song ? song->GetCurrentTrack() : nullptr;
}

CEventBase* CCindelAccessor::GetCurrentTrackEvent(int index) {
    CTrack* track = GetCurrentTrack();
    return track ? track->GetEvent(index) : nullptr;
}

CEventBase* CCindelAccessor::GetTrackEvent(int track, int index) {
    if (track == -1)
        return GetCurrentTrackEvent(index);
    CCindelData* song = GetData();
    CTrack* owner = song ? song->GetTrack(track) : nullptr;
    return owner ? owner->GetEvent(index) : nullptr;
}

CSelection* CCindelAccessor::GetSelection() {
    ICindelHost* host = GetHost();
    return host ? host->GetSelection() : nullptr;
}

bool CCindelAccessor::ExecuteCommand(CCommand* command, bool showMessage, bool execute) {
    ICindelHost* host = GetHost();
    return host && command ? host->ExecuteCommand(command, showMessage, execute) : false;
}

CCommand* CCindelAccessor::CreatePropertyCommand(std::unique_ptr<CEventBase> newEvent, int eventIndex,
                                                 int trackIndex) {
    ICindelHost* host = GetHost();
    return host ? host->CreatePropertyCommand(std::move(newEvent), eventIndex, trackIndex) : nullptr;
}

bool CCindelAccessor::ApplyPropertyCommand(std::unique_ptr<CEventBase> newEvent, int eventIndex,
                                           int trackIndex, CCommand** out) {
    CCommand* command = CreatePropertyCommand(std::move(newEvent), eventIndex, trackIndex);
    if (!command)
        return false;
    if (out) {
        *out = command;
        return true;
    }
    return ExecuteCommand(command, true, true);
}

bool CCindelAccessor::ApplyAcceptedEdit(std::unique_ptr<CEventBase> newEvent, int eventIndex) {
    CCommand* command = CreatePropertyCommand(std::move(newEvent), eventIndex, -1);
    if (!command)
        return false;
    ExecuteCommand(command, true, true);
    return true;
}

void CCindelAccessor::SendEvent(CEventBase* event) {
    CCindelData* song = GetData();
    if (!event || !song)
        return;
    CTrack* track = song->GetCurrentTrack();
    CMidiOutDevice* device = track ? GetHost()->GetOutputDevice(track->GetPort()) : nullptr;
    if (!device)
        return;
    SPerformContext context;
    context.song = song;
    context.device = device;
    context.channel = static_cast<BYTE>(track->GetChannel() & 0x0F);
    context.trackIndex = static_cast<WORD>(song->GetCurrentTrackIndex());
    event->Perform(context);
}

CModule* CCindelAccessor::GetCurrentModule() {
    return GetTrackModule(-1);
}

CModule* CCindelAccessor::GetTrackModule(int track) {
    ICindelHost* host = GetHost();
    CCindelData* song = GetData();
    if (!host || !song)
        return nullptr;
    const CTrack* owner = track == -1 ? song->GetCurrentTrack() : song->GetTrack(track);
    return owner ? host->GetPortModule(owner->GetPort()) : nullptr;
}

CMidiOutDevice* CCindelAccessor::GetCurrentOutputDevice() {
    ICindelHost* host = GetHost();
    const CTrack* track = GetCurrentTrack();
    return host && track ? host->GetOutputDevice(track->GetPort()) : nullptr;
}

bool CCindelAccessor::IsPlaying() {
    ICindelHost* host = GetHost();
    return host && host->IsPlaying();
}

void CCindelAccessor::SetPlayPosition(int tick, bool follow) {
    if (ICindelHost* host = GetHost())
        host->SetPlayPosition(tick, follow);
}

bool CCindelAccessor::UseBeat() {
    ICindelHost* host = GetHost();
    return host ? host->UseBeat() : true;
}

bool CCindelAccessor::PCFrom0() {
    ICindelHost* host = GetHost();
    return host && host->PCFrom0();
}

void CCindelAccessor::OutputEventJumpLine(UINT iconFlags, const CString& text, int track, int eventIndex) {
    if (ICindelHost* host = GetHost())
        host->OutputEventJumpLine(iconFlags, text, track, eventIndex);
    else
        OutputLine(iconFlags, text);
}
