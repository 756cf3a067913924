#pragma once

// After a Standard MIDI File import a song holds an instrument definition's controller macros
// only as the raw messages they send: control changes, RPN and NRPN sequences and system-
// exclusive messages. The restore goes through every track but the conductor and replaces each
// group of raw control-change and system-exclusive events at one tick that a macro (ids 128 to
// 1300) of the track's definition sends exactly, for some value and gate, by one control-change
// event of that macro. A candidate is accepted only when rendering it (its Perform into a
// capture device) reproduces the raw events byte for byte. Of the macros that match at one
// event the one covering the most raw events wins, of equal lengths the lowest id.
//
// The work runs on a worker thread (Start) or on the caller's (Run). It changes the song's event
// arrays without a lock, so the song must be invisible to everything else until the worker has
// ended: give it the imported song before it replaces the view's song, or a copy that is swapped
// in afterwards. A stop leaves the tracks done so far restored and the rest raw. The change is
// not an undoable command. The worker asks the host for the definitions of the view's ports
// (ICindelHost::GetPortModule) and renders through them, as playback does from its thread. The progress
// dialog derives from this class and turns the two notifications into its messages.

#include <map>
#include <memory>
#include <vector>

#include "foundation/WorkThread.h"
#include "platform/core/Collections.h"

class CCindelData;
class CTrack;
class CModule;
class CControlChangeMacro;
class CEventControlChange;

class CRestoreControlChangeMacro : public CWorkThread {
public:
    static constexpr int kFirstMacroId = 128;
    static constexpr int kLastMacroId = 1300;
    // The word of a check that stands for a checksum byte.
    static constexpr WORD kChecksumWord = 0xFFFF;

    // One raw event that a macro sends: a control change has two words (controller number,
    // value), a system-exclusive message one word per byte. A word below 256 is a literal byte, a
    // word k x 256 a placeholder of macro word kind k (MacroWordKind), kChecksumWord the
    // checksum byte.
    struct SCCMCheckEvent {
        bool m_controlChange = false;
        CWordArray m_words;
    };
    // The raw events a macro sends, in order.
    struct SCCMCheck {
        std::vector<std::unique_ptr<SCCMCheckEvent>> m_events;
    };
    // The checks of one definition by macro id (0 to 1300); only restorable macros from id 128
    // on have one.
    struct SCCMCheckArray {
        std::vector<std::unique_ptr<SCCMCheck>> m_checks;
    };

    // The song is changed in place; the caller keeps it.
    explicit CRestoreControlChangeMacro(CCindelData* song);
    ~CRestoreControlChangeMacro() override;

    // The whole restore, on the calling thread (the worker thread after Start). Reports its
    // progress through OnProgress and its end through OnFinished, also after a stop.
    void Run() override;

    // The check of a macro from its compiled data words; null when the macro cannot be
    // restored (data other than "@CC", "@SYSEX", "@RPN" and "@NRPN", too few words after a
    // command, or checksum brackets out of order).
    static std::unique_ptr<SCCMCheck> BuildCheck(const CControlChangeMacro& macro);
    // Whether the raw events from index of track match the check, which must cover more events
    // than bestLength (0 = nothing found yet); the captured value and gate, less the macro's
    // offsets, go to value and gate. module is the track's definition.
    static bool MatchCheck(const SCCMCheck* check, const CControlChangeMacro& macro, const CModule& module,
                           const CTrack& track, int index, int bestLength, int* value, int* gate);
    // A new event of the macro with value and gate (each replaced by its parameter's default when
    // outside the parameter's range) when rendering it on trackIndex of song reproduces the raw
    // events from index; the number of events it covers goes to length. Null otherwise.
    static std::unique_ptr<CEventControlChange> BuildCandidate(CCindelData& song, int trackIndex, int index,
                                                               const CControlChangeMacro& macro,
                                                               const CModule& module, int value, int gate,
                                                               int* length);

protected:
    // Worker thread: the progress in percent, told whenever it changes within a track.
    virtual void OnProgress(int percent);
    // Worker thread: once at the end of Run.
    virtual void OnFinished();

private:
    // The restore of one track; false when a stop was asked.
    bool RestoreTrack(int trackIndex, const CModule& module);
    const SCCMCheckArray& GetCheckTable(const CModule& module);

    CCindelData* m_song;
    // Built when a definition is first met, kept for the whole run.
    std::map<const CModule*, std::unique_ptr<SCCMCheckArray>> m_checkTables;
};
