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
extern const SDialogTemplate kDialogTrackMonitorBar;
extern const SDialogTemplate kDialogTrackMonitorBarCustomize;
extern const SDialogTemplate kDialogEventListFilter;
extern const SDialogTemplate kDialogPopupList;
extern const SDialogTemplate kDialogPopupTree;
extern const SDialogTemplate kDialogKeyboardReference;
extern const SDialogTemplate kDialogPianoRollChord;
extern const SDialogTemplate kDialogSelectionFilter;
extern const SDialogTemplate kDialogSelectionFilterCCDetail;
extern const SDialogTemplate kDialogCCReplace;
extern const SDialogTemplate kDialogCCReplaceMulti;
extern const SDialogTemplate kDialogCCReplaceMultiEdit;
extern const SDialogTemplate kDialogCCReplaceMultiTool;
extern const SDialogTemplate kDialogChorus;
extern const SDialogTemplate kDialogPatternSlice;
extern const SDialogTemplate kDialogPourLyrics;
extern const SDialogTemplate kDialogInsertCCMulti;
extern const SDialogTemplate kDialogCorrectionOverlapNote;
extern const SDialogTemplate kDialogTapTempo;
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
    &kDialogTrackMonitorBar,
    &kDialogTrackMonitorBarCustomize,
    &kDialogEventListFilter,
    &kDialogPopupList,
    &kDialogPopupTree,
    &kDialogKeyboardReference,
    &kDialogPianoRollChord,
    &kDialogSelectionFilter,
    &kDialogSelectionFilterCCDetail,
    &kDialogCCReplace,
    &kDialogCCReplaceMulti,
    &kDialogCCReplaceMultiEdit,
    &kDialogCCReplaceMultiTool,
    &kDialogChorus,
    &kDialogPatternSlice,
    &kDialogPourLyrics,
    &kDialogInsertCCMulti,
    &kDialogCorrectionOverlapNote,
    &kDialogTapTempo,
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
};
const int kProgramDialogCount = static_cast<int>(std::size(kProgramDialogs));
