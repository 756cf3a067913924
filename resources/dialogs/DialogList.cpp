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
extern const SDialogTemplate kDialogEventListFilter;
extern const SDialogTemplate kDialogPopupList;
extern const SDialogTemplate kDialogPopupTree;
extern const SDialogTemplate kDialogKeyboardReference;
extern const SDialogTemplate kDialogPianoRollChord;
extern const SDialogTemplate kDialogToolBarCustomize;
extern const SDialogTemplate kDialogPopupMenuCustomize;
extern const SDialogTemplate kDialogTrackReferenceMulti;
extern const SDialogTemplate kDialogQuantize;
extern const SDialogTemplate kDialogQuantizeCustomize;
extern const SDialogTemplate kDialogBatchChange;
extern const SDialogTemplate kDialogTranspose;
extern const SDialogTemplate kDialogHumanize;
extern const SDialogTemplate kDialogStroke;
extern const SDialogTemplate kDialogCompressor;
extern const SDialogTemplate kDialogTimeStretch;
extern const SDialogTemplate kDialogBugReport;
extern const SDialogTemplate kDialogModuleFileInfo;
extern const SDialogTemplate kDialogConfig;
extern const SDialogTemplate kDialogConfigAccelerator;
extern const SDialogTemplate kDialogConfigPopupMenu;
extern const SDialogTemplate kDialogConfigMouse;
extern const SDialogTemplate kDialogConfigMidiOut;
extern const SDialogTemplate kDialogConfigEventColors;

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
    &kDialogEventListFilter,
    &kDialogPopupList,
    &kDialogPopupTree,
    &kDialogKeyboardReference,
    &kDialogPianoRollChord,
    &kDialogToolBarCustomize,
    &kDialogPopupMenuCustomize,
    &kDialogTrackReferenceMulti,
    &kDialogQuantize,
    &kDialogQuantizeCustomize,
    &kDialogBatchChange,
    &kDialogTranspose,
    &kDialogHumanize,
    &kDialogStroke,
    &kDialogCompressor,
    &kDialogTimeStretch,
    &kDialogBugReport,
    &kDialogModuleFileInfo,
    &kDialogConfig,
    &kDialogConfigAccelerator,
    &kDialogConfigPopupMenu,
    &kDialogConfigMouse,
    &kDialogConfigMidiOut,
    &kDialogConfigEventColors,
};
const int kProgramDialogCount = static_cast<int>(std::size(kProgramDialogs));
