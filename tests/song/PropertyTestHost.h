#pragma once

// The base of the hosts of the event tests: one song with a conductor track (0) and a normal
// track (1, the current one), registered as the accessor's host while the host lives. Property
// commands are tokens that remember the new event; executing one swaps the event into its track
// as the property command of the editing engine does, and keeps the replaced event alive. Also
// the chunk round trips of events.

#include <memory>
#include <vector>

#include "foundation/ChunkFile.h"
#include "platform/core/File.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"
#include "song/EventBase.h"
#include "song/Track.h"

class CPropertyTestHost : public ICindelHost {
public:
    struct SCommand {
        std::unique_ptr<CEventBase> m_event;
        int m_eventIndex;
        int m_trackIndex;
        bool m_executed = false;
    };

    CPropertyTestHost() : m_song(std::make_unique<CCindelData>()) {
        m_song->InsertTrack(0)->SetConductor(true);
        m_song->InsertTrack(1);
        m_song->SetCurrentTrackIndex(1);
        CCindelAccessor::SetHost(this);
    }
    ~CPropertyTestHost() override { CCindelAccessor::SetHost(nullptr); }
    CPropertyTestHost(const CPropertyTestHost&) = delete;
    CPropertyTestHost& operator=(const CPropertyTestHost&) = delete;

    CTrack* Current() { return m_song->GetTrack(1); }

    CCindelData* GetData() override { return m_song.get(); }
    CCommand* CreatePropertyCommand(std::unique_ptr<CEventBase> newEvent, int eventIndex,
                                    int trackIndex) override {
        m_commands.push_back({std::move(newEvent), eventIndex, trackIndex});
        return reinterpret_cast<CCommand*>(m_commands.size());
    }
    bool ExecuteCommand(CCommand* command, bool, bool) override {
        SCommand& entry = m_commands.at(reinterpret_cast<size_t>(command) - 1);
        CTrack* track =
            entry.m_trackIndex == -1 ? m_song->GetCurrentTrack() : m_song->GetTrack(entry.m_trackIndex);
        // The replaced event stays alive, as the command keeps it for undo: the caller may be
        // one of its own member functions.
        m_replaced.push_back(track->ReplaceEvent(entry.m_eventIndex, std::move(entry.m_event)));
        entry.m_executed = true;
        return true;
    }

    std::unique_ptr<CCindelData> m_song;
    std::vector<SCommand> m_commands;
    std::vector<std::unique_ptr<CEventBase>> m_replaced;
};

// Writes the event's chunk stream and reads it into target.
inline void StoreAndLoad(const CEventBase& event, CEventBase& target) {
    CMemFile memory;
    CChunkFile file;
    file.Attach(&memory, false);
    event.Write(file);
    const DWORD size = static_cast<DWORD>(memory.GetLength());
    memory.SeekToBegin();
    target.ReadChunks(file, size);
}

// The same into a new event of the event's type.
inline std::unique_ptr<CEventBase> StoreAndLoad(const CEventBase& event) {
    std::unique_ptr<CEventBase> loaded = CEventBase::CreateEvent(static_cast<BYTE>(event.GetType()));
    StoreAndLoad(event, *loaded);
    return loaded;
}

// Reads target from the chunks that write adds after a tick chunk of 10 (damaged values).
template <class Writer> void LoadChunks(CEventBase& target, Writer write) {
    CMemFile memory;
    CChunkFile file;
    file.Attach(&memory, false);
    file.WriteDwordChunk(CEventBase::kChunkTick, 10);
    write(file);
    const DWORD size = static_cast<DWORD>(memory.GetLength());
    memory.SeekToBegin();
    target.ReadChunks(file, size);
}

// The same into a new event of type.
template <class Writer> std::unique_ptr<CEventBase> LoadChunks(BYTE type, Writer write) {
    std::unique_ptr<CEventBase> loaded = CEventBase::CreateEvent(type);
    LoadChunks(*loaded, write);
    return loaded;
}
