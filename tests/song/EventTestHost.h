#pragma once

// A host for the event tests: one song with a conductor track (0) and a normal track (1, the
// current one). Property commands are tokens that remember the new event; executing one swaps
// the event into its track as the property command of the editing engine does. Dialogs answer
// with the replies a test sets.

#include <memory>
#include <vector>

#include "foundation/ChunkFile.h"
#include "platform/core/File.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"
#include "song/EventBase.h"
#include "song/EventFormula.h"
#include "song/EventTempo.h"
#include "song/Track.h"

class CEventTestHost : public ICindelHost {
public:
    struct SCommand {
        std::unique_ptr<CEventBase> m_event;
        int m_eventIndex;
        int m_trackIndex;
        bool m_executed = false;
    };

    CEventTestHost() : m_song(std::make_unique<CCindelData>()) {
        m_song->InsertTrack(0)->SetConductor(true);
        m_song->InsertTrack(1);
        m_song->SetCurrentTrackIndex(1);
        CCindelAccessor::SetHost(this);
    }
    ~CEventTestHost() override { CCindelAccessor::SetHost(nullptr); }

    CTrack* Conductor() { return m_song->GetTrack(0); }
    CTrack* Current() { return m_song->GetTrack(1); }
    // Puts event into the track and answers its index.
    int Add(CTrack* track, int tick, std::unique_ptr<CEventBase> event) {
        return track->InsertEvent(tick, std::move(event));
    }
    int ExecutedCount() const {
        int count = 0;
        for (const SCommand& command : m_commands)
            count += command.m_executed;
        return count;
    }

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
    bool SetDefaultVelocityGate(int velocity, int gate, bool onlyIfAutomatic) override {
        m_defaults.push_back({velocity, gate, onlyIfAutomatic ? 1 : 0});
        return true;
    }
    const CStringArray* GetDefaultDrumKeyNames() override { return &m_drumNames; }
    void ShowEventPropertyDialog(CEventBase* event, int eventIndex, int trackIndex) override {
        m_shownDialogs.push_back({event, eventIndex, trackIndex});
    }
    bool ShowKeySignatureDialog(BYTE* keyIndex, bool insert) override {
        m_dialogInsert = insert;
        *keyIndex = m_keyReply;
        return m_dialogReply;
    }
    bool ShowTimeSignatureDialog(int* numerator, int* denominator, bool insert) override {
        m_dialogInsert = insert;
        m_dialogNumerator = *numerator;
        *numerator = m_numeratorReply;
        *denominator = m_denominatorReply;
        return m_dialogReply;
    }
    bool ShowScaleDialog(CEventBase* scale, bool insert) override { return EditInDialog(scale, insert); }
    bool ShowChordDialog(CEventBase* chord, bool insert) override { return EditInDialog(chord, insert); }
    void ShowTextDialog(int eventIndex, int trackIndex, const CString& title, const CString& label) override {
        m_textDialogs.push_back({eventIndex, trackIndex, title, label});
    }
    bool ApplyTempoEdit(int eventIndex, bool setTempo, const CString& tempoText, bool setBeat,
                        const CString& beatText) override {
        return ApplyTempoEditText(eventIndex, setTempo, tempoText, setBeat, beatText);
    }
    bool ApplyFormulaText(int eventIndex, const CString& text) override {
        return ApplyFormulaAssignmentText(eventIndex, text);
    }

    std::unique_ptr<CCindelData> m_song;
    std::vector<SCommand> m_commands;
    std::vector<std::unique_ptr<CEventBase>> m_replaced;
    struct SDefaults {
        int m_velocity, m_gate, m_onlyIfAutomatic;
        bool operator==(const SDefaults&) const = default;
    };
    std::vector<SDefaults> m_defaults;
    CStringArray m_drumNames;
    struct SShownDialog {
        CEventBase* m_event;
        int m_eventIndex, m_trackIndex;
    };
    std::vector<SShownDialog> m_shownDialogs;
    struct STextDialog {
        int m_eventIndex, m_trackIndex;
        CString m_title, m_label;
    };
    std::vector<STextDialog> m_textDialogs;
    bool m_dialogReply = true;
    bool m_dialogInsert = true;
    BYTE m_keyReply = 0;
    int m_dialogNumerator = 0;
    int m_numeratorReply = 4;
    int m_denominatorReply = 4;
    // Applied to the event a scale or chord dialog edits.
    void (*m_dialogEdit)(CEventBase*) = nullptr;

private:
    bool EditInDialog(CEventBase* event, bool insert) {
        m_dialogInsert = insert;
        if (m_dialogEdit)
            m_dialogEdit(event);
        return m_dialogReply;
    }
};

// Writes the event's chunk stream and reads it back into a new event of its type.
inline std::unique_ptr<CEventBase> StoreAndLoad(const CEventBase& event) {
    CMemFile memory;
    CChunkFile file;
    file.Attach(&memory, false);
    event.Write(file);
    const DWORD size = static_cast<DWORD>(memory.GetLength());
    memory.SeekToBegin();
    std::unique_ptr<CEventBase> loaded = CEventBase::CreateEvent(static_cast<BYTE>(event.GetType()));
    loaded->ReadChunks(file, size);
    return loaded;
}

// Reads an event of type from chunks that write adds after the tick chunk (damaged values).
template <class Writer> std::unique_ptr<CEventBase> LoadChunks(BYTE type, Writer write) {
    CMemFile memory;
    CChunkFile file;
    file.Attach(&memory, false);
    file.WriteDwordChunk(CEventBase::kChunkTick, 10);
    write(file);
    const DWORD size = static_cast<DWORD>(memory.GetLength());
    memory.SeekToBegin();
    std::unique_ptr<CEventBase> loaded = CEventBase::CreateEvent(type);
    loaded->ReadChunks(file, size);
    return loaded;
}
