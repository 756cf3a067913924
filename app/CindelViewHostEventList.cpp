// The view host's answers about the event list: its settings that the commands read, its filter
// and its cell cursor. Without an event list the answers are those of no list.

#include "app/CindelViewHost.h"
#include "app/MainFrm.h"
#include "midi/MidiInEventListenerEchoBack.h"
#include "panes/eventlist/EventListWnd.h"
#include "platform/gui/Wnd.h"
#include "song/EventListFunctionKey.h"

bool CCindelViewHost::IsRestAutoInsertOn() {
    return g_pEventListWnd && g_pEventListWnd->m_restAutoIns;
}

void CCindelViewHost::SetRestAutoInsert(bool on) {
    if (g_pEventListWnd)
        g_pEventListWnd->m_restAutoIns = on;
}

int CCindelViewHost::GetNoteInsertSort() {
    return g_pEventListWnd ? g_pEventListWnd->m_noteInsertSort : 0;
}

const CEventListFilter* CCindelViewHost::GetEventListFilter() {
    return g_pEventListWnd ? g_pEventListWnd->GetFilter() : nullptr;
}

void CCindelViewHost::SetEventListCursorRow(int row, bool takeTick) {
    if (g_pEventListWnd)
        g_pEventListWnd->SetCursorRow(row, takeTick ? TRUE : FALSE);
}

bool CCindelViewHost::IsEventListFocused() {
    if (!g_pEventListWnd || !g_pEventListWnd->GetSafeHwnd())
        return false;
    const CWnd* focus = CWnd::GetFocus();
    return focus && (focus == g_pEventListWnd || focus == g_pEventListWnd->GetEditor());
}

bool CCindelViewHost::IsEventListActive(bool useLastFocus) {
    return m_view.IsEventListActive(useLastFocus ? TRUE : FALSE) != FALSE;
}

int CCindelViewHost::GetEventListCursorRow() {
    return g_pEventListWnd ? g_pEventListWnd->GetCursorRow() : -1;
}

int CCindelViewHost::GetEventListCursorColumn() {
    return g_pEventListWnd ? g_pEventListWnd->GetCursorColumn() : kColumnEvent;
}

void CCindelViewHost::MoveEventListCursorTo(int row, int column, bool setAnchor, bool update, bool showStatus,
                                            bool endOfTrackColumnFix, bool onlyIfChanged) {
    if (g_pEventListWnd && g_pEventListWnd->GetSafeHwnd())
        g_pEventListWnd->MoveCursorTo(row, column, setAnchor, update && g_pEventListWnd->IsWindowVisible(),
                                      showStatus, endOfTrackColumnFix, onlyIfChanged);
    else if (g_pEventListWnd)
        g_pEventListWnd->SetCursorRow(row, TRUE);
}

bool CCindelViewHost::IsEventListPreviewOn() {
    return g_pEventListWnd && g_pEventListWnd->m_noteAtPrev != 0;
}

void CCindelViewHost::PreviewCursorNote() {
    if (g_pEventListWnd)
        g_pEventListWnd->PreviewCursorNote();
}

void CCindelViewHost::PreviewCursorChord() {
    if (g_pEventListWnd)
        g_pEventListWnd->PreviewCursorChord();
}

bool CCindelViewHost::IsFunctionKeySingleNoteGate() {
    return CEventListFunctionKey::GetInstance()->m_gateOnlyAtCursor != 0;
}

// The MIDI thru tracks the keys held on the receive channel while it is active.
void CCindelViewHost::GetHeldKeyVelocities(BYTE velocities[128]) {
    CMainFrame* frame = GetMainFrame();
    const CMidiInEventListenerEchoBack* echo = frame ? frame->GetEchoBack() : nullptr;
    const bool active = echo && echo->IsActive();
    for (int key = 0; key < 128; ++key)
        velocities[key] = active ? echo->GetHeldVelocity(static_cast<BYTE>(key)) : 0;
}
