// The program's dialog templates; a new template is defined in this folder and listed here.

#include <iterator>

#include "resources/ResourceLists.h"

extern const SDialogTemplate kDialogInputOneText;
extern const SDialogTemplate kDialogRestoreControlChangeMacro;
extern const SDialogTemplate kDialogAbout;
extern const SDialogTemplate kDialogFileFavorites;
extern const SDialogTemplate kDialogSmfFile;
extern const SDialogTemplate kDialogSmfReadPort;
extern const SDialogTemplate kDialogPenChord;
extern const SDialogTemplate kDialogMarkBar;
extern const SDialogTemplate kDialogTrackBar;
extern const SDialogTemplate kDialogPopupList;
extern const SDialogTemplate kDialogPopupTree;
extern const SDialogTemplate kDialogKeyboardReference;
extern const SDialogTemplate kDialogPianoRollChord;

extern const SDialogTemplate kDialogEventTextProperty;
extern const SDialogTemplate kDialogEventKeySignatureProperty;
extern const SDialogTemplate kDialogEventTimeSignatureProperty;
extern const SDialogTemplate kDialogEventMeasureLinkProperty;
extern const SDialogTemplate kDialogEventTempoProperty;
extern const SDialogTemplate kDialogEventNoteProperty;
extern const SDialogTemplate kDialogEventFormulaProperty;
extern const SDialogTemplate kDialogEventChordProperty;
extern const SDialogTemplate kDialogEventScaleProperty;
extern const SDialogTemplate kDialogEventExclusiveProperty;
extern const SDialogTemplate kDialogEventControlChangeProperty;
extern const SDialogTemplate kDialogEventProgramChangeProperty;
extern const SDialogTemplate kDialogTrackProperty;
extern const SDialogTemplate kDialogFileProperty;
extern const SDialogTemplate kDialogInsertDefaultTrack;
extern const SDialogTemplate kDialogParameter;
extern const SDialogTemplate kDialogTrackSyncMidiState;

const SDialogTemplate* const kProgramDialogs[] = {
    &kDialogInputOneText,
    &kDialogRestoreControlChangeMacro,
    &kDialogAbout,
    &kDialogFileFavorites,
    &kDialogSmfFile,
    &kDialogSmfReadPort,
    &kDialogPenChord,
    &kDialogMarkBar,
    &kDialogTrackBar,
    &kDialogPopupList,
    &kDialogPopupTree,
    &kDialogKeyboardReference,
    &kDialogPianoRollChord,
    &kDialogEventTextProperty,
    &kDialogEventKeySignatureProperty,
    &kDialogEventTimeSignatureProperty,
    &kDialogEventMeasureLinkProperty,
    &kDialogEventTempoProperty,
    &kDialogEventNoteProperty,
    &kDialogEventFormulaProperty,
    &kDialogEventChordProperty,
    &kDialogEventScaleProperty,
    &kDialogEventExclusiveProperty,
    &kDialogEventControlChangeProperty,
    &kDialogEventProgramChangeProperty,
    &kDialogTrackProperty,
    &kDialogFileProperty,
    &kDialogInsertDefaultTrack,
    &kDialogParameter,
    &kDialogTrackSyncMidiState,
};
const int kProgramDialogCount = static_cast<int>(std::size(kProgramDialogs));
