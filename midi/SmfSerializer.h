#pragma once

// Whole-song importers and exporters (CSerializer) and the one for Standard MIDI Files
// (CSerializerSMF). The reader maps every MIDI event onto the program's own event kinds: notes
// with gates paired from note-on and note-off, control changes (less the value offset of the
// controller's macro), program numbers from 1, pressures and pitch bend onto the macros that
// the port's instrument definition declares for them, system-exclusive data onto exclusive
// events, and meta events onto title, copyright, track names, texts, marks, tempo, time and key
// signatures. Format 1 gives a track per chunk (the first split into the conductor and its
// channel track); format 0 is split into a conductor, a "System Setup" track and sixteen
// channel tracks.
//
// The writer renders every event that sounds (program, control change, system exclusive)
// through its own Perform into a capture device, so a file holds exactly the bytes that
// playback sends; notes are written directly with their note-offs kept in tick order.
//
// Everything runs on the user-interface thread with playback stopped. Files are read into
// memory and written from memory, so the disk is touched once per import or export.

#include <vector>

#include "platform/core/File.h"
#include "platform/core/String.h"

class CCindelData;
class CTrack;
class CSMFFile;

// The settings of Standard MIDI File import and export ("Smf.ini" in the per-user folder).
// Read and written on the user-interface thread.
struct SSmfSettings {
    // "Read" "OptimizePC": after an import the view folds a bank-select pair directly before a
    // program change into it when the port's definition lists that bank and program.
    bool m_optimizeProgramChange = true;
    // "Read" "ReadPortMode": 0 asks for the first port before each import; otherwise port A.
    int m_readPortMode = 1;
    // "Write" "WarningNoteLapOver": warn about overlapping notes on export.
    bool m_warnNoteOverlap = true;
    // "Write" "WriteTrackMode": 1 exports only conductor tracks and tracks that play (not
    // muted); otherwise every track.
    int m_writeTrackMode = 0;
};
SSmfSettings& GetSmfSettings();
// Loads (save false) or stores the four settings in "Smf.ini".
void ExchangeSmfSettings(bool save);

// Message box with the formatted text, two line breaks and the path.
void ReportFileError(const CString& path, const char* format, ...) __attribute__((format(printf, 2, 3)));

class CSerializer {
public:
    virtual ~CSerializer() = default;
    // The base versions answer false.
    virtual bool Read(CCindelData* song, CString path);
    virtual bool Write(CCindelData* song, CString path);

    // Read and Write with every exception reported as a message box: a framework exception
    // with its own message, any other with "原因不明のエラーが発生しました。", followed by two line
    // breaks and the path; the answer is then false.
    bool Load(CCindelData* song, CString path);
    bool Save(CCindelData* song, CString path);
};

class CSerializerSMF : public CSerializer {
public:
    // Files larger than this are refused before they are read into memory.
    static constexpr long long kMaxFileSize = 256LL * 1024 * 1024;

    // One note-off that a written track still owes, at its time in the file.
    struct SNoteOff {
        BYTE key;
        int tick;
    };
    // Ascending by tick; a new entry goes after the entries of its tick.
    class CNoteOffList {
    public:
        bool IsEmpty() const { return m_first == m_entries.size(); }
        const SNoteOff& First() const { return m_entries[m_first]; }
        void Insert(const SNoteOff& noteOff);
        SNoteOff TakeFirst();

    private:
        std::vector<SNoteOff> m_entries;
        size_t m_first = 0; // entries before it are taken
    };

    // The state of one source track of a format 0 write.
    struct SSMFFmtTrack {
        const CTrack* track = nullptr;
        int trackIndex = 0;
        int nextEvent = 0;
        CNoteOffList noteOffs;
        int sounding[128] = {}; // notes of each key that sound now
        int playOffset = 0;
        int offsetStartTick = 0; // the start of the track's offset start bar
    };

    // Reads a format 0 or format 1 file into song, which should be new (any tracks it holds
    // are deleted first). True on success; a refused file is reported with ReportFileError
    // and answers false, and the caller deletes the partly built song. A truncated file
    // throws the framework's file exception (Load reports it).
    bool Read(CCindelData* song, CString path) override;
    // The same from an open file, from its position to its end (a memory file in the fuzz
    // target); path only names the file in messages. A file longer than kMaxFileSize is
    // refused ("ファイルが大きすぎます。") before anything is read.
    bool ReadSmf(CCindelData* song, CFile& file, const CString& path);

    // Writes format 0 when the song's export settings say 0, else format 1.
    bool Write(CCindelData* song, CString path) override;
    bool WriteSmfFormat1(CCindelData* song, const CString& path);
    bool WriteSmfFormat0(CCindelData* song, const CString& path);
    // The same into an open file, from its current position.
    void WriteSmfFormat1(CCindelData* song, CFile& file);
    void WriteSmfFormat0(CCindelData* song, CFile& file);

    // A track is exported when it is a conductor track, when "WriteTrackMode" is not 1, or
    // when it plays (is not muted).
    static bool IsTrackExported(const CTrack& track);
    static int CountExportedTracks(const CCindelData* song);

    // Added to every port the reader assigns (the chosen first port of the import), 0..15.
    int GetPortOffset() const { return m_portOffset; }
    void SetPortOffset(int offset) { m_portOffset = offset; }
    // When set, every port meta event of format 1 says port A (tracks dragged out of the track
    // list as a temporary file).
    bool GetPortA() const { return m_portA; }
    void SetPortA(bool portA) { m_portA = portA; }
    // The application setting "UseTie": the writer then writes a note with the length of the
    // same-key notes tied to it and skips the notes it covers, as playback does.
    bool GetUseTie() const { return m_useTie; }
    void SetUseTie(bool useTie) { m_useTie = useTie; }

private:
    bool WriteToPath(CCindelData* song, const CString& path, int format);

    int m_portOffset = 0;
    bool m_portA = false;
    bool m_useTie = false;
};
