#pragma once

// The editing test host with the view services that the paste, track, time and step commands
// ask for (event-list cursor and focus, insert tick, shown sheet, track-sheet settings, play
// position, recording dialog), and a clipboard in memory.

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "editing/CommandPaste.h"
#include "foundation/ChunkSerializer.h"
#include "foundation/ClipboardBlock.h"
#include "platform/core/File.h"
#include "song/Track.h"
#include "tests/editing/EditingTestHost.h"
#include "tests/foundation/TestClipboard.h"

class CViewTestHost : public CEditingTestHost {
public:
    using CEditingTestHost::ClearSelection;

    void ClearSelection(bool notify) override {
        ++m_clearSelectionCount;
        if (m_selection && m_selection->HasSelection()) {
            CEditingTestHost::ClearSelection();
            if (notify)
                ++m_selectionChangedCount;
        }
    }
    int GetInsertTick(bool) override { return m_insertTick; }
    bool IsEventListFocused() override { return m_eventListFocused; }
    int GetEventListCursorRow() override { return m_cursorRow; }
    int GetEventListCursorColumn() override { return m_cursorColumn; }
    void MoveEventListCursorTo(int row, int column, bool, bool, bool, bool, bool) override {
        const CTrack* track = m_song ? m_song->GetCurrentTrack() : nullptr;
        const int last = track ? track->GetEventCount() - 1 : 0;
        m_cursorRow = row < 0 ? 0 : (row > last ? last : row);
        m_cursorColumn = column;
        ++m_cursorMoves;
    }
    bool IsTrackListSheetShown() override { return m_trackListShown; }
    bool IsPlayMonitorSheetShown() override { return m_playMonitorShown; }
    bool IsSaveDefaultGateVelocityPerTrack() override { return m_saveDefaultsPerTrack; }
    bool IsSaveOnionskinPerTrack() override { return m_saveOnionskinPerTrack; }
    int GetPlayPosition() override { return m_playPosition; }
    void StopPlayback(bool) override { ++m_stopCount; }
    int GetOpenRecordingDialog() override { return m_recordingDialog; }
    void SetPlayPosition(int tick, bool) override { m_playPosition = tick; }

    int m_insertTick = 0;
    bool m_eventListFocused = false;
    int m_cursorColumn = 0;
    int m_cursorMoves = 0;
    bool m_trackListShown = false;
    bool m_playMonitorShown = false;
    bool m_saveDefaultsPerTrack = true;
    bool m_saveOnionskinPerTrack = true;
    int m_playPosition = 0;
    int m_stopCount = 0;
    int m_recordingDialog = kRecordingDialogNone;
    int m_clearSelectionCount = 0;
};

// The shared memory clipboard, with the song format of the paste commands.
class CSongClipboard : public CTestClipboard {
public:
    void PutBytes(const std::vector<BYTE>& bytes) {
        CTestClipboard::PutBytes(RegisterClipboardFormat(kClipboardFormatName), bytes);
    }
    void PutSong(const CChunkSerializer& song) {
        CTestClipboard::PutContainer(RegisterClipboardFormat(kClipboardFormatName), song);
    }
};

// A fixture with the view host and the shorthand of the command tests.
class ViewCommandTest : public ::testing::Test {
protected:
    CTrack& Track(int index) { return *m_host.m_song->GetTrack(index); }
    std::string Describe(int index) { return DescribeTrack(Track(index)); }
    CCindelData& Song() { return *m_host.m_song; }
    bool Execute(std::unique_ptr<CCommand> command) { return m_host.Execute(std::move(command)); }
    bool Undo() { return m_host.m_manager->Undo(nullptr); }
    bool Redo() { return m_host.m_manager->Redo(nullptr); }
    CString UndoName() const {
        const CCommand* command = m_host.m_manager->GetUndoCommand();
        return command ? command->GetName() : CString();
    }

    CViewTestHost m_host;
};
