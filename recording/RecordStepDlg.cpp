#include "recording/RecordStepDlg.h"

#include <cstdlib>

#include "dialogs/QuantizeDlg.h"
#include "editing/Quantize.h"
#include "midi/MidiInEventListenerEchoBack.h"
#include "midi/MidiInEventListenerManager.h"
#include "platform/gui/FrameWnd.h"
#include "platform/gui/VirtualKeys.h"
#include "recording/RecordKeyTable.h"
#include "recording/RecordStepConfigDlg.h"
#include "resources/RecordDialogIds.h"
#include "song/CindelData.h"
#include "ui/frame/Accelerator.h"
#include "ui/frame/FrameServices.h"
#include "ui/frame/ViewServices.h"

namespace {

IViewServices* View() {
    IFrameServices* frame = GetFrameServices();
    return frame ? GetViewServices() : nullptr;
}

constexpr int kUserRow = 16;
constexpr WORD kCommandUndo = 57643;
constexpr WORD kCommandRedo = 57644;
constexpr int kStepKeyOctavePlus = 8;
constexpr int kStepKeyOctaveMinus = 9;

// The key-table row of a grid row's step length, -1 for the user-defined row.
int LengthKeyRow(int gridRow) {
    if (gridRow == kQuantizeMeasureRow)
        return kStepKeyFirstLength;
    return gridRow >= 0 && gridRow < kUserRow ? kStepKeyFirstLength + 1 + gridRow : -1;
}

// The partners of grid rows 1..15 under the dotted and the triplet toggle.
constexpr int kDotted[16] = {0, 2, 1, 1, 5, 4, 4, 8, 7, 7, 11, 10, 10, 14, 13, 13};
constexpr int kTriplet[16] = {0, 3, 3, 2, 6, 6, 5, 9, 9, 8, 12, 12, 11, 15, 15, 14};

} // namespace

CRecordStepDlg::CRecordStepDlg(CWnd* parent)
    : CRecordDlg(IDD_RECORD_STEP, parent), m_ini("Dialog\\RecordStep.ini", CIniFile::kUserFolder) {
    ExchangeKeyConfig(false);
}

CRecordStepDlg::~CRecordStepDlg() = default;

void CRecordStepDlg::ExchangeKeyConfig(bool save) {
    GetStepKeyTable().Exchange(m_ini, save);
}

BOOL CRecordStepDlg::OnInitDialog() {
    CRecordDlg::OnInitDialog();
    m_list.SubclassDlgItem(IDC_RECSTEP_LIST, this);
    FillQuantizeListCtrl(&m_list);
    CRect client;
    m_list.GetClientRect(&client);
    const int lengthWidth = static_cast<int>(client.Width() * 0.7);
    m_list.SetColumnWidth(0, lengthWidth);
    m_list.InsertColumn(1, "Key", LVCFMT_LEFT, client.Width() - lengthWidth - GetSystemMetrics(SM_CXVSCROLL));
    SelectRow(m_ini.GetInt("General", "Step", 8));
    UpdateKeyColumn();

    IFrameServices* frame = GetFrameServices();
    CImageList* images = frame ? &frame->GetImageList() : nullptr;
    m_backButton.SubclassWithImage(this, IDC_RECSTEP_BACK, images, 65);
    m_nextButton.SubclassWithImage(this, IDC_RECSTEP_NEXT, images, 66);
    m_gate.SubclassDlgItem(IDC_RECSTEP_GATE, this);
    m_gate.InitWithSpin("General", "Gate", &m_ini, 80, 1, 100, IDC_RECSTEP_GATE_SPIN);
    m_gate.SetValue(m_gate.GetValue(), false, true);

    m_held.fill({});
    m_pcKeyboard = m_ini.GetBool("General", "PCKeyboard", false) ? 1 : 0;

    // The on-screen keyboard at its place; the full width makes room for it.
    m_fullSize = CreateOnScreenKeyboard(m_keyboard, this, IDC_RECSTEP_KEYBOARD_PLACE,
                                        GetChildRect(IDC_RECSTEP_LIST).left);

    IViewServices* view = View();
    const CTrack* track = view ? view->GetData()->GetCurrentTrack() : nullptr;
    m_velocity.SubclassDlgItem(IDC_RECSTEP_VELOCITY, this);
    m_velocity.InitWithSpin("General", "Velocity", &m_ini, track ? track->GetDefaultVelocity() : 100, 1, 127,
                            IDC_RECSTEP_VELOCITY_SPIN);
    m_octave.SubclassDlgItem(IDC_RECSTEP_OCTAVE, this);
    m_octave.InitWithSpin("General", "Octave", &m_ini, 4, -1, 9, IDC_RECSTEP_OCTAVE_SPIN);

    UpdateLayout();
    CheckDlgButton(IDC_RECSTEP_PC_KEYBOARD, m_pcKeyboard ? BST_CHECKED : BST_UNCHECKED);
    m_pcKeys.Reset();
    return TRUE;
}

void CRecordStepDlg::UpdateKeyColumn() {
    const CRecordKeyTable& table = GetStepKeyTable();
    for (int i = 0; i < m_list.GetItemCount(); ++i) {
        const int row = LengthKeyRow(static_cast<int>(m_list.GetItemData(i)));
        const BYTE key = row < 0 ? 0 : table.GetKey(row);
        m_list.SetItemText(i, 1, key ? CAccelerator::GetKeyName(key) : CString());
    }
}

void CRecordStepDlg::UpdateLayout() {
    const CRect list = GetChildRect(IDC_RECSTEP_LIST);
    ShowPcKeyboardPart(m_pcKeyboard != 0, IDC_RECSTEP_SEPARATOR, IDC_RECSTEP_KEYBOARD_PLACE, m_fullSize,
                       list.left + list.right);
}

BYTE CRecordStepDlg::GetKeyLabel(BYTE position) {
    return GetStepKeyTable().GetKey(position + kStepKeyFirstNote);
}

int CRecordStepDlg::GetVelocity() {
    return m_velocity.GetSafeHwnd() ? m_velocity.GetValue() : 100;
}

int CRecordStepDlg::GetOctave() {
    return m_octave.GetSafeHwnd() ? m_octave.GetValue() : 4;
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
    IViewServices* view = View();
    const int row = GetSelectedRow();
    return row < 0 || !view ? 0 : GetQuantizeLength(view->GetData(), row);
}

void CRecordStepDlg::OnNoteOn(HMIDIIN, BYTE channel, BYTE key, BYTE velocity) {
    IViewServices* view = View();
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
    IViewServices* view = View();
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
        if (IViewServices* view = View())
            view->GetViewWnd()->Invalidate();
        m_shortened = 1;
    }
}

void CRecordStepDlg::OnAfterTie() {
    IViewServices* view = View();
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
    IViewServices* view = View();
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
    if (IViewServices* view = View())
        view->ExecuteCommand(command.release(), TRUE, TRUE, TRUE);
}

void CRecordStepDlg::OnBeforeEdit() {
    EndChord();
}

BOOL CRecordStepDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == EN_CHANGE) {
        switch (LOWORD(wParam)) {
        case IDC_RECSTEP_GATE:
            m_gate.OnChange();
            return TRUE;
        case IDC_RECSTEP_VELOCITY:
            m_velocity.OnChange();
            return TRUE;
        case IDC_RECSTEP_OCTAVE:
            m_octave.OnChange();
            return TRUE;
        default:
            break;
        }
    }
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_RECSTEP_BACK:
            OnStepBack();
            return TRUE;
        case IDC_RECSTEP_NEXT:
            OnStepNext();
            return TRUE;
        case IDC_RECSTEP_PC_KEYBOARD: {
            const int pcKeyboard = IsDlgButtonChecked(IDC_RECSTEP_PC_KEYBOARD) == BST_CHECKED ? 1 : 0;
            if (!pcKeyboard)
                ReleasePcKeys();
            m_pcKeyboard = pcKeyboard;
            UpdateLayout();
            return TRUE;
        }
        case IDC_RECSTEP_KEY_CONFIG:
            RunKeyConfigDialog();
            return TRUE;
        default:
            break;
        }
    }
    return CRecordDlg::OnCommand(wParam, lParam);
}

BOOL CRecordStepDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->idFrom == static_cast<UINT_PTR>(IDC_RECSTEP_LIST)) {
        if (header->code == LVN_ITEMCHANGED) {
            const int row = GetSelectedRow();
            if (row >= 0 && row != m_lastRow) {
                m_lastRow = row;
                if (row == kUserRow)
                    ShowQuantizeCustomizeDlg();
            }
            return TRUE;
        }
        if (header->code == NM_DBLCLK) {
            if (IsUserRowDoubleClick(&m_list, header))
                ShowQuantizeCustomizeDlg();
            return TRUE;
        }
    }
    return CRecordDlg::OnNotify(wParam, lParam, result);
}

void CRecordStepDlg::OnDestroy() {
    CRecordDlg::OnDestroy();
    // No longer a listener: the note-offs reach the MIDI thru only, the chord ends below.
    ReleasePcKeys();
    EndChord();
    if (m_gate.GetSafeHwnd())
        m_gate.SaveValue();
    const int row = GetSelectedRow();
    if (row >= 0)
        m_ini.WriteInt("General", "Step", row);
    m_ini.WriteBool("General", "PCKeyboard", m_pcKeyboard != 0);
    if (m_velocity.GetSafeHwnd())
        m_velocity.SaveValue();
    if (m_octave.GetSafeHwnd())
        m_octave.SaveValue();
}

bool CRecordStepDlg::HandleFunctionKey(BYTE virtualKey) {
    const int row = GetStepKeyTable().FindKeyRow(virtualKey);
    if (row < 0 || (row >= kStepKeyFirstNote && row < kStepKeyFirstLength))
        return false;
    IFrameServices* frame = GetFrameServices();
    const auto command = [frame](UINT id) {
        if (frame)
            frame->GetFrameWnd()->SendMessage(WM_COMMAND, id, 0);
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
        command(kCommandUndo);
        return true;
    case 6:
        command(kCommandRedo);
        return true;
    case 7:
        command(33127);
        return true;
    case kStepKeyOctavePlus:
    case kStepKeyOctaveMinus:
        if (m_octave.GetSafeHwnd())
            m_octave.SetValue(std::clamp(m_octave.GetValue() + (row == kStepKeyOctavePlus ? 1 : -1), -1, 9),
                              true, true);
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
    SelectRow(row == kStepKeyFirstLength ? kQuantizeMeasureRow : row - kStepKeyFirstLength - 1);
    m_list.SetFocus();
    return true;
}

bool CRecordStepDlg::HandleKeyDown(BYTE virtualKey) {
    IFrameServices* frame = GetFrameServices();
    CAccelerator* accelerator = frame ? frame->GetAccelerator() : nullptr;
    for (WORD command : {kCommandUndo, kCommandRedo}) {
        if (accelerator && accelerator->IsCommandKeyDown(command)) {
            frame->GetFrameWnd()->SendMessage(WM_COMMAND, MAKEWPARAM(command, 0), 0);
            return true;
        }
    }
    const int row = GetStepKeyTable().FindKeyRow(virtualKey);
    if (row >= kStepKeyFirstNote && row < kStepKeyFirstLength) {
        if (!m_pcKeyboard)
            return false;
        return m_pcKeys.KeyDown(virtualKey, row - kStepKeyFirstNote, GetOctave(), GetVelocity(),
                                GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_MENU) < 0, GetInputChannel(),
                                GetInputSink());
    }
    return HandleFunctionKey(virtualKey);
}

bool CRecordStepDlg::HandleKeyUp(BYTE virtualKey) {
    const int row = GetStepKeyTable().FindKeyRow(virtualKey);
    if (row < kStepKeyFirstNote || row >= kStepKeyFirstLength || !m_pcKeyboard)
        return false;
    m_pcKeys.KeyUp(virtualKey, GetInputChannel(), GetInputSink());
    return true;
}

void CRecordStepDlg::ReleasePcKeys() {
    m_pcKeys.ReleaseAll(GetInputChannel(), GetInputSink());
}

void CRecordStepDlg::RunKeyConfigDialog() {
    ReleasePcKeys();
    if (IFrameServices* frame = GetFrameServices())
        if (CMidiInEventListenerEchoBack* thru = frame->GetEchoBack())
            thru->ReleaseHeldNotes();
    CRecordStepConfigDlg dialog(this, this);
    AfterKeyConfig(dialog.DoModal() == IDOK);
}

void CRecordStepDlg::AfterKeyConfig(bool accepted) {
    if (accepted) {
        m_keyboard.DrawKeys();
        if (m_keyboard.GetSafeHwnd())
            m_keyboard.Invalidate(FALSE);
        ExchangeKeyConfig(true);
        UpdateKeyColumn();
    }
    m_held.fill({});
    m_pcKeys.Reset();
}

BOOL CRecordStepDlg::PreTranslateMessage(MSG* message) {
    const UINT kind = message->message;
    const BYTE key = static_cast<BYTE>(message->wParam & 0xFF);
    // Keys a focused field types stay there.
    if (kind == WM_KEYDOWN || kind == WM_SYSKEYDOWN) {
        if (!(key == VK_TAB && GetKeyState(VK_CONTROL) < 0) && !IsFieldKey(key) && HandleKeyDown(key))
            return TRUE;
    } else if (kind == WM_KEYUP || kind == WM_SYSKEYUP) {
        if (HandleKeyUp(key))
            return TRUE;
    }
    return CRecordDlg::PreTranslateMessage(message);
}

LRESULT CRecordStepDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Keys held when the dialog loses the focus send their note-offs: their key-ups go elsewhere.
    if (message == WM_ACTIVATE && LOWORD(wParam) == WA_INACTIVE)
        ReleasePcKeys();
    return CRecordDlg::WindowProc(message, wParam, lParam);
}
