#pragma once

// A stand-in for the view in editing tests: it owns a song, a selection and an undo manager,
// answers the engine's host services, records what the engine asked of the user interface and
// maps pane pixels one to one onto ticks, keys, values and track rows. Constructing it installs
// it everywhere; destroying it uninstalls it.

#include <memory>
#include <vector>

#include "editing/CommandManager.h"
#include "editing/EditingCindelHost.h"
#include "editing/EditingServices.h"
#include "editing/Selection.h"
#include "platform/core/MessageSink.h"
#include "song/CindelData.h"
#include "song/EventListFilter.h"
#include "song/EventMisc.h"
#include "song/EventNote.h"

class CEditingTestHost : public CEditingCindelHost, public IEditingHost, public ISelectionPanes {
public:
    CEditingTestHost();
    ~CEditingTestHost() override;

    // ICindelHost.
    CCindelData* GetData() override { return m_song.get(); }
    CSelection* GetSelection() override { return m_selection.get(); }
    bool UseBeat() override { return m_useBeat; }
    CCommandManager* GetCommandManager() override { return m_manager.get(); }

    // IEditingHost.
    void OnSongChanged(DWORD flags) override {
        ++m_songChangedCount;
        m_lastSongChangedFlags = flags;
    }
    void UpdateMarks() override { ++m_updateMarksCount; }
    void UpdateTrackComboBoxes() override { ++m_updateComboCount; }
    void OnTracksChanged() override { ++m_tracksChangedCount; }
    void OnSelectionChanged() override { ++m_selectionChangedCount; }
    bool IsRestAutoInsertOn() override { return m_restAutoInsert; }
    void SetRestAutoInsert(bool on) override { m_restAutoInsert = on; }
    int GetNoteInsertSort() override { return m_noteInsertSort; }
    const CEventListFilter* GetEventListFilter() override { return &m_eventListFilter; }
    void SetEventListCursorRow(int row, bool) override { m_cursorRow = row; }
    BYTE GetSelectionHitKind() override { return m_hitKind; }
    int GetSelectionLookBackBeats() override { return m_lookBackBeats; }

    // ISelectionPanes: one pixel is one tick, key, value or row.
    CPoint GetCursorClientPos(BYTE) override { return m_cursor; }
    void SetCursor(int cursor) override { m_lastCursor = cursor; }
    int HitTestPianoRoll(const CPoint&) override { return m_pianoRollArea; }
    int PianoRollXToTick(int x) override { return x; }
    int PianoRollYToKey(int y, bool) override { return y; }
    bool IsPianoRollNoteEnd(const CRect& rect, const CPoint& point) override {
        return point.x >= rect.right - 10;
    }
    bool DrawPianoRollRect(const CRect& rect) override {
        m_drawnRects.push_back(rect);
        return true;
    }
    bool DrawKeyboardMask(const BYTE*) override { return true; }
    bool DrawPianoRollRanges(const CSelectionRanges& ranges) override;
    int GetEventGraphContent(int graph) override { return m_graphContent[graph & 1]; }
    int HitTestEventGraph(int, const CPoint&) override { return m_graphArea; }
    int EventGraphXToTick(int, int x) override { return x; }
    int EventGraphYToValue(int, int y) override { return y; }
    CRect GetEventGraphRectOnScreen(int, const CRect& rect) override { return rect; }
    bool IsEventGraphRectSelectMode(int) override { return m_graphRectMode; }
    bool DrawEventGraphRect(int, const CRect& rect) override {
        m_drawnRects.push_back(rect);
        return true;
    }
    int HitTestTrackList(const CPoint&) override { return m_trackListArea; }
    int TrackListXToTick(int x) override { return x; }
    int TrackListYToRow(int y) override { return y; }
    bool DrawTrackListRect(const CRect& rect) override {
        m_drawnRects.push_back(rect);
        return true;
    }
    bool DrawTrackListRanges(const CSelectionRanges& ranges) override;

    // What the view does when a tool selects: clear the old marks, own the new selection, mark.
    void Select(std::unique_ptr<CSelection> selection);
    void ClearSelection();
    void SetSong(std::unique_ptr<CCindelData> song);
    // A fresh undo manager (the history of the song is gone).
    void ResetManager() { m_manager = std::make_unique<CCommandManager>(); }
    bool Execute(std::unique_ptr<CCommand> command) {
        return m_manager->Execute(std::move(command), true, true);
    }

    std::unique_ptr<CCindelData> m_song;
    std::unique_ptr<CSelection> m_selection;
    std::unique_ptr<CCommandManager> m_manager;
    CMessageRecorder m_messages;
    CEventListFilter m_eventListFilter;
    bool m_useBeat = true;
    bool m_restAutoInsert = false;
    int m_noteInsertSort = 0;
    BYTE m_hitKind = 0;
    int m_lookBackBeats = 32;
    int m_cursorRow = -1;

    CPoint m_cursor;
    int m_pianoRollArea = kAreaNone;
    int m_graphArea = kAreaNone;
    int m_trackListArea = kAreaNone;
    int m_graphContent[2] = {-1, -1};
    bool m_graphRectMode = false;
    int m_lastCursor = 0;
    std::vector<CRect> m_drawnRects;

    int m_songChangedCount = 0;
    DWORD m_lastSongChangedFlags = 0;
    int m_updateMarksCount = 0;
    int m_updateComboCount = 0;
    int m_tracksChangedCount = 0;
    int m_selectionChangedCount = 0;
};

// Song building and reading.
// A song at resolution 480: a conductor track "Conductor" and normalTracks tracks named
// "Track 1".., each holding only an End of Track at 0.
std::unique_ptr<CCindelData> CreateTestSong(int normalTracks);
// Inserts into the track (keeping the End of Track last); returns the event.
CEventBase* AddEvent(CCindelData& song, int track, int tick, std::unique_ptr<CEventBase> event);
CEventNote* AddNote(CCindelData& song, int track, int tick, int key, int velocity = 100, int gate = 120);
void SetEndOfTrack(CCindelData& song, int track, int tick);
// A compact text of the track's events, "N60@0 R@1920 E@3840" (N note key, R rest, E End of
// Track, T tempo, X text, M mark, L measure link, S time signature, K key signature, ?type).
std::string DescribeTrack(const CTrack& track);
// The selection states of the track's events, "0120".
std::string DescribeSelection(const CTrack& track);
// The song's chunk stream as its Write produces it.
std::vector<BYTE> SerializeSong(const CCindelData& song);
// A richer song for random checks: tempo and time, key and mark events in the conductor
// track; notes (some as chords), rests at measure starts, texts, lyrics and a measure link in
// the other tracks.
std::unique_ptr<CCindelData> CreateFixtureSong(unsigned seed, int normalTracks, int notesPerTrack);
