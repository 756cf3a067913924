#include "recording/RecordStepDlg.h"

#include <cstdlib>

#include "app/MainFrm.h"
#include "dialogs/QuantizeDlg.h"
#include "editing/Quantize.h"
#include "platform/gui/VirtualKeys.h"
#include "recording/RecordKeyTable.h"
#include "resources/RecordDialogIds.h"
#include "song/CindelData.h"

namespace {

CCindelView* View() {
    CMainFrame* frame = GetMainFrame();
    return frame ? &frame->GetView() : nullptr;
}

constexpr int kUserRow = 16;

// The partners of grid rows 1..15 under the dotted and the triplet toggle.
constexpr int kDotted[16] = {0, 2, 1, 1, 5, 4, 4, 8, 7, 7, 11, 10, 10, 14, 13, 13};
constexpr int kTriplet[16] = {0, 3, 3, 2, 6, 6, 5, 9, 9, 8, 12, 12, 11, 15, 15, 14};

} // namespace

CRecordStepDlg::CRecordStepDlg(CWnd* parent)
    : CRecordDlg(IDD_RECORD_STEP, parent), m_ini("Dialog\\RecordStep.ini", CIniFile::kUserFolder) {
    GetStepKeyTable().Exchange(m_ini, false);
}

CRecordStepDlg::~CRecordStepDlg() = default;

BOOL CRecordStepDlg::OnInitDialog() {
    CRecordDlg::OnInitDialog();
    m_list.SubclassDlgItem(IDC_RECSTEP_LIST, this);
    FillQuantizeListCtrl(&m_list);
    SelectRow(m_ini.GetInt("General", "Step", 8));
    m_gate.SubclassDlgItem(IDC_RECSTEP_GATE, this);
    m_gate.InitWithSpin("General", "Gate", &m_ini, 80, 1, 100, IDC_RECSTEP_GATE_SPIN);
    m_gate.SetValue(m_gate.GetValue(), false, true);
    return TRUE;
}

int CRecordStepDlg::GetSelectedRow() const {
    if (!m_list.GetSafeHwnd())
        return -1;
    const int index = m_list.GetNextItem(-1, LVNI_SELECTED);
    return index < 0 ? -1 : static_cast<int>(m_list.GetItemData(index));
}

void CRecordStepDlg::SelectRow(int row) {
    for (int i = 0; i < m_list.GetItemCount(); ++i)
        if (static_cast<int>(m_list.GetItemData(i)) == row) {
            m_list.SetItemState(i, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            m_list.EnsureVisible(i, FALSE);
            m_lastRow = row;
            return;
        }
}

int CRecordStepDlg::GetGatePercent() const {
    return m_gate.GetSafeHwnd() ? m_gate.GetValue() : 80;
}

int CRecordStepDlg::SelectedLength() const {
    CCindelView* view = View();
    const int row = GetSelectedRow();
    return row < 0 || !view ? 0 : GetQuantizeLength(view->GetData(), row);
}

void CRecordStepDlg::OnNoteOn(HMIDIIN, BYTE channel, BYTE key, BYTE velocity) {
    CCindelView* view = View();
    if (!view)
        return;
    view->StopPlayback(FALSE);
    key &= 0x7F;
    if (GetSelectedRow() < 0 || GetKeyState(VK_CONTROL) < 0 || !view->IsInputChannel(channel))
        return;
    if (m_held[key].held)
        return;
    m_held[key] = {1, velocity};
    if (!m_command) {
        m_command = std::make_unique<CCommandEventStepRecord>();
        m_shortened = 0;
        m_start = view->GetPlayPosition();
        m_step = SelectedLength();
        m_chordGate = m_step * GetGatePercent() / 100;
    }
    if (!m_shortened)
        m_command->AddNote(m_start, key, velocity, m_chordGate);
}

void CRecordStepDlg::OnNoteOff(HMIDIIN, BYTE channel, BYTE key) {
    CCindelView* view = View();
    if (!view || !view->IsInputChannel(channel))
        return;
    m_held[key & 0x7F].held = 0;
    view->StopPlayback(FALSE);
    for (const SHeld& held : m_held)
        if (held.held)
            return;
    if (!m_command)
        return;
    std::unique_ptr<CCommandEventStepRecord> command = std::move(m_command);
    if (m_shortened) {
        m_shortened = 0;
        return;
    }
    m_lastStart = m_start;
    command->GetChordKeys(&m_lastKeys);
    command->SetPositionBefore(m_start);
    command->SetPositionAfter(m_start + m_step);
    view->ExecuteCommand(command.release(), TRUE, TRUE, TRUE);
    view->SetPlayPosition(m_start + m_step, TRUE, nullptr, FALSE);
}

void CRecordStepDlg::OnPitchBend(HMIDIIN, int value) {
    if (std::abs(m_lastBend) < 100 && std::abs(value) >= 100) {
        if (value <= -100)
            OnStepBack();
        else
            OnStepNext();
    }
    m_lastBend = value;
}

void CRecordStepDlg::OnStepNext() {
    if (!m_command) {
        MovePlayPosition(1);
        return;
    }
    if (GetSelectedRow() < 0)
        return;
    const int length = SelectedLength();
    m_step += length;
    m_chordGate += length * GetGatePercent() / 100;
    if (m_chordGate > 0) {
        if (m_shortened) {
            m_shortened = 0;
            m_command->SetNotify(false);
            m_command->Redo();
            m_command->SetNotify(true);
        }
        m_command->SetGate(m_chordGate);
    }
}

void CRecordStepDlg::OnStepBack() {
    if (!m_command) {
        MovePlayPosition(-1);
        return;
    }
    if (GetSelectedRow() < 0)
        return;
    const int length = SelectedLength();
    m_step -= length;
    m_chordGate -= length * GetGatePercent() / 100;
    if (m_chordGate > 0) {
        m_command->SetGate(m_chordGate);
        return;
    }
    m_chordGate = 0;
    m_step = 0;
    if (!m_shortened) {
        m_command->SetNotify(false);
        m_command->Undo();
        m_command->SetNotify(true);
        if (CCindelView* view = View())
            view->Invalidate();
        m_shortened = 1;
    }
}

void CRecordStepDlg::OnAfterTie() {
    CCindelView* view = View();
    if (!view || m_command || m_lastKeys.GetSize() == 0 || GetSelectedRow() < 0)
        return;
    const int length = SelectedLength();
    const int oldStep = m_step;
    const int oldGate = m_chordGate;
    m_step += length;
    m_chordGate += length * GetGatePercent() / 100;
    view->ExecuteCommand(new CCommandEventStepRecordAfterTie(m_lastStart, &m_lastKeys, oldGate, m_chordGate,
                                                             m_lastStart + oldStep, m_lastStart + m_step),
                         TRUE, TRUE, TRUE);
}

void CRecordStepDlg::MovePlayPosition(int direction) {
    CCindelView* view = View();
    if (!view)
        return;
    view->StopPlayback(FALSE);
    if (GetSelectedRow() >= 0)
        view->SetPlayPosition(std::max(view->GetPlayPosition() + direction * SelectedLength(), 0), TRUE,
                              nullptr, FALSE);
}

void CRecordStepDlg::ToggleDotted() {
    const int row = GetSelectedRow();
    if (row >= 1 && row <= 15)
        SelectRow(kDotted[row]);
}

void CRecordStepDlg::ToggleTriplet() {
    const int row = GetSelectedRow();
    if (row >= 1 && row <= 15)
        SelectRow(kTriplet[row]);
}

void CRecordStepDlg::EndChord() {
    std::unique_ptr<CCommandEventStepRecord> command = std::move(m_command);
    if (!command)
        return;
    if (m_shortened) {
        m_shortened = 0;
        return;
    }
    command->SetPositionBefore(m_start);
    command->SetPositionAfter(m_start + m_step);
    if (CCindelView* view = View())
        view->ExecuteCommand(command.release(), TRUE, TRUE, TRUE);
}

void CRecordStepDlg::OnBeforeEdit() {
    EndChord();
}

BOOL CRecordStepDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED) {
        if (LOWORD(wParam) == IDC_RECSTEP_BACK) {
            OnStepBack();
            return TRUE;
        }
        if (LOWORD(wParam) == IDC_RECSTEP_NEXT) {
            OnStepNext();
            return TRUE;
        }
    }
    return CRecordDlg::OnCommand(wParam, lParam);
}

void CRecordStepDlg::OnDestroy() {
    CRecordDlg::OnDestroy();
    EndChord();
    if (m_gate.GetSafeHwnd())
        m_gate.SaveValue();
    const int row = GetSelectedRow();
    if (row >= 0)
        m_ini.WriteInt("General", "Step", row);
}

bool CRecordStepDlg::HandleFunctionKey(BYTE virtualKey) {
    const int row = GetStepKeyTable().FindKeyRow(virtualKey);
    if (row < 0 || (row >= kStepKeyFirstNote && row < kStepKeyFirstLength))
        return false;
    CMainFrame* frame = GetMainFrame();
    const auto command = [frame](UINT id) {
        if (frame)
            frame->SendMessage(WM_COMMAND, id, 0);
    };
    switch (row) {
    case 0:
        OnStepNext();
        return true;
    case 1:
        OnStepBack();
        return true;
    case 2:
        OnAfterTie();
        return true;
    case 3:
        command(32896);
        return true;
    case 4:
        command(32895);
        return true;
    case 5:
        command(57643);
        return true;
    case 6:
        command(57644);
        return true;
    case 7:
        command(33127);
        return true;
    case 75:
        ToggleDotted();
        return true;
    case 76:
        ToggleTriplet();
        return true;
    default:
        break;
    }
    if (row >= kStepKeyFirstLength && row <= kStepKeyFirstLength + 16) {
        SelectRow(row == kStepKeyFirstLength ? kQuantizeMeasureRow : row - kStepKeyFirstLength - 1);
        m_list.SetFocus();
        return true;
    }
    // The octave rows belong to the PC-keyboard entry, which this dialog does not have.
    return false;
}

BOOL CRecordStepDlg::PreTranslateMessage(MSG* message) {
    if (message->message == WM_KEYDOWN && HandleFunctionKey(static_cast<BYTE>(message->wParam)))
        return TRUE;
    return CRecordDlg::PreTranslateMessage(message);
}
