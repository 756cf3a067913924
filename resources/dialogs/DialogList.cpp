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
extern const SDialogTemplate kDialogFunctionKeyBar;
extern const SDialogTemplate kDialogTrackMonitorBar;
extern const SDialogTemplate kDialogTrackMonitorBarCustomize;
extern const SDialogTemplate kDialogEventListFilter;
extern const SDialogTemplate kDialogPopupList;
extern const SDialogTemplate kDialogPopupTree;
extern const SDialogTemplate kDialogEventGraphOnionskin;
extern const SDialogTemplate kDialogKeyboardReference;
extern const SDialogTemplate kDialogMetronome;
extern const SDialogTemplate kDialogPerformOnly;
extern const SDialogTemplate kDialogPerformTick;
extern const SDialogTemplate kDialogPerformTime;
extern const SDialogTemplate kDialogScrollConfig;
extern const SDialogTemplate kDialogRecordRealtime;
extern const SDialogTemplate kDialogRecordRealtimeHorizontal;
extern const SDialogTemplate kDialogRecordRealtimeConfig;
extern const SDialogTemplate kDialogRecordExclusive;
extern const SDialogTemplate kDialogRecordNoteModify;
extern const SDialogTemplate kDialogRecordStep;
extern const SDialogTemplate kDialogRecordStepConfig;
extern const SDialogTemplate kDialogRecordRealtimeMulti;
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
extern const SDialogTemplate kDialogConfig;
extern const SDialogTemplate kDialogConfigAccelerator;
extern const SDialogTemplate kDialogConfigPopupMenu;
extern const SDialogTemplate kDialogConfigMouse;
extern const SDialogTemplate kDialogConfigMidiOut;
extern const SDialogTemplate kDialogConfigEventColors;
extern const SDialogTemplate kDialogConfigFunctionKey;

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
extern const SDialogTemplate kDialogSelect;
extern const SDialogTemplate kDialogSearch;
extern const SDialogTemplate kDialogTemplate;
extern const SDialogTemplate kDialogPartFileSave;
extern const SDialogTemplate kDialogPartFileOpen;
extern const SDialogTemplate kDialogCurveInterval;
extern const SDialogTemplate kDialogCurveCustom;
extern const SDialogTemplate kDialogCurveComboCustomize;
extern const SDialogTemplate kDialogCurveInput;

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
    &kDialogFunctionKeyBar,
    &kDialogTrackMonitorBar,
    &kDialogTrackMonitorBarCustomize,
    &kDialogEventListFilter,
    &kDialogPopupList,
    &kDialogPopupTree,
    &kDialogEventGraphOnionskin,
    &kDialogKeyboardReference,
    &kDialogMetronome,
    &kDialogPerformOnly,
    &kDialogPerformTick,
    &kDialogPerformTime,
    &kDialogScrollConfig,
    &kDialogRecordRealtime,
    &kDialogRecordRealtimeHorizontal,
    &kDialogRecordRealtimeConfig,
    &kDialogRecordExclusive,
    &kDialogRecordNoteModify,
    &kDialogRecordStep,
    &kDialogRecordStepConfig,
    &kDialogRecordRealtimeMulti,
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
    &kDialogConfig,
    &kDialogConfigAccelerator,
    &kDialogConfigPopupMenu,
    &kDialogConfigMouse,
    &kDialogConfigMidiOut,
    &kDialogConfigEventColors,
    &kDialogConfigFunctionKey,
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
    &kDialogSelect,
    &kDialogSearch,
    &kDialogTemplate,
    &kDialogPartFileSave,
    &kDialogPartFileOpen,
    &kDialogCurveInterval,
    &kDialogCurveCustom,
    &kDialogCurveComboCustomize,
    &kDialogCurveInput,
};
const int kProgramDialogCount = static_cast<int>(std::size(kProgramDialogs));
