// The commands of the track edit sheet that reach the sheet itself and the piano roll. The
// commands of the event list, the event-graph panes and the track-select pane join this table
// with those panes.

#include <algorithm>

#include "editing/CommandNoteJoin.h"
#include "editing/EditingServices.h"
#include "editing/Quantize.h"
#include "editing/SelectionEventList.h"
#include "editing/SelectionTrack.h"
#include "panes/framework/CindelTool.h"
#include "panes/framework/PaneViewServices.h"
#include "panes/framework/TrackSheet.h"
#include "panes/pianoroll/PenChord.h"
#include "panes/pianoroll/PenChordDlg.h"
#include "panes/pianoroll/PianoRollChordDlg.h"
#include "platform/gui/CmdUI.h"
#include "platform/gui/NumberedMenu.h"
#include "resources/CommandIds.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"
#include "song/EventBase.h"
#include "song/PianoRollOnionskin.h"
#include "song/Track.h"
#include "ui/frame/CommandMap.h"
#include "ui/frame/FrameServices.h"

namespace {

// Popup menu 10 of the popup-menu resource: the pen chords.
constexpr int kChordPopupMenu = 10;

// The chord items show every slot, so the answer is always "exists".
bool ChordMenuEntry(int index, CString* text, bool* check, void* context) {
    auto* chords = static_cast<CPenChordManager*>(context);
    *text = chords->GetMenuText(index);
    *check = chords->GetCurrentIndex() == index;
    return true;
}

const SCommandEntry<CTrackSheet> kCommands[] = {
    {ID_TOOLS_PEN, ID_TOOLS_ERASER, &CTrackSheet::OnToolCommand, &CTrackSheet::OnUpdateToolCommand},
    {ID_TOOLS_PEN_SELECT_TOGGLE, ID_TOOLS_PEN_SELECT_TOGGLE, &CTrackSheet::OnPenSelectToggle, nullptr},
    {ID_TOOLS_TICK_QUANTIZE, ID_TOOLS_GATE_QUANTIZE, &CTrackSheet::OnQuantizeSwitch,
     &CTrackSheet::OnUpdateQuantizeSwitch},
    {ID_TOOLS_QUANTIZE_DEFAULT_GATE, ID_TOOLS_QUANTIZE_DEFAULT_GATE, &CTrackSheet::OnQuantizeSwitch,
     &CTrackSheet::OnUpdateQuantizeSwitch},
    {ID_VIEW_SCROLL_UP, ID_VIEW_SCROLL_RIGHT, &CTrackSheet::OnScrollCommand, nullptr},
    {ID_VIEW_AUTO_PAGE_TURN, ID_VIEW_AUTO_PAGE_TURN, &CTrackSheet::OnAutoNextPage,
     &CTrackSheet::OnUpdateAutoNextPage},
    {ID_VIEW_ONIONSKIN_USE, ID_VIEW_ONIONSKIN_NEXT_TRACK, &CTrackSheet::OnOnionskinCommand,
     &CTrackSheet::OnUpdateOnionskinCommand},
    {ID_VIEW_ONIONSKIN_SAME_COLOR, ID_VIEW_ONIONSKIN_SAME_COLOR, &CTrackSheet::OnOnionskinCommand,
     &CTrackSheet::OnUpdateOnionskinCommand},
    {ID_VIEW_ONIONSKIN_PER_TRACK, ID_VIEW_ONIONSKIN_PER_TRACK, &CTrackSheet::OnOnionskinPerTrack,
     &CTrackSheet::OnUpdateOnionskinPerTrack},
    {ID_EVENTS_REPLICATE_ONIONSKIN, ID_EVENTS_REPLICATE_ONIONSKIN, &CTrackSheet::OnReplicateOnionskin,
     &CTrackSheet::OnUpdateReplicateOnionskin},
    {ID_TOOLS_DEFAULT_VELOCITY_FIRST, ID_TOOLS_DEFAULT_VELOCITY_LAST, &CTrackSheet::OnDefaultVelocityMark,
     &CTrackSheet::OnUpdateDefaultVelocityMark},
    {ID_TOOLS_DEFAULT_GATE_FIRST, ID_TOOLS_DEFAULT_GATE_LAST, &CTrackSheet::OnDefaultGateRow,
     &CTrackSheet::OnUpdateDefaultGateRow},
    {ID_TOOLS_DEFAULT_GATE_INCREASE, ID_TOOLS_DEFAULT_VELOCITY_DECREASE, &CTrackSheet::OnDefaultStep,
     nullptr},
    {ID_TOOLS_CHORD_SETTING, ID_TOOLS_CHORD_SETTING, &CTrackSheet::OnChordSetting, nullptr},
    {ID_TOOLS_CHORD_DEFAULT, ID_TOOLS_CHORD_DEFAULT, &CTrackSheet::OnChordDefault,
     &CTrackSheet::OnUpdateChordDefault},
    {ID_TOOLS_CHORD_FIRST, ID_TOOLS_CHORD_LAST, &CTrackSheet::OnChordItem, &CTrackSheet::OnUpdateChordItem},
    {ID_TOOLS_CHORD_LIST, ID_TOOLS_CHORD_LIST, &CTrackSheet::OnChordList, nullptr},
    {ID_EDIT_SELECT_ALL, ID_EDIT_SELECT_ALL, &CTrackSheet::OnSelectAll, nullptr},
    {ID_VIEW_SCALE_CHORD, ID_VIEW_SCALE_CHORD, &CTrackSheet::OnScaleChordGuide, nullptr},
};

static_assert(ID_TOOLS_DEFAULT_GATE_DECREASE == ID_TOOLS_DEFAULT_GATE_INCREASE + 1 &&
                  ID_TOOLS_DEFAULT_VELOCITY_INCREASE == ID_TOOLS_DEFAULT_GATE_INCREASE + 2 &&
                  ID_TOOLS_DEFAULT_VELOCITY_DECREASE == ID_TOOLS_DEFAULT_GATE_INCREASE + 3,
              "the four default steps are one range");

} // namespace

BOOL CTrackSheet::OnSheetCommandMsg(UINT id, int code, void* extra, void* handlerInfo) {
    return DispatchCommandMap(this, kCommands, id, code, extra, handlerInfo);
}

// --- Tools and quantize switches ----------------------------------------------------------------

void CTrackSheet::OnToolCommand(UINT id) {
    SetTool(static_cast<int>(id));
}

void CTrackSheet::OnUpdateToolCommand(CCmdUI* cmdUI) {
    const CMouseTool* tool = m_pianoRoll->GetTool();
    cmdUI->SetCheck(tool && tool->GetToolId() == cmdUI->m_nID ? 1 : 0);
}

void CTrackSheet::OnPenSelectToggle(UINT) {
    TogglePenSelectTool();
}

void CTrackSheet::OnQuantizeSwitch(UINT id) {
    if (id == ID_TOOLS_TICK_QUANTIZE)
        g_bTickQuantize = !g_bTickQuantize;
    else if (id == ID_TOOLS_GATE_QUANTIZE)
        g_bGateQuantize = !g_bGateQuantize;
    else
        m_settings.toolQuantizeSyncDefGate = !m_settings.toolQuantizeSyncDefGate;
}

void CTrackSheet::OnUpdateQuantizeSwitch(CCmdUI* cmdUI) {
    bool on = m_settings.toolQuantizeSyncDefGate;
    if (cmdUI->m_nID == ID_TOOLS_TICK_QUANTIZE)
        on = g_bTickQuantize;
    else if (cmdUI->m_nID == ID_TOOLS_GATE_QUANTIZE)
        on = g_bGateQuantize;
    cmdUI->SetCheck(on ? 1 : 0);
}

// --- Scrolling and page turning -----------------------------------------------------------------

void CTrackSheet::OnScrollCommand(UINT id) {
    if (id == ID_VIEW_SCROLL_UP || id == ID_VIEW_SCROLL_DOWN) {
        CScrollWnd* vscroll = m_pianoRoll->GetVScrollWnd();
        const long long amount =
            static_cast<long long>(vscroll->GetPage()) * m_settings.scrollCommandRatio[1] / 100;
        const long long target = vscroll->GetPos() + (id == ID_VIEW_SCROLL_UP ? -amount : amount);
        vscroll->SetPos(static_cast<int>(std::clamp<long long>(target, INT_MIN, INT_MAX)), TRUE);
        return;
    }
    const long long amount =
        static_cast<long long>(m_hscroll.GetPage()) * m_settings.scrollCommandRatio[0] / 100;
    const long long target = m_hscroll.GetPos() + (id == ID_VIEW_SCROLL_LEFT ? -amount : amount);
    m_hscroll.SetPos(static_cast<int>(std::clamp<long long>(target, INT_MIN, INT_MAX)), TRUE);
    OnScrollEnd(&m_hscroll);
}

void CTrackSheet::OnAutoNextPage(UINT) {
    m_settings.autoNextPage = !m_settings.autoNextPage;
}

void CTrackSheet::OnUpdateAutoNextPage(CCmdUI* cmdUI) {
    cmdUI->SetCheck(m_settings.autoNextPage ? 1 : 0);
}

// --- Onion skin ---------------------------------------------------------------------------------

void CTrackSheet::OnOnionskinCommand(UINT id) {
    CTrack* track = CCindelAccessor::GetCurrentTrack();
    if (!track || !track->GetOnionskin())
        return;
    CPianoRollOnionskin skin(*track->GetOnionskin());
    switch (id) {
    case ID_VIEW_ONIONSKIN_USE:
        skin.m_bOn = skin.m_bOn ? 0 : 1;
        break;
    case ID_VIEW_ONIONSKIN_PREVIOUS_TRACK:
        skin.m_nMode = CPianoRollOnionskin::kModePrevious;
        skin.m_bOn = 1;
        break;
    case ID_VIEW_ONIONSKIN_NEXT_TRACK:
        skin.m_nMode = CPianoRollOnionskin::kModeNext;
        skin.m_bOn = 1;
        break;
    default:
        skin.m_nMode = CPianoRollOnionskin::kModeSameColor;
        skin.m_bOn = 1;
        break;
    }
    ApplyOnionskin(&skin);
}

void CTrackSheet::OnUpdateOnionskinCommand(CCmdUI* cmdUI) {
    const CTrack* track = CCindelAccessor::GetCurrentTrack();
    const CPianoRollOnionskin* skin = track ? track->GetOnionskin() : nullptr;
    cmdUI->Enable(skin ? TRUE : FALSE);
    if (!skin) {
        cmdUI->SetCheck(0);
        return;
    }
    bool check = false;
    switch (cmdUI->m_nID) {
    case ID_VIEW_ONIONSKIN_USE:
        check = skin->m_bOn != 0;
        break;
    case ID_VIEW_ONIONSKIN_PREVIOUS_TRACK:
        check = skin->m_nMode == CPianoRollOnionskin::kModePrevious;
        break;
    case ID_VIEW_ONIONSKIN_NEXT_TRACK:
        check = skin->m_nMode == CPianoRollOnionskin::kModeNext;
        break;
    default:
        check = skin->m_nMode == CPianoRollOnionskin::kModeSameColor;
        break;
    }
    cmdUI->SetCheck(check ? 1 : 0);
}

void CTrackSheet::OnOnionskinPerTrack(UINT) {
    m_settings.saveOnionskinPerTrack = !m_settings.saveOnionskinPerTrack;
    if (m_settings.saveOnionskinPerTrack)
        return;
    // From now on one setting serves every track: the current track's.
    const CTrack* track = CCindelAccessor::GetCurrentTrack();
    if (track && track->GetOnionskin()) {
        const CPianoRollOnionskin skin(*track->GetOnionskin());
        ApplyOnionskin(&skin);
    }
}

void CTrackSheet::OnUpdateOnionskinPerTrack(CCmdUI* cmdUI) {
    cmdUI->SetCheck(m_settings.saveOnionskinPerTrack ? 1 : 0);
}

void CTrackSheet::OnReplicateOnionskin(UINT) {
    if (IPaneViewServices* view = GetPaneViewServices())
        view->ExecuteCommand(new CCommandEventOnionskinNoteReplicate, TRUE, TRUE, TRUE);
}

void CTrackSheet::OnUpdateReplicateOnionskin(CCmdUI* cmdUI) {
    const IPaneViewServices* view = GetPaneViewServices();
    const CCindelData* song = view ? view->GetData() : nullptr;
    const CTrack* track = song ? song->GetCurrentTrack() : nullptr;
    CSelection* selection = view ? view->GetSelection() : nullptr;
    const bool enable = track && track->GetOnionskin() && track->GetOnionskin()->m_bOn && selection &&
                        selection->IsOnlyTrack(static_cast<WORD>(song->GetCurrentTrackIndex()));
    cmdUI->Enable(enable ? TRUE : FALSE);
}

// --- Default velocity and gate ------------------------------------------------------------------

void CTrackSheet::OnDefaultVelocityMark(UINT id) {
    SetDefaultVelocityMark(static_cast<int>(id - ID_TOOLS_DEFAULT_VELOCITY_FIRST));
}

void CTrackSheet::OnUpdateDefaultVelocityMark(CCmdUI* cmdUI) {
    const CTrack* track = CCindelAccessor::GetCurrentTrack();
    const int index = static_cast<int>(cmdUI->m_nID - ID_TOOLS_DEFAULT_VELOCITY_FIRST);
    cmdUI->SetCheck(track && track->GetDefaultVelocity() == m_settings.dynaMark[index] ? 1 : 0);
}

void CTrackSheet::OnDefaultGateRow(UINT id) {
    SetDefaultGateRow(static_cast<int>(id - ID_TOOLS_DEFAULT_GATE_FIRST));
}

void CTrackSheet::OnUpdateDefaultGateRow(CCmdUI* cmdUI) {
    const CCindelData* song = CCindelAccessor::GetData();
    const CTrack* track = song ? song->GetCurrentTrack() : nullptr;
    if (!track || track->IsRhythm()) {
        cmdUI->Enable(FALSE);
        cmdUI->SetCheck(0);
        return;
    }
    const int row = static_cast<int>(cmdUI->m_nID - ID_TOOLS_DEFAULT_GATE_FIRST);
    const long long gate =
        static_cast<long long>(GetQuantizeLength(song, row)) * m_settings.defGateRatio / 100;
    cmdUI->Enable(TRUE);
    cmdUI->SetCheck(track->GetDefaultGate() == gate ? 1 : 0);
}

void CTrackSheet::OnDefaultStep(UINT id) {
    switch (id) {
    case ID_TOOLS_DEFAULT_GATE_INCREASE:
    case ID_TOOLS_DEFAULT_GATE_DECREASE:
        StepDefaultGate(id == ID_TOOLS_DEFAULT_GATE_INCREASE);
        break;
    default:
        StepDefaultVelocity(id == ID_TOOLS_DEFAULT_VELOCITY_INCREASE);
        break;
    }
}

// --- Pen chords ---------------------------------------------------------------------------------

void CTrackSheet::OnChordSetting(UINT) {
    CPenChordDlg dialog(GetTopLevelParent());
    dialog.DoModal();
    if (m_pianoRoll->GetSafeHwnd())
        m_pianoRoll->DrawPenCursorFrames(TRUE);
}

void CTrackSheet::OnChordDefault(UINT) {
    CPenChordManager::GetInstance()->SetCurrentIndex(CPenChordManager::kNoChord);
    if (m_pianoRoll->GetSafeHwnd())
        m_pianoRoll->DrawPenCursorFrames(TRUE);
}

void CTrackSheet::OnUpdateChordDefault(CCmdUI* cmdUI) {
    cmdUI->Enable(CPenChordManager::GetInstance()->GetCurrentIndex() != CPenChordManager::kNoChord);
}

void CTrackSheet::OnChordItem(UINT id) {
    CPenChordManager::GetInstance()->ChooseChord(static_cast<int>(id - ID_TOOLS_CHORD_FIRST));
    if (m_pianoRoll->GetSafeHwnd())
        m_pianoRoll->DrawPenCursorFrames(TRUE);
}

void CTrackSheet::OnUpdateChordItem(CCmdUI* cmdUI) {
    CPenChordManager* chords = CPenChordManager::GetInstance();
    const int slot = static_cast<int>(cmdUI->m_nID - ID_TOOLS_CHORD_FIRST);
    const CPenChord* chord = chords->GetChord(slot);
    if (!cmdUI->m_pMenu) {
        cmdUI->Enable(chord && chord->IsRegistered() ? TRUE : FALSE);
        cmdUI->SetCheck(chords->GetCurrentIndex() == slot ? 1 : 0);
        return;
    }
    UpdateNumberedMenu(cmdUI, ID_TOOLS_CHORD_FIRST, ID_TOOLS_CHORD_LAST, &ChordMenuEntry, chords, -1, nullptr,
                       chord && chord->IsRegistered() ? TRUE : FALSE, FALSE);
}

void CTrackSheet::OnChordList(UINT) {
    if (IFrameServices* frame = dynamic_cast<IFrameServices*>(GetTopLevelParent()))
        frame->ShowContextMenu(kChordPopupMenu);
}

// --- Select All ---------------------------------------------------------------------------------

void CTrackSheet::OnSelectAll(UINT) {
    // With the focus on the event list Select All takes its rows, else every tick of the
    // current track.
    IPaneViewServices* view = GetPaneViewServices();
    CCindelData* song = view ? view->GetData() : nullptr;
    if (!song)
        return;
    view->ClearSelection(TRUE);
    const CTrack* track = song->GetCurrentTrack();
    if (!track || track->GetEventCount() == 0)
        return;
    const int lastTick = track->GetEvent(track->GetEventCount() - 1)->GetTick();
    CSelection* selection = nullptr;
    if (GetEditingHost()->IsEventListFocused())
        selection = new CSelectionEventList(song->GetCurrentTrackIndex(), 0, track->GetEventCount());
    else
        selection = new CSelectionTrack(song->GetCurrentTrackIndex(), 0, lastTick + 1);
    view->SetSelection(selection);
    selection->ApplyMarks(true);
}

// --- Scale and chord guide ----------------------------------------------------------------------

void CTrackSheet::OnScaleChordGuide(UINT) {
    CPianoRollChordDlg dialog(GetTopLevelParent());
    dialog.DoModal();
}
