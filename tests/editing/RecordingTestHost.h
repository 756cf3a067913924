#pragma once

// The editing test host with what the recording, input-driven, controller, value and song
// property commands ask of the view: pen points of the two event graphs, the event-list cursor
// and its function-key options, the MIDI thru's held keys, the play position and the open
// recording dialog, and an instrument definition for every port.

#include <memory>
#include <string>
#include <vector>

#include "editing/CommandManager.h"
#include "instruments/Module.h"
#include "song/EventMisc.h"
#include "song/Track.h"
#include "tests/editing/EditingTestHost.h"

class CRecordingTestHost : public CEditingTestHost {
public:
    CRecordingTestHost() {
        for (auto& track : m_penTracks)
            track = std::make_unique<CTrack>();
    }

    // Pen points of graph: pairs of tick and value, ascending.
    void SetPenPoints(int graph, const std::vector<std::pair<int, float>>& points) {
        CTrack& track = *m_penTracks[graph & 1];
        track.DeleteAllEvents();
        for (const auto& [tick, value] : points)
            track.AppendEvent(MakePoint(tick, value));
    }
    // A module named "Test" whose control-change macro list is macros (the "ccm" elements).
    void SetMacros(const std::string& macros);

    // ICindelHost.
    CModule* GetPortModule(int) override { return m_module.get(); }
    void SetPlayPosition(int tick, bool follow) override {
        m_playPosition = tick;
        m_setPlayPositions.push_back(tick);
        m_lastFollow = follow;
    }

    // IEditingHost.
    bool ExecuteViewCommand(CCommand* command, bool showMessage, bool execute, bool releaseNotes) override {
        m_releaseNotes.push_back(releaseNotes);
        return CEditingTestHost::ExecuteViewCommand(command, showMessage, execute, releaseNotes);
    }
    const CTrack* GetEventGraphPenPoints(int graph) override { return m_penTracks[graph & 1].get(); }
    bool IsEventGraphNotePositionsOnly() override { return m_notePositionsOnly; }
    bool IsFunctionKeySingleNoteGate() override { return m_singleNoteGate; }
    bool IsEventListPreviewOn() override { return m_preview; }
    void PreviewCursorNote() override { m_previews.push_back("note@" + std::to_string(m_cursorRow)); }
    void PreviewCursorChord() override { m_previews.push_back("chord@" + std::to_string(m_cursorRow)); }
    int GetEventListCursorRow() override { return m_cursorRow; }
    int GetEventListCursorColumn() override { return m_cursorColumn; }
    bool IsMidiThruActive() override { return m_midiThruActive; }
    void GetHeldKeyVelocities(BYTE velocities[128]) override {
        for (int key = 0; key < 128; ++key)
            velocities[key] = m_heldKeys[key];
    }
    int GetPlayPosition() override { return m_playPosition; }
    void StopPlayback(bool) override { ++m_stopCount; }
    int GetOpenRecordingDialog() override { return m_recordingDialog; }
    void StorePlayPosition(int tick) override { m_playPosition = tick < 0 ? 0 : tick; }
    void UpdateTitle() override { ++m_titleCount; }
    void UpdateCurrentTimeWnds(bool) override { ++m_timePanelCount; }

    std::unique_ptr<CTrack> m_penTracks[2];
    std::unique_ptr<CModule> m_module;
    bool m_notePositionsOnly = false;
    bool m_singleNoteGate = false;
    bool m_preview = false;
    int m_cursorColumn = 0;
    std::vector<std::string> m_previews;
    bool m_midiThruActive = true;
    BYTE m_heldKeys[128] = {};
    int m_playPosition = 0;
    std::vector<int> m_setPlayPositions;
    bool m_lastFollow = false;
    int m_stopCount = 0;
    int m_recordingDialog = kRecordingDialogNone;
    int m_titleCount = 0;
    int m_timePanelCount = 0;
    std::vector<bool> m_releaseNotes;

private:
    static std::unique_ptr<CEventBase> MakePoint(int tick, float value) {
        auto point = std::make_unique<CEventPenDraw>(value);
        point->SetTick(tick);
        return point;
    }
};
