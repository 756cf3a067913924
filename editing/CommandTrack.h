#pragma once

// Commands on the list of tracks: deleting the current and selected tracks, inserting empty
// tracks after them, appending the prepared tracks of the default-track dialog, moving the
// current and selected tracks, and exchanging track properties. The tracks concerned are the
// current track and the song's selected track labels. While track positions change, the
// piano-roll onion skins that list tracks keep pointing at the same tracks.

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "editing/Command.h"
#include "song/CindelData.h"
#include "song/PianoRollOnionskin.h"

class CTrack;

// The properties the track property dialog edits, copied as a unit (never the events): the
// conductor flag, name, port, channel, rhythm flag, play offset and its start measure,
// drum-map name, key shift, gate percentage, onion-skin colour and the key range.
void CopyTrackProperties(CTrack* destination, const CTrack* source);

// Keeps the onion-skin lists of every track pointing at the same track objects while track
// positions change: constructed before the first change, applied after the last.
class CSyncOnionskinTrackIndexes {
public:
    explicit CSyncOnionskinTrackIndexes(const CCindelData* song);
    CSyncOnionskinTrackIndexes(const CSyncOnionskinTrackIndexes&) = delete;
    CSyncOnionskinTrackIndexes& operator=(const CSyncOnionskinTrackIndexes&) = delete;

    // Rewrites the list of every listing track to the new indices of the tracks it referred to;
    // a referred track that left the song drops out, and an empty list turns the skin off.
    void Apply(CCindelData* song) const;
    // A new track whose list was copied from original refers to the same tracks.
    void AddCopy(const CTrack* copy, const CTrack* original);

private:
    std::map<const CTrack*, std::set<const CTrack*>> m_references;
};

// The onion-skin settings of every track, so that an undo puts back exactly the references
// that a deletion had to drop.
class COnionskinBackup {
public:
    void Take(const CCindelData* song);
    void Restore(CCindelData* song) const;

private:
    std::vector<std::pair<CTrack*, CPianoRollOnionskin>> m_settings;
};

// Deletes one track (never the conductor track).
class CCommandTrackDeleteSingle : public CCommandTrack {
public:
    explicit CCommandTrackDeleteSingle(WORD track) : m_trackIndex(track) {}
    ~CCommandTrackDeleteSingle() override;

    bool Execute() override;
    void Undo() override;
    void Redo() override;
    int GetSize() const override;
    CString GetName() const override { return "トラックの削除"; }

private:
    WORD m_trackIndex;
    std::unique_ptr<CTrack> m_removed; // while the track is out of the song
};

// Deletes the current and selected tracks; refuses when the conductor track is among them.
class CCommandTrackDelete : public CCommandTrack {
public:
    CCommandTrackDelete();
    ~CCommandTrackDelete() override;

    bool Execute() override;
    void Undo() override;
    void Redo() override;
    int GetSize() const override;
    CString GetName() const override { return "トラックの削除"; }

private:
    bool Delete();

    CTrackLabelSelection m_labels;
    int m_currentTrack = 0;
    std::unique_ptr<CCommandList> m_list;
    COnionskinBackup m_onionskins;
};

// Inserts one empty track per track concerned, directly after the last of them, each on the
// first free port and channel.
class CCommandTrackInsert : public CCommandTrack {
public:
    CCommandTrackInsert();
    ~CCommandTrackInsert() override;

    bool Execute() override;
    void Undo() override;
    void Redo() override;
    int GetSize() const override;
    CString GetName() const override { return "トラックの挿入"; }

private:
    WORD m_first = 0;
    int m_count = 0;
    std::unique_ptr<CCommandList> m_list; // the deletions of Undo
    COnionskinBackup m_onionskins;
};

// Where the default-track dialog hands over its prepared tracks, one by one.
class IDefaultTrackSource {
public:
    virtual ~IDefaultTrackSource() = default;
    virtual int GetPreparedTrackCount() const = 0;
    // The first prepared track (ownership passes); null when none is left.
    virtual std::unique_ptr<CTrack> RemoveHeadTrack() = 0;
};

// Appends the default-track dialog's prepared tracks.
class CCommandTrackInsertDefault : public CCommandTrack {
public:
    // The source outlives Execute.
    explicit CCommandTrackInsertDefault(IDefaultTrackSource* source) : m_source(source) {}
    ~CCommandTrackInsertDefault() override;

    // Refuses when nothing is prepared.
    bool Execute() override;
    void Undo() override;
    void Redo() override;
    int GetSize() const override;
    CString GetName() const override { return "デフォルトトラックの挿入"; }

private:
    IDefaultTrackSource* m_source;
    WORD m_first = 0;
    std::unique_ptr<CCommandList> m_list;
    COnionskinBackup m_onionskins;
};

// Moves the current and selected tracks in front of the track at a target index.
class CCommandTrackMove : public CCommandTrack {
public:
    // target -1 = none.
    explicit CCommandTrackMove(int target) : m_target(target) {}

    // Refuses a move of the conductor track, to the top, or of a contiguous block onto itself.
    bool Execute() override;
    void Undo() override;
    void Redo() override;
    int GetSize() const override { return static_cast<int>(sizeof(*this)); }
    CString GetName() const override { return "トラックの移動"; }

private:
    // The tracks concerned, ascending, from the saved current track and labels.
    std::vector<int> GetMovedTracks() const;
    bool IsAllowed(const std::vector<int>& tracks) const;
    // The target once the moved tracks are taken out.
    int GetAdjustedTarget(const std::vector<int>& tracks) const;
    bool Move();

    CTrackLabelSelection m_labels;
    int m_target;
    int m_currentTrack = 0;
    COnionskinBackup m_onionskins;
};

// Exchanges the properties of tracks with those of carrier tracks; the caller fills the entries
// (for example a copy of the current track with one property changed) before handing it over.
class CCommandTrackProperty : public CCommandTrack {
public:
    struct CProperty {
        int track = 0;
        CTrack carrier; // only its properties count
    };

    explicit CCommandTrackProperty(bool force = false) : m_force(force) {}

    // A new entry for track index track holding the properties of source.
    void AddProperty(int track, const CTrack& source);

    // Refuses an empty list unless forced.
    bool Execute() override;
    // Undo swaps from the last entry back, so that several entries for one track undo exactly.
    void Undo() override { Swap(true); }
    void Redo() override { Swap(false); }
    int GetSize() const override;
    CString GetName() const override { return "トラックのプロパティ"; }

    std::vector<std::unique_ptr<CProperty>> m_entries;

private:
    void Swap(bool reverse);

    bool m_force;
};
