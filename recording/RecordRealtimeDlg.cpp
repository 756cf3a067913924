#include "recording/RecordRealtimeDlg.h"

#include <algorithm>

#include "dialogs/MetronomeDlg.h"
#include "editing/Command.h"
#include "editing/Quantize.h"
#include "midi/MidiInEventListenerEchoBack.h"
#include "midi/MidiInEventListenerManager.h"
#include "midi/MidiOutDevice.h"
#include "midi/MidiOutPort.h"
#include "platform/core/Thread.h"
#include "platform/gui/Button.h"
#include "platform/gui/FrameWnd.h"
#include "platform/gui/VirtualKeys.h"
#include "recording/RecordKeyTable.h"
#include "recording/RecordRealtimeConfigDlg.h"
#include "recording/RecordRealtimeMultiDlg.h"
#include "recording/RecordRealtimeNoteModifyDlg.h"
#include "resources/CommandIds.h"
#include "resources/RecordDialogIds.h"
#include "song/CindelAccessor.h"
#include "song/CindelData.h"
#include "song/Mark.h"
#include "song/Track.h"
#include "ui/frame/Accelerator.h"
#include "ui/frame/FrameServices.h"
#include "ui/frame/ViewServices.h"

namespace {

constexpr WORD kCommandPlayStartStop = 32886;
constexpr WORD kCommandUndo = 57643;
constexpr WORD kCommandRedo = 57644;
constexpr int kNoQuantizeIcon = 14;

IViewServices* View() {
    IFrameServices* frame = GetFrameServices();
    return frame ? GetViewServices() : nullptr;
}

} // namespace

CRecordRealtimeDlg::CRecordRealtimeDlg(CWnd* parent)
    : CRecordDlg(IDD_RECORD_REALTIME, parent), m_ini("Dialog\\RecordRT.ini", CIniFile::kUserFolder),
      m_recorder(this) {
    ExchangeSettings(false);
    ExchangeKeyConfig(false);
    m_routes.Exchange(false, &m_ini, "Multi");
}

CRecordRealtimeDlg::~CRecordRealtimeDlg() = default;

void CRecordRealtimeDlg::ExchangeKeyConfig(bool save) {
    GetRealtimeKeyTable().Exchange(m_ini, save);
}

UINT CRecordRealtimeDlg::GetTemplateId() const {
    return m_horizontal ? IDD_RECORD_REALTIME_HORZ : IDD_RECORD_REALTIME;
}

void CRecordRealtimeDlg::ExchangeSettings(bool save) {
    SRealtimeRecordSettings& s = m_recorder.Settings();
    m_ini.ExchangeBool(save, "General", "CheckBegin", &m_checkBegin);
    int speed = s.speed;
    m_ini.ExchangeInt(save, "General", "Tempo", &speed);
    s.speed = static_cast<WORD>(std::clamp(speed, 1, 1000));
    m_ini.ExchangeInt(save, "General", "BeginMinus", &s.countIn);
    s.countIn = std::clamp(s.countIn, 0, 100);
    m_ini.ExchangeByte(save, "General", "RecMode", &s.mode);
    if (s.mode > 2)
        s.mode = 0;
    m_ini.ExchangeInt(save, "General", "RecOnInput", &m_recordOnInput);
    m_ini.ExchangeInt(save, "General", "PCKey", &m_pcKeyboard);
    m_ini.ExchangeInt(save, "General", "Quantize", &s.quantize);
    if (s.quantize < -1 || s.quantize >= kQuantizeRowCount)
        s.quantize = -1;
    m_ini.ExchangeBool(save, "General", "Quick", &m_quick);
    m_ini.ExchangeBool(save, "General", "HorzLayout", &m_horizontal);
    m_ini.ExchangeBool(save, "General", "AutoRecordOnShow", &m_autoRecordOnShow);
    m_ini.ExchangeBool(save, "General", "AutoCloseOnStop", &m_autoCloseOnStop);
    SNoteModifySettings& modify = m_recorder.NoteModifySettings();
    m_ini.ExchangeByte(save, "NoteModify", "Target", &modify.target);
    if (modify.target > 2)
        modify.target = 0;
    m_ini.ExchangeBool(save, "NoteModify", "Note", &modify.note);
    m_ini.ExchangeBool(save, "NoteModify", "Tick", &modify.tick);
    m_ini.ExchangeBool(save, "NoteModify", "Gate", &modify.gate);
    m_ini.ExchangeBool(save, "NoteModify", "Velocity", &modify.velocity);
    m_ini.ExchangeBool(save, "Metronome", "Enable", &s.metronome);
    m_ini.ExchangeByte(save, "Metronome", "Port", &s.metronomePort);
    s.metronomePort &= 0x0F;
    m_ini.ExchangeByte(save, "Metronome", "Channel", &s.metronomeChannel);
    s.metronomeChannel &= 0x0F;
    m_ini.ExchangeByte(save, "Metronome", "First", &s.keyFirstBeat);
    s.keyFirstBeat &= 0x7F;
    m_ini.ExchangeByte(save, "Metronome", "Second", &s.keyOtherBeats);
    s.keyOtherBeats &= 0x7F;
    s.recordOnInput = m_recordOnInput != 0;
    s.immediate = m_quick;
}

BOOL CRecordRealtimeDlg::OnInitDialog() {
    CRecordDlg::OnInitDialog();
    SRealtimeRecordSettings& s = m_recorder.Settings();
    IFrameServices* frame = GetFrameServices();
    CImageList* images = frame ? &frame->GetImageList() : nullptr;
    m_startButton.SubclassWithImage(this, IDC_RECRT_START, images, 15);
    m_playButton.SubclassWithImage(this, IDC_RECRT_PLAY, images, 63);
    m_stopButton.SubclassWithImage(this, IDC_RECRT_STOP, images, 124);
    m_metronomeButton.SubclassWithImage(this, IDC_RECRT_METRONOME_SETUP, images, 39);
    CheckDlgButton(IDC_RECRT_METRONOME, s.metronome ? BST_CHECKED : BST_UNCHECKED);

    IViewServices* view = View();
    m_settingPosition = true;
    m_beginTick.SubclassDlgItem(IDC_RECRT_BEGIN, this);
    m_beginTick.InitWithSpin(view ? view->GetPlayPosition() : 0, IDC_RECRT_BEGIN_SPIN);
    m_endTick.SubclassDlgItem(IDC_RECRT_END, this);
    m_endTick.InitWithSpin(0, IDC_RECRT_END_SPIN);
    m_settingPosition = false;
    CheckDlgButton(IDC_RECRT_START_CHECK, m_checkBegin ? BST_CHECKED : BST_UNCHECKED);

    m_countIn.SubclassDlgItem(IDC_RECRT_COUNT_IN, this);
    m_countIn.InitWithSpin(nullptr, nullptr, nullptr, s.countIn, 0, 100, IDC_RECRT_COUNT_IN_SPIN);
    m_speed.SubclassDlgItem(IDC_RECRT_SPEED, this);
    m_speed.InitWithSpin(nullptr, nullptr, nullptr, s.speed, 1, 1000, IDC_RECRT_SPEED_SPIN);
    if (auto* mode = static_cast<CComboBox*>(GetDlgItem(IDC_RECRT_MODE))) {
        for (const char* item : {"通常", "既存ノート補正", "複数チャンネル"})
            mode->AddString(item);
        mode->SetCurSel(s.mode);
    }
    CheckDlgButton(IDC_RECRT_IMMEDIATE, m_quick ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_RECRT_RECORD_ON_INPUT, m_recordOnInput ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_RECRT_PC_KEYBOARD, m_pcKeyboard ? BST_CHECKED : BST_UNCHECKED);

    m_beginMarks.SubclassDlgItem(IDC_RECRT_START_MARKS, this);
    m_endMarks.SubclassDlgItem(IDC_RECRT_END_MARKS, this);
    if (CCindelData* song = GetSong()) {
        for (int i = 0; i < song->GetMarkCount(); ++i) {
            const CMark* mark = song->GetMark(i);
            CString text;
            text.Format("%d %s", mark->m_measure, mark->m_name.GetString());
            for (CListBox* list : {&m_beginMarks, &m_endMarks}) {
                const int index = list->AddString(text);
                list->SetItemData(index, static_cast<DWORD_PTR>(song->GetMarkTick(i)));
            }
        }
    }

    // The on-screen keyboard at its place; the full width makes room for it.
    m_fullSize = CreateOnScreenKeyboard(m_keyboard, this, IDC_RECRT_KEYBOARD_PLACE,
                                        GetChildRect(IDC_RECRT_GROUP_LEFT).left);

    const int defaultVelocity =
        GetSong() && GetSong()->GetCurrentTrack() ? GetSong()->GetCurrentTrack()->GetDefaultVelocity() : 100;
    m_velocity.SubclassDlgItem(IDC_RECRT_VELOCITY, this);
    m_velocity.InitWithSpin("General", "Velocity", &m_ini, defaultVelocity, 1, 127, IDC_RECRT_VELOCITY_SPIN);
    m_octave.SubclassDlgItem(IDC_RECRT_OCTAVE, this);
    m_octave.InitWithSpin("General", "Octave", &m_ini, 4, -1, 9, IDC_RECRT_OCTAVE_SPIN);

    m_quantizeCombo.SubclassDlgItem(IDC_RECRT_QUANTIZE, this);
    m_quantizeCombo.SetImageList(images);
    m_quantizeCombo.SetItemHeight(-1, static_cast<UINT>(HIWORD(GetDialogBaseUnits()) * 0.7875));
    m_quantizeCombo.AddItem("無し", kNoQuantizeIcon, static_cast<DWORD>(-1));
    for (int position = 0; position < kQuantizeRowCount; ++position) {
        const int row = GetQuantizeRowAt(position);
        m_quantizeCombo.AddItem(QuantizeGrid[row].name, GetQuantizeIcon(row), static_cast<DWORD>(row));
    }
    for (int i = 0; i < m_quantizeCombo.GetCount(); ++i)
        if (static_cast<int>(m_quantizeCombo.GetItemData(i)) == s.quantize)
            m_quantizeCombo.SetCurSel(i);

    if (CCindelData* song = GetSong()) {
        const CRange loop = song->GetLoopRange();
        if (loop.begin < loop.end) {
            m_settingPosition = true;
            m_beginTick.SetTick(loop.begin);
            m_endTick.SetTick(loop.end);
            m_settingPosition = false;
            CheckDlgButton(IDC_RECRT_START_CHECK, BST_CHECKED);
            CheckDlgButton(IDC_RECRT_END_CHECK, BST_CHECKED);
            if (view && view->IsLoopOn())
                CheckDlgButton(IDC_RECRT_LOOP, BST_CHECKED);
        }
    }
    UpdateLayout();
    UpdateControlStates();
    m_pcKeys.Reset();
    if (m_autoRecordOnShow) {
        ShowWindow(SW_SHOW);
        StartRecording();
    }
    return TRUE;
}

void CRecordRealtimeDlg::ReadControls() {
    SRealtimeRecordSettings& s = m_recorder.Settings();
    if (!GetSafeHwnd())
        return;
    s.metronome = IsDlgButtonChecked(IDC_RECRT_METRONOME) == BST_CHECKED;
    s.speed = static_cast<WORD>(std::clamp(m_speed.GetValue(), 1, 1000));
    s.countIn = std::clamp(m_countIn.GetValue(), 0, 100);
    s.startChecked = IsDlgButtonChecked(IDC_RECRT_START_CHECK) == BST_CHECKED;
    s.startTick = std::max(m_beginTick.GetTick(), 0);
    s.endChecked = IsDlgButtonChecked(IDC_RECRT_END_CHECK) == BST_CHECKED;
    s.endTick = std::max(m_endTick.GetTick(), 0);
    s.loopChecked = IsDlgButtonChecked(IDC_RECRT_LOOP) == BST_CHECKED;
    s.immediate = IsDlgButtonChecked(IDC_RECRT_IMMEDIATE) == BST_CHECKED;
    s.recordOnInput = m_recordOnInput != 0;
    m_checkBegin = s.startChecked;
    m_quick = s.immediate;
}

void CRecordRealtimeDlg::OnDestroy() {
    m_destroying = true;
    if (m_recorder.IsRecording() && m_recorder.GetCommand())
        StopPlayback();
    ReleasePcKeys();
    ReadControls();
    CRecordDlg::OnDestroy();
    ExchangeSettings(true);
    m_routes.Exchange(true, &m_ini, "Multi");
    m_velocity.SaveValue();
    m_octave.SaveValue();
}

void CRecordRealtimeDlg::StartRecording() {
    ReadControls();
    m_recorder.StartRecording();
}

void CRecordRealtimeDlg::BeginRun(bool record) {
    ReadControls();
    m_recorder.BeginRun(record);
}

void CRecordRealtimeDlg::OnPlaybackStarted() {
    UpdateControlStates();
}

void CRecordRealtimeDlg::OnPlaybackStopped() {
    UpdateControlStates();
    // A take committed while the window closes needs no second closing.
    if (m_recorder.OnPlaybackStopped() && m_autoCloseOnStop && !m_destroying)
        PostMessage(WM_CLOSE);
}

void CRecordRealtimeDlg::OnBeforeEdit() {
    m_recorder.OnBeforeEdit();
}

void CRecordRealtimeDlg::OnSongClosing() {
    m_recorder.OnClose();
}

bool CRecordRealtimeDlg::PreTranslateKey(BYTE virtualKey) {
    if (CRecordDlg::PreTranslateKey(virtualKey))
        return true;
    if (virtualKey == 'R') {
        StartRecording();
        return true;
    }
    return false;
}

void CRecordRealtimeDlg::OnShortMessage(HMIDIIN device, DWORD message) {
    // The controls are read only for a note-on that begins a take: every other message while no
    // take runs is dropped, and reading them on each would parse the fields for nothing.
    if (!m_recorder.IsRecording() && m_recordOnInput && (GetMidiStatus(message) & 0xF0) == 0x90)
        ReadControls();
    m_recorder.OnShortMessage(device, message);
}

// --- The on-screen keyboard's owner ---------------------------------------------------------------

BYTE CRecordRealtimeDlg::GetKeyLabel(BYTE position) {
    return GetRealtimeKeyTable().GetKey(position + kRealtimeKeyFirstNote);
}

int CRecordRealtimeDlg::GetVelocity() {
    return m_velocity.GetSafeHwnd() ? m_velocity.GetValue() : 100;
}

int CRecordRealtimeDlg::GetOctave() {
    return m_octave.GetSafeHwnd() ? m_octave.GetValue() : 4;
}

// --- Keys -------------------------------------------------------------------------------------------

bool CRecordRealtimeDlg::HandleKeyDown(BYTE virtualKey, bool) {
    IFrameServices* frame = GetFrameServices();
    CAccelerator* accelerator = frame ? frame->GetAccelerator() : nullptr;
    if (virtualKey == VK_RETURN || virtualKey == 'R') {
        StartRecording();
        return true;
    }
    if (accelerator && accelerator->IsCommandKeyDown(kCommandPlayStartStop)) {
        if (IsPlaying())
            StopPlayback();
        else
            BeginRun(false);
        return true;
    }
    for (WORD command : {kCommandUndo, kCommandRedo}) {
        if (accelerator && accelerator->IsCommandKeyDown(command)) {
            frame->GetFrameWnd()->SendMessage(WM_COMMAND, MAKEWPARAM(command, 0), 0);
            return true;
        }
    }
    const CRecordKeyTable& table = GetRealtimeKeyTable();
    const int row = table.FindKeyRow(virtualKey);
    if (row == kRealtimeKeyOctavePlus || row == kRealtimeKeyOctaveMinus) {
        const int octave = std::clamp(m_octave.GetValue() + (row == kRealtimeKeyOctavePlus ? 1 : -1), -1, 9);
        m_octave.SetValue(octave, true, true);
        return true;
    }
    if (row >= kRealtimeKeyFirstNote && m_pcKeyboard)
        return m_pcKeys.KeyDown(virtualKey, row - kRealtimeKeyFirstNote, GetOctave(), GetVelocity(),
                                GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_MENU) < 0, GetInputChannel(),
                                GetInputSink());
    return false;
}

bool CRecordRealtimeDlg::HandleKeyUp(BYTE virtualKey) {
    const int row = GetRealtimeKeyTable().FindKeyRow(virtualKey);
    if (row < kRealtimeKeyFirstNote || !m_pcKeyboard)
        return false;
    m_pcKeys.KeyUp(virtualKey, GetInputChannel(), GetInputSink());
    return true;
}

void CRecordRealtimeDlg::ReleasePcKeys() {
    m_pcKeys.ReleaseAll(GetInputChannel(), GetInputSink());
}

BOOL CRecordRealtimeDlg::PreTranslateMessage(MSG* message) {
    const UINT kind = message->message;
    const BYTE key = static_cast<BYTE>(message->wParam & 0xFF);
    // Keys a focused field types stay there; Enter still starts a take.
    if (kind == WM_KEYDOWN || kind == WM_SYSKEYDOWN) {
        if (!(key == VK_TAB && GetKeyState(VK_CONTROL) < 0) && !IsFieldKey(key) && HandleKeyDown(key, false))
            return TRUE;
    } else if (kind == WM_KEYUP || kind == WM_SYSKEYUP) {
        if (HandleKeyUp(key))
            return TRUE;
    }
    return CRecordDlg::PreTranslateMessage(message);
}

LRESULT CRecordRealtimeDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Keys held when the dialog loses the focus send their note-offs: their key-ups go elsewhere.
    if (message == WM_ACTIVATE && LOWORD(wParam) == WA_INACTIVE)
        ReleasePcKeys();
    return CRecordDlg::WindowProc(message, wParam, lParam);
}

// --- Controls -----------------------------------------------------------------------------------------

void CRecordRealtimeDlg::UpdateControlStates() {
    if (!GetSafeHwnd())
        return;
    const bool playing = IsPlaying();
    const int mode = m_recorder.Settings().mode;
    const bool start = IsDlgButtonChecked(IDC_RECRT_START_CHECK) == BST_CHECKED;
    const bool end = IsDlgButtonChecked(IDC_RECRT_END_CHECK) == BST_CHECKED;
    const bool metronome = IsDlgButtonChecked(IDC_RECRT_METRONOME) == BST_CHECKED;
    CWnd* focus = CWnd::GetFocus();
    const bool focusInside = focus && (focus == this || IsChild(focus));
    auto enable = [this](int id, bool on) {
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(on ? TRUE : FALSE);
    };
    enable(IDC_RECRT_PLAY, !playing);
    enable(IDC_RECRT_STOP, playing);
    enable(IDC_RECRT_START, true);
    enable(IDC_RECRT_MODE, !playing);
    enable(IDC_RECRT_MODE_SETUP, (mode == 1 || mode == 2) && !playing);
    enable(IDC_RECRT_METRONOME, !playing);
    enable(IDC_RECRT_METRONOME_SETUP, metronome && !playing);
    enable(IDC_RECRT_LOOP, start && end && mode == 0 && !playing);
    enable(IDC_RECRT_IMMEDIATE, mode == 0 && !playing);
    enable(IDC_RECRT_QUANTIZE, mode == 0 || mode == 2);
    for (int id :
         {IDC_RECRT_RECORD_ON_INPUT, IDC_RECRT_SPEED, IDC_RECRT_SPEED_SPIN, IDC_RECRT_COUNT_IN,
          IDC_RECRT_COUNT_IN_SPIN, IDC_RECRT_START_CHECK, IDC_RECRT_BEGIN, IDC_RECRT_BEGIN_SPIN,
          IDC_RECRT_START_MARKS, IDC_RECRT_END_CHECK, IDC_RECRT_END, IDC_RECRT_END_SPIN, IDC_RECRT_END_MARKS})
        enable(id, !playing);
    if (focusInside) {
        CWnd* now = CWnd::GetFocus();
        if (!now || !now->IsWindowEnabled()) {
            if (CWnd* target = GetDlgItem(playing ? IDC_RECRT_STOP : IDC_RECRT_PLAY))
                target->SetFocus();
        }
    }
}

void CRecordRealtimeDlg::UpdateLayout() {
    ShowPcKeyboardPart(m_pcKeyboard != 0, IDC_RECRT_SEPARATOR, IDC_RECRT_KEYBOARD_PLACE, m_fullSize,
                       GetChildRect(IDC_RECRT_GROUP_LEFT).left + GetChildRect(IDC_RECRT_GROUP_RIGHT).right);
}

void CRecordRealtimeDlg::CheckPosition(int checkId) {
    if (m_settingPosition)
        return;
    CheckDlgButton(checkId, BST_CHECKED);
    UpdateControlStates();
}

void CRecordRealtimeDlg::OnVScroll(UINT code, UINT position, CWnd* scrollBar) {
    const int id = scrollBar ? scrollBar->GetDlgCtrlID() : 0;
    if (id == IDC_RECRT_BEGIN_SPIN && m_beginTick.OnSpin(code, static_cast<int>(position), scrollBar)) {
        CheckPosition(IDC_RECRT_START_CHECK);
        return;
    }
    if (id == IDC_RECRT_END_SPIN && m_endTick.OnSpin(code, static_cast<int>(position), scrollBar)) {
        CheckPosition(IDC_RECRT_END_CHECK);
        return;
    }
    CRecordDlg::OnVScroll(code, position, scrollBar);
}

void CRecordRealtimeDlg::RunMetronomeDialog() {
    SRealtimeRecordSettings& s = m_recorder.Settings();
    CMetronomeDlg dialog(s.metronomePort, s.metronomeChannel, s.keyFirstBeat, s.keyOtherBeats, this);
    if (dialog.DoModal() != IDOK)
        return;
    s.metronomePort = dialog.GetPort();
    s.metronomeChannel = dialog.GetChannel();
    s.keyFirstBeat = dialog.GetFirstKey();
    s.keyOtherBeats = dialog.GetOtherKey();
}

void CRecordRealtimeDlg::RunKeyConfigDialog() {
    ReleasePcKeys();
    if (IFrameServices* frame = GetFrameServices())
        if (CMidiInEventListenerEchoBack* thru = frame->GetEchoBack())
            thru->ReleaseHeldNotes();
    CRecordRealtimeConfigDlg dialog(this, this);
    AfterKeyConfig(dialog.DoModal() == IDOK);
}

void CRecordRealtimeDlg::AfterKeyConfig(bool accepted) {
    if (accepted) {
        m_keyboard.DrawKeys();
        if (m_keyboard.GetSafeHwnd())
            m_keyboard.Invalidate(FALSE);
        ExchangeKeyConfig(true);
        ExchangeSettings(true);
    }
    m_recorder.ClearPending();
    m_pcKeys.Reset();
}

BOOL CRecordRealtimeDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    SRealtimeRecordSettings& s = m_recorder.Settings();
    switch (id) {
    case IDC_RECRT_START:
        if (code == BN_CLICKED)
            StartRecording();
        return TRUE;
    case IDC_RECRT_PLAY:
        if (code == BN_CLICKED)
            BeginRun(false);
        return TRUE;
    case IDC_RECRT_STOP:
        if (code == BN_CLICKED)
            StopPlayback();
        return TRUE;
    case IDC_RECRT_METRONOME:
    case IDC_RECRT_START_CHECK:
    case IDC_RECRT_END_CHECK:
        if (code == BN_CLICKED)
            UpdateControlStates();
        return TRUE;
    case IDC_RECRT_METRONOME_SETUP:
        if (code == BN_CLICKED)
            RunMetronomeDialog();
        return TRUE;
    case IDC_RECRT_KEY_CONFIG:
        if (code == BN_CLICKED)
            RunKeyConfigDialog();
        return TRUE;
    case IDC_RECRT_MODE_SETUP:
        if (code == BN_CLICKED && !IsPlaying()) {
            if (s.mode == 1) {
                CRecordRealtimeNoteModifyDlg dialog(&m_recorder.NoteModifySettings(), this);
                dialog.DoModal();
            } else if (s.mode == 2) {
                CRecordRealtimeMultiDlg dialog(&m_routes, this);
                dialog.DoModal();
            }
        }
        return TRUE;
    case IDC_RECRT_MODE:
        if (code == CBN_SELCHANGE) {
            if (auto* mode = static_cast<CComboBox*>(GetDlgItem(IDC_RECRT_MODE)))
                s.mode = static_cast<BYTE>(std::max(mode->GetCurSel(), 0));
            m_ini.WriteInt("General", "RecMode", s.mode);
            UpdateControlStates();
        }
        return TRUE;
    case IDC_RECRT_QUANTIZE:
        if (code == CBN_SELCHANGE) {
            s.quantize = static_cast<int>(m_quantizeCombo.GetCurSelData(static_cast<DWORD>(-1)));
            m_ini.WriteInt("General", "Quantize", s.quantize);
            if (s.quantize == kQuantizeUserRow)
                ShowQuantizeCustomizeDlg();
        }
        return TRUE;
    case IDC_RECRT_RECORD_ON_INPUT:
    case IDC_RECRT_PC_KEYBOARD:
        if (code == BN_CLICKED) {
            m_recordOnInput = IsDlgButtonChecked(IDC_RECRT_RECORD_ON_INPUT) == BST_CHECKED ? 1 : 0;
            const int pcKeyboard = IsDlgButtonChecked(IDC_RECRT_PC_KEYBOARD) == BST_CHECKED ? 1 : 0;
            if (!pcKeyboard)
                ReleasePcKeys();
            m_pcKeyboard = pcKeyboard;
            s.recordOnInput = m_recordOnInput != 0;
            m_ini.WriteInt("General", "RecOnInput", m_recordOnInput);
            m_ini.WriteInt("General", "PCKey", m_pcKeyboard);
            if (id == IDC_RECRT_PC_KEYBOARD)
                UpdateLayout();
        }
        return TRUE;
    case IDC_RECRT_BEGIN:
    case IDC_RECRT_END:
        if (code == EN_CHANGE)
            CheckPosition(id == IDC_RECRT_BEGIN ? IDC_RECRT_START_CHECK : IDC_RECRT_END_CHECK);
        return TRUE;
    case IDC_RECRT_START_MARKS:
    case IDC_RECRT_END_MARKS:
        if (code == LBN_SELCHANGE) {
            CListBox& list = id == IDC_RECRT_START_MARKS ? m_beginMarks : m_endMarks;
            const int index = list.GetCurSel();
            if (index >= 0) {
                m_settingPosition = true;
                (id == IDC_RECRT_START_MARKS ? m_beginTick : m_endTick)
                    .SetTick(static_cast<int>(list.GetItemData(index)));
                m_settingPosition = false;
                CheckPosition(id == IDC_RECRT_START_MARKS ? IDC_RECRT_START_CHECK : IDC_RECRT_END_CHECK);
            }
        }
        return TRUE;
    case IDC_RECRT_OCTAVE:
    case IDC_RECRT_VELOCITY:
    case IDC_RECRT_COUNT_IN:
    case IDC_RECRT_SPEED:
        if (code == EN_CHANGE) {
            CEditInt& field = id == IDC_RECRT_OCTAVE     ? m_octave
                              : id == IDC_RECRT_VELOCITY ? m_velocity
                              : id == IDC_RECRT_COUNT_IN ? m_countIn
                                                         : m_speed;
            field.OnChange();
        }
        return TRUE;
    default:
        return CRecordDlg::OnCommand(wParam, lParam);
    }
}

// --- The host of the take on the main view -------------------------------------------------------------

void CRecordRealtimeDlg::GetPlayClock(int* position, float* tempo, DWORD* time) {
    IViewServices* view = View();
    *position = view ? view->GetPlayPosition() : 0;
    *tempo = view ? view->GetTempo() : 120.0f;
    *time = view ? view->GetPositionChangeTime() : 0;
}

DWORD CRecordRealtimeDlg::Now() {
    return m_now ? m_now() : timeGetTime();
}

bool CRecordRealtimeDlg::IsPlaying() {
    IViewServices* view = View();
    return view && view->IsPlaying();
}

int CRecordRealtimeDlg::GetPlayPosition() {
    IViewServices* view = View();
    return view ? view->GetPlayPosition() : 0;
}

bool CRecordRealtimeDlg::IsInputChannel(BYTE channel) {
    IViewServices* view = View();
    return view && view->IsInputChannel(channel);
}

bool CRecordRealtimeDlg::IsControlDown() {
    return GetKeyState(VK_CONTROL) < 0;
}

CCindelData* CRecordRealtimeDlg::GetSong() {
    IViewServices* view = View();
    return view ? view->GetData() : nullptr;
}

CModule* CRecordRealtimeDlg::GetCurrentModule() {
    return CCindelAccessor::GetCurrentModule();
}

void CRecordRealtimeDlg::StartRecordPlayback(const SRecordRun& run) {
    if (IViewServices* view = View())
        view->StartRecordPlayback(run.speed, run.metronome, run.metronomePort, run.metronomeChannel,
                                  run.keyFirstBeat, run.keyOtherBeats, run.startTick, run.loopStartTick,
                                  run.endTick, run.silencedTrack, run.loop);
}

void CRecordRealtimeDlg::StopPlayback() {
    if (IViewServices* view = View())
        view->StopPlayback(FALSE);
}

bool CRecordRealtimeDlg::ExecuteCommand(CCommand* command) {
    IViewServices* view = View();
    if (!view) {
        delete command;
        return false;
    }
    return view->ExecuteCommand(command, TRUE, TRUE, TRUE) != FALSE;
}

void CRecordRealtimeDlg::SetMidiThruEnabled(bool enabled) {
    IFrameServices* frame = GetFrameServices();
    CMidiInEventListenerEchoBack* thru = frame ? frame->GetEchoBack() : nullptr;
    if (!thru)
        return;
    if (!enabled)
        thru->ReleaseHeldNotes();
    thru->SetEnabled(enabled);
}

int CRecordRealtimeDlg::FindRouteTrack(HMIDIIN device, BYTE channel) {
    return m_routes.FindTrack(device, channel);
}

void CRecordRealtimeDlg::PrepareRoutes() {
    CCindelData* song = GetSong();
    m_routes.Prepare(song ? song->GetTrackCount() : 0);
}

bool CRecordRealtimeDlg::IsThruActive() {
    IFrameServices* frame = GetFrameServices();
    CMidiInEventListenerEchoBack* thru = frame ? frame->GetEchoBack() : nullptr;
    return thru && thru->IsActive();
}

void CRecordRealtimeDlg::SendToCurrentTrack(DWORD message) {
    IViewServices* view = View();
    CCindelData* song = GetSong();
    const CTrack* track = song ? song->GetCurrentTrack() : nullptr;
    if (!view || !track || track->GetPort() < 0 || track->GetPort() >= IViewServices::kMidiOutPortCount)
        return;
    if (CMidiOutDevice* device = view->GetMidiOutPort(track->GetPort())->GetDevice())
        device->SendShort(message);
}
