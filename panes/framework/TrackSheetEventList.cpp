// The track edit sheet's commands that reach the event list: its visibility and focus, the
// in-place editor and value steps, the typing digits, playback following, column widths,
// selection by measure, deleting the previous event, and the display filter with its dialog.

#include <algorithm>

#include "editing/CommandTime.h"
#include "editing/EditingServices.h"
#include "instruments/Module.h"
#include "panes/eventlist/EventListFilterDlg.h"
#include "panes/eventlist/EventListWnd.h"
#include "panes/framework/TrackSheet.h"
#include "platform/gui/CmdUI.h"
#include "resources/CommandIds.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"
#include "song/EventBase.h"
#include "song/EventNote.h"
#include "song/Track.h"
#include "ui/frame/CommandMap.h"

namespace {

// The filter's kind commands and the bits they toggle.
struct SFilterKind {
    UINT id;
    int bit;
};
const SFilterKind kFilterKinds[] = {
    {ID_FILTER_NOTE, 0x2},           {ID_FILTER_PROGRAM_CHANGE, 0x4},   {ID_FILTER_CONTROL_CHANGE, 0x8},
    {ID_FILTER_EXCLUSIVE, 0x10},     {ID_FILTER_COMMENT, 0x20},         {ID_FILTER_VARIABLE, 0x40},
    {ID_FILTER_TEMPO, 0x80},         {ID_FILTER_LYRICS, 0x100},         {ID_FILTER_CUE_POINT, 0x200},
    {ID_FILTER_MEASURE_LINK, 0x400}, {ID_FILTER_TIME_SIGNATURE, 0x800}, {ID_FILTER_KEY_SIGNATURE, 0x1000},
    {ID_FILTER_MARK, 0x2000},        {ID_FILTER_SCALE, 0x4000},         {ID_FILTER_CHORD, 0x8000},
};

int FilterKindBit(UINT id) {
    for (const SFilterKind& kind : kFilterKinds) {
        if (kind.id == id)
            return kind.bit;
    }
    return 0;
}

// The controller of a single-controller filter command: the definition's pitch bend and master
// volume, else fixed ids; -1 when the definition names none.
int FilterControllerId(UINT id) {
    const CModule* module = CCindelAccessor::GetCurrentModule();
    switch (id) {
    case ID_FILTER_PITCH_BEND:
        return module ? module->GetPitchBendMacroId() : -1;
    case ID_FILTER_MODULATION:
        return 1;
    case ID_FILTER_EXPRESSION:
        return 11;
    case ID_FILTER_VOLUME:
        return 7;
    case ID_FILTER_PANPOT:
        return 10;
    case ID_FILTER_HOLD:
        return 64;
    case ID_FILTER_LPF_CUTOFF:
        return 74;
    case ID_FILTER_LPF_RESONANCE:
        return 71;
    case ID_FILTER_MASTER_VOLUME:
        return module ? module->GetMasterVolumeMacroId() : -1;
    default:
        return -1;
    }
}

class CEventListCommands : public CCmdTarget {
public:
    CTrackSheet* m_sheet = nullptr;

    CEventListWnd* List() const { return m_sheet ? m_sheet->GetEventList() : nullptr; }
    bool IsShown() const {
        const CEventListWnd* list = List();
        return list && list->GetSafeHwnd() && list->m_visible && list->IsWindowVisible();
    }
    bool HasFocus() const {
        CEventListWnd* list = List();
        if (!list || !list->GetSafeHwnd())
            return false;
        const CWnd* focus = CWnd::GetFocus();
        return focus == list || (focus && list->GetEditor() == focus);
    }
    void RefreshFilter() {
        if (CEventListWnd* list = List())
            list->Refresh(FALSE);
    }

    void OnTogglePane(UINT) {
        CEventListWnd* list = List();
        if (!list)
            return;
        list->m_visible = !list->m_visible;
        if (!list->m_visible)
            list->CloseEditor();
        m_sheet->RecalcLayout(FALSE);
        if (list->m_visible)
            list->Refresh(FALSE);
    }
    void OnUpdateTogglePane(CCmdUI* cmdUI) {
        const CEventListWnd* list = List();
        cmdUI->SetCheck(list && list->m_visible ? 1 : 0);
    }

    void OnFocusList(UINT) {
        if (IsShown())
            List()->SetFocus();
    }

    void OnReedit(UINT) {
        if (HasFocus())
            List()->OpenEditor(true);
    }
    void OnUpdateReedit(CCmdUI* cmdUI) { cmdUI->Enable(HasFocus() && List()->GetEditText(false, nullptr)); }

    void OnProperty(UINT) {
        if (!HasFocus())
            return;
        const CCindelData* song = CCindelAccessor::GetData();
        if (CEventBase* event = List()->GetCursorEvent(); event && song)
            event->ShowPropertyDialog(List()->GetCursorRow(), song->GetCurrentTrackIndex());
    }
    void OnUpdateFocusOnly(CCmdUI* cmdUI) { cmdUI->Enable(HasFocus()); }

    void OnAdjustValue(UINT id) {
        if (!HasFocus() || !IsShown())
            return;
        static const UINT kIds[] = {ID_EVENT_LIST_ADD_SMALL,  ID_EVENT_LIST_SUBTRACT_SMALL,
                                    ID_EVENT_LIST_ADD_MEDIUM, ID_EVENT_LIST_SUBTRACT_MEDIUM,
                                    ID_EVENT_LIST_ADD_LARGE,  ID_EVENT_LIST_SUBTRACT_LARGE};
        for (int kind = 0; kind < 6; ++kind) {
            if (kIds[kind] == id)
                List()->AdjustCursorValue(kind);
        }
    }

    void OnDigit(UINT id) {
        if (HasFocus())
            List()->ChangeInputDigit(id == ID_EVENT_LIST_DIGIT_UP ? 1 : -1);
    }
    void OnUpdateDigit(CCmdUI* cmdUI) {
        const bool up = cmdUI->m_nID == ID_EVENT_LIST_DIGIT_UP;
        cmdUI->Enable(HasFocus() && (up ? List()->m_inputKeta < 4 : List()->m_inputKeta > 1));
    }

    void OnSync(UINT) {
        if (CEventListWnd* list = List())
            list->m_syncPerform = !list->m_syncPerform;
    }
    void OnUpdateSync(CCmdUI* cmdUI) {
        const CEventListWnd* list = List();
        cmdUI->SetCheck(list && list->m_syncPerform ? 1 : 0);
    }

    void OnResetColumns(UINT) {
        if (CEventListWnd* list = List(); list && list->GetSafeHwnd()) {
            list->GetHeader().ResetColumnWidths();
            list->RenderList(FALSE);
            list->BlitList();
        }
    }

    void OnExtendByMeasure(UINT id) {
        if (IsShown() && HasFocus())
            List()->ExtendSelectionByMeasure(id == ID_EDIT_SELECT_TO_NEXT_BAR);
    }
    void OnUpdateExtendByMeasure(CCmdUI* cmdUI) { cmdUI->Enable(IsShown() && HasFocus()); }

    void OnDeletePrevious(UINT id) {
        if (!HasFocus() || List()->GetCursorRow() <= 0)
            return;
        List()->CommitEdit(nullptr);
        GetEditingHost()->ClearSelection(true);
        GetEditingHost()->ExecuteViewCommand(
            new CCommandEventDeletePrev(id == ID_EDIT_BATCH_DELETE_PREVIOUS_EVENT), true, true, true);
    }
    void OnUpdateDeletePrevious(CCmdUI* cmdUI) { cmdUI->Enable(HasFocus() && List()->GetCursorRow() > 0); }

    // --- Filter -------------------------------------------------------------------------------
    void OnFilterDialog(UINT) {
        if (!IsShown())
            return;
        CEventListFilterDlg dialog(m_sheet);
        dialog.DoModal();
    }
    void OnUpdateShown(CCmdUI* cmdUI) { cmdUI->Enable(IsShown()); }

    void OnFilterEnable(UINT) {
        if (CEventListWnd* list = List()) {
            list->GetFilter()->m_flags ^= CEventListFilter::kOn;
            RefreshFilter();
        }
    }
    void OnUpdateFilterEnable(CCmdUI* cmdUI) {
        cmdUI->Enable(IsShown());
        cmdUI->SetCheck(List() && List()->GetFilter()->IsOn() ? 1 : 0);
    }

    void OnFilterReset(UINT) {
        if (CEventListWnd* list = List()) {
            list->GetFilter()->Clear();
            RefreshFilter();
        }
    }
    void OnUpdateFilterOn(CCmdUI* cmdUI) { cmdUI->Enable(IsShown() && List()->GetFilter()->IsOn()); }

    void OnFilterKind(UINT id) {
        const int bit = FilterKindBit(id);
        if (CEventListWnd* list = List(); list && bit) {
            list->GetFilter()->m_flags ^= bit;
            RefreshFilter();
        }
    }
    void OnUpdateFilterKind(CCmdUI* cmdUI) {
        const int bit = FilterKindBit(cmdUI->m_nID);
        if (!bit)
            return;
        cmdUI->Enable(IsShown() && List()->GetFilter()->IsOn());
        cmdUI->SetCheck(List() && (List()->GetFilter()->m_flags & bit) ? 1 : 0);
    }

    void OnFilterController(UINT id) {
        const int controller = FilterControllerId(id);
        CEventListWnd* list = List();
        if (!list || controller < 0)
            return;
        CEventListFilter* filter = list->GetFilter();
        filter->SetControlChangeShown(controller, !filter->IsControlChangeShown(controller));
        RefreshFilter();
    }
    void OnUpdateFilterController(CCmdUI* cmdUI) {
        const int controller = FilterControllerId(cmdUI->m_nID);
        const CEventListWnd* list = List();
        const CEventListFilter* filter = list ? list->GetFilter() : nullptr;
        cmdUI->Enable(IsShown() && filter && filter->IsOn() &&
                      !(filter->m_flags & CEventListFilter::kAllControlChanges) && controller >= 0);
        cmdUI->SetCheck(filter && controller >= 0 && filter->m_controlChanges &&
                                filter->m_controlChanges[controller]
                            ? 1
                            : 0);
    }

    // --- MIDI input and audition ---------------------------------------------------------------
    void OnSendEvent(UINT) {
        if (!HasFocus())
            return;
        CEventBase* event = List()->GetCursorEvent();
        if (!event)
            return;
        if (event->GetType() == kEventTypeNote) {
            const auto* note = static_cast<const CEventNote*>(event);
            List()->StartPreviewNote(true, note->GetKey(), note->GetVelocity(), 300);
        } else {
            CCindelAccessor::SendEvent(event);
        }
    }
    void OnPreview(UINT id) {
        if (!HasFocus())
            return;
        if (id == ID_EVENT_LIST_PRONOUNCE_NOTE)
            List()->PreviewCursorNote();
        else
            List()->PreviewCursorChord();
    }

    void OnMidiInToggle(UINT) {
        if (CEventListWnd* list = List())
            list->m_midiInOpt ^= CEventListWnd::kMidiInOn;
    }
    void OnUpdateMidiInToggle(CCmdUI* cmdUI) {
        const CEventListWnd* list = List();
        cmdUI->Enable(HasFocus() &&
                      GetEditingHost()->GetOpenRecordingDialog() == IEditingHost::kRecordingDialogNone);
        cmdUI->SetCheck(list && list->IsMidiInEntryActive() ? 1 : 0);
    }
    void OnMidiInMode(UINT id) {
        if (CEventListWnd* list = List()) {
            list->m_midiInMode = static_cast<BYTE>(id - ID_EVENT_LIST_MIDI_IN_REPLACE);
            list->m_midiInOpt |= CEventListWnd::kMidiInOn;
        }
    }
    void OnUpdateMidiInMode(CCmdUI* cmdUI) {
        const CEventListWnd* list = List();
        cmdUI->SetCheck(list && list->GetMidiInEntryMode() ==
                                    static_cast<int>(cmdUI->m_nID - ID_EVENT_LIST_MIDI_IN_REPLACE)
                            ? 1
                            : 0);
    }
    static BYTE MidiInOptionBit(UINT id) {
        return static_cast<BYTE>(CEventListWnd::kMidiInSingle << (id - ID_EVENT_LIST_MIDI_IN_REFLECT_NOTE));
    }
    void OnMidiInOption(UINT id) {
        if (CEventListWnd* list = List())
            list->m_midiInOpt ^= MidiInOptionBit(id);
    }
    void OnUpdateMidiInOption(CCmdUI* cmdUI) {
        const CEventListWnd* list = List();
        cmdUI->SetCheck(list && (list->m_midiInOpt & MidiInOptionBit(cmdUI->m_nID)) ? 1 : 0);
    }
};

using CCommands = CEventListCommands;

const SCommandEntry<CCommands> kEventListCommands[] = {
    {ID_VIEW_EVENT_LIST_PANE, ID_VIEW_EVENT_LIST_PANE, &CCommands::OnTogglePane,
     &CCommands::OnUpdateTogglePane},
    {ID_VIEW_FOCUS_EVENT_LIST, ID_VIEW_FOCUS_EVENT_LIST, &CCommands::OnFocusList, nullptr},
    {ID_EVENT_LIST_REEDIT, ID_EVENT_LIST_REEDIT, &CCommands::OnReedit, &CCommands::OnUpdateReedit},
    {ID_EVENTS_PROPERTY, ID_EVENTS_PROPERTY, &CCommands::OnProperty, &CCommands::OnUpdateFocusOnly},
    {ID_EVENT_LIST_ADD_SMALL, ID_EVENT_LIST_SUBTRACT_MEDIUM, &CCommands::OnAdjustValue,
     &CCommands::OnUpdateFocusOnly},
    {ID_EVENT_LIST_ADD_LARGE, ID_EVENT_LIST_SUBTRACT_LARGE, &CCommands::OnAdjustValue,
     &CCommands::OnUpdateFocusOnly},
    {ID_EVENT_LIST_DIGIT_UP, ID_EVENT_LIST_DIGIT_DOWN, &CCommands::OnDigit, &CCommands::OnUpdateDigit},
    {ID_EVENT_LIST_SYNC_CURSOR, ID_EVENT_LIST_SYNC_CURSOR, &CCommands::OnSync, &CCommands::OnUpdateSync},
    {ID_EVENT_LIST_RESET_COLUMN_WIDTHS, ID_EVENT_LIST_RESET_COLUMN_WIDTHS, &CCommands::OnResetColumns,
     nullptr},
    {ID_EDIT_SELECT_TO_NEXT_BAR, ID_EDIT_SELECT_TO_BAR_START, &CCommands::OnExtendByMeasure,
     &CCommands::OnUpdateExtendByMeasure},
    {ID_EDIT_DELETE_PREVIOUS_EVENT, ID_EDIT_BATCH_DELETE_PREVIOUS_EVENT, &CCommands::OnDeletePrevious,
     &CCommands::OnUpdateDeletePrevious},
    {ID_EVENT_LIST_SEND_EVENT, ID_EVENT_LIST_SEND_EVENT, &CCommands::OnSendEvent,
     &CCommands::OnUpdateFocusOnly},
    {ID_EVENT_LIST_PRONOUNCE_NOTE, ID_EVENT_LIST_PRONOUNCE_CHORD, &CCommands::OnPreview,
     &CCommands::OnUpdateFocusOnly},
    {ID_EVENT_LIST_MIDI_IN, ID_EVENT_LIST_MIDI_IN, &CCommands::OnMidiInToggle,
     &CCommands::OnUpdateMidiInToggle},
    {ID_EVENT_LIST_MIDI_IN_REPLACE, ID_EVENT_LIST_MIDI_IN_ADD, &CCommands::OnMidiInMode,
     &CCommands::OnUpdateMidiInMode},
    {ID_EVENT_LIST_MIDI_IN_REFLECT_NOTE, ID_EVENT_LIST_MIDI_IN_REFLECT_NOTE_NUMBER,
     &CCommands::OnMidiInOption, &CCommands::OnUpdateMidiInOption},
    {ID_FILTER_SETTINGS, ID_FILTER_SETTINGS, &CCommands::OnFilterDialog, &CCommands::OnUpdateShown},
    {ID_FILTER_ENABLE, ID_FILTER_ENABLE, &CCommands::OnFilterEnable, &CCommands::OnUpdateFilterEnable},
    {ID_FILTER_RESET, ID_FILTER_RESET, &CCommands::OnFilterReset, &CCommands::OnUpdateFilterOn},
    {ID_FILTER_NOTE, ID_FILTER_PROGRAM_CHANGE, &CCommands::OnFilterKind, &CCommands::OnUpdateFilterKind},
    {ID_FILTER_PITCH_BEND, ID_FILTER_MASTER_VOLUME, &CCommands::OnFilterController,
     &CCommands::OnUpdateFilterController},
    {ID_FILTER_EXCLUSIVE, ID_FILTER_CUE_POINT, &CCommands::OnFilterKind, &CCommands::OnUpdateFilterKind},
    {ID_FILTER_CONTROL_CHANGE, ID_FILTER_CONTROL_CHANGE, &CCommands::OnFilterKind,
     &CCommands::OnUpdateFilterKind},
    {ID_FILTER_MEASURE_LINK, ID_FILTER_MEASURE_LINK, &CCommands::OnFilterKind,
     &CCommands::OnUpdateFilterKind},
    {ID_FILTER_TIME_SIGNATURE, ID_FILTER_CHORD, &CCommands::OnFilterKind, &CCommands::OnUpdateFilterKind},
    {ID_FILTER_MARK, ID_FILTER_MARK, &CCommands::OnFilterKind, &CCommands::OnUpdateFilterKind},
};

CEventListCommands g_eventListCommands;

} // namespace

BOOL CTrackSheet::OnEventListCmdMsg(UINT id, int code, void* extra, void* handlerInfo) {
    if (!m_eventList)
        return FALSE;
    g_eventListCommands.m_sheet = this;
    return DispatchCommandMap(&g_eventListCommands, kEventListCommands, id, code, extra, handlerInfo);
}
