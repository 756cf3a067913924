#include "editing/EditingServices.h"

#include "song/CindelAccessor.h"
#include "song/Track.h"

namespace {

IEditingHost g_defaultHost;
ISelectionPanes g_defaultPanes;
IEditingHost* g_host = nullptr;
ISelectionPanes* g_panes = nullptr;

} // namespace

void IEditingHost::OnSongChanged(DWORD) {}
void IEditingHost::UpdateMarks() {}
void IEditingHost::UpdateTrackComboBoxes() {}
void IEditingHost::OnTracksChanged() {}
void IEditingHost::OnSelectionChanged() {}
bool IEditingHost::IsRestAutoInsertOn() {
    return false;
}
void IEditingHost::SetRestAutoInsert(bool) {}
int IEditingHost::GetNoteInsertSort() {
    return 0;
}
const CEventListFilter* IEditingHost::GetEventListFilter() {
    return nullptr;
}
void IEditingHost::SetEventListCursorRow(int, bool) {}
BYTE IEditingHost::GetSelectionHitKind() {
    return 0;
}
int IEditingHost::GetSelectionLookBackBeats() {
    return 32;
}
void IEditingHost::ShowQuantizeCustomizeDialog() {}
void IEditingHost::ClearSelection(bool) {}
int IEditingHost::GetInsertTick(bool useLastFocus) {
    if (IsEventListActive(useLastFocus)) {
        const CTrack* track = CCindelAccessor::GetCurrentTrack();
        const int row = GetEventListCursorRow();
        if (track && track->IsValidIndex(row))
            return track->GetEvent(row)->GetTick();
    }
    return GetPlayPosition();
}
bool IEditingHost::IsEventListFocused() {
    return false;
}
bool IEditingHost::IsEventListActive(bool) {
    return IsEventListFocused() && !IsTrackListSheetShown() && !IsPlayMonitorSheetShown();
}
int IEditingHost::GetEventListCursorRow() {
    return -1;
}
int IEditingHost::GetEventListCursorColumn() {
    return 0;
}
void IEditingHost::MoveEventListCursorTo(int, int, bool, bool, bool, bool, bool) {}
bool IEditingHost::GetEventListCursor(int* row, bool requireEvent) {
    if (!IsEventListFocused())
        return false;
    const CTrack* track = CCindelAccessor::GetCurrentTrack();
    const int cursor = GetEventListCursorRow();
    if (!track || !track->IsValidIndex(cursor))
        return false;
    if (requireEvent && !track->GetEvent(cursor)->IsMovable())
        return false;
    if (row)
        *row = cursor;
    return true;
}
bool IEditingHost::IsTrackListSheetShown() {
    return false;
}
bool IEditingHost::IsPlayMonitorSheetShown() {
    return false;
}
bool IEditingHost::IsSaveDefaultGateVelocityPerTrack() {
    return true;
}
bool IEditingHost::IsSaveOnionskinPerTrack() {
    return true;
}
int IEditingHost::GetPlayPosition() {
    return 0;
}
void IEditingHost::StopPlayback(bool) {}
int IEditingHost::GetOpenRecordingDialog() {
    return kRecordingDialogNone;
}

CPoint ISelectionPanes::GetCursorClientPos(BYTE) {
    return CPoint();
}
void ISelectionPanes::SetCursor(int) {}
int ISelectionPanes::HitTestPianoRoll(const CPoint&) {
    return kAreaNone;
}
int ISelectionPanes::PianoRollXToTick(int) {
    return 0;
}
int ISelectionPanes::PianoRollYToKey(int, bool) {
    return 0;
}
bool ISelectionPanes::IsPianoRollNoteEnd(const CRect&, const CPoint&) {
    return false;
}
bool ISelectionPanes::DrawPianoRollRect(const CRect&) {
    return false;
}
bool ISelectionPanes::DrawKeyboardMask(const BYTE*) {
    return false;
}
bool ISelectionPanes::DrawPianoRollRanges(const CSelectionRanges&) {
    return false;
}
int ISelectionPanes::GetEventGraphContent(int) {
    return -1;
}
void ISelectionPanes::GetEventGraphValueRange(int, int* minimum, int* maximum) {
    *minimum = 0;
    *maximum = 127;
}
int ISelectionPanes::HitTestEventGraph(int, const CPoint&) {
    return kAreaNone;
}
int ISelectionPanes::EventGraphXToTick(int, int) {
    return 0;
}
int ISelectionPanes::EventGraphYToValue(int, int) {
    return 0;
}
CRect ISelectionPanes::GetEventGraphRectOnScreen(int, const CRect&) {
    return CRect();
}
bool ISelectionPanes::IsEventGraphRectSelectMode(int) {
    return false;
}
bool ISelectionPanes::DrawEventGraphRect(int, const CRect&) {
    return false;
}
int ISelectionPanes::HitTestTrackList(const CPoint&) {
    return kAreaNone;
}
int ISelectionPanes::TrackListXToTick(int) {
    return 0;
}
int ISelectionPanes::TrackListYToRow(int) {
    return 0;
}
bool ISelectionPanes::DrawTrackListRect(const CRect&) {
    return false;
}
bool ISelectionPanes::DrawTrackListRanges(const CSelectionRanges&) {
    return false;
}

void SetEditingHost(IEditingHost* host) {
    g_host = host;
}

IEditingHost* GetEditingHost() {
    return g_host ? g_host : &g_defaultHost;
}

void SetSelectionPanes(ISelectionPanes* panes) {
    g_panes = panes;
}

ISelectionPanes* GetSelectionPanes() {
    return g_panes ? g_panes : &g_defaultPanes;
}

void RedrawActiveSheet() {
    GetEditingHost()->OnSelectionChanged();
}
