#pragma once

// Commands on the End of Track events, on measure starts and marks of the conductor track, and
// the restoring of measure links into real events.

#include <memory>
#include <vector>

#include "editing/Command.h"
#include "platform/core/Collections.h"

class CEventBase;
class CRestAutoInsert;
class CTrack;
class CCindelData;

// The tick of the track's last event (its End of Track), 0 for an empty or missing track;
// track -1 is the current track.
int GetEndOfTrackTick(int track);

// End of song: every track's End of Track goes to the requested tick, never before the track's
// last other event.
class CCommandEventEndofTrack : public CCommandEvent {
public:
    explicit CCommandEventEndofTrack(int tick) : m_tick(tick) {}

    // Refuses, changing nothing, when a track does not end with an End of Track.
    bool Execute() override;
    void Undo() override;
    void Redo() override;
    int GetSize() const override;
    CString GetName() const override { return "End of Trackの調節"; }

private:
    void Exchange();

    int m_tick;
    CUIntArray m_oldTicks; // index = track index
};

// Moves one track's End of Track, never before its last other event nor below 0. A sub-command
// of the time, paste and step commands: Execute does not notify, its owner does.
class CCommandEventMoveEndofTrack : public CCommandEvent {
public:
    enum EFlags : BYTE {
        kAllowEarlier = 0x01,
        kAllowLater = 0x02,
        kAllowBoth = 0xFF,
    };

    // track -1 = the current track, resolved here.
    CCommandEventMoveEndofTrack(int tick, int track, BYTE flags);
    ~CCommandEventMoveEndofTrack() override;

    // Refuses an empty track and a move that changes nothing.
    bool Execute() override;
    void Undo() override;
    void Redo() override;
    int GetSize() const override;
    CString GetName() const override { return "EOT移動"; }

private:
    void Exchange();

    BYTE m_flags;
    int m_tick; // the requested tick, then the former tick
    WORD m_track;
    std::unique_ptr<CRestAutoInsert> m_rests;
};

// Puts an event of the conductor track (time or key signature, scale, chord) at the start of
// a measure, replacing the events of its kind anywhere in that measure.
class CCommandEventInsertMeasureSingle : public CCommandEventListUtility {
public:
    // measure counts from 1; ownership of event passes.
    CCommandEventInsertMeasureSingle(int measure, std::unique_ptr<CEventBase> event);
    ~CCommandEventInsertMeasureSingle() override;

    bool Execute() override;
    int GetSize() const override;
    CString GetName() const override { return "イベントの挿入"; }

private:
    int m_measure;
    std::unique_ptr<CEventBase> m_event; // owned until its insert takes it
};

// Puts a mark into the conductor track at a tick, replacing the marks at exactly that tick.
class CCommandEventInsertMark : public CCommandEventListUtility {
public:
    CCommandEventInsertMark(int tick, std::unique_ptr<CEventBase> mark);
    ~CCommandEventInsertMark() override;

    bool Execute() override;
    int GetSize() const override;
    CString GetName() const override { return "マークの挿入"; }

private:
    int m_tick;
    std::unique_ptr<CEventBase> m_mark;
};

// The events a measure link stands for: copies of the events of the same track that start in the
// linked bar within the link's length (up to the next event that counts as a step), moved by the
// link's distance from that bar, notes transposed by its key correction (and dropped outside 0 to
// 127); End of Track and other links are not copied. Empty when index is no measure link.
std::vector<std::unique_ptr<CEventBase>> CollectMeasureLinkEvents(const CCindelData& song,
                                                                  const CTrack& track, int index);

// Replaces measure links by copies of the events of their linked measures: the selected links
// of the selection, or without a selection the link at the event-list cursor.
class CCommandEventMeasureLinkRestore : public CCommandEvent {
public:
    CCommandEventMeasureLinkRestore();

    bool Execute() override;
    void Undo() override;
    void Redo() override;
    int GetSize() const override;
    CString GetName() const override { return "メジャーリンクイベントの復元"; }

private:
    // Deletes the link at index of track and inserts the copies; false when it is no link.
    bool Restore(int track, int index);

    CCommandList m_list;
};
