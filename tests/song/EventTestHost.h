#pragma once

// A host for the event tests: one song with a conductor track (0) and a normal track (1, the
// current one). Property commands are tokens that remember the new event; executing one swaps
// the event into its track as the property command of the editing engine does. Dialogs answer
// with the replies a test sets.

#include <memory>
#include <vector>

#include "song/EventFormula.h"
#include "song/EventTempo.h"
#include "tests/song/PropertyTestHost.h"

class CEventTestHost : public CPropertyTestHost {
public:
    CTrack* Conductor() { return m_song->GetTrack(0); }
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
