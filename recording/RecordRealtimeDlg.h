#pragma once

// The real-time recording dialog: records MIDI input (a MIDI keyboard, the PC keys, the
// on-screen keyboard) into the song while it plays, with count-in, loop and metronome; a take
// becomes one undo step "リアルタイム録音" when playback stops. The take's logic is a
// CRealtimeRecorder fed with the controls' values; the dialog is its host on the real view.

#include <functional>
#include <memory>

#include "foundation/IniFile.h"
#include "platform/gui/ListBox.h"
#include "recording/RealtimeRecorder.h"
#include "recording/RecordDlg.h"
#include "recording/RecordPcKeyboard.h"
#include "recording/RecordRealtimeMultiSetting.h"
#include "recording/RecordStepKeyboardWnd.h"
#include "ui/controls/ComboBoxIL.h"
#include "ui/controls/EditInt.h"
#include "ui/controls/EditTick.h"
#include "ui/controls/IconButton.h"

class CRecordRealtimeDlg : public CRecordDlg,
                           public CRecordStepKeyboardWndEvent,
                           private IRealtimeRecordHost {
public:
    static constexpr UINT kCommandId = 32800;

    explicit CRecordRealtimeDlg(CWnd* parent = nullptr);
    ~CRecordRealtimeDlg() override;

    // The template of the layout setting ("HorzLayout").
    UINT GetTemplateId() const;

    // CRecordDlg.
    UINT GetCommandId() const override { return kCommandId; }
    int GetIconIndex() const override { return 15; }
    const char* GetSectionName() const override { return "RecRT"; }
    void OnPlaybackStarted() override;
    void OnPlaybackStopped() override;
    void OnBeforeEdit() override;
    // A take in progress is stopped and so committed, with immediate reflection too.
    void OnSongClosing() override;
    bool PreTranslateKey(BYTE virtualKey) override;
    EKind GetRecordingKind() const override { return kKindRealtime; }

    // The listener: every short message goes to the take.
    void OnShortMessage(HMIDIIN device, DWORD message) override;

    // CRecordStepKeyboardWndEvent.
    BYTE GetKeyLabel(BYTE position) override;
    int GetVelocity() override;
    int GetOctave() override;

    // The start button, its keys and a note-on with record on input.
    void StartRecording();
    CRealtimeRecorder& GetRecorder() { return m_recorder; }
    CRecordPcKeyboard& GetPcKeyboard() { return m_pcKeys; }
    CRecordStepKeyboardWnd& GetKeyboardWnd() { return m_keyboard; }
    void SetAutoRecordOnShow(bool on) { m_autoRecordOnShow = on; }
    bool IsAutoRecordOnShow() const { return m_autoRecordOnShow; }
    void SetAutoCloseOnStop(bool on) { m_autoCloseOnStop = on; }
    bool IsAutoCloseOnStop() const { return m_autoCloseOnStop; }
    bool IsHorizontalLayout() const { return m_horizontal; }
    void SetHorizontalLayout(bool on) { m_horizontal = on; }
    // The millisecond clock that stamps input (timeGetTime unless a test sets another).
    void SetClock(std::function<DWORD()> now) { m_now = std::move(now); }
    // After the key settings: labels redrawn, the table stored, the note state cleared.
    void AfterKeyConfig(bool accepted);

    // The key table in section "KeyConfig" of the dialog's settings file.
    void ExchangeKeyConfig(bool save);

    BOOL PreTranslateMessage(MSG* message) override;

protected:
    BOOL OnInitDialog() override;
    void OnDestroy() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnVScroll(UINT code, UINT position, CWnd* scrollBar) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // IRealtimeRecordHost on the main view.
    void GetPlayClock(int* position, float* tempo, DWORD* time) override;
    DWORD Now() override;
    bool IsPlaying() override;
    int GetPlayPosition() override;
    bool IsInputChannel(BYTE channel) override;
    bool IsControlDown() override;
    CCindelData* GetSong() override;
    CModule* GetCurrentModule() override;
    void StartRecordPlayback(const SRecordRun& run) override;
    void StopPlayback() override;
    bool ExecuteCommand(CCommand* command) override;
    void SetMidiThruEnabled(bool enabled) override;
    int FindRouteTrack(HMIDIIN device, BYTE channel) override;
    bool IsThruActive() override;
    void SendToCurrentTrack(DWORD message) override;
    void PrepareRoutes() override;

public:
    CRecordRealtimeMultiSetting& GetRoutes() { return m_routes; }

private:
    CRecordRealtimeMultiSetting m_routes;

    void ExchangeSettings(bool save);
    void ReadControls();
    void BeginRun(bool record);
    void UpdateControlStates();
    void UpdateLayout();
    // The PC keys of the dialog and of the main window; true when consumed.
    bool HandleKeyDown(BYTE virtualKey, bool fromMainWindow);
    bool HandleKeyUp(BYTE virtualKey);
    void ReleasePcKeys();
    void CheckPosition(int checkId);
    void RunMetronomeDialog();
    void RunKeyConfigDialog();

    CIniFile m_ini;
    CRealtimeRecorder m_recorder;
    CIconButton m_startButton;
    CIconButton m_playButton;
    CIconButton m_stopButton;
    CIconButton m_metronomeButton;
    CComboBoxIL m_quantizeCombo;
    CEditInt m_octave;
    CEditInt m_velocity;
    CEditInt m_countIn;
    CEditInt m_speed;
    CEditTick m_endTick;
    CEditTick m_beginTick;
    CListBox m_endMarks;
    CListBox m_beginMarks;
    int m_recordOnInput = 0;
    int m_pcKeyboard = 0;
    CRecordStepKeyboardWnd m_keyboard;
    CSize m_fullSize;
    CRecordPcKeyboard m_pcKeys;
    bool m_checkBegin = false;
    bool m_quick = false;
    bool m_horizontal = false;
    bool m_autoRecordOnShow = false;
    bool m_autoCloseOnStop = false;
    bool m_settingPosition = false;
    bool m_destroying = false;
    std::function<DWORD()> m_now;
};
