#include "dialogs/EventNotePropertyDlg.h"

#include <algorithm>

#include "dialogs/PropertyDialogSupport.h"
#include "editing/CommandEventSingle.h"
#include "platform/gui/ListBox.h"
#include "resources/ResourceIds.h"
#include "song/EventNote.h"
#include "song/Track.h"
#include "song/ValueOrFormula.h"
#include "ui/controls/WindowHelpers.h"

namespace {

constexpr int kDeleteImage = 14;

} // namespace

CEventNotePropertyDlg::CEventNotePropertyDlg(int eventIndex, CWnd* parent)
    : CDialog(IDD_EVENT_NOTE_PROPERTY, parent), m_eventIndex(eventIndex) {}

void CEventNotePropertyDlg::FillHistories() {
    auto* gates = dynamic_cast<CListBox*>(GetDlgItem(IDC_NOTE_GATE_HISTORY));
    auto* velocities = dynamic_cast<CListBox*>(GetDlgItem(IDC_NOTE_VELOCITY_HISTORY));
    const CTrack* track = GetCurrentTrack();
    if (!gates || !velocities)
        return;
    gates->ResetContent();
    velocities->ResetContent();
    if (!track)
        return;
    // Each entry goes to the top: the most recent gate first, the velocities in descending order.
    for (int gate : track->GetGateHistory()->GetValues())
        gates->InsertString(0, FormatText("%d", gate));
    std::vector<int> sorted = track->GetVelocityHistory()->GetValues();
    std::sort(sorted.begin(), sorted.end());
    for (int velocity : sorted)
        velocities->InsertString(0, FormatText("%d", velocity));
}

BOOL CEventNotePropertyDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    const auto* note = dynamic_cast<const CEventNote*>(GetCurrentTrackEvent(m_eventIndex));
    m_delete.SubclassWithImage(this, IDC_NOTE_DELETE, PropertyDialogCommandImages(), kDeleteImage);
    m_gate.SubclassDlgItem(IDC_NOTE_GATE, this);
    m_gate.InitWithSpin(nullptr, nullptr, nullptr, note ? note->GetGate() : 1, 1, 65535, IDC_NOTE_GATE_SPIN);
    m_velocity.SubclassDlgItem(IDC_NOTE_VELOCITY, this);
    m_velocity.InitWithSpin(nullptr, nullptr, nullptr, note ? note->GetVelocity() : 1, 1, 127,
                            IDC_NOTE_VELOCITY_SPIN);
    FillHistories();
    return TRUE;
}

BOOL CEventNotePropertyDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (code == EN_CHANGE && id == IDC_NOTE_GATE) {
        m_gate.OnChange();
        return TRUE;
    }
    if (code == EN_CHANGE && id == IDC_NOTE_VELOCITY) {
        m_velocity.OnChange();
        return TRUE;
    }
    if (code == LBN_SELCHANGE && (id == IDC_NOTE_GATE_HISTORY || id == IDC_NOTE_VELOCITY_HISTORY)) {
        auto* list = dynamic_cast<CListBox*>(GetDlgItem(id));
        if (list && list->GetCurSel() >= 0) {
            CString text;
            list->GetText(list->GetCurSel(), text);
            (id == IDC_NOTE_GATE_HISTORY ? m_gate : m_velocity)
                .SetValue(std::atoi(text.GetString()), true, false);
        }
        return TRUE;
    }
    if (code == BN_CLICKED && id == IDC_NOTE_CLEAR) {
        if (CTrack* track = GetCurrentTrack()) {
            track->GetGateHistory()->Clear();
            track->GetVelocityHistory()->Clear();
        }
        FillHistories();
        return TRUE;
    }
    if (code == BN_CLICKED && id == IDC_NOTE_DELETE) {
        ExecuteCommand(new CCommandEventDeleteSingle(m_eventIndex, -1), true, true);
        EndDialog(IDOK);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CEventNotePropertyDlg::PreTranslateMessage(MSG* message) {
    if (HandleFunctionKeyFocus(message, this, IDC_NOTE_GATE, IDC_NOTE_VELOCITY, 0, 0))
        return TRUE;
    return CDialog::PreTranslateMessage(message);
}

void CEventNotePropertyDlg::OnOK() {
    const int gate = m_gate.GetValue();
    const int velocity = m_velocity.GetValue();
    const auto* note = dynamic_cast<const CEventNote*>(GetCurrentTrackEvent(m_eventIndex));
    CTrack* track = GetCurrentTrack();
    if (note && track) {
        const bool gateChanged = gate != note->GetGate();
        const bool velocityChanged = velocity != note->GetVelocity();
        if (gateChanged)
            track->GetGateHistory()->Add(gate);
        if (velocityChanged)
            track->GetVelocityHistory()->Add(velocity);
        if (gateChanged || velocityChanged) {
            auto copy = std::make_unique<CEventNote>(*note);
            copy->SetGate(std::clamp(gate, 1, 65535));
            copy->SetVelocity(std::clamp(velocity, 1, 127));
            ExecuteCommand(CreatePropertyCommand(std::move(copy), m_eventIndex, -1), true, true);
        }
    }
    if (ICindelHost* host = GetHost())
        host->SetDefaultVelocityGate(velocity, gate, true);
    EndDialog(IDOK);
}
