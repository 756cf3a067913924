#pragma once

// A host for the song-model tests: one song with a conductor track (0) and a normal track (1,
// the current one). Commands are tokens that remember what they would do; executing one
// applies it the way the editing engine's command does.

#include <memory>
#include <vector>

#include "song/CindelAccessor.h"
#include "song/CindelData.h"
#include "song/EventBase.h"
#include "song/Track.h"

class CSongTestHost : public ICindelHost {
public:
    struct SCommand {
        bool m_addToLast = false;
        std::unique_ptr<CEventBase> m_event;
        int m_eventIndex = 0; // property command: the event replaced
        int m_tick = 0;       // add-to-last command: the End of Track's tick and the step
        int m_step = 0;
        int m_trackIndex = -1;
        bool m_executed = false;
    };

    CSongTestHost() : m_song(std::make_unique<CCindelData>()) {
        m_song->InsertTrack(0)->SetConductor(true);
        m_song->InsertTrack(1);
        m_song->SetCurrentTrackIndex(1);
        CCindelAccessor::SetHost(this);
    }
    ~CSongTestHost() override { CCindelAccessor::SetHost(nullptr); }
    CSongTestHost(const CSongTestHost&) = delete;
    CSongTestHost& operator=(const CSongTestHost&) = delete;

    CTrack* Conductor() { return m_song->GetTrack(0); }
    CTrack* Current() { return m_song->GetTrack(1); }
    SCommand& Command(const CCommand* command) {
        return m_commands.at(reinterpret_cast<size_t>(command) - 1);
    }
    SCommand& LastCommand() { return m_commands.back(); }

    CCindelData* GetData() override { return m_song.get(); }
    bool UseBeat() override { return m_useBeat; }
    CCommand* CreatePropertyCommand(std::unique_ptr<CEventBase> newEvent, int eventIndex,
                                    int trackIndex) override {
        SCommand command;
        command.m_event = std::move(newEvent);
        command.m_eventIndex = eventIndex;
        command.m_trackIndex = trackIndex;
        m_commands.push_back(std::move(command));
        return reinterpret_cast<CCommand*>(m_commands.size());
    }
    CCommand* CreateAddToLastCommand(int tick, std::unique_ptr<CEventBase> event, int step,
                                     int trackIndex) override {
        SCommand command;
        command.m_addToLast = true;
        command.m_event = std::move(event);
        command.m_tick = tick;
        command.m_step = step;
        command.m_trackIndex = trackIndex;
        m_commands.push_back(std::move(command));
        return reinterpret_cast<CCommand*>(m_commands.size());
    }
    bool ExecuteCommand(CCommand* token, bool, bool) override {
        SCommand& command = Command(token);
        CTrack* track =
            command.m_trackIndex == -1 ? m_song->GetCurrentTrack() : m_song->GetTrack(command.m_trackIndex);
        if (command.m_addToLast)
            track->InsertEventKeepEnd(command.m_tick, std::move(command.m_event));
        else
            track->ReplaceEvent(command.m_eventIndex, std::move(command.m_event));
        command.m_executed = true;
        return true;
    }
    void GetToolSettings(SToolSettings* settings) override { *settings = m_tools; }
    void SetToolSettings(const SToolSettings& settings) override { m_tools = settings; }
    const CStringArray* FindDrumKeyNames(int, const CString& map, const CString& program,
                                         const CString& bank) override {
        return map == "Map" && program == "Program" && bank == "Bank" ? &m_bankDrumNames : nullptr;
    }
    const CStringArray* GetDefaultDrumKeyNames() override { return &m_defaultDrumNames; }

    std::unique_ptr<CCindelData> m_song;
    std::vector<SCommand> m_commands;
    bool m_useBeat = true;
    SToolSettings m_tools;
    CStringArray m_bankDrumNames;
    CStringArray m_defaultDrumNames;
};
