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
extern const SDialogTemplate kDialogToolBarCustomize;
extern const SDialogTemplate kDialogPopupMenuCustomize;
extern const SDialogTemplate kDialogTrackReferenceMulti;
extern const SDialogTemplate kDialogSelect;
extern const SDialogTemplate kDialogSearch;
extern const SDialogTemplate kDialogTemplate;
extern const SDialogTemplate kDialogPartFileSave;
extern const SDialogTemplate kDialogPartFileOpen;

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
    &kDialogToolBarCustomize,
    &kDialogPopupMenuCustomize,
    &kDialogTrackReferenceMulti,
    &kDialogSelect,
    &kDialogSearch,
    &kDialogTemplate,
    &kDialogPartFileSave,
    &kDialogPartFileOpen,
};
const int kProgramDialogCount = static_cast<int>(std::size(kProgramDialogs));
