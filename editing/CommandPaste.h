#pragma once

// Paste: a song held on the clipboard (format "MidiCindelSequence", a song-file image of the
// copied tracks and range) or in a parts file is put into the current song as one undoable
// step. Its tracks map onto tracks of the song and copies of its events go in at the insert
// position. Paste overlays the events there, insert paste moves them later by the length of the
// pasted material (the tick of the End of Track of the source's first track), replace paste
// deletes them over that length.

#include <memory>
#include <vector>

#include "editing/CommandEventMulti.h"

class CCindelData;
class CCommandEventMoveEndofTrack;

// The clipboard format of copied song data.
constexpr const char* kClipboardFormatName = "MidiCindelSequence";

class CCommandEventPaste : public CCommandEventMultiMoveUtility {
public:
    enum EMode : int { kPaste = 0, kInsertPaste = 1, kReplacePaste = 2 };

    struct TRACK_LINK {
        int source;      // track index in the source song
        int destination; // track index in the current song
    };

    // Records the current track.
    explicit CCommandEventPaste(int mode);
    ~CCommandEventPaste() override;

    // Refuses when there is no source (the reason, if any, in s_strLastError); otherwise
    // succeeds, also when no event could be pasted.
    bool Execute() override;
    void Undo() override;
    void Redo() override;
    int GetSize() const override;
    // "貼り付け", "挿入貼り付け" or "置換貼り付け" with the position of the insert tick.
    CString GetName() const override;

    bool Filter(const CEventBase* event, int track) override;
    std::unique_ptr<CCommand> CreateCommand(CEventBase* event, int track) override;
    // The source song, or null. The clipboard's data is read through the container loader, so
    // damaged data is refused with the loader's message.
    virtual std::unique_ptr<CCindelData> LoadSource();

    // Source track i onto the current track (one source track), onto track i (as many tracks as
    // the song), else onto the current track + i while such a track exists.
    static std::vector<TRACK_LINK> BuildTrackLinks(int sourceTracks, int songTracks, int currentTrack);

protected:
    int GetMode() const { return m_mode; }

private:
    bool PasteIntoEventList(const CCindelData& source);
    bool PasteGeneral(const CCindelData& source, int length);

    int m_mode;
    std::unique_ptr<CCommandList> m_pasted;
    int m_shift = 0;
    std::unique_ptr<CCommandEventMoveEndofTrack> m_endMove;
    int m_track;
    int m_insertTick = 0;
};

// Paste of a parts file (".zmp").
class CCommandEventPartOpen : public CCommandEventPaste {
public:
    CCommandEventPartOpen(const CString& path, int mode);

    CString GetName() const override { return "パーツ読み込み"; }
    int GetSize() const override;
    // The parts file read with the container loader, which reports its own errors.
    std::unique_ptr<CCindelData> LoadSource() override;

private:
    CString m_path;
};
