#pragma once

// Lyrics pouring turns a text of lyric lines into lyrics events on the current track, evenly
// spaced or attached to the notes. The drum program change applies a changed program-change
// event and, in the same undo step, makes its track a rhythm track with the chosen drum map.

#include <memory>

#include "editing/Command.h"

class CEventBase;
class CCommandEventPropertySingle;

class CCommandEventPourLyrics : public CCommandEventListUtility {
public:
    // Placements of the lines.
    enum EPlacement : BYTE {
        kEvenlySpaced = 0, // one line every interval ticks from the start tick
        kBeforeNote = 1,   // just before each note (at its index)
        kAfterNote = 2,    // after the events already at each note's tick
    };

    // text holds the lines separated by "\r\n"; an empty line leaves a gap (or a note without a
    // lyric). With deleteExisting the lyrics from the start tick on are deleted first.
    CCommandEventPourLyrics(const CString& text, BYTE placement, int startTick, int interval,
                            bool deleteExisting);
    ~CCommandEventPourLyrics() override;

    // Refuses when nothing was deleted or inserted.
    bool Execute() override;
    int GetSize() const override;
    CString GetName() const override { return "歌詞の流し込み"; }

private:
    CString m_text;
    BYTE m_placement;
    int m_startTick;
    int m_interval;
    BYTE m_deleteExisting;
};

class CCommandEventProgramChangeEx : public CCommandEvent {
public:
    // drumMapName: the three names of the chosen drum set joined by "\n". newEvent (ownership
    // passes) replaces the program change at eventIndex of track (-1 the current track).
    CCommandEventProgramChangeEx(const CString& drumMapName, std::unique_ptr<CEventBase> newEvent,
                                 int eventIndex, int track);
    ~CCommandEventProgramChangeEx() override;

    // Applies the property change when it is accepted and makes the track a rhythm track with
    // the drum map; always succeeds.
    bool Execute() override;
    void Undo() override;
    void Redo() override;
    int GetSize() const override;
    CString GetName() const override { return "イベントのプロパティ変更"; }
    // Rebuilds the derived lists and tells the view that the tracks changed.
    void Notify() override;

private:
    // Exchanges the track's rhythm flag and drum-map name with the command's, then notifies.
    void Swap();

    int m_track;
    CString m_drumMapName;
    BYTE m_rhythm = 1;
    std::unique_ptr<CCommandEventPropertySingle> m_propertyChange;
};
