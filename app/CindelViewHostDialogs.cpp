// The view host's answers to the engine's property-dialog requests: each event kind opens its
// modal dialog, which builds and runs its own command; the shared edits of the event list's
// cells go to the same routines as the dialogs' OK.

#include "app/CindelViewHost.h"
#include "dialogs/EventChordPropertyDlg.h"
#include "dialogs/EventControlChangePropertyDlg.h"
#include "dialogs/EventExclusivePropertyDlg.h"
#include "dialogs/EventFormulaPropertyDlg.h"
#include "dialogs/EventKeySignaturePropertyDlg.h"
#include "dialogs/EventMeasureLinkPropertyDlg.h"
#include "dialogs/EventNotePropertyDlg.h"
#include "dialogs/EventProgramChangePropertyDlg.h"
#include "dialogs/EventScalePropertyDlg.h"
#include "dialogs/EventTempoPropertyDlg.h"
#include "dialogs/EventTextPropertyDlg.h"
#include "dialogs/EventTimeSignaturePropertyDlg.h"
#include "midi/EventControlChange.h"
#include "song/EventBase.h"

namespace {

template <class TDialog> void RunEventDialog(int eventIndex) {
    TDialog dialog(eventIndex, nullptr);
    dialog.DoModal();
}

} // namespace

void CCindelViewHost::ShowEventPropertyDialog(CEventBase* event, int eventIndex, int) {
    if (!event)
        return;
    // These dialogs edit the current track's event, as the tools that ask for them do.
    switch (event->GetType()) {
    case kEventTypeNote:
        RunEventDialog<CEventNotePropertyDlg>(eventIndex);
        break;
    case kEventTypeTempo:
        RunEventDialog<CEventTempoPropertyDlg>(eventIndex);
        break;
    case kEventTypeFormula:
        RunEventDialog<CEventFormulaPropertyDlg>(eventIndex);
        break;
    case kEventTypeMeasureLink:
        RunEventDialog<CEventMeasureLinkPropertyDlg>(eventIndex);
        break;
    case kEventTypeControlChange:
        RunEventDialog<CEventControlChangePropertyDlg>(eventIndex);
        break;
    case kEventTypeProgramChange:
        RunEventDialog<CEventProgramChangePropertyDlg>(eventIndex);
        break;
    case kEventTypeExclusive:
        RunEventDialog<CEventExclusivePropertyDlg>(eventIndex);
        break;
    default:
        break;
    }
}

bool CCindelViewHost::ShowKeySignatureDialog(BYTE* keyIndex, bool insert) {
    CEventKeySignaturePropertyDlg dialog(*keyIndex, insert);
    if (dialog.DoModal() != IDOK)
        return false;
    *keyIndex = dialog.GetKeyIndex();
    return true;
}

bool CCindelViewHost::ShowTimeSignatureDialog(int* numerator, int* denominator, bool insert) {
    CEventTimeSignaturePropertyDlg dialog(*numerator, *denominator, insert);
    if (dialog.DoModal() != IDOK)
        return false;
    *numerator = dialog.GetNumerator();
    *denominator = dialog.GetDenominator();
    return true;
}

bool CCindelViewHost::ShowScaleDialog(CEventBase* scale, bool insert) {
    CEventScalePropertyDlg dialog(scale, insert);
    return dialog.DoModal() == IDOK;
}

bool CCindelViewHost::ShowChordDialog(CEventBase* chord, bool insert) {
    CEventChordPropertyDlg dialog(chord, insert);
    return dialog.DoModal() == IDOK;
}

void CCindelViewHost::ShowTextDialog(int eventIndex, int trackIndex, const CString& title,
                                     const CString& label) {
    CEventTextPropertyDlg dialog(eventIndex, trackIndex, title, label);
    dialog.DoModal();
}

bool CCindelViewHost::ApplyTempoEdit(int eventIndex, bool setTempo, const CString& tempoText, bool setBeat,
                                     const CString& beatText) {
    return CEventTempoPropertyDlg::ApplyEdit(eventIndex, setTempo, tempoText, setBeat, beatText);
}

bool CCindelViewHost::ApplyControlChangeEdit(int eventIndex, int macroId, bool setValue,
                                             const CString& valueText, bool setGate, const CString& gateText,
                                             int trackIndex, CCommand** out, bool audition) {
    return CEventControlChangePropertyDlg::ApplyEdit(eventIndex, macroId, setValue, valueText, setGate,
                                                     gateText, trackIndex, out, audition);
}

bool CCindelViewHost::ApplyFormulaText(int eventIndex, const CString& text) {
    return CEventFormulaPropertyDlg::ApplyText(eventIndex, text);
}
